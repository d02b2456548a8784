#pragma once

// Popup kinds by their fixed numbers; only the kinds used so far are listed.
enum class PopupType {
    PopupNone = -1,
    PopupCommonInfo = 1,
    PopupConnectionLost = 10,
    PopupSelectEpisode = 17,
    PopupForceUpdate = 36,
};
