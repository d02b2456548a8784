/*
 * Reads an episode template's JSON properties into typed data and builds its object tree in the
 * world. The object list is parsed in full first, then the tree is instantiated, and only then are
 * the target paths looked up, because they name objects in that tree. Motions and particles are
 * attached node by node through a callback during instantiation. The small typed readers here
 * serve both the template's list and the table rows, and report a bad value by returning false.
 */
#include "buildup/EpisodeTemplate.h"

#include <type_traits>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/packages/PackageScene.h"
#include "engine/tween/TweenAnimation.h"

namespace QelBuildUp {
namespace {

using engine::Json;

// Tells Read at compile time whether a field is a vector, which needs a JSON array, or a single
// value.
template <class T>
struct IsList : std::false_type {};
template <class T>
struct IsList<std::vector<T>> : std::true_type {};

// An absent member keeps the field; one of the wrong type, or a number that does not fit it (a price of
// 4294967297, a size of 1e39), fails the read instead of wrapping.
template <class T>
bool Read(const Json& j, const char* key, T& out) {
    const Json* m = engine::JsonMember(j, key);
    if (!m) return true;
    if constexpr (IsList<T>::value) {
        if (!m->is_array()) return false;
        // Elements are gathered apart from the field, so a bad one, as in [3, "x"], fails the read
        // and leaves the field as it was. An empty array does replace the field with an empty
        // list.
        T values;
        values.reserve(m->size());
        for (const Json& e : *m) {
            auto v = engine::JsonAs<typename T::value_type>(e);
            if (!v) return false;
            values.push_back(*v);
        }
        out = std::move(values);
    } else {
        auto v = engine::JsonAs<T>(*m);
        if (!v) return false;
        out = *v;
    }
    return true;
}

// Fills up to three sprite names by position. A shorter array leaves the later slots as they were,
// and a fourth entry fails the read. Slots are written as they are checked, so after a failure
// some may already be changed; callers then drop the whole record.
bool ReadSprites(const Json& j, const char* key, std::array<std::string, 3>& out) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_array() || it->size() > 3) return false;
    for (std::size_t i = 0; i < it->size(); ++i) {
        if (!(*it)[i].is_string()) return false;
        out[i] = (*it)[i].get<std::string>();
    }
    return true;
}

// A motion an object plays when it is built, from its node's "motion" property.
void AddMotion(const Json& motion, engine::GameObject& go) {
    // A value that is not a string adds no component, while an unknown string still gets the last
    // branch's small punch.
    if (!motion.is_string()) return;
    std::string kind = motion.get<std::string>();
    auto* t = go.AddComponent<engine::TweenAnimation>();
    // Being activated does not start the tween; it has to be played explicitly.
    t->playOnActivation = false;
    if (kind == "bounce") {
        t->kind = engine::TweenAnimation::Kind::PunchScale;
        t->to = {0.18f, 0.18f, 0};
        t->duration = 0.6f;
        t->vibrato = 5;
        t->elasticity = 0.6f;
    } else if (kind == "swing") {
        t->kind = engine::TweenAnimation::Kind::PunchRotation;
        t->to = {8, 0, 0};
        t->duration = 0.8f;
        t->vibrato = 6;
    } else {  // "pop" and anything unnamed
        t->kind = engine::TweenAnimation::Kind::PunchScale;
        t->to = {0.1f, 0.1f, 0};
        t->duration = 0.4f;
        t->vibrato = 4;
        t->elasticity = 0.4f;
    }
}

// Adds an inactive child that holds a particle burst. A count that is not an integer, does not fit
// an int or is not above zero adds nothing.
void AddParticles(const Json& count, engine::GameObject& go) {
    auto n = count.is_number_integer() ? engine::JsonAs<int>(count) : std::nullopt;
    if (!n || *n <= 0) return;
    auto* fx = go.GetWorld().CreateGameObject("fx", &go);
    auto* ps = fx->AddComponent<engine::ParticleSystem>();
    ps->playOnActivation = false;
    ps->loop = false;
    ps->duration = 0.6f;
    // The rate spreads the count over the 0.6 s run: a count of 12 gives 20 per second, so about
    // 12 particles in all. The divisor must stay equal to the duration above.
    ps->emissionRate = static_cast<float>(*n) / 0.6f;
    ps->startLifetime = 0.8f;
    ps->startSpeed = 240;
    ps->startSize = 14;
    fx->SetActive(false);
}

}  // namespace

// Walks down one child level per step and takes the first child with a matching name, so among
// siblings of the same name the later ones cannot be reached. For "objects/sofa" the first pass
// takes "objects" and sets from to 8, and the second takes "sofa" and stops. A null root gives
// null.
engine::GameObject* FindByPath(engine::GameObject* root, const std::string& path) {
    engine::GameObject* at = root;
    std::size_t from = 0;
    // The comparison includes the end of the path, so a trailing slash makes one more step with an
    // empty name, which matches only a child with no name.
    while (at && from <= path.size()) {
        std::size_t slash = path.find('/', from);
        std::string step = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
        engine::GameObject* next = nullptr;
        for (const auto& c : at->Children())
            if (c->Name() == step) {
                next = c.get();
                break;
            }
        at = next;
        if (slash == std::string::npos) break;
        from = slash + 1;
    }
    return at;
}

