/*
 * Drives the system bridge against a fake platform and checks the files a gallery save leaves on
 * disk, the results its callback delivers and the exact log lines. The save tests share a fixture
 * that stops the clock, so file names can be predicted, and a helper that installs a platform,
 * runs one save and keeps what the platform was told. The platform pointer belongs to the whole
 * process, so a test that installs one clears it again; a leftover would break the tests that
 * expect none. The remaining tests call the bridge directly, with and without a platform.
 */
#include "framework/bridge/CFSystemFunction.h"

#include "engine/base/Clock.h"
#include "engine/render/Image.h"
#include "framework/util/FileUtility.h"
#include "framework/util/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using kids::CFSystemFunction;
using kids::FileUtility;
using testsupport::TempDir;

namespace {

// Skips names that start with a dot, which drops "." and ".." but would also hide a dot-named
// leftover. A folder that cannot be opened gives the same empty list as an empty one. The order is
// whatever readdir yields, so sort before comparing more than one name.
std::vector<std::string> filesIn(const std::string& dir) {
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (const dirent* e = readdir(d)) {
            if (e->d_name[0] != '.') names.push_back(e->d_name);
        }
        closedir(d);
    }
    return names;
}

/// A platform whose gallery is a plain folder; it remembers what it was asked.
class FolderPlatform : public kids::CFSystemPlatform {
public:
    explicit FolderPlatform(std::string root) : m_root(std::move(root)) {}
    std::string getStorageRoot() override { return m_root; }
    void showMoreGame() override { ++moreGames; }
    void endSession() override { ended = true; }
    void refreshGallery(const std::string& path) override { refreshed.push_back(path); }

    int moreGames = 0;
    bool ended = false;
    std::vector<std::string> refreshed;

private:
    std::string m_root;
};

/// A gallery save over a temporary storage root with a stopped clock.
class SaveToAlbumTest : public ::testing::Test {
protected:
    // Keeps the previous clock for TearDown to put back. The array holds 3 by 2 pixels of 4 bytes,
    // 24 in all; if the picture is rejected, the ASSERT makes gtest skip the test body.
    void SetUp() override {
        previousClock = engine::Clock::install(&clock);
        const uint8_t pixels[4 * 6] = {255, 0,   0, 255, 0, 255, 0,   255, 0,   0, 255, 255,
                                       255, 255, 0, 255, 0, 255, 255, 0,   255, 0, 255, 255};
        ASSERT_TRUE(picture.initWithRawData(pixels, 3, 2));
    }
    // Both settings outlive the fixture, while the fake clock is a member of it. Without the
    // second call the engine would be left with a pointer to a destroyed clock.
    void TearDown() override {
        CFSystemFunction::setPlatform(nullptr);
        engine::Clock::install(previousClock);
    }

    /// Saves and returns the results done was called with.
    std::vector<bool> save(const std::string& storageRoot, engine::Image* image) {
        // The platform lives in this stack frame, so it must be uninstalled before the return. Its
        // record is copied to the fixture while it still exists, and replaces the old one: after
        // two saves, refreshed shows the second alone.
        FolderPlatform platform(storageRoot);
        CFSystemFunction::setPlatform(&platform);
        std::vector<bool> results;
        CFSystemFunction bridge;
        // The callback writes to a local by reference, so it has to run before saveToAlbum
        // returns. Collecting a list instead of one bool lets a test tell no call, one call and
        // two calls apart.
        bridge.saveToAlbum(
            image, [&results](bool ok) { results.push_back(ok); }, "Pinwheel");
        CFSystemFunction::setPlatform(nullptr);
        refreshed = platform.refreshed;
        return results;
    }

    // The name is the stopped time in milliseconds: 1767225600 seconds times 1000, plus 250000
    // microseconds over 1000, gives 1767225600250. Change it together with the clock below.
    std::string expectedName() const { return "1767225600250.jpg"; }

    engine::FakeClock clock{engine::WallTime{1767225600, 250000}};
    engine::Clock* previousClock = nullptr;
    engine::Image picture;
    std::vector<std::string> refreshed;
    testsupport::TempDir tmp;
    kids::test::LogCapture log;
};

} // namespace

