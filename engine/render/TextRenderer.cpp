/*
 * Shapes, measures and draws UTF-8 text with colour tags, mixed scripts and both writing
 * directions. Shape decodes the text, cuts it into paragraphs and into runs of one direction
 * level, face and script, and has HarfBuzz place the glyphs; Layout then breaks the result into
 * lines for a width. Draw puts the runs of each line in visual order and paints glyph masks, while
 * Measure and BestFitSize stop after the layout. Faces, masks and shapes are cached in the
 * renderer, and horizontal positions stay in 26.6 fixed point, 64 units to the pixel, until a
 * glyph is painted. Colour glyphs take a separate path through SDL_ttf.
 */
#include "engine/render/TextRenderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <fribidi.h>
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "engine/render/ImageCodecSurface.h"

namespace engine {

// One font file at one pixel size. It owns both handles, so a Face must not be copied, and it has
// to be destroyed before the FreeType library it came from.
struct TextRenderer::Face {
    FT_Face ft = nullptr;
    hb_font_t* hb = nullptr;
    int ascent = 0;
    int lineSkip = 0;
    // Index 0 is the font's own picture for a character it does not have.
    bool Has(char32_t c) const { return FT_Get_Char_Index(ft, c) != 0; }
    ~Face() {
        if (hb) hb_font_destroy(hb);
        if (ft) FT_Done_Face(ft);
    }
};

// One paragraph per explicit line break, each in logical order, shaped run by run.
struct TextRenderer::Shaped {
    struct GlyphPos {
        // A glyph index in the run's face, not a character code; it means nothing with another
        // face.
        unsigned index = 0;
        int cluster = 0;                  // the character it belongs to
        int advance = 0, dx = 0, dy = 0;  // 26.6 pixels
    };
    struct ShapedRun {
        int start = 0, end = 0;  // characters
        // An odd level reads right to left, an even one left to right.
        int level = 0;
        Face* face = nullptr;
        std::vector<GlyphPos> glyphs;  // left to right as drawn
    };
    // chars, colours and advance run in parallel, one element per character, and the positions in
    // runs and lines index into them.
    struct Paragraph {
        std::u32string chars;
        std::vector<std::optional<Color>> colours;  // a tag's colour, or none for the style's
        std::vector<int> advance;                   // 26.6 pixels per character
        std::vector<ShapedRun> runs;
        bool rtl = false;
    };
    std::vector<Paragraph> paragraphs;
    int lineSkip = 0, ascent = 0;
    bool empty = true;  // no face at all
};

// A half-open range within one paragraph. Since trailing spaces are outside both the range and the
// width, they do not shift aligned text.
struct TextRenderer::Line {
    int paragraph = 0;
    int start = 0, end = 0;  // characters, trailing spaces left out
    int width = 0;           // 26.6
};

namespace {

// Hangul syllables and full-width forms are included, so lines may break beside them without a
// space.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x3000 && c <= 0x303F);
}

// Consonants and leading vowels. Following vowels and tone marks are left out, so a line is not
// broken in front of them.
bool IsThaiBase(char32_t c) {
    return (c >= 0x0E01 && c <= 0x0E2E) || (c >= 0x0E40 && c <= 0x0E44);
}

bool IsSpace(char32_t c) {
    return c == U' ' || c == 0x3000 || c == 0x00A0;
}

// Characters that belong with the one before them: marks, joiners, variation selectors.
bool Attaches(char32_t c) {
    // The zero-width joiners are format characters rather than marks, so the category test below
    // would not catch them.
    if (c == 0x200C || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F)) return true;
    auto cat = hb_unicode_general_category(hb_unicode_funcs_get_default(), c);
    return cat == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK ||
           cat == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK ||
           cat == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK;
}

