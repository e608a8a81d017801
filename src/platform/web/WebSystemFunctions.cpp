#include "platform/web/WebSystemFunctions.h"

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

extern "C" {
// library_salon.js: writes the storage through and offers the file to the player.
void salon_picture_saved(const char* path);
// Whether the page's storage still takes writes (it can fill up or be cleared while playing).
int salon_storage_ok();
}

namespace platform {

std::string WebSystemFunctions::getStorageRoot() {
    if (m_storageRoot.empty() || !salon_storage_ok()) {
        engine::log("WebSystemFunctions: the browser refused the page its storage; pictures can't be kept");
        return std::string();
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!files->isDirectoryExist(m_storageRoot) && !files->createDirectory(m_storageRoot)) {
        engine::log("WebSystemFunctions: cannot create the storage folder %s", m_storageRoot.c_str());
    }
    return m_storageRoot;
}

void WebSystemFunctions::showMoreGame() {
    engine::log("WebSystemFunctions: the more-games page has no store in the browser");
}

void WebSystemFunctions::endSession() { engine::log("WebSystemFunctions: session ended"); }

void WebSystemFunctions::refreshGallery(const std::string& path) {
    engine::log("WebSystemFunctions: new picture %s", path.c_str());
    if (engine::FileUtils::getInstance()->isFileExist(path)) salon_picture_saved(path.c_str());
}

} // namespace platform
