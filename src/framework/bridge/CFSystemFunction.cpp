/*
 * Forwards the game's requests to the platform object the host installed and falls back to a log
 * line, an empty string or a fixed default when there is none. Saving a picture takes a longer
 * path: saveToAlbum() has writeToAlbum() encode the image and write it below the storage root,
 * tells the callback how it went, then asks for a gallery refresh. The installed pointer is the
 * only state, and it is looked up anew on each call.
 */
#include "framework/bridge/CFSystemFunction.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "framework/util/FileUtility.h"

#include <utility>
#include <vector>

namespace kids {

namespace {

// Returned by reference so that setPlatform() can swap the pointer in place. The platform is not
// owned: nothing here deletes it, so it has to outlive its installation.
CFSystemPlatform*& platformSlot() {
    static CFSystemPlatform* platform = nullptr;
    return platform;
}

void unavailable(const char* operation) { engine::log("SystemFunctionManager::%s() failed!", operation); }

int64_t wallMilliseconds() {
    const engine::WallTime now = engine::Clock::get().wallTime();
    // Rounded down to the millisecond: 12 s and 345678 µs give 12000 + 345 = 12345.
    return now.seconds * 1000 + now.microseconds / 1000;
}

} // namespace

CFSystemPlatform* CFSystemFunction::setPlatform(CFSystemPlatform* platform) {
    // Hands back the previous platform, so a caller can put it back later; null uninstalls.
    return std::exchange(platformSlot(), platform);
}

CFSystemPlatform* CFSystemFunction::getPlatform() { return platformSlot(); }

void CFSystemFunction::showMoreGame() {
    engine::log("%s", "virtual void CFSystemFunction::showMoreGame()");
    if (CFSystemPlatform* platform = getPlatform()) {
        platform->showMoreGame();
    } else {
        unavailable("showMoreGame");
    }
}

bool CFSystemFunction::hasAlbumInsteadOfMoreGames() {
    CFSystemPlatform* platform = getPlatform();
    return platform && platform->hasAlbumInsteadOfMoreGames();
}

std::string CFSystemFunction::getCacheFolder() {
    CFSystemPlatform* platform = getPlatform();
    return platform ? platform->getCacheFolder() : std::string();
}

void CFSystemFunction::offerPicture(const std::string& path) {
    if (CFSystemPlatform* platform = getPlatform()) platform->offerPicture(path);
}

bool CFSystemFunction::keepsSavedPictures() {
    CFSystemPlatform* platform = getPlatform();
    // Defaults to true without a platform, unlike hasAlbumInsteadOfMoreGames(): only an installed
    // platform can say that pictures are not kept.
    return !platform || platform->keepsSavedPictures();
}

GalleryKind CFSystemFunction::galleryKind() {
    CFSystemPlatform* platform = getPlatform();
    return platform ? platform->galleryKind() : GalleryKind::CameraRoll;
}

void CFSystemFunction::showPrivacy() {}

void CFSystemFunction::endSession() {
    engine::log("%s", "virtual void CFSystemFunction::endSession()");
    if (CFSystemPlatform* platform = getPlatform()) {
        platform->endSession();
    } else {
        unavailable("endSession");
    }
}

std::string CFSystemFunction::getSDCardPath() {
    if (CFSystemPlatform* platform = getPlatform()) {
        // Passed on as it is, even when empty, so callers test the string and not whether a
        // platform exists.
        return platform->getStorageRoot();
    }
    unavailable("getSDCardPath");
    return std::string();
}

void CFSystemFunction::removeAlbumLeftovers(const std::string& album) {
    // Asks the platform directly instead of through getSDCardPath(), so a missing platform skips
    // the cleanup without a log line.
    CFSystemPlatform* platform = getPlatform();
    const std::string root = platform ? platform->getStorageRoot() : std::string();
    // With an empty root, album "A" would become "/A" and the cleanup would run at the top of the
    // file system.
    if (!root.empty()) FileUtility::removeLeftoverParts(root + "/" + album);
}

void CFSystemFunction::refreshDCIM(const std::string& path) {
    engine::log("%s", "virtual void CFSystemFunction::refreshDCIM(const string&)");
    if (CFSystemPlatform* platform = getPlatform()) {
        platform->refreshGallery(path);
    } else {
        unavailable("refreshDCIM");
    }
}

void CFSystemFunction::saveToAlbum(engine::Image* image, const std::function<void(bool)>& done,
                                   const std::string& album) {
    const std::string path = writeToAlbum(image, album);
    // Runs before this method returns and before the gallery refresh, with false for every failure
    // in writeToAlbum(). An empty function is allowed.
    if (done) done(!path.empty());
    // The gallery hears only of pictures that are there.
    if (!path.empty()) refreshDCIM(path);
}

// Returns the full path of the new file, or an empty string at the first step that fails. The root
// is checked first, so no picture is encoded without a place to put it.
std::string CFSystemFunction::writeToAlbum(engine::Image* image, const std::string& album) {
    const std::string root = getSDCardPath();
    if (root.empty()) {
        // Without a storage root the album would land at the file-system root.
        return std::string();
    }
    if (!image) {
        engine::log("CFSystemFunction::saveToAlbum: no picture to save");
        return std::string();
    }
    std::vector<uint8_t> bytes;
    if (!image->encode(true, bytes)) {
        engine::log("CFSystemFunction::saveToAlbum: cannot encode a %dx%d picture", image->getWidth(),
                    image->getHeight());
        return std::string();
    }
    const std::string dir = root + "/" + album;
    const std::string name =
        FileUtility::writeNewFileAtomically(dir, std::to_string(wallMilliseconds()) + ".jpg", bytes);
    // The path uses the name the writer returned, not the one proposed from the clock: root "/r",
    // album "A" and name "5.jpg" give "/r/A/5.jpg". An empty name counts as a failed write.
    return name.empty() ? std::string() : dir + "/" + name;
}

// From here on the operations don't consult the platform, so installing one doesn't change what
// they do.
void CFSystemFunction::sendEmail(const std::string&, const std::string&) { unavailable("sendEmail"); }

void CFSystemFunction::popAlertDialog(const std::string&) { unavailable("popAlertDialog"); }

bool CFSystemFunction::checkNetworkAvailable() {
    unavailable("checkNetworkAvailable");
    return false;
}

bool CFSystemFunction::isTablet() {
    unavailable("isTablet");
    return false;
}

void CFSystemFunction::showNewsBlast() { unavailable("showNewsBlast"); }

void CFSystemFunction::makeToast(const std::string&) { unavailable("makeToast"); }

void CFSystemFunction::rating() { unavailable("rating"); }

void CFSystemFunction::go2MarketDetail(const std::string&) { unavailable("go2MarketDetail"); }

void CFSystemFunction::contactUs() { unavailable("contactUs"); }

void CFSystemFunction::sendEmailAndAssetPic(const std::string&, const std::string&, const std::string&) {
    unavailable("sendEmailAndAssetPic");
}

void CFSystemFunction::sendEmailAndFilePic(const std::string&, const std::string&, const std::string&) {
    unavailable("sendEmailAndFilePic");
}

float CFSystemFunction::densityScale() {
    unavailable("densityScale");
    // A neutral factor: a length multiplied by it stays the same.
    return 1.0f;
}

void CFSystemFunction::rateUs() { unavailable("rateUs"); }

} // namespace kids
