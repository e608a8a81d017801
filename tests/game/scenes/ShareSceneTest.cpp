// The share screen over a plain picture: the palette folds as it opens, the pen
// is off after every fold, the saved JPEG holds the picture and the drawing but
// no buttons, and the dialogs go home or only close.
#include "game/scenes/ShareScene.h"

#include "engine/core/Director.h"
#include "engine/events/Menu.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "framework/bridge/CFSystemFunction.h"
#include "framework/dialog/KDDialog.h"
#include "game/ads/AdsLoadingLayer.h"
#include "game/album/AlbumListing.h"
#include "game/app/GameController.h"
#include "game/app/GameFixture.h"
#include "game/pen/WriteTouchNode.h"
#include "game/scenes/HomeScene.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

/// The gallery under a folder of the test's own.
class FolderPlatform : public kids::CFSystemPlatform {
public:
    // The root is read at each call, so SetUp can fill it in after the platform has been
    // constructed.
    std::string getStorageRoot() override { return root; }
    void showMoreGame() override { ++moreGames; }
    void endSession() override {}
    // The path is recorded so that a test can compare it with the file that was really written.
    void refreshGallery(const std::string& path) override { refreshed.push_back(path); }
    bool keepsSavedPictures() override { return keeps; }
    kids::GalleryKind galleryKind() override { return kind; }

    std::string root;
    // The defaults describe a device that keeps its pictures in a camera roll. A test that needs
    // another answer changes these fields on the platform already in place.
    bool keeps = true;
    kids::GalleryKind kind = kids::GalleryKind::CameraRoll;
    int moreGames = 0;
    std::vector<std::string> refreshed;
};

// Each channel is more than 12 away from both black and white, so the tolerance of the photo test
// cannot confuse the picture with a pen stroke or a white button.
const engine::Color4B kPictureColour(200, 120, 90, 255);

