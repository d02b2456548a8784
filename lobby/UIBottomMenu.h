#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"

namespace engine {
class RectTransform;
}
class UIBottomMenuItem;

// The lobby's tab bar: five tabs laid out with a wide selected tab and a highlight behind it.
class UIBottomMenu : public engine::Component {
public:
    enum class eUIBottomMenuType : int { Episode = 0, Shop = 1, Home = 2, Ranking = 3, Setting = 4 };

    engine::Ref<engine::RectTransform> trSelectBg;
    std::vector<engine::Ref<UIBottomMenuItem>> listItems;
    float BG_DEFAULT_WIDTH = 124;
    float BG_SELECT_WIDTH = 244;
    float BOTTOM_DEFAULT_X = -300;
    float DISTANCE_X = 120;
    float DISTANCE_SELECT_X = 180;
    int SelectId = 2;
    engine::Event<int> DispatchEvent;
    bool IsLock = false;

    // A tab was tapped.
    void ChangeBottomPress(int tab);
    // Selects a tab from outside without raising the event.
    void ChangeOutPressBottom(int tab);
    void SetLock(bool locked) { IsLock = locked; }
    void ChangeBottomItem();

protected:
    void OnStarted() override;
};
