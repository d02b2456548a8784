#pragma once

// Popup kinds by their fixed numbers; only the kinds used so far are listed.
enum class PopupType {
    PopupNone = -1,
    PopupCommonInfo = 1,
    PopupGameStart = 2,
    PopupGameOver = 5,
    PopupGameQuit = 7,
    PopupRewardItems = 13,
    PopupGameClear = 15,
    PopupSelectEpisode = 17,
    PopupShopHeart = 18,
    PopupIngameItemInfo = 38,
    PopupTutorialReward = 47,
};
