/*
 * Feeds episode packages to the checker and reads the problem lines it returns; no line means the
 * package passed. GoodManifest describes a small sound episode, each fault case alters a copy of
 * it, and Check turns the JSON into files, builds and opens a real package from them and runs the
 * rules. The later tests do the same with package files and folders, where the episode is taken
 * from the file name, and with the content the game ships. A fault case passes when its expected
 * text occurs somewhere among the lines, so additional lines do not fail it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "buildup/EpisodeObjectData.h"
#include "buildup/EpisodePackageCheck.h"
#include "engine/Json.h"
#include "engine/TextResources.h"
#include "engine/packages/PackageBuilder.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/SpriteCatalog.h"
#include "tests/support/HeadlessWorld.h"

using engine::Json;
namespace fs = std::filesystem;

namespace {

const fs::path kData = VREN_TEST_DATA_DIR;

// Images and icons hold three entries each, the number the checker insists on, and the target path
// matches the nodes that GoodManifest makes for the same index.
Json Object(int index, std::vector<int> prerequisites = {}) {
    std::string n = std::to_string(index);
    return {{"index", index},
            {"target", "objects/h" + n + "/o" + n},
            {"baseImage", "pic"},
            {"images", {"pic", "pic", "pic"}},
            {"icons", {"pic", "pic", "pic"}},
            {"taskIcon", "pic"},
            {"subData", Json::array()},
            {"table",
             {{"episode", 4},
              {"index", index},
              {"buildorder", index},
              {"price", 2},
              {"pivot", 4},
              {"effecttype", 1},
              {"completeprobindex", 1},
              {"listPrecedBuildIndex", prerequisites},
              {"listBundleProbIndex", Json::array()}}}};
}

// A sound episode 4: object 100 and objects 1 and 2 (2 needs 1), each under its holder.
Json GoodManifest() {
    // Only 1 and 2 get nodes below, so the path that Object wrote for 100 would point at nothing.
    Json intro = Object(100);
    intro["target"] = "";
    Json holders = Json::array();
    for (int i : {1, 2}) {
        std::string n = std::to_string(i);
        holders.push_back({{"name", "h" + n}, {"children", {{{"name", "o" + n}, {"sprite", "pic"}}}}});
    }
    return {{"format", 1},
            {"template", "ep-004_b"},
            {"root",
             {{"name", "ep-004_b"},
              {"properties",
               {{"dataType", 0}, {"removeImage", "pic"}, {"listDatas", {intro, Object(1), Object(2, {1})}}}},
              {"children",
               {{{"name", "room"}, {"sprite", "pic"}}, {{"name", "objects"}, {"children", holders}}}}}}};
}

class EpisodePackageCheck : public ::testing::Test {
protected:
    // Each call writes into a new folder, so nothing of the case before is left in the source. A
    // failure to build or open comes back as a line too, and so cannot pass for a package without
    // problems. The package is opened as ep-004-b while its template is ep-004_b, with an
    // underscore; the two spellings are not interchangeable.
    std::vector<std::string> Check(const Json& manifest) {
        fs::path src = dir / ("case" + std::to_string(++cases));
        EXPECT_TRUE(engine::WriteFileAtomic(src / "manifest.json", manifest.dump()));
        EXPECT_TRUE(
            engine::WriteFileAtomic(src / "sprites.json", R"({"sprites": {"pic": {"image": "pic.png"}}})"));
        EXPECT_TRUE(engine::WritePng(engine::Texture(8, 8, 0xFFFFFFFFu), src / "pic.png"));
        std::string error;
        auto bytes = engine::BuildPackage(src, &error);
        if (!bytes) return {"does not build: " + error};
        auto package = engine::ContentPackage::Open(*bytes, "ep-004-b", {}, &error);
        if (!package) return {"does not open: " + error};
        QelBuildUp::EpisodeCheckOptions options;
        options.episodeNo = 4;
        options.catalogueHas = [](std::string_view name) { return name == "Catalogue/Sprite"; };
        return QelBuildUp::CheckEpisodePackage(*package, "ep-004_b", options);
    }
    static std::string Joined(const std::vector<std::string>& lines) {
        std::string out;
        for (const auto& l : lines) out += l + "\n";
        return out;
    }

    fs::path dir = vren::test::MakeTempDir("packcheck");
    int cases = 0;
};

// The argument is the position in listDatas, not the object's index: 0 is object 100, while 1 and
// 2 happen to match their indexes. The result refers into m, so m must outlive it.
Json& Row(Json& m, std::size_t object) {
    return m["root"]["properties"]["listDatas"][object]["table"];
}
Json& Data(Json& m, std::size_t object) {
    return m["root"]["properties"]["listDatas"][object];
}

}  // namespace

TEST_F(EpisodePackageCheck, ASoundPackagePasses) {
    EXPECT_EQ(Joined(Check(GoodManifest())), "");
    Json m = GoodManifest();
    Data(m, 1)["baseImage"] = "Catalogue/Sprite";  // a sprite of the shipped catalogue is fine
    EXPECT_EQ(Joined(Check(m)), "");
}

TEST_F(EpisodePackageCheck, EachRuleFindsItsFault) {
    struct Case {
        const char* what;
        std::function<void(Json&)> breakIt;
        const char* problem;
    };
    // Where two fields must agree, a case that tests another rule changes both: "index twice" sets
    // the entry and its row to 1, which leaves the mismatch rule out of it. The cycle needs a
    // single edit, as 2 already needs 1 and now 1 needs 2 as well. Some values lie right beside
    // accepted ones: the good manifest uses pivot 4, and 5 is refused.
    const std::vector<Case> cases = {
        {"missing target", [](Json& m) { Data(m, 1)["target"] = "objects/h1/nothing"; }, "does not exist"},
        {"target without holder", [](Json& m) { Data(m, 1)["target"] = "room"; }, "no holder"},
        {"missing sprite", [](Json& m) { Data(m, 2)["images"][1] = "nope"; }, "sprite nope does not exist"},
        {"node sprite", [](Json& m) { m["root"]["children"][0]["sprite"] = "gone"; }, "sprite gone"},
        {"two images",
         [](Json& m) {
             Data(m, 1)["images"] = {"pic", "pic"};
         },
         "images does not hold 3"},
        {"two icons", [](Json& m) { Data(m, 1)["icons"].erase(0); }, "icons does not hold 3"},
        {"index twice", [](Json& m) { Data(m, 2)["index"] = 1, Row(m, 2)["index"] = 1; }, "used twice"},
        {"index and row differ", [](Json& m) { Row(m, 2)["index"] = 7; }, "has the index 7"},
        {"variant 4", [](Json& m) { Row(m, 1)["completeprobindex"] = 4; }, "completeprobindex"},
        {"variant 0", [](Json& m) { Row(m, 1)["completeprobindex"] = 0; }, "completeprobindex"},
        {"effect type 3", [](Json& m) { Row(m, 1)["effecttype"] = 3; }, "effecttype"},
        {"pivot 5", [](Json& m) { Row(m, 1)["pivot"] = 5; }, "pivot"},
        {"negative price", [](Json& m) { Row(m, 2)["price"] = -1; }, "negative"},
        {"unknown prerequisite", [](Json& m) { Row(m, 2)["listPrecedBuildIndex"] = {9}; }, "prerequisite 9"},
        {"cycle", [](Json& m) { Row(m, 1)["listPrecedBuildIndex"] = {2}; }, "cycle"},
        {"no object 100",
         [](Json& m) {
             auto& list = m["root"]["properties"]["listDatas"];
             list.erase(list.begin());
         },
         "exactly one object 100"},
        {"object 0", [](Json& m) { Data(m, 2)["index"] = 0, Row(m, 2)["index"] = 0; }, "object 0"},
        {"other episode", [](Json& m) { Row(m, 1)["episode"] = 5; }, "episode 5"},
        {"row does not read", [](Json& m) { Row(m, 1)["price"] = "two"; }, "does not read"},
        {"missing part",
         [](Json& m) {
             // The node of a part is looked up under the name of its object's node with the part's
             // position added, so the first part of o1 must be called o1_0.
             Data(m, 1)["subData"] = {{{"baseImage", "pic"}, {"subImages", {"pic", "pic", "pic"}}}};
         },
         "part o1_0 does not exist"},
        {"size class", [](Json& m) { m["root"]["properties"]["dataType"] = 7; }, "dataType"},
        {"no template", [](Json& m) { m["template"] = "ep-004"; }, "no template ep-004_b"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, or the faults would add up.
        Json m = GoodManifest();
        c.breakIt(m);
        std::string found = Joined(Check(m));
        EXPECT_NE(found.find(c.problem), std::string::npos) << c.what << ":\n" << found;
    }
}

TEST_F(EpisodePackageCheck, FilesAndFoldersOfPackages) {
    fs::path folder = dir / "shipped";
    std::string error;
    fs::path src = dir / "src";
    ASSERT_TRUE(engine::WriteFileAtomic(src / "manifest.json", GoodManifest().dump()));
    ASSERT_TRUE(
        engine::WriteFileAtomic(src / "sprites.json", R"({"sprites": {"pic": {"image": "pic.png"}}})"));
    ASSERT_TRUE(engine::WritePng(engine::Texture(8, 8, 0xFFFFFFFFu), src / "pic.png"));
    ASSERT_TRUE(engine::WritePackage(src, folder, "ep-004-b", &error)) << error;
    EXPECT_EQ(Joined(QelBuildUp::CheckEpisodePackageFile(folder / "ep-004-b")), "");
    // Named for another episode, its rows are wrong; a damaged file does not open.
    fs::copy_file(folder / "ep-004-b", folder / "ep-005-b");
    // The expected template follows from the file name, with the last hyphen turned into an
    // underscore: ep-005-b asks for ep-005_b, which the copied package does not have.
    EXPECT_NE(Joined(QelBuildUp::CheckEpisodePackageFile(folder / "ep-005-b")).find("no template ep-005_b"),
              std::string::npos);
    auto bytes = engine::ReadWholeFile(folder / "ep-004-b");
    // Half the bytes of a good package: the file exists and has the right name, but cannot be
    // opened.
    ASSERT_TRUE(engine::WriteFileAtomic(folder / "ep-006-b", bytes->substr(0, bytes->size() / 2)));
    EXPECT_NE(Joined(QelBuildUp::CheckEpisodePackageFile(folder / "ep-006-b")).find("does not open"),
              std::string::npos);
    // A shipped folder needs both kinds of each shipped episode.
    std::string folderProblems = Joined(QelBuildUp::CheckEpisodeFolder(folder, 1));
    EXPECT_NE(folderProblems.find("ep-001: missing"), std::string::npos) << folderProblems;
    EXPECT_NE(folderProblems.find("ep-001-b: missing"), std::string::npos) << folderProblems;
}

// Every package the game ships or serves passes, checked against the shipped sprite catalogue.
TEST(EpisodePackagesCheck, ShippedAndServedPackagesAreSound) {
    auto catalog = std::make_shared<engine::SpriteCatalog>(kData / "Sprites" / "catalog.json", nullptr);
    QelBuildUp::EpisodeCheckOptions options;
    options.catalogueHas = [catalog](std::string_view name) { return catalog->Lists(name); };
    std::string problems;
    // The number says which shipped episodes must be present: 3 here, and 0 for the served folder,
    // which demands none and only has the packages it holds checked.
    for (const auto& line : QelBuildUp::CheckEpisodeFolder(kData / "StreamingAssets" / "Desktop", 3, options))
        problems += line + "\n";
    for (const auto& line : QelBuildUp::CheckEpisodeFolder(kData / "RemoteContent" / "bundles", 0, options))
        problems += line + "\n";
    EXPECT_EQ(problems, "");
}

// Cut to 32 bits, 4294967298 (2^32 + 2) would become 2, a perfectly valid price, and
// 18446744073709551615 (2^64 - 1) would become -1; 2.5 would be truncated to 2. The reader has to
// refuse such values before a conversion hides the fault.
TEST_F(EpisodePackageCheck, WrongTypesAndNumbersOutOfRangeAreReportedNotThrownOrWrapped) {
    struct Case {
        const char* what;
        std::function<void(Json&)> edit;
        const char* reported;
    } cases[] = {
        {"dataType as text", [](Json& m) { m["root"]["properties"]["dataType"] = "0"; },
         "dataType is not 0, 1 or 2"},
        {"a price past the int range", [](Json& m) { Row(m, 1)["price"] = 4294967298ULL; },
         "the row or the index does not read"},
        {"a wrapped index", [](Json& m) { Data(m, 2)["index"] = 18446744073709551615ULL; },
         "the row or the index does not read"},
        {"a price as a fraction", [](Json& m) { Row(m, 1)["price"] = 2.5; },
         "the row or the index does not read"},
    };
    for (const Case& c : cases) {
        Json m = GoodManifest();
        c.edit(m);
        std::string found = Joined(Check(m));
        EXPECT_NE(found.find(c.reported), std::string::npos) << c.what << ":\n" << found;
    }
    // The row is copied out before the temporary manifest is destroyed at the end of the
    // statement.
    Json row = GoodManifest()["root"]["properties"]["listDatas"][1]["table"];
    EXPECT_TRUE(EpisodeObjectData::FromJson(row));
    row["price"] = 4294967298ULL;
    EXPECT_FALSE(EpisodeObjectData::FromJson(row)) << "not a price of 2";
    row["price"] = 2;
    // The second number would wrap to 1, a valid index; one bad element is enough to refuse the
    // whole row.
    row["listPrecedBuildIndex"] = {1, 4294967297ULL};
    EXPECT_FALSE(EpisodeObjectData::FromJson(row));
}
