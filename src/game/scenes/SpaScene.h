// SpaScene: the first treatment step. The model stands in front of the bathroom
// above a desk; a six-page tool shelf lies on the desk, the shower head and the
// face towel stand beside her on every page. Each tool is a sprite plus a helper
// held here by value; the helpers do the work on the model's layers.
//
//   --- creation ---  createScene, create, init, initTools
//   --- buttons ---   _onButtonsClicked: pages, reset, back to the model choice
//   --- dialogs ---   the reset and "choose another character" confirmations
#pragma once
#include "engine/base/RefPtr.h"
#include "game/layers/LayerBase.h"
#include "game/tools/HelperBathTowel.h"
#include "game/tools/HelperBlackHead.h"
#include "game/tools/HelperBlower.h"
#include "game/tools/HelperEyePouch.h"
#include "game/tools/HelperLaser.h"
#include "game/tools/HelperMask.h"
#include "game/tools/HelperNeedle.h"
#include "game/tools/HelperShampoo.h"
#include "game/tools/HelperShower.h"
#include "game/tools/HelperSoap.h"
#include "game/tools/HelperTweezer.h"
#include "game/tools/SpaToolPlaces.h"
#include "game/tools/TowerHelper.h"

namespace engine {
class Ref;
class Scene;
} // namespace engine
namespace kids {
class KDScrollLayer;
}
class ButtonsLayer;
class ModelRole;

class SpaScene : public LayerBase {
public:
    static constexpr int kPageCount = salon::kSpaPageCount;
    static constexpr float kShelfHeight = 300.0f;
    static constexpr int kModelZOrder = 1;
    static constexpr int kDeskZOrder = 5;
    static constexpr int kStandingToolZOrder = 9;
    static constexpr int kShelfZOrder = 10;
    static constexpr const char* kResetText = "Are you sure you want to reset and start over?";
    static constexpr const char* kChooseAnotherText =
        "Are you sure you want to choose another character? Your current progress will be lost.";

    // --- creation ---
    /// A new engine scene holding one new spa layer at z-order 0.
    static engine::Scene* createScene();
    /// Autoreleased; null when the layer cannot be initialised.
    static SpaScene* create();
    bool init() override;
    /// Builds every tool, binds it to its helper and lays it on the shelf or beside the model.
    void initTools();

    void onEnter() override;
    void onExit() override;

    // --- buttons ---
    void _onButtonsClicked(engine::Ref* sender);

    // --- dialogs ---
    void onPositiveClicked(kids::KDDialog* dialog) override;
    void onNegativeClicked(kids::KDDialog* dialog) override;
    void onDialogDismiss() override;
    /// The scene's open confirm dialog (null when none is open).
    kids::KDDialog* getCurrentDialog() const { return m_currentDialog.get(); }

    // --- parts (for tests and the scenes that follow) ---
    kids::KDScrollLayer* getToolShelf() const { return toolShelf; }
    ButtonsLayer* getButtonsLayer() const { return m_buttons; }
    ModelRole* getModel() const { return m_model; }
    int getRequestTag() const { return requestTag; }
    HelperShampoo& getShampooHelper() { return shampooHelper; }
    HelperShower& getShowerHelper() { return showerHelper; }
    TowerHelper& getFaceTowelHelper() { return faceTowelHelper; }
    HelperSoap& getSoapHelper() { return soapHelper; }
    HelperMask& getMaskHelper() { return maskHelper; }
    HelperTweezer& getTweezerHelper() { return tweezerHelper; }
    HelperNeedle& getNeedleHelper() { return needleHelper; }
    HelperBlackHead& getBlackHeadHelper() { return blackHeadHelper; }
    HelperLaser& getLaserHelper() { return laserHelper; }

protected:
    friend struct engine::Creation;
    SpaScene() = default;
    /// The helpers go first and let go of the tools that travel on with the model.
    ~SpaScene() override;

    kids::KDScrollLayer* toolShelf = nullptr;
    HelperShampoo shampooHelper;
    HelperShower showerHelper;
    TowerHelper faceTowelHelper;
    HelperBlower dryerHelper;
    HelperBathTowel bathTowelHelper;
    HelperSoap soapHelper;
    HelperMask maskHelper;
    HelperEyePouch eyePadHelper;
    HelperTweezer tweezerHelper;
    HelperNeedle needleHelper;
    HelperBlackHead blackHeadHelper;
    HelperLaser laserHelper;
    int requestTag = 0;

private:
    void showConfirm(const char* textKey, const char* english);

    /// The spa's own model, even after the controller points at a newer one.
    engine::RefPtr<ModelRole> m_model;
    ButtonsLayer* m_buttons = nullptr;

    /// The reset or "another character" question while it is open.
    engine::WeakRef<kids::KDDialog> m_currentDialog;
};
