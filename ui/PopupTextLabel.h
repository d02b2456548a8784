#pragma once

#include "core/LocalizingLabel.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"

// Binds a UI text label to what the text manager sets: its text and its font.
inline LocalizingLabel PopupTextLabel(engine::Text* text) {
    engine::Ref<engine::Text> ref(text);
    return LocalizingLabel{[ref](const std::string& s) {
                               if (ref) ref->text = s;
                           },
                           [ref](const std::string& f) {
                               if (ref) ref->font = f;
                           }};
}
