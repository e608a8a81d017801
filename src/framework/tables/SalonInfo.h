#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

#include <string>

namespace kids {

/// One picture and how to place it.
struct TextureInfo {
    std::string fileName;
    /// Design units; the model passes it through CFVec2 with the centred flag.
    engine::Vec2 position;
    int zOrder = 0;
    float scale = 1.0f;
    /// Degrees.
    float rotation = 0.0f;
};

/// One row of the salon component table.
struct SalonInfo {
    int id = 0;
    std::string type;
    std::string name;
    TextureInfo texture;
    engine::Color3B color;
    /// 0 "RGB", 1 "HSV", 2 anything else.
    int colorMode = 2;
};

} // namespace kids
