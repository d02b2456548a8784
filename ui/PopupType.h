#pragma once

// Popup kinds by their fixed numbers; only the kinds used so far are listed.
enum class PopupType {
    PopupNone = -1,
    PopupCommonInfo = 1,
    PopupSelectEpisode = 17,
};
