#include "platform/shell/DesktopSystemFunctions.h"

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

#include <cstdlib>
#include <memory>
#include <utility>

namespace shell {

namespace {

std::string withoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

std::string picturesFolder() {
    const char* xdg = std::getenv("XDG_PICTURES_DIR");
    if (xdg && *xdg) {
        return xdg;
    }
    const char* home = std::getenv("HOME");
    if (home && *home) {
        return std::string(home) + "/Pictures";
    }
    return std::string();
}

std::string userCacheFolder() {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg && *xdg) {
        return std::string(xdg) + "/salon";
    }
    const char* home = std::getenv("HOME");
    if (home && *home) {
        return std::string(home) + "/.cache/salon";
    }
    return std::string();
}

} // namespace

DesktopSystemFunctions::DesktopSystemFunctions(std::string storageRoot, std::string cacheFolder)
    : m_storageRoot(withoutTrailingSlash(storageRoot.empty() ? picturesFolder() : std::move(storageRoot))),
      m_cacheFolder(withoutTrailingSlash(cacheFolder.empty() ? userCacheFolder() : std::move(cacheFolder))) {}

std::string DesktopSystemFunctions::getStorageRoot() {
    if (m_storageRoot.empty()) {
        engine::log("DesktopSystemFunctions: no storage folder (neither --storage, XDG_PICTURES_DIR nor HOME)");
        return std::string();
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!files->isDirectoryExist(m_storageRoot) && !files->createDirectory(m_storageRoot)) {
        engine::log("DesktopSystemFunctions: cannot create the storage folder %s", m_storageRoot.c_str());
    }
    return m_storageRoot;
}

void DesktopSystemFunctions::showMoreGame() {
    engine::log("DesktopSystemFunctions: the more-games page has no store on the desktop");
}

void DesktopSystemFunctions::endSession() {
    m_sessionEnded = true;
    engine::log("DesktopSystemFunctions: session ended");
}

void DesktopSystemFunctions::refreshGallery(const std::string& path) {
    // A desktop gallery watches its folders; there is nobody to tell.
    engine::log("DesktopSystemFunctions: new picture %s", path.c_str());
}

DesktopSystemFunctions& installDesktopSystemFunctions(const std::string& storageRoot,
                                                      const std::string& cacheFolder) {
    static std::unique_ptr<DesktopSystemFunctions> instance;
    auto fresh = std::make_unique<DesktopSystemFunctions>(storageRoot, cacheFolder);
    kids::CFSystemFunction::setPlatform(fresh.get());
    instance = std::move(fresh);
    return *instance;
}

} // namespace shell
