#pragma once
#include "framework/bridge/CFSystemFunction.h"

#include <string>

namespace shell {

/// The user's Pictures folder: $XDG_PICTURES_DIR, else the one user-dirs.dirs names (in
/// $XDG_CONFIG_HOME, else ~/.config; as `xdg-user-dir PICTURES` reads it), else ~/Pictures;
/// empty without any of them.
std::string picturesFolder();

/// The desktop's system functions: the gallery is a folder (the --storage
/// folder, else the user's pictures folder), the session end is logged, and
/// with no store to promote "more games" opens the album of saved pictures.
class DesktopSystemFunctions : public kids::CFSystemPlatform {
public:
    /// An empty root means the user's pictures folder (picturesFolder()).
    /// An empty cache folder means $XDG_CACHE_HOME/salon, else ~/.cache/salon.
    explicit DesktopSystemFunctions(std::string storageRoot = "", std::string cacheFolder = "");

    /// Created when missing (with its parents), so a fresh machine can save at once.
    std::string getStorageRoot() override;
    void showMoreGame() override;
    void endSession() override;
    void refreshGallery(const std::string& path) override;
    bool hasAlbumInsteadOfMoreGames() override { return true; }
    kids::GalleryKind galleryKind() override { return kids::GalleryKind::PicturesFolder; }
    /// Not created here: whoever writes into it makes what is missing.
    std::string getCacheFolder() override { return m_cacheFolder; }

    bool isSessionEnded() const { return m_sessionEnded; }

private:
    std::string m_storageRoot;
    std::string m_cacheFolder;
    bool m_sessionEnded = false;
};

/// Installs one process-wide instance into the bridge (the hosts call it with
/// their --storage option) and returns it; a second call replaces the first.
DesktopSystemFunctions& installDesktopSystemFunctions(const std::string& storageRoot,
                                                      const std::string& cacheFolder = "");

} // namespace shell
