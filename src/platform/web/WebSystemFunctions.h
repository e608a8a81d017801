#pragma once
#include "framework/bridge/CFSystemFunction.h"

#include <string>

namespace platform {

/// The browser's system functions. The gallery is a folder in the page's persistent storage
/// (IndexedDB under Emscripten's file system), which the album lists ("more games" opens it:
/// there is no store); each new picture is written through to the storage and offered to the
/// player as a download, or through the share sheet where the browser has one, as is the
/// picture the album shows large. With storage refused the gallery is a folder in memory: a
/// picture lasts the visit, and the page says so as it offers the download.
class WebSystemFunctions : public kids::CFSystemPlatform {
public:
    /// `storageRoot` is the pictures folder; `memoryRoot` the one used while the page's
    /// storage is refused.
    WebSystemFunctions(std::string storageRoot, std::string memoryRoot)
        : m_storageRoot(std::move(storageRoot)), m_memoryRoot(std::move(memoryRoot)) {}

    std::string getStorageRoot() override;
    void showMoreGame() override;
    void endSession() override;
    void refreshGallery(const std::string& path) override;
    bool hasAlbumInsteadOfMoreGames() override { return true; }
    void offerPicture(const std::string& path) override;
    bool keepsSavedPictures() override;
    kids::GalleryKind galleryKind() override { return kids::GalleryKind::BrowserAlbum; }

private:
    std::string m_storageRoot;
    std::string m_memoryRoot;
    bool m_toldRefused = false;
};

} // namespace platform
