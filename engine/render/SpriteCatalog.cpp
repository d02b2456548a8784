/*
 * Turns a JSON catalogue into sprites on demand. Reading fills entries_ with parsed and clamped
 * descriptions but loads no pixels; Get builds a sprite from its entry at the first request and
 * keeps it in sprites_, where sprites registered at run time land too. Building takes one of three
 * paths: a region of an image file, a picture drawn in layers, or a generated placeholder, and the
 * first two fall back to the third when they yield no pixels. The pointers handed out point into
 * sprites_, so they die when Reload, Unregister or ReleaseUnused drops the sprite behind them.
 */
#include "engine/render/SpriteCatalog.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/TextResources.h"
#include "engine/render/Painter.h"
#include "engine/render/TextRenderer.h"

namespace engine {

namespace {

// Accepts an array of exactly n finite numbers. A failure partway leaves the earlier elements of
// out already written, so callers use out only after a true result.
bool ReadFloats(const Json& j, std::size_t n, float* out) {
    if (!j.is_array() || j.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        auto v = JsonAs<float>(j[i]);
        if (!v) return false;
        out[i] = *v;
        if (!std::isfinite(out[i])) return false;
    }
    return true;
}

// A file inside the catalogue's folder: relative, without "..".
bool SafeRelative(const std::string& f) {
    std::filesystem::path p(f);
    // A path with a root name or root directory need not count as absolute on Windows ("C:x",
    // "/x"), yet joining it to the folder would discard part or all of the folder, so each form is
    // tested by itself.
    if (f.empty() || p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    // The loop compares whole path components, so "a..b.png" passes while "a/../b.png" is refused
    // even though it would stay inside the folder.
    return true;
}

// Leaves out untouched when the key is absent or the text is not a colour, so callers pass a field
// that already holds its default and may ignore the result.
bool ReadColor(const Json& v, const char* key, Color& out) {
    return v.contains(key) && v[key].is_string() && ParseColorText(v[key].get<std::string>(), out);
}

// A number outside the range moves to the nearer bound, so a blur of 100 with the range 0 to 64
// becomes 64. A value that is absent, not a number or not finite gives the fallback.
float ReadNumber(const Json& v, const char* key, float fallback, float lo, float hi) {
    if (!v.contains(key) || !v[key].is_number()) return fallback;
    float f = v[key].get<float>();
    return std::isfinite(f) ? std::clamp(f, lo, hi) : fallback;
}

// true for the default shadow, or {"offset": [x, y], "blur": b, "color": c}.
std::optional<ArtShadow> ReadShadow(const Json& v) {
    if (v.is_boolean()) return v.get<bool>() ? std::optional<ArtShadow>(ArtShadow{}) : std::nullopt;
    if (!v.is_object()) return std::nullopt;
    // Members that are left out keep the defaults of ArtShadow, so an empty object means the same
    // as true.
    ArtShadow s;
    float f[2];
    if (v.contains("offset") && ReadFloats(v["offset"], 2, f))
        s.offset = {std::clamp(f[0], -64.0f, 64.0f), std::clamp(f[1], -64.0f, 64.0f)};
    s.blur = ReadNumber(v, "blur", s.blur, 0, 64);
    ReadColor(v, "color", s.color);
    return s;
}

// A width in pixels (white), or {"width": w, "color": c}.
std::optional<ArtOutline> ReadOutline(const Json& v) {
    ArtOutline o;
    if (v.is_number()) {
        o.width = std::clamp(v.get<float>(), 0.0f, 32.0f);
    } else if (v.is_object()) {
        o.width = ReadNumber(v, "width", o.width, 0, 32);
        ReadColor(v, "color", o.color);
    } else {
        return std::nullopt;
    }
    // Zero width means no outline at all. The negated comparison also turns away a NaN, which
    // "width <= 0" would let through.
    if (!(o.width > 0)) return std::nullopt;
    return o;
}

// The room kept free on every side for a shadow. The larger offset counts for all four sides, so
// an offset of (3, -8) with a blur of 6 reserves 14 pixels.
float ShadowReach(const std::optional<ArtShadow>& s) {
    if (!s) return 0;
    return s->blur + std::max(std::fabs(s->offset.x), std::fabs(s->offset.y));
}

// Keeps what follows the last slash of either kind: "ui/icons/coin" gives "coin". A name that ends
// in a slash gives an empty label, and no text is drawn for it.
std::string Tail(std::string_view name) {
    std::size_t slash = name.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? name : name.substr(slash + 1));
}

}  // namespace

// The same name gets the same colour throughout a run of the program. std::hash promises nothing
// beyond that, so the colour must not be stored or compared between runs.
Color PlaceholderColorFor(std::string_view name) {
    std::size_t h = std::hash<std::string_view>{}(name);
    // A hue from the name, kept light enough for a dark label.
    float hue = static_cast<float>(h % 360) / 60.0f;
    // The hue counts sixths of the colour wheel, and x is the channel that rises or falls within a
    // sixth. A remainder of 90 gives hue 1.5 and x 0.5, so case 1 yields (0.5, 1, 0), which soft
    // turns into (0.675, 0.9, 0.45).
    float x = 1 - std::fabs(std::fmod(hue, 2.0f) - 1);
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue)) {
        case 0:
            r = 1, g = x;
            break;
        case 1:
            r = x, g = 1;
            break;
        case 2:
            g = 1, b = x;
            break;
        case 3:
            g = x, b = 1;
            break;
        case 4:
            r = x, b = 1;
            break;
        default:
            r = 1, b = x;
            break;
    }
    auto soft = [](float v) { return 0.45f + 0.45f * v; };
    return {soft(r), soft(g), soft(b), 1};
}

