#pragma once
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

#include <string>

namespace kids::detail {

/// "{x,y}": the text between the first "{" and the first "}" must hold exactly
/// two non-empty numbers. False (out untouched) for anything else.
bool readBracedPoint(const std::string& text, engine::Vec2& out);
/// "{{x,y},{w,h}}". False (out untouched) for anything else.
bool readBracedRect(const std::string& text, engine::Rect& out);

} // namespace kids::detail
