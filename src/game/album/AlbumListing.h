// AlbumListing: the album folder's pictures, kept between openings so that opening a
// large album costs what opening a small one does. Each opening looks at the folder once
// (its stamp: times, inode, size) and reads it again only when that changed, or when the
// kept listing was read so soon after a change that a name added in the same tick of the
// file system's clock could be missing (a picture saved by another program is never
// missed). The reading itself is done ahead where nobody waits for it: at launch, and
// once a change the game made itself (a save, a delete) has settled.
//
//     const auto listing = std::make_shared<AlbumListing>();
//     listing->readAhead(folder);                 // on the loading screen
//     AlbumListing::Pictures now = listing->pictures(folder); // the album opens: one stat
//     ...a picture saved...  listing->changed();  // read again a few seconds later
#pragma once
#include "framework/util/FileUtility.h"
#include "game/album/AlbumPictures.h"

#include <memory>
#include <string>
#include <vector>

class AlbumListing : public std::enable_shared_from_this<AlbumListing> {
public:
    /// Never changed once handed out: an open album keeps its own while the kept one moves on.
    using Pictures = std::shared_ptr<const std::vector<AlbumPicture>>;

    AlbumListing() = default;
    AlbumListing(const AlbumListing&) = delete;
    AlbumListing& operator=(const AlbumListing&) = delete;

    /// The folder's pictures as it holds them now, newest first (AlbumPictures::list): the
    /// kept ones when the folder is as it was when they were read, else read now and kept.
    /// A missing or unreadable folder is an empty album (and nothing is kept).
    Pictures pictures(const std::string& folder);
    /// pictures(folder) at a moment when nobody waits for it, so the album opens without reading.
    void readAhead(const std::string& folder) { pictures(folder); }
    /// The game saved or deleted a picture in the kept folder: it is read again once the
    /// change has settled (it would not be trusted before), unless the album opens first.
    /// Only for a listing owned by a shared_ptr (the timer holds it weakly).
    void changed();
    /// Whether pictures(folder) would answer without reading the folder.
    bool isKept(const std::string& folder) const;
    /// Nothing kept: the next opening reads the folder as the first one does.
    void forget();

    /// How long after changed() the folder is read again.
    static constexpr float kReadAgainSeconds = kids::FileUtility::kSettleNanoseconds / 1e9f + 0.5f;

private:
    /// The kept listing holds for `folder` as `now` finds it.
    bool keeps(const std::string& folder, const kids::FileUtility::FolderStamp& now) const;

    std::string m_folder;
    kids::FileUtility::FolderStamp m_stamp;
    /// Read after the folder's last change had settled: holds while the stamp does.
    bool m_settled = false;
    Pictures m_pictures;
};