// folder_ is computed from file_, which works because the class declares file_ first. The result
// of Reload is dropped here: without a readable catalogue, entries_ stays empty and names draw as
// placeholders.
SpriteCatalog::SpriteCatalog(std::filesystem::path catalogFile, std::shared_ptr<TextRenderer> text)
    : file_(std::move(catalogFile)), folder_(file_.parent_path()), text_(std::move(text)) {
    Reload();
}

// Clears before reading, so sprites registered at run time go as well and must be registered
// again, and pointers from earlier Get calls become invalid. When the main file fails, the extra
// files are not read either.
bool SpriteCatalog::Reload() {
    entries_.clear();
    sprites_.clear();
    if (!ReadFile(file_)) return false;
    // Each subsystem keeps its sprites in a file of its own beside the main one (catalog.d/*.json), read
    // in name order after it; a later entry of the same name replaces an earlier one.
    std::error_code ec;
    // The error code keeps a folder that does not exist from throwing: the iterator is then simply
    // at its end, so catalog.d is optional.
    std::vector<std::filesystem::path> extra;
    for (const auto& f : std::filesystem::directory_iterator(folder_ / "catalog.d", ec))
        if (f.path().extension() == ".json") extra.push_back(f.path());
    // Directory iteration has no defined order, so without the sort the winner among duplicate
    // names could differ from one machine to another.
    std::sort(extra.begin(), extra.end());
    // A bad extra file is logged by ReadFile and skipped; the entries read from the other files
    // stay.
    for (const auto& f : extra) ReadFile(f);
    return true;
}

