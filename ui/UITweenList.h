#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/tween/TweenAnimation.h"

// Tweens of a popup's template that play together at open (and at close), each after its own delay.
class UITweenList : public engine::Component {
public:
    std::vector<engine::Ref<engine::TweenAnimation>> m_listTweenClose;
    std::vector<engine::Ref<engine::TweenAnimation>> m_listTweenOpen;

    void PlayTweenListOpen();
    void PlayTweenListClose();

protected:
    // Orders both lists by start delay, largest first, and leaves every tween switched off at its start.
    void OnCreated() override;
};

// Plays the lists of several tween lists at once.
class UITweenListPlayer : public engine::Component {
public:
    std::vector<engine::Ref<UITweenList>> arrUITweenList;

    void PlayTweenListOpen();
    void PlayTweenListClose();
};