// Where a line may end before character i (i > 0) other than after a space: between CJK characters, and
// before a Thai syllable (a consonant or leading vowel not following a leading vowel), since Thai writes no
// spaces between words.
bool CharacterBreakBefore(const std::u32string& s, std::size_t i) {
    char32_t p = s[i - 1], c = s[i];
    // Tested first, so a combining mark stays with its character even between CJK characters.
    if (Attaches(c)) return false;
    if (IsCjk(c) || IsCjk(p)) return true;
    // A consonant after the leading vowel U+0E44 cannot start a line, while one after the
    // consonant U+0E17 can.
    if (IsThaiBase(c) && !(p >= 0x0E40 && p <= 0x0E44) && p >= 0x0E01 && p <= 0x0E5B) return true;
    return false;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The text without its tags, each character with the colour its tags give it.
void DecodeRich(std::string_view text, bool rich, std::u32string& out,
                std::vector<std::optional<Color>>& colours) {
    std::u32string cps = DecodeUtf8(text);
    out.reserve(cps.size());
    // The bottom element means "use the style's colour" and is never popped, so back() is valid
    // throughout.
    std::vector<std::optional<Color>> stack{std::nullopt};
    for (std::size_t i = 0; i < cps.size(); ++i) {
        char32_t c = cps[i];
        if (rich && c == U'<') {
            std::size_t close = cps.find(U'>', i);
            // A "<" without a ">" in the next 63 characters is ordinary text, so "a < b" prints as
            // written.
            if (close != std::u32string::npos && close - i < 64) {
                std::string tag;
                for (std::size_t k = i + 1; k < close; ++k)
                    tag.push_back(cps[k] < 0x80 ? static_cast<char>(cps[k]) : '?');
                bool known = true;
                Color col;
                if (tag.rfind("color=", 0) == 0) {
                    std::string v = tag.substr(6);
                    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\''))
                        v = v.substr(1, v.size() - 2);
                    // An unreadable colour repeats the current one rather than pushing nothing, so
                    // its closing tag still pops the right level.
                    stack.push_back(ParseColorText(v, col) ? std::optional<Color>(col) : stack.back());
                } else if (tag == "/color") {
                    if (stack.size() > 1) stack.pop_back();
                } else if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i" || tag == "/size" ||
                           tag.rfind("size=", 0) == 0) {
                } else {
                    // Unknown tags stay visible as text. The bold, italic and size tags above are
                    // removed without changing the style.
                    known = false;
                }
                if (known) {
                    i = close;
                    continue;
                }
            }
        }
        // Dropping the carriage return makes a CR LF pair count as one line break.
        if (c == U'\r') continue;
        if (c == U'\t') c = U' ';
        if (c < 0x20 && c != U'\n') continue;
        out.push_back(c);
        // Grows in step with out; Shape slices both with the same positions.
        colours.push_back(stack.back());
    }
}

}  // namespace

// Each undecodable byte becomes U+FFFD and decoding resumes at the very next byte, so one bad byte
// does not swallow good text. E2 82 41 gives two replacement characters and then "A".
std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The lead byte keeps the bits below its length marker, and each following byte adds six.
        // E2 82 AC starts as 2, becomes 0x82 and ends as 0x20AC.
        char32_t c = len == 1 ? b : len == 2 ? (b & 0x1f) : len == 3 ? (b & 0x0f) : (b & 0x07);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            auto n = static_cast<unsigned char>(s[i + k]);
            if ((n >> 6) != 2) ok = false;
            c = (c << 6) | (n & 0x3f);
        }
        if (!ok || c > 0x10FFFF) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(c);
        i += len;
    }
    return out;
}

