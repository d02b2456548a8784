#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

class World;

enum class PointerPhase { Down, Move, Up };

struct PointerInput {
    int pointerId = 0;
    PointerPhase phase = PointerPhase::Down;
    Vector2 position{};
};

// Polled pointer and keyboard state. Whoever drives the world (tests, the script runner, the window)
// pushes raw input; it is queued and applied at the start of the next frame (FrameStage::BeginFrame), so
// every hook of a frame sees the same state. Screen positions are pixels from the bottom left, y up.
// Keys are named ("Q", "Escape"); "Back", the device back key, is the same key as "Escape".
class Input {
public:
    // The world's input, installed (with its frame hook) on first use.
    static Input& Of(World& w);
    // The input of the current world.
    static Input& Get();

    void PushPointerDown(float x, float y, int pointerId = 0);
    void PushPointerMove(float x, float y, int pointerId = 0);
    void PushPointerUp(float x, float y, int pointerId = 0);
    // A press and release at the same point within one frame.
    void PushTap(float x, float y, int pointerId = 0);
    void PushKeyDown(std::string_view key);
    void PushKeyUp(std::string_view key);

    // With multi-touch off only the first pointer down counts; other pointers are ignored until it lifts.
    bool multiTouchEnabled = true;

    Vector2 PointerPosition(int pointerId = 0) const;
    // Went down / up during this frame; held at the end of the frame's input.
    bool GetPointerDown(int pointerId = 0) const;
    bool GetPointerUp(int pointerId = 0) const;
    bool GetPointer(int pointerId = 0) const;
    int TouchCount() const;
    bool GetKeyDown(std::string_view key) const;
    bool GetKeyUp(std::string_view key) const;
    bool GetKey(std::string_view key) const;

    // This frame's pointer events in the order they were pushed (after the multi-touch filter).
    const std::vector<PointerInput>& FramePointerEvents() const { return frameEvents_; }

    // Applies the queued input; the world's BeginFrame hook calls it.
    void BeginFrame();

private:
    struct PointerState {
        Vector2 position{};
        bool held = false, down = false, up = false;
    };
    struct KeyEvent {
        std::string key;
        bool down;
    };
    static std::string Canonical(std::string_view key);

    std::vector<PointerInput> queue_;
    std::vector<KeyEvent> keyQueue_;
    std::vector<PointerInput> frameEvents_;
    std::map<int, PointerState> pointers_;
    std::set<std::string> keysHeld_, keysDown_, keysUp_;
    int trackedPointer_ = -1;
};

}  // namespace engine
