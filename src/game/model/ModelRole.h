// ModelRole: the one model character that travels from the spa through make-up
// to dress-up. Her body parts and treatment layers are direct children found by
// node name; the tools of every scene reach them through the game controller.
//
//   --- stages ---     init (spa), changeToMakeUpModel, changeToDressUpModel
//   --- resets ---     resetMakeUp (back to the spa stage), resetDressUp
//   --- hair ---       showWaterFlowAnimOfHair, showWindFlowAnimOfHair
//   --- eye pads ---   eyePads (kept by the eye-pad tools)
//
// Node names of the spa stage: "model_main", "eye" (two), "eyebrow", "eyeframe",
// "eyelid", "eyecorner", "eyeliner", "mouth", "hair", "render_eye_brow",
// "render_acne", "render_aestates", "eye_pouch", "black_head", "render_dirty",
// "render_mask". The make-up stage adds "lip", "eyeshadow", "eyelash", "blush";
// the dress-up stage holds "render_face", "model_main", "hair" and worn items.
#pragma once
#include "engine/base/RefPtr.h"
#include "game/model/ModelRoleBase.h"

#include <string>
#include <vector>

namespace kids {
class KDTargetRectSprite;
}

class ModelRole : public ModelRoleBase {
public:
    // --- z-orders and positions the scenes and tools rely on ---
    static constexpr int kFaceZOrder = 65;
    static constexpr int kHairZOrder = 150;
    /// On the skin between the acne and the mask paste, under the hair (see ModelLayers.h).
    static constexpr int kBlackheadZOrder = 143;
    static constexpr int kSnapshotZOrder = 11;
    static constexpr int kBodyZOrder = 1;
    static constexpr float kSnapshotScale = 0.18f;
    static constexpr float kHairFrameSeconds = 0.2f;

    /// Autoreleased, built in the spa stage; null when initialisation fails.
    static ModelRole* create();
    /// The layer, then the spa-stage children.
    bool init() override;

    // --- stages ---
    /// Removes the spa-only layers (the first child of each name) and every foam bubble
    /// (emptying the controller's foam list), and adds the four empty make-up layers.
    void changeToMakeUpModel();
    /// Freezes the face into a snapshot ("render_face") over a full-body figure with
    /// default clothes and "shoes_2". Meant to be called once per dress-up entry.
    void changeToDressUpModel();

    // --- resets ---
    /// Back to a freshly built spa stage: make-up and dress-up are lost.
    void resetMakeUp();
    /// Keeps the snapshot; new body, hair, default clothes (cached again) and "shoes_4".
    void resetDressUp();

    // --- hair ---
    /// On: a looping wet-hair animation on "hair" (each call adds one). Off: stops every
    /// action of the hair and shows its rest picture. Nothing without a "hair" child.
    void showWaterFlowAnimOfHair(bool on);
    void showWindFlowAnimOfHair(bool on);

    // --- eye pads ---
    /// The cucumber pads now on (or being carried to) the model, oldest first. Not owning.
    std::vector<kids::KDTargetRectSprite*> eyePads;

    /// "model_%d/" with the current model id plus one.
    static std::string modelFolder();
    /// `pattern` with its "%d" replaced by the current model id plus one.
    static std::string withModelNumber(const char* pattern);

protected:
    friend struct engine::Creation;
    ModelRole() = default;

private:
    void buildSpaStage();
    void addSprite(const std::string& name, const std::string& picture, float x, float y, int zOrder, int tag = -1);
    void dressDefaultClothes();
    void showHairAnimation(bool on, const char* framePattern, bool fewStrandsChange);
};
