/*
 * Turns pushed pointer and key events into state that can be polled for a whole frame. The Push
 * methods just append to queues; BeginFrame clears the last frame's down and up marks, then
 * replays the queues in order into the pointer map, the key sets and the frame's event list. The
 * getters read that result, so a push shows up after the next BeginFrame.
 */
#include "engine/input/Input.h"

#include <memory>

#include "engine/World.h"

namespace engine {

Input& Input::Of(World& w) {
    if (auto* in = w.GetService<Input>()) return *in;
    auto in = std::make_shared<Input>();
    Input* raw = in.get();
    w.SetService<Input>(std::move(in));
    // The hook keeps a plain pointer, relying on the world to hold the service for as long as its
    // hooks run.
    w.AddStageHook(FrameStage::BeginFrame, [raw] { raw->BeginFrame(); });
    return *raw;
}

Input& Input::Get() {
    if (World* w = World::Current()) return Of(*w);
    // Without a current world there is no frame hook, so input pushed here stays queued until
    // someone calls BeginFrame.
    static Input fallback;
    return fallback;
}

void Input::PushPointerDown(float x, float y, int id) {
    queue_.push_back({id, PointerPhase::Down, {x, y}});
}
void Input::PushPointerMove(float x, float y, int id) {
    queue_.push_back({id, PointerPhase::Move, {x, y}});
}
void Input::PushPointerUp(float x, float y, int id) {
    queue_.push_back({id, PointerPhase::Up, {x, y}});
}
void Input::PushTap(float x, float y, int id) {
    PushPointerDown(x, y, id);
    PushPointerUp(x, y, id);
}

// Applied both when keys are pushed and when they are queried, so either name finds the same
// entry.
std::string Input::Canonical(std::string_view key) {
    if (key == "Back") return "Escape";
    return std::string(key);
}

void Input::PushKeyDown(std::string_view key) {
    keyQueue_.push_back({Canonical(key), true});
}
void Input::PushKeyUp(std::string_view key) {
    keyQueue_.push_back({Canonical(key), false});
}

void Input::BeginFrame() {
    frameEvents_.clear();
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        // A finger with id 3 lifted in one frame still reports up during that frame; its entry
        // goes at the start of the next.
        it->second.down = it->second.up = false;
        // Lifted pointers keep their last position for polling; forget other ids once lifted.
        if (!it->second.held && it->first != 0)
            it = pointers_.erase(it);
        else
            ++it;
    }
    keysDown_.clear();
    keysUp_.clear();

    auto queue = std::move(queue_);
    queue_.clear();
    for (const PointerInput& e : queue) {
        PointerState& st = pointers_[e.pointerId];
        if (!multiTouchEnabled) {
            // While pointer 0 is tracked, a press by pointer 1 is skipped here, and its moves and
            // release fail the next test because the tracked id is still 0.
            if (e.phase == PointerPhase::Down && trackedPointer_ >= 0 && trackedPointer_ != e.pointerId)
                continue;
            if (e.phase != PointerPhase::Down && trackedPointer_ != e.pointerId) continue;
        }
        if (e.phase == PointerPhase::Down) {
            if (st.held) continue;  // a second press without a release is noise
            st.held = true;
            st.down = true;
            // Tracked even with multi-touch on, so switching it off during a press already knows
            // which pointer counts.
            if (trackedPointer_ < 0) trackedPointer_ = e.pointerId;
        } else if (e.phase == PointerPhase::Move) {
            if (!st.held) {
                st.position = e.position;  // hover: position only
                continue;
            }
        } else {
            // A release without a press raises no up mark and no event.
            if (!st.held) continue;
            st.held = false;
            st.up = true;
            if (trackedPointer_ == e.pointerId) trackedPointer_ = -1;
        }
        st.position = e.position;
        frameEvents_.push_back(e);
    }

    auto keys = std::move(keyQueue_);
    keyQueue_.clear();
    for (const KeyEvent& k : keys) {
        if (k.down) {
            // Insert succeeds just for a key not already held, so auto-repeat doesn't raise
            // key-down again. A key pressed and released within one frame ends in both the down
            // and up sets but not in the held set.
            if (keysHeld_.insert(k.key).second) keysDown_.insert(k.key);
        } else if (keysHeld_.erase(k.key)) {
            keysUp_.insert(k.key);
        }
    }
}

Vector2 Input::PointerPosition(int id) const {
    auto it = pointers_.find(id);
    return it == pointers_.end() ? Vector2{} : it->second.position;
}

bool Input::GetPointerDown(int id) const {
    auto it = pointers_.find(id);
    return it != pointers_.end() && it->second.down;
}

bool Input::GetPointerUp(int id) const {
    auto it = pointers_.find(id);
    return it != pointers_.end() && it->second.up;
}

bool Input::GetPointer(int id) const {
    auto it = pointers_.find(id);
    return it != pointers_.end() && it->second.held;
}

// Counts pointers lifted this frame as well, so a tap that fits in one frame still gives 1; a
// hovering pointer isn't counted.
int Input::TouchCount() const {
    int n = 0;
    for (auto& [id, st] : pointers_)
        if (st.held || st.up) ++n;
    return n;
}

bool Input::GetKeyDown(std::string_view key) const {
    return keysDown_.count(Canonical(key)) > 0;
}
bool Input::GetKeyUp(std::string_view key) const {
    return keysUp_.count(Canonical(key)) > 0;
}
bool Input::GetKey(std::string_view key) const {
    return keysHeld_.count(Canonical(key)) > 0;
}

}  // namespace engine
