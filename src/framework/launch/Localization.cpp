/*
 * Decides which resource folders the engine searches, and in what order, from the frame size, the
 * resolution type and the device language. The constructor computes the base folders once and
 * installs them as they are; setSearchPaths later installs their combinations with the game's
 * content folders instead. Because the object is built on first use and keeps its base folders,
 * the resolution step must have run before the first getInstance call.
 */
#include "framework/launch/Localization.h"

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "framework/launch/Resolution.h"

namespace kids {

// More specific folders come before general ones. For a 1536 x 2048 frame, type 1 and "de" the
// list is res-hd-de, res-hd, res-normal-de, res-normal; for a 640 x 960 frame it is res-normal-de,
// res-normal.
std::vector<std::string> Localization::computeBaseFolders(const engine::Size& frame, int resolutionType,
                                                          const std::string& languageCode, std::string* searchPathOut) {
    std::string searchPath = "res";
    const std::string defaultPath = "res-normal";
    std::string hdDefault;
    std::string normalSpecial;

    if ((frame.width >= 2048.0f || frame.height >= 2048.0f) && resolutionType == 1) {
        searchPath += "-hd";
        // Copied before the language code is appended, so this stays the language-neutral "-hd"
        // folder.
        hdDefault = searchPath;
        normalSpecial = defaultPath;
    } else {
        searchPath += "-normal";
    }

    engine::log("Localization::_initSearchPath() pLanuageCode =  %s", languageCode.c_str());
    searchPath += "-" + languageCode;
    // Empty outside the "-hd" branch, where searchPath itself becomes the normal folder with the
    // language; filling it there would list that folder twice.
    if (!normalSpecial.empty()) normalSpecial += "-" + languageCode;

    std::vector<std::string> folders;
    engine::log("Localization::_initSearchPath() searchPath =  %s", searchPath.c_str());
    folders.push_back(searchPath);
    if (!hdDefault.empty()) {
        engine::log("Localization::_initSearchPath() hdDefaultLanuagePath = %s", hdDefault.c_str());
        folders.push_back(hdDefault);
    }
    if (!normalSpecial.empty()) {
        engine::log("Localization::_initSearchPath() normalSpecialLanguagePath = %s", normalSpecial.c_str());
        folders.push_back(normalSpecial);
    }
    engine::log("Localization::_initSearchPath() m_sDefaultPath = %s", defaultPath.c_str());
    folders.push_back(defaultPath);

    if (searchPathOut) *searchPathOut = searchPath;
    return folders;
}

std::string Localization::contentLanguage(const std::string& code) {
    // English passes without a directory check. For other codes the normal folder decides, even
    // when "-hd" folders will be searched first.
    if (code == "en" || engine::FileUtils::getInstance()->isDirectoryExist("res-normal-" + code)) return code;
    engine::log("Localization: no content for language \"%s\"; using English", code.c_str());
    return "en";
}

std::vector<std::string> Localization::joinPaths(const std::vector<std::string>& baseFolders,
                                                 const std::vector<std::string>& contentFolders) {
    std::vector<std::string> paths;
    paths.reserve(baseFolders.size() * contentFolders.size());
    // The base folder varies slowest, so each content folder of a better base is tried before a
    // weaker base. Bases A, B with contents /x, /y give A/x, A/y, B/x, B/y; an empty list on
    // either side gives no paths.
    for (const std::string& base : baseFolders) {
        for (const std::string& content : contentFolders) {
            paths.push_back(base + content);
        }
    }
    return paths;
}

} // namespace kids

#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"

namespace kids {

Localization::Localization() {
    const engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    const engine::Size frame = view ? view->getFrameSize() : engine::Size(640, 960);
    const engine::Application* app = engine::Application::getInstance();
    // The fallback to English happens before the folders are built, so their names carry the
    // language actually shown.
    const std::string code = contentLanguage(app ? app->getCurrentLanguageCode() : std::string("en"));
    m_baseFolders = computeBaseFolders(frame, RESOLUTION_TYPE, code, &searchPath);
    engine::FileUtils::getInstance()->setSearchPaths(m_baseFolders);
}

void Localization::setSearchPaths(const std::vector<std::string>& contentFolders) {
    // Joining starts from the stored base folders, not from the engine's current list, so a second
    // call replaces the first one's paths instead of extending them.
    const std::vector<std::string> paths = joinPaths(m_baseFolders, contentFolders);
    for (const std::string& path : paths) {
        engine::log("Localization::_initSearchPath() paths = %s", path.c_str());
    }
    engine::FileUtils::getInstance()->setSearchPaths(paths);
}

} // namespace kids
