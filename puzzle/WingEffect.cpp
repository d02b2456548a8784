/*
 * Flies an icon to a target by turning its heading a little each frame and moving it along its own
 * up direction. Init arms the flight; OnFrame steers, moves and tests for landing, then disarms,
 * returns the effect to the pool and runs the arrival action.
 */
#include "puzzle/WingEffect.h"

#include <cmath>

#include "engine/World.h"
#include "engine/ui/Image.h"
#include "puzzle/EffectPool.h"

namespace {

constexpr float kDegToRad = 3.14159265f / 180.0f;
constexpr float kArriveDistance = 20;
// A homing icon that circles its target instead of reaching it lands after this long anyway.
constexpr float kMaxFlightSeconds = 3;

float WrapDegrees(float d) {
    while (d > 180) d -= 360;
    while (d < -180) d += 360;
    return d;
}

}  // namespace

void WingEffect::OnCreated() {
    if (!_transform) _transform = GetTransform();
}

void WingEffect::Init(engine::Vector3 start, engine::Vector3 end, std::function<void()> arrival,
                      float speed) {
    engine::Transform* t = GetTransform();
    t->SetPosition(start);
    _trEndPos = end;
    _moveSpeed = speed;
    _actionCallback = std::move(arrival);
    _update = true;
    flight_ = 0;
    auto& rng = GetWorld().Rng();
    // Knocks the existing heading 50 to 100 degrees to one side, so the icon sets off in a curve.
    float turn = rng.Range(50.0f, 100.0f) * (rng.Range(0, 2) == 0 ? -1.0f : 1.0f);
    t->SetLocalRotationZ(t->LocalRotationZ() + turn);
}

void WingEffect::ChangeIcon(const std::string& sprite) {
    if (auto* img = _imgIcon.Get()) img->sprite = sprite;
}

float WingEffect::GetHomingAngle() const {
    engine::Vector3 p = GetTransform()->Position();
    // atan2 measures from the x axis but the icon flies along its up axis, hence the 90: a target
    // straight above gives 0, one to the left gives 90.
    return std::atan2(_trEndPos.y - p.y, _trEndPos.x - p.x) / kDegToRad - 90.0f;
}

void WingEffect::OnFrame() {
    if (!_update) return;
    float dt = GetWorld().GetTime().deltaTime;
    engine::Transform* t = GetTransform();
    _homingTime += dt;
    flight_ += dt;
    if (_homingTime > 0 && _angle > 0) {
        float rot = t->RotationZ();
        // Wrapping picks the shorter turn: from 170 to -170 the raw -340 becomes 20.
        float delta = WrapDegrees(GetHomingAngle() - rot);
        // At 360 degrees per second, a 0.02 s frame turns at most 7.2 degrees.
        float step = _angle * dt;
        if (delta > step) delta = step;
        if (delta < -step) delta = -step;
        t->SetRotationZ(rot + delta);
    }
    float rad = t->RotationZ() * kDegToRad;
    engine::Vector3 up{-std::sin(rad), std::cos(rad), 0};
    t->SetPosition(t->Position() + up * (_moveSpeed * dt));
    engine::Vector3 p = t->Position();
    float dx = _trEndPos.x - p.x, dy = _trEndPos.y - p.y;
    if (std::sqrt(dx * dx + dy * dy) <= kArriveDistance || flight_ >= kMaxFlightSeconds) {
        _update = false;
        if (auto* fx = GetComponent<VfxEffect>()) EffectPool::Instance()->ReturnObject(fx);
        if (_actionCallback) {
            // Runs a copy, because the action may call Init on this icon and replace the stored
            // function while it is running.
            auto action = _actionCallback;
            action();
        }
    }
}
