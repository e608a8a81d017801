// The album layer over a running scene: "more games" opens it where the
// platform has no store; newest first; thumbnails only for the visible rows
// (plus one each side); large view, neighbours, swipes; the back key and the
// close button step back to the scene untouched; deleting needs a two-second
// hold and YES, and a hold let go early deletes nothing.
#include "game/album/AlbumLayer.h"

#include "engine/core/Director.h"
#include "engine/events/Menu.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "framework/bridge/CFSystemFunction.h"
#include "framework/dialog/KDDialog.h"
#include "framework/widgets/KDGridView.h"
#include "framework/widgets/KDScrollView.h"
#include "game/album/AlbumListing.h"
#include "game/app/GameController.h"
#include "game/app/GameFixture.h"
#include "game/scenes/HomeScene.h"
#include "game/scenes/LoadingScene.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Stands in for the system the game runs on. Tests choose the folders and whether the album
// replaces the store page, then read back how often the page was opened and which pictures were
// offered.
class AlbumPlatform : public kids::CFSystemPlatform {
public:
    std::string getStorageRoot() override { return root; }
    void showMoreGame() override { ++moreGames; }
    void endSession() override {}
    void refreshGallery(const std::string&) override {}
    bool hasAlbumInsteadOfMoreGames() override { return album; }
    std::string getCacheFolder() override { return cache; }
    void offerPicture(const std::string& path) override { offers.push_back(path); }

    std::string root;
    std::string cache;
    // True sends the more-games button to the album; false sends it to showMoreGame(), which only
    // counts.
    bool album = true;
    int moreGames = 0;
    std::vector<std::string> offers; ///< every offer in order; "" took it away
};

class AlbumLayerTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        writePicture("album_cell.png", 180, 260, engine::Color4B(255, 255, 255, 255));
        writePicture("album_btn_delete.png", 84, 84, engine::Color4B(200, 200, 200, 255));
        for (const char* name : {"album_btn_close.png", "album_btn_previous.png", "album_btn_next.png"}) {
            writePicture(name, 90, 90, engine::Color4B(100, 150, 250, 255));
        }
        platform.root = tempDir() + "storage";
        // Only the path is set and the folder is not made, so a test can put a plain file or a
        // prepared folder there before the album first uses it.
        platform.cache = tempDir() + "cache";
        folder = platform.root + "/Pinwheel";
        fs::create_directories(folder);
        // setPlatform() hands back the platform it replaces. It is kept so that TearDown() can
        // restore it before `platform`, a member of this fixture, is destroyed.
        m_previousPlatform = kids::CFSystemFunction::setPlatform(&platform);
    }

    void TearDown() override {
        kids::CFSystemFunction::setPlatform(m_previousPlatform);
        GameFixture::TearDown();
    }

    // Writes `count` pictures named by consecutive milliseconds. The number in the name sets the
    // order in the album: three pictures from 1000 give 1000.jpg to 1002.jpg, and 1002.jpg comes
    // first. A later start, such as 5000, makes a picture newer than the others.
    void savePictures(int count, int64_t firstMilliseconds = 1000) {
        std::vector<uint8_t> pixels(32 * 48 * 4, 255);
        engine::Image image;
        image.initWithRawData(pixels.data(), 32, 48);
        std::vector<uint8_t> jpeg;
        // One picture is encoded once and its bytes are written under each name, which keeps the
        // test with 120 pictures quick.
        ASSERT_TRUE(image.encode(true, jpeg));
        for (int i = 0; i < count; ++i) {
            std::ofstream(folder + "/" + std::to_string(firstMilliseconds + i) + ".jpg", std::ios::binary)
                .write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
        }
    }

    /// The home scene with the album opened from its more-games button.
    AlbumLayer* openFromHome() {
        runScene(HomeScene::createScene());
        home = runningLayer<HomeScene>();
        // A fatal assertion cannot be used in a function that returns a value, so a missing home
        // scene is reported here and the null result stops the caller.
        EXPECT_NE(home, nullptr);
        if (!home) return nullptr;
        tap(centreOf(home->getMenu()->getChildByTag(TAG_HOME_BUTTON_2)));
        runFrames(1);
        // Null when the button opened the store page instead, which one test relies on.
        return album();
    }

    // Looks the album up by name in the running scene each time, so the result turns null once the
    // album has been removed. A pointer kept from before would not show that.
    static AlbumLayer* album() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        return scene ? dynamic_cast<AlbumLayer*>(scene->getChildByName(AlbumLayer::kName)) : nullptr;
    }

    /// Frames until every wanted thumbnail is a texture (at most a second).
    void fillIn(AlbumLayer* layer) {
        for (int i = 0; i < 60; ++i) {
            // Both ends of the range are inclusive. Starting from 0 and -1 makes it empty, so with
            // nothing wanted the loop below is skipped and the wait ends at once.
            int first = 0, last = -1;
            layer->wantedRange(first, last);
            bool done = true;
            for (int k = first; k <= last; ++k) done = done && layer->hasThumbnail(k);
            // Running out of frames is not reported here; the callers' own checks on the textures
            // show it.
            if (done) return;
            runFrames(1);
        }
    }

    engine::Vec2 cellCentre(AlbumLayer* layer, int index) { return centreOf(layer->getGrid()->getCellAt(index)); }

    // Holds the delete button for `seconds` and lets go. The question appears only from 2 s on, so
    // tests use 1.9 for too short and 2.1 for long enough. The last frame lets the release take
    // effect.
    void holdDelete(AlbumLayer* layer, double seconds) {
        const engine::Vec2 at = centreOf(layer->getDeleteButton());
        touchDown(at);
        runFor(seconds);
        touchUp(at);
        runFrames(1);
    }

    void answer(AlbumLayer* layer, int tag) {
        kids::KDDialog* dialog = layer->getDeleteDialog();
        ASSERT_NE(dialog, nullptr);
        // The dialog gets time to come in before its button is tapped, and time to go away
        // afterwards. Tag 11 is YES and tag 12 is NO.
        runFor(0.35);
        tap(centreOf(dialog->getMenu()->getChildByTag(tag)));
        runFor(0.5);
    }

    /// The folder's last change put an hour back, as if it had been saved long ago.
    void settle() { fs::last_write_time(folder, fs::file_time_type::clock::now() - std::chrono::hours(1)); }

    static AlbumListing& listing() { return *GameController::getInstance()->getAlbumListing(); }

    // Sends one back key, so the album must be showing its grid. From the large view the first key
    // only returns to the grid, and the check below would fail.
    void closeAlbum() {
        pressBack();
        runFrames(1);
        ASSERT_EQ(album(), nullptr);
    }

    size_t filesLeft() const {
        size_t n = 0;
        // Only regular files count, so a subfolder would not change the number.
        for (const auto& entry : fs::directory_iterator(folder)) n += entry.is_regular_file() ? 1 : 0;
        return n;
    }

    AlbumPlatform platform;
    std::string folder;
    HomeScene* home = nullptr;

private:
    kids::CFSystemPlatform* m_previousPlatform = nullptr;
};

TEST_F(AlbumLayerTest, WhereThereIsAStoreMoreGamesStillOpensThePage) {
    platform.album = false;
    savePictures(2);
    EXPECT_EQ(openFromHome(), nullptr);
    EXPECT_EQ(platform.moreGames, 1);
}

TEST_F(AlbumLayerTest, AMissingFolderIsTheEmptyAlbumPicture) {
    fs::remove_all(folder);
    AlbumLayer* layer = openFromHome();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(platform.moreGames, 0);
    EXPECT_EQ(layer->getPictureCount(), 0);
    EXPECT_TRUE(layer->getEmptyPicture()->isVisible());
    EXPECT_FALSE(layer->getGrid()->isVisible());
    EXPECT_FALSE(fs::exists(folder)) << "looking is not saving: the album folder is not made";
}