// Puts the share scene on top of another scene, as it is used in the game, with plain squares for
// its artwork and a temporary folder for its gallery. openShare brings it to a settled state with
// the palette folded and the ads overlay gone. From there the tests tap, draw, save and leave, and
// then look at the canvas, the files on disk, the log or the scene stack. Tests about the opening
// itself push the scene by hand.
class ShareSceneTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        const engine::Color4B white(255, 255, 255, 255);
        for (const char* name :
             {"public_btn_pen.png", "show_btn_more.png", "show_btn_home.png", "show_btn_photo.png", "icon_eraser.png",
              "icon_pen_black.png", "icon_pen_blue.png", "icon_pen_green.png", "icon_pen_yellow.png"}) {
            writePicture(name, 80, 80, white);
        }
        writePicture("option.png", 100, 440, engine::Color4B(255, 255, 255, 255));
        writePicture("solid_8.png", 8, 8, white);
        writePicture("solid_32.png", 32, 32, white);
        platform.root = tempDir() + "storage";
        fs::create_directories(platform.root);
        // The platform in use before is kept so that TearDown can restore it. The one installed
        // here is a member of the test and dies with it.
        m_previousPlatform = kids::CFSystemFunction::setPlatform(&platform);
    }

    void TearDown() override {
        // Restored before the base teardown and before the member platform is destroyed, so
        // nothing is left pointing at it.
        kids::CFSystemFunction::setPlatform(m_previousPlatform);
        GameFixture::TearDown();
    }

    /// The picture the dress-up scene would hand over: one plain colour.
    engine::RenderTexture* plainPicture() {
        engine::RenderTexture* picture = engine::RenderTexture::create(640, 960);
        picture->clear(kPictureColour.r / 255.0f, kPictureColour.g / 255.0f, kPictureColour.b / 255.0f, 1.0f);
        // Carries out the clear before the picture is handed on, so that the scene receives a
        // coloured picture and not an unfinished one.
        engine::Renderer::getCurrent()->render();
        return picture;
    }

    /// A scene below (as the dress-up scene is), then the share scene pushed over it, settled.
    ShareScene* openShare() {
        below = runScene();
        // Pushing keeps the lower scene on the stack, which is why the stack size is 2 while the
        // share scene runs.
        engine::Director::getInstance()->pushScene(ShareScene::createScene(plainPicture()));
        // Waits for the overlay but gives up after five frames, so a missing overlay ends in a
        // failed expectation and not in an endless loop.
        for (int i = 0; i < 5 && !AdsLoadingLayer::getCurrent(); ++i) runFrames(1);
        // The desktop has no ads network: the cross-promotion fails and its overlay goes.
        EXPECT_NE(AdsLoadingLayer::getCurrent(), nullptr);
        // The overlay is expected to go once the failure is reported, which leaves the buttons
        // free for the taps that follow.
        ads.notifyLoadFailed(kids::AdKind::CrossPromotion);
        runFor(0.6); // the opening fold
        EXPECT_EQ(AdsLoadingLayer::getCurrent(), nullptr);
        // The result is null if another scene is running, so each caller asserts it before use.
        return runningLayer<ShareScene>();
    }

    // Expects a folded palette. The button is a toggle, so calling this on an open palette would
    // fold it and trip the assertion.
    void unfold(ShareScene* share) {
        tap(centreOf(share->getPenToggleButton()));
        runFor(0.6);
        ASSERT_FALSE(share->isFolded());
    }

    void stroke(const engine::Vec2& from, const engine::Vec2& to) {
        touchDown(from);
        // Ten even steps: from x = 100 to 300 the finger moves 20 units at a time, as a real drag
        // would, instead of jumping to the end.
        for (int i = 1; i <= 10; ++i) touchMove(from + (to - from) * (i / 10.0f));
        touchUp(to);
        // One more frame lets the stroke reach the canvas before a test reads its pixels.
        runFrames(1);
    }

    static engine::Color4B canvasPixel(engine::RenderTexture* canvas, int x, int y) {
        engine::Image* image = canvas->newImage();
        // Callers count y from the bottom and the image counts rows from the top. On a canvas 960
        // high, y = 400 is row 559.
        const engine::Color4B c = image->getPixel(x, image->getHeight() - 1 - y);
        // newImage leaves the caller with a reference to give back, so the colour is copied out
        // first.
        image->release();
        return c;
    }

    std::vector<fs::path> savedPhotos() const {
        std::vector<fs::path> photos;
        std::error_code ec;
        // With an error code the iterator does not throw when the folder is missing; it is simply
        // empty, and so is the list.
        for (const auto& entry : fs::directory_iterator(platform.root + "/Pinwheel", ec))
            photos.push_back(entry.path());
        return photos;
    }

    void tapDialogButton(int tag) {
        kids::KDDialog* dialog = runningLayer<ShareScene>()->getCurrentDialog();
        ASSERT_NE(dialog, nullptr);
        // The buttons are still moving during the pop-in, so the tap waits until their centres
        // hold still.
        runFor(0.35); // the pop-in
        tap(centreOf(dialog->getMenu()->getChildByTag(tag)));
        runFor(0.5);
    }

    FolderPlatform platform;
    engine::Scene* below = nullptr;

private:
    kids::CFSystemPlatform* m_previousPlatform = nullptr;
};

} // namespace

TEST_F(ShareSceneTest, OpeningFoldsThePaletteIntoThePenToggle) {
    // openShare is not used here, because it waits until the fold is over and this test looks at
    // the fold while it runs.
    below = runScene();
    engine::Director::getInstance()->pushScene(ShareScene::createScene(plainPicture()));
    runFrames(1);
    ShareScene* share = runningLayer<ShareScene>();
    ASSERT_NE(share, nullptr);
    EXPECT_EQ(sound().getPlayingEffects().front().filename, "button_setting_out.mp3");
    // The flag already says folded while the buttons are still on their way; the disabled menu is
    // what tells that the movement is not over.
    EXPECT_TRUE(share->isFolded());
    EXPECT_FALSE(share->getMainMenu()->isEnabled());
    EXPECT_EQ(share->getChildByName("render")->getLocalZOrder(), ShareScene::kPictureZOrder);
    EXPECT_EQ(share->getChildByName("render")->getPosition(), engine::Vec2(320, 480));

    const engine::Vec2 toggle = share->penTogglePosition();
    EXPECT_EQ(toggle, engine::Vec2(578.5f, 898.5f));
    runFor(0.15);
    const float halfway = share->getPaletteButton(4)->getPositionY();
    // The last button starts 410 units below the toggle. Strictly between start and goal means
    // that it is moving, neither waiting nor already there.
    EXPECT_GT(halfway, toggle.y - 410);
    EXPECT_LT(halfway, toggle.y);
    // At 0.35 s in all, the buttons have arrived, but the pause after the last move is still
    // running.
    runFor(0.2);
    for (int i = 0; i < ShareScene::kPaletteSize; ++i)
        EXPECT_EQ(share->getPaletteButton(i)->getPosition(), toggle) << i;
    EXPECT_FLOAT_EQ(share->getOptionBackground()->getScaleY(), 0.0f);
    EXPECT_FALSE(share->getMainMenu()->isEnabled()) << "the 0.2 s pause after the last move";
    // At 0.55 s the pause has passed as well, and the menu takes taps again.
    runFor(0.2);
    EXPECT_TRUE(share->getMainMenu()->isEnabled());
    EXPECT_EQ(ads.count("visible 2720 off"), 1);
    EXPECT_TRUE(logContains("AdsLoadingLayer: requesting ad 2723"));
}

