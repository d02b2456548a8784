/*
 * Hands the store address to the device's URL opener on a press; closing adds nothing to the base
 * banner.
 */
#include "ui/BannerUpdateNotification.h"

#include "engine/Device.h"
#include "engine/World.h"
#include "ui/UIManager.h"

void BannerUpdateNotification::CloseBanner() {
    Banner::CloseBanner();
}

void BannerUpdateNotification::PressGoToMarketButton() {
    engine::Device::Of(GetWorld()).OpenURL(UIManager::StoreURL());
}