// Accepts "#" with 3, 6 or 8 hex digits, or one of the lower-case names below. On false, out is
// unchanged, and callers rely on that to keep their defaults.
bool ParseColorText(std::string_view t, Color& out) {
    if (!t.empty() && t.front() == '#') {
        t.remove_prefix(1);
        std::vector<int> d;
        for (char c : t) {
            int v = HexDigit(c);
            if (v < 0) return false;
            d.push_back(v);
        }
        auto pair = [&](int i) { return static_cast<float>(d[i] * 16 + d[i + 1]) / 255.0f; };
        if (d.size() == 3) {
            // Multiplying by 17 doubles the digit: 8 becomes 136, which is 0x88, and f becomes
            // 255.
            out = {static_cast<float>(d[0] * 17) / 255.0f, static_cast<float>(d[1] * 17) / 255.0f,
                   static_cast<float>(d[2] * 17) / 255.0f, 1};
            return true;
        }
        if (d.size() == 6 || d.size() == 8) {
            // Each pair is one channel, and without a fourth pair the colour is opaque.
            // "#ff800080" gives 1, about 0.5, 0 and about 0.5.
            out = {pair(0), pair(2), pair(4), d.size() == 8 ? pair(6) : 1.0f};
            return true;
        }
        return false;
    }
    static const std::pair<const char*, Color> kNames[] = {
        {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},
        {"red", {1, 0, 0, 1}},           {"green", {0, 0.5f, 0, 1}},
        {"lime", {0, 1, 0, 1}},          {"blue", {0, 0, 1, 1}},
        {"yellow", {1, 1, 0, 1}},        {"orange", {1, 0.65f, 0, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
        {"cyan", {0, 1, 1, 1}},          {"magenta", {1, 0, 1, 1}},
        {"purple", {0.5f, 0, 0.5f, 1}},  {"brown", {0.65f, 0.16f, 0.16f, 1}}};
    for (auto& [name, c] : kNames) {
        if (t == name) {
            out = c;
            return true;
        }
    }
    return false;
}

// Neither library failing stops construction. Without FreeType no face opens and Draw paints
// nothing; without SDL_ttf RenderColorGlyphs returns null.
TextRenderer::TextRenderer(FontLibrary fonts) : fonts_(std::move(fonts)) {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) == 0) freetype_ = lib;
    ttfReady_ = TTF_Init() == 0;
}

// The order matters: shapes and glyph keys point to faces, faces must go before FT_Done_FreeType,
// and the emoji font must be closed before TTF_Quit.
TextRenderer::~TextRenderer() {
    shaped_.clear();
    glyphs_.clear();
    faces_.clear();
    if (emoji_) TTF_CloseFont(static_cast<TTF_Font*>(emoji_));
    if (freetype_) FT_Done_FreeType(static_cast<FT_Library>(freetype_));
    if (ttfReady_) TTF_Quit();
}

bool TextRenderer::HasFonts() const {
    return freetype_ && !fonts_.Empty();
}

// Returns a face owned by faces_, one per file and size, or null when it cannot be used.
TextRenderer::Face* TextRenderer::FaceFor(const std::filesystem::path& file, int size) {
    if (!freetype_ || file.empty()) return nullptr;
    auto key = std::make_pair(file.string(), size);
    if (auto it = faces_.find(key); it != faces_.end()) return it->second.get();
    auto face = std::make_unique<Face>();
    if (FT_New_Face(static_cast<FT_Library>(freetype_), key.first.c_str(), 0, &face->ft) != 0 ||
        FT_Set_Pixel_Sizes(face->ft, 0, static_cast<FT_UInt>(size)) != 0) {
        if (face->ft) FT_Done_Face(face->ft);
        // Cleared after the release above, since the destructor of Face would otherwise release it
        // a second time.
        face->ft = nullptr;
        // The failure is remembered too, so a bad file is not opened again for each new text.
        faces_[key] = nullptr;
        return nullptr;
    }
    // Made after the pixel size is set, because HarfBuzz takes its scale from the face at this
    // moment. It holds a reference of its own on the face, hence the two releases in the
    // destructor.
    face->hb = hb_ft_font_create_referenced(face->ft);
    // The same flags as in GlyphFor, so the advances used for layout match the hinted glyphs that
    // are painted.
    hb_ft_font_set_load_flags(face->hb, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT);
    face->ascent = static_cast<int>(face->ft->size->metrics.ascender >> 6);
    face->lineSkip = static_cast<int>(face->ft->size->metrics.height >> 6);
    Face* raw = face.get();
    faces_[key] = std::move(face);
    return raw;
}

