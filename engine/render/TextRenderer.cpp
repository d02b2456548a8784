#include "engine/render/TextRenderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

struct TextRenderer::Face {
    TTF_Font* font = nullptr;
    int ascent = 0;
    int lineSkip = 0;
    ~Face() {
        if (font) TTF_CloseFont(font);
    }
};

namespace {

bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x3000 && c <= 0x303F);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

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
            out = {static_cast<float>(d[0] * 17) / 255.0f, static_cast<float>(d[1] * 17) / 255.0f,
                   static_cast<float>(d[2] * 17) / 255.0f, 1};
            return true;
        }
        if (d.size() == 6 || d.size() == 8) {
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

TextRenderer::TextRenderer(FontLibrary fonts) : fonts_(std::move(fonts)) {
    ttfReady_ = TTF_Init() == 0;
}

TextRenderer::~TextRenderer() {
    glyphs_.clear();
    faces_.clear();
    if (ttfReady_) TTF_Quit();
}

bool TextRenderer::HasFonts() const {
    return ttfReady_ && !fonts_.Empty();
}

TextRenderer::Face* TextRenderer::FaceFor(const std::filesystem::path& file, int size) {
    if (!ttfReady_ || file.empty()) return nullptr;
    auto key = std::make_pair(file.string(), size);
    auto it = faces_.find(key);
    if (it != faces_.end()) return it->second.get();
    auto face = std::make_unique<Face>();
    face->font = TTF_OpenFont(key.first.c_str(), size);
    if (face->font) {
        TTF_SetFontHinting(face->font, TTF_HINTING_LIGHT);
        face->ascent = TTF_FontAscent(face->font);
        face->lineSkip = TTF_FontLineSkip(face->font);
    }
    Face* raw = face->font ? face.get() : nullptr;
    faces_[key] = raw ? std::move(face) : nullptr;
    return raw;
}

const TextRenderer::Glyph* TextRenderer::GlyphFor(const std::string& font, int size, char32_t ch) {
    auto key = std::make_tuple(font, size, ch);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second.get();
    Face* primary = FaceFor(fonts_.Resolve(font), size);
    Face* face = primary;
    if (primary && !TTF_GlyphIsProvided32(primary->font, ch)) {
        for (const auto& f : fonts_.Fallbacks()) {
            Face* fb = FaceFor(f, size);
            if (fb && TTF_GlyphIsProvided32(fb->font, ch)) {
                face = fb;
                break;
            }
        }
    }
    if (!face && !fonts_.Fallbacks().empty()) face = FaceFor(fonts_.Fallbacks().front(), size);
    auto g = std::make_unique<Glyph>();
    if (face) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (TTF_GlyphMetrics32(face->font, ch, &minx, &maxx, &miny, &maxy, &advance) == 0)
            g->advance = advance;
        g->top = (primary ? primary->ascent : face->ascent) - face->ascent;
        if (ch != U' ') {
            SDL_Surface* s = TTF_RenderGlyph32_Blended(face->font, ch, SDL_Color{255, 255, 255, 255});
            if (s) {
                SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
                SDL_FreeSurface(s);
                if (argb) {
                    g->width = argb->w;
                    g->height = argb->h;
                    g->mask.resize(static_cast<std::size_t>(g->width) * g->height);
                    SDL_LockSurface(argb);
                    for (int y = 0; y < argb->h; ++y) {
                        auto* row = reinterpret_cast<const std::uint32_t*>(
                            static_cast<const std::uint8_t*>(argb->pixels) +
                            static_cast<std::size_t>(y) * argb->pitch);
                        for (int x = 0; x < argb->w; ++x)
                            g->mask[static_cast<std::size_t>(y) * g->width + x] =
                                static_cast<std::uint8_t>(row[x] >> 24);
                    }
                    SDL_UnlockSurface(argb);
                    SDL_FreeSurface(argb);
                }
            }
        }
    }
    const Glyph* raw = g.get();
    glyphs_[key] = std::move(g);
    return raw;
}

