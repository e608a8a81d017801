#pragma once
#include "engine/base/Ref.h"
#include "engine/math/Vec2.h"

namespace engine {

/// One finger on the screen, in world (design) coordinates.
class Touch : public Ref {
public:
    Touch() = default;

    int getId() const { return m_id; }
    Vec2 getLocation() const { return m_location; }
    Vec2 getPreviousLocation() const { return m_previousLocation; }
    Vec2 getStartLocation() const { return m_startLocation; }
    /// Location minus previous location.
    Vec2 getDelta() const { return m_location - m_previousLocation; }

    /// Begins the touch at a point (previous and start location = the point).
    void setTouchInfo(int id, const Vec2& location);
    /// Moves it: the old location becomes the previous one.
    void moveTo(const Vec2& location);

private:
    int m_id = 0;
    Vec2 m_location;
    Vec2 m_previousLocation;
    Vec2 m_startLocation;
};

} // namespace engine
