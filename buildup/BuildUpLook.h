#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/PopupTemplates.h"

// The small building blocks the build-up's popup templates are made of.
namespace BuildUpLook {

// A UI object of the given size at `centre` of its parent.
inline engine::GameObject* Box(engine::World& w, engine::GameObject* parent, const std::string& name,
                               engine::Vector2 centre, engine::Vector2 size) {
    engine::GameObject* go = engine::CreateUIObject(w, name, parent);
    auto* rt = engine::RectOf(go);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(centre);
    return go;
}

// Gives the object a picture; it lets taps through unless `raycast`.
inline engine::Image* Picture(engine::GameObject* go, const std::string& sprite,
                              engine::Color color = engine::Color::White(), bool raycast = false) {
    auto* img = go->AddComponent<engine::Image>();
    img->sprite = sprite;
    img->color = color;
    img->raycastTarget = raycast;
    return img;
}

// A title-face label from the text sheet that shrinks to half its size to fit its box.
inline engine::Text* Caption(engine::World& w, engine::GameObject* parent, const std::string& name,
                             const std::string& key, int size, engine::Vector2 centre, engine::Vector2 box,
                             engine::Color color) {
    engine::Text* t = PopupLook::Label(w, parent, name, "", key, size, centre, box);
    t->color = color;
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = size / 2;
    t->resizeTextMaxSize = size;
    if (t->font.empty()) t->font = "FontTitle";
    return t;
}

}  // namespace BuildUpLook