// Adds the entries of one file to entries_. The kind of an entry is chosen by priority: a usable
// "file" first, then any of "glyph", "panel" or "mark", else a placeholder. A refused path does
// not end the entry, it only moves on to the next kind.
bool SpriteCatalog::ReadFile(const std::filesystem::path& path) {
    auto json = ParseJson(ReadWholeFile(path).value_or(""));
    if (!json || !json->is_object() || !json->contains("sprites") || !(*json)["sprites"].is_object()) {
        Log::Warning("sprite catalogue " + path.string() + " is missing or malformed");
        return false;
    }
    for (auto it = (*json)["sprites"].begin(); it != (*json)["sprites"].end(); ++it) {
        const Json& v = it.value();
        if (!v.is_object()) continue;
        Entry e;
        float f[4];
        if (v.contains("pivot") && ReadFloats(v["pivot"], 2, f)) e.pivot = {f[0], f[1]};
        // The lower limit keeps the value above zero, since world sizes are found by dividing by
        // it.
        if (auto ppu = JsonField<float>(v, "pixelsPerUnit")) e.pixelsPerUnit = std::max(0.01f, *ppu);
        if (v.contains("border") && ReadFloats(v["border"], 4, f))
            for (int k = 0; k < 4; ++k) e.border[k] = std::max(0.0f, f[k]);
        if (v.contains("file") && v["file"].is_string() && SafeRelative(v["file"].get<std::string>())) {
            e.file = v["file"].get<std::string>();
            // A rect without a positive width and height is ignored, which leaves e.rect unset and
            // makes Build use the whole image.
            if (v.contains("rect") && ReadFloats(v["rect"], 4, f) && f[2] > 0 && f[3] > 0)
                e.rect = Rect{f[0], f[1], f[2], f[3]};
        } else if (v.contains("glyph") || v.contains("panel") || v.contains("mark")) {
            e.drawn = true;
            // Drawn uses neither the label nor this colour. They are kept for the placeholder that
            // Build makes when the glyph does not render.
            e.label = Tail(it.key());
            e.color = PlaceholderColorFor(it.key());
            // A single number gives a square and is clamped, while a pair needs both sides to be
            // at least 1; otherwise the default of 128 by 128 stays.
            if (v.contains("size") && v["size"].is_number()) {
                float n = std::clamp(v["size"].get<float>(), 1.0f, 1024.0f);
                e.size = {n, n};
            } else if (v.contains("size") && ReadFloats(v["size"], 2, f) && f[0] >= 1 && f[1] >= 1) {
                e.size = {std::min(f[0], 1024.0f), std::min(f[1], 1024.0f)};
            }
            if (v.contains("panel") && v["panel"].is_object()) {
                const Json& p = v["panel"];
                PanelStyle st;
                st.radius = ReadNumber(p, "radius", st.radius, 0, 512);
                // "color" sets both ends at once and is read first, so that "top" or "bottom" can
                // still override one of them.
                if (ReadColor(p, "color", st.top)) st.bottom = st.top;
                ReadColor(p, "top", st.top);
                ReadColor(p, "bottom", st.bottom);
                st.border = ReadNumber(p, "border", st.border, 0, 32);
                ReadColor(p, "borderColor", st.borderColor);
                st.gloss = ReadNumber(p, "gloss", st.gloss, 0, 1);
                st.folds = static_cast<int>(ReadNumber(p, "folds", 0, 0, 64));
                if (p.contains("shadow")) st.shadow = ReadShadow(p["shadow"]);
                // Drawn shrinks the panel by this much on each side. Rounding up to whole pixels
                // keeps the panel's edges on the pixel grid and never reserves less than the
                // shadow needs.
                e.inset = std::ceil(ShadowReach(st.shadow));
                e.panel = st;
                // Sliced drawing keeps the corners whole; an explicit border still wins.
                if (!v.contains("border")) {
                    // An inset of 14, a radius of 20 and a border of 2 give 37. The other two
                    // terms stop opposite borders from meeting: on a sprite 48 pixels wide the cap
                    // is 23, which leaves 2 pixels in the middle to stretch.
                    float b =
                        std::min({e.inset + st.radius + st.border + 1, e.size.x / 2 - 1, e.size.y / 2 - 1});
                    e.border = {b, b, b, b};
                }
            }
            if (v.contains("glyph") && v["glyph"].is_string()) e.glyph = v["glyph"].get<std::string>();
            e.glyphPadding = ReadNumber(v, "padding", 0, 0, 512);
            if (v.contains("glyphOffset") && ReadFloats(v["glyphOffset"], 2, f)) e.glyphOffset = {f[0], f[1]};
            Color c;
            // Read through a local so that e.tint stays unset when the colour does not parse, and
            // Drawn then skips tinting.
            if (ReadColor(v, "tint", c)) e.tint = c;
            e.hue = ReadNumber(v, "hue", 0, -360, 360);
            e.saturate = ReadNumber(v, "saturate", 1, 0, 4);
            if (v.contains("outline")) e.outline = ReadOutline(v["outline"]);
            if (v.contains("shadow")) e.shadow = ReadShadow(v["shadow"]);
            if (v.contains("mark") && v["mark"].is_string()) e.mark = v["mark"].get<std::string>();
            ReadColor(v, "markColor", e.markColor);
            if (v.contains("badge") && v["badge"].is_object()) {
                const Json& b = v["badge"];
                if (b.contains("text") && b["text"].is_string()) e.badge = b["text"].get<std::string>();
                ReadColor(b, "color", e.badgeColor);
                ReadColor(b, "textColor", e.badgeTextColor);
            }
        } else {
            e.placeholder = true;
            e.label = Tail(it.key());
            e.color = PlaceholderColorFor(it.key());
            // The settings may sit in a "placeholder" object or directly on the entry.
            const Json& p = v.contains("placeholder") && v["placeholder"].is_object() ? v["placeholder"] : v;
            if (p.contains("shape") && p["shape"].is_string()) e.shape = p["shape"].get<std::string>();
            if (p.contains("color") && p["color"].is_string())
                ParseColorText(p["color"].get<std::string>(), e.color);
            // An explicit empty label is allowed and removes the text; together with the shape
            // "rect" it lets Build mark the sprite as solid.
            if (p.contains("label") && p["label"].is_string()) e.label = p["label"].get<std::string>();
            Color lc;
            if (p.contains("labelColor") && p["labelColor"].is_string() &&
                ParseColorText(p["labelColor"].get<std::string>(), lc))
                e.labelColor = lc;
            if (p.contains("size") && ReadFloats(p["size"], 2, f) && f[0] >= 1 && f[1] >= 1)
                e.size = {std::min(f[0], 4096.0f), std::min(f[1], 4096.0f)};
        }
        // The whole entry is replaced. Nothing is merged from an earlier entry of the same name,
        // so an override has to repeat the fields it wants to keep.
        entries_[it.key()] = std::move(e);
    }
    return true;
}

