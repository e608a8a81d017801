// Where the spa's tools stand and what they show. Header-only and free of any engine type,
// so the spa scene builds its tools from this table and the content generator's review
// sheets draw them at the very same places.
#pragma once

#include "game/tools/SpaToolTags.h"

namespace salon {

// The enum and the table are laid out by hand, a tool a row.
// clang-format off
/// The tools in the order they are built. The spa's helpers are bound to them by these names.
enum SpaTool {
    kShowerHead, kFaceTowel, kSponge, kShampoo1, kShampoo2, kShampoo3, kDryer, kBathTowel, kSoap, kMask1, kMask2,
    kMask3, kCucumberDish, kEyePad1, kEyePad2, kEyePad3, kTweezers, kNeedle, kBlackHeadStrip, kLaser, kSpaToolCount
};
// clang-format on

/// Dragged to the model, tapped in place, or a picture that only sits on the shelf.
enum class SpaToolKind { Drag, Tap, Picture };

/// How a tool's shadow is laid: a separate picture on the shelf at the tool's place, or a
/// child picture named "shadow" under the tool (at its corner or centre), travelling with it.
enum class SpaShadow { None, OnShelf, ChildAtCorner, ChildAtCentre };

/// A tool's working spot within its picture; all zero when the tool has none.
struct SpaSpot {
    float x, y, width, height;
    constexpr bool empty() const { return width == 0 && height == 0; }
};

/// One tool of the spa. Shelf places are within their page (the page's start is added, the
/// shelf stands kSpaShelfY above the near edge); the tools beside the model (page
/// kSpaBesideModel) stand on every page, y from the far edge.
struct SpaToolPlace {
    SpaTool id;
    SpaToolKind kind;
    const char* still;
    const char* moving; ///< the picture while dragged, or null
    int page;
    float x, y;
    SpaSpot spot;
    bool spotScales; ///< a spot in design units (doubled for "-hd") rather than in the picture's pixels
    int tag;
    const char* shadow;
    SpaShadow shadowKind;
};

inline constexpr int kSpaBesideModel = -1;
inline constexpr int kSpaPageCount = 6;
/// The shelf's design y (from the near edge).
inline constexpr float kSpaShelfY = 60;
/// The tag of a tool the helpers do not tell apart by tag (the engine's "no tag").
inline constexpr int kSpaNoTag = -1;
inline constexpr SpaSpot kSpaNoSpot{0, 0, 0, 0};

// clang-format off
inline constexpr SpaToolPlace kSpaToolPlaces[] = {
    {kShowerHead, SpaToolKind::Drag, "showerhead.png", nullptr, kSpaBesideModel, 550, 360, {-50, 60, 100, 80},
     false, TAG_SPA_SHOWER_HEAD, "showerhead_shadow.png", SpaShadow::ChildAtCorner},
    {kFaceTowel, SpaToolKind::Drag, "towel.png", "towel_open.png", kSpaBesideModel, 80, 380, {140, 65, 140, 60},
     false, kSpaNoTag, nullptr, SpaShadow::None},
    // page 0: sponge and shampoos
    {kSponge, SpaToolKind::Drag, "sponge.png", nullptr, 0, 100, 150, {50, 80, 90, 50}, false, TAG_SPA_TOOL,
     "sponge_shadow.png", SpaShadow::OnShelf},
    {kShampoo1, SpaToolKind::Tap, "shampoo_1.png", nullptr, 0, 250, 180, kSpaNoSpot, false, TAG_SPA_SHAMPOO_1,
     "shampoo_shadow.png", SpaShadow::OnShelf},
    {kShampoo2, SpaToolKind::Tap, "shampoo_2.png", nullptr, 0, 400, 180, kSpaNoSpot, false, TAG_SPA_SHAMPOO_2,
     "shampoo_shadow.png", SpaShadow::OnShelf},
    {kShampoo3, SpaToolKind::Tap, "shampoo_3.png", nullptr, 0, 550, 180, kSpaNoSpot, false, TAG_SPA_SHAMPOO_3,
     "shampoo_shadow.png", SpaShadow::OnShelf},
    // page 1: hair dryer, bath towel, soap
    // Far enough in that the dryer, wider than 100, shows whole on its page.
    {kDryer, SpaToolKind::Drag, "blower.png", nullptr, 1, 110, 150, kSpaNoSpot, false, TAG_SPA_TOOL,
     "blower_shadow.png", SpaShadow::ChildAtCentre},
    {kBathTowel, SpaToolKind::Drag, "bathtowel.png", "bathtowel_use.png", 1, 330, 150, {12, 130, 90, 50}, false,
     TAG_SPA_TOOL, "bathtowel_shadow.png", SpaShadow::ChildAtCentre},
    {kSoap, SpaToolKind::Drag, "soap.png", nullptr, 1, 550, 150, {45, 70, 75, 28}, true, TAG_SPA_TOOL,
     "soap_shadow.png", SpaShadow::OnShelf},
    // page 2: three mask brushes
    {kMask1, SpaToolKind::Drag, "mask_1.png", "maskbrash_use_1.png", 2, 100, 150, kSpaNoSpot, false, TAG_SPA_MASK_1,
     "mask_shadow.png", SpaShadow::OnShelf},
    {kMask2, SpaToolKind::Drag, "mask_2.png", "maskbrash_use_2.png", 2, 330, 155, kSpaNoSpot, false, TAG_SPA_MASK_2,
     "mask_shadow.png", SpaShadow::OnShelf},
    {kMask3, SpaToolKind::Drag, "mask_3.png", "maskbrash_use_3.png", 2, 550, 150, kSpaNoSpot, false, TAG_SPA_MASK_3,
     "mask_shadow.png", SpaShadow::OnShelf},
    // page 3: the cucumber dish and its slices
    {kCucumberDish, SpaToolKind::Picture, "eyepad_dish.png", nullptr, 3, 330, 120, kSpaNoSpot, false, 0, nullptr,
     SpaShadow::None},
    {kEyePad1, SpaToolKind::Tap, "eyepad_1.png", nullptr, 3, 120, 150, kSpaNoSpot, false, TAG_SPA_EYE_PAD_1, nullptr,
     SpaShadow::None},
    {kEyePad2, SpaToolKind::Tap, "eyepad_2.png", nullptr, 3, 330, 150, kSpaNoSpot, false, TAG_SPA_EYE_PAD_2, nullptr,
     SpaShadow::None},
    {kEyePad3, SpaToolKind::Tap, "eyepad_3.png", nullptr, 3, 530, 150, kSpaNoSpot, false, TAG_SPA_EYE_PAD_3, nullptr,
     SpaShadow::None},
    // page 4: tweezers and acne needle
    {kTweezers, SpaToolKind::Drag, "tweezer_open.png", nullptr, 4, 200, 150, {25, 125, 20, 18}, true, TAG_SPA_TOOL,
     nullptr, SpaShadow::None},
    {kNeedle, SpaToolKind::Drag, "needle_shadow.png", "needle.png", 4, 450, 150, {10, 140, 15, 15}, true,
     TAG_SPA_TOOL, nullptr, SpaShadow::None},
    // page 5: blackhead strip and laser pen
    {kBlackHeadStrip, SpaToolKind::Drag, "nasalpaste.png", "nasalpaste_use_1.png", 5, 170, 150, {0, 0, 196, 126},
     true, TAG_SPA_TOOL, nullptr, SpaShadow::None},
    {kLaser, SpaToolKind::Drag, "laser_shadow.png", "laser_use_1.png", 5, 420, 150, {10, 170, 50, 50}, true,
     TAG_SPA_TOOL, nullptr, SpaShadow::None},
};
// clang-format on

} // namespace salon
