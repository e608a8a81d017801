// The game's content folders, in search order. Header-only and free of any
// engine type, so the content generator lays its files out by the same list
// the game searches.
#pragma once

namespace salon {

/// Each is searched under every base folder (res-normal-CODE, then res-normal).
/// "dressup/headwear/icon" follows the hair folders, not "dressup/headwear".
inline constexpr const char* kContentFolders[] = {
    "RXL_loading",
    "ui/bg",
    "ui/home",
    "ui/public",
    "ui/select",
    "ui/show",
    "model",
    "spa",
    "makeup",
    "makeup/blush",
    "makeup/blush/icon",
    "makeup/eye",
    "makeup/eye/icon",
    "makeup/eyebrow",
    "makeup/eyebrow/icon",
    "makeup/eyelash",
    "makeup/eyelash/icon",
    "makeup/eyeliner",
    "makeup/eyeliner/icon",
    "makeup/eyeshadow",
    "makeup/eyeshadow/icon",
    "makeup/lip",
    "makeup/lip/icon",
    "solid",
    "dressup",
    "dressup/bg",
    "dressup/bottom",
    "dressup/bottom/icon",
    "dressup/bracelet",
    "dressup/bracelet/icon",
    "dressup/dress",
    "dressup/dress/icon",
    "dressup/earring",
    "dressup/earring/icon",
    "dressup/headwear",
    "dressup/hair",
    "dressup/hair/icon",
    "dressup/headwear/icon",
    "dressup/necklace",
    "dressup/necklace/icon",
    "dressup/shoes",
    "dressup/shoes/icon",
    "dressup/top",
    "dressup/top/icon",
};

} // namespace salon
