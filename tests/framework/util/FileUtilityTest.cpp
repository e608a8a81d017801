#include "framework/util/FileUtility.h"

#include "engine/render/Image.h"
#include "framework/util/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using kids::FileUtility;
using testsupport::TempDir;

namespace {

mode_t permissions(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

TEST(FileUtilityPaths, GetFileDirectory) {
    struct Case { const char* path; const char* dir; };
    for (const Case& c : {Case{"", ""}, Case{"ab/c", "ab"}, Case{"a/b", "a/b"}, Case{"/a", "/a"},
                          Case{"abc", "abc"}, Case{"/home/user/x.jpg", "/home/user"}, Case{"abc/", "abc"}}) {
        EXPECT_EQ(FileUtility::getFileDirectory(c.path), c.dir) << c.path;
    }
}

TEST(FileUtilityPaths, JoinAddsOneSlash) {
    std::string out;
    FileUtility::get_file_path("a/b", "c", out);
    EXPECT_EQ(out, "a/b/c");
    FileUtility::get_file_path("a/b/", "c", out);
    EXPECT_EQ(out, "a/b/c");
    // Longer than any fixed buffer a path might once have been built in.
    const std::string deep(5000, 'd');
    FileUtility::get_file_path(deep, "c", out);
    EXPECT_EQ(out, deep + "/c");
}

TEST(FileUtilityFolders, CreateDirectoryIsWorldWritableWhateverTheMask) {
    TempDir tmp;
    const mode_t previous = umask(022);
    const std::string dir = tmp.file("album");
    EXPECT_TRUE(FileUtility::createDirectory(dir));
    EXPECT_EQ(permissions(dir), 0777u);
    EXPECT_TRUE(FileUtility::createDirectory(dir)); // already there
    EXPECT_EQ(umask(previous), 022u);               // the mask was restored
    EXPECT_FALSE(FileUtility::createDirectory(tmp.file("missing/parent")));
}

TEST(FileUtilityFiles, ExistCreateAndKinds) {
    TempDir tmp;
    const std::string path = tmp.file("f.txt");
    EXPECT_FALSE(FileUtility::isFileExist(""));
    EXPECT_FALSE(FileUtility::isFileExist(path));
    EXPECT_FALSE(FileUtility::createFile(""));
    tmp.write("f.txt", "old content");
    EXPECT_TRUE(FileUtility::createFile(path));
    EXPECT_TRUE(FileUtility::isFileExist(path));
    EXPECT_EQ(readAll(path), ""); // emptied
    EXPECT_FALSE(FileUtility::createFile(tmp.file("no/such/dir/f.txt")));

    EXPECT_TRUE(FileUtility::is_file(path));
    EXPECT_FALSE(FileUtility::is_dir(path));
    EXPECT_TRUE(FileUtility::is_dir(tmp.path()));
    ASSERT_EQ(symlink(tmp.path().c_str(), tmp.file("link").c_str()), 0);
    EXPECT_FALSE(FileUtility::is_dir(tmp.file("link"))); // the link itself, not its target
    EXPECT_FALSE(FileUtility::is_file(tmp.file("link")));
}

TEST(FileUtilityFolders, RemoveDirEmptiesTheTreeButKeepsTheFolderAndNeverFollowsLinks) {
    TempDir tmp;
    TempDir outside;
    const std::string kept = outside.write("keep.txt", "precious");
    const std::string root = tmp.file("root");
    ASSERT_TRUE(FileUtility::createDirectory(root));
    ASSERT_TRUE(FileUtility::createDirectory(root + "/sub"));
    ASSERT_TRUE(FileUtility::createDirectory(root + "/sub/deeper"));
    tmp.write("root/a.txt", "a");
    tmp.write("root/sub/b.txt", "b");
    tmp.write("root/sub/deeper/c.txt", "c");
    ASSERT_EQ(symlink(outside.path().c_str(), (root + "/sub/to-outside").c_str()), 0);

    EXPECT_TRUE(FileUtility::removeDir(root));
    EXPECT_TRUE(FileUtility::is_dir(root));
    EXPECT_FALSE(FileUtility::is_dir(root + "/sub"));
    EXPECT_FALSE(FileUtility::is_file(root + "/a.txt"));
    EXPECT_EQ(readAll(kept), "precious");

    const std::string single = tmp.write("single.txt", "x");
    EXPECT_TRUE(FileUtility::removeDir(single));
    EXPECT_FALSE(FileUtility::isFileExist(single));
    EXPECT_TRUE(FileUtility::removeDir(tmp.file("neither")));
}

class SaveImageToNewFile : public ::testing::Test {
protected:
    void SetUp() override {
        const uint8_t pixels[4 * 6] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255,
                                       255, 255, 0, 255, 0, 255, 255, 255, 255, 0, 255, 255};
        ASSERT_TRUE(image.initWithRawData(pixels, 3, 2));
    }
    engine::Image image;
    TempDir tmp;
    kids::test::LogCapture log;
};

TEST_F(SaveImageToNewFile, WritesAJpegThatDecodesToThePicturesSize) {
    const std::string path = tmp.file("1.jpg");
    ASSERT_TRUE(FileUtility::saveImageToNewFile(image, path, true));
    engine::Image back;
    ASSERT_TRUE(back.initWithImageFile(path));
    EXPECT_EQ(back.getWidth(), 3);
    EXPECT_EQ(back.getHeight(), 2);
}

TEST_F(SaveImageToNewFile, RefusesAnExistingFileAndLeavesItAlone) {
    const std::string path = tmp.write("1.jpg", "someone else's");
    EXPECT_FALSE(FileUtility::saveImageToNewFile(image, path, true));
    EXPECT_EQ(readAll(path), "someone else's");
}

TEST_F(SaveImageToNewFile, RefusesASymbolicLinkPlantedAtTheName) {
    const std::string target = tmp.write("target.txt", "not to be overwritten");
    const std::string path = tmp.file("1.jpg");
    ASSERT_EQ(symlink(target.c_str(), path.c_str()), 0);
    EXPECT_FALSE(FileUtility::saveImageToNewFile(image, path, true));
    EXPECT_EQ(readAll(target), "not to be overwritten");
    // A dangling link is refused as well rather than creating its target.
    const std::string dangling = tmp.file("2.jpg");
    ASSERT_EQ(symlink(tmp.file("created-through-link").c_str(), dangling.c_str()), 0);
    EXPECT_FALSE(FileUtility::saveImageToNewFile(image, dangling, true));
    EXPECT_FALSE(FileUtility::isFileExist(tmp.file("created-through-link")));
}

TEST_F(SaveImageToNewFile, AFailedEncodingLeavesNothingBehind) {
    engine::Image empty;
    const std::string path = tmp.file("1.jpg");
    EXPECT_FALSE(FileUtility::saveImageToNewFile(empty, path, true));
    EXPECT_FALSE(FileUtility::isFileExist(path));
}
