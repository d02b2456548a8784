#pragma once

#include "core/PacketDataTables.h"

// The record handed to a popup when it is made; each popup kind reads its own.
struct IPopupData {
    virtual ~IPopupData() = default;
};

struct PopupDataEvent : IPopupData {
    bool isAutoPopup = true;
    PopupDataEvent() = default;
    explicit PopupDataEvent(bool autoPopup) : isAutoPopup(autoPopup) {}
};

struct PopupDataRating : IPopupData {
    bool IsTypeA = false;
    PopupDataRating() = default;
    explicit PopupDataRating(bool typeA) : IsTypeA(typeA) {}
};

struct PopupDataGameOverEvent : IPopupData {
    bool IsQuit = false;
};

struct PopupDataGameStart : IPopupData {
    int difficult = 0;
};

struct PopupDataStarterPack : IPopupData {
    bool isAutoPopup = true;
};

struct PopupDataTutoria : IPopupData {
    PacketDataItem data;
};
