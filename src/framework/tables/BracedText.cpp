/*
 * Turns braced number text into a point or a rectangle; the rectangle reader strips the outer
 * braces and hands each inner pair to the point reader. Results are built in locals and copied out
 * at the end, so a failure leaves the caller's value as it was.
 */
#include "framework/tables/BracedText.h"

#include "framework/util/KDUtil.h"

#include <cstdlib>

namespace kids::detail {

bool readBracedPoint(const std::string& text, engine::Vec2& out) {
    const size_t open = text.find('{');
    const size_t close = text.find('}');
    if (open == std::string::npos || close == std::string::npos || close < open) {
        return false;
    }
    const std::vector<std::string> parts = splitAtCommas(text.substr(open + 1, close - open - 1));
    if (parts.size() != 2 || parts[0].empty() || parts[1].empty()) {
        return false;
    }
    engine::Vec2 point;
    if (!readFloat(parts[0], point.x) || !readFloat(parts[1], point.y)) {
        return false;
    }
    out = point;
    return true;
}

bool readBracedRect(const std::string& text, engine::Rect& out) {
    const size_t open = text.find('{');
    const size_t close = text.rfind('}');
    if (open == std::string::npos || close == std::string::npos || close <= open) {
        return false;
    }
    // Inside the outer braces: "{x,y},{w,h}" and nothing more.
    const std::string inner = text.substr(open + 1, close - open - 1);
    // For "{{1,2},{3,4}}" inner is "{1,2},{3,4}" and firstEnd is 4, so the comma must be at 5 and
    // the size text starts at 6.
    const size_t firstEnd = inner.find('}');
    if (inner.empty() || inner[0] != '{' || firstEnd == std::string::npos || firstEnd + 1 >= inner.size() ||
        inner[firstEnd + 1] != ',') {
        return false;
    }
    const std::string sizeText = inner.substr(firstEnd + 2);
    // The first closing brace must also be the last character, which refuses trailing text that
    // readBracedPoint would let pass.
    if (sizeText.empty() || sizeText[0] != '{' || sizeText.find('}') != sizeText.size() - 1) {
        return false;
    }
    engine::Vec2 origin, size;
    if (!readBracedPoint(inner.substr(0, firstEnd + 1), origin) || !readBracedPoint(sizeText, size)) {
        return false;
    }
    out = engine::Rect(origin.x, origin.y, size.x, size.y);
    return true;
}

} // namespace kids::detail