// Does not return null. A glyph that fails to load or has no pixels, such as a space, is cached
// with an empty mask, which Draw checks.
const TextRenderer::Glyph* TextRenderer::GlyphFor(Face* face, unsigned index) {
    auto key = std::make_pair(static_cast<const Face*>(face), index);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second.get();
    auto g = std::make_unique<Glyph>();
    if (FT_Load_Glyph(face->ft, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) == 0 &&
        FT_Render_Glyph(face->ft->glyph, FT_RENDER_MODE_NORMAL) == 0) {
        const FT_Bitmap& bm = face->ft->glyph->bitmap;
        if (bm.pixel_mode == FT_PIXEL_MODE_GRAY && bm.width > 0 && bm.rows > 0) {
            g->width = static_cast<int>(bm.width);
            g->height = static_cast<int>(bm.rows);
            g->left = face->ft->glyph->bitmap_left;
            // FreeType measures the top upwards from the baseline, while y runs down here.
            g->top = -face->ft->glyph->bitmap_top;
            g->mask.resize(static_cast<std::size_t>(g->width) * g->height);
            // Copied row by row because the pitch may include padding; the mask is packed, so its
            // width is also its stride.
            for (int y = 0; y < g->height; ++y)
                std::memcpy(g->mask.data() + static_cast<std::size_t>(y) * g->width,
                            bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch,
                            static_cast<std::size_t>(g->width));
        }
    }
    const Glyph* raw = g.get();
    glyphs_[key] = std::move(g);
    return raw;
}

std::shared_ptr<Texture> TextRenderer::RenderColorGlyphs(std::string_view text) {
    if (!ttfReady_ || text.empty()) return nullptr;
    // The font opens at the first use and is kept. After a failure emoji_ stays null, so the next
    // call tries again.
    if (!emoji_) {
        std::filesystem::path file = fonts_.Find("FontEmoji");
        // Colour emoji faces are bitmap strikes: whatever size is asked, the strike's own size renders.
        if (file.empty() || !(emoji_ = TTF_OpenFont(file.string().c_str(), 109))) return nullptr;
    }
    // The copy supplies the terminating zero that a string_view may lack.
    std::string s(text);
    SDL_Surface* surf =
        TTF_RenderUTF8_Blended(static_cast<TTF_Font*>(emoji_), s.c_str(), SDL_Color{255, 255, 255, 255});
    return TextureFromSurface(surf);
}

