#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Image;
class ParticleSystem;
class Transform;
}  // namespace engine

// A coin icon that homes in on a target point (screen space) and runs an action on arrival.
class WingEffect : public engine::Component {
public:
    float _moveSpeed = 1000;
    // Turn rate, degrees per second.
    float _angle = 360;
    float _homingTime = 0;
    engine::Ref<engine::Transform> _transform;
    bool _update = false;
    engine::Ref<engine::Image> _imgIcon;
    engine::Vector3 _trEndPos{};
    engine::Ref<engine::ParticleSystem> _particle;
    std::function<void()> _actionCallback;

    void Init(engine::Vector3 start, engine::Vector3 end, std::function<void()> arrival, float speed);
    void ChangeIcon(const std::string& sprite);
    // Degrees from the icon's position towards the target.
    float GetHomingAngle() const;

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    float flight_ = 0;
};
