#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

// A multicast event owned by its publisher. Invoke calls the handlers registered when the call began,
// so a handler may add or remove handlers (itself included) while it runs.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Id = std::uint64_t;

    Id Add(Handler h) {
        Id id = ++nextId_;
        slots_.push_back({id, std::move(h)});
        return id;
    }
    void Remove(Id id) {
        std::erase_if(slots_, [id](const Slot& s) { return s.id == id; });
    }
    void Clear() { slots_.clear(); }
    bool Empty() const { return slots_.empty(); }
    std::size_t Count() const { return slots_.size(); }

    void Invoke(Args... args) const {
        auto snapshot = slots_;
        for (auto& s : snapshot) s.fn(args...);
    }

private:
    struct Slot {
        Id id;
        Handler fn;
    };
    std::vector<Slot> slots_;
    Id nextId_ = 0;
};

// A result callback that is called once and then cleared.
template <class... Args>
class OneShot {
public:
    void Set(std::function<void(Args...)> f) { fn_ = std::move(f); }
    bool IsSet() const { return static_cast<bool>(fn_); }
    void Clear() { fn_ = nullptr; }
    void Invoke(Args... args) {
        auto f = std::move(fn_);
        fn_ = nullptr;
        if (f) f(args...);
    }

private:
    std::function<void(Args...)> fn_;
};

}  // namespace engine