TEST_F(ShareSceneTest, TheToggleUnfoldsThePaletteAndIsIgnoredWhileItMoves) {
    ShareScene* share = openShare();
    ASSERT_NE(share, nullptr);
    tap(centreOf(share->getPenToggleButton()));
    EXPECT_EQ(sound().getPlayingEffects().back().filename, "button_setting_in.mp3");
    runFor(0.1);
    // If this tap counted, the palette would turn back and the check for an unfolded palette below
    // would fail.
    tap(centreOf(share->getPenToggleButton())); // mid-animation: ignored
    runFor(0.5);
    EXPECT_FALSE(share->isFolded());
    const engine::Vec2 toggle = share->penTogglePosition();
    // Distances below the toggle: 90 to the first button, then 80 from one to the next. With the
    // toggle at y = 898.5 the last button ends at 488.5.
    const float drops[] = {90, 170, 250, 330, 410};
    for (int i = 0; i < ShareScene::kPaletteSize; ++i) {
        EXPECT_EQ(share->getPaletteButton(i)->getPosition(), toggle - engine::Vec2(0, drops[i])) << i;
    }
    EXPECT_FLOAT_EQ(share->getOptionBackground()->getScaleY(), 1.0f);
    EXPECT_EQ(share->getOptionBackground()->getPosition(), toggle - engine::Vec2(0, 46));
}

TEST_F(ShareSceneTest, EachPaletteButtonPicksItsPen) {
    ShareScene* share = openShare();
    ASSERT_NE(share, nullptr);
    unfold(share);
    struct Case {
        int index;
        PenType type;
        engine::Color4B colour;
        int lastAction;
    };
    // Read before a pen is picked: the eraser changes the pen's type but leaves its colour, so the
    // first case expects this value.
    const engine::Color4B unchanged = share->getPen()->getPenColor();
    // The order of the cases matters. The eraser comes first and sets the last action; the four
    // colours must then leave it at that value.
    for (const Case& c :
         {Case{0, PenEraser, unchanged, TAG_SHARE_ERASER}, Case{1, PenSolid, {0, 0, 0, 255}, TAG_SHARE_ERASER},
          Case{2, PenSolid, {0, 0, 255, 255}, TAG_SHARE_ERASER}, Case{3, PenSolid, {0, 255, 0, 255}, TAG_SHARE_ERASER},
          Case{4, PenSolid, {255, 255, 0, 255}, TAG_SHARE_ERASER}}) {
        tap(centreOf(share->getPaletteButton(c.index)));
        runFrames(1);
        EXPECT_EQ(share->getPen()->getPenType(), c.type) << c.index;
        EXPECT_EQ(share->getPen()->getPenColor(), c.colour) << c.index;
        EXPECT_TRUE(share->getPen()->getDrawing()) << c.index;
        EXPECT_EQ(share->getLastAction(), c.lastAction) << "pens leave the last action alone";
        EXPECT_EQ(sound().getPlayingEffects().back().filename, "button_common1.mp3");
    }
}