// Shape names other than those tested draw as the rounded rectangle with a darker edge, and "none"
// leaves just the label. Sizes are rounded and kept to at least one pixel.
std::shared_ptr<Texture> SpriteCatalog::Placeholder(const Entry& e) const {
    int w = std::max(1, static_cast<int>(std::lround(e.size.x)));
    int h = std::max(1, static_cast<int>(std::lround(e.size.y)));
    auto tex = std::make_shared<Texture>(w, h);
    Painter p(*tex);
    Rect all{0, 0, static_cast<float>(w), static_cast<float>(h)};
    float shortSide = static_cast<float>(std::min(w, h));
    if (e.shape == "rect") {
        p.FillRect(all, e.color);
    } else if (e.shape == "circle") {
        p.FillEllipse(all, e.color);
    } else if (e.shape == "outline") {
        p.StrokeRoundedRect(all, shortSide * 0.15f, std::max(2.0f, shortSide * 0.06f), e.color);
    } else if (e.shape != "none") {
        p.FillRoundedRect(all, shortSide * 0.15f, e.color);
        Color edge{e.color.r * 0.6f, e.color.g * 0.6f, e.color.b * 0.6f, e.color.a};
        p.StrokeRoundedRect(all, shortSide * 0.15f, std::max(1.0f, shortSide * 0.03f), edge);
    }
    if (text_ && !e.label.empty() && w >= 12 && h >= 8) {
        // Perceived brightness picks the label colour: (0.9, 0.9, 0.45) gives about 0.85 and takes
        // dark text, pure blue gives 0.11 and takes white. A mostly transparent body counts as
        // light.
        float lum = 0.3f * e.color.r + 0.59f * e.color.g + 0.11f * e.color.b;
        TextStyle st;
        st.color = e.labelColor.value_or(lum > 0.55f || e.color.a < 0.3f ? Color{0.1f, 0.1f, 0.1f, 1}
                                                                         : Color::White());
        st.alignX = 0.5f;
        st.alignY = 0.5f;
        st.richText = false;
        Vector2 box{static_cast<float>(w) * 0.9f, static_cast<float>(h) * 0.9f};
        // The upper limit follows the height: 128 pixels allow size 32, and BestFitSize goes down
        // from there until the label fits in the middle 90 percent.
        st.size = text_->BestFitSize(e.label, box, st, 6, std::clamp(h / 4, 6, 40));
        text_->Draw(p, e.label, {static_cast<float>(w) * 0.05f, static_cast<float>(h) * 0.05f, box.x, box.y},
                    st);
    }
    return tex;
}

