#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The heart group of the bar: the count, the refill countdown (or the full text), the unlimited badge
// with its countdown, and the plus button shown while hearts are missing.
class UpdateHeart : public engine::Component {
public:
    static constexpr const char* Full = "FULL";

    engine::Ref<engine::GameObject> ObjHeartPlusButton;
    engine::Ref<engine::GameObject> ObjUnlimitHeart;
    engine::Ref<engine::Text> TextHeartCount;
    engine::Ref<engine::Text> TextHeartRefillTime;
    engine::Ref<engine::GameObject> TweenHeartImage;
    engine::Tween tweenerHeart;
    engine::Vector3 baseHeartImageLocalPosition;

    void ShakeStartIcon() {}
    void ShakeStopIcon();

protected:
    void OnStarted() override;
    void OnLateFrame() override;
};
