#pragma once

#include "engine/Ref.h"
#include "ui/Popup.h"

namespace engine {
class Text;
class World;
}  // namespace engine

// Offers a pack of level-up items (hammers) for coins; opened by the HUD's item button when none is left.
class PopupLevelUpItem : public Popup {
public:
    int itemPrice = 50;
    int itemCount = 3;
    engine::Ref<engine::Text> _txtPrice;
    engine::Ref<engine::Text> _txtCnt;

    // Too few coins: the coin shop opens over this popup. Else the pack is paid, granted and shown.
    void OnPressBuyItem();

    static void RegisterTemplate(engine::World& world);

protected:
    void OnStarted() override;

private:
    bool bought_ = false;
};
