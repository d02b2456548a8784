#pragma once

// Popup kinds by their fixed numbers; only the kinds used so far are listed.
enum class PopupType {
    PopupNone = -1,
    PopupCommonInfo = 1,
    PopupShopCoin = 8,
    PopupConnectionLost = 10,
    PopupEpisodeDialog = 16,
    PopupSelectEpisode = 17,
    PopupShopHeart = 18,
};
