// DressUpScene: the fourth station. The made-up model stands full length in
// front of the make-up room; a sideways strip of nine clothing kinds along the
// bottom opens the dress-up popup of a kind, and a pick is put on at once. A
// dress and a top-and-bottom outfit exclude each other; the model remembers the
// last top and bottom, so taking a dress off brings them back.
//
//   --- creation ---  createScene, create, init
//   --- picking ---   _onKindClicked (strip), _onItemPicked (popup)
//   --- buttons ---   _onButtonsClicked: share (push), back to make-up, reset
//   --- dialogs ---   the reset confirmation
#pragma once
#include "engine/base/RefPtr.h"
#include "game/layers/LayerBase.h"

#include <string>

namespace engine {
class MenuItem;
class Ref;
class RenderTexture;
class Scene;
} // namespace engine
namespace kids {
class KDGridView;
class KDSimpleAdapter;
} // namespace kids
class ButtonsLayer;
class ModelRole;
class SelectLayerDressUp;

class DressUpScene : public LayerBase {
public:
    static constexpr int kKindCount = 9;
    /// The kinds in the order of the strip's buttons.
    static const char* const typeName[kKindCount];
    static const char* const kKindButtons[kKindCount];
    static constexpr int kModelZOrder = 1;
    static constexpr int kStripZOrder = 10;
    static constexpr int kPopupZOrder = 400;
    static constexpr float kStripHeight = 200.0f;
    static constexpr float kModelOffsetY = -70.0f;
    static constexpr const char* kResetText = "Are you sure you want to reset and start over?";

    // --- creation ---
    /// A new engine scene holding one new dress-up layer at z-order 0.
    static engine::Scene* createScene();
    /// Autoreleased; null when the layer cannot be initialised.
    static DressUpScene* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // --- picking ---
    /// A strip button: opens the popup of that kind.
    void _onKindClicked(int gridTag, engine::MenuItem* cell, int index);
    /// The popup's report: (kind, item index), or ("close", -1) when it was closed.
    void _onItemPicked(const std::string& kind, int index);

    // --- buttons ---
    void _onButtonsClicked(engine::Ref* sender);
    /// The background and the model drawn into a new render target of the visible
    /// screen's size (autoreleased); null when the target cannot be made.
    engine::RenderTexture* capturePicture();

    // --- dialogs ---
    void onPositiveClicked(kids::KDDialog* dialog) override;
    void onNegativeClicked(kids::KDDialog* dialog) override;
    void onDialogDismiss() override;
    /// The scene's open reset dialog (null when none is open).
    kids::KDDialog* getCurrentDialog() const { return m_currentDialog.get(); }

    // --- parts (for tests) ---
    kids::KDGridView* getBottomMenu() const { return bottomMenu; }
    SelectLayerDressUp* getSelectLayer() const { return selectLayer; }
    ButtonsLayer* getButtonsLayer() const { return m_buttons; }
    ModelRole* getModel() const { return m_model; }

protected:
    friend struct engine::Creation;
    DressUpScene() = default;

    kids::KDGridView* bottomMenu = nullptr;
    kids::KDSimpleAdapter* bottomMenuAdapter = nullptr;
    SelectLayerDressUp* selectLayer = nullptr;

private:
    void takeOverModel();

    /// Not owning: the model is this layer's child until a newer scene takes it on.
    engine::WeakRef<ModelRole> m_model;
    ButtonsLayer* m_buttons = nullptr;

    /// The reset question while it is open.
    engine::WeakRef<kids::KDDialog> m_currentDialog;
};