// Paints from back to front: panel, glyph, mark, badge. Returns null when a glyph is asked for but
// gives no opaque pixels, even if a panel has been painted by then, so that Build can replace the
// whole picture.
std::shared_ptr<Texture> SpriteCatalog::Drawn(const Entry& e) const {
    int w = std::max(1, static_cast<int>(std::lround(e.size.x)));
    int h = std::max(1, static_cast<int>(std::lround(e.size.y)));
    auto tex = std::make_shared<Texture>(w, h);
    float fw = static_cast<float>(w), fh = static_cast<float>(h);
    if (e.panel) DrawPanel(*tex, {e.inset, e.inset, fw - 2 * e.inset, fh - 2 * e.inset}, *e.panel);
    if (!e.glyph.empty()) {
        auto raw = text_ ? text_->RenderColorGlyphs(e.glyph) : nullptr;
        auto bounds = raw ? OpaqueBounds(*raw) : std::nullopt;
        if (!bounds) return nullptr;
        // The glyph is fitted inside this margin so that its outline and shadow still have room in
        // the layer. A padding of 4, an outline of 3 and a shadow reach of 10 leave 94 of 128
        // pixels.
        float margin = e.glyphPadding + (e.outline ? e.outline->width : 0) + ShadowReach(e.shadow);
        // The glyph gets a layer of its own, since the effects below work on a whole texture and
        // would otherwise alter the panel too.
        Texture layer(w, h);
        DrawFitted(*raw, *bounds, layer,
                   {margin + e.glyphOffset.x, margin + e.glyphOffset.y, fw - 2 * margin, fh - 2 * margin});
        // Colour changes come before the outline and shadow, so those two keep the colours given
        // for them.
        if (e.hue != 0) ShiftHue(layer, e.hue);
        if (e.saturate != 1) Saturate(layer, e.saturate);
        if (e.tint) TintImage(layer, *e.tint);
        if (e.outline) AddOutline(layer, *e.outline);
        if (e.shadow) AddShadow(layer, *e.shadow);
        DrawOver(layer, *tex);
    }
    Painter p(*tex);
    float s = std::min(fw, fh) - 2 * e.inset;
    float cx = fw / 2, cy = fh / 2;
    // Marks are strokes on a grid of the sprite's inner square, centred.
    using Seg = std::pair<Vector2, Vector2>;
    // Maps 0..1 grid positions to pixels around the centre. With a 128 pixel sprite and an inset
    // of 14, s is 100 and at(0.38, 0.3) is (52, 44).
    auto at = [&](float u, float v) { return Vector2{cx + (u - 0.5f) * s, cy + (v - 0.5f) * s}; };
    std::vector<Seg> strokes;
    float width = s * 0.14f;
    if (e.mark == "pause") {
        strokes = {{at(0.38f, 0.3f), at(0.38f, 0.7f)}, {at(0.62f, 0.3f), at(0.62f, 0.7f)}};
        width = s * 0.13f;
    } else if (e.mark == "plus") {
        strokes = {{at(0.27f, 0.5f), at(0.73f, 0.5f)}, {at(0.5f, 0.27f), at(0.5f, 0.73f)}};
    } else if (e.mark == "cross") {
        strokes = {{at(0.32f, 0.32f), at(0.68f, 0.68f)}, {at(0.68f, 0.32f), at(0.32f, 0.68f)}};
    } else if (e.mark == "check") {
        strokes = {{at(0.27f, 0.52f), at(0.44f, 0.69f)}, {at(0.44f, 0.69f), at(0.74f, 0.33f)}};
    }
    // An empty or unknown mark name has left strokes empty, so nothing is drawn for it.
    if (!strokes.empty()) StrokeSegments(*tex, strokes, width, e.markColor);
    if (!e.badge.empty() && text_) {
        // A round badge on the bottom right corner, its number as large as the disc allows.
        float d = std::round(std::min(fw, fh) * 0.4f);
        Rect disc{fw - d - 1, fh - d - 1, d, d};
        p.FillEllipse(disc, Color::White());
        // The smaller disc leaves a white ring 2 pixels wide from the one beneath.
        p.FillEllipse({disc.x + 2, disc.y + 2, d - 4, d - 4}, e.badgeColor);
        TextStyle st;
        st.font = "FontTitle";
        st.color = e.badgeTextColor;
        st.alignX = 0.5f;
        st.alignY = 0.5f;
        st.richText = false;
        st.wrap = false;
        Vector2 box{d * 0.72f, d * 0.86f};
        st.size = text_->BestFitSize(e.badge, box, st, 6, static_cast<int>(d));
        text_->Draw(p, e.badge, {disc.x + (d - box.x) / 2, disc.y + (d - box.y) / 2, box.x, box.y}, st);
    }
    return tex;
}

