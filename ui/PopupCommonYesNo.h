#pragma once

#include <string>

#include "ui/PopupCommon.h"

// A question with a yes and a no button.
class PopupCommonYesNo : public PopupCommon {
public:
    engine::Ref<engine::Text> TextButtonYes;
    engine::Ref<engine::Text> TextButtonNo;

    using PopupCommon::Open;
    // Empty button texts show the texts of "BUTTON_YES" and "BUTTON_NO".
    void Open(const std::string& title, const std::string& message, const std::string& buttonYes,
              const std::string& buttonNo);
};
