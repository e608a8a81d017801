// Which files are the album's, and their thumbnails: the game's own names only
// (with the counter of a taken name), newest first; missing and unreadable
// folders are empty albums; a picture that does not decode is left out and
// left alone; the cache is remade when the picture is newer, and a cache that
// cannot be written keeps the thumbnails in memory.
#include "game/album/AlbumPictures.h"
#include "game/album/AlbumThumbnails.h"

#include "engine/render/Image.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Each test works in an album folder of its own under the fixture's temporary directory. The
// helpers take bare file names and put them in that folder, while readFile takes a full path.
class AlbumFilesTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The name is appended without a slash, so tempDir() has to end in one for the album to
        // lie inside it.
        album = tempDir() + "Pinwheel";
        fs::create_directories(album);
    }

    /// A JPEG of one colour, as the share screen saves them.
    std::string savePicture(const std::string& name, uint8_t red = 200, int width = 64, int height = 96) {
        // Four bytes a pixel, all 255 at first, so the picture is opaque. The loop then steps by
        // four and changes red alone: the default gives (200, 255, 255), in 64 * 96 * 4 = 24576
        // bytes.
        std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4, 255);
        for (size_t i = 0; i < pixels.size(); i += 4) pixels[i] = red;
        engine::Image image;
        image.initWithRawData(pixels.data(), width, height);
        const std::string path = album + "/" + name;
        // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_TRUE(image.saveToFile(path, true));
        return path;
    }

    void writeFile(const std::string& name, const std::string& bytes) {
        // The stream is a temporary, closed at the end of the statement, so the bytes are in the
        // file before the next line of a test runs. An existing file is replaced.
        std::ofstream(album + "/" + name, std::ios::binary) << bytes;
    }

    // A file that cannot be opened reads as an empty string, not as an error.
    static std::string readFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Counts lines, not occurrences: a line that holds the text twice adds one.
    int linesContaining(const std::string& text) const {
        int n = 0;
        for (const std::string& line : logLines()) n += line.find(text) != std::string::npos ? 1 : 0;
        return n;
    }

    std::string album;
};

TEST(AlbumPictureNames, OnlyTheGamesOwnNamesAreAccepted) {
    struct Case {
        const char* name;
        bool ours;
        int64_t milliseconds;
        int counter;
    };
    for (const Case& c :
         {Case{"1766650000123.jpg", true, 1766650000123, 0}, Case{"1766650000123-1.jpg", true, 1766650000123, 1},
          Case{"1766650000123_12.jpg", true, 1766650000123, 12}, Case{"1766650000123 (2).jpg", true, 1766650000123, 2},
          Case{"7.jpg", true, 7, 0}, Case{"1766650000123.JPG", false, 0, 0}, Case{"1766650000123.png", false, 0, 0},
          Case{"1766650000123.jpg.tmp", false, 0, 0}, Case{".1766650000123.jpg", false, 0, 0},
          Case{"1766650000123-.jpg", false, 0, 0}, Case{"1766650000123-0.jpg", false, 0, 0},
          Case{"1766650000123-1-2.jpg", false, 0, 0}, Case{"1766650000123 (2.jpg", false, 0, 0},
          Case{"1766650000123x.jpg", false, 0, 0}, Case{"holiday.jpg", false, 0, 0}, Case{".jpg", false, 0, 0},
          Case{"12345678901234567890.jpg", false, 0, 0}}) {
        int64_t milliseconds = 0;
        int counter = 0;
        EXPECT_EQ(AlbumPictures::parseName(c.name, milliseconds, counter), c.ours) << c.name;
        if (c.ours) {
            EXPECT_EQ(milliseconds, c.milliseconds) << c.name;
            EXPECT_EQ(counter, c.counter) << c.name;
        }
    }
}

TEST_F(AlbumFilesTest, TheListHoldsOnlyOurPicturesNewestFirst) {
    savePicture("1000.jpg");
    savePicture("3000.jpg");
    savePicture("3000-1.jpg");
    savePicture("2000.jpg");
    writeFile("holiday.jpg", readFile(album + "/1000.jpg")); // a foreign name, a real picture
    writeFile("notes.txt", "shopping");
    fs::create_directory(album + "/4000.jpg"); // a folder wearing our name
    fs::create_symlink(album + "/1000.jpg", album + "/5000.jpg");

    std::vector<std::string> names;
    for (const AlbumPicture& p : AlbumPictures::list(album)) names.push_back(p.name);
    EXPECT_EQ(names, (std::vector<std::string>{"3000-1.jpg", "3000.jpg", "2000.jpg", "1000.jpg"}));
}

TEST_F(AlbumFilesTest, MissingAndUnreadableFoldersAreEmptyAlbums) {
    EXPECT_TRUE(AlbumPictures::list(tempDir() + "nowhere").empty());
    EXPECT_EQ(linesContaining("Album: cannot read"), 0) << "a missing folder is only an album not begun";

    // A plain file where the folder should be, and (when permissions bind us) a closed folder.
    std::ofstream(tempDir() + "plain") << "x";
    EXPECT_TRUE(AlbumPictures::list(tempDir() + "plain").empty());
    EXPECT_EQ(linesContaining("Album: cannot read the album folder " + tempDir() + "plain: Not a directory"), 1);
    // Root passes over permission bits, so for root the closed folder would still be readable and
    // the check would fail.
    if (geteuid() != 0) {
        savePicture("1000.jpg");
        ASSERT_EQ(chmod(album.c_str(), 0), 0);
        EXPECT_TRUE(AlbumPictures::list(album).empty());
        // Opened again so that the folder can be entered and emptied when the test's files are
        // removed.
        chmod(album.c_str(), 0755);
        EXPECT_EQ(linesContaining("Permission denied"), 1);
    }
}

