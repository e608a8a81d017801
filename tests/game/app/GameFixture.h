/*
 * Prepares the state that game tests share and gives them ways to look into the running scene.
 * SetUp runs the base first, then installs the fake ads service, resets the controller and writes
 * the pictures; TearDown resets the director, puts the previous service back and ends with the
 * base. The lookups start from the director's running scene, so after asking for a scene change a
 * test runs a frame before using them.
 */
#pragma once
// GameFixture: FrontEndFixture with the front end's pictures (small plain
// rectangles of plausible sizes), a scriptable ads service and the game
// controller back in its start state.
#include "framework/scenes/FrontEndFixture.h"

#include "engine/core/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "framework/bridge/AdsService.h"
#include "game/app/GameController.h"
#include "game/layers/LayerBase.h"

#include <string>
#include <vector>

namespace testsupport {

/// Records every request; tests send the events.
class FakeAdsService : public kids::AdsService {
public:
    void preloadAll() override { calls.push_back("preload"); }
    // The request is recorded even when acceptShows makes it fail. Kinds are written as their enum
    // number, so the kind with value 2 gives "show 2".
    bool show(kids::AdKind kind) override {
        calls.push_back("show " + std::to_string(static_cast<int>(kind)));
        return acceptShows;
    }
    void setVisible(kids::AdKind kind, bool visible) override {
        calls.push_back("visible " + std::to_string(static_cast<int>(kind)) + (visible ? " on" : " off"));
    }
    void pause(kids::AdKind kind) override { calls.push_back("pause " + std::to_string(static_cast<int>(kind))); }
    void resume(kids::AdKind kind) override { calls.push_back("resume " + std::to_string(static_cast<int>(kind))); }
    bool isFullScreenAdShowing() const override { return fullScreenShowing; }

    // Compares whole entries: with "show 1", "pause 1", "show 1" recorded, count("show 1") is 2
    // and count("show") is 0.
    int count(const std::string& call) const {
        int n = 0;
        for (const std::string& c : calls) n += c == call ? 1 : 0;
        return n;
    }

    std::vector<std::string> calls;
    bool acceptShows = true;
    bool fullScreenShowing = false;
};

class GameFixture : public FrontEndFixture {
protected:
    void SetUp() override {
        FrontEndFixture::SetUp();
        // From here the framework points at a member of this fixture, so the service it had before
        // is kept for TearDown.
        m_previousAds = kids::AdsService::install(&ads);
        GameController* controller = GameController::getInstance();
        // The controller outlives each test, so values left by the one before must be overwritten
        // here.
        controller->firstTimeHome = true;
        controller->currentRoleID = -1;
        // The stations after the model choice start unbuilt, so a tap that leads on stays here.
        for (auto id :
             {GameController::SceneId::Spa, GameController::SceneId::MakeUp, GameController::SceneId::DressUp}) {
            // This also drops factories set by an earlier test, which may hold references to that
            // test's locals.
            controller->setSceneFactory(id, []() -> engine::Scene* { return nullptr; });
        }
        installFont();
        const engine::Color4B white(255, 255, 255, 255);
        writePicture("RXL_loading/RXL_loading.png", 64, 96, white);
        writePicture("bg_home.jpg", 64, 96, white);
        writePicture("bg_select.jpg", 64, 96, white);
        writePicture("dialog_bg.png", 150, 150, white);
        writePicture("dialog_btn.png", 160, 60, white);
        writePicture("bg_dropdown.png", 110, 320, white);
        for (const char* name :
             {"home_btn_play.png", "home_btn_more.png", "home_btn_music_on.png", "home_btn_music_off.png",
              "public_btn_list.png", "public_btn_more.png", "public_btn_back.png", "public_btn_next.png",
              "public_btn_home.png", "public_btn_refresh.png", "public_btn_music_on.png", "public_btn_music_off.png"}) {
            // The buttons look alike, but each has its own file name, and shows() goes by that
            // name, not by the pixels.
            writePicture(name, 90, 90, white);
        }
        for (const char* name : {"model_1.png", "model_2.png", "model_3.png", "model_4.png"}) {
            writePicture(name, 120, 300, white);
        }
    }

    void TearDown() override {
        // Done while the fake is still installed, so ads calls made during the reset still reach
        // it.
        engine::Director::getInstance()->reset();
        // Must happen before the fixture is destroyed, since the fake goes with it.
        kids::AdsService::install(m_previousAds);
        FrontEndFixture::TearDown();
    }

    /// The back-key dialog a layer on stage has open, or null.
    kids::KDDialog* backKeyDialog() const {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        return scene ? backKeyDialogUnder(scene) : nullptr;
    }
    // Searches depth first, a node before its children, and returns the first open dialog. A layer
    // with none open does not end the search; its children are still visited. The node must not be
    // null.
    static kids::KDDialog* backKeyDialogUnder(engine::Node* node) {
        if (auto* layer = dynamic_cast<LayerBase*>(node)) {
            if (kids::KDDialog* dialog = layer->getBackKeyDialog()) return dialog;
        }
        for (engine::Node* child : node->getChildren()) {
            if (kids::KDDialog* dialog = backKeyDialogUnder(child)) return dialog;
        }
        return nullptr;
    }

    /// The first child of the running scene, as the scene's layer type.
    template <typename T>
    T* runningLayer() const {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (!scene || scene->getChildren().empty()) return nullptr;
        // Children of other types are passed over, so the layer need not come first, but nodes
        // deeper down are not searched.
        for (engine::Node* child : scene->getChildren()) {
            if (auto* layer = dynamic_cast<T*>(child)) return layer;
        }
        return nullptr;
    }

    /// Whether a button's normal image shows that picture file.
    static bool shows(engine::MenuItemSprite* item, const std::string& picture) {
        auto* sprite = item ? dynamic_cast<engine::Sprite*>(item->getNormalImage()) : nullptr;
        // The cache is asked for the texture under the file's name, and a picture with no texture
        // there counts as not shown.
        engine::Texture2D* texture = engine::TextureCache::getInstance().getTextureForKey(picture);
        return sprite && texture && sprite->getTexture() == texture;
    }

    /// Where a menu item's centre is on screen.
    static engine::Vec2 centreOf(engine::Node* item) {
        const engine::Size s = item->getContentSize();
        // The middle is taken in the item's own coordinates, (45, 45) for a 90 by 90 button, and
        // then converted.
        return item->convertToWorldSpace(engine::Vec2(s.width * 0.5f, s.height * 0.5f));
    }

    FakeAdsService ads;

private:
    kids::AdsService* m_previousAds = nullptr;
};

} // namespace testsupport
