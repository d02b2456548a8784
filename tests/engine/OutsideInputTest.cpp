/*
 * Feeds wrongly typed, out-of-range, oversized and too deeply nested data to the readers of JSON,
 * packages, package indexes, stored notifications and CSV, and checks that they refuse it or read
 * the bad part as missing. Manifest cases travel as whole packages: the text is wrapped in a
 * one-file tar, gzipped and given to ContentPackage::Open. The two largest run in a child process,
 * so a crash or exhausted memory there fails one test and does not end the run.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>

#include "engine/Csv.h"
#include "engine/Json.h"
#include "engine/Notifications.h"
#include "engine/TextResources.h"
#include "engine/http/Gzip.h"
#include "engine/packages/ContentPackage.h"
#include "engine/packages/PackageIndex.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;

namespace {

#if defined(__SANITIZE_ADDRESS__)
// GCC defines the macro tested above, while Clang answers through __has_feature. That check is
// nested because a compiler without __has_feature could not parse the call in the same condition.
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// Nested(2) gives {"a":{"a":0}}, six bytes per level. It is built in a loop, so even a huge depth
// costs this helper no stack.
std::string Nested(std::size_t depth) {
    std::string s;
    s.reserve(depth * 6 + 2);
    for (std::size_t i = 0; i < depth; ++i) s += "{\"a\":";
    s += "0";
    s.append(depth, '}');
    return s;
}

// A one-entry tar (enough for the package reader) holding only manifest.json.
std::string ManifestPackage(const std::string& manifest) {
    // A tar header is one zero-filled 512-byte block with fields at fixed offsets; its numbers are
    // written as octal text.
    std::string h(512, '\0');
    std::memcpy(h.data(), "manifest.json", 13);
    std::snprintf(h.data() + 100, 8, "%07o", 0644);
    std::snprintf(h.data() + 108, 8, "%07o", 0);
    std::snprintf(h.data() + 116, 8, "%07o", 0);
    std::snprintf(h.data() + 124, 12, "%011lo", static_cast<unsigned long>(manifest.size()));
    std::snprintf(h.data() + 136, 12, "%011o", 0);
    h[156] = '0';
    std::memcpy(h.data() + 257, "ustar", 6);
    std::memcpy(h.data() + 263, "00", 2);
    // The checksum is defined as the byte sum with its own field read as spaces, so the blanks
    // must go in before summing and the result after.
    std::memset(h.data() + 148, ' ', 8);
    unsigned sum = 0;
    for (unsigned char c : h) sum += c;
    std::snprintf(h.data() + 148, 8, "%06o", sum);
    h[155] = ' ';
    std::string tar = h + manifest;
    // Pads the content to a whole block: 700 bytes get 324 more, while 1024 get none thanks to the
    // outer remainder.
    tar.append((512 - manifest.size() % 512) % 512, '\0');
    // Two zero blocks mark the end of the archive.
    tar.append(1024, '\0');
    return GzipCompress(tar);
}

TEST(GuardedJsonTest, AWrongTypeOrANumberThatDoesNotFitReadsAsMissing) {
    auto j =
        ParseJson(R"({"text": "a", "flag": true, "small": -7, "big": 4294967297, "huge": 18446744073709551615,
                          "whole": 3.0, "part": 2.5, "float": 1e39, "num": 0.25, "none": null})");
    ASSERT_TRUE(j);
    EXPECT_EQ(JsonField<std::string>(*j, "text"), "a");
    EXPECT_FALSE(JsonField<std::string>(*j, "flag"));
    EXPECT_EQ(JsonField<bool>(*j, "flag"), true);
    EXPECT_FALSE(JsonField<bool>(*j, "small"));
    EXPECT_EQ(JsonField<int>(*j, "small"), -7);
    // 4294967297 is 2^32 + 1, which would wrap to 1 in a 32-bit int; it must read as missing
    // instead.
    EXPECT_FALSE(JsonField<int>(*j, "big"));
    EXPECT_EQ(JsonField<std::int64_t>(*j, "big"), 4294967297LL);
    EXPECT_FALSE(JsonField<int>(*j, "huge"));
    EXPECT_FALSE(JsonField<std::int64_t>(*j, "huge"));
    // The largest unsigned 64-bit value fits this type only, not its signed counterpart.
    EXPECT_EQ(JsonField<std::uint64_t>(*j, "huge"), std::numeric_limits<std::uint64_t>::max());
    EXPECT_FALSE(JsonField<std::uint64_t>(*j, "small"));
    // A number written with a fraction still reads as an int when the fraction is zero; 2.5 does
    // not.
    EXPECT_EQ(JsonField<int>(*j, "whole"), 3);
    EXPECT_FALSE(JsonField<int>(*j, "part"));
    // 1e39 lies above the float maximum of about 3.4e38, but a double holds it.
    EXPECT_FALSE(JsonField<float>(*j, "float"));
    EXPECT_EQ(JsonField<double>(*j, "float"), 1e39);
    EXPECT_EQ(JsonField<float>(*j, "num"), 0.25f);
    EXPECT_FALSE(JsonField<int>(*j, "none"));
    EXPECT_FALSE(JsonField<int>(*j, "absent"));
    // Asking an array for a named field also reads as missing.
    EXPECT_FALSE(JsonField<int>(Json::array({1}), "small"));
    EXPECT_EQ(JsonFieldOr<std::string>(*j, "small", "d"), "d");

    struct Case {
        const char* text;
        std::optional<float> value;
    } floats[] = {{"1.5", 1.5f},          {"-2e3", -2000.0f},     {"nan", std::nullopt},
                  {"inf", std::nullopt},  {"-inf", std::nullopt}, {"1e39", std::nullopt},
                  {"0x10", std::nullopt}, {"", std::nullopt},     {"1.5x", std::nullopt},
                  {"1e-50", 0.0f}};
    // The whole text must be one finite decimal number. Too large is refused, but too small, as
    // 1e-50, rounds to zero and is accepted.
    for (const Case& c : floats) EXPECT_EQ(ParseFiniteFloat(c.text), c.value) << c.text;
}

TEST(GuardedJsonTest, DepthAndCountCapsApplyBeforeAnythingIsBuilt) {
    EXPECT_TRUE(ParseJson(Nested(60)));
    EXPECT_FALSE(ParseJson(Nested(65)));
    EXPECT_FALSE(ParseJson(Nested(200000)));
    // The second limit counts values, the array itself included: three numbers make 4 and just
    // fit, four make 5.
    EXPECT_TRUE(ParseJson("[1,2,3]", {64, 4}));
    EXPECT_FALSE(ParseJson("[1,2,3,4]", {64, 4}));
    EXPECT_FALSE(ParseJson("[1,2"));
    Json deep = 0;
    // Wraps the value 100 times without parsing, to test the check that walks a tree already
    // built.
    for (int i = 0; i < 100; ++i) deep = Json::array({std::move(deep)});
    EXPECT_FALSE(WithinJsonLimits(deep));
    EXPECT_TRUE(WithinJsonLimits(deep, {200, 1000}));
}

TEST(GuardedJsonTest, NotificationMembersOfTheWrongTypeReadAsMissing) {
    auto dir = vren::test::MakeTempDir("vren-notif-types");
    auto file = dir / "notifications.json";
    // The stream is a temporary, so the file is flushed and closed when this statement ends,
    // before the reader opens it.
    std::ofstream(file) << R"({"channel": {"id": 5, "name": "Vren Channel", "description": false},
        "pending": [
          {"id": 101, "title": 7, "body": ["x"], "reschedule": "yes", "delivery": "2027-01-02 09:00:00"},
          {"id": 102, "title": "t", "body": "b", "reschedule": true, "delivery": 20270102},
          {"id": "103", "delivery": "2027-01-02 09:00:00"},
          {"id": 4294967297, "delivery": "2027-01-02 09:00:00"},
          {"id": 104, "title": "ok", "body": "fine", "reschedule": true, "delivery": "2027-01-03 09:00:00"}
        ]})";
    StoredLocalNotifications n(file);
    ASSERT_TRUE(n.IsInitialised());
    auto pending = n.Pending();
    // Entries need a usable id and delivery. 101 has both and only loses its title, body and
    // reschedule flag; 102 has a number as delivery, and the next two have ids that are text or
    // too large for an int, so all three are dropped.
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].id, 101);
    EXPECT_EQ(pending[0].title, "");
    EXPECT_EQ(pending[0].body, "");
    EXPECT_FALSE(pending[0].reschedule);
    EXPECT_EQ(pending[1].id, 104);
    EXPECT_EQ(pending[1].title, "ok");
    EXPECT_TRUE(pending[1].reschedule);
    // Here the containers themselves have the wrong type, an array for an object and an object for
    // an array, which leaves nothing to read.
    std::ofstream(file) << R"({"channel": [], "pending": {"id": 1}})";
    StoredLocalNotifications odd(file);
    EXPECT_FALSE(odd.IsInitialised());
    EXPECT_TRUE(odd.Pending().empty());
    std::filesystem::remove_all(dir);
}

TEST(GuardedJsonTest, ADeeplyNestedManifestIsRefusedWithoutOverflowingTheStack) {
    // A few hundred bytes once gzipped; copying its properties recursively overflowed the stack.
    std::string manifest =
        R"({"format": 1, "template": "t", "root": {"name": "t", "properties": )" + Nested(300000) + "}}";
    std::string bytes = ManifestPackage(manifest);
    // The repetition compresses so well that the size of the archive gives no hint of the depth
    // inside.
    EXPECT_LT(bytes.size(), 8000u);
    // A stack overflow would end the child by a signal; exit code 0 means that Open returned null
    // in good order.
    EXPECT_EXIT(
        {
            std::string why;
            auto pkg = ContentPackage::Open(bytes, "deep", {}, &why);
            std::exit(pkg == nullptr ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(GuardedJsonTest, AManifestWithMillionsOfChildrenIsRefusedBeforeItIsBuilt) {
    if (kAddressSanitizer) GTEST_SKIP() << "an address space cap does not work under the address sanitizer";
    std::string manifest = R"({"format": 1, "template": "t", "root": {"name": "t", "children": [)";
    // Each child takes three bytes with its comma, so the text comes to about 30 MB.
    manifest.reserve(manifest.size() + 10'000'000 * 3 + 8);
    for (int i = 0; i < 10'000'000; ++i) manifest += i ? ",{}" : "{}";
    manifest += "]}}";
    std::string bytes = ManifestPackage(manifest);
    EXPECT_LT(bytes.size(), 64000u);
    // The cap is set in the child, so the test process keeps its own limit. The first number in
    // statm is the total size in pages; times the page size, plus 256 MiB (256u << 20), it becomes
    // the new limit.
    EXPECT_EXIT(
        {
            // Room for the text and its archive, not for a tree of ten million objects.
            rlimit cap{};
            getrlimit(RLIMIT_AS, &cap);
            std::ifstream status("/proc/self/statm");
            unsigned long pages = 0;
            status >> pages;
            rlim_t now = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
            cap.rlim_cur = now + (256u << 20);
            setrlimit(RLIMIT_AS, &cap);
            std::string why;
            auto pkg = ContentPackage::Open(bytes, "wide", {}, &why);
            std::exit(pkg == nullptr ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(GuardedJsonTest, OutOfRangeNumbersInManifestsIndexesAndCsvAreRefused) {
    struct Case {
        const char* children;
        bool opens;
    } manifests[] = {
        {R"([{"name": "a", "sortingOrder": 4294967297}])", false},
        {R"([{"name": "a", "sortingOrder": 18446744073709551615}])", false},
        {R"([{"name": "a", "rotation": 1e39}])", false},
        {R"([{"name": "a", "position": [1e39, 0]}])", false},
        {R"([{"name": "a", "scale": 1e39}])", false},
        {R"([{"name": "a", "sortingOrder": -3, "rotation": 90, "scale": [1, 2]}])", true},
    };
    // One number that does not fit refuses the whole package rather than reading as missing. The
    // last case shows that negative and ordinary values still open.
    for (const Case& c : manifests) {
        std::string m = std::string(R"({"format": 1, "template": "t", "root": {"name": "t", "children": )") +
                        c.children + "}}";
        auto pkg = ContentPackage::Open(ManifestPackage(m), "p");
        EXPECT_EQ(pkg != nullptr, c.opens) << c.children;
    }
    // A well-formed hash of 64 hex digits, so that size is the only thing that differs between the
    // three indexes.
    std::string sha(64, 'a');
    EXPECT_FALSE(
        PackageIndex::Parse(R"({"format": 1, "packages": {"p": {"size": -1, "sha256": ")" + sha + "\"}}}"));
    EXPECT_FALSE(
        PackageIndex::Parse(R"({"format": 1, "packages": {"p": {"size": "12", "sha256": ")" + sha + "\"}}}"));
    auto ok =
        PackageIndex::Parse(R"({"format": 1, "packages": {"p": {"size": 12, "sha256": ")" + sha + "\"}}}");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->Find("p")->size, 12u);

    struct Row {
        float v;
    };
    // A row whose float is not finite or does not fit is dropped alone; of five rows the first and
    // last remain, in order.
    auto rows = CsvRecordReader<Row>().Float("v", &Row::v).Read("v\n1.5\nnan\ninf\n1e39\n-0.5\n");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_FLOAT_EQ(rows[0].v, 1.5f);
    EXPECT_FLOAT_EQ(rows[1].v, -0.5f);
}

}  // namespace
