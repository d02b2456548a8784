#pragma once

#include <functional>
#include <string>

// What localising needs of a text label: set its text, set its font by font id. The UI's text
// label is wired to this; either setter may be left empty.
struct LocalizingLabel {
    std::function<void(const std::string&)> setText;
    std::function<void(const std::string&)> setFont;

    void SetText(const std::string& text) const {
        if (setText) setText(text);
    }
    void SetFont(const std::string& fontId) const {
        if (setFont) setFont(fontId);
    }
};
