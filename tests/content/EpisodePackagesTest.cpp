/*
 * Checks the six episode packages on disk against the sources they are built from. The first test
 * rebuilds each package and compares bytes, then compares the folder's index with the file. The
 * second opens each package and follows the references inside it: rows against objects.json,
 * target paths through the object tree, and sprite names to their images. Episodes 1 to 3 come
 * from the shipped folder and 4 to 6 from the served one, and both tests rely on that split.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/Crypto.h"
#include "engine/Json.h"
#include "engine/TextResources.h"
#include "engine/packages/ContentPackage.h"
#include "engine/packages/PackageBuilder.h"
#include "engine/packages/PackageIndex.h"

namespace fs = std::filesystem;

namespace {

const fs::path kData = VREN_TEST_DATA_DIR;
const fs::path kShipped = kData / "StreamingAssets" / "Desktop";

// Pads the number to three digits, so episode 4 gives "ep-004". Source folders use this name as it
// is, packages add "-b" and templates "_b".
std::string Name(int episode) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "ep-%03d", episode);
    return buf;
}

}  // namespace

const fs::path kServed = kData / "RemoteContent" / "bundles";

// The shipped and served packages are built from their sources: rebuilding gives the same bytes, and
// index.json records those bytes. A failure here means the sources changed without a rebuild
// (tools/episodeart/build_episode_packages.sh).
TEST(EpisodePackages, AreCurrentWithTheirSources) {
    // Both ends of the range are included: 1 to 3 covers three packages.
    struct Folder {
        fs::path dir;
        int first, last;
    };
    for (const Folder& f : {Folder{kShipped, 1, 3}, Folder{kServed, 4, 6}}) {
        auto indexText = engine::ReadWholeFile(f.dir / "index.json");
        ASSERT_TRUE(indexText) << f.dir;
        auto index = engine::PackageIndex::Parse(*indexText);
        ASSERT_TRUE(index);
        for (int e = f.first; e <= f.last; ++e) {
            std::string package = Name(e) + "-b";
            std::string error;
            auto rebuilt = engine::BuildPackage(kData / "EpisodeSource" / Name(e), &error);
            ASSERT_TRUE(rebuilt) << package << ": " << error;
            auto built = engine::ReadWholeFile(f.dir / package);
            ASSERT_TRUE(built) << package;
            // The comparison sits inside EXPECT_TRUE, so a mismatch prints the package's name and
            // not the bytes of both packages.
            EXPECT_TRUE(*rebuilt == *built) << package << " is not current with its source";
            const engine::PackageIndexEntry* entry = index->Find(package);
            ASSERT_TRUE(entry) << package;
            // Size and hash are taken from the file on disk, not from the rebuilt bytes, so an
            // outdated index shows up separately from an outdated package.
            EXPECT_EQ(entry->size, built->size()) << package;
            EXPECT_EQ(entry->sha256, engine::Sha256Hex(*built)) << package;
        }
    }
}

// What the episode model reads of a package: the template, its objects with their rows, targets and
// sprites, and the introduction object 100.
TEST(EpisodePackages, HoldEveryObjectOfTheirEpisode) {
    auto rowsText = engine::ReadWholeFile(kData / "EpisodeSource" / "objects.json");
    ASSERT_TRUE(rowsText);
    auto rows = engine::ParseJson(*rowsText);
    ASSERT_TRUE(rows && rows->is_array());

    for (int e = 1; e <= 6; ++e) {
        std::string package = Name(e) + "-b";
        std::string error;
        auto p = engine::ContentPackage::OpenFile((e <= 3 ? kShipped : kServed) / package, {}, &error);
        ASSERT_TRUE(p) << package << ": " << error;
        const engine::PackageObject* root = p->LoadTemplate(Name(e) + "_b");
        ASSERT_TRUE(root) << package;
        const engine::Json& props = root->properties;
        // The fallback of -1 makes a missing dataType fail instead of passing as 0.
        EXPECT_EQ(props.value("dataType", -1), 0) << package;
        for (const char* sprite : {"removeImage", "bluePrintImage"})
            EXPECT_TRUE(p->FindSprite(props.value(sprite, ""))) << package << " " << sprite;

        // The episode's rows keep their order from objects.json, because they are compared with
        // the package's list position by position.
        std::vector<engine::Json> wantRows;
        for (const auto& r : *rows)
            if (r.value("episode", 0) == e) wantRows.push_back(r);
        ASSERT_TRUE(props.contains("listDatas") && props["listDatas"].is_array()) << package;
        const engine::Json& list = props["listDatas"];
        ASSERT_EQ(list.size(), wantRows.size()) << package;

        std::set<int> indexes;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const engine::Json& d = list[i];
            SCOPED_TRACE(package + " object " + std::to_string(i));
            EXPECT_EQ(d["table"], wantRows[i]);
            int index = d.value("index", -1);
            // The two fallbacks differ, so an index missing on both sides does not count as a
            // match.
            EXPECT_EQ(index, wantRows[i].value("index", -2));
            // The insert reports false for an index already seen in this package.
            EXPECT_TRUE(indexes.insert(index).second) << "index twice";

            // The target path names an object of the tree; the introduction has none.
            const engine::PackageObject* target = root;
            std::string path = d.value("target", "");
            if (index == 100 && path.empty()) continue;
            // Walks down one name at a time. For "a/b" it looks up "a", moves to position 2 and
            // looks up "b", then stops as no slash is left. A name that is not found makes the
            // target null, which ends the loop and fails the check below.
            for (std::size_t from = 0; target && from <= path.size();) {
                std::size_t slash = path.find('/', from);
                target =
                    target->FindChild(path.substr(from, slash == std::string::npos ? slash : slash - from));
                if (slash == std::string::npos) break;
                from = slash + 1;
            }
            EXPECT_TRUE(target) << path;

            // One picture and one icon for each of the three variants. With the base image and the
            // task icon that makes eight sprites per object.
            ASSERT_EQ(d["images"].size(), 3u);
            ASSERT_EQ(d["icons"].size(), 3u);
            EXPECT_TRUE(d["subData"].is_array());
            std::vector<std::string> sprites = {d.value("baseImage", ""), d.value("taskIcon", "")};
            for (auto& s : d["images"]) sprites.push_back(s.get<std::string>());
            for (auto& s : d["icons"]) sprites.push_back(s.get<std::string>());
            for (const auto& s : sprites) {
                if (index == 100) {
                    EXPECT_EQ(s, "") << "the introduction has no pictures";
                } else {
                    // The name must be known to the package and its image must also decode, since
                    // a listed sprite alone does not prove readable pixels.
                    EXPECT_TRUE(p->FindSprite(s)) << s;
                    EXPECT_TRUE(p->ReadImage(s)) << s;
                }
            }
        }
        // Only one such object can be there, as repeated indexes have already failed above.
        EXPECT_TRUE(indexes.count(100)) << package << " has no introduction object";
    }
}
