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

// Numbers of the data tables, read as atoi and strtod read them (leading blanks and a sign,
// then as much as forms a number; no number at all reads 0) but without their undefined or
// unusable results: false, and `out` left as it is, when the number does not fit.
/// False when the whole number does not fit an int.
bool readInt(const std::string& text, int& out);
/// False for "nan", "inf" and values a float cannot hold.
bool readFloat(const std::string& text, float& out);
/// Whether every comma-separated part of the text (braces ignored) reads as an int
/// (integers) or a float.
bool numbersFit(const std::string& text, bool integers);

} // namespace detail

} // namespace kids
