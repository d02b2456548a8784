#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace engine

// The party-time stage gauge: a slider over the streak steps with a marker per step that opens as the
// streak reaches it.
class PartyTimeGauge : public engine::Component {
public:
    struct TimeGaugeItem {
        int id = 0;
        engine::Ref<engine::GameObject> targetObj;
        engine::Ref<engine::GameObject> objOpen;
        engine::Ref<engine::GameObject> objClose;
        engine::Ref<engine::Animator> aniOpen;
        engine::Ref<engine::GameObject> particalShield;
        engine::Ref<engine::GameObject> particalExplosion;
        engine::Ref<engine::GameObject> objItem;
    };
    std::vector<TimeGaugeItem> listGauge;
    engine::Ref<engine::Text> textDesc;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Image> fillImage;
    int _nextId = 0;

    static constexpr const char* kOpenState = "UIPopupGameMessageStart";

    void Attack(int id, const std::string& color);
    void Attack(int id, bool isSuccess, const std::string& color);
    void Attack(int prevId, int nextId, const std::string& color);
    void SetGauge(int id);
    // An HTML colour text ("#RRGGBB", a colour name); anything else leaves the colour alone.
    void SetGaugeColor(const std::string& color);
    void SetGaugeColor(engine::Color color);
    void SetText(bool isView);
    void SetTargetEffect(int id);
    void NextClearEffectItem();
    void UnAttack();
};