// The fallback entries below are marked as placeholders and not as drawn, so the recursion goes
// one level deep and ends in Placeholder.
Sprite SpriteCatalog::Build(const std::string& name, const Entry& e) {
    Sprite s;
    s.name = name;
    s.pivot = e.pivot;
    s.pixelsPerUnit = e.pixelsPerUnit;
    s.border = e.border;
    if (!e.placeholder && !e.drawn) {
        s.texture = textures_.Load(folder_ / e.file);
        if (s.texture) {
            Rect whole{0, 0, static_cast<float>(s.texture->Width()), static_cast<float>(s.texture->Height())};
            s.rect = e.rect.value_or(whole);
            // A rect reaching outside the image is cut to it.
            float x0 = std::clamp(s.rect.x, 0.0f, whole.width), y0 = std::clamp(s.rect.y, 0.0f, whole.height);
            // The lower bound is x0, not 0, so a rect wholly outside collapses to zero width and
            // never turns negative. In an image 100 wide, x 90 with width 30 is cut to width 10.
            float x1 = std::clamp(s.rect.x + s.rect.width, x0, whole.width);
            float y1 = std::clamp(s.rect.y + s.rect.height, y0, whole.height);
            s.rect = {x0, y0, x1 - x0, y1 - y0};
            if (s.rect.width > 0 && s.rect.height > 0) return s;
        }
        Log::Warning("sprite " + name + ": cannot read " + e.file + "; drawn as a placeholder");
        Entry fallback;
        fallback.placeholder = true;
        fallback.label = Tail(name);
        fallback.color = PlaceholderColorFor(name);
        // The placeholder takes the size of the region it stands for, so layout that depends on
        // the size stays put.
        if (e.rect) fallback.size = {e.rect->width, e.rect->height};
        return Build(name, fallback);
    }
    if (e.drawn) {
        if (auto tex = Drawn(e)) {
            s.rect = {0, 0, static_cast<float>(tex->Width()), static_cast<float>(tex->Height())};
            s.texture = std::move(tex);
            return s;
        }
        Log::Warning("sprite " + name + ": its glyph does not render; drawn as a placeholder");
        Entry fallback;
        fallback.placeholder = true;
        fallback.label = e.label;
        fallback.color = e.color;
        fallback.size = e.size;
        return Build(name, fallback);
    }
    auto tex = Placeholder(e);
    // Only a plain rectangle without a label has one colour in every pixel, which is what solid
    // promises to whoever draws it.
    if (e.shape == "rect" && e.label.empty()) s.solid = e.color;
    s.rect = {0, 0, static_cast<float>(tex->Width()), static_cast<float>(tex->Height())};
    s.texture = std::move(tex);
    s.placeholder = true;
    return s;
}

