/*
 * Implements the reference count together with the weak link and the autorelease pool that depend
 * on it. The last release() marks the link dead and deletes the object, while the link itself
 * lives until its last holder drops it. The pool only defers a release() and adds no reference of
 * its own.
 */
#include "engine/base/Ref.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

#include <algorithm>

namespace engine {

void detail::dropWeakLink(WeakLink* link) {
    if (link && --link->holders == 0) delete link;
}

Ref::~Ref() {
    if (!m_weakLink) return;
    m_weakLink->alive = false;
    detail::dropWeakLink(m_weakLink);
}

detail::WeakLink* Ref::getWeakLink() const {
    if (!m_weakLink) m_weakLink = new detail::WeakLink();
    return m_weakLink;
}

void Ref::retain() {
    ENGINE_ASSERT(m_referenceCount > 0, "retain of a released object");
    ++m_referenceCount;
}

void Ref::release() {
    ENGINE_ASSERT(m_referenceCount > 0, "release of a released object");
    // The assertion logs and carries on, so without this return the unsigned count would wrap
    // round from 0.
    if (m_referenceCount == 0) {
        return;
    }
    if (--m_referenceCount == 0) {
        // Watchers read null from the start of the destruction, not only once the base is reached.
        if (m_weakLink) m_weakLink->alive = false;
        delete this;
    }
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance().addObject(this);
    return this;
}

AutoreleasePool& AutoreleasePool::getInstance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::addObject(Ref* object) { m_objects.push_back(object); }

void AutoreleasePool::clear() {
    // Swapping the list out first keeps the loop valid when a destructor autoreleases something,
    // which then lands in the emptied m_objects.
    std::vector<Ref*> draining;
    draining.swap(m_objects);
    for (Ref* object : draining) {
        object->release();
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

} // namespace engine
