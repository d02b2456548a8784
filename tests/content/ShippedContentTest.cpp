/*
 * Checks the shipped options, texts, episodes, dialogs, rewards, balancing sheets, fonts and
 * deployment settings in the form in which they are committed. Enciphered tables go through one
 * helper that reads the key, deciphers and parses them, CSV sheets go through another, and plain
 * JSON files are read in place. The helpers record a failure and return something empty, so a test
 * goes on with nothing to loop over. Many tests join several sources, for example text keys
 * gathered from tables and looked up in the text sheet, or object prices weighed against the stars
 * in the level table.
 */
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Csv.h"
#include "engine/Json.h"
#include "tools/tablecrypt/TableCrypt.h"

// What the game assumes of its shipped content, checked on the committed resources it reads.
namespace {

// The data directory is a macro supplied when the test is compiled, so the tests do not depend on
// the directory they are started from to find it.
const std::filesystem::path kData = VREN_TEST_DATA_DIR;
// The order counts: it has to equal the order of the columns after "key" in the text sheet, whose
// header is compared as a whole. Adding a language means changing both.
const char* const kLanguages[] = {"en", "kr", "jp", "fr", "it", "de", "es", "ru", "id", "pt",
                                  "ar", "cn", "tw", "th", "fi", "nl", "tr", "vi", "uk", "pl"};

// Finds the table's entry by name, reads its resource, deciphers it with the key and parses the
// result. Whichever step fails, the failure is recorded and an empty array comes back, so callers
// can loop over the result without checking it.
engine::Json Table(const std::string& table) {
    std::string error;
    auto key = tablecrypt::ReadKey(kData, &error);
    EXPECT_TRUE(key) << error;
    for (const auto& t : tablecrypt::Tables()) {
        if (table != t.table) continue;
        auto text = engine::ReadWholeFile(tablecrypt::ResourcePath(kData, t));
        // Each step runs only if the one before gave a value, so neither the text nor the key is
        // dereferenced when it is missing.
        auto plain = text && key ? tablecrypt::DecipherResource(*text, *key) : std::nullopt;
        auto rows = plain ? engine::ParseJson(*plain) : std::nullopt;
        EXPECT_TRUE(rows && rows->is_array()) << table;
        return rows && rows->is_array() ? *rows : engine::Json::array();
    }
    // Reached when the name matches no entry, which catches a misspelt name that would otherwise
    // look like an empty table.
    ADD_FAILURE() << "no table " << table;
    return engine::Json::array();
}

// A missing file is reported here and then parsed as empty text. What the parser objects to goes
// into the caller's list, and it is up to the caller to check it.
engine::CsvTable Sheet(const std::string& file, std::vector<std::string>* problems) {
    auto text = engine::ReadWholeFile(kData / "Table" / file);
    EXPECT_TRUE(text) << file;
    return engine::ParseCsv(text ? *text : std::string(), problems);
}

// Values stay strings, numbers included, so the tests can judge how they are written. If an id is
// repeated, the failure is recorded and the later value wins.
std::map<std::string, std::string> Options() {
    std::map<std::string, std::string> out;
    for (const auto& row : Table("option")) {
        auto id = row["option_id"].get<std::string>();
        EXPECT_FALSE(out.count(id)) << "repeated option " << id;
        out[id] = row["option_value"].get<std::string>();
    }
    return out;
}

bool IsWholeNumber(const std::string& s) {
    // The whole string has to match: " 12" and "+3" pass, while "1.5", "12a" and a string without
    // digits fail.
    return std::regex_match(s, std::regex("\\s*[+-]?[0-9]+\\s*"));
}

// "0", or id<sep>count pairs joined by "|", every id a reward item kind.
bool IsRewardList(const std::string& text, char sep) {
    // A closed list of ids; a reward with a new kind of item fails until its id is added here.
    static const std::set<int> kItems = {1,  2,  3,  4,  5,  7,  8,  11, 12, 13, 16,
                                         17, 18, 19, 20, 21, 22, 26, 27, 28, 29, 30};
    // A lone "0" stands for no reward; it has no separator and would fail the pair pattern.
    if (text == "0") return true;
    std::string s(1, sep);
    // In a regular expression "|" means "or", so it has to be escaped to stand for itself; the
    // other separators used here, ":" and ",", need no escape.
    std::regex pair("([0-9]+)" + std::string(sep == '|' ? "\\|" : s) + "([0-9]+)");
    std::size_t start = 0;
    while (true) {
        auto end = text.find('|', start);
        std::string part = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::smatch m;
        // The order of the two conditions matters, since the id can be read from the match only
        // after the match has succeeded. For "1:10|27:2" the parts are "1:10" and "27:2", with ids
        // 1 and 27. An empty part, as after a trailing "|", makes the whole list invalid.
        if (!std::regex_match(part, m, pair) || !kItems.count(std::stoi(m[1].str()))) return false;
        if (end == std::string::npos) return true;
        start = end + 1;
    }
}

TEST(ShippedContent, OptionsCarryWhatTheGameReadsWithReadableValues) {
    auto options = Options();
    // These options are pinned to exact values, so changing one in the shipped table means
    // changing it here too.
    const std::map<std::string, std::string> fixed = {
        {"MAX_LEVEL", "40"},
        {"MAX_EPISODE", "3"},
        {"SESSION_TIME_MINUTE", "10"},
        {"BUNDLE_PATH", ""},
        {"FILE_PATH", ""},
        {"DAILY_MISSION_ONOFF", "0"},
        {"WINNING_STREAK_ONOFF", "0"},
        {"MAX_EPISODE_ANDROID", "0"},
    };
    for (const auto& [k, v] : fixed) {
        // Presence is checked before the value is read, because operator[] on a map adds an empty
        // entry for a name that is missing. The same order is kept in the loops below.
        ASSERT_TRUE(options.count(k)) << k;
        EXPECT_EQ(options[k], v) << k;
    }
    // These need only be present and be whole numbers; their size is left open, except for those
    // pinned above.
    const char* const wholeNumbers[] = {"MAX_LEVEL",
                                        "MAX_EPISODE",
                                        "MAX_EPISODE_ANDROID",
                                        "SESSION_TIME_MINUTE",
                                        "UPDATE_ALARM_MIN_VERSION",
                                        "UPDATE_ALARM_MIN_LEVEL",
                                        "AD_INT_GAME_LEVEL",
                                        "AD_REWARD_GAME_LEVEL",
                                        "AD_INT_COUNT_ANDROID",
                                        "LOW_TIER_INT_COUNT",
                                        "LOW_TIER_INT_GAME_LEVEL",
                                        "LOW_TIER_REWARD_GAME_LEVEL",
                                        "LOW_TIER_INT_TIME_INTERVAL_SEC",
                                        "STEP1_INT_GAME_LEVEL",
                                        "STEP1_INT_COUNT_ALL",
                                        "STEP2_INT_GAME_LEVEL",
                                        "STEP2_INT_COUNT_ALL",
                                        "STEP3_INT_GAME_LEVEL",
                                        "STEP3_INT_COUNT_ALL",
                                        "STEP3_INT_TIME_INTERVAL_SEC",
                                        "CLEAR_DEFAULT_COIN",
                                        "DAILY_FREE_COIN_LEVEL",
                                        "CROSS_PROMOTION_START_EPISODE",
                                        "CROSS_PROMOTION_END_EPISODE",
                                        "ABTEST_ON",
                                        "REWARD_STAR_POINT",
                                        "LEVEL_BONUS_HARD",
                                        "LEVEL_BONUS_VERYHARD",
                                        "RANKING_MIN_LEVEL",
                                        "DAILY_MISSION_FIRST_LEVEL",
                                        "DAILY_MISSION_PROGRESS_TIME",
                                        "DAILY_MISSION_COOL_TIME",
                                        "DAILY_MISSION_TYPE",
                                        "WINNING_STREAK_FIRST_LEVEL",
                                        "WINNING_STREAK_PROGRESS_TIME",
                                        "WINNING_STREAK_COOL_TIME",
                                        "PARTY_TIME_MOVE_DECREASE_COUNT",
                                        "WINNING_STREAK_MOVECOUNT_1",
                                        "WINNING_STREAK_MOVECOUNT_2",
                                        "WINNING_STREAK_MOVECOUNT_3"};
    for (const char* k : wholeNumbers) {
        ASSERT_TRUE(options.count(k)) << k;
        EXPECT_TRUE(IsWholeNumber(options[k])) << k << " = " << options[k];
    }
    // Flags are on exactly for "1"; a shipped "true" would silently read as off.
    for (const char* k : {"BUGSEE_ENABLE_ANDROID", "DYNAMIC_BALANCING_ON_OFF", "ENABLE_FACEBOOK_LIKE_BUTTON",
                          "DAILY_MISSION_ONOFF", "WINNING_STREAK_ONOFF"}) {
        ASSERT_TRUE(options.count(k)) << k;
        EXPECT_TRUE(options[k] == "0" || options[k] == "1") << k;
    }
    // The widths are fixed, so a month or an hour written with one digit fails, as does a space in
    // place of the comma.
    for (const char* k : {"DAILY_MISSION_STARTDATETIME", "WINNING_STREAK_STARTDATETIME"}) {
        ASSERT_TRUE(options.count(k)) << k;
        EXPECT_TRUE(std::regex_match(options[k],
                                     std::regex("[0-9]{4}\\.[0-9]{2}\\.[0-9]{2},[0-9]{2}:[0-9]{2}:[0-9]{2}")))
            << k;
    }
    // Only presence is required of these, apart from the last, whose form is checked next.
    for (const char* k : {"LOW_TIER_COUNTRY_CODE_LIST", "CROSS_PROMOTION_EXCEPT_COUNTRY", "ABTEST_NAME",
                          "TEST_TYPE", "TEST_PROB_TYPE", "LOCAL_PUSH_ENABLE_INDEX"})
        EXPECT_TRUE(options.count(k)) << k;
    // One or more numbers joined by single commas: "1,2,5" passes, while "1, 2" and "1,2," fail.
    EXPECT_TRUE(std::regex_match(options["LOCAL_PUSH_ENABLE_INDEX"], std::regex("[0-9]+(,[0-9]+)*")));
}

struct TextSheet {
    std::map<std::string, std::map<std::string, std::string>> byKey;  // key -> language -> text
};

// Turns the sheet's rows into a lookup by key and then by language. A key that gets in has a text,
// possibly empty, for each listed language, which is why the tests can use at() on the inner map
// without a check.
TextSheet LoadTextSheet() {
    std::vector<std::string> problems;
    auto csv = Sheet("LangCommon.csv", &problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    // The expected header is built from the language list and also labels the cells below, so the
    // columns of the file have to follow it exactly.
    std::vector<std::string> header = {"key"};
    for (const char* l : kLanguages) header.push_back(l);
    EXPECT_EQ(csv.header, header);
    TextSheet sheet;
    for (const auto& row : csv.rows) {
        // A row of another width cannot be matched to the languages by position and is left out,
        // so its key then counts as missing.
        if (row.size() != header.size()) continue;
        EXPECT_FALSE(sheet.byKey.count(row[0])) << "repeated text key " << row[0];
        for (std::size_t i = 1; i < row.size(); ++i) sheet.byKey[row[0]][header[i]] = row[i];
    }
    return sheet;
}

// A multiset ignores the order but keeps repeats: a translation may move {A} behind {B}, but using
// {A} once where the English text has it twice makes a difference. Names in lower case are not
// matched.
std::multiset<std::string> Placeholders(const std::string& text) {
    std::multiset<std::string> out;
    // Static, so the pattern is compiled once and not again for each text.
    static const std::regex re("\\{[A-Z0-9]+\\}");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
        out.insert(it->str());
    return out;
}

TEST(ShippedContent, TextSheetFillsEveryLanguageAndKeepsPlaceholders) {
    auto sheet = LoadTextSheet();
    ASSERT_FALSE(sheet.byKey.empty());
    for (const auto& [key, texts] : sheet.byKey) {
        const std::string& en = texts.at("en");
        // Counts the languages other than English whose text equals the English one.
        int copies = 0;
        for (const char* l : kLanguages) {
            const std::string& t = texts.at(l);
            EXPECT_FALSE(t.empty()) << key << " " << l;
            EXPECT_EQ(Placeholders(t), Placeholders(en)) << key << " " << l;
            if (std::string(l) != "en" && t == en) ++copies;
        }
        // Names and words like "OK" may stand as they are in many languages, sentences not.
        if (en.find(' ') != std::string::npos && en.size() > 12) {
            // Applies to texts with a space and more than 12 bytes, and allows two identical
            // copies; the third one fails.
            EXPECT_LT(copies, 3) << key << " looks untranslated";
        }
    }
    // The space at the end is part of the text, so this also fails if trimming the cells removes
    // it.
    EXPECT_EQ(sheet.byKey["LOBBY_EPISODE_PREFIX"]["en"], "Episode ");
}

TEST(ShippedContent, EveryTextKeyTheGameAndTheTablesUseIsInTheSheet) {
    auto sheet = LoadTextSheet();
    // Starts with the keys that are not taken from a table or file below. Being a set, it names a
    // key once even if many rows use it, so a missing key gives one failure.
    std::set<std::string> needed = {"TITLE_LOADING_DOWNLOAD",
                                    "Zunt_LOCAL_PUSH_HEART_FULL_TITLE",
                                    "Zunt_LOCAL_PUSH_HEART_FULL_DESC",
                                    "Zunt_LOCAL_PUSH_RETENTION_24_TITLE",
                                    "Zunt_LOCAL_PUSH_RETENTION_24_DESC",
                                    "Zunt_LOCAL_PUSH_RETENTION_72_TITLE",
                                    "Zunt_LOCAL_PUSH_RETENTION_72_DESC",
                                    "Zunt_LOCAL_PUSH_RETENTION_168_TITLE",
                                    "Zunt_LOCAL_PUSH_RETENTION_168_DESC",
                                    "LOCAL_PUSH_EVENT_START_TITLE",
                                    "LOCAL_PUSH_EVENT_START_DESC",
                                    "LOCAL_PUSH_EVENT_END_12_TITLE",
                                    "LOCAL_PUSH_EVENT_END_12_DESC",
                                    "BUTTON_YES",
                                    "BUTTON_NO",
                                    "BUTTON_CLOSE",
                                    "BUTTON_DOWNLOAD",
                                    "BUTTON_AD_VIEW",
                                    "LOBBY_HEART_FULL",
                                    "MAIN_CHAR_NAME_1",
                                    "MAIN_CHAR_NAME_2",
                                    "POPUP_EPISODE_LIST_BTN",
                                    "SELECT_EPISODE_BUTTON_ENTER",
                                    "EPISODE_UPDATE_TEXT",
                                    "POPUP_GAME_START_LEVEL",
                                    "LOBBY_EPISODE_PREFIX",
                                    "LOBBY_LEVELS",
                                    "COMMON_SYSTEM_COPY_UID",
                                    "SEASONAL_EVENT_HALLOWEEN_NAME",
                                    "SEASONAL_EVENT_HALLOWEEN_SYMBOL"};
    for (const auto& row : Table("episode")) {
        // Both the row's own text and the name of its speaker are text keys, and the dialog rows
        // below follow the same layout.
        needed.insert(row["key"].get<std::string>());
        needed.insert(row["talker_name"].get<std::string>());
    }
    for (const auto& row : Table("dialog")) {
        needed.insert(row["key"].get<std::string>());
        needed.insert(row["talker_name"].get<std::string>());
    }
    for (const auto& row : Table("tutorial")) needed.insert(row["local_key"].get<std::string>());
    // Pieces are named by text keys in the block catalogue.
    auto blocks =
        engine::ParseJson(engine::ReadWholeFile(kData / "LocalSpec" / "BlockCatalog.json").value_or(""));
    // Has to hold before the loops below, which dereference the parsed catalogue.
    ASSERT_TRUE(blocks && blocks->contains("blocks"));
    for (const auto& block : (*blocks)["blocks"])
        for (const auto& name : block["_name"]) needed.insert(name.get<std::string>());
    auto objects =
        engine::ParseJson(engine::ReadWholeFile(kData / "EpisodeSource" / "objects.json").value_or(""));
    ASSERT_TRUE(objects && objects->is_array());
    // Object 100 is exempt, so its key need not be in the text sheet.
    for (const auto& row : *objects)
        if (row["index"] != 100) needed.insert(row["key"].get<std::string>());
    // Checked after all sources have been gathered and with EXPECT, so one run lists all the
    // missing keys.
    for (const auto& key : needed) EXPECT_TRUE(sheet.byKey.count(key)) << "missing text key " << key;
}

TEST(ShippedContent, ShippedEpisodesCanBeFinishedWithTheStarsOfAllLevels) {
    auto options = Options();
    const int maxEpisode = std::stoi(options["MAX_EPISODE"]);
    const int maxLevel = std::stoi(options["MAX_LEVEL"]);
    std::set<int> episodes;
    for (const auto& row : Table("episode")) {
        int e = row["episode"];
        EXPECT_TRUE(episodes.insert(e).second) << "repeated episode " << e;
        EXPECT_EQ(row["episode_bundle_id"], e);
    }
    // Rows for episodes beyond the maximum are allowed, but there may be no gap up to it.
    for (int e = 1; e <= maxEpisode; ++e) EXPECT_TRUE(episodes.count(e)) << "no row for episode " << e;

    auto objects =
        engine::ParseJson(engine::ReadWholeFile(kData / "EpisodeSource" / "objects.json").value_or(""));
    ASSERT_TRUE(objects && objects->is_array());
    // Episode, then object index, then the row. A second row with the same episode and index would
    // replace the first.
    std::map<int, std::map<int, engine::Json>> byEpisode;
    for (const auto& row : *objects) byEpisode[row["episode"].get<int>()][row["index"].get<int>()] = row;
    // Adds up the prices over all the episodes, because the stars are weighed against the sum and
    // not against each episode alone.
    int total = 0;
    for (int e = 1; e <= maxEpisode; ++e) {
        SCOPED_TRACE("episode " + std::to_string(e));
        auto& objs = byEpisode[e];
        // Object 100 is reset to unbuilt at every showing; with an object 0 as well, 100 % is out of reach.
        ASSERT_TRUE(objs.count(100));
        EXPECT_FALSE(objs.count(0));
        // Build greedily by build order: every object must become buildable, the last one being the one
        // every other object leads to.
        std::set<int> built;
        bool progress = true;
        // Repeats passes until one adds nothing. If object 1 needs 3 and object 2 needs 1, the
        // first pass builds 3, the second builds 1 and then 2, and the third ends the loop. It
        // terminates because each further pass requires at least one new object.
        while (progress) {
            progress = false;
            for (auto& [i, row] : objs) {
                if (i == 100 || built.count(i)) continue;
                bool ready = true;
                // A predecessor that is 0, negative or not an object of this episode counts as
                // met. Object 100 is in the episode but is never built here, so an object that
                // waits for it stays unbuilt and fails the count below.
                for (int p : row["listPrecedBuildIndex"])
                    ready = ready && (p <= 0 || !objs.count(p) || built.count(p));
                // The comma operators put all three effects under the condition. Since built
                // objects are skipped, a price is added once for each object.
                if (ready) built.insert(i), progress = true, total += row["price"].get<int>();
            }
        }
        // The one left out is object 100. Objects that wait for each other in a circle are never
        // built and make the count too small.
        EXPECT_EQ(built.size(), objs.size() - 1) << "some objects can never be offered";
    }
    // One soft coin at the first start and the stars of every level.
    int stars = 1;
    engine::CsvTable levels =
        engine::ParseCsv(engine::ReadWholeFile(kData / "LocalSpec" / "LevelSpec.csv").value_or(""));
    int starColumn = levels.ColumnIndex("star");
    // Asserted before the index is cast to an unsigned type, where a negative value would become a
    // huge one.
    ASSERT_GE(starColumn, 0);
    for (const auto& row : levels.rows) stars += std::stoi(row[static_cast<std::size_t>(starColumn)]);
    // Holds if the levels give at least one star each on average: with 40 levels, 41 with the
    // starting coin.
    EXPECT_GE(stars, maxLevel + 1);
    // Object 100 is not part of the total, because the build loop skips it.
    EXPECT_LE(total, stars);
}

TEST(ShippedContent, DialogsBelongToShippedObjectsAndPlayInOrder) {
    auto objects =
        engine::ParseJson(engine::ReadWholeFile(kData / "EpisodeSource" / "objects.json").value_or(""));
    ASSERT_TRUE(objects && objects->is_array());
    // Objects are identified by episode and index together, because the same index occurs in
    // several episodes.
    std::set<std::pair<int, int>> known;
    for (const auto& row : *objects) known.insert({row["episode"].get<int>(), row["index"].get<int>()});
    // Steps have to be unique within one object's dialog, whereas the row ids below are unique
    // over the whole table. The map also records which objects have a dialog at all, which the
    // last check uses.
    std::map<std::pair<int, int>, std::set<int>> steps;
    std::set<int> ids;
    for (const auto& row : Table("dialog")) {
        std::pair<int, int> owner{row["episode"].get<int>(), row["prop_id"].get<int>()};
        EXPECT_TRUE(known.count(owner)) << "dialog " << row["id"] << " has no object";
        EXPECT_TRUE(steps[owner].insert(row["step"].get<int>()).second)
            << "repeated step in dialog " << row["id"];
        EXPECT_TRUE(ids.insert(row["id"].get<int>()).second);
        // These are closed lists, so a new talker or expression in the table has to be added here
        // as well.
        static const std::set<std::string> talkers = {"MAIN_1", "MAIN_2", "CLIENT", "CLIENT_1", "CLIENT_2"};
        static const std::set<std::string> expressions = {"STATIC", "NORMAL", "HAPPY", "AMAZING"};
        EXPECT_TRUE(talkers.count(row["talker"].get<std::string>()));
        EXPECT_TRUE(expressions.count(row["expression"].get<std::string>()));
        auto pos = row["position"].get<std::string>();
        EXPECT_TRUE(pos == "LEFT" || pos == "RIGHT");
    }
    // The dialog of object 100 serves as the introduction. The 3 matches the MAX_EPISODE value
    // pinned in the options test, so the two have to change together.
    for (int e = 1; e <= 3; ++e)
        EXPECT_TRUE(steps.count({e, 100})) << "episode " << e << " has no introduction";
}

TEST(ShippedContent, RewardListsParseInTheirTablesSeparators) {
    // The separator between id and count belongs to the table: game_mission uses "," where the
    // other two use ":". Pairs are joined by "|" in all three.
    for (const auto& row : Table("winning_streak"))
        EXPECT_TRUE(IsRewardList(row["reward"], ':')) << row.dump();
    for (const auto& row : Table("game_mission")) EXPECT_TRUE(IsRewardList(row["reward"], ',')) << row.dump();
    for (const auto& row : Table("episode")) EXPECT_TRUE(IsRewardList(row["reward"], ':')) << row.dump();
    // Tries the helper itself on known texts, so that it cannot pass everything unnoticed: the
    // second has the wrong separator, and the third has id 6, which is not an item kind.
    EXPECT_TRUE(IsRewardList("1:10|27:2|30:1", ':'));
    EXPECT_FALSE(IsRewardList("1,10", ':'));
    EXPECT_FALSE(IsRewardList("6:1", ':'));
}

TEST(ShippedContent, DynamicBalancingSheetsHoldElevenRowsWithFullArrays) {
    // Describes one sheet: the prefix of its value columns, the number of the first one and how
    // many there are. The first sheet has suc_1 to suc_10, the second try_0 to try_10.
    struct Case {
        const char* file;
        const char* prefix;
        int first, count;
    };
    for (const Case c :
         {Case{"DynamicBalance_Suc.csv", "suc_", 1, 10}, Case{"DynamicBalance_Try.csv", "try_", 0, 11}}) {
        SCOPED_TRACE(c.file);
        std::vector<std::string> problems;
        auto csv = Sheet(c.file, &problems);
        EXPECT_TRUE(problems.empty());
        ASSERT_EQ(csv.rows.size(), 11u);
        int arrayCol = csv.ColumnIndex("array");
        ASSERT_GE(arrayCol, 0);
        for (std::size_t r = 0; r < csv.rows.size(); ++r) {
            const auto& row = csv.rows[r];
            // The rows have to be in order, with steps 0 to 10 matching their positions.
            EXPECT_EQ(row[csv.ColumnIndex("step")], std::to_string(r));
            std::vector<std::string> values;
            std::string cell = row[arrayCol];
            // When no comma is left, e becomes the size of the cell, so the next s lies past the
            // end and the loop stops. "5,6" gives "5" from 0 and "6" from 2, then s = 4 exceeds 3.
            // The <= keeps an empty last value after a trailing comma, which then fails the checks
            // below.
            for (std::size_t s = 0, e; s <= cell.size(); s = e + 1) {
                e = cell.find(',', s);
                if (e == std::string::npos) e = cell.size();
                values.push_back(cell.substr(s, e - s));
            }
            // Has to stop the test on a mismatch, because the loop below indexes the values up to
            // the expected count.
            ASSERT_EQ(values.size(), static_cast<std::size_t>(c.count));
            for (int i = 0; i < c.count; ++i) {
                EXPECT_TRUE(IsWholeNumber(values[i]));
                int col = csv.ColumnIndex(c.prefix + std::to_string(c.first + i));
                ASSERT_GE(col, 0);
                // Each value is stored twice, in the array cell and in its own column, and the two
                // have to agree as text, so "07" and "7" differ.
                EXPECT_EQ(row[col], values[i]);
            }
        }
    }
}

TEST(ShippedContent, EveryFontHasAnInstalledCandidate) {
    auto fonts = engine::ParseJson(engine::ReadWholeFile(kData / "Fonts" / "fonts.json").value_or(""));
    ASSERT_TRUE(fonts && fonts->is_object());
    for (const char* id : {"FontDefault", "FontJapanese", "FontKorean", "FontKorean_A", "Fallback"}) {
        ASSERT_TRUE(fonts->contains(id)) << id;
        bool found = false;
        // One existing file among the candidates is enough. The paths are used as written, not
        // joined to the data directory, so the result depends on the machine the test runs on.
        for (const auto& path : (*fonts)[id])
            found = found || std::filesystem::is_regular_file(path.get<std::string>());
        EXPECT_TRUE(found) << id << ": none of its files is installed (scripts/setup installs them)";
    }
}

TEST(ShippedContent, DeploymentSettingsAreTextsWithAPrintableTableKey) {
    auto deploy = engine::ParseJson(engine::ReadWholeFile(kData / "deploy.json").value_or(""));
    ASSERT_TRUE(deploy && deploy->is_object());
    // Covers each top-level entry, so a number or flag in this file has to be written as a string.
    for (auto it = deploy->begin(); it != deploy->end(); ++it) EXPECT_TRUE(it->is_string()) << it.key();
    std::string key = (*deploy)["table_key"];
    // The length is counted in bytes, so it equals the number of characters only for plain ASCII,
    // which the next check demands.
    ASSERT_EQ(key.size(), 32u);
    // Admits codes 33 to 126, so no space or control character. Bytes above 127 fail whether char
    // is signed or not: they are either negative or too large.
    for (char ch : key) EXPECT_TRUE(ch > ' ' && ch < 127);
}

}  // namespace
