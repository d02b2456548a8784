/*
 * Runs coroutines frame by frame through a list of entries. Start takes a coroutine over and runs
 * it to its first wait; the wait writes its kind, frame and deadline into the entry, and Update
 * resumes the entry once Ready finds the wait over. In an entry, current follows the innermost
 * nested coroutine while top stays the outermost one. Stopping or finishing only marks an entry,
 * and Reap frees its frame later, when no routine is executing.
 */
#include "engine/Routine.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

// The coroutine still reaches its final suspend after this, where the failed flag ends the whole
// entry instead of resuming an awaiting parent.
void Routine::promise_type::unhandled_exception() noexcept {
    Log::Error("a routine ended with an exception");
    if (entry) entry->failed = true;
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    RoutineEntry* e = p.entry;
    if (p.continuation && e && !e->failed) {
        // The continuation was stored from a Routine handle in NestedAwaiter, so its address
        // converts back to the typed one.
        e->current = Handle::from_address(p.continuation.address());
        return p.continuation;
    }
    if (e) {
        e->current = nullptr;
        e->scheduler->NoteEnded();
        e->ended = true;
        if (e->failed)
            e->status->stopped = true;
        else
            e->status->done = true;
    }
    // Hands control back to the resume call in the scheduler. The frame stays suspended at its end
    // until it is destroyed.
    return std::noop_coroutine();
}

// The child shares its parent's entry, so its waits are timed there. Returning its handle starts
// it at once, without losing a frame.
std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    auto& cp = child.h_.promise();
    cp.entry = parent.promise().entry;
    cp.continuation = parent;
    if (cp.entry) cp.entry->current = child.h_;
    return child.h_;
}

namespace detail {
void Suspend(Routine::Handle h, WaitKind kind, double amount, std::function<bool()> pred) {
    RoutineEntry* e = h.promise().entry;
    if (!e) return;
    const Time& t = e->scheduler->GetTime();
    e->kind = kind;
    e->suspendFrame = t.frameCount;
    e->predicate = std::move(pred);
    // The deadline counts from the moment of suspension: waiting 0.5 seconds at time 2.0 gives
    // 2.5.
    if (kind == WaitKind::ScaledSeconds) e->deadline = t.time + amount;
    if (kind == WaitKind::RealSeconds) e->deadline = t.unscaledTime + amount;
}

void SuspendOneFrame(Routine::Handle h) {
    RoutineEntry* e = h.promise().entry;
    if (!e) return;
    e->kind = WaitKind::NextFrame;
    e->suspendFrame = e->scheduler->GetTime().frameCount;
}
}  // namespace detail

RoutineScheduler::~RoutineScheduler() {
    // Frames are destroyed top-down; nested frames belong to the awaiter in their parent.
    for (auto& e : entries_)
        if (e->top) e->top.destroy();
}

RoutineHandle RoutineScheduler::Start(Routine r, Component* owner) {
    if (!r.Valid()) return {};
    auto entry = std::make_unique<RoutineEntry>();
    RoutineEntry* e = entry.get();
    e->top = r.Release();
    e->current = e->top;
    e->top.promise().entry = e;
    e->scheduler = this;
    if (owner) {
        e->owner = owner;
        e->ownerLife = owner->Life();
        e->hasOwner = true;
    }
    // Listed before the first resume, because the routine may itself start or stop routines. The
    // entry is on the heap, so e stays valid when the vector grows.
    entries_.push_back(std::move(entry));
    RoutineHandle handle(e->status);
    Resume(*e);
    return handle;
}

void RoutineScheduler::Resume(RoutineEntry& e) {
    // Only the waits on a condition hold a predicate.
    if (e.kind == WaitKind::Until || e.kind == WaitKind::While) e.predicate = nullptr;
    e.kind = WaitKind::None;
    // A count, not a flag: a running routine can start another, and Reap must hold off until the
    // outermost one has returned.
    ++executing_;
    e.current.resume();
    --executing_;
}

// A routine may stop itself: it is only marked here, runs on to its next suspension and is not
// resumed again.
void RoutineScheduler::Stop(const RoutineHandle& h) {
    if (!h.Valid()) return;
    for (auto& e : entries_)
        if (e->status == h.Status() && !e->ended) {
            e->MarkStopped();
            ended_ = true;
        }
    Reap();
}

void RoutineScheduler::StopAllOwnedBy(const Component* owner) {
    for (auto& e : entries_)
        if (e->hasOwner && e->owner == owner && !e->ended) {
            e->MarkStopped();
            ended_ = true;
        }
    Reap();
}

void RoutineScheduler::StopAll() {
    for (auto& e : entries_)
        if (!e->ended) {
            e->MarkStopped();
            ended_ = true;
        }
    Reap();
}

bool RoutineScheduler::Ready(const RoutineEntry& e) const {
    const Time& t = *time_;
    // A wait ends on a later frame at the earliest, so even zero seconds entered in frame 10 lasts
    // until frame 11.
    if (t.frameCount <= e.suspendFrame) return false;
    // Absorbs rounding in summed frame times: 2.4999995 already meets a deadline of 2.5.
    constexpr double kEps = 1e-6;
    switch (e.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame:
            return true;
        case WaitKind::ScaledSeconds:
            return t.time + kEps >= e.deadline;
        case WaitKind::RealSeconds:
            return t.unscaledTime + kEps >= e.deadline;
        case WaitKind::Until:
            return !e.predicate || e.predicate();
        case WaitKind::While:
            return !e.predicate || !e.predicate();
    }
    return true;
}

namespace {
constexpr std::size_t kFramesAhead = 16;
}

void RoutineScheduler::Update() {
    // Routines started during the sweep land past n; Start has already run them to their first
    // wait.
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Fetch ahead the frames that will be resumed; the entries stream in by themselves.
        if (i + kFramesAhead < n) __builtin_prefetch(entries_[i + kFramesAhead]->current.address());
        RoutineEntry& e = *entries_[i];
        if (e.ended) continue;
        // Deactivating an object stops its components' routines at once (and an inactive object cannot
        // start one), so an owner that still lives is active: only its life needs checking here.
        if (e.hasOwner) {
            if (!e.ownerLife.Alive()) {
                e.MarkStopped();
                ended_ = true;
                continue;
            }
        }
        if (!Ready(e)) continue;
        Resume(e);
    }
    Reap();
}

void RoutineScheduler::Reap() {
    // The ended_ flag stays set, so a later call does the work.
    if (executing_ > 0) return;
    // Destroying a frame may run destructors that end or start other routines; repeat until stable.
    while (ended_) {
        // Cleared before the work, so a stop made by a destructor below sets it again and brings
        // another pass.
        ended_ = false;
        std::vector<std::unique_ptr<RoutineEntry>> dead;
        std::size_t kept = 0;
        // Compacts in place and keeps the order: A, ended B, C becomes A, C.
        for (auto& e : entries_) {
            if (e->ended)
                dead.push_back(std::move(e));
            else
                entries_[kept++] = std::move(e);
        }
        entries_.resize(kept);
        if (dead.empty()) continue;
        // Makes a Reap called from a destructor return at once instead of re-entering this loop.
        ++executing_;
        for (auto& d : dead)
            if (d->top) d->top.destroy();
        --executing_;
    }
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->ended; }));
}

}  // namespace engine
