#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Image;
class SkeletonAnimation;
class Transform;
}  // namespace engine

// The look of a host character: its face follows the animation on track 0 of its skeleton (calm for
// "Normal" and "Idle", smiling for "Smile", surprised for "Surprised"), and the figure sways with it.
class MainCharView : public engine::Component {
public:
    engine::Ref<engine::SkeletonAnimation> skeleton;
    engine::Ref<engine::Image> face;
    engine::Ref<engine::Transform> figure;

protected:
    void OnLateFrame() override;
};