TEST_F(SaveToAlbumTest, WritesAJpegIntoTheAlbumAndReportsSuccessOnce) {
    EXPECT_EQ(save(tmp.path(), &picture), std::vector<bool>{true});
    const std::string album = tmp.file("Pinwheel");
    struct stat info;
    ASSERT_EQ(stat(album.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0755u); // nobody else may delete or replace a picture
    ASSERT_EQ(filesIn(album), std::vector<std::string>{expectedName()});
    // Decoding the file proves that it is a whole picture and not just a name in the folder. Only
    // the size is compared, because JPEG is lossy and exact pixel values need not survive.
    engine::Image back;
    ASSERT_TRUE(back.initWithImageFile(album + "/" + expectedName()));
    EXPECT_EQ(back.getWidth(), 3);
    EXPECT_EQ(back.getHeight(), 2);
    EXPECT_TRUE(log.contains("virtual void CFSystemFunction::refreshDCIM(const string&)"));
    EXPECT_EQ(refreshed, std::vector<std::string>{album + "/" + expectedName()});
}

TEST_F(SaveToAlbumTest, UnwritableRootsReportFailureAndLeaveNothing) {
    // A file where the root folder should be defeats even a privileged user.
    const std::string fileAsRoot = tmp.write("not-a-folder", "x");
    EXPECT_EQ(save(fileAsRoot, &picture), std::vector<bool>{false});
    EXPECT_TRUE(refreshed.empty()) << "the gallery was told of a picture that is not there";
    EXPECT_EQ(log.countContaining(fileAsRoot + "/Pinwheel: Not a directory"), 1u);

    const std::string locked = tmp.file("locked");
    ASSERT_TRUE(FileUtility::createDirectory(locked));
    // Mode 0500 lets the owner list and enter the folder but not create anything in it, so the
    // album folder cannot be made while filesIn can still look inside.
    ASSERT_EQ(chmod(locked.c_str(), 0500), 0);
    // A privileged user passes this check in spite of the mode, and the save could then succeed,
    // so the failure is expected only where the mode really denies writing.
    if (access(locked.c_str(), W_OK) != 0) { // permissions bind this user
        EXPECT_EQ(save(locked, &picture), std::vector<bool>{false});
        EXPECT_TRUE(filesIn(locked).empty());
        EXPECT_EQ(log.countContaining(locked + "/Pinwheel: Permission denied"), 1u);
    }
    chmod(locked.c_str(), 0700);
}

// Something else occupies the album path before the save. A link is refused even when it leads to
// a usable folder, and the log has to name the cause, once, next to the album's path.
TEST_F(SaveToAlbumTest, AnAlbumThatIsALinkOrAFileIsRefusedWithItsCause) {
    const TempDir elsewhere;
    struct Case {
        const char* what;
        // An ASSERT inside a lambda returns from that lambda alone, so a failed plant is reported
        // but the loop still goes on to the save.
        std::function<void(const std::string&)> plant;
        const char* cause;
    };
    const Case cases[] = {
        {"a link to a folder",
         [&](const std::string& at) { ASSERT_EQ(symlink(elsewhere.path().c_str(), at.c_str()), 0); },
         "it is a symbolic link"},
        {"a dangling link", [&](const std::string& at) { ASSERT_EQ(symlink("/nowhere/at/all", at.c_str()), 0); },
         "it is a symbolic link"},
        {"a plain file", [&](const std::string& at) { std::ofstream(at) << "x"; }, "Not a directory"},
    };
    for (const Case& c : cases) {
        // A new root for each case leaves the album name free for the next plant. Clearing the
        // log, which the whole test shares, makes the count of 1 refer to this save.
        const TempDir root;
        const std::string album = root.file("Pinwheel");
        c.plant(album);
        log.clear();
        EXPECT_EQ(save(root.path(), &picture), std::vector<bool>{false}) << c.what;
        EXPECT_EQ(log.countContaining(album + ": " + c.cause), 1u) << c.what;
        EXPECT_TRUE(refreshed.empty()) << c.what;
    }
    EXPECT_TRUE(filesIn(elsewhere.path()).empty()) << "a picture went through the link";
}

// The clock stands still, so both saves want 1767225600250.jpg. The first finds that name taken by
// the planted link and moves on to -1; the second finds -1 taken as well and moves on to -2.
TEST_F(SaveToAlbumTest, ATakenNameSavesUnderTheNextCounterAndNeverOverwritesOrFollowsALink) {
    const std::string album = tmp.file("Pinwheel");
    ASSERT_TRUE(FileUtility::createDirectory(album));
    const std::string target = tmp.write("elsewhere.txt", "keep me");
    ASSERT_EQ(symlink(target.c_str(), (album + "/" + expectedName()).c_str()), 0);
    // Headless runs take names from a fake clock: the same name comes again in every run.
    EXPECT_EQ(save(tmp.path(), &picture), std::vector<bool>{true});
    EXPECT_EQ(save(tmp.path(), &picture), std::vector<bool>{true});
    // Had a save opened the link for writing, picture data would have replaced this text.
    std::ifstream in(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep me");
    for (const char* name : {"1767225600250-1.jpg", "1767225600250-2.jpg"}) {
        engine::Image back;
        EXPECT_TRUE(back.initWithImageFile(album + "/" + name)) << name;
    }
    EXPECT_EQ(refreshed, std::vector<std::string>{album + "/1767225600250-2.jpg"});
}

TEST_F(SaveToAlbumTest, NoPictureOrNoStorageReportsFailure) {
    EXPECT_EQ(save(tmp.path(), nullptr), std::vector<bool>{false});
    // Holds whether the album folder was not created or was left empty, since filesIn answers both
    // with an empty list.
    EXPECT_TRUE(filesIn(tmp.file("Pinwheel")).empty());

    std::vector<bool> results;
    // Goes around save(), which would install a platform. Without one there is no storage root,
    // and the failure still has to reach the callback exactly once.
    CFSystemFunction bridge; // no platform installed
    bridge.saveToAlbum(
        &picture, [&results](bool ok) { results.push_back(ok); }, "Pinwheel");
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_TRUE(log.contains("SystemFunctionManager::getSDCardPath() failed!"));
}

// Five calls give seven lines: the first three log their signature and then the failure,
// getSDCardPath logs the failure alone, and showPrivacy adds nothing. The whole log is compared in
// order, so a new log line in one of these methods fails the test.
TEST(CFSystemFunctionBridge, WithoutAPlatformEveryCallLogsItsFailure) {
    kids::test::LogCapture log;
    CFSystemFunction bridge;
    bridge.showMoreGame();
    bridge.endSession();
    bridge.refreshDCIM("/x.jpg");
    EXPECT_EQ(bridge.getSDCardPath(), "");
    bridge.showPrivacy();
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{
                  "virtual void CFSystemFunction::showMoreGame()", "SystemFunctionManager::showMoreGame() failed!",
                  "virtual void CFSystemFunction::endSession()", "SystemFunctionManager::endSession() failed!",
                  "virtual void CFSystemFunction::refreshDCIM(const string&)",
                  "SystemFunctionManager::refreshDCIM() failed!", "SystemFunctionManager::getSDCardPath() failed!"}));
}