// The result lives in shaped_, and a later call may empty that cache, so callers finish with one
// result before shaping other text. Colour, alignment, wrapping and line spacing are not in the
// key because they are applied later, by Layout and Draw.
const TextRenderer::Shaped& TextRenderer::Shape(std::string_view text, const TextStyle& style) {
    int size = std::max(1, style.size);
    auto key = std::make_tuple(style.font, size, style.richText, std::string(text));
    if (auto it = shaped_.find(key); it != shaped_.end()) return *it->second;
    // Labels change (timers, counters); old shapes are dropped wholesale rather than tracked one by one.
    if (shaped_.size() > 4096) shaped_.clear();

    auto out = std::make_unique<Shaped>();
    Face* primary = FaceFor(fonts_.Resolve(style.font), size);
    // Fallback faces open only when a character needs one.
    const auto& fallbackFiles = fonts_.Fallbacks();
    std::vector<Face*> fallbacks(fallbackFiles.size(), nullptr);
    std::vector<bool> opened(fallbackFiles.size(), false);
    // Opens a fallback at most once per call and remembers a null result as well, so a font that
    // fails is not asked for again for every character.
    auto fallback = [&](std::size_t k) {
        if (!opened[k]) fallbacks[k] = FaceFor(fallbackFiles[k], size), opened[k] = true;
        return fallbacks[k];
    };
    // The first face that opens gives the line metrics and draws what no face has. Without any,
    // the size stands in for the metrics, and Measure and Draw stop at the empty flag.
    Face* first = primary;
    for (std::size_t k = 0; !first && k < fallbackFiles.size(); ++k) first = fallback(k);
    out->empty = first == nullptr;
    out->lineSkip = first ? first->lineSkip : size;
    out->ascent = first ? first->ascent : size;

    std::u32string all;
    std::vector<std::optional<Color>> colours;
    DecodeRich(text, style.richText, all, colours);
    std::size_t from = 0;
    hb_buffer_t* buf = hb_buffer_create();
    hb_unicode_funcs_t* ufuncs = hb_unicode_funcs_get_default();
    // Runs at least once, so empty text gives one empty paragraph, and "a\n" gives two, the second
    // a blank line that counts in the height.
    while (true) {
        std::size_t nl = all.find(U'\n', from);
        std::size_t to = nl == std::u32string::npos ? all.size() : nl;
        Shaped::Paragraph para;
        para.chars = all.substr(from, to - from);
        para.colours.assign(colours.begin() + static_cast<std::ptrdiff_t>(from),
                            colours.begin() + static_cast<std::ptrdiff_t>(to));
        const int n = static_cast<int>(para.chars.size());
        para.advance.assign(static_cast<std::size_t>(n), 0);
        if (n > 0 && first) {
            // Direction: levels per character, the paragraph's from its first strong character.
            std::vector<FriBidiChar> fc(para.chars.begin(), para.chars.end());
            std::vector<FriBidiCharType> types(static_cast<std::size_t>(n));
            std::vector<FriBidiBracketType> brackets(static_cast<std::size_t>(n));
            std::vector<FriBidiLevel> levels(static_cast<std::size_t>(n), 0);
            fribidi_get_bidi_types(fc.data(), n, types.data());
            fribidi_get_bracket_types(fc.data(), n, types.data(), brackets.data());
            // Asks for the direction to be found in the text; the call below replaces base with
            // the direction it resolved.
            FriBidiParType base = FRIBIDI_PAR_ON;
            if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base, levels.data()) ==
                0)
                std::fill(levels.begin(), levels.end(), 0);
            para.rtl = FRIBIDI_IS_RTL(base);

            // Face and script per character: marks and neutral characters stay with what they follow.
            std::vector<Face*> faces(static_cast<std::size_t>(n));
            std::vector<hb_script_t> scripts(static_cast<std::size_t>(n));
            for (int i = 0; i < n; ++i) {
                char32_t c = para.chars[static_cast<std::size_t>(i)];
                hb_script_t sc = hb_unicode_script(ufuncs, c);
                bool neutral = sc == HB_SCRIPT_COMMON || sc == HB_SCRIPT_INHERITED || sc == HB_SCRIPT_UNKNOWN;
                // Taking over the previous script keeps spaces and punctuation from cutting a
                // sentence into many small runs.
                scripts[static_cast<std::size_t>(i)] =
                    neutral && i > 0 ? scripts[static_cast<std::size_t>(i - 1)] : sc;
                Face* prev = i > 0 ? faces[static_cast<std::size_t>(i - 1)] : nullptr;
                Face* pick = nullptr;
                // Tried before the primary face, so a mark is not drawn from a different font than
                // its base, nor a run split at a space that both fonts have.
                if (prev && (Attaches(c) || neutral) && prev->Has(c)) pick = prev;
                if (!pick && primary && primary->Has(c)) pick = primary;
                for (std::size_t k = 0; !pick && k < fallbackFiles.size(); ++k)
                    if (Face* fb = fallback(k); fb && fb->Has(c)) pick = fb;
                // When no face has the character, the face before it shows its missing-glyph
                // picture, which also avoids starting a new run.
                faces[static_cast<std::size_t>(i)] = pick ? pick : prev ? prev : first;
            }
            // Neutral characters at the start take the script of what follows.
            for (int i = n - 2; i >= 0; --i) {
                // Going backwards carries the first real script down to the start: in an opening
                // bracket followed by Hebrew, the bracket becomes Hebrew and joins that run.
                // Neutral characters further on already took their script from the left.
                hb_script_t sc = hb_unicode_script(ufuncs, para.chars[static_cast<std::size_t>(i)]);
                if (sc == HB_SCRIPT_COMMON || sc == HB_SCRIPT_INHERITED) {
                    bool leading = true;
                    for (int k = 0; k < i && leading; ++k) {
                        hb_script_t s2 = hb_unicode_script(ufuncs, para.chars[static_cast<std::size_t>(k)]);
                        leading = s2 == HB_SCRIPT_COMMON || s2 == HB_SCRIPT_INHERITED;
                    }
                    if (leading)
                        scripts[static_cast<std::size_t>(i)] = scripts[static_cast<std::size_t>(i + 1)];
                }
            }
            for (int start = 0; start < n;) {
                int end = start + 1;
                // A run can hold only one direction, one script and one font, because HarfBuzz
                // shapes with a single value of each.
                auto same = [&](int k) {
                    return levels[static_cast<std::size_t>(k)] == levels[static_cast<std::size_t>(start)] &&
                           faces[static_cast<std::size_t>(k)] == faces[static_cast<std::size_t>(start)] &&
                           scripts[static_cast<std::size_t>(k)] == scripts[static_cast<std::size_t>(start)];
                };
                while (end < n && same(end)) ++end;
                Shaped::ShapedRun run;
                run.start = start;
                run.end = end;
                run.level = levels[static_cast<std::size_t>(start)];
                run.face = faces[static_cast<std::size_t>(start)];
                hb_buffer_clear_contents(buf);
                // The whole paragraph is context, so letters join across the edges of a run.
                hb_buffer_add_utf32(buf, reinterpret_cast<const std::uint32_t*>(para.chars.data()), n,
                                    static_cast<unsigned>(start), end - start);
                // For right-to-left runs HarfBuzz also returns the glyphs from left to right, so
                // Draw can paint every run with the same loop.
                hb_buffer_set_direction(buf, run.level % 2 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
                hb_buffer_set_script(buf, scripts[static_cast<std::size_t>(start)]);
                // Direction and script are already set, so this fills in what is left, the
                // language.
                hb_buffer_guess_segment_properties(buf);
                hb_shape(run.face->hb, buf, nullptr, 0);
                unsigned count = 0;
                hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &count);
                hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &count);
                run.glyphs.reserve(count);
                for (unsigned g = 0; g < count; ++g) {
                    // Clusters count from the start of the paragraph because the whole paragraph
                    // was passed as context. The clamp keeps them inside the run for the array
                    // accesses here and in Draw.
                    int cluster = std::clamp(static_cast<int>(info[g].cluster), start, end - 1);
                    run.glyphs.push_back(
                        {info[g].codepoint, cluster, pos[g].x_advance, pos[g].x_offset, pos[g].y_offset});
                    // A ligature puts its whole advance on one character and leaves the others at
                    // zero, while several glyphs of one character add up; either way the sum over
                    // a range is its width.
                    para.advance[static_cast<std::size_t>(cluster)] += pos[g].x_advance;
                }
                para.runs.push_back(std::move(run));
                start = end;
            }
        }
        out->paragraphs.push_back(std::move(para));
        if (nl == std::u32string::npos) break;
        from = nl + 1;
    }
    hb_buffer_destroy(buf);
    auto [it, _] = shaped_.emplace(std::move(key), std::move(out));
    return *it->second;
}

