/*
 * Makes content packages in two ways and checks what ContentPackage accepts and reports. Source
 * folders go through BuildPackage or WritePackage, for the round trip, the repeatable bytes and
 * the index; MakeTar writes archives by hand, for entries and manifests that a normal folder would
 * not give. Both ways produce a gzip-compressed tar that ContentPackage::Open either turns into a
 * package or refuses with null and an error text. The last test covers the rules for package names
 * and index text on their own.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "engine/Crypto.h"
#include "engine/TextResources.h"
#include "engine/http/Gzip.h"
#include "engine/packages/ContentPackage.h"
#include "engine/packages/PackageBuilder.h"
#include "engine/packages/PackageIndex.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Leaves some fields out or short on purpose, so the round trip also covers defaults: "bg" has a
// two-number position, a single-number scale and no "active", while "sofa" spells these out.
const char* kManifest = R"({
  "format": 1,
  "template": "ep-001_b",
  "root": {
    "name": "ep-001_b",
    "properties": {"dataType": 0, "title": "Cosy flat"},
    "children": [
      {"name": "bg", "sprite": "room", "sortingOrder": -10, "position": [0, 1.5], "scale": 2},
      {"name": "sofa", "active": false, "position": [1, -2, 0.5], "scale": [1, 0.5, 1], "rotation": 90,
       "properties": {"effecttype": 1, "pivot": "LEFT"},
       "children": [{"name": "sofa_0", "sprite": "sofa_a"}]}
    ]
  }
})";

// "room" has neither rect nor pivot, which lets the test see the default pivot of (0.5, 0.5).
const char* kSprites = R"({
  "sprites": {
    "room": {"image": "images/room.png"},
    "sofa_a": {"image": "images/sofa.png", "rect": [0, 0, 200, 100], "pivot": [0, 0.5]}
  }
})";

// Only the eight-byte PNG signature is genuine. Each image adds its own suffix, so the bytes read
// back tell which file they came from.
const std::string kPng = std::string("\x89PNG\r\n\x1a\n", 8) + "fake image data";

// A source folder as the packer takes it.
fs::path MakeSource(const std::string& tag) {
    fs::path dir = vren::test::MakeTempDir("vren-pack-" + tag);
    WriteFileAtomic(dir / "manifest.json", kManifest);
    WriteFileAtomic(dir / "sprites.json", kSprites);
    WriteFileAtomic(dir / "images" / "room.png", kPng + "room");
    WriteFileAtomic(dir / "images" / "sofa.png", kPng + "sofa");
    // A hidden file the packer must leave out; the entry list in the round-trip test would show
    // it.
    WriteFileAtomic(dir / ".DS_Store", "editor noise");
    return dir;
}

// A hand-made tar, so tests can hold entries the packer would never write.
struct TarEntry {
    // The type is the tar type flag: '0' is a regular file, '1' a hard link, '2' a symbolic link
    // and '3' a character device. MakeTar writes the data for '0' only.
    TarEntry(std::string n, std::string d, char t = '0', std::string l = {})
        : name(std::move(n)), data(std::move(d)), type(t), link(std::move(l)) {}
    std::string name;
    std::string data;
    char type = '0';
    std::string link;
};

// Each entry becomes a 512-byte header followed by its data padded to a multiple of 512. Names and
// link targets beyond 100 bytes are cut, as their header fields hold no more.
std::string MakeTar(const std::vector<TarEntry>& entries) {
    std::string out;
    for (const auto& e : entries) {
        char h[512];
        std::memset(h, 0, sizeof h);
        std::memcpy(h, e.name.data(), std::min<std::size_t>(e.name.size(), 100));
        std::snprintf(h + 100, 8, "%07o", 0644);
        std::snprintf(h + 108, 8, "%07o", 0);
        std::snprintf(h + 116, 8, "%07o", 0);
        std::snprintf(h + 124, 12, "%011o", static_cast<unsigned>(e.type == '0' ? e.data.size() : 0));
        std::snprintf(h + 136, 12, "%011o", 0);
        h[156] = e.type;
        std::memcpy(h + 157, e.link.data(), std::min<std::size_t>(e.link.size(), 100));
        std::memcpy(h + 257, "ustar", 6);
        std::memcpy(h + 263, "00", 2);
        // The checksum is defined over the header with its own field filled with spaces, so this
        // must follow every other field. Setting a field later would make the sum wrong, and a
        // reader could then refuse the entry for that instead of for what the test is about.
        std::memset(h + 148, ' ', 8);
        unsigned sum = 0;
        // Read as unsigned char because plain char may be signed, and bytes above 127 would then
        // be subtracted.
        for (unsigned char c : h) sum += c;
        std::snprintf(h + 148, 8, "%06o", sum);
        h[155] = ' ';
        out.append(h, sizeof h);
        if (e.type == '0') {
            out += e.data;
            // The outer remainder avoids a needless extra block: 23 bytes of data get 489 of
            // padding, while 2048 bytes get none rather than 512.
            out.append((512 - e.data.size() % 512) % 512, '\0');
        }
    }
    // Two zero blocks mark the end of a tar.
    out.append(1024, '\0');
    return out;
}

// Puts a good manifest first, so that a refusal has to come from the extra entries.
std::string ValidManifestTar(std::vector<TarEntry> extra) {
    std::vector<TarEntry> all{{"manifest.json", kManifest}};
    for (auto& e : extra) all.push_back(std::move(e));
    return GzipCompress(MakeTar(all));
}

TEST(PackageTest, PackedFolderLoadsWithItsTreeSpritesAndImages) {
    fs::path src = MakeSource("roundtrip");
    std::string error;
    auto bytes = BuildPackage(src, &error);
    ASSERT_TRUE(bytes) << error;
    EXPECT_TRUE(LooksGzipped(*bytes));

    auto pkg = ContentPackage::Open(*bytes, "ep-001-b", {}, &error);
    ASSERT_TRUE(pkg) << error;
    EXPECT_EQ(pkg->Name(), "ep-001-b");
    // Entries come back sorted by name, and the hidden file is absent.
    EXPECT_EQ(pkg->Entries(), (std::vector<std::string>{"images/room.png", "images/sofa.png", "manifest.json",
                                                        "sprites.json"}));
    EXPECT_EQ(pkg->ManifestJson()["root"]["properties"]["title"], "Cosy flat");

    // The template name must match in full; a prefix is not enough.
    EXPECT_EQ(pkg->LoadTemplate("ep-001"), nullptr);
    const PackageObject* root = pkg->LoadTemplate("ep-001_b");
    ASSERT_NE(root, nullptr);
    // Root, bg, sofa and sofa_0: inactive objects count too.
    EXPECT_EQ(root->CountObjects(), 4u);
    // The fallback of -1 proves that the 0 was read from the manifest.
    EXPECT_EQ(root->Number("dataType", -1), 0);
    EXPECT_EQ(root->Text("title"), "Cosy flat");
    const PackageObject* bg = root->FindChild("bg");
    ASSERT_NE(bg, nullptr);
    EXPECT_TRUE(bg->active);
    EXPECT_EQ(bg->position, Vector3(0, 1.5f, 0));
    EXPECT_EQ(bg->scale, Vector3(2, 2, 2));
    EXPECT_EQ(bg->sortingOrder, -10);
    const PackageObject* sofa = root->FindChild("sofa");
    ASSERT_NE(sofa, nullptr);
    EXPECT_FALSE(sofa->active);
    EXPECT_EQ(sofa->position, Vector3(1, -2, 0.5f));
    EXPECT_EQ(sofa->scale, Vector3(1, 0.5f, 1));
    EXPECT_FLOAT_EQ(sofa->rotation, 90);
    // A number in the manifest can be read as text, but text that is no number gives the caller's
    // fallback, here 7.
    EXPECT_EQ(sofa->Text("effecttype"), "1");
    EXPECT_EQ(sofa->Text("pivot"), "LEFT");
    EXPECT_EQ(sofa->Number("pivot", 7), 7);
    ASSERT_EQ(sofa->children.size(), 1u);
    EXPECT_EQ(sofa->children[0].sprite, "sofa_a");

    const PackageSprite* s = pkg->FindSprite("sofa_a");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->rect, (Rect{0, 0, 200, 100}));
    EXPECT_EQ(s->pivot, Vector2(0, 0.5f));
    EXPECT_EQ(pkg->FindSprite("room")->pivot, Vector2(0.5f, 0.5f));
    // An image is found by its path, by the path without extension or by the name of a sprite
    // using it. The sprite name gives the whole image file, not the part inside its rect.
    for (const char* name : {"images/sofa.png", "images/sofa", "sofa_a"}) {
        const std::string* img = pkg->ReadImage(name);
        ASSERT_NE(img, nullptr) << name;
        EXPECT_EQ(*img, kPng + "sofa") << name;
    }
    EXPECT_EQ(pkg->ReadImage("missing"), nullptr);
    fs::remove_all(src);
}

TEST(PackageTest, RebuildGivesIdenticalBytesAndTheIndexRecordsThem) {
    fs::path src = MakeSource("determinism");
    fs::path out = vren::test::MakeTempDir("vren-pack-out");
    auto first = BuildPackage(src);
    // Moves one file's time back by 48 hours; the output may depend on contents but not on
    // timestamps, or the hash would change with every checkout.
    fs::last_write_time(src / "images" / "room.png",
                        fs::file_time_type::clock::now() - std::chrono::hours(48));
    auto second = BuildPackage(src);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(*first, *second);

    std::string error;
    ASSERT_TRUE(WritePackage(src, out, "ep-001-b", &error)) << error;
    ASSERT_TRUE(WritePackage(src, out, "ep-002-b", &error)) << error;
    EXPECT_EQ(ReadWholeFile(out / "ep-001-b"), *first);
    auto index = PackageIndex::Parse(ReadWholeFile(out / "index.json").value_or(""));
    ASSERT_TRUE(index);
    // The second WritePackage added to the index and kept the first entry.
    ASSERT_EQ(index->Entries().size(), 2u);
    EXPECT_EQ(*index->Find("ep-001-b"), (PackageIndexEntry{first->size(), Sha256Hex(*first)}));

    // Refusals leave what is there alone.
    EXPECT_FALSE(WritePackage(src, out, "../escape", &error));
    WriteFileAtomic(out / "index.json", "{broken");
    EXPECT_FALSE(WritePackage(src, out, "ep-003-b", &error));
    EXPECT_EQ(error, "index.json exists and does not read");
    // The index is checked before the package is put in place, so no unlisted file is left in the
    // output folder.
    EXPECT_FALSE(fs::exists(out / "ep-003-b"));
    EXPECT_EQ(ReadWholeFile(out / "index.json"), "{broken");

    fs::create_symlink(src / "manifest.json", src / "link.json");
    EXPECT_FALSE(BuildPackage(src, &error));
    // The link has to go first, otherwise the next build could fail because of it and not for the
    // missing manifest.
    fs::remove(src / "link.json");
    fs::remove(src / "manifest.json");
    EXPECT_FALSE(BuildPackage(src, &error));
    EXPECT_EQ(error, "package has no manifest.json");
    fs::remove_all(src);
    fs::remove_all(out);
}

TEST(PackageTest, DamagedPackagesDoNotOpen) {
    fs::path src = MakeSource("damaged");
    std::string good = BuildPackage(src).value_or("");
    ASSERT_FALSE(good.empty());
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"garbage", "this is not an archive at all"},
        {"truncated to half", good.substr(0, good.size() / 2)},
        {"last bytes cut", good.substr(0, good.size() - 12)},
        {"gzip of garbage", GzipCompress(std::string(3000, 'z'))},
        {"flipped byte",
         [&] {
             std::string b = good;
             b[b.size() / 2] ^= 0x55;
             return b;
         }()},
        {"no manifest", GzipCompress(MakeTar({{"images/a.png", kPng}}))},
        {"manifest not JSON", GzipCompress(MakeTar({{"manifest.json", "{nope"}}))},
        {"manifest without template", GzipCompress(MakeTar({{"manifest.json", R"({"root": {}})"}}))},
        {"bad position",
         GzipCompress(MakeTar({{"manifest.json", R"({"template":"t","root":{"position":"x"}})"}}))},
        {"sprite of a missing image",
         ValidManifestTar({{"sprites.json", R"({"sprites":{"a":{"image":"images/none.png"}}})"}})},
        {"deep tree",
         [] {
             std::string root = "{}";
             // Each pass wraps the tree in one more parent, so 80 passes nest 81 objects. The JSON
             // stays well formed, which leaves the depth as the reason for refusal.
             for (int i = 0; i < 80; ++i) root = "{\"children\":[" + root + "]}";
             return GzipCompress(MakeTar({{"manifest.json", "{\"template\":\"t\",\"root\":" + root + "}"}}));
         }()},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(ContentPackage::Open(c.bytes, "x", {}, &error), nullptr) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    std::string error;
    EXPECT_EQ(ContentPackage::OpenFile(src / "no-such-package", {}, &error), nullptr);
    fs::remove_all(src);
}

TEST(PackageTest, UnsafeOrOversizedEntriesAreRefused) {
    // The control case: ordinary extra entries open, and a leading "./" is accepted, so the
    // refusals below are not caused by the hand-made tar itself.
    ASSERT_NE(
        ContentPackage::Open(ValidManifestTar({{"images/ok.png", kPng}, {"./images/dot.png", kPng}}), "ok"),
        nullptr);
    struct Case {
        const char* what;
        std::vector<TarEntry> entries;
    } cases[] = {
        {"parent folder", {{"../evil.png", kPng}}},
        {"parent inside", {{"images/../../evil.png", kPng}}},
        {"absolute", {{"/etc/evil.png", kPng}}},
        {"empty part", {{"images//a.png", kPng}}},
        {"backslash", {{"images\\..\\a.png", kPng}}},
        {"symlink", {{"images/link.png", "", '2', "/etc/passwd"}}},
        {"hard link", {{"images/hard.png", "", '1', "manifest.json"}}},
        {"device", {{"images/dev", "", '3'}}},
        {"repeated entry", {{"images/a.png", kPng}, {"images/a.png", kPng + "again"}}},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(ContentPackage::Open(ValidManifestTar(c.entries), "x", {}, &error), nullptr) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }

    PackageLimits small;
    // The image has 2048 bytes against a limit of 1024. The manifest must stay under 1024 too, or
    // it would trigger the same error by itself.
    small.maxEntryBytes = 1024;
    std::string error;
    EXPECT_EQ(ContentPackage::Open(ValidManifestTar({{"images/big.png", std::string(2048, 'b')}}), "x", small,
                                   &error),
              nullptr);
    EXPECT_EQ(error, "entry too large");
    PackageLimits few;
    // The manifest counts as an entry, so two images make three.
    few.maxEntries = 2;
    EXPECT_EQ(ContentPackage::Open(ValidManifestTar({{"a.png", kPng}, {"b.png", kPng}}), "x", few, &error),
              nullptr);
    EXPECT_EQ(error, "too many entries");
}

TEST(PackageTest, NamesAndIndexText) {
    for (const char* ok : {"ep-001-b", "ep-004", "ep_1.v2"}) EXPECT_TRUE(IsValidPackageName(ok)) << ok;
    // Dots are allowed inside a name, as in "ep_1.v2", but not at its start; separators and spaces
    // are refused anywhere.
    for (const char* bad : {"", ".hidden", "a/b", "..", "ep 1", "a\\b"})
        EXPECT_FALSE(IsValidPackageName(bad)) << bad;

    std::string sha(64, 'a');
    EXPECT_TRUE(PackageIndex::Parse(R"({"packages":{"ep-004-b":{"size":10,"sha256":")" + sha + "\"}}}"));
    // Names inside an index are checked too, since they become file names in the cache and output
    // folders.
    EXPECT_FALSE(PackageIndex::Parse(R"({"packages":{"../x":{"size":10,"sha256":")" + sha + "\"}}}"));
    EXPECT_FALSE(PackageIndex::Parse(R"({"packages":{"a":{"size":-1,"sha256":")" + sha + "\"}}}"));
    EXPECT_FALSE(PackageIndex::Parse(R"({"packages":{"a":{"size":1,"sha256":"ABC"}}})"));
    // Valid JSON, but the top level has to be an object.
    EXPECT_FALSE(PackageIndex::Parse(R"([1,2])"));
}

}  // namespace
