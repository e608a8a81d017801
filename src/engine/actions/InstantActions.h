#pragma once
// Actions that act at once; in a sequence they run when their turn comes.
#include "engine/actions/Action.h"

#include <functional>

namespace engine {

/// Calls a function.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(const std::function<void()>& function);
    void update(float t) override;

protected:
    CallFunc() = default;
    friend struct Creation;
    std::function<void()> m_function;
};

/// Calls a function with the target node.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(const std::function<void(Node*)>& function);
    void update(float t) override;

protected:
    CallFuncN() = default;
    friend struct Creation;
    std::function<void(Node*)> m_function;
};

class Show : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;
};

/// Removes the target from its parent (with clean-up, so the sequence stops there).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();
    void update(float t) override;
};

} // namespace engine
