#pragma once

#include "engine/Ref.h"
#include "ui/Popup.h"

namespace engine {
class Text;
class World;
}  // namespace engine

// Shown while the hammer is armed. It leaves the board free for the press that uses the hammer.
class PopupIngameItemInfo : public Popup {
public:
    engine::Ref<engine::Text> _txtTitle;
    engine::Ref<engine::Text> _txtDesc;

    // Closes and disarms the hammer.
    void OnEventClose() override;

    static void RegisterTemplate(engine::World& world);

private:
    bool closing_ = false;
};
