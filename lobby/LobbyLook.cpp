/*
 * Builds the lobby's UI objects out of a few nested helpers. Box places an object, Picture puts an
 * image on it, and Label, PillButton and Icon combine the two with their own settings. Each
 * returns the new object or component, so callers can go on adjusting it or hang children under
 * it.
 */
#include "lobby/LobbyLook.h"

#include "core/LocalizingStringManager.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/PopupTextLabel.h"

namespace LobbyLook {

// Both anchors are the same point, so the size delta is the real size and pos is the offset of the
// box's centre from that point. Anchor {1, 1} with pos {-12, -12} puts the centre 12 units in from
// the parent's top right corner.
engine::GameObject* Box(engine::World& w, const std::string& name, engine::GameObject* parent,
                        engine::Vector2 anchor, engine::Vector2 pos, engine::Vector2 size) {
    engine::GameObject* go = engine::CreateUIObject(w, name, parent);
    auto* rt = engine::RectOf(go);
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot({0.5f, 0.5f});
    rt->SetAnchoredPosition(pos);
    rt->SetSizeDelta(size);
    return go;
}

engine::GameObject* Stretch(engine::World& w, const std::string& name, engine::GameObject* parent) {
    engine::GameObject* go = engine::CreateUIObject(w, name, parent);
    engine::RectOf(go)->StretchToParent();
    return go;
}

engine::Image* Picture(engine::GameObject* go, const std::string& sprite, engine::Color color, bool raycast) {
    auto* img = go->AddComponent<engine::Image>();
    img->sprite = sprite;
    img->color = color;
    img->raycastTarget = raycast;
    return img;
}

engine::Text* Label(engine::World& w, const std::string& name, engine::GameObject* parent,
                    const std::string& key, int size, engine::Vector2 anchor, engine::Vector2 pos,
                    engine::Vector2 box, engine::Color color, bool title) {
    engine::GameObject* go = Box(w, name, parent, anchor, pos, box);
    auto* t = go->AddComponent<engine::Text>();
    t->fontSize = size;
    t->alignment = engine::TextAnchor::MiddleCenter;
    t->color = color;
    t->resizeTextForBestFit = true;
    // Long translations shrink to fit the box, but no further than half the size: 46 goes down to
    // 23, and an odd 25 to 12.
    t->resizeTextMinSize = size / 2;
    t->resizeTextMaxSize = size;
    // Set before the text is looked up, so a font chosen for the language can still replace it.
    if (title) t->font = kTitleFont;
    if (!key.empty())
        if (LocalizingStringManager* texts = LocalizingStringManager::Instance())
            texts->SetLangValue(PopupTextLabel(t), key);
    return t;
}

engine::Button* PillButton(engine::World& w, const std::string& name, engine::GameObject* parent,
                           engine::Vector2 anchor, engine::Vector2 pos, engine::Vector2 size,
                           engine::Color color, const std::string& sprite) {
    engine::GameObject* go = Box(w, name, parent, anchor, pos, size);
    // The picture takes raycasts, since it is the surface that receives the button's presses.
    engine::Image* img = Picture(go, sprite, color, true);
    img->type = engine::ImageType::Sliced;
    auto* b = go->AddComponent<engine::Button>();
    b->targetGraphic = img;
    return b;
}

engine::Image* Icon(engine::World& w, const std::string& name, engine::GameObject* parent,
                    const std::string& sprite, engine::Vector2 anchor, engine::Vector2 pos,
                    engine::Vector2 size) {
    // Raycasts stay off by default here, so an icon lying on a button does not take its presses.
    engine::Image* img = Picture(Box(w, name, parent, anchor, pos, size), sprite, engine::Color::White());
    img->preserveAspect = true;
    return img;
}

}  // namespace LobbyLook