TEST_F(AlbumLayerTest, NewestFirstThenLargeNeighboursAndBackStepsOutToTheSceneAsItWas) {
    savePictures(3);
    AlbumLayer* layer = openFromHome();
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->getPictureCount(), 3);
    EXPECT_EQ(layer->getPicture(0).name, "1002.jpg");
    EXPECT_EQ(layer->getEmptyPicture(), nullptr) << "the empty-album picture is loaded only for an empty album";
    fillIn(layer);
    EXPECT_EQ(layer->countThumbnailTextures(), 3);
    EXPECT_TRUE(fs::exists(platform.cache + "/thumbs")) << "thumbnails go to the cache folder's thumbs";

    // Cell 1 is the middle one of three, 1001.jpg, which leaves a neighbour on either side for the
    // steps below.
    tap(cellCentre(layer, 1));
    EXPECT_EQ(layer->getLargeIndex(), 1);
    ASSERT_NE(layer->getLargePicture(), nullptr);
    // Letterboxed: the 2:3 picture as high as the room allows, centred across.
    EXPECT_NEAR(layer->getLargePicture()->getPosition().x, 320, 0.5);
    // 200 units to the left count as a swipe; the 5 units of height do not spoil it. The later
    // slide of 30 units is too short.
    touchDown(engine::Vec2(500, 480));
    touchMove(engine::Vec2(300, 485));
    touchUp(engine::Vec2(300, 485));
    EXPECT_EQ(layer->getLargeIndex(), 2) << "a swipe to the left brings the older one";
    touchDown(engine::Vec2(300, 480));
    touchUp(engine::Vec2(330, 480));
    EXPECT_EQ(layer->getLargeIndex(), 2) << "a short slide is no swipe";
    // A positive step goes to older pictures. Index 2 is the last of three, so the index has to
    // stay and not wrap around to 0.
    layer->showNeighbour(1);
    EXPECT_EQ(layer->getLargeIndex(), 2) << "nothing past the oldest";
    layer->showNeighbour(-1);
    EXPECT_EQ(layer->getLargeIndex(), 1);

    const int homeTouchesBefore = static_cast<int>(home->getMenu()->getChildren().size());
    // The first back key leaves the large view and keeps the same album layer; the second one
    // removes it.
    pressBack();
    EXPECT_EQ(layer->getLargeIndex(), -1);
    EXPECT_TRUE(layer->getGrid()->isVisible());
    EXPECT_EQ(album(), layer);
    pressBack();
    runFrames(1);
    EXPECT_EQ(album(), nullptr);
    EXPECT_EQ(runningLayer<HomeScene>(), home);
    EXPECT_EQ(home->getExitDialog(), nullptr) << "the back key that closed the album went no further";
    EXPECT_EQ(static_cast<int>(home->getMenu()->getChildren().size()), homeTouchesBefore);
    // The album opens over the home scene without replacing it, so the scene's music must still be
    // playing when the album goes.
    EXPECT_EQ(sound().getMusicFile(), "main.mp3");
    EXPECT_TRUE(sound().isBackgroundMusicPlaying());
    EXPECT_FALSE(sound().isMusicPaused());
}

TEST_F(AlbumLayerTest, TheCloseButtonStepsBackToo) {
    savePictures(2);
    AlbumLayer* layer = openFromHome();
    ASSERT_NE(layer, nullptr);
    // The centre of the button, 61.5 units in from the left and top edges of a screen 960 high.
    // The same button serves both views: the first tap leaves the large picture, the second the
    // album.
    const engine::Vec2 closeButton(61.5f, 960 - 61.5f);
    tap(cellCentre(layer, 0));
    ASSERT_EQ(layer->getLargeIndex(), 0);
    tap(closeButton);
    EXPECT_EQ(layer->getLargeIndex(), -1);
    tap(closeButton);
    runFrames(1);
    EXPECT_EQ(album(), nullptr);
    EXPECT_EQ(runningLayer<HomeScene>(), home);
}

