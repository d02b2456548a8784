/*
 * Checks that the enciphered table resources agree with their JSON sources, and that the tool
 * which makes them notices changes and refuses bad input. The first two tests read the real data
 * directory and write nothing; the fixture tests let the tool write, but in a temporary copy.
 * tablecrypt::Run is the common entry: without writing it reports out-of-date resources in
 * `stale`, with writing it regenerates them, and faulty input is listed in `errors`.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/Json.h"
#include "tests/support/HeadlessWorld.h"
#include "tools/tablecrypt/TableCrypt.h"

namespace {

const std::filesystem::path kData = VREN_TEST_DATA_DIR;

std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

TEST(TablesCurrent, GeneratedResourcesMatchTheirSources) {
    // Writing must stay off here: with it on, the run would repair the real data directory instead
    // of reporting what is out of date.
    auto result = tablecrypt::Run(kData, /*write=*/false);
    EXPECT_TRUE(result.errors.empty()) << Join(result.errors);
    EXPECT_TRUE(result.stale.empty()) << "regenerate with vren-tablecrypt:\n" << Join(result.stale);
}

TEST(TablesCurrent, EveryResourceDeciphersToItsSourceRows) {
    std::string error;
    auto key = tablecrypt::ReadKey(kData, &error);
    ASSERT_TRUE(key) << error;
    for (const auto& t : tablecrypt::Tables()) {
        SCOPED_TRACE(t.table);
        auto text = engine::ReadWholeFile(tablecrypt::ResourcePath(kData, t));
        ASSERT_TRUE(text);
        // One Base64 line: any line break or blank would make the length test of the reader fail.
        EXPECT_EQ(text->find_first_of(" \r\n\t"), std::string::npos);
        auto plain = tablecrypt::DecipherResource(*text, *key);
        ASSERT_TRUE(plain);
        // With exceptions turned off, a parse failure comes back as a discarded value, which has
        // to be ruled out before the rows are validated.
        auto rows = nlohmann::ordered_json::parse(*plain, nullptr, false);
        ASSERT_FALSE(rows.is_discarded());
        EXPECT_TRUE(tablecrypt::ValidateRows(rows, t, &error)) << error;
        auto source = engine::ReadWholeFile(tablecrypt::SourcePath(kData, t));
        ASSERT_TRUE(source);
        // ordered_json keeps members in the order read and compares them in that order, so a
        // resource whose members were reordered differs from its source.
        EXPECT_EQ(rows, nlohmann::ordered_json::parse(*source, nullptr, false));
    }
}

// A scratch copy of the inputs the tool reads, so the check can be shown to notice changes.
class TableCryptScratch : public ::testing::Test {
protected:
    // The copy takes the sources and the key file but no generated resources, so a test starts
    // with all of them missing.
    void SetUp() override {
        dir_ = vren::test::MakeTempDir("tablecrypt");
        std::filesystem::copy(kData / "TableSource", dir_ / "TableSource",
                              std::filesystem::copy_options::recursive);
        std::filesystem::copy_file(kData / "deploy.json", dir_ / "deploy.json");
    }
    void TearDown() override {
        // The error_code overload keeps a failed removal from throwing out of the teardown.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // Replaces the whole source file. The temporary stream closes at the end of the statement, so
    // the text is on disk before the next Run reads it.
    void WriteSource(const std::string& table, const std::string& text) {
        std::ofstream(dir_ / "TableSource" / (table + ".json"), std::ios::binary) << text;
    }
    std::filesystem::path dir_;
};

TEST_F(TableCryptScratch, CheckReportsMissingAndStaleResourcesUntilRegenerated) {
    // Nothing has been generated yet, and a missing resource counts as stale, so the list is as
    // long as the table list.
    auto first = tablecrypt::Run(dir_, false);
    EXPECT_EQ(first.stale.size(), tablecrypt::Tables().size());
    ASSERT_TRUE(tablecrypt::Run(dir_, true).Ok());
    EXPECT_TRUE(tablecrypt::Run(dir_, false).Ok());

    // Layout alone does not make a resource stale; a changed value does.
    WriteSource("winning_streak",
                "[ {\"level\": 1, \"reward\": \"1:10\", \"movecount\": 1},\n"
                "  {\"level\": 2, \"reward\": \"1:20|27:1\", \"movecount\": 2},\n"
                "  {\"level\": 3, \"reward\": \"1:30|27:2|30:1\", \"movecount\": 3} ]");
    // This holds only while the rows written above equal those of the shipped winning_streak
    // source. A change to that table has to be repeated here.
    EXPECT_TRUE(tablecrypt::Run(dir_, false).Ok());
    WriteSource("winning_streak", "[{\"level\": 1, \"reward\": \"1:99\", \"movecount\": 1}]");
    auto stale = tablecrypt::Run(dir_, false);
    ASSERT_EQ(stale.stale.size(), 1u);
    EXPECT_NE(stale.stale[0].find("WinningStreak.txt"), std::string::npos);
}

TEST_F(TableCryptScratch, MalformedSourcesAreRefused) {
    struct Case {
        const char* what;
        const char* text;
    };
    const Case cases[] = {
        {"not JSON", "[{\"level\": 1,"},
        {"not an array", "{\"level\": 1}"},
        {"missing member", "[{\"level\": 1, \"reward\": \"0\"}]"},
        {"unknown member", "[{\"level\": 1, \"reward\": \"0\", \"movecount\": 1, \"moves\": 2}]"},
        {"text where an int belongs", "[{\"level\": \"1\", \"reward\": \"0\", \"movecount\": 1}]"},
        {"fraction where an int belongs", "[{\"level\": 1.5, \"reward\": \"0\", \"movecount\": 1}]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteSource("winning_streak", c.text);
        // Writing is on, yet a refused source must leave no resource behind. The scratch directory
        // is shared by all the cases, so a file written by one would also fail those after it.
        auto result = tablecrypt::Run(dir_, true);
        ASSERT_EQ(result.errors.size(), 1u);
        // Searching backwards from position 0 tests for a prefix: the error must begin with the
        // table's name.
        EXPECT_EQ(result.errors[0].rfind("winning_streak", 0), 0u) << result.errors[0];
        EXPECT_FALSE(std::filesystem::exists(dir_ / "Table" / "WinningStreak.txt"));
    }
}

TEST_F(TableCryptScratch, KeyMustBeA32ByteText) {
    std::ofstream(dir_ / "deploy.json") << "{\"table_key\": \"short\"}";
    auto result = tablecrypt::Run(dir_, true);
    // A bad key is reported once rather than once for each table, and it stops all writing.
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_TRUE(result.written.empty());
}

}  // namespace
