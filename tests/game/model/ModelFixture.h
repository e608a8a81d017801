#pragma once
// ModelFixture: GameFixture over the generated content (the build's "resources"
// folder, found through the game's own search list), the component table loaded
// once per test program, the game controller with model id 0 and no model.
//
//   --- content ---  resources found as in the game; the table ("componet.csv")
//   --- model ---    makeModel (a spa-stage model at (0, 0) in a layer on stage)
//   --- reading ---  childNames (in drawing order), countNamed
#include "game/ContentRoot.h"
#include "game/app/GameFixture.h"

#include "engine/files/FileUtils.h"
#include "engine/scene/Layer.h"
#include "engine/scene/SpriteFrameCache.h"
#include "framework/launch/Localization.h"
#include "framework/tables/KDCSVManager4Salon.h"
#include "game/app/GameController.h"
#include "game/app/SalonLaunchDelegate.h"
#include "game/model/ModelRole.h"

#include <string>
#include <vector>

namespace testsupport {

class ModelFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Frames cached by earlier tests hold textures the texture cache has let go.
        engine::SpriteFrameCache::getInstance().removeSpriteFrames();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setDefaultResourceRootPath(contentRoot());
        kids::Localization::getInstance()->setSearchPaths(SalonLaunchDelegate::contentFolders());
        files->addSearchPath(SalonLaunchDelegate::kAudioFolder);
        // The table is a process-wide singleton; every test reads the same generated file.
        if (!kids::KDCSVManager4Salon::getInstance())
            kids::KDCSVManager4Salon::initData(SalonLaunchDelegate::kComponentTable);
        GameController* controller = GameController::getInstance();
        controller->setCurrentRoleID(0);
        controller->setModel(nullptr);
        clearLog();
    }

    void TearDown() override {
        GameController::getInstance()->setModel(nullptr);
        GameFixture::TearDown();
    }

    /// A new spa-stage model at (0, 0), z-order 1, in a layer of a running scene, registered
    /// with the controller as the spa does it.
    ModelRole* makeModel(int modelId = 0) {
        GameController::getInstance()->setCurrentRoleID(modelId);
        engine::Scene* scene = runScene();
        stage = engine::Layer::create();
        scene->addChild(stage, 0);
        ModelRole* model = ModelRole::create();
        if (!model) return nullptr;
        stage->addChild(model, 1);
        model->setPosition(0, 0);
        GameController::getInstance()->setModel(model);
        return model;
    }

    /// The children's names in drawing order (z-order, then arrival).
    static std::vector<std::string> childNames(const engine::Node* node) {
        std::vector<std::string> names;
        for (const engine::Node* child : node->getChildren()) names.push_back(child->getName());
        return names;
    }

    static int countNamed(const engine::Node* node, const std::string& name) {
        int n = 0;
        for (const engine::Node* child : node->getChildren()) n += child->getName() == name ? 1 : 0;
        return n;
    }

    /// The layer the model stands in (what the spa scene layer is in the game).
    engine::Layer* stage = nullptr;
};

} // namespace testsupport
