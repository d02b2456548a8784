#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/ui/Text.h"
#include "ui/Popup.h"

// A message popup: title, message and an optional button label.
class PopupCommon : public Popup {
public:
    engine::Ref<engine::Text> TextButton;
    engine::Ref<engine::Text> TextMessage;
    engine::Ref<engine::Text> TextTitle;

    // Opens the popup; an empty text keeps the template's.
    virtual void Open(const std::string& title, const std::string& message, const std::string& button);
};

class PopupCommonAlarm : public PopupCommon {};
class PopupCommonInfo : public PopupCommon {};
