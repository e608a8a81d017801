/*
 * Wraps a std::vector of pointers so that an entry and its reference come and go together. Adding
 * an entry retains it and removing one releases it, while moves and swaps carry the references
 * over with the counts untouched. Null is refused on the way in, so the loops call through entries
 * without checking. Removal takes the entry out of the list before releasing it, because the
 * release may run a destructor that reaches this list again.
 */
#pragma once
#include "engine/base/Ref.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

/// A list of reference-counted objects that holds one reference to each entry.
/// T is a pointer type: `Vector<Node*>`.
template <typename T>
class Vector {
public:
    Vector() = default;
    Vector(const Vector& o) : m_items(o.m_items) { retainAll(); }
    Vector(Vector&& o) noexcept : m_items(std::move(o.m_items)) { o.m_items.clear(); }
    Vector& operator=(const Vector& o) {
        if (this != &o) {
            // The copy retains the new entries before the old ones are released on its way out, so
            // an object in both lists survives.
            Vector copy(o);
            swap(copy);
        }
        return *this;
    }
    Vector& operator=(Vector&& o) noexcept {
        if (this != &o) {
            clear();
            m_items = std::move(o.m_items);
            o.m_items.clear();
        }
        return *this;
    }
    ~Vector() { clear(); }

    size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    // at() throws std::out_of_range for a bad index; operator[], front() and back() do no
    // checking.
    T at(size_t index) const { return m_items.at(index); }
    T operator[](size_t index) const { return m_items[index]; }
    T front() const { return m_items.front(); }
    T back() const { return m_items.back(); }
    bool contains(T object) const { return std::find(m_items.begin(), m_items.end(), object) != m_items.end(); }
    /// Index of the first occurrence, or -1.
    long getIndex(T object) const {
        auto it = std::find(m_items.begin(), m_items.end(), object);
        return it == m_items.end() ? -1 : static_cast<long>(it - m_items.begin());
    }

    void pushBack(T object) {
        if (!object) return;
        object->retain();
        m_items.push_back(object);
    }
    void insert(size_t index, T object) {
        if (!object) return;
        object->retain();
        // An index past the end appends: insert(9, x) on three entries places x at index 3.
        m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(std::min(index, m_items.size())), object);
    }
    void popBack() {
        if (m_items.empty()) return;
        T last = m_items.back();
        m_items.pop_back();
        last->release();
    }
    void erase(size_t index) {
        if (index >= m_items.size()) return;
        T object = m_items[index];
        m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index));
        object->release();
    }
    /// Removes the first occurrence (or every one).
    void eraseObject(T object, bool all = false) {
        for (size_t i = 0; i < m_items.size();) {
            if (m_items[i] == object) {
                // Erasing shifts the next entry into slot i, so i stays put; with all set, [a, a,
                // b] loses both a's at i = 0.
                erase(i);
                if (!all) return;
            } else {
                ++i;
            }
        }
    }
    void clear() {
        std::vector<T> items;
        items.swap(m_items);
        for (T object : items) object->release();
    }
    void swap(Vector& o) noexcept { m_items.swap(o.m_items); }

    // Iterators point straight into m_items, so adding or removing entries during a loop can
    // invalidate them.
    typename std::vector<T>::const_iterator begin() const { return m_items.begin(); }
    typename std::vector<T>::const_iterator end() const { return m_items.end(); }
    const std::vector<T>& asStdVector() const { return m_items; }

private:
    void retainAll() {
        for (T object : m_items) object->retain();
    }
    std::vector<T> m_items;
};

} // namespace engine
