#pragma once

#include <string>

#include "engine/Math.h"
#include "ui/PopupTemplates.h"

// The shared placeholder look of the level popups: a panel with a title line, in canvas units
// (720 x 1280, centre origin, y up).
namespace PopupLevelLook {

inline const engine::Color kPlay{0.36f, 0.67f, 0.31f, 1};
inline const engine::Color kStop{0.85f, 0.4f, 0.35f, 1};
inline const engine::Color kGrey{0.55f, 0.55f, 0.6f, 1};
inline const engine::Color kTitle{0.25f, 0.18f, 0.12f, 1};

// The popup's panel as its MainView, with a title; the title label is handed back.
template <class T>
engine::Text* Frame(engine::World& w, T* popup, engine::Vector2 size, const std::string& title,
                    const std::string& titleKey) {
    engine::GameObject* panel = PopupLook::Panel(w, popup->GetGameObject(), "MainView", size);
    popup->MainView = panel;
    engine::Text* t =
        PopupLook::Label(w, panel, "TextTitle", title, titleKey, 44, {0, size.y / 2 - 60}, {size.x - 80, 64});
    t->color = kTitle;
    if (t->font.empty()) t->font = "FontTitle";
    return t;
}

}  // namespace PopupLevelLook
