/*
 * Exercises FileUtility on real files in temporary folders: cutting and joining paths, making and
 * emptying folders, stamps that tell whether the names in a folder changed, and saves that must
 * not replace an existing name. Results are mostly read back through stat, readdir and streams
 * rather than through the class itself. Some tests change the process's umask or a folder's mode
 * and put them back, because later tests and the clean-up depend on them.
 */
#include "framework/util/FileUtility.h"

#include "framework/util/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <dirent.h>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using kids::FileUtility;
using testsupport::TempDir;

namespace {

// The mask 07777 drops the file type and keeps the permission bits. A path that cannot be examined
// gives 0, which matches none of the modes expected here.
mode_t permissions(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

// A missing file also reads as "", so a test for an emptied file has to check separately that it
// exists.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

TEST(FileUtilityPaths, GetFileDirectory) {
    struct Case {
        const char* path;
        const char* dir;
    };
    // The path is cut at its last slash, but not when that slash is the first or second character:
    // "ab/c" gives "ab", while "a/b" and "/a" stay whole.
    for (const Case& c : {Case{"", ""}, Case{"ab/c", "ab"}, Case{"a/b", "a/b"}, Case{"/a", "/a"}, Case{"abc", "abc"},
                          Case{"/home/user/x.jpg", "/home/user"}, Case{"abc/", "abc"}}) {
        EXPECT_EQ(FileUtility::getFileDirectory(c.path), c.dir) << c.path;
    }
}

TEST(FileUtilityPaths, JoinAddsOneSlash) {
    // One string is used for all the calls, which shows that the result replaces the old content
    // instead of being appended.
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

TEST(FileUtilityFolders, CreateDirectoryIsReadableByAllWritableByTheOwnerWhateverTheMask) {
    TempDir tmp;
    // Fixes the mask to a known value, as the one inherited from the shell could be anything.
    const mode_t previous = umask(022);
    const std::string dir = tmp.file("album");
    EXPECT_TRUE(FileUtility::createDirectory(dir));
    EXPECT_EQ(permissions(dir), 0755u);
    EXPECT_TRUE(FileUtility::createDirectory(dir)); // already there
    // umask both sets a mask and returns the one before it, so this one call checks the value and
    // gives the process its own mask back.
    EXPECT_EQ(umask(previous), 022u);               // the mask was restored
    // Just the last folder of a path is made; a missing parent is a failure.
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
    // The link leads to an existing folder, so a check that followed links would answer true to
    // is_dir.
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
    // The link sits inside a subfolder that must be deleted. Following it would delete keep.txt in
    // the other temporary folder, which is read again after the removal.
    ASSERT_EQ(symlink(outside.path().c_str(), (root + "/sub/to-outside").c_str()), 0);

    EXPECT_TRUE(FileUtility::removeDir(root));
    EXPECT_TRUE(FileUtility::is_dir(root));
    EXPECT_FALSE(FileUtility::is_dir(root + "/sub"));
    EXPECT_FALSE(FileUtility::is_file(root + "/a.txt"));
    EXPECT_EQ(readAll(kept), "precious");

    const std::string single = tmp.write("single.txt", "x");
    // Given a plain file, removeDir deletes the file itself, and a path where nothing exists
    // counts as success.
    EXPECT_TRUE(FileUtility::removeDir(single));
    EXPECT_FALSE(FileUtility::isFileExist(single));
    EXPECT_TRUE(FileUtility::removeDir(tmp.file("neither")));
}

TEST(FileUtilityFolderStamp, EveryChangeOfTheNamesMovesTheStamp) {
    TempDir tmp;
    const std::string folder = tmp.file("album");
    struct Case {
        const char* change;
        std::function<void()> make;
    };
    for (const Case& c : std::vector<Case>{
             {"a name added", [&] { tmp.write("album/2.jpg", "b"); }},
             {"a name removed", [&] { std::filesystem::remove(folder + "/1.jpg"); }},
             {"a name renamed", [&] { std::filesystem::rename(folder + "/1.jpg", folder + "/3.jpg"); }},
             {"the folder replaced by another with the same names",
              [&] {
                  // Moving the old folder aside, instead of deleting it, keeps its inode in use,
                  // so the new folder cannot be given the same one.
                  std::filesystem::rename(folder, folder + ".old");
                  std::filesystem::create_directory(folder);
                  tmp.write("album/1.jpg", "a");
              }},
             {"a name added, then the modification time put back",
              [&] {
                  const auto before = std::filesystem::last_write_time(folder);
                  tmp.write("album/2.jpg", "b");
                  // Putting the modification time back does not restore the inode's change time,
                  // which the system sets itself. A stamp built on the modification time alone
                  // would miss this case.
                  std::filesystem::last_write_time(folder, before);
              }},
         }) {
        // Brings each case to the same start, one folder holding 1.jpg, whatever the case before
        // it left behind.
        std::filesystem::remove_all(folder);
        std::filesystem::remove_all(folder + ".old");
        ASSERT_TRUE(FileUtility::createDirectory(folder));
        tmp.write("album/1.jpg", "a");
        // Taken long after: the same tick of a coarse clock must not hide the change here.
        std::filesystem::last_write_time(folder, std::filesystem::last_write_time(folder) - std::chrono::hours(1));
        FileUtility::FolderStamp before, after;
        ASSERT_TRUE(FileUtility::folderStamp(folder, before));
        // Two stamps of the untouched folder must agree first, or a difference after the change
        // would prove nothing.
        ASSERT_TRUE(FileUtility::folderStamp(folder, after));
        EXPECT_TRUE(after.sameAs(before)) << "looked at twice, unchanged";
        c.make();
        ASSERT_TRUE(FileUtility::folderStamp(folder, after)) << c.change;
        EXPECT_FALSE(after.sameAs(before)) << c.change;
    }

    FileUtility::FolderStamp stamp;
    int error = 0;
    // The optional last argument receives the errno value, which tells a missing path from one
    // that is no folder.
    EXPECT_FALSE(FileUtility::folderStamp(tmp.file("nowhere"), stamp, &error));
    EXPECT_EQ(error, ENOENT);
    EXPECT_FALSE(FileUtility::folderStamp(tmp.write("plain", "x"), stamp, &error));
    EXPECT_EQ(error, ENOTDIR);
}

// Fills the stamp's fields by hand, so the age is measured against takenAt and the test needs
// neither waiting nor the real clock.
TEST(FileUtilityFolderStamp, OnlyAChangeOlderThanTheCoarsestClockIsSettled) {
    constexpr int64_t kSecond = 1000000000;
    constexpr int64_t kNow = 1766650000 * kSecond;
    struct Case {
        const char* when;
        int64_t modified, changed;
        bool settled;
    };
    // In these cases the older of the two times decides. An age equal to kSettleNanoseconds is
    // enough, and two seconds are not, so the window is longer than that. With the modification
    // time an hour or a minute back, a further change of names would move it visibly, hence true
    // even if the change time is now.
    for (const Case& c : {
             Case{"both long ago", kNow - 60 * kSecond, kNow - 60 * kSecond, true},
             Case{"both just now", kNow - kSecond / 100, kNow - kSecond / 100, false},
             Case{"both within FAT's two seconds", kNow - 2 * kSecond, kNow - 2 * kSecond, false},
             Case{"both as old as the window", kNow - FileUtility::kSettleNanoseconds,
                  kNow - FileUtility::kSettleNanoseconds, true},
             Case{"the modification time put back, changed just now", kNow - 60 * kSecond, kNow, true},
             Case{"both in the future (a clock set back)", kNow + 60 * kSecond, kNow + 60 * kSecond, false},
         }) {
        FileUtility::FolderStamp stamp;
        stamp.modified = c.modified;
        stamp.changed = c.changed;
        stamp.takenAt = kNow;
        EXPECT_EQ(stamp.isSettled(), c.settled) << c.when;
    }
}

/// The file names in a folder, hidden ones included, in name order.
std::vector<std::string> namesIn(const std::string& dir) {
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (const dirent* e = readdir(d)) {
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) names.push_back(e->d_name);
        }
        closedir(d);
    }
    // readdir promises no order, so sorting is what allows comparison with a fixed list. A folder
    // that cannot be opened gives an empty list.
    std::sort(names.begin(), names.end());
    return names;
}

// Saves the same seven bytes under a wished-for name. The returned string is the name really used,
// or empty on failure, so tests compare it before looking at the folder.
class WriteNewFileAtomically : public ::testing::Test {
protected:
    std::string write(const std::string& name) { return FileUtility::writeNewFileAtomically(tmp.path(), name, bytes); }