TEST_F(AlbumLayerTest, TouchesNeverReachTheSceneBelow) {
    savePictures(1);
    AlbumLayer* layer = openFromHome();
    ASSERT_NE(layer, nullptr);
    // The sound is counted before and after because it betrays a tap on Play even if the scene has
    // not changed yet.
    const int before = timesPlayed("button_play.mp3", false);
    // Where home's Play button is, under the album's frame.
    tap(centreOf(home->getMenu()->getChildByTag(TAG_HOME_BUTTON_1)));
    runFrames(2);
    EXPECT_EQ(timesPlayed("button_play.mp3", false), before);
    EXPECT_EQ(runningLayer<HomeScene>(), home);
}

TEST_F(AlbumLayerTest, OnlyTheVisibleRowsAndOneEachSideHoldTextures) {
    // 120 pictures in rows of three make 40 rows, far more than the window and its spare rows can
    // hold.
    savePictures(120);
    AlbumLayer* layer = openFromHome();
    ASSERT_NE(layer, nullptr);
    // The window shows parts of at most four rows of three; one more row each side.
    const int most = (4 + 2) * AlbumLayer::kColumns;
    fillIn(layer);
    EXPECT_GT(layer->countThumbnailTextures(), 0);
    EXPECT_LE(layer->countThumbnailTextures(), most);
    kids::KDScrollView* view = layer->getGrid()->getScrollView();
    // The lowest offset shows the top of the album and 0 shows the bottom. The limit is checked on
    // the way as well, since textures of rows already passed could pile up during scrolling.
    for (float offset = layer->getGrid()->getMinOffsetY(); offset < 0; offset += 450) {
        view->setContentOffset(engine::Vec2(0, offset));
        runFrames(3);
        EXPECT_LE(layer->countThumbnailTextures(), most) << offset;
    }
    // Steps of 450 need not end exactly on 0, so the bottom is set explicitly.
    view->setContentOffset(engine::Vec2(0, 0));
    fillIn(layer);
    const int last = layer->getPictureCount() - 1;
    EXPECT_TRUE(layer->hasThumbnail(last)) << "the bottom of the album filled in";
    EXPECT_FALSE(layer->hasThumbnail(0)) << "the top's textures went";
}

TEST_F(AlbumLayerTest, APictureThatDoesNotDecodeIsSkippedWithOneLineAndKept) {
    savePictures(2);
    // The name follows the album's pattern and would be the newest picture, so the file is tried
    // first and must then drop out, leaving 1001.jpg at index 0. The second file has no number for
    // a name and is not counted either.
    std::ofstream(folder + "/5000.jpg") << "damaged";
    std::ofstream(folder + "/not-ours.jpg") << "whatever";
    AlbumLayer* layer = openFromHome();
    ASSERT_NE(layer, nullptr);
    fillIn(layer);
    // A few more frames give a repeated attempt the chance to log a second line.
    runFrames(3);
    ASSERT_EQ(layer->getPictureCount(), 2);
    EXPECT_EQ(layer->getPicture(0).name, "1001.jpg");
    int lines = 0;
    for (const std::string& line : logLines()) lines += line.find("5000.jpg is not a picture") != std::string::npos;
    EXPECT_EQ(lines, 1);
    // The album skips what it cannot read but must not delete or rewrite it, so the content is
    // compared too.
    std::ifstream in(folder + "/5000.jpg");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "damaged");
    EXPECT_EQ(layer->countThumbnailTextures(), 2);
}

TEST_F(AlbumLayerTest, AnUnwritableCacheStillShowsTheAlbum) {
    savePictures(2);
    // A file at this path prevents a folder of the same name, so the thumbnails can only be kept
    // in memory.
    std::ofstream(platform.cache) << "a file where the cache folder should be";
    AlbumLayer* layer = openFromHome();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->getThumbnails().isInMemory());
    fillIn(layer);
    EXPECT_EQ(layer->countThumbnailTextures(), 2);
}