TEST_F(ShareSceneTest, AFoldSwitchesThePenOff) {
    ShareScene* share = openShare();
    ASSERT_NE(share, nullptr);
    unfold(share);
    tap(centreOf(share->getPaletteButton(1))); // black
    stroke({100, 400}, {300, 400});
    engine::RenderTexture* canvas = share->getPen()->getPictureCanvas();
    // Shows that the black pen really draws, so the empty pixel after the fold can be put down to
    // the fold.
    EXPECT_EQ(canvasPixel(canvas, 200, 400).a, 255);

    tap(centreOf(share->getPenToggleButton()));
    runFor(0.6);
    EXPECT_TRUE(share->isFolded());
    EXPECT_EQ(share->getPen()->getPenType(), PenNone);
    EXPECT_FALSE(share->getPen()->getDrawing());
    // Drawn at another height than the first stroke, where the canvas is still empty.
    stroke({100, 600}, {300, 600});
    EXPECT_EQ(canvasPixel(canvas, 200, 600).a, 0) << "nothing is drawn until a pen is picked again";
}

TEST_F(ShareSceneTest, TheSavedPhotoHoldsPictureAndDrawingButNoButtons) {
    ShareScene* share = openShare();
    ASSERT_NE(share, nullptr);
    unfold(share);
    tap(centreOf(share->getPaletteButton(1))); // black
    stroke({100, 400}, {300, 400});
    // A stroke still under the finger goes into the photo too.
    touchDown({100, 300});
    for (int x = 110; x <= 300; x += 10) touchMove({static_cast<float>(x), 300});
    // The handler is called directly because the one finger of the test is still busy with the
    // second stroke.
    share->_onButtonsClicked(share->getPhotoButton());
    // The finger is lifted after the picture has been taken, so the stroke was unfinished at the
    // time of the save.
    touchUp({300, 300});

    EXPECT_EQ(sound().getPlayingEffects().back().filename, "button_camera.mp3");
    const std::vector<fs::path> photos = savedPhotos();
    ASSERT_EQ(photos.size(), 1u);
    EXPECT_EQ(photos[0].extension(), ".jpg");
    ASSERT_EQ(platform.refreshed.size(), 1u);
    // The gallery has to be told the path of the file just written, and told once.
    EXPECT_EQ(platform.refreshed[0], photos[0].string());
    engine::Image photo;
    ASSERT_TRUE(photo.initWithImageFile(photos[0].string()));
    ASSERT_EQ(photo.getWidth(), 640);
    ASSERT_EQ(photo.getHeight(), 960);
    // Image rows count from the top; the world points above from the bottom.
    auto at = [&photo](int x, int y) { return photo.getPixel(x, 959 - y); };
    // JPEG is lossy, so the colours are compared with a tolerance of less than 12 per channel.
    auto near = [](const engine::Color4B& c, const engine::Color4B& want) {
        return std::abs(c.r - want.r) < 12 && std::abs(c.g - want.g) < 12 && std::abs(c.b - want.b) < 12;
    };
    struct Case {
        const char* what;
        engine::Vec2 point;
        engine::Color4B colour;
    };
    const engine::Color4B black(0, 0, 0, 255);
    // One point on each stroke, one on the bare picture, and one under each of several controls.
    // The points under controls must show the picture's colour, which proves that the controls
    // were not drawn into the photo.
    for (const Case& c :
         {Case{"finished stroke", {200, 400}, black}, Case{"stroke in progress", {200, 300}, black},
          Case{"plain picture", {200, 500}, kPictureColour}, Case{"under the back button", {61, 898}, kPictureColour},
          Case{"under the pen toggle", {578, 898}, kPictureColour},
          Case{"under the photo button", {540, 130}, kPictureColour},
          Case{"under the option panel", {578, 700}, kPictureColour}}) {
        const engine::Color4B got = at(static_cast<int>(c.point.x), static_cast<int>(c.point.y));
        EXPECT_TRUE(near(got, c.colour)) << c.what << ": " << int(got.r) << "," << int(got.g) << "," << int(got.b);
    }

    kids::KDDialog* dialog = runningLayer<ShareScene>()->getCurrentDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getType(), kids::KDDialogTypeOneButton);
    EXPECT_TRUE(logContains("Your image was saved to your Camera Roll! "));
    EXPECT_TRUE(share->getMainMenu()->isEnabled());
}

