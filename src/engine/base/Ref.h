#pragma once

namespace engine {

/// Intrusive reference count. A new object starts at one reference, owned by
/// whoever called `new`; `autorelease()` hands that reference to the pool,
/// which drops it at the end of the frame.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    /// Drops one reference; deletes the object when none is left.
    void release();
    /// Returns this; the pool releases it once when it is next drained.
    Ref* autorelease();
    unsigned getReferenceCount() const { return m_referenceCount; }

protected:
    Ref() = default;

private:
    unsigned m_referenceCount = 1;
};

/// Retains the new value before releasing the old one, so assigning the same object is safe.
template <typename T>
void safeAssign(T*& slot, T* value) {
    if (value) value->retain();
    if (slot) slot->release();
    slot = value;
}

/// Releases and erases the entries of a cache (a map to retained objects) that nobody but
/// the cache retains.
template <typename Map>
void releaseUnshared(Map& cache) {
    for (auto it = cache.begin(); it != cache.end();) {
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = cache.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