// A browser offers the large picture for download while it shows, and never a picture
// that is not on the screen: not after stepping back, a neighbour, or the album going.
TEST_F(AlbumLayerTest, ThePlatformIsOfferedExactlyThePictureShownLarge) {
    savePictures(2);
    AlbumLayer* layer = openFromHome();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(platform.offers.empty()) << "the grid offers nothing";
    tap(cellCentre(layer, 0));
    layer->showNeighbour(1);
    pressBack();
    tap(cellCentre(layer, 1));
    // Cell 0 offers 1001.jpg and the neighbour replaces it directly with 1000.jpg, with no
    // withdrawal in between. Stepping back withdraws the offer, and opening cell 1 offers 1000.jpg
    // again.
    const std::vector<std::string> expected = {folder + "/1001.jpg", folder + "/1000.jpg", "", folder + "/1000.jpg"};
    EXPECT_EQ(platform.offers, expected);
    // Closed from the large view with the scene going on: the offer goes with it.
    layer->removeFromParent();
    runFrames(1);
    ASSERT_FALSE(platform.offers.empty());
    EXPECT_EQ(platform.offers.back(), "");
}

// Refused like a link at the album's name: nothing is written where it points.
TEST_F(AlbumLayerTest, ALinkedThumbnailFolderIsNotFollowed) {
    savePictures(2);
    const std::string elsewhere = tempDir() + "elsewhere";
    engine::FileUtils::getInstance()->createDirectory(elsewhere);
    engine::FileUtils::getInstance()->createDirectory(platform.cache);
    // The target exists and is a folder, so writing through the link would work. The thumbnails
    // stay in memory because the link is refused, not because it leads nowhere.
    ASSERT_EQ(::symlink(elsewhere.c_str(), (platform.cache + "/thumbs").c_str()), 0);
    AlbumLayer* layer = openFromHome();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->getThumbnails().isInMemory());
    EXPECT_TRUE(logContains("thumbs is a symbolic link"));
    fillIn(layer);
    EXPECT_EQ(layer->countThumbnailTextures(), 2);
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere)) << "thumbnails written through the link";
}

TEST_F(AlbumLayerTest, DeletingNeedsTheWholeHoldAndYes) {
    savePictures(2);
    AlbumLayer* layer = openFromHome();
    ASSERT_NE(layer, nullptr);
    fillIn(layer);
    tap(cellCentre(layer, 0));
    ASSERT_EQ(layer->getLargeIndex(), 0);

    // Let go after 1.9 s: nothing.
    holdDelete(layer, 1.9);
    EXPECT_EQ(layer->getDeleteDialog(), nullptr);
    EXPECT_FALSE(layer->isHoldingDelete());
    // The hold time starts again from zero, so two short holds cannot add up to one long one.
    EXPECT_EQ(layer->getDeleteHoldSeconds(), 0.0f);
    EXPECT_EQ(filesLeft(), 2u);

    // A finger that slides off the button lets go too.
    const engine::Vec2 at = centreOf(layer->getDeleteButton());
    touchDown(at);
    runFor(1.0);
    EXPECT_TRUE(layer->isHoldingDelete());
    EXPECT_GT(layer->getDeleteHoldSeconds(), 0.9f);
    // The finger leaves the button after 1 s and stays down for another 1.5 s. That is 2.5 s in
    // all, more than the hold needs, yet the time off the button must not count.
    touchMove(at + engine::Vec2(-200, 200));
    runFor(1.5);
    touchUp(at + engine::Vec2(-200, 200));
    EXPECT_EQ(layer->getDeleteDialog(), nullptr);

    // The whole hold asks; NO keeps the picture, and so does the back key.
    holdDelete(layer, 2.1);
    answer(layer, 12);
    EXPECT_EQ(filesLeft(), 2u);
    holdDelete(layer, 2.1);
    ASSERT_NE(layer->getDeleteDialog(), nullptr);
    pressBack();
    runFor(0.5);
    EXPECT_EQ(layer->getDeleteDialog(), nullptr);
    EXPECT_EQ(layer->getLargeIndex(), 0) << "the back key only answered the question";
    EXPECT_EQ(filesLeft(), 2u);

    // YES deletes that picture and its thumbnail; the other one shows.
    const std::string cached = layer->getThumbnails().cachePath(layer->getPicture(0));
    ASSERT_TRUE(fs::exists(cached));
    holdDelete(layer, 2.1);
    answer(layer, 11);
    EXPECT_EQ(filesLeft(), 1u);
    EXPECT_FALSE(fs::exists(folder + "/1001.jpg"));
    EXPECT_FALSE(fs::exists(cached));
    ASSERT_EQ(layer->getPictureCount(), 1);
    // The index stays 0 while the picture behind it changes: 1000.jpg moves up into the place of
    // the deleted 1001.jpg.
    EXPECT_EQ(layer->getLargeIndex(), 0);
    EXPECT_EQ(layer->getPicture(0).name, "1000.jpg");

    // The last one gone: back to the grid, which is the empty album.
    holdDelete(layer, 2.1);
    answer(layer, 11);
    EXPECT_EQ(filesLeft(), 0u);
    // With no picture left there is nothing to show large, so the index returns to -1.
    EXPECT_EQ(layer->getLargeIndex(), -1);
    EXPECT_TRUE(layer->getEmptyPicture()->isVisible());
}