TEST_F(ShareSceneTest, ThePhotoButtonStaysOffUntilOkAndOkOnlyCloses) {
    ShareScene* share = openShare();
    ASSERT_NE(share, nullptr);
    tap(centreOf(share->getPhotoButton()));
    runFrames(1);
    EXPECT_EQ(savedPhotos().size(), 1u);
    EXPECT_FALSE(share->getPhotoButton()->isEnabled());
    // Half a second without an answer shows that it is the OK that brings the button back, not a
    // timer.
    runFor(0.5);
    EXPECT_FALSE(share->getPhotoButton()->isEnabled());

    tapDialogButton(kids::KDDialog::kPositiveTag);
    EXPECT_EQ(runningLayer<ShareScene>()->getCurrentDialog(), nullptr);
    EXPECT_TRUE(share->getPhotoButton()->isEnabled());
    EXPECT_EQ(runningLayer<ShareScene>(), share) << "OK after a save only closes the dialog";
    // The scene below and the share scene are both still there; nothing was popped or pushed by
    // the OK.
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackSize(), 2u);
}

TEST_F(ShareSceneTest, ASavedPictureIsInTheAlbumsListingOnceTheSaveHasSettled) {
    const std::string folder = platform.root + "/Pinwheel";
    fs::create_directories(folder);
    // The folder is dated an hour back so that it counts as settled and the listing read next is
    // kept, which the assertion confirms.
    fs::last_write_time(folder, fs::file_time_type::clock::now() - std::chrono::hours(1));
    AlbumListing& listing = *GameController::getInstance()->getAlbumListing();
    // The listing is read while the folder is empty. Should it not be refreshed after the save,
    // the last check would find no picture in it.
    listing.readAhead(folder);
    ASSERT_TRUE(listing.isKept(folder));

    ShareScene* share = openShare();
    ASSERT_NE(share, nullptr);
    tap(centreOf(share->getPhotoButton()));
    runFrames(1);
    ASSERT_EQ(savedPhotos().size(), 1u);
    // The folder as it will be a few seconds on.
    fs::last_write_time(folder, fs::file_time_type::clock::now() - std::chrono::hours(1));
    // Lets the delay run out with the share scene still open, so the second reading has to come
    // from the listing itself.
    runFor(AlbumListing::kReadAgainSeconds);
    ASSERT_TRUE(listing.isKept(folder)) << "read again without the album asking";
    EXPECT_EQ(listing.pictures(folder)->size(), 1u);
}

TEST_F(ShareSceneTest, AFailedSaveSaysSoAndCanBeTriedAgain) {
    ShareScene* share = openShare();
    ASSERT_NE(share, nullptr);
    // The storage root is a file: no album folder can be made there.
    fs::remove_all(platform.root);
    // An ordinary file now stands where the root folder was, so no folder can be created beneath
    // it and the save fails.
    std::ofstream(platform.root) << "not a folder";
    tap(centreOf(share->getPhotoButton()));
    runFrames(1);
    EXPECT_TRUE(logContains("Your image was unable to be saved. Please check your device storage and try again. "));
    // The button goes off after a failed save too, and comes back with OK just as after a good
    // one.
    EXPECT_FALSE(share->getPhotoButton()->isEnabled());
    tapDialogButton(kids::KDDialog::kPositiveTag);
    EXPECT_TRUE(share->getPhotoButton()->isEnabled());

    // The obstacle is removed, so the second tap on the same scene can succeed without reopening
    // it.
    fs::remove(platform.root);
    fs::create_directories(platform.root);
    tap(centreOf(share->getPhotoButton()));
    runFrames(1);
    EXPECT_EQ(savedPhotos().size(), 1u);
    EXPECT_TRUE(logContains("Your image was saved to your Camera Roll! "));
}

// A browser that keeps nothing for the page: the picture is saved for the visit (and offered
// for download by the page), and the dialog says it is not kept.
TEST_F(ShareSceneTest, AVisitOnlySaveSaysItIsNotKept) {
    platform.keeps = false;
    ShareScene* share = openShare();
    ASSERT_NE(share, nullptr);
    tap(centreOf(share->getPhotoButton()));
    runFrames(1);
    // The file is written all the same; what differs is the text of the notice.
    EXPECT_EQ(savedPhotos().size(), 1u);
    EXPECT_TRUE(logContains(ShareScene::kSavedForVisitText));
    EXPECT_FALSE(logContains(ShareScene::kSavedText));
}