// A platform is installed here, so these failures are not the missing-platform case. Methods with
// a result still have to return something usable: false for the two queries, 1.0 for the scale.
TEST(CFSystemFunctionBridge, OperationsTheDesktopCannotOfferLogTheirName) {
    kids::test::LogCapture log;
    FolderPlatform platform("/tmp");
    CFSystemFunction::setPlatform(&platform);
    CFSystemFunction bridge;
    bridge.sendEmail("s", "b");
    bridge.popAlertDialog("m");
    EXPECT_FALSE(bridge.checkNetworkAvailable());
    EXPECT_FALSE(bridge.isTablet());
    bridge.showNewsBlast();
    bridge.makeToast("t");
    bridge.rating();
    bridge.go2MarketDetail("p");
    bridge.contactUs();
    bridge.sendEmailAndAssetPic("e", "s", "a");
    bridge.sendEmailAndFilePic("e", "s", "f");
    EXPECT_EQ(bridge.densityScale(), 1.0f);
    bridge.rateUs();
    CFSystemFunction::setPlatform(nullptr);
    std::vector<std::string> expected;
    // The names stand in the order of the calls above, because the log is compared as a sequence;
    // a new call needs its name at the same position.
    for (const char* name :
         {"sendEmail", "popAlertDialog", "checkNetworkAvailable", "isTablet", "showNewsBlast", "makeToast", "rating",
          "go2MarketDetail", "contactUs", "sendEmailAndAssetPic", "sendEmailAndFilePic", "densityScale", "rateUs"}) {
        expected.push_back(std::string("SystemFunctionManager::") + name + "() failed!");
    }
    EXPECT_EQ(log.lines(), expected);
}

TEST(CFSystemFunctionBridge, CallsReachThePlatform) {
    kids::test::LogCapture log;
    FolderPlatform platform("/tmp");
    // setPlatform returns the platform it replaces. The null here also shows that earlier tests
    // cleared theirs, and the last line of the test gets this one back.
    EXPECT_EQ(CFSystemFunction::setPlatform(&platform), nullptr);
    CFSystemFunction bridge;
    bridge.endSession();
    bridge.showMoreGame();
    bridge.refreshDCIM("/tmp/x.jpg");
    EXPECT_EQ(bridge.getSDCardPath(), "/tmp");
    EXPECT_TRUE(platform.ended);
    EXPECT_EQ(platform.moreGames, 1);
    EXPECT_EQ(platform.refreshed, std::vector<std::string>{"/tmp/x.jpg"});
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"virtual void CFSystemFunction::endSession()",
                                                     "virtual void CFSystemFunction::showMoreGame()",
                                                     "virtual void CFSystemFunction::refreshDCIM(const string&)"}));
    EXPECT_EQ(CFSystemFunction::setPlatform(nullptr), &platform);
}
