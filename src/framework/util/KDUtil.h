#pragma once
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

#include <string>
#include <vector>

namespace kids {

/// Conversions from table texts and the millisecond clock.
class KDUtil {
public:
    /// Wall-clock milliseconds in 32 bits; the value wraps, so only the
    /// difference between two nearby readings means anything.
    static int currentMilliSecond();

    /// "{r,g,b}" or "r,g,b"; each part keeps its low 8 bits. A text of 4
    /// characters or fewer gives white.
    static engine::Color3B changeStringToColor3B(const std::string& text);
    /// "x,y" without braces; a part that cannot be read gives 0.
    static engine::Vec2 changeStringToPoint(const std::string& text);
    /// "x,y,w,h" as whole numbers; a text of 6 characters or fewer gives the zero rectangle.
    static engine::Rect changeStringToRect(const std::string& text);
};

namespace detail {

/// Cuts at every comma, keeping empty parts: "1,,3" gives "1", "", "3".
std::vector<std::string> splitAtCommas(const std::string& text);

} // namespace detail

} // namespace kids
