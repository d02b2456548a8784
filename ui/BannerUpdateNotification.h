#pragma once

#include <string>

#include "ui/Banner.h"

// The banner that tells the player a newer store version exists.
class BannerUpdateNotification : public Banner {
public:
    bool isSendedAppEvent = false;
    std::string storeVersion;

    void CloseBanner() override;
    // Opens the app's store page.
    void PressGoToMarketButton();
};