EpisodePrefab* InstantiateEpisodeTemplate(engine::World& world, const engine::ContentPackage& package,
                                          const std::string& templateName, engine::GameObject* parent) {
    const engine::PackageObject* root = package.LoadTemplate(templateName);
    if (!root) return nullptr;
    const Json& props = root->properties;
    auto sprite = [&](const std::string& name) { return engine::PackageSpriteName(package, name); };

    // Everything that can refuse the template's list is read before the tree is made, so a failed
    // read returns null with no object left behind in the world.
    std::vector<EpisodePrefabData> list;
    std::vector<std::string> paths;  // the targets, found once the tree exists
    if (auto it = props.find("listDatas"); it != props.end()) {
        if (!it->is_array()) return nullptr;
        for (const Json& j : *it) {
            if (!j.is_object()) return nullptr;
            EpisodePrefabData d;
            std::vector<float> button;
            // A missing table becomes an empty object and so a row of default values; a table that
            // is present but not an object is refused by FromJson.
            auto table = EpisodeObjectData::FromJson(j.value("table", Json::object()));
            if (!table || !Read(j, "index", d.index) || !Read(j, "baseImage", d.baseImage) ||
                !Read(j, "taskIcon", d.taskIcon) || !ReadSprites(j, "images", d.images) ||
                !ReadSprites(j, "icons", d.icons) || !Read(j, "buttonPosition", button))
                return nullptr;
            d.table = *table;
            // Fewer than two numbers leave the default position, and numbers past the second are
            // ignored.
            if (button.size() >= 2) d.buttonPosition = {button[0], button[1]};
            d.baseImage = sprite(d.baseImage);
            d.taskIcon = sprite(d.taskIcon);
            for (auto& s : d.images) s = sprite(s);
            for (auto& s : d.icons) s = sprite(s);
            // A subData member that is not an array is skipped, but a bad entry inside the array
            // fails the whole template.
            if (auto sub = j.find("subData"); sub != j.end() && sub->is_array()) {
                for (const Json& part : *sub) {
                    EpisodePrefabSubData p;
                    if (!part.is_object() || !Read(part, "baseImage", p.baseImage) ||
                        !ReadSprites(part, "subImages", p.subImages))
                        return nullptr;
                    p.baseImage = sprite(p.baseImage);
                    for (auto& s : p.subImages) s = sprite(s);
                    d.subData.push_back(std::move(p));
                }
            }
            std::string path;
            if (!Read(j, "target", path)) return nullptr;
            // paths and list grow together, so entry i of one belongs to entry i of the other when
            // the targets are resolved.
            paths.push_back(std::move(path));
            list.push_back(std::move(d));
        }
    }

    engine::GameObject* go = engine::InstantiatePackageObject(
        world, package, *root, parent, [](const engine::PackageObject& node, engine::GameObject& made) {
            if (auto m = node.properties.find("motion"); m != node.properties.end()) AddMotion(*m, made);
            if (auto p = node.properties.find("particles"); p != node.properties.end())
                AddParticles(*p, made);
        });
    if (!go) return nullptr;
    auto* prefab = go->AddComponent<EpisodePrefab>();
    // An entry without a path keeps its default target; one whose path is not found gets null.
    // This runs before the list is moved into the prefab.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (!paths[i].empty()) list[i].target = FindByPath(go, paths[i]);
    prefab->listDatas = std::move(list);
    std::string removeImage, bluePrintImage;
    int dataType = 0;
    // The results of these three reads are not checked: a missing member or one of the wrong type
    // leaves an empty name or 0, and the template is still built.
    Read(props, "removeImage", removeImage);
    Read(props, "bluePrintImage", bluePrintImage);
    Read(props, "dataType", dataType);
    prefab->removeImage = sprite(removeImage);
    prefab->bluePrintImage = sprite(bluePrintImage);
    prefab->dataType = static_cast<EpisodeDataType>(dataType);
    return prefab;
}

}  // namespace QelBuildUp

// Builds one table row from JSON. The chain of reads stops at the first member that does not fit,
// and the half-filled row is then dropped, so a caller gets a complete row or nothing. Missing
// members keep their defaults.
std::optional<EpisodeObjectData> EpisodeObjectData::FromJson(const engine::Json& j) {
    if (!j.is_object()) return std::nullopt;
    EpisodeObjectData d;
    int pivot = 0;
    bool ok = QelBuildUp::Read(j, "episode", d.episode) && QelBuildUp::Read(j, "index", d.index) &&
              QelBuildUp::Read(j, "sortingorder", d.sortingorder) &&
              QelBuildUp::Read(j, "precedebuildindex", d.precedebuildindex) &&
              QelBuildUp::Read(j, "buildorder", d.buildorder) && QelBuildUp::Read(j, "ko", d.ko) &&
              QelBuildUp::Read(j, "en", d.en) && QelBuildUp::Read(j, "price", d.price) &&
              QelBuildUp::Read(j, "pivot", pivot) && QelBuildUp::Read(j, "effecttype", d.effecttype) &&
              QelBuildUp::Read(j, "effectsize", d.effectsize) &&
              QelBuildUp::Read(j, "bundleprobindex", d.bundleprobindex) &&
              QelBuildUp::Read(j, "completeprobindex", d.completeprobindex) &&
              QelBuildUp::Read(j, "key", d.key) &&
              QelBuildUp::Read(j, "listPrecedBuildIndex", d.listPrecedBuildIndex) &&
              QelBuildUp::Read(j, "listBundleProbIndex", d.listBundleProbIndex);
    if (!ok) return std::nullopt;
    // The pivot is read as a plain int and cast here; without the member it is 0, which is CENTER.
    d.pivot = static_cast<Pivot>(pivot);
    return d;
}
