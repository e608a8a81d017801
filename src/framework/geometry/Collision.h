#pragma once
#include "framework/geometry/Circle.h"
#include "framework/geometry/Polygon.h"
#include "framework/geometry/Rectangle.h"

namespace kids {

/// Even-odd test, half-open in y: for an axis-aligned box the left and bottom
/// sides are inside, the right and top sides outside.
bool ptInPolygon(const engine::Vec2& p, const Polygon& polygon);

/// Separating axes; touching outlines collide. A polygon without vertices
/// collides with nothing.
bool polygonCollision(const Polygon& a, const Polygon& b);
bool polygonCircleCollision(const Polygon& polygon, const Circle& circle);

/// A circle exactly touching a side from outside does not collide; one whose
/// edge passes exactly through a corner does.
bool rectangleCircleCollision(const Rectangle& rect, const Circle& circle);

} // namespace kids
