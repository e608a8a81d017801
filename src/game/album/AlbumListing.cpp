#include "game/album/AlbumListing.h"

#include "engine/base/Scheduler.h"
#include "engine/core/Director.h"

namespace {
constexpr const char* kReadAgainKey = "album-read-again";
} // namespace

AlbumListing::Pictures AlbumListing::pictures(const std::string& folder) {
    kids::FileUtility::FolderStamp stamp;
    if (!kids::FileUtility::folderStamp(folder, stamp)) {
        // Gone, or not a folder: listing it says why in the log, and nothing is kept.
        forget();
        return std::make_shared<const std::vector<AlbumPicture>>(AlbumPictures::list(folder));
    }
    if (keeps(folder, stamp)) return m_pictures;
    // The stamp is taken before the names are read: a change while they are read moves it,
    // and the next opening reads again.
    m_pictures = std::make_shared<const std::vector<AlbumPicture>>(AlbumPictures::list(folder));
    m_folder = folder;
    m_stamp = stamp;
    m_settled = stamp.isSettled();
    return m_pictures;
}

void AlbumListing::changed() {
    if (m_folder.empty()) return;
    m_settled = false;
    std::weak_ptr<AlbumListing> self = weak_from_this();
    engine::Director::getInstance()->getScheduler()->scheduleOnce(
        [self](float) {
            if (const auto listing = self.lock()) listing->readAhead(listing->m_folder);
        },
        this, kReadAgainSeconds, false, kReadAgainKey);
}

bool AlbumListing::keeps(const std::string& folder, const kids::FileUtility::FolderStamp& now) const {
    return folder == m_folder && m_settled && m_pictures && now.sameAs(m_stamp);
}

bool AlbumListing::isKept(const std::string& folder) const {
    kids::FileUtility::FolderStamp stamp;
    return kids::FileUtility::folderStamp(folder, stamp) && keeps(folder, stamp);
}

void AlbumListing::forget() {
    m_folder.clear();
    m_settled = false;
    m_pictures.reset();
}