TEST_F(AlbumFilesTest, APictureThatDoesNotDecodeIsLeftOutAndLeftAlone) {
    const std::string whole = readFile(savePicture("1000.jpg"));
    struct Case {
        const char* name;
        std::string bytes;
    };
    for (const Case& c : {Case{"2001.jpg", ""}, Case{"2002.jpg", "not a picture at all"},
                          Case{"2003.jpg", std::string("\xFF\xD8\xFF", 3) + std::string(200, '\x13')},
                          Case{"2004.jpg", whole.substr(0, 120)}}) {
        writeFile(c.name, c.bytes);
        AlbumThumbnails thumbnails(tempDir() + "thumbs");
        AlbumPicture picture{album + "/" + c.name, c.name, 0, 0};
        clearLog();
        engine::Image image;
        EXPECT_FALSE(thumbnails.load(picture, image)) << c.name;
        EXPECT_FALSE(thumbnails.prepare(picture)) << c.name;
        EXPECT_EQ(linesContaining(std::string("Album: ") + picture.path + " is not a picture I can decode"), 2);
        EXPECT_EQ(readFile(picture.path), c.bytes) << c.name << " was changed";
        EXPECT_FALSE(fs::exists(thumbnails.cachePath(picture))) << c.name;
    }
}

TEST_F(AlbumFilesTest, ThumbnailsAreSmallCachedAndRemadeWhenThePictureIsNewer) {
    const std::string path = savePicture("1000.jpg", 200, 640, 960);
    // The test makes none of these nested folders, so the cache has to create the whole path
    // itself.
    AlbumThumbnails thumbnails(tempDir() + "cache/salon/thumbs");
    // Fatal, since the rest of the test looks at the cache file, which a cache in memory would not
    // have.
    ASSERT_FALSE(thumbnails.isInMemory());
    const AlbumPicture picture{path, "1000.jpg", 1000, 0};
    engine::Image image;
    ASSERT_TRUE(thumbnails.load(picture, image));
    EXPECT_EQ(image.getWidth(), AlbumThumbnails::kBoxWidth);
    EXPECT_EQ(image.getHeight(), AlbumThumbnails::kBoxHeight);
    const std::string cached = thumbnails.cachePath(picture);
    ASSERT_TRUE(fs::exists(cached));
    EXPECT_LT(fs::file_size(cached), fs::file_size(path));

    // The same picture saved again in another colour, after its thumbnail: the thumbnail follows.
    savePicture("1000.jpg", 20, 640, 960);
    // The two files are written moments apart and could carry the same time, and a tie counts as
    // fresh. Setting the thumbnail five seconds behind its picture makes it stale whatever the
    // clock's resolution.
    fs::last_write_time(cached, fs::last_write_time(path) - std::chrono::seconds(5));
    engine::Image again;
    ASSERT_TRUE(thumbnails.load(picture, again));
    // JPEG is lossy, so red may be off by a little; the old thumbnail's 200 would be far outside
    // 20 plus or minus 4.
    EXPECT_NEAR(again.getPixel(80, 120).r, 20, 4);
    // The remade thumbnail must also be written back, or each later load would make it again.
    EXPECT_GE(fs::last_write_time(cached), fs::last_write_time(path));

    // A thumbnail at least as new as its picture is read, not made: a marked one shows through.
    engine::Image marked;
    // An 8 by 8 image cannot come from scaling the 640 by 960 picture to the box, so a width of 8
    // proves that the cache file itself was read.
    std::vector<uint8_t> pixels(8 * 8 * 4, 255);
    marked.initWithRawData(pixels.data(), 8, 8);
    ASSERT_TRUE(marked.saveToFile(cached, true));
    engine::Image read;
    ASSERT_TRUE(thumbnails.load(picture, read));
    EXPECT_EQ(read.getWidth(), 8);

    thumbnails.forget(picture);
    EXPECT_FALSE(fs::exists(cached));
    EXPECT_TRUE(fs::exists(path)) << "forgetting a thumbnail never touches the picture";
}

TEST_F(AlbumFilesTest, ACacheThatCannotBeWrittenKeepsThumbnailsInMemory) {
    const std::string path = savePicture("1000.jpg");
    // A plain file blocks the creation of cache/thumbs for root as well, which closed permissions
    // would not do.
    std::ofstream(tempDir() + "cache") << "a file where the cache folder should be";
    AlbumThumbnails thumbnails(tempDir() + "cache/thumbs");
    // The choice is already made when the constructor returns, before a thumbnail is asked for.
    EXPECT_TRUE(thumbnails.isInMemory());
    EXPECT_EQ(linesContaining("Album: thumbnails are kept in memory"), 1);
    const AlbumPicture picture{path, "1000.jpg", 1000, 0};
    engine::Image image;
    ASSERT_TRUE(thumbnails.load(picture, image));
    // The 64 by 96 picture is smaller than the box and keeps its own width: thumbnails are not
    // enlarged.
    EXPECT_EQ(image.getWidth(), 64);

    // Kept: the next load needs no decoding of the picture, which the log would show if it failed.
    std::ofstream(path, std::ios::binary) << "";
    // Emptying the file gave it a new time, which would make the kept thumbnail look stale and
    // lead to decoding an empty file. Moving the time back keeps the thumbnail the newer of the
    // two.
    fs::last_write_time(path, fs::last_write_time(path) - std::chrono::seconds(5));
    engine::Image kept;
    EXPECT_TRUE(thumbnails.load(picture, kept));
    EXPECT_EQ(kept.getWidth(), 64);
    // Still one after two loads: the notice belongs to the cache, not to each thumbnail.
    EXPECT_EQ(linesContaining("Album: thumbnails are kept in memory"), 1);
}

} // namespace
