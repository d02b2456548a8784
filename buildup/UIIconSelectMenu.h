#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Toggle;
class World;
class GameObject;
}  // namespace engine

namespace QelBuildUp {

// The lobby's variant chooser: three toggles, one per variant of the object just built, and OK.
class UIIconSelectMenu : public engine::Component {
public:
    static constexpr float kSlideFrom = -200;
    static constexpr float kSlideSeconds = 0.5f;

    std::vector<engine::Ref<engine::Toggle>> listToggle;
    int currentMenuObjectIndex = 0;
    int lastSelectIndex = 1;
    bool isShow = false;

    void ShowMenu(int objectIndex);
    void HideMenu();
    void OnPressToggle(bool changed);
    void OnPressOk();

    // The chooser panel at the bottom of a lobby canvas, hidden.
    static UIIconSelectMenu* Build(engine::World& w, engine::GameObject* parent);

private:
    float homeY_ = 0;
    bool haveHome_ = false;
};

}  // namespace QelBuildUp
