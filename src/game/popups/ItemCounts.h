// How many items each kind of the item popups holds. Header-only and free of any engine
// type, so the popups show as many cells as the content generator draws pictures.
#pragma once

#include <cstddef>
#include <string_view>

namespace salon {

struct KindCount {
    const char* kind;
    int count;
};

namespace item_counts {

/// The dress-up kinds, in the order of the dress-up scene's kind strip.
inline constexpr KindCount kDressUp[] = {{"hair", 20},    {"headwear", 11}, {"top", 16},
                                         {"bottom", 16},  {"dress", 20},    {"shoes", 20},
                                         {"earring", 16}, {"necklace", 16}, {"bracelet", 16}};
/// The make-up kinds: the model's painted layers, then the eye lenses ("eye").
inline constexpr KindCount kMakeUp[] = {{"eyeliner", 16}, {"eyebrow", 20}, {"eyeshadow", 20}, {"eyelash", 16},
                                        {"blush", 50},    {"lip", 30},     {"eye", 20}};

/// The kind's count in the table; 0 for a kind it does not hold.
template <std::size_t N>
constexpr int countOf(const KindCount (&table)[N], std::string_view kind) {
    for (const KindCount& row : table)
        if (kind == row.kind) return row.count;
    return 0;
}

} // namespace item_counts

} // namespace salon