    TempDir tmp;
    const std::vector<uint8_t> bytes{'p', 'i', 'c', 't', 'u', 'r', 'e'};
    kids::test::LogCapture log;
};

TEST_F(WriteNewFileAtomically, WritesTheWholeFileAndNothingElse) {
    EXPECT_EQ(write("1.jpg"), "1.jpg");
    EXPECT_EQ(readAll(tmp.file("1.jpg")), "picture");
    // The listing includes hidden names, so a temporary part left beside the picture would show up
    // here.
    EXPECT_EQ(namesIn(tmp.path()), std::vector<std::string>{"1.jpg"});
}

TEST_F(WriteNewFileAtomically, ATakenNameGetsTheNextCounterAndIsNeverReplaced) {
    tmp.write("1.jpg", "someone else's");
    const std::string linkTarget = tmp.write("target.txt", "not to be overwritten");
    // One link leads to an existing file and the next to nothing. Both names count as taken; a
    // check that followed links would see 1-2.jpg as free and create the file it points to.
    ASSERT_EQ(symlink(linkTarget.c_str(), tmp.file("1-1.jpg").c_str()), 0);
    ASSERT_EQ(symlink(tmp.file("created-through-link").c_str(), tmp.file("1-2.jpg").c_str()), 0);
    // The counter goes before the extension, or at the end if there is none. 1.jpg, 1-1 and 1-2
    // are taken, so the two saves get 1-3 and 1-4.
    EXPECT_EQ(write("1.jpg"), "1-3.jpg");
    EXPECT_EQ(write("1.jpg"), "1-4.jpg");
    EXPECT_EQ(write("noext"), "noext");
    EXPECT_EQ(write("noext"), "noext-1");
    EXPECT_EQ(readAll(tmp.file("1.jpg")), "someone else's");
    EXPECT_EQ(readAll(linkTarget), "not to be overwritten");
    EXPECT_FALSE(FileUtility::isFileExist(tmp.file("created-through-link")));
    EXPECT_EQ(readAll(tmp.file("1-4.jpg")), "picture");
}

TEST_F(WriteNewFileAtomically, LeftoversOfKilledSavesGoButALiveSavesPartStays) {
    // No process has a pid this large; pid 1 is always alive.
    tmp.write(".salon-part-2147483647", "half a picture");
    // A part bearing this process's own number is removed as well, although the process is alive.
    tmp.write(".salon-part-" + std::to_string(getpid()), "half a picture");
    tmp.write(".salon-part-1", "a save under way");
    tmp.write(".salon-part-x", "not ours to judge");
    EXPECT_EQ(write("1.jpg"), "1.jpg");
    // The part of pid 1 stays because that process lives, and the one ending in "x" stays because
    // it carries no process number.
    EXPECT_EQ(namesIn(tmp.path()), (std::vector<std::string>{".salon-part-1", ".salon-part-x", "1.jpg"}));
}

TEST_F(WriteNewFileAtomically, AFolderThatCannotBeWrittenFailsWithTheCauseAndLeavesNothing) {
    // Mode 0500 takes away the right to create files but still lets the owner list the folder, so
    // the emptiness check below sees the real content.
    ASSERT_EQ(chmod(tmp.path().c_str(), 0500), 0);
    // Root may write regardless of the mode, in which case there is no failure to observe.
    if (access(tmp.path().c_str(), W_OK) != 0) { // permissions bind this user
        EXPECT_EQ(write("1.jpg"), "");
        EXPECT_EQ(log.countContaining("Permission denied"), 1u) << "the cause is not named";
        EXPECT_TRUE(namesIn(tmp.path()).empty());
    }
    // Without the write permission the temporary folder could not be emptied at the end.
    chmod(tmp.path().c_str(), 0700);
}

TEST_F(WriteNewFileAtomically, TheFolderIsMadeReadableByAllAndOnlyARealFolderIsTaken) {
    // Under this mask a plainly created folder would end up as 0700, so 0755 shows that the save
    // sets the mode on its own.
    const mode_t previous = umask(077);
    EXPECT_EQ(FileUtility::writeNewFileAtomically(tmp.file("album"), "1.jpg", bytes), "1.jpg");
    // Restored before the first check that could end the test early.
    umask(previous);
    EXPECT_EQ(permissions(tmp.file("album")), 0755u);

    tmp.write("plain", "x");
    ASSERT_EQ(symlink(tmp.file("album").c_str(), tmp.file("link").c_str()), 0);
    struct Case {
        const char* name;
        const char* cause;
    };
    for (const Case& c : {Case{"link", "it is a symbolic link"}, Case{"plain", "Not a directory"},
                          Case{"missing/album", "No such file or directory"}}) {
        // Starts each case with an empty log, since exactly one line is expected, naming both the
        // folder and the cause.
        log.clear();
        EXPECT_EQ(FileUtility::writeNewFileAtomically(tmp.file(c.name), "2.jpg", bytes), "") << c.name;
        ASSERT_EQ(log.lines().size(), 1u) << c.name;
        EXPECT_NE(log.lines()[0].find(tmp.file(c.name)), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(c.cause), std::string::npos) << log.lines()[0];
    }
    // The link leads to this album, so a 2.jpg here would mean that a refused save had still been
    // written through it.
    EXPECT_EQ(namesIn(tmp.file("album")), std::vector<std::string>{"1.jpg"});
}
