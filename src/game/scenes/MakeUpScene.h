// MakeUpScene: the second treatment step. The model, switched to her make-up form,
// stands above a desk with a two-page product shelf. Tapping a product opens its
// popup of colours or patterns; a pick lays that pattern into the model's layer of
// the kind and brings out the matching brush (lenses go in at once, with no brush).
// Each brush is a sprite plus a helper held here by value.
//
//   --- creation ---  createScene, create, init (background, model, desk, buttons, shelf, brushes)
//   --- shelf ---     onItemClicked opens a popup; _onSelectItem handles its answer
//   --- buttons ---   _onButtonsClicked: pages, on to dress-up, back to the spa, reset
//   --- dialogs ---   the reset confirmation
#pragma once
#include "engine/base/RefPtr.h"
#include "framework/sprites/KDSpriteDelegate.h"
#include "game/layers/LayerBase.h"
#include "game/tools/HelperBluser.h"
#include "game/tools/HelperEyeBrow.h"
#include "game/tools/HelperEyeLash.h"
#include "game/tools/HelperEyeLiner.h"
#include "game/tools/HelperEyeShadows.h"
#include "game/tools/HelperLips.h"

#include <string>
#include <vector>

namespace engine {
class Ref;
class Scene;
} // namespace engine
namespace kids {
class KDScrollLayer;
class KDTargetRectSprite;
} // namespace kids
class ButtonsLayer;
class ModelRole;
class SelectlayerMakeUp;

/// Tags of the shelf's products; each brush carries the tag of its product.
enum TAG_MAKEUP_TOOLS {
    TAG_MAKEUP_EYELINER = 80,
    TAG_MAKEUP_EYEBROW = 81,
    TAG_MAKEUP_EYESHADOW = 82,
    TAG_MAKEUP_EYELASH = 83,
    TAG_MAKEUP_BLUSH = 84,
    TAG_MAKEUP_LIP = 85,
    TAG_MAKEUP_EYE = 86,
};

class MakeUpScene : public LayerBase, public kids::KDSpriteDelegate {
public:
    static constexpr int kModelZOrder = 1;
    static constexpr int kDeskZOrder = 5;
    static constexpr int kShelfZOrder = 10;
    static constexpr int kBrushZOrder = 20;
    static constexpr int kPageCount = 2;
    static constexpr float kShelfHeight = 300.0f;
    /// The kind of the coloured lenses: dressed at once, no brush.
    static constexpr const char* kLensKind = "eye";
    static constexpr const char* kResetText = "Are you sure you want to reset and start over?";

    // --- creation ---
    /// A new engine scene holding one new make-up layer at z-order 0.
    static engine::Scene* createScene();
    /// Autoreleased; null when the layer cannot be initialised.
    static MakeUpScene* create();
    bool init() override;

    // --- shelf ---
    /// A product was tapped: opens its popup unless one is open.
    void onItemClicked(kids::KDSprite* sprite) override;
    /// The popup's answer: (kind, index) for a pick, ("close", -1) when closed.
    void _onSelectItem(const std::string& kind, int index);

    /// The shelf settled on another page: only the picked brush of that page stays out.
    void onShelfPageChanged(int page);

    // --- buttons ---
    void _onButtonsClicked(engine::Ref* sender);

    // --- dialogs ---
    void onPositiveClicked(kids::KDDialog* dialog) override;
    void onNegativeClicked(kids::KDDialog* dialog) override;
    void onDialogDismiss() override;
    void onExit() override;
    /// The open reset dialog, or null.
    kids::KDDialog* getResetDialog() const { return m_resetDialog.get(); }

    // --- parts (for tests and the scenes that follow) ---
    kids::KDScrollLayer* getToolShelf() const { return toolShelf; }
    ButtonsLayer* getButtonsLayer() const { return buttonsLayer; }
    SelectlayerMakeUp* getSelectLayer() const { return selectLayer; }
    const std::vector<kids::KDTargetRectSprite*>& getBrushTools() const { return brushTools; }
    /// The brush of that kind, or null.
    kids::KDTargetRectSprite* getBrushTool(const std::string& kind) const;
    ModelRole* getModel() const { return m_model; }
    HelperEyeLiner& getEyeLinerHelper() { return eyeLinerHelper; }
    HelperEyeLash& getEyeLashHelper() { return eyeLashHelper; }
    HelperEyeShadows& getEyeShadowsHelper() { return eyeShadowsHelper; }
    HelperBluser& getBluserHelper() { return bluserHelper; }
    HelperEyeBrow& getEyeBrowHelper() { return eyeBrowHelper; }
    HelperLips& getLipsHelper() { return lipsHelper; }

protected:
    friend struct engine::Creation;
    MakeUpScene() = default;
    ~MakeUpScene() override;

    kids::KDScrollLayer* toolShelf = nullptr;
    kids::KDTargetRectSprite* eyeLinerTool = nullptr;
    kids::KDTargetRectSprite* eyeBrowTool = nullptr;
    kids::KDTargetRectSprite* eyeLashTool = nullptr;
    kids::KDTargetRectSprite* eyeShadowTool = nullptr;
    /// Eyeliner, eyebrow, eye shadow, eyelash, blush, lipstick (those that could be built).
    std::vector<kids::KDTargetRectSprite*> brushTools;
    SelectlayerMakeUp* selectLayer = nullptr;
    ButtonsLayer* buttonsLayer = nullptr;
    HelperEyeLiner eyeLinerHelper;
    HelperEyeLash eyeLashHelper;
    HelperEyeShadows eyeShadowsHelper;
    HelperBluser bluserHelper;
    HelperEyeBrow eyeBrowHelper;
    HelperLips lipsHelper;

private:
    void takeOverModel();
    /// Shows the brush of the picked kind, in its place, while the shelf is on the page it was
    /// picked on; every other brush goes back to its place, hidden.
    void showPickedBrush();
    void buildShelf();
    void buildBrushTools();
    kids::KDTargetRectSprite* makeBrushTool(const char* picture, const HelperMakeUpBrush::Traits& traits,
                                            const engine::Rect& collision, int tag, HelperMakeUpBrush& helper);

    /// The kind picked last in a popup ("" before any) and the shelf page it was picked on,
    /// where its brush belongs.
    std::string m_pickedKind;
    int m_pickedPage = 0;

    /// Kept while this scene shows it: a newer scene may take the model away.
    engine::RefPtr<ModelRole> m_model;

    /// The reset question while it is open; recognised among the answers by it.
    engine::WeakRef<kids::KDDialog> m_resetDialog;
};
