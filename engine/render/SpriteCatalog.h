#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/render/SpriteArt.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/SpriteSizes.h"

namespace engine {

class TextRenderer;

// A drawable piece of a texture.
struct Sprite {
    std::string name;
    std::shared_ptr<const Texture> texture;
    Rect rect{};                // texture pixels, y down
    Vector2 pivot{0.5f, 0.5f};  // fraction of the rect from its bottom left
    float pixelsPerUnit = 100;
    std::array<float, 4> border{};  // left, bottom, right, top, in pixels, for sliced drawing
    bool placeholder = false;
    // Set for a plain rectangle of one colour, which draws as a tinted fill without sampling.
    std::optional<Color> solid;
    Vector2 Size() const { return {rect.width, rect.height}; }
    bool HasBorder() const { return border[0] > 0 || border[1] > 0 || border[2] > 0 || border[3] > 0; }
};

// Sprites by name from a catalogue file (format in data/Sprites/README.md): a region of a PNG, a drawn
// picture (a colour glyph of the emoji face, a skin panel, a simple mark, a badge, or several of them
// layered), or a generated placeholder (shape, colour, label). Drawn sprites are made once and kept. A name
// the catalogue does not list still draws: as a placeholder coloured from its name and labelled with it, so
// unfinished art stays legible.
class SpriteCatalog : public ISpriteSizes {
public:
    // text draws placeholder labels; it may be null (placeholders then carry no label).
    SpriteCatalog(std::filesystem::path catalogFile, std::shared_ptr<TextRenderer> text);

    // Reads (again) the catalogue; false when it is missing or malformed (every name is then a placeholder).
    bool Reload();
    // The sprite of a name; nullptr only for the empty name.
    const Sprite* Get(std::string_view name);
    bool Lists(std::string_view name) const { return entries_.count(std::string(name)) > 0; }
    // The pixel size of a listed sprite.
    std::optional<Vector2> SpriteSize(std::string_view name) const override;
    // Adds or replaces a sprite made at run time (a downloaded image, say) covering the whole texture.
    void Register(const std::string& name, std::shared_ptr<const Texture> texture,
                  Vector2 pivot = {0.5f, 0.5f});
    void ReleaseUnused();
    // Adds or replaces a run-time sprite as given (a region of a content package's image, say).
    void Register(Sprite sprite);
    // Drops the run-time sprites whose names start with the prefix.
    void Unregister(std::string_view prefix);

private:
    struct Entry {
        std::string file;
        std::optional<Rect> rect;
        Vector2 pivot{0.5f, 0.5f};
        float pixelsPerUnit = 100;
        std::array<float, 4> border{};
        bool placeholder = false;
        std::string shape = "rounded";
        Color color{0.8f, 0.8f, 0.8f, 1};
        std::string label;
        std::optional<Color> labelColor;
        Vector2 size{128, 128};
        // Drawn entries.
        bool drawn = false;
        std::optional<PanelStyle> panel;
        float inset = 0;  // the panel's body inside the sprite, leaving room for its shadow
        std::string glyph;
        float glyphPadding = 0;
        Vector2 glyphOffset{};
        std::optional<Color> tint;
        float hue = 0;
        float saturate = 1;
        std::optional<ArtOutline> outline;
        std::optional<ArtShadow> shadow;
        std::string mark;
        Color markColor = Color::White();
        std::string badge;
        Color badgeColor{0.23f, 0.2f, 0.35f, 1};
        Color badgeTextColor = Color::White();
    };
    bool ReadFile(const std::filesystem::path& path);
    Sprite Build(const std::string& name, const Entry& e);
    std::shared_ptr<Texture> Placeholder(const Entry& e) const;
    std::shared_ptr<Texture> Drawn(const Entry& e) const;

    std::filesystem::path file_;
    std::filesystem::path folder_;
    std::shared_ptr<TextRenderer> text_;
    std::map<std::string, Entry, std::less<>> entries_;
    std::map<std::string, Sprite, std::less<>> sprites_;
    TextureCache textures_;
};

// The entry a name gets when the catalogue does not list it.
Color PlaceholderColorFor(std::string_view name);

}  // namespace engine
