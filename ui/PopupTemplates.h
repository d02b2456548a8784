#pragma once

#include <functional>
#include <string>

#include "engine/Math.h"
#include "engine/World.h"
#include "engine/ui/Text.h"

namespace engine {
class Button;
class Image;
class GameObject;
}  // namespace engine

// Registers the popup templates of the framework itself: the common info and yes/no popups, the
// app-quit popup (template "PopupAppQuit", no type), the connection-lost and cross-promotion popups and
// the lite tutorial, plus the type table "PopupList". Other popups register next to their classes
// through PopupList::RegisterTemplate.
void RegisterPopupTemplates(engine::World& world);

// The placeholder look shared by popup templates: a full-screen root that is a canvas of its own
// (720 x 1280 reference), a panel, labels and buttons whose labels come from the text sheet.
namespace PopupLook {

// The template root: a stretched UI object with a canvas and scaler, and the popup component T.
template <class T>
T* Root(engine::World& w, const std::string& name);
engine::GameObject* MakeRoot(engine::World& w, const std::string& name);
// A coloured panel (catches taps, so they do not reach the blocker).
engine::GameObject* Panel(engine::World& w, engine::GameObject* parent, const std::string& name,
                          engine::Vector2 size, engine::Vector2 centre = {},
                          engine::Color color = engine::Color(0.97f, 0.94f, 0.88f, 1));
// A label; with a text key it is filled from the text sheet (the design text stays when the key is
// missing).
engine::Text* Label(engine::World& w, engine::GameObject* parent, const std::string& name,
                    const std::string& designText, const std::string& key, int fontSize,
                    engine::Vector2 centre, engine::Vector2 size,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
// A button with a centred label.
engine::Button* Button(engine::World& w, engine::GameObject* parent, const std::string& name,
                       const std::string& designText, const std::string& key, engine::Vector2 centre,
                       engine::Vector2 size, engine::Color color, std::function<void()> onClick,
                       engine::Text** labelOut = nullptr);
// A picture that keeps its aspect and lets taps through.
engine::Image* Picture(engine::World& w, engine::GameObject* parent, const std::string& name,
                       const std::string& sprite, engine::Vector2 size, engine::Vector2 centre);
// The round close button of a popup's corner, a drawn cross on it.
engine::Button* CloseButton(engine::World& w, engine::GameObject* parent, engine::Vector2 centre,
                            engine::Vector2 size, std::function<void()> onClick);

}  // namespace PopupLook

template <class T>
T* PopupLook::Root(engine::World& w, const std::string& name) {
    return MakeRoot(w, name)->template AddComponent<T>();
}