// Looks in sprites_ first, so a sprite registered at run time wins over a catalogue entry of the
// same name until it is dropped. Map nodes do not move when others are added, so earlier pointers
// survive further Get calls.
const Sprite* SpriteCatalog::Get(std::string_view name) {
    if (name.empty()) return nullptr;
    if (auto it = sprites_.find(name); it != sprites_.end()) return &it->second;
    std::string key(name);
    Entry e;
    if (auto it = entries_.find(name); it != entries_.end()) {
        e = it->second;
    } else {
        e.placeholder = true;
        e.label = Tail(name);
        e.color = PlaceholderColorFor(name);
    }
    auto [it, _] = sprites_.emplace(key, Build(key, e));
    return &it->second;
}

std::optional<Vector2> SpriteCatalog::SpriteSize(std::string_view name) const {
    auto it = entries_.find(name);
    if (it == entries_.end()) {
        // Only sprites registered at run time have a size without a catalogue entry.
        auto s = sprites_.find(name);
        // A placeholder that Get cached for an unlisted name is skipped, so the answer does not
        // depend on whether someone asked for that sprite before.
        if (s != sprites_.end() && !s->second.placeholder) return s->second.Size();
        return std::nullopt;
    }
    if (it->second.placeholder || it->second.drawn) return it->second.size;
    // This is the size as written in the catalogue, before Build cuts the rect to the image.
    if (it->second.rect) return Vector2{it->second.rect->width, it->second.rect->height};
    // The size of a whole-file sprite is known once the file is read.
    return const_cast<SpriteCatalog*>(this)->Get(name)->Size();
}

// Without pixels the call does nothing, and a sprite already held under the name stays. Replacing
// one assigns in place, so pointers from Get remain valid but see the new contents.
void SpriteCatalog::Register(const std::string& name, std::shared_ptr<const Texture> texture, Vector2 pivot) {
    if (!texture || texture->Empty()) return;
    Sprite s;
    s.name = name;
    s.rect = {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    s.texture = std::move(texture);
    s.pivot = pivot;
    sprites_[name] = std::move(s);
}

void SpriteCatalog::Register(Sprite sprite) {
    if (sprite.name.empty() || !sprite.texture || sprite.texture->Empty()) return;
    std::string name = sprite.name;
    sprites_[name] = std::move(sprite);
}

void SpriteCatalog::Unregister(std::string_view prefix) {
    // Names sharing a prefix are neighbours in the sorted map, so the walk stops at the first that
    // differs. Listed names are stepped over, and an empty prefix matches every name.
    for (auto it = sprites_.lower_bound(prefix); it != sprites_.end() && it->first.starts_with(prefix);) {
        if (entries_.count(it->first))
            ++it;
        else
            it = sprites_.erase(it);
    }
}

void SpriteCatalog::ReleaseUnused() {
    // Placeholders are cheap to make again; images are reloaded on demand. Drawn sprites stay: they are
    // small and costly to draw again.
    for (auto it = sprites_.begin(); it != sprites_.end();) {
        auto entry = entries_.find(it->first);
        // Sprites without a catalogue entry stay, since a run-time image could not be rebuilt from
        // here. Pointers to the erased sprites are invalid afterwards.
        if (entry != entries_.end() && !entry->second.drawn)
            it = sprites_.erase(it);
        else
            ++it;
    }
    // Comes after the loop because the sprites share ownership of their textures.
    textures_.ReleaseUnused();
}

}  // namespace engine
