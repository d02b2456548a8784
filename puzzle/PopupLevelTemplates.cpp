/*
 * Registers the builders of five popups with the world by calling each class's static
 * RegisterTemplate; no call uses the result of another.
 */
#include "puzzle/PopupLevelTemplates.h"

#include "puzzle/PopupGameOver.h"
#include "puzzle/PopupGameQuit.h"
#include "puzzle/PopupGameReward.h"
#include "puzzle/PopupIngameItemInfo.h"
#include "puzzle/PopupLevelUpItem.h"

void RegisterLevelPopupTemplates(engine::World& world) {
    PopupGameOver::RegisterTemplate(world);
    PopupGameQuit::RegisterTemplate(world);
    PopupGameReward::RegisterTemplate(world);
    PopupIngameItemInfo::RegisterTemplate(world);
    PopupLevelUpItem::RegisterTemplate(world);
}
