#pragma once

namespace kids {

/// Process-wide instance created on first use; the function-local static makes
/// the creation thread-safe and destroys the instance at process exit.
template <typename T>
class SingleTon {
public:
    static T* getInstance() {
        static T instance;
        return &instance;
    }

protected:
    SingleTon() = default;
    ~SingleTon() = default;
};

} // namespace kids
