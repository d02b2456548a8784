/*
 * Checks episode packages and returns each finding as one line of text, so one pass can list many
 * problems. The folder check passes matching files to the file check, which opens the package,
 * derives the template name and episode number from the file name and calls the package check.
 * That one reads the root's properties and walks the object list once, then tests the collected
 * prerequisites as a graph, since an object may require one further down the list. Only a missing
 * template or object list ends it early.
 */
#include "buildup/EpisodePackageCheck.h"

#include <cstdio>
#include <map>
#include <set>

#include "buildup/EpisodeObjectData.h"
#include "engine/Json.h"

namespace QelBuildUp {
namespace {

using engine::Json;

// The node at a "/"-separated path below root, and its parent.
const engine::PackageObject* Find(const engine::PackageObject& root, const std::string& path,
                                  const engine::PackageObject** parent) {
    // For "Room/Sofa" the first pass steps from root to Room and the second from Room to Sofa,
    // leaving above at Room. A missing step sets at to null and ends the loop, so the result is
    // null and parent is the last node that was found. A path of one step has root itself as
    // parent.
    const engine::PackageObject* at = &root;
    const engine::PackageObject* above = nullptr;
    std::size_t from = 0;
    while (at) {
        std::size_t slash = path.find('/', from);
        std::string step = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
        above = at;
        at = at->FindChild(step);
        if (slash == std::string::npos) break;
        from = slash + 1;
    }
    if (parent) *parent = above;
    return at;
}

void Walk(const engine::PackageObject& node, const std::function<void(const engine::PackageObject&)>& fn) {
    fn(node);
    for (const auto& c : node.children) Walk(c, fn);
}

// A missing key and a value that is not a string both give an empty string, so callers test for
// empty only.
std::string Text(const Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

std::vector<std::string> CheckEpisodePackage(const engine::ContentPackage& package,
                                             const std::string& templateName,
                                             const EpisodeCheckOptions& options) {
    std::vector<std::string> problems;
    auto report = [&](const std::string& what) { problems.push_back(package.Name() + ": " + what); };
    const engine::PackageObject* root = package.LoadTemplate(templateName);
    if (!root) {
        report("no template " + templateName);
        return problems;
    }
    auto spriteExists = [&](const std::string& name) {
        return package.FindSprite(name) || (options.catalogueHas && options.catalogueHas(name));
    };
    auto checkSprite = [&](const std::string& name, const std::string& where) {
        if (name.empty())
            report(where + ": no sprite");
        else if (!spriteExists(name))
            report(where + ": sprite " + name + " does not exist");
    };
    Walk(*root, [&](const engine::PackageObject& node) {
        if (!node.sprite.empty() && !spriteExists(node.sprite))
            report("node " + node.name + ": sprite " + node.sprite + " does not exist");
    });
    const Json& props = root->properties;
    for (const char* key : {"removeImage", "bluePrintImage"})
        if (std::string s = Text(props, key); !s.empty()) checkSprite(s, key);
    // The subscript is reached only after the field read succeeded, and the integer test turns
    // away a number such as 1.5 that could otherwise convert to a valid int.
    auto dataType = engine::JsonField<int>(props, "dataType");
    if (!dataType || !props["dataType"].is_number_integer() || *dataType < 0 || *dataType > 2)
        report("dataType is not 0, 1 or 2");

    auto list = props.find("listDatas");
    if (list == props.end() || !list->is_array()) {
        report("no object list (listDatas)");
        return problems;
    }
    std::map<int, std::vector<int>> prerequisites;
    std::set<int> indexes;
    int reserved = 0;
    for (std::size_t n = 0; n < list->size(); ++n) {
        const Json& d = (*list)[n];
        std::string at = "object " + std::to_string(n);
        if (!d.is_object() || !d.contains("table")) {
            report(at + ": not an object with a row");
            continue;
        }
        auto row = EpisodeObjectData::FromJson(d["table"]);
        auto readIndex = engine::JsonField<int>(d, "index");
        if (!row || !readIndex || !d["index"].is_number_integer()) {
            report(at + ": the row or the index does not read");
            continue;
        }
        int index = *readIndex;
        at = "object " + std::to_string(index);
        if (row->index != index) report(at + ": its row has the index " + std::to_string(row->index));
        // The second member tells whether the index was new. A duplicate still goes through the
        // checks below, and its prerequisites replace the earlier ones in the map.
        if (!indexes.insert(index).second) report(at + ": the index is used twice");
        if (options.episodeNo && row->episode != options.episodeNo)
            report(at + ": its row belongs to episode " + std::to_string(row->episode));
        if (index == 0) report("object 0 is not allowed: the episode could never reach 100 %");
        if (index == 100) ++reserved;
        if (row->completeprobindex < 1 || row->completeprobindex > 3)
            report(at + ": completeprobindex is not 1 to 3");
        if (row->effecttype < 0 || row->effecttype > 2) report(at + ": effecttype is not 0 to 2");
        if (static_cast<int>(row->pivot) < 0 || static_cast<int>(row->pivot) > 4)
            report(at + ": pivot is not 0 to 4");
        if (row->price < 0) report(at + ": the price is negative");
        prerequisites[index] = row->listPrecedBuildIndex;

        std::string target = Text(d, "target");
        if (index == 100 && target.empty()) continue;  // the introduction needs no scene object
        const engine::PackageObject* holder = nullptr;
        // An empty target never reaches Find, which leaves node null and is reported as (none). A
        // target such as "Sofa" lies directly under the root and is reported, while "Room/Sofa"
        // has Room as its holder.
        const engine::PackageObject* node = target.empty() ? nullptr : Find(*root, target, &holder);
        if (!node)
            report(at + ": target " + (target.empty() ? std::string("(none)") : target) + " does not exist");
        else if (holder == root)
            report(at + ": target " + target + " has no holder between it and the root");
        // A list of the wrong length is one problem, without a look at its entries; in a list of
        // the right length an entry that is not a string counts as an empty name.
        auto sprites = [&](const char* key, std::size_t count) {
            auto it = d.find(key);
            if (it == d.end() || !it->is_array() || it->size() != count) {
                report(at + ": " + key + " does not hold " + std::to_string(count) + " sprites");
                return;
            }
            for (const auto& s : *it) checkSprite(s.is_string() ? s.get<std::string>() : "", at + " " + key);
        };
        sprites("images", 3);
        sprites("icons", 3);
        checkSprite(Text(d, "baseImage"), at + " baseImage");
        checkSprite(Text(d, "taskIcon"), at + " taskIcon");
        if (auto sub = d.find("subData"); sub != d.end() && sub->is_array()) {
            for (std::size_t k = 0; k < sub->size(); ++k) {
                const Json& part = (*sub)[k];
                // The same name PartObject builds at run time: target Sofa has the parts Sofa_0,
                // Sofa_1 and so on. Without a node there is no name to look for, but the part's
                // sprites are still checked.
                std::string partName = node ? node->name + "_" + std::to_string(k) : "";
                if (node && !node->FindChild(partName)) report(at + ": part " + partName + " does not exist");
                checkSprite(Text(part, "baseImage"), at + " part " + std::to_string(k) + " baseImage");
                auto images = part.find("subImages");
                if (images == part.end() || !images->is_array() || images->size() != 3)
                    report(at + ": part " + std::to_string(k) + " does not hold 3 subImages");
                else
                    for (const auto& s : *images)
                        checkSprite(s.is_string() ? s.get<std::string>() : "", at + " part");
            }
        }
    }
    if (reserved != 1) report("there must be exactly one object 100, not " + std::to_string(reserved));

    for (const auto& [index, pre] : prerequisites)
        for (int p : pre)
            if (p > 0 && !prerequisites.count(p))
                report("object " + std::to_string(index) + ": prerequisite " + std::to_string(p) +
                       " is not an object");
    // A cycle of prerequisites leaves its objects blocked for good.
    std::map<int, int> state;  // 0 new, 1 on the path, 2 done
    // Depth-first search: meeting an object that is still on the current path means a cycle. With
    // 1 requiring 2 and 2 requiring 1, cycleFrom(1) marks 1, enters 2 and finds 1 in state 1.
    // Prerequisites that are not in the map were reported above and are skipped, which also keeps
    // the subscript from adding entries.
    std::function<bool(int)> cycleFrom = [&](int i) {
        state[i] = 1;
        for (int p : prerequisites[i]) {
            if (p <= 0 || !prerequisites.count(p)) continue;
            if (state[p] == 1 || (state[p] == 0 && cycleFrom(p))) return true;
        }
        state[i] = 2;
        return false;
    };
    for (const auto& [index, pre] : prerequisites)
        if (state[index] == 0 && cycleFrom(index)) {
            // The object named is where the search began, which can be one that only leads into
            // the cycle. The search stops here because the objects on the path stay in state 1 and
            // would look like further cycles.
            report("the prerequisites of object " + std::to_string(index) + " form a cycle");
            break;
        }
    return problems;
}

std::vector<std::string> CheckEpisodePackageFile(const std::filesystem::path& file,
                                                 const EpisodeCheckOptions& options) {
    std::string name = file.filename().string();
    std::string error;
    auto package = engine::ContentPackage::OpenFile(file, {}, &error);
    if (!package) return {name + ": does not open: " + error};
    int episode = 0;
    char suffix[8] = {};
    // Needs at least the number: "ep-004-b" gives 4 and the suffix "-b", while "ep-x" gives no
    // number and is refused. The width 7 leaves room for the terminator in suffix.
    if (std::sscanf(name.c_str(), "ep-%d%7s", &episode, suffix) < 1)
        return {name + ": not an episode package name"};
    std::string templateName = name;
    if (name.size() > 2 && name.compare(name.size() - 2, 2, "-b") == 0)
        templateName = name.substr(0, name.size() - 2) + "_b";
    EpisodeCheckOptions o = options;
    if (!o.episodeNo) o.episodeNo = episode;
    return CheckEpisodePackage(*package, templateName, o);
}

std::vector<std::string> CheckEpisodeFolder(const std::filesystem::path& folder, int maxShipped,
                                            const EpisodeCheckOptions& options) {
    std::vector<std::string> problems;
    std::set<std::string> names;
    std::error_code ec;
    // If the folder cannot be opened, ec is set and the loop has nothing to visit; the episodes up
    // to maxShipped are then reported missing as well.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || name.rfind("ep-", 0) != 0) continue;
        names.insert(name);
        auto p = CheckEpisodePackageFile(entry.path(), options);
        problems.insert(problems.end(), p.begin(), p.end());
    }
    if (ec) problems.push_back(folder.string() + ": cannot be read");
    for (int e = 1; e <= maxShipped; ++e) {
        char base[16];
        // Three digits with leading zeros, so episode 4 needs files named exactly "ep-004" and
        // "ep-004-b"; a file "ep-4" is checked but does not count for it.
        std::snprintf(base, sizeof base, "ep-%03d", e);
        for (const std::string& kind : {std::string(base), std::string(base) + "-b"})
            if (!names.count(kind))
                problems.push_back(kind + ": missing (shipped episodes come in both kinds)");
    }
    return problems;
}

}  // namespace QelBuildUp
