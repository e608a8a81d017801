#pragma once
// CFSystemFunction: the game's door to the host platform's services.
//
//   --- platform half ---   CFSystemPlatform, installed by the platform shell
//   --- used by the game --- more games (or the album), privacy, end of session, gallery save, cache
//   --- no caller ---       the rest of the platform's offer
#include <functional>
#include <string>

namespace engine {
class Image;
}

namespace kids {

/// Where a saved picture ends up, so the game can tell the child the truth about it.
enum class GalleryKind {
    CameraRoll,     ///< a device's photo gallery
    PicturesFolder, ///< a folder of the user's pictures on a computer
    BrowserAlbum,   ///< the page's own album, each picture also offered as a download
};

// --- platform half ---

/// What the host platform offers the bridge. The platform shell installs one at
/// start-up; without one, every call logs "SystemFunctionManager::<name>() failed!".
class CFSystemPlatform {
public:
    virtual ~CFSystemPlatform() = default;
    /// The external-storage root without a trailing "/"; empty when there is none.
    virtual std::string getStorageRoot() = 0;
    virtual void showMoreGame() = 0;
    virtual void endSession() = 0;
    /// A new picture file is in the gallery's folders.
    virtual void refreshGallery(const std::string& path) = 0;
    /// True where there is no store to promote: "more games" opens the album of saved pictures.
    virtual bool hasAlbumInsteadOfMoreGames() { return false; }
    /// The folder for small files the game can remake (thumbnails); empty when there is none.
    virtual std::string getCacheFolder() { return std::string(); }
    /// The album shows this saved picture large (empty: none any more). A platform that can
    /// hand a file to the player (a browser's download or share) offers it meanwhile.
    virtual void offerPicture(const std::string& path) { (void)path; }
    /// False where a saved picture lasts only this visit (a browser that keeps nothing for the page).
    virtual bool keepsSavedPictures() { return true; }
    virtual GalleryKind galleryKind() { return GalleryKind::CameraRoll; }
};

/// Stateless: a layer keeps one as a member, made and gone with it.
class CFSystemFunction {
public:
    /// Not owned; null uninstalls. Returns the previous one.
    static CFSystemPlatform* setPlatform(CFSystemPlatform* platform);
    static CFSystemPlatform* getPlatform();

    CFSystemFunction() = default;
    virtual ~CFSystemFunction() = default;

    // --- used by the game ---
    virtual void showMoreGame();
    /// Whether "more games" opens the album of saved pictures instead of a store page.
    /// False without a platform.
    virtual bool hasAlbumInsteadOfMoreGames();
    /// The platform's cache folder, without a trailing "/"; empty when there is none.
    virtual std::string getCacheFolder();
    /// The picture the album shows large, for the platform to offer; empty when it closes.
    virtual void offerPicture(const std::string& path);
    /// Whether a saved picture stays after this visit; true without a platform.
    virtual bool keepsSavedPictures();
    /// Where saveToAlbum puts a picture; a camera roll without a platform.
    virtual GalleryKind galleryKind();
    /// Nothing on this platform.
    virtual void showPrivacy();
    virtual void endSession();
    /// Saves the picture as a JPEG named by the time in milliseconds (plus a
    /// counter when that name is taken) into the album folder under the storage
    /// root, then calls done exactly once, at once, with the result. The picture
    /// is there whole or not at all; nothing in the album is ever replaced, and an
    /// album that is a link or not a folder is refused. The gallery is told only
    /// of a saved picture.
    virtual void saveToAlbum(engine::Image* image, const std::function<void(bool)>& done, const std::string& album);
    virtual std::string getSDCardPath();
    /// Removes what saves killed half way left in the album (at start-up; saves do it too).
    void removeAlbumLeftovers(const std::string& album);
    virtual void refreshDCIM(const std::string& path);

    // --- no caller: the desktop platform has nothing to offer for these ---
    virtual void sendEmail(const std::string& subject, const std::string& body);
    virtual void popAlertDialog(const std::string& message);
    virtual bool checkNetworkAvailable();
    virtual bool isTablet();
    virtual void showNewsBlast();
    virtual void makeToast(const std::string& message);
    virtual void rating();
    virtual void go2MarketDetail(const std::string& packageName);
    virtual void contactUs();
    virtual void sendEmailAndAssetPic(const std::string& email, const std::string& subject,
                                      const std::string& assetName);
    virtual void sendEmailAndFilePic(const std::string& email, const std::string& subject, const std::string& fileName);
    virtual float densityScale();
    virtual void rateUs();

private:
    /// The saved picture's path; empty on failure (logged where it happened).
    std::string writeToAlbum(engine::Image* image, const std::string& album);
};

} // namespace kids
