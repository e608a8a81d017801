// Review pictures: the model's stages composed from the written files alone,
// at the positions and z-orders the game uses, so misaligned parts show.
#pragma once

#include <string>

/// Writes layout-spa-N.png and layout-dressup-N.png into sheetDir; returns false when a part is missing.
bool writeLayoutReviews(const std::string& resourceRoot, const std::string& sheetDir);
