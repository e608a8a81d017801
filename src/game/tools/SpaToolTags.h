// The tags of the spa's tools: the scene tags what it builds, the helpers tell the
// sprites apart by them.
#pragma once

enum TAG_SPA_TOOLS {
    TAG_SPA_TOOL = 8192, ///< sponge and every shelf tool without a tag of its own
    TAG_SPA_SHAMPOO_1 = 8193,
    TAG_SPA_SHAMPOO_2 = 8194,
    TAG_SPA_SHAMPOO_3 = 8195,
    TAG_SPA_EYE_PAD_1 = 8199,
    TAG_SPA_EYE_PAD_2 = 8200,
    TAG_SPA_EYE_PAD_3 = 8201,
    TAG_SPA_SHOWER_HEAD = 8208,
    TAG_SPA_MASK_1 = 4100,
    TAG_SPA_MASK_2 = 4101,
    TAG_SPA_MASK_3 = 4102,
};
