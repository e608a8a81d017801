// The two handles to a reference-counted object, and the one way to make one.
//
//   --- RefPtr ---   owning: holds one reference, retained on copy, released on destruction
//   --- WeakRef ---  observing: reads null once the object is gone
//   --- create ---   construct, init, autorelease; null (object destroyed) when init fails;
//                    createOwned: the same held by a RefPtr alone, without the pool
//
//   class Shelf : public engine::Node {
//       engine::RefPtr<engine::Action> m_glide;    // kept alive while the shelf is
//       engine::WeakRef<kids::KDDialog> m_dialog;  // a dialog the shelf may have to dismiss
//   };
//   m_glide = engine::MoveTo::create(0.2f, home);  // an autoreleased result: retained here
//   if (kids::KDDialog* open = m_dialog.get()) open->dismiss();
//
// A bare pointer is for the length of a call; a member that keeps an object holds a
// RefPtr, one that only looks at it a WeakRef.
#pragma once
#include "engine/base/Ref.h"

#include <cstddef>
#include <type_traits>
#include <utility>

namespace engine {

// --- RefPtr ---

template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    /// Takes a reference of its own (create() results are autoreleased: the pool keeps its one).
    RefPtr(T* object) : m_object(object) {
        if (m_object) m_object->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.m_object) {}
    RefPtr(RefPtr&& o) noexcept : m_object(o.m_object) { o.m_object = nullptr; }
    template <typename U, typename = std::enable_if_t<std::is_convertible<U*, T*>::value>>
    RefPtr(const RefPtr<U>& o) : RefPtr(o.get()) {}
    ~RefPtr() { reset(); }

    /// Takes over the reference the caller holds (an object fresh from `new`) without adding one.
    static RefPtr adopt(T* object) {
        RefPtr handle;
        handle.m_object = object;
        return handle;
    }

    // reset() takes the new reference before it drops the old one, so self-assignment is safe.
    RefPtr& operator=(const RefPtr& o) { // NOLINT(bugprone-unhandled-self-assignment)
        reset(o.m_object);
        return *this;
    }
    RefPtr& operator=(RefPtr&& o) noexcept {
        if (this != &o) {
            T* old = m_object;
            m_object = o.m_object;
            o.m_object = nullptr;
            if (old) old->release();
        }
        return *this;
    }
    RefPtr& operator=(T* object) {
        reset(object);
        return *this;
    }
    RefPtr& operator=(std::nullptr_t) {
        reset();
        return *this;
    }

    /// Retains the new object before releasing the old one, so handing in the same object is safe.
    void reset(T* object = nullptr) {
        if (object) object->retain();
        T* old = m_object;
        m_object = object;
        if (old) old->release();
    }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    operator T*() const { return m_object; }

private:
    T* m_object = nullptr;
};

/// RefPtr<T>::adopt, for objects that come from `new` or a `new...()` factory of the caller's own.
template <typename T>
RefPtr<T> adopt(T* object) {
    return RefPtr<T>::adopt(object);
}

/// Keeps the object alive until the autorelease pool next drains (the end of the frame), so a
/// callback may take it off the stage, and so drop its last owner, and still run to its end.
inline void holdUntilPoolDrains(Ref* object) {
    object->retain();
    object->autorelease();
}

// --- WeakRef ---

template <typename T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(std::nullptr_t) {}
    WeakRef(T* object) { reset(object); }
    WeakRef(const WeakRef& o) : m_object(o.m_object), m_link(o.m_link) {
        if (m_link) ++m_link->holders;
    }
    WeakRef& operator=(const WeakRef& o) {
        if (this != &o) {
            WeakRef copy(o);
            std::swap(m_object, copy.m_object);
            std::swap(m_link, copy.m_link);
        }
        return *this;
    }
    WeakRef& operator=(T* object) {
        reset(object);
        return *this;
    }
    WeakRef& operator=(std::nullptr_t) {
        reset();
        return *this;
    }
    ~WeakRef() { drop(); }

    void reset(T* object = nullptr) {
        drop();
        if (!object) return;
        m_object = object;
        m_link = object->getWeakLink();
        ++m_link->holders;
    }

    /// The object, or null once it has been destroyed.
    T* get() const { return m_link && m_link->alive ? m_object : nullptr; }
    T* operator->() const { return get(); }
    operator T*() const { return get(); }

private:
    void drop() {
        detail::dropWeakLink(m_link);
        m_link = nullptr;
        m_object = nullptr;
    }

    T* m_object = nullptr;
    detail::WeakLink* m_link = nullptr;
};

// --- create ---

/// Befriended by classes whose constructor or initialiser is not public, so create<T>
/// may build them.
struct Creation {
    template <typename T>
    static T* construct() {
        return new T();
    }
    template <typename T, typename... Args>
    static bool init(T* object, Args&&... args) {
        return object->init(std::forward<Args>(args)...);
    }
    template <typename T, typename Init, typename... Args>
    static bool initWith(T* object, Init initialiser, Args&&... args) {
        return (object->*initialiser)(std::forward<Args>(args)...);
    }
};

namespace detail {
template <typename... Args>
struct StartsWithInitialiser : std::false_type {};
template <typename First, typename... Rest>
struct StartsWithInitialiser<First, Rest...> : std::is_member_function_pointer<std::decay_t<First>> {};
template <typename T, typename = void>
struct HasInit : std::false_type {};
template <typename T>
struct HasInit<T, std::void_t<decltype(std::declval<T&>().init())>> : std::true_type {};
template <typename T, typename... Args>
struct IsInitialisingCall : std::false_type {};
template <typename T, typename Call>
struct IsInitialisingCall<T, Call> : std::is_invocable_r<bool, Call, T*> {};

/// Constructs and initialises as create() says; the caller holds the one reference.
template <typename T, typename... Args>
T* constructAndInit(Args&&... args) {
    T* object = Creation::construct<T>();
    bool ok = false;
    if constexpr (StartsWithInitialiser<Args...>::value) {
        ok = Creation::initWith(object, std::forward<Args>(args)...);
    } else if constexpr (IsInitialisingCall<T, Args...>::value) {
        ok = (std::forward<Args>(args)(object), ...);
    } else if constexpr (sizeof...(Args) == 0 && !HasInit<T>::value) {
        ok = true; // nothing to initialise
    } else {
        ok = Creation::init(object, std::forward<Args>(args)...);
    }
    if (!ok) {
        object->release();
        return nullptr;
    }
    return object;
}
} // namespace detail

/// Constructs a T, runs `init(args...)` (or, when the first argument is a member function
/// of T, that initialiser with the rest; or, when the only argument is a call taking the T,
/// that call: for overloaded initialisers; a T without init() needs none), hands the object to the autorelease pool and
/// returns it. When the initialiser fails the object is destroyed and the result is null.
template <typename T, typename... Args>
T* create(Args&&... args) {
    T* object = detail::constructAndInit<T>(std::forward<Args>(args)...);
    if (object) object->autorelease();
    return object;
}

/// The same, without the pool: the object goes as soon as the last RefPtr to it does, not
/// at the end of the frame. For large objects used and dropped within one call.
template <typename T, typename... Args>
RefPtr<T> createOwned(Args&&... args) {
    return RefPtr<T>::adopt(detail::constructAndInit<T>(std::forward<Args>(args)...));
}

} // namespace engine
