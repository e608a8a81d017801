/*
 * Tells the game when the process starts, leaves the foreground and returns, and works out the
 * user's language. The host's calls go to the delegate; a background or foreground change also
 * reaches the view, which suspends or restores touches, and the listeners of the notification
 * center. m_inBackground lets each change through once. The language is cut from a raw tag to a
 * short code, then mapped to an enum value.
 */
#include "engine/core/Application.h"

#include "engine/base/NotificationCenter.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"

#include <cctype>
#include <cstdlib>

namespace engine {

namespace {
Application*& current() {
    static Application* app = nullptr;
    return app;
}

} // namespace

Application* Application::getInstance() { return current(); }

Application::Application(std::unique_ptr<ApplicationDelegate> delegate) : m_delegate(std::move(delegate)) {
    current() = this;
}

Application::~Application() {
    // A later Application may have taken the slot; then its pointer stays.
    if (current() == this) current() = nullptr;
}

bool Application::launch() { return m_delegate && m_delegate->applicationDidFinishLaunching(); }

void Application::enterBackground() {
    if (m_inBackground) return;
    // Set before the calls below, so a repeated call from one of them returns at once.
    m_inBackground = true;
    // A finger down when the game left is lifted outside every target; none is heard until it is back.
    if (GLView* view = Director::getInstance()->getOpenGLView()) view->setTouchesSuspended(true);
    // Render targets save their pictures before the game reacts (and may stop the loop).
    NotificationCenter::getInstance()->postNotification(kEventComeToBackground);
    if (m_delegate) m_delegate->applicationDidEnterBackground();
}

void Application::enterForeground() {
    if (!m_inBackground) return;
    m_inBackground = false;
    if (GLView* view = Director::getInstance()->getOpenGLView()) view->setTouchesSuspended(false);
    // The reverse of enterBackground(): the delegate comes first, then the listeners.
    if (m_delegate) m_delegate->applicationWillEnterForeground();
    NotificationCenter::getInstance()->postNotification(kEventComeToForeground);
}

void Application::setAnimationInterval(double seconds) { Director::getInstance()->setAnimationInterval(seconds); }

std::string Application::languageCodeOf(const std::string& tag) {
    std::string code;
    for (char c : tag) {
        // Reading stops at the first non-letter, so "C.UTF-8" leaves "c", too short to count. The
        // cast matters because isalpha is undefined for negative values other than EOF.
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // A primary language subtag has two or three letters; "C" and "POSIX" name no language.
    return code.size() == 2 || code.size() == 3 ? code : std::string();
}

std::string Application::getCurrentLanguageCode() const {
    if (!m_languageOverride.empty()) {
        const std::string code = languageCodeOf(m_languageOverride);
        if (!code.empty()) return code;
    }
    // An unset, empty or language-less variable passes to the next: LC_ALL=C with LANG=de_DE.UTF-8
    // gives "de" when LC_MESSAGES is unset.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        const std::string code = languageCodeOf(value);
        if (!code.empty()) return code;
    }
    return "en";
}

LanguageType Application::getCurrentLanguage() const {
    static const struct {
        const char* code;
        LanguageType type;
    } kTable[] = {
        {"zh", LanguageType::Chinese},   {"fr", LanguageType::French},     {"it", LanguageType::Italian},
        {"de", LanguageType::German},    {"es", LanguageType::Spanish},    {"nl", LanguageType::Dutch},
        {"ru", LanguageType::Russian},   {"ko", LanguageType::Korean},     {"ja", LanguageType::Japanese},
        {"hu", LanguageType::Hungarian}, {"pt", LanguageType::Portuguese}, {"ar", LanguageType::Arabic},
        {"nb", LanguageType::Norwegian}, {"pl", LanguageType::Polish},     {"tr", LanguageType::Turkish},
        {"uk", LanguageType::Ukrainian}, {"ro", LanguageType::Romanian},   {"bg", LanguageType::Bulgarian},
    };
    const std::string code = getCurrentLanguageCode();
    // Only exact codes match; "en" has no row and, like "sv" or "deu", ends as English.
    for (const auto& entry : kTable) {
        if (code == entry.code) return entry.type;
    }
    return LanguageType::English;
}

} // namespace engine
