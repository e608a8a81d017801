#pragma once
#include <cstddef>
#include <vector>

namespace engine {

class Ref;

/// The one pool of the process, drained by the director after every frame.
class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();

    void addObject(Ref* object);
    /// Releases every pooled object once. Objects autoreleased while draining
    /// wait for the next drain.
    void clear();
    bool contains(const Ref* object) const;
    size_t size() const { return m_objects.size(); }

private:
    AutoreleasePool() = default;
    std::vector<Ref*> m_objects;
};

} // namespace engine