TEST_F(AlbumLayerTest, TheLoadingScreenReadsTheAlbumAheadAndItOpensFromThat) {
    savePictures(3);
    // Saving has just changed the folder, so its time is put back before the read-ahead. The
    // listing is expected to be kept for a folder that has been quiet for a while.
    settle();
    runScene(LoadingScene::createScene());
    EXPECT_FALSE(listing().isKept(folder));
    // The extra 0.1 s carries the loading scene past the moment at which it reads the album.
    runFor(LoadingScene::kAlbumReadAheadSeconds + 0.1);
    EXPECT_TRUE(listing().isKept(folder));

    // A picture saved from outside meanwhile still shows.
    savePictures(1, 5000);
    AlbumLayer* layer = openFromHome();
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->getPictureCount(), 4);
    EXPECT_EQ(layer->getPicture(0).name, "5000.jpg");
}

TEST_F(AlbumLayerTest, TheGamesOwnSaveAndDeleteKeepTheListingRight) {
    savePictures(2);
    settle();
    // Reads the listing directly, without going through the loading scene and its delay.
    listing().readAhead(folder);
    AlbumLayer* layer = openFromHome();
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->getPictureCount(), 2);
    closeAlbum();

    std::vector<uint8_t> pixels(32 * 48 * 4, 255);
    engine::Image image;
    image.initWithRawData(pixels.data(), 32, 48);
    // The result is checked right after the call, so the save has to report back before
    // saveToAlbum() returns.
    bool saved = false;
    kids::CFSystemFunction().saveToAlbum(
        &image, [&saved](bool ok) { saved = ok; }, "Pinwheel");
    ASSERT_TRUE(saved);
    layer = AlbumLayer::open(GameController::getInstance()->getAlbumListing(), folder, platform.cache);
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->getPictureCount(), 3);
    // Copied as a string, because the entry it comes from disappears with the deletion. The name
    // is not known in advance, so the test can only check that it is not the newest of the earlier
    // pictures.
    const std::string newest = layer->getPicture(0).name;
    EXPECT_NE(newest, "1001.jpg") << "the saved picture is the newest";

    // Deleted in the album, gone at the next opening too, also once the listing is read again.
    fillIn(layer);
    tap(cellCentre(layer, 0));
    holdDelete(layer, 2.1);
    answer(layer, 11);
    ASSERT_FALSE(fs::exists(folder + "/" + newest));
    // After the deletion the next picture is still shown large. This key returns to the grid, and
    // closeAlbum() then sends the one that closes the album.
    pressBack();
    closeAlbum();
    // The deletion changed the folder's time again, so it is put back before waiting for the next
    // read.
    settle();
    runFor(AlbumListing::kReadAgainSeconds);
    EXPECT_TRUE(listing().isKept(folder));
    layer = AlbumLayer::open(GameController::getInstance()->getAlbumListing(), folder, platform.cache);
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->getPictureCount(), 2);
    EXPECT_EQ(layer->getPicture(0).name, "1001.jpg");
}

} // namespace
