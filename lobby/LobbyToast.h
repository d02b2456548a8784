#pragma once

#include <cstddef>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

// Shows the device's short toasts (the copied id, say) on the lobby for a moment, then fades them.
class LobbyToast : public engine::Component {
public:
    static constexpr float kShowSeconds = 2;
    static constexpr float kFadeSeconds = 0.3f;

    engine::Ref<engine::CanvasGroup> group;
    engine::Ref<engine::Text> label;

protected:
    void OnStarted() override;
    void OnLateFrame() override;

private:
    std::size_t seen_ = 0;
    float left_ = 0;
};
