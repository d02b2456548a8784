#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {

// What an animator is showing on a layer. normalizedTime counts whole plays: 1 is the end of the first
// play, and it keeps growing for a state that does not loop.
struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0;
    float length = 0;
    bool loop = false;
    bool IsName(std::string_view n) const { return name == n; }
};

// Stand-in for a state-machine animator: named states with lengths on layer 0, triggers that move between
// states through a transition table, and end-of-state transitions. It keeps the state and timing the game
// reads; it poses nothing.
class Animator : public Component {
public:
    struct State {
        std::string name;
        float length = 1;
        bool loop = false;
        float speed = 1;
    };
    // from "" matches any state; trigger "" fires when `from` has played to its end.
    struct Transition {
        std::string from;
        std::string to;
        std::string trigger;
    };

    void AddState(std::string name, float length, bool loop = false, float speed = 1);
    void AddTransition(std::string from, std::string to, std::string trigger = {});
    bool HasState(std::string_view name) const { return FindState(name) != nullptr; }
    // The state entered when the animator first becomes active; the first state added when empty.
    std::string defaultState;
    float speed = 1;
    bool unscaledTime = false;

    // Jumps to the state on layer 0 at the given normalized time; an unknown state changes nothing.
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0);
    // A trigger stays set until a transition from the current state uses it.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const { return triggers_.count(std::string(name)) > 0; }
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    const std::string& CurrentState() const { return current_; }

    // Advances by dt seconds (before the animator's own speed): triggers, time, end-of-state transitions.
    void Advance(float dt);

    Event<const std::string&> stateEntered;
    // Raised when a state reaches the end of a play.
    Event<const std::string&> stateFinished;

protected:
    void OnActivated() override;
    void OnLateFrame() override;

private:
    const State* FindState(std::string_view name) const;
    void Enter(const State& s, float normalizedTime);

    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::set<std::string, std::less<>> triggers_;
    std::string current_;
    float normalizedTime_ = 0;
};

}  // namespace engine