// The notice says where the picture really is: only a device has a camera roll.
TEST_F(ShareSceneTest, TheSavedNoticeNamesWhereThePlatformKeepsPictures) {
    const struct {
        kids::GalleryKind kind;
        const char* text;
    } cases[] = {
        {kids::GalleryKind::CameraRoll, ShareScene::kSavedText},
        {kids::GalleryKind::PicturesFolder, "Your image was saved to Pinwheel in your Pictures folder! "},
        {kids::GalleryKind::BrowserAlbum, "Your image was kept in the album! You can download it too. "},
    };
    ShareScene* share = openShare();
    ASSERT_NE(share, nullptr);
    // The same scene serves all three cases, so the notice has to follow the platform's answer at
    // the time of each save and not one remembered from the opening.
    for (const auto& c : cases) {
        platform.kind = c.kind;
        tap(centreOf(share->getPhotoButton()));
        runFrames(1);
        // The closing quote is part of the search, so the logged text must end where the expected
        // one does.
        EXPECT_TRUE(logContains(std::string("KDDialog::show9 \"") + c.text + "\"")) << c.text;
        tapDialogButton(kids::KDDialog::kPositiveTag);
        runFrames(30);
    }
    // Three files from three saves show that a later picture did not overwrite an earlier one.
    EXPECT_EQ(savedPhotos().size(), 3u);
}

TEST_F(ShareSceneTest, HomeAsksAndYesGoesHomeDroppingTheSceneBelow) {
    ShareScene* share = openShare();
    ASSERT_NE(share, nullptr);
    tap(centreOf(share->getMainMenu()->getChildByTag(TAG_SHARE_HOME)));
    EXPECT_EQ(share->getLastAction(), TAG_SHARE_HOME);
    EXPECT_TRUE(logContains(
        "KDDialog::show9 \" Are you sure you want to return to the main menu? Your current progress will be lost. \""));
    // The answer No comes first, to show that the question can be turned down and asked again.
    tapDialogButton(kids::KDDialog::kNegativeTag);
    EXPECT_EQ(runningLayer<ShareScene>(), share);

    tap(centreOf(share->getMainMenu()->getChildByTag(TAG_SHARE_HOME)));
    tapDialogButton(kids::KDDialog::kPositiveTag);
    runFrames(1);
    EXPECT_NE(runningLayer<HomeScene>(), nullptr);
    // Going home has to clear the stack. Replacing just the top scene would leave the lower one in
    // memory, with a size of 2.
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackSize(), 1u)
        << "the scene the share screen was pushed over does not linger under home";
}

TEST_F(ShareSceneTest, BackKeyYesAlsoLeavesNothingBelowHome) {
    ShareScene* share = openShare();
    ASSERT_NE(share, nullptr);
    pressBack();
    ASSERT_NE(backKeyDialog(), nullptr);
    runFor(0.35);
    // This dialog is reached through backKeyDialog, so tapDialogButton, which asks the share scene
    // for its own dialog, does not apply.
    tap(centreOf(backKeyDialog()->getMenu()->getChildByTag(kids::KDDialog::kPositiveTag)));
    runFor(0.5);
    runFrames(1);
    EXPECT_NE(runningLayer<HomeScene>(), nullptr);
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackSize(), 1u);
}

TEST_F(ShareSceneTest, BackPopsToTheSceneBelowAndMoreGamesOpensThePage) {
    ShareScene* share = openShare();
    ASSERT_NE(share, nullptr);
    // More games comes first because it leaves the share scene running; the back button then ends
    // it.
    tap(centreOf(share->getMainMenu()->getChildByTag(TAG_SHARE_MORE)));
    EXPECT_EQ(platform.moreGames, 1);
    EXPECT_EQ(share->getLastAction(), TAG_SHARE_MORE);
    tap(centreOf(share->getMainMenu()->getChildByTag(TAG_SHARE_BACK)));
    EXPECT_EQ(sound().getPlayingEffects().back().filename, "button_previous.mp3");
    runFrames(1);
    // Compared by pointer: the scene that was pushed over comes back itself, not a new one like
    // it.
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), below);
}

TEST_F(ShareSceneTest, NoPictureNoScene) {
    // A null picture gives no scene at all, so a caller has to check the result before pushing it.
    EXPECT_EQ(ShareScene::createScene(nullptr), nullptr);
    EXPECT_TRUE(logContains("ShareScene: no picture to share"));
}
