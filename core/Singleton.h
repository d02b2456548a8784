#pragma once

#include <memory>

// A plain singleton that is not a component: made on first use and kept for the run.
template <class T>
class Singleton {
public:
    static T& Instance() {
        if (!s_Instance) s_Instance = std::make_unique<T>();
        return *s_Instance;
    }

protected:
    inline static std::unique_ptr<T> s_Instance;
};
