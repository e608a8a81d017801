// The album's listing kept between openings: kept only while one look at the folder shows
// it unchanged and its last change had settled when it was read; pictures added, removed or
// renamed from outside show at the next opening; a folder that went or was replaced is
// never shown from memory; the game's own change is read again once it has settled.
#include "game/album/AlbumListing.h"

#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class AlbumListingTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        folder = tempDir() + "Pinwheel";
        fs::create_directories(folder);
        for (const char* name : {"1000.jpg", "2000.jpg", "3000.jpg"}) add(name);
        settle();
    }

    void add(const std::string& name) { std::ofstream(folder + "/" + name) << "picture"; }

    /// The folder's last change put an hour back, as if it had been saved long ago.
    void settle() { fs::last_write_time(folder, fs::file_time_type::clock::now() - std::chrono::hours(1)); }

    static std::vector<std::string> names(const AlbumListing::Pictures& pictures) {
        std::vector<std::string> out;
        for (const AlbumPicture& picture : *pictures) out.push_back(picture.name);
        return out;
    }

    int linesContaining(const std::string& text) const {
        int n = 0;
        for (const std::string& line : logLines()) n += line.find(text) != std::string::npos ? 1 : 0;
        return n;
    }

    std::string folder;
    const std::shared_ptr<AlbumListing> listing = std::make_shared<AlbumListing>();
};

TEST_F(AlbumListingTest, ASettledFolderIsReadOnceAndKept) {
    const AlbumListing::Pictures first = listing->pictures(folder);
    EXPECT_EQ(names(first), (std::vector<std::string>{"3000.jpg", "2000.jpg", "1000.jpg"}));
    EXPECT_TRUE(listing->isKept(folder));
    EXPECT_EQ(listing->pictures(folder), first) << "the kept listing, not read again";
    EXPECT_FALSE(listing->isKept(tempDir() + "Other")) << "kept for its own folder only";

    listing->forget();
    EXPECT_FALSE(listing->isKept(folder));
    EXPECT_NE(listing->pictures(folder), first);
}

TEST_F(AlbumListingTest, AFolderChangedJustNowIsReadAgainAtEveryOpeningUntilItSettles) {
    // A name added within the same tick of a coarse clock would leave the stamp as it is.
    add("4000.jpg");
    const AlbumListing::Pictures racy = listing->pictures(folder);
    EXPECT_EQ(racy->size(), 4u);
    EXPECT_FALSE(listing->isKept(folder));
    EXPECT_NE(listing->pictures(folder), racy) << "not trusted: read again";

    settle();
    const AlbumListing::Pictures settled = listing->pictures(folder);
    EXPECT_TRUE(listing->isKept(folder));
    EXPECT_EQ(listing->pictures(folder), settled);
}

TEST_F(AlbumListingTest, ChangesFromOutsideShowAtTheNextOpening) {
    struct Case {
        const char* change;
        std::function<void()> make;
        std::vector<std::string> names;
    };
    const std::vector<Case> cases{
        {"a picture added", [&] { add("5000.jpg"); }, {"5000.jpg", "3000.jpg", "2000.jpg", "1000.jpg"}},
        {"a picture removed", [&] { fs::remove(folder + "/2000.jpg"); }, {"3000.jpg", "1000.jpg"}},
        {"a picture renamed",
         [&] { fs::rename(folder + "/1000.jpg", folder + "/4000.jpg"); },
         {"4000.jpg", "3000.jpg", "2000.jpg"}},
        {"a picture added, the folder's time put back",
         [&] {
             const auto before = fs::last_write_time(folder);
             add("5000.jpg");
             fs::last_write_time(folder, before);
         },
         {"5000.jpg", "3000.jpg", "2000.jpg", "1000.jpg"}},
        {"the folder replaced by another",
         [&] {
             fs::remove_all(folder);
             fs::create_directories(folder);
             add("7000.jpg");
             settle();
         },
         {"7000.jpg"}},
    };
    for (const Case& c : cases) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        for (const char* name : {"1000.jpg", "2000.jpg", "3000.jpg"}) add(name);
        settle();
        listing->readAhead(folder);
        ASSERT_TRUE(listing->isKept(folder)) << c.change;
        c.make();
        EXPECT_FALSE(listing->isKept(folder)) << c.change;
        EXPECT_EQ(names(listing->pictures(folder)), c.names) << c.change;
    }
}

TEST_F(AlbumListingTest, AFolderThatWentOrCannotBeReadIsAnEmptyAlbum) {
    listing->readAhead(folder);
    fs::remove_all(folder);
    EXPECT_TRUE(listing->pictures(folder)->empty());
    EXPECT_FALSE(listing->isKept(folder));
    EXPECT_EQ(linesContaining("Album: cannot read"), 0) << "a missing folder is only an album not begun";

    std::ofstream(folder) << "a file where the folder was";
    EXPECT_TRUE(listing->pictures(folder)->empty());
    EXPECT_EQ(linesContaining("Album: cannot read the album folder " + folder + ": Not a directory"), 1);

    // Back again: read as new.
    fs::remove(folder);
    fs::create_directories(folder);
    add("9000.jpg");
    EXPECT_EQ(names(listing->pictures(folder)), std::vector<std::string>{"9000.jpg"});
}

TEST_F(AlbumListingTest, TheGamesOwnChangeIsReadAgainOnceItHasSettled) {
    const AlbumListing::Pictures before = listing->pictures(folder);
    add("4000.jpg");
    listing->changed();
    EXPECT_FALSE(listing->isKept(folder));
    // The folder as it will be a few seconds on, when the timer comes.
    settle();
    runFor(AlbumListing::kReadAgainSeconds - 0.5);
    EXPECT_FALSE(listing->isKept(folder)) << "not before the change has settled";
    runFor(0.6);
    ASSERT_TRUE(listing->isKept(folder));
    EXPECT_EQ(listing->pictures(folder)->size(), 4u);
    EXPECT_EQ(before->size(), 3u) << "a listing handed out never changes";
}

} // namespace
