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

// Lays out and draws UTF-8 text: one face per font id with fallback faces per character (FreeType),
// runs shaped with HarfBuzz (joined Arabic, Thai marks on their letters) and ordered with FriBidi (right to
// left paragraphs, digits and Latin inside them in reading order), word wrap on the shaped widths (CJK and
// Thai also break between characters), explicit line breaks and alignment (a right-to-left paragraph
// mirrors left and right). Shaped paragraphs and glyph masks are cached. Works without a video device.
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
    std::size_t CachedGlyphs() const { return glyphs_.size(); }
    // Renders a run of colour pictures (emoji, ZWJ sequences included) from the "FontEmoji" face at the
    // face's own size; nullptr when there is no such face or nothing renders.
    std::shared_ptr<Texture> RenderColorGlyphs(std::string_view text);

private:
    struct Face;
    struct Glyph {
        std::vector<std::uint8_t> mask;
        int width = 0, height = 0;
        int left = 0, top = 0;  // from the pen position on the baseline to the mask's top left, y down
    };
    struct Shaped;
    struct Line;

    Face* FaceFor(const std::filesystem::path& file, int size);
    const Glyph* GlyphFor(Face* face, unsigned glyphIndex);
    const Shaped& Shape(std::string_view text, const TextStyle& style);
    std::vector<Line> Layout(const Shaped& shaped, float maxWidth, const TextStyle& style) const;

    FontLibrary fonts_;
    void* freetype_ = nullptr;
    std::map<std::pair<std::string, int>, std::unique_ptr<Face>> faces_;
    std::map<std::pair<const Face*, unsigned>, std::unique_ptr<Glyph>> glyphs_;
    std::map<std::tuple<std::string, int, bool, std::string>, std::unique_ptr<Shaped>, std::less<>> shaped_;
    void* emoji_ = nullptr;  // the colour face, opened through SDL_ttf
    bool ttfReady_ = false;
};

// Decodes UTF-8; invalid bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view s);
// #RGB, #RRGGBB, #RRGGBBAA or a colour name (white, black, red, green, blue, yellow, ...).
bool ParseColorText(std::string_view text, Color& out);

}  // namespace engine
