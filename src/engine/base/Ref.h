#pragma once

namespace engine {

namespace detail {
/// Shared by an object and the weak handles that watch it: says whether the object is
/// still there. Freed when the object and every handle have let go of it.
struct WeakLink {
    bool alive = true;
    unsigned holders = 1; ///< the object itself, plus one per weak handle
};
/// Drops one holder; frees the link with its last one.
void dropWeakLink(WeakLink* link);
} // namespace detail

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
    /// The link weak handles share with this object (made on the first ask); see WeakRef.
    detail::WeakLink* getWeakLink() const;

protected:
    Ref() = default;

private:
    unsigned m_referenceCount = 1;
    mutable detail::WeakLink* m_weakLink = nullptr;
};

/// Erases the entries of a cache (a map to RefPtr) that nobody but the cache holds.
template <typename Map>
void releaseUnshared(Map& cache) {
    for (auto it = cache.begin(); it != cache.end();) {
        if (it->second->getReferenceCount() == 1) {
            it = cache.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
