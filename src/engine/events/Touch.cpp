/*
 * Starting a touch makes its delta zero; moving it shifts the locations and leaves the start
 * location alone.
 */
#include "engine/events/Touch.h"

namespace engine {

void Touch::setTouchInfo(int id, const Vec2& location) {
    m_id = id;
    m_location = location;
    m_previousLocation = location;
    m_startLocation = location;
}

void Touch::moveTo(const Vec2& location) {
    m_previousLocation = m_location;
    m_location = location;
}

} // namespace engine
