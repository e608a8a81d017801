#pragma once
#include "framework/tables/SalonInfo.h"

#include "engine/math/Rect.h"

#include <string>

namespace kids {

/// One row of a common table: a picture, two rectangles and a one-character tag.
struct CommonInfo {
    int id = 0;
    TextureInfo texture;
    engine::Rect rect1;
    engine::Rect rect2;
    std::string tag;
};

} // namespace kids
