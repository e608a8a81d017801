#pragma once
#include "framework/bridge/CFSystemFunction.h"

#include <string>

namespace platform {

/// The browser's system functions. The gallery is a folder in the page's persistent storage
/// (IndexedDB under Emscripten's file system), where an album can list it; each new picture is
/// written through to the storage and offered to the player as a download, or through the
/// share sheet where the browser has one. With storage refused there is no gallery: a save
/// then fails, and the game says so.
class WebSystemFunctions : public kids::CFSystemPlatform {
public:
    /// `storageRoot` is the pictures folder; empty when the page's storage was refused.
    explicit WebSystemFunctions(std::string storageRoot) : m_storageRoot(std::move(storageRoot)) {}

    std::string getStorageRoot() override;
    void showMoreGame() override;
    void endSession() override;
    void refreshGallery(const std::string& path) override;
    kids::GalleryKind galleryKind() override { return kids::GalleryKind::BrowserAlbum; }

private:
    std::string m_storageRoot;
};

} // namespace platform
