#pragma once

#include <string>

#include "engine/Math.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class World;
}  // namespace engine

// The lobby's building blocks in canvas units (720 x 1280, y up): anchored boxes, pictures, labels from
// the text sheet and pill buttons, in the game's palette.
namespace LobbyLook {

inline const engine::Color kInk{0.29f, 0.2f, 0.15f, 1};
inline const engine::Color kCream{0.99f, 0.96f, 0.9f, 1};
inline const engine::Color kPlay{0.36f, 0.67f, 0.31f, 1};
inline const engine::Color kBlue{0.33f, 0.55f, 0.86f, 1};
inline const engine::Color kOrange{0.95f, 0.6f, 0.25f, 1};
inline const engine::Color kRed{0.88f, 0.3f, 0.28f, 1};
inline const engine::Color kGrey{0.6f, 0.57f, 0.55f, 1};
inline const engine::Color kBar{0.27f, 0.2f, 0.32f, 0.96f};
inline const engine::Color kSelect{0.98f, 0.78f, 0.3f, 1};

engine::GameObject* Box(engine::World& w, const std::string& name, engine::GameObject* parent,
                        engine::Vector2 anchor, engine::Vector2 pos, engine::Vector2 size);
engine::GameObject* Stretch(engine::World& w, const std::string& name, engine::GameObject* parent);
engine::Image* Picture(engine::GameObject* go, const std::string& sprite, engine::Color color,
                       bool raycast = false);
// A label filled from the text sheet by key (empty key: the text as given), in the language's font.
engine::Text* Label(engine::World& w, const std::string& name, engine::GameObject* parent,
                    const std::string& key, int size, engine::Vector2 anchor, engine::Vector2 pos,
                    engine::Vector2 box, engine::Color color = kInk, bool title = false);
// A button drawn with a neutral skin entry tinted by the colour ("Lobby/Pill" unless given).
engine::Button* PillButton(engine::World& w, const std::string& name, engine::GameObject* parent,
                           engine::Vector2 anchor, engine::Vector2 pos, engine::Vector2 size,
                           engine::Color color, const std::string& sprite = "Lobby/Pill");
// A picture from the catalogue at its place, its aspect kept.
engine::Image* Icon(engine::World& w, const std::string& name, engine::GameObject* parent,
                    const std::string& sprite, engine::Vector2 anchor, engine::Vector2 pos,
                    engine::Vector2 size);
// Titles and buttons use the rounded face where the language has no font of its own.
inline constexpr const char* kTitleFont = "FontTitle";

}  // namespace LobbyLook