// Fills lines greedily. On overflow it breaks after the last space, else at the last character
// break, else right before the character that does not fit. Each paragraph yields at least one
// line, even when empty.
std::vector<TextRenderer::Line> TextRenderer::Layout(const Shaped& shaped, float maxWidth,
                                                     const TextStyle& style) const {
    std::vector<Line> lines;
    const bool wrap = style.wrap && maxWidth > 0;
    // In 26.6 units like the advances, so 100.5 pixels become 6432.
    const int limit = wrap ? static_cast<int>(std::floor(maxWidth * 64)) : 0;
    for (int p = 0; p < static_cast<int>(shaped.paragraphs.size()); ++p) {
        const auto& para = shaped.paragraphs[static_cast<std::size_t>(p)];
        const auto& s = para.chars;
        const int n = static_cast<int>(s.size());
        auto emit = [&](int a, int b) {
            Line l{p, a, b, 0};
            while (l.end > l.start && IsSpace(s[static_cast<std::size_t>(l.end - 1)])) --l.end;
            for (int k = l.start; k < l.end; ++k) l.width += para.advance[static_cast<std::size_t>(k)];
            lines.push_back(l);
        };
        int start = 0, width = 0, spaceBreak = -1, charBreak = -1;
        for (int i = 0; i < n; ++i) {
            char32_t c = s[static_cast<std::size_t>(i)];
            int adv = para.advance[static_cast<std::size_t>(i)];
            if (i > start && CharacterBreakBefore(s, static_cast<std::size_t>(i))) charBreak = i;
            // A space never forces a break: it may run past the edge and emit trims it. Requiring
            // i > start puts at least one character on each line, so a very small width still
            // makes progress.
            if (wrap && i > start && !IsSpace(c) && width + adv > limit) {
                // With 10 pixel characters and room for 40, "aa bb" overflows at the last b.
                // spaceBreak is 3, so "aa" is emitted and the new line starts at the first b.
                int at = spaceBreak > start ? spaceBreak : charBreak > start ? charBreak : i;
                while (at > start + 1 && Attaches(s[static_cast<std::size_t>(at)])) --at;
                emit(start, at);
                start = at;
                while (start < i && IsSpace(s[static_cast<std::size_t>(start)])) ++start;
                width = 0;
                // The characters between the break and i have moved to the new line, so their
                // widths are counted again.
                for (int k = start; k < i; ++k) width += para.advance[static_cast<std::size_t>(k)];
                // Both breaks belonged to the finished line and must not be used for the next.
                spaceBreak = charBreak = -1;
            }
            // Spaces at the start of a continued line are dropped, but those at the start of a
            // paragraph stay as an indent, since no line of that paragraph exists yet.
            if (wrap && IsSpace(c) && i == start && !lines.empty() && lines.back().paragraph == p) {
                ++start;
                continue;
            }
            width += adv;
            if (IsSpace(c)) spaceBreak = i + 1;
        }
        emit(start, n);
    }
    return lines;
}

