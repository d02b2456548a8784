#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/BlockPool.h"
#include "engine/Ref.h"

namespace engine {

class Component;
struct Time;
class RoutineScheduler;
struct RoutineEntry;

// Shared between a running routine and the handles given out for it.
struct RoutineStatus {
    bool done = false;     // finished normally
    bool stopped = false;  // ended by its owner or by a stop call
    bool Ended() const { return done || stopped; }
};

// A timed routine: a C++20 coroutine that resumes once per frame when what it waits for is ready.
// A Routine object owns its coroutine until a scheduler takes it; `co_await` on a Routine runs it nested
// inside the awaiting one and resumes the awaiter as soon as it finishes.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    // Frames live in the block pool, next to the other frames of their kind.
    struct promise_type : PooledStorage {
        RoutineEntry* entry = nullptr;
        std::coroutine_handle<> continuation;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept;
    };

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(h_); }
    Handle Release() {
        Handle h = h_;
        h_ = nullptr;
        return h;
    }

    struct NestedAwaiter;
    NestedAwaiter operator co_await() && noexcept;

private:
    Handle h_;
};

// Runs the child inside the awaiting routine; the awaiter owns the child's frame until it is done.
struct Routine::NestedAwaiter {
    Routine child;
    bool await_ready() const noexcept { return !child.h_ || child.h_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}
};

inline Routine::NestedAwaiter Routine::operator co_await() && noexcept {
    return NestedAwaiter{std::move(*this)};
}

// Handle to a started routine: whether it still runs, and something to wait on.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineStatus> s) : status_(std::move(s)) {}
    bool Valid() const { return static_cast<bool>(status_); }
    bool IsRunning() const { return status_ && !status_->Ended(); }
    const std::shared_ptr<RoutineStatus>& Status() const { return status_; }

private:
    std::shared_ptr<RoutineStatus> status_;
};

enum class WaitKind { None, NextFrame, ScaledSeconds, RealSeconds, Until, While };

struct RoutineEntry : PooledStorage {
    // What each frame reads comes first, within one cache line.
    bool ended = false;  // mirrors status->Ended(), without reaching for the shared status
    bool hasOwner = false;
    bool failed = false;
    WaitKind kind = WaitKind::None;
    LifeMark ownerLife;
    std::int64_t suspendFrame = 0;
    Component* owner = nullptr;
    Routine::Handle current;
    RoutineScheduler* scheduler = nullptr;
    double deadline = 0;
    Routine::Handle top;
    std::function<bool()> predicate;
    std::shared_ptr<RoutineStatus> status = std::make_shared<RoutineStatus>();

    void MarkStopped() {
        status->stopped = true;
        ended = true;
    }
};

namespace detail {
struct WaitAwaiterBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};
void Suspend(Routine::Handle h, WaitKind kind, double amount, std::function<bool()> pred);
void SuspendOneFrame(Routine::Handle h);
}  // namespace detail

// Resume on the next frame.
struct NextFrame : detail::WaitAwaiterBase {
    void await_suspend(Routine::Handle h) const { detail::SuspendOneFrame(h); }
};
// Resume once this many seconds of scaled time have passed (never on the same frame).
struct WaitSeconds : detail::WaitAwaiterBase {
    double seconds;
    explicit WaitSeconds(double s) : seconds(s) {}
    void await_suspend(Routine::Handle h) const {
        detail::Suspend(h, WaitKind::ScaledSeconds, seconds, nullptr);
    }
};
// The same on unscaled time.
struct WaitRealSeconds : detail::WaitAwaiterBase {
    double seconds;
    explicit WaitRealSeconds(double s) : seconds(s) {}
    void await_suspend(Routine::Handle h) const {
        detail::Suspend(h, WaitKind::RealSeconds, seconds, nullptr);
    }
};
// Resume on the first later frame where the condition holds.
struct WaitUntil : detail::WaitAwaiterBase {
    std::function<bool()> pred;
    explicit WaitUntil(std::function<bool()> p) : pred(std::move(p)) {}
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) { detail::Suspend(h, WaitKind::Until, 0, std::move(pred)); }
};
// Resume on the first later frame where the condition no longer holds.
struct WaitWhile : detail::WaitAwaiterBase {
    std::function<bool()> pred;
    explicit WaitWhile(std::function<bool()> p) : pred(std::move(p)) {}
    void await_suspend(Routine::Handle h) { detail::Suspend(h, WaitKind::While, 0, std::move(pred)); }
};
// Wait for a separately started routine to end.
struct WaitRoutine : detail::WaitAwaiterBase {
    RoutineHandle handle;
    explicit WaitRoutine(RoutineHandle h) : handle(std::move(h)) {}
    bool await_ready() const { return !handle.IsRunning(); }
    void await_suspend(Routine::Handle h) {
        auto s = handle.Status();
        detail::Suspend(h, WaitKind::Until, 0, [s] { return !s || s->Ended(); });
    }
};

// Runs routines once per frame. The world has two: the main one, whose routines are owned by components,
// and a secondary one for routines no component owns.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time* time) : time_(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait. A null owner makes it ownerless.
    RoutineHandle Start(Routine r, Component* owner = nullptr);
    void Stop(const RoutineHandle& h);
    void StopAllOwnedBy(const Component* owner);
    void StopAll();
    // Resumes every routine whose wait is over.
    void Update();
    // Frees the frames of ended routines when nothing is executing.
    void Reap();
    std::size_t Count() const;

    const Time& GetTime() const { return *time_; }
    // A routine of this scheduler finished or was stopped: the next reap has work.
    void NoteEnded() { ended_ = true; }

private:
    bool Ready(const RoutineEntry& e) const;
    void Resume(RoutineEntry& e);

    const Time* time_;
    std::vector<std::unique_ptr<RoutineEntry>> entries_;
    int executing_ = 0;
    bool ended_ = false;
};

}  // namespace engine
