#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "lobby/UIBottomMenu.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

// One tab of the bottom bar: a selected and a normal look over a background whose width changes.
class UIBottomMenuItem : public engine::Component {
public:
    static constexpr float kMoveSeconds = 0.2f;
    static constexpr float kBgHeight = 113;

    engine::Ref<engine::GameObject> objOn;
    engine::Ref<engine::GameObject> objOff;
    engine::Ref<engine::RectTransform> objbg;
    engine::Ref<engine::RectTransform> trParentBg;
    UIBottomMenu::eUIBottomMenuType itemType = UIBottomMenu::eUIBottomMenuType::Home;
    engine::Event<int> OnBottomMenu;
    bool IsItemSelect = false;

    void OnPressItem();
    void Active(float x, float width);
    void UnActive(float x, float width);

private:
    void Place(float x, float width, bool on);
};
