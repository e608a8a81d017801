#include "engine/events/Touch.h"

#include "engine/scene/Node.h"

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

// The node's side of a touch lives here: nodes sit a floor below touches and do not include them.
Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2();
}

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
    return touch ? convertToNodeSpaceAR(touch->getLocation()) : Vec2();
}

} // namespace engine
