#include "platform/web/WebSystemFunctions.h"

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

extern "C" {
// library_salon.js: writes the storage through and offers the file to the player.
void salon_picture_saved(const char* path);
// The album's large picture offered to the player ("" takes the offer away).
void salon_offer_picture(const char* path);
// Whether the page's storage still takes writes (it can fill up or be cleared while playing).
int salon_storage_ok();
}

namespace platform {

std::string WebSystemFunctions::getStorageRoot() {
    std::string root = m_storageRoot;
    if (root.empty() || !salon_storage_ok()) {
        if (!m_toldRefused) {
            engine::log("WebSystemFunctions: the browser refused the page its storage; pictures last this visit");
            m_toldRefused = true;
        }
        root = m_memoryRoot;
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!files->isDirectoryExist(root) && !files->createDirectory(root)) {
        engine::log("WebSystemFunctions: cannot create the storage folder %s", root.c_str());
    }
    return root;
}

void WebSystemFunctions::showMoreGame() {
    engine::log("WebSystemFunctions: the more-games page has no store in the browser");
}

void WebSystemFunctions::endSession() { engine::log("WebSystemFunctions: session ended"); }

void WebSystemFunctions::refreshGallery(const std::string& path) {
    engine::log("WebSystemFunctions: new picture %s", path.c_str());
    if (engine::FileUtils::getInstance()->isFileExist(path)) salon_picture_saved(path.c_str());
}

bool WebSystemFunctions::keepsSavedPictures() { return !m_storageRoot.empty() && salon_storage_ok(); }

void WebSystemFunctions::offerPicture(const std::string& path) { salon_offer_picture(path.c_str()); }

} // namespace platform