// Returns the widest line and the number of lines times the line height. Draw rounds the line
// height in the same way, so text takes up the height measured here.
Vector2 TextRenderer::Measure(std::string_view text, float maxWidth, const TextStyle& style) {
    const Shaped& shaped = Shape(text, style);
    if (shaped.empty) return {0, 0};
    auto lines = Layout(shaped, maxWidth, style);
    int w = 0;
    for (auto& l : lines) w = std::max(w, l.width);
    int lh =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(shaped.lineSkip) * style.lineSpacing)));
    return {static_cast<float>(w) / 64.0f, static_cast<float>(lh * static_cast<int>(lines.size()))};
}

// Steps down from the largest size, shaping the text anew at each, so a wide range is costly on
// the first call. minSize is returned without a test, and the text may still overflow the box at
// that size.
int TextRenderer::BestFitSize(std::string_view text, Vector2 box, const TextStyle& style, int minSize,
                              int maxSize) {
    TextStyle s = style;
    minSize = std::max(1, minSize);
    for (int size = std::max(minSize, maxSize); size > minSize; --size) {
        s.size = size;
        Vector2 m = Measure(text, s.wrap ? box.x : 0, s);
        if (m.x <= box.x + 0.5f && m.y <= box.y + 0.5f) return size;
    }
    return minSize;
}