std::shared_ptr<Texture> TextRenderer::RenderColorGlyphs(std::string_view text) {
    // Colour emoji faces are bitmap strikes: whatever size is asked, the strike's own size renders.
    Face* face = FaceFor(fonts_.Find("FontEmoji"), 109);
    if (!face || text.empty()) return nullptr;
    std::string s(text);
    SDL_Surface* surf = TTF_RenderUTF8_Blended(face->font, s.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surf) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(surf);
    if (!rgba) return nullptr;
    auto tex = std::make_shared<Texture>(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(
            tex->Row(y),
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
            static_cast<std::size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return tex;
}

std::vector<TextRenderer::Run> TextRenderer::Decode(std::string_view text, const TextStyle& style) const {
    std::u32string cps = DecodeUtf8(text);
    std::vector<Run> runs;
    runs.reserve(cps.size());
    std::vector<Color> colours{style.color};
    for (std::size_t i = 0; i < cps.size(); ++i) {
        char32_t c = cps[i];
        if (style.richText && c == U'<') {
            std::size_t close = cps.find(U'>', i);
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
                    if (ParseColorText(v, col)) {
                        col.a *= style.color.a;
                        colours.push_back(col);
                    } else {
                        colours.push_back(colours.back());
                    }
                } else if (tag == "/color") {
                    if (colours.size() > 1) colours.pop_back();
                } else if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i" || tag == "/size" ||
                           tag.rfind("size=", 0) == 0) {
                } else {
                    known = false;
                }
                if (known) {
                    i = close;
                    continue;
                }
            }
        }
        if (c == U'\r') continue;
        if (c == U'\t') c = U' ';
        if (c < 0x20 && c != U'\n') continue;
        runs.push_back({c, colours.back()});
    }
    return runs;
}

std::vector<TextRenderer::LaidLine> TextRenderer::Layout(std::string_view text, float maxWidth,
                                                         const TextStyle& style, int& lineHeight,
                                                         int& ascentOffset) {
    std::vector<LaidLine> lines;
    int size = std::max(1, style.size);
    Face* primary = FaceFor(fonts_.Resolve(style.font), size);
    int skip = primary ? primary->lineSkip : size;
    lineHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(skip) * style.lineSpacing)));
    ascentOffset = 0;
    if (!primary && fonts_.Fallbacks().empty()) return lines;

    struct Item {
        const Glyph* g;
        Color c;
        char32_t ch;
    };
    std::vector<Item> line;
    int lineW = 0;
    std::size_t breakAt = 0;  // the next line may start here (0: no break point yet)
    auto widthOf = [](const std::vector<Item>& items, std::size_t from, std::size_t to) {
        int w = 0;
        for (std::size_t k = from; k < to; ++k) w += items[k].g->advance;
        return w;
    };
    auto flush = [&](std::vector<Item>& items) {
        LaidLine l;
        std::size_t end = items.size();
        while (end > 0 && items[end - 1].ch == U' ') --end;
        for (std::size_t k = 0; k < end; ++k) l.glyphs.emplace_back(items[k].g, items[k].c);
        l.width = widthOf(items, 0, end);
        lines.push_back(std::move(l));
    };
    const bool wrap = style.wrap && maxWidth > 0;
    for (const Run& r : Decode(text, style)) {
        if (r.ch == U'\n') {
            flush(line);
            line.clear();
            lineW = 0;
            breakAt = 0;
            continue;
        }
        const Glyph* g = GlyphFor(style.font, size, r.ch);
        if (wrap && !line.empty() && r.ch != U' ' && static_cast<float>(lineW + g->advance) > maxWidth) {
            std::vector<Item> rest;
            if (IsCjk(r.ch) || breakAt == 0) {
                flush(line);
            } else {
                rest.assign(line.begin() + static_cast<std::ptrdiff_t>(breakAt), line.end());
                line.resize(breakAt);
                flush(line);
            }
            line = std::move(rest);
            lineW = widthOf(line, 0, line.size());
            breakAt = 0;
        }
        if (wrap && r.ch == U' ' && line.empty() && !lines.empty()) continue;
        if (IsCjk(r.ch) && !line.empty()) breakAt = line.size();
        line.push_back({g, r.color, r.ch});
        lineW += g->advance;
        if (r.ch == U' ' || IsCjk(r.ch)) breakAt = line.size();
    }
    if (!line.empty() || lines.empty()) flush(line);
    return lines;
}

Vector2 TextRenderer::Measure(std::string_view text, float maxWidth, const TextStyle& style) {
    int lh = 0, asc = 0;
    auto lines = Layout(text, maxWidth, style, lh, asc);
    int w = 0;
    for (auto& l : lines) w = std::max(w, l.width);
    return {static_cast<float>(w), static_cast<float>(lh * static_cast<int>(lines.size()))};
}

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
    int lh = 0, asc = 0;
    auto lines = Layout(text, box.width, style, lh, asc);
    if (lines.empty()) return;
    float total = static_cast<float>(lh * static_cast<int>(lines.size()));
    float y = box.y + (box.height - total) * (1 - Clamp01(style.alignY));
    for (const LaidLine& l : lines) {
        float x = box.x + (box.width - static_cast<float>(l.width)) * Clamp01(style.alignX);
        int pen = static_cast<int>(std::lround(x));
        int top = static_cast<int>(std::lround(y));
        for (auto& [g, c] : l.glyphs) {
            if (!g->mask.empty())
                painter.DrawMask(g->mask.data(), g->width, g->height, g->width, pen, top + g->top, c);
            pen += g->advance;
        }
        y += static_cast<float>(lh);
    }
}

}  // namespace engine
