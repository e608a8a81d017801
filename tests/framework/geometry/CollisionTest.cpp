#include "framework/geometry/Collision.h"

#include <gtest/gtest.h>

using engine::Vec2;
using kids::Circle;
using kids::Polygon;
using kids::Rectangle;

namespace {

Polygon box(float x, float y, float w, float h) { return Polygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}); }

} // namespace

TEST(PointInPolygon, SquareEdgesAreHalfOpen) {
    const Polygon square = box(0, 0, 10, 10);
    struct Case {
        Vec2 p;
        bool inside;
    };
    for (const Case& c : {Case{{0, 5}, true}, Case{{5, 0}, true}, Case{{5, 5}, true}, Case{{0, 0}, true},
                          Case{{10, 5}, false}, Case{{5, 10}, false}, Case{{10, 10}, false}, Case{{-0.001f, 5}, false},
                          Case{{5, -0.001f}, false}, Case{{11, 5}, false}}) {
        EXPECT_EQ(kids::ptInPolygon(c.p, square), c.inside) << c.p.x << "," << c.p.y;
    }
}

TEST(PointInPolygon, VertexWhereOneEdgeEndsAndTheNextStartsCountsOnce) {
    // A diamond: the ray from (0, 0) passes exactly through the right vertex
    // (10, 0), where the lower-right edge ends and the upper-right edge starts.
    const Polygon diamond({{0, -10}, {10, 0}, {0, 10}, {-10, 0}});
    EXPECT_TRUE(kids::ptInPolygon({0, 0}, diamond));
    EXPECT_TRUE(kids::ptInPolygon({-9.5f, 0}, diamond));
    EXPECT_FALSE(kids::ptInPolygon({10.5f, 0}, diamond));
}

TEST(PointInPolygon, ConcaveOutline) {
    // An L shape: the notch at the top right is outside.
    const Polygon ell({{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, 10}, {0, 10}});
    EXPECT_TRUE(kids::ptInPolygon({2, 8}, ell));
    EXPECT_TRUE(kids::ptInPolygon({8, 2}, ell));
    EXPECT_FALSE(kids::ptInPolygon({8, 8}, ell));
}

TEST(PointInPolygon, DegenerateOutlinesContainNothing) {
    EXPECT_FALSE(kids::ptInPolygon({0, 0}, Polygon()));
    EXPECT_FALSE(kids::ptInPolygon({0, 0}, Polygon({{0, 0}})));
    // Every vertex at one height: no edge is ever crossed.
    EXPECT_FALSE(kids::ptInPolygon({1, 0}, Polygon({{0, 0}, {5, 0}, {10, 0}})));
}

TEST(PolygonCollision, TouchingCountsAndAnyGapSeparates) {
    const Polygon a = box(0, 0, 10, 10);
    EXPECT_TRUE(kids::polygonCollision(a, box(10, 0, 10, 10)));  // shared side
    EXPECT_TRUE(kids::polygonCollision(a, box(10, 10, 10, 10))); // shared corner
    EXPECT_TRUE(kids::polygonCollision(a, box(5, 5, 10, 10)));   // overlap
    EXPECT_TRUE(kids::polygonCollision(a, box(2, 2, 2, 2)));     // inside
    EXPECT_FALSE(kids::polygonCollision(a, box(10.01f, 0, 10, 10)));
    EXPECT_FALSE(kids::polygonCollision(a, box(0, -10.5f, 10, 10)));
}

TEST(PolygonCollision, SeparatedOnlyAlongADiagonalAxis) {
    // The boxes' bounding intervals overlap on both x and y; only the
    // triangle's slanted edge separates them.
    const Polygon triangle({{0, 0}, {10, 0}, {0, 10}});
    EXPECT_FALSE(kids::polygonCollision(triangle, box(6, 6, 4, 4)));
    EXPECT_TRUE(kids::polygonCollision(triangle, box(4, 4, 4, 4)));
}

TEST(PolygonCollision, EmptyOutlineCollidesWithNothing) {
    EXPECT_FALSE(kids::polygonCollision(Polygon(), box(0, 0, 10, 10)));
    EXPECT_FALSE(kids::polygonCollision(box(0, 0, 10, 10), Polygon()));
    EXPECT_FALSE(kids::polygonCircleCollision(Polygon(), Circle({0, 0}, 5)));
}

TEST(PolygonCircleCollision, SidesCornersAndGaps) {
    const Polygon square = box(0, 0, 10, 10);
    struct Case {
        Circle circle;
        bool hit;
    };
    for (const Case& c : {Case{{{5, 5}, 1}, true},                                       // inside
                          Case{{{-1, 5}, 1}, true},                                      // touching the left side
                          Case{{{-1.1f, 5}, 1}, false}, Case{{{-0.6f, 10.6f}, 1}, true}, // 0.85 from the corner
                          Case{{{-0.8f, 10.8f}, 1}, false}, // 1.13 from the corner: only the vertex axis separates
                          Case{{{20, 20}, 1}, false}}) {
        EXPECT_EQ(kids::polygonCircleCollision(square, c.circle), c.hit)
            << c.circle.center.x << "," << c.circle.center.y;
    }
}

TEST(RectangleCircleCollision, StrictSidesAndClosedCorners) {
    const Rectangle r(0, 10, 10, 0); // left, right, top, bottom
    struct Case {
        Vec2 center;
        float radius;
        bool hit;
    };
    for (const Case& c :
         {Case{{-1, 5}, 1, false}, // exactly touching a side
          Case{{-0.9f, 5}, 1, true}, Case{{11, 5}, 1, false}, Case{{5, 11}, 1, false}, Case{{5, -1}, 1, false},
          Case{{5, -0.9f}, 1, true}, Case{{-0.6f, 10.6f}, 1, true}, // corner region, inside the radius
          Case{{-0.8f, 10.8f}, 1, false},                           // corner region, outside it
          Case{{10.8f, -0.8f}, 1, false}, Case{{-3, -4}, 5, true},  // the corner lies exactly on the circle
          Case{{5, 5}, 0.5f, true}}) {
        EXPECT_EQ(kids::rectangleCircleCollision(r, Circle(c.center, c.radius)), c.hit)
            << c.center.x << "," << c.center.y;
    }
}

TEST(PolygonValue, VerticesAreAppendedAndReadBack) {
    Polygon p;
    p.addVec({1, 2});
    p.addVec({3, 4});
    ASSERT_EQ(p.getVecNum(), 2);
    EXPECT_EQ(p.getVectAt(1), Vec2(3, 4));
    const Polygon copy = p;
    p.addVec({5, 6});
    EXPECT_EQ(copy.getVecNum(), 2);
}
