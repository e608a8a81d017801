#pragma once
// Application: the process's link between the host and the game.
//
//   ApplicationDelegate        -- what the game implements (launched, background, foreground)
//   createApplicationDelegate  -- the start-up hook the game defines; the host calls it once
//   Application                -- what the host drives and the game asks (language, platform)
#include <memory>
#include <string>

namespace engine {

/// Kinds of platform; 5 is the large-tablet kind.
enum class Platform : int {
    Windows = 0,
    Linux = 1,
    Mac = 2,
    Android = 3,
    Phone = 4,
    Tablet = 5,
};

enum class LanguageType : int {
    English = 0,
    Chinese,
    French,
    Italian,
    German,
    Spanish,
    Dutch,
    Russian,
    Korean,
    Japanese,
    Hungarian,
    Portuguese,
    Arabic,
    Norwegian,
    Polish,
    Turkish,
    Ukrainian,
    Romanian,
    Bulgarian,
};

class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;
    /// Set up the view's design resolution and search paths and run the first scene.
    /// False makes the host exit.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    virtual void applicationScreenSizeChanged(int /*width*/, int /*height*/) {}
};

/// The start-up hook: creates the one application delegate (owned by the caller).
/// Defined by the game; the host calls it once per process.
ApplicationDelegate* createApplicationDelegate();

class Application {
public:
    /// The application of the process, or null before a host made one.
    static Application* getInstance();

    /// Registers itself as the instance; owns the delegate.
    explicit Application(std::unique_ptr<ApplicationDelegate> delegate);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    ApplicationDelegate* getDelegate() const { return m_delegate.get(); }

    // --- driven by the host ---
    bool launch();
    /// Posts "event_come_to_background", then tells the delegate. Ignored when already there.
    void enterBackground();
    /// Tells the delegate, then posts "event_come_to_foreground". Ignored when not in the background.
    void enterForeground();
    bool isInBackground() const { return m_inBackground; }

    // --- asked by the game ---
    /// Sets the director's frame interval.
    void setAnimationInterval(double seconds);
    /// The base language of a raw tag, lower case, regions and encodings folded away:
    /// "pt_BR", "pt-BR", "zh_CN.UTF-8", "zh-Hans-CN" give "pt", "pt", "zh", "zh"; a tag with
    /// no two- or three-letter language ("", "C", "POSIX", "C.UTF-8") gives "".
    static std::string languageCodeOf(const std::string& tag);
    /// The base language of the host's choice (--lang, the browser's language), else of the
    /// environment's locale (LC_ALL, LC_MESSAGES, LANG), else "en".
    std::string getCurrentLanguageCode() const;
    LanguageType getCurrentLanguage() const;
    /// Any raw tag as the host has it (a --lang value, navigator.language); folded when asked.
    void setLanguageOverride(const std::string& tag) { m_languageOverride = tag; }
    Platform getTargetPlatform() const { return m_platform; }
    void setTargetPlatform(Platform platform) { m_platform = platform; }

    static constexpr const char* kEventComeToBackground = "event_come_to_background";
    static constexpr const char* kEventComeToForeground = "event_come_to_foreground";

private:
    std::unique_ptr<ApplicationDelegate> m_delegate;
    std::string m_languageOverride;
    Platform m_platform = Platform::Linux;
    bool m_inBackground = false;
};

} // namespace engine
