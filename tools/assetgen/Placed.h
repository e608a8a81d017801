// A picture the model places at a design point: drawn in spa-screen coordinates and cut
// to its own size around that point.
#pragma once

#include "Draw.h"
#include "Generator.h"

#include "game/model/ModelLayers.h"

#include <functional>
#include <string>

/// The picture of w × h whose centre the model puts at design (cx, cy).
inline void placed(Generator& gen, const std::string& path, double cx, double cy, int w, int h,
                   const std::function<void(cairo_t*)>& body) {
    gen.png(path, w, h, [&](cairo_t* cr) {
        draw::placeAt(cr, cx, cy, w, h);
        body(cr);
    });
}

/// The picture drawn to the very rectangle of one of the model's painted layers.
inline void placed(Generator& gen, const std::string& path, const salon::LayerRect& layer,
                   const std::function<void(cairo_t*)>& body) {
    placed(gen, path, layer.x, layer.y, layer.width, layer.height, body);
}
