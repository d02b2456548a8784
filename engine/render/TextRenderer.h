#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/Math.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Painter.h"

namespace engine {

struct TextStyle {
    std::string font;  // font id; empty for the default
    int size = 14;     // pixels
    Color color = Color::White();
    // Placement in the box: 0 left / bottom, 0.5 centre, 1 right / top.
    float alignX = 0;
    float alignY = 1;
    float lineSpacing = 1;
    bool wrap = true;
    // <color=#RRGGBB[AA]> and named colours are applied; <b>, <i> and <size=..> are dropped.
    bool richText = true;
};

// Lays out and draws UTF-8 text with SDL_ttf: one face per font id, fallback faces per character, a glyph
// cache per face and size, word wrap (CJK breaks between any two characters), explicit line breaks and
// alignment. Works without a video device.
class TextRenderer {
public:
    explicit TextRenderer(FontLibrary fonts);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Draws into box (target pixels, y down); lines that overflow the box still draw, the painter's clip
    // limits them.
    void Draw(Painter& painter, std::string_view text, Rect box, const TextStyle& style);
    // Width and height of the laid-out text; maxWidth <= 0 means no wrapping.
    Vector2 Measure(std::string_view text, float maxWidth, const TextStyle& style);
    // The largest size in [minSize, maxSize] at which the text fits the box.
    int BestFitSize(std::string_view text, Vector2 box, const TextStyle& style, int minSize, int maxSize);
    bool HasFonts() const;
    // Renders a run of colour pictures (emoji, ZWJ sequences included) from the "FontEmoji" face at the
    // face's own size; nullptr when there is no such face or nothing renders.
    std::shared_ptr<Texture> RenderColorGlyphs(std::string_view text);
    std::size_t CachedGlyphs() const { return glyphs_.size(); }

private:
    struct Glyph {
        std::vector<std::uint8_t> mask;
        int width = 0, height = 0;
        int advance = 0;
        int top = 0;  // offset of the mask's top from the line's top
    };
    struct Run {
        char32_t ch;
        Color color;
    };
    struct LaidLine {
        std::vector<std::pair<const Glyph*, Color>> glyphs;
        int width = 0;
    };
    struct Face;

    Face* FaceFor(const std::filesystem::path& file, int size);
    const Glyph* GlyphFor(const std::string& font, int size, char32_t ch);
    std::vector<Run> Decode(std::string_view text, const TextStyle& style) const;
    std::vector<LaidLine> Layout(std::string_view text, float maxWidth, const TextStyle& style,
                                 int& lineHeight, int& ascentOffset);

    FontLibrary fonts_;
    std::map<std::pair<std::string, int>, std::unique_ptr<Face>> faces_;
    std::map<std::tuple<std::string, int, char32_t>, std::unique_ptr<Glyph>> glyphs_;
    bool ttfReady_ = false;
};

// Decodes UTF-8; invalid bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view s);
// #RGB, #RRGGBB, #RRGGBBAA or a colour name (white, black, red, green, blue, yellow, ...).
bool ParseColorText(std::string_view text, Color& out);

}  // namespace engine