void TextRenderer::Draw(Painter& painter, std::string_view text, Rect box, const TextStyle& style) {
    if (text.empty() || style.color.a <= 0) return;
    const Shaped& shaped = Shape(text, style);
    if (shaped.empty) return;
    auto lines = Layout(shaped, box.width, style);
    if (lines.empty()) return;
    int lh =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(shaped.lineSkip) * style.lineSpacing)));
    float total = static_cast<float>(lh * static_cast<int>(lines.size()));
    // An alignY of 1 is the top and 0 the bottom: with 60 pixels to spare the text starts 0 pixels
    // down for 1, 30 for 0.5 and 60 for 0.
    float y = box.y + (box.height - total) * (1 - Clamp01(style.alignY));
    for (const Line& l : lines) {
        const auto& para = shaped.paragraphs[static_cast<std::size_t>(l.paragraph)];
        // A right-to-left paragraph starts at the right: left and right alignment swap.
        float ax = para.rtl ? 1 - Clamp01(style.alignX) : Clamp01(style.alignX);
        float x = box.x + (box.width - static_cast<float>(l.width) / 64.0f) * ax;
        // The runs of the line in visual order: the higher levels reversed in turn.
        std::vector<const Shaped::ShapedRun*> order;
        int maxLevel = 0, minOdd = 255;
        for (const auto& r : para.runs) {
            // A run can stretch over several lines, so each line takes the runs that overlap it,
            // and the cluster test below picks the glyphs.
            if (r.end <= l.start || r.start >= l.end) continue;
            order.push_back(&r);
            maxLevel = std::max(maxLevel, r.level);
            if (r.level % 2) minOdd = std::min(minOdd, r.level);
        }
        // From the highest level down to the lowest odd one, each stretch at that level or above
        // is reversed. Runs A to E with levels 0 1 2 1 0 come out as A D C B E. Without an odd
        // level minOdd stays 255 and the loop does not run.
        for (int lv = maxLevel; lv >= minOdd && lv > 0; --lv) {
            for (std::size_t i = 0; i < order.size();) {
                if (order[i]->level < lv) {
                    ++i;
                    continue;
                }
                std::size_t j = i;
                while (j < order.size() && order[j]->level >= lv) ++j;
                std::reverse(order.begin() + static_cast<std::ptrdiff_t>(i),
                             order.begin() + static_cast<std::ptrdiff_t>(j));
                i = j;
            }
        }
        int pen = static_cast<int>(std::lround(x * 64));
        // One ascent for the whole text keeps glyphs from fallback fonts on the same baseline.
        int baseline = static_cast<int>(std::lround(y)) + shaped.ascent;
        for (const auto* r : order) {
            for (const auto& g : r->glyphs) {
                if (g.cluster < l.start || g.cluster >= l.end) continue;
                const Glyph* gl = GlyphFor(r->face, g.index);
                if (!gl->mask.empty()) {
                    Color c = style.color;
                    // A tag replaces the colour but its alpha is multiplied by the style's, so
                    // fading the style fades tagged text too.
                    if (const auto& tagged = para.colours[static_cast<std::size_t>(g.cluster)])
                        c = {tagged->r, tagged->g, tagged->b, tagged->a * style.color.a};
                    // Adding 32 rounds to the nearest pixel: 100 units, about 1.56 pixels, give 2.
                    // The pen itself is not rounded, so errors do not add up along the line. dy
                    // points up and is therefore subtracted.
                    int gx = (pen + g.dx + 32) >> 6, gy = baseline - ((g.dy + 32) >> 6);
                    painter.DrawMask(gl->mask.data(), gl->width, gl->height, gl->width, gx + gl->left,
                                     gy + gl->top, c);
                }
                // Outside the mask test, so that a space, which has no pixels, still moves the
                // pen.
                pen += g.advance;
            }
        }
        y += static_cast<float>(lh);
    }
}

}  // namespace engine
