#include "engine/packages/PackageData.h"

namespace engine {
namespace {

constexpr int kMaxDepth = 64;
constexpr std::size_t kMaxObjects = 100000;

bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

bool ReadVector(const Json& j, Vector3& out, bool uniformAllowed) {
    if (uniformAllowed && j.is_number()) {
        auto v = JsonAs<float>(j);
        if (!v) return false;
        out = {*v, *v, *v};
        return true;
    }
    if (!j.is_array() || j.size() < 2 || j.size() > 3) return false;
    float v[3] = {out.x, out.y, out.z};
    for (std::size_t i = 0; i < j.size(); ++i) {
        auto x = JsonAs<float>(j[i]);
        if (!x) return false;
        v[i] = *x;
    }
    out = {v[0], v[1], v[2]};
    return true;
}

bool ReadObject(const Json& j, PackageObject& o, int depth, std::size_t& count, std::string* error) {
    if (depth > kMaxDepth) return Fail(error, "object tree too deep");
    if (++count > kMaxObjects) return Fail(error, "too many objects");
    if (!j.is_object()) return Fail(error, "object is not a JSON object");
    if (auto it = j.find("name"); it != j.end()) {
        if (!it->is_string()) return Fail(error, "object name is not a text");
        o.name = it->get<std::string>();
    }
    if (auto it = j.find("active"); it != j.end()) {
        if (!it->is_boolean()) return Fail(error, "active of " + o.name + " is not a flag");
        o.active = it->get<bool>();
    }
    if (auto it = j.find("position"); it != j.end() && !ReadVector(*it, o.position, false))
        return Fail(error, "position of " + o.name + " is not 2 or 3 numbers");
    if (auto it = j.find("scale"); it != j.end() && !ReadVector(*it, o.scale, true))
        return Fail(error, "scale of " + o.name + " is not a number or 2 or 3 numbers");
    if (auto it = j.find("rotation"); it != j.end()) {
        auto r = JsonAs<float>(*it);
        if (!r) return Fail(error, "rotation of " + o.name + " is not a number");
        o.rotation = *r;
    }
    if (auto it = j.find("sprite"); it != j.end()) {
        if (!it->is_string()) return Fail(error, "sprite of " + o.name + " is not a text");
        o.sprite = it->get<std::string>();
    }
    if (auto it = j.find("sortingOrder"); it != j.end()) {
        auto order = JsonAs<int>(*it);
        if (!order) return Fail(error, "sortingOrder of " + o.name + " is not a whole number in range");
        o.sortingOrder = *order;
    }
    if (auto it = j.find("properties"); it != j.end()) {
        if (!it->is_object()) return Fail(error, "properties of " + o.name + " is not an object");
        o.properties = *it;
    }
    if (auto it = j.find("children"); it != j.end()) {
        if (!it->is_array()) return Fail(error, "children of " + o.name + " is not a list");
        // Sized only once the list is known to fit the cap.
        if (it->size() > kMaxObjects - count) return Fail(error, "too many objects");
        o.children.resize(it->size());
        for (std::size_t i = 0; i < it->size(); ++i)
            if (!ReadObject((*it)[i], o.children[i], depth + 1, count, error)) return false;
    }
    return true;
}

}  // namespace

const PackageObject* PackageObject::FindChild(std::string_view childName) const {
    for (const auto& c : children)
        if (c.name == childName) return &c;
    return nullptr;
}

std::string PackageObject::Text(const std::string& key, std::string fallback) const {
    auto it = properties.find(key);
    if (it == properties.end()) return fallback;
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number_integer()) return std::to_string(it->get<long long>());
    if (it->is_number()) return it->dump();
    return fallback;
}

double PackageObject::Number(const std::string& key, double fallback) const {
    const Json* v = JsonMember(properties, key);
    return v ? JsonAs<double>(*v).value_or(fallback) : fallback;
}

std::size_t PackageObject::CountObjects() const {
    std::size_t n = 1;
    for (const auto& c : children) n += c.CountObjects();
    return n;
}

std::optional<PackageManifest> ParseManifest(const Json& j, std::string* error) {
    if (!j.is_object()) {
        Fail(error, "manifest is not a JSON object");
        return std::nullopt;
    }
    // A value handed in whole may not have passed the parse caps; nothing is copied before this.
    if (!WithinJsonLimits(j)) {
        Fail(error, "manifest too deep or too large");
        return std::nullopt;
    }
    PackageManifest m;
    if (auto it = j.find("format"); it != j.end()) {
        if (JsonAs<int>(*it) != 1) {
            Fail(error, "unknown manifest format");
            return std::nullopt;
        }
    }
    auto name = j.find("template");
    if (name == j.end() || !name->is_string() || name->get<std::string>().empty()) {
        Fail(error, "manifest names no template");
        return std::nullopt;
    }
    m.templateName = name->get<std::string>();
    auto root = j.find("root");
    if (root == j.end()) {
        Fail(error, "manifest has no root object");
        return std::nullopt;
    }
    std::size_t count = 0;
    if (!ReadObject(*root, m.root, 0, count, error)) return std::nullopt;
    if (m.root.name.empty()) m.root.name = m.templateName;
    return m;
}

std::optional<PackageSpriteSheet> ParseSpriteSheet(const Json& j, std::string* error) {
    if (!WithinJsonLimits(j)) {
        Fail(error, "sprite sheet too deep or too large");
        return std::nullopt;
    }
    auto sprites = j.is_object() ? j.find("sprites") : j.end();
    if (!j.is_object() || sprites == j.end() || !sprites->is_object()) {
        Fail(error, "sprite sheet has no sprites object");
        return std::nullopt;
    }
    PackageSpriteSheet sheet;
    for (auto it = sprites->begin(); it != sprites->end(); ++it) {
        const Json& s = it.value();
        PackageSprite sp;
        sp.name = it.key();
        auto image = s.is_object() ? s.find("image") : s.end();
        if (!s.is_object() || image == s.end() || !image->is_string() || image->get<std::string>().empty()) {
            Fail(error, "sprite " + sp.name + " names no image");
            return std::nullopt;
        }
        sp.image = image->get<std::string>();
        if (auto r = s.find("rect"); r != s.end()) {
            if (!r->is_array() || r->size() != 4) {
                Fail(error, "rect of sprite " + sp.name + " is not 4 numbers");
                return std::nullopt;
            }
            float v[4];
            for (int i = 0; i < 4; ++i) {
                auto x = JsonAs<float>((*r)[i]);
                if (!x || *x < 0) {
                    Fail(error, "rect of sprite " + sp.name + " is not 4 numbers of at least 0");
                    return std::nullopt;
                }
                v[i] = *x;
            }
            sp.rect = {v[0], v[1], v[2], v[3]};
        }
        if (auto p = s.find("pivot"); p != s.end()) {
            auto x = p->is_array() && p->size() == 2 ? JsonAs<float>((*p)[0]) : std::nullopt;
            auto y = p->is_array() && p->size() == 2 ? JsonAs<float>((*p)[1]) : std::nullopt;
            if (!x || !y) {
                Fail(error, "pivot of sprite " + sp.name + " is not 2 numbers");
                return std::nullopt;
            }
            sp.pivot = {*x, *y};
        }
        sheet.emplace(sp.name, std::move(sp));
    }
    return sheet;
}

}  // namespace engine
