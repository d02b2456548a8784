/*
 * Checks the merge puzzle's level, coin and sell tables against the block catalogue, so that a
 * content edit that makes a level unplayable fails at test time. The suite loads the tables once
 * into SpecManager's static members, while the catalogue is parsed straight from its JSON for each
 * test. List columns and the four goal slots are first turned into vectors by small helpers, and
 * the tests then compare ids, weights, grades and rewards across the tables. The last tests judge
 * balance: star income against task prices, piece supply against demand, and time against the
 * merges needed.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Csv.h"
#include "engine/Json.h"
#include "engine/TextResources.h"
#include "puzzle/SpecManager.h"

// What the merge puzzle assumes of its shipped level tables and block catalogue.
namespace {

const std::filesystem::path kData = VREN_TEST_DATA_DIR;
// The coin shares the catalogue with the pieces but is graded by its own reward table and may not
// be a goal.
constexpr int kCoinId = 1;

// Both lists are indexed by grade minus one, so sprites[0] and names[0] belong to grade 1, and the
// length of sprites is the number of grades.
struct Kind {
    std::vector<std::string> sprites;
    std::vector<std::string> names;
};

std::map<int, Kind> Catalogue() {
    std::map<int, Kind> out;
    auto text = engine::ReadWholeFile(kData / "LocalSpec" / "BlockCatalog.json");
    auto json = text ? engine::ParseJson(*text) : std::nullopt;
    EXPECT_TRUE(json && json->contains("blocks") && (*json)["blocks"].is_array());
    // The condition is tested again because EXPECT records a failure and carries on, and ASSERT
    // cannot be used in a function that returns a value. A broken file thus yields an empty
    // catalogue instead of a crash.
    if (!json || !json->contains("blocks") || !(*json)["blocks"].is_array()) return out;
    for (const auto& b : (*json)["blocks"]) {
        EXPECT_TRUE(b.is_object() && b.contains("_idx") && b["_idx"].is_number_integer()) << b.dump();
        if (!b.is_object() || !b.contains("_idx") || !b["_idx"].is_number_integer()) continue;
        int id = b["_idx"].get<int>();
        EXPECT_FALSE(out.count(id)) << "repeated block id " << id;
        // For a repeated id this is the entry already filled, so its lists would grow; the check
        // above has reported it by then.
        Kind& k = out[id];
        for (const char* field : {"_sprGrade", "_name"}) {
            EXPECT_TRUE(b.contains(field) && b[field].is_array()) << id << " " << field;
            if (!b.contains(field) || !b[field].is_array()) continue;
            for (const auto& s : b[field]) {
                // An entry that is not a string still adds an empty one, which keeps the later
                // entries at the index of their grade.
                EXPECT_TRUE(s.is_string()) << id << " " << field;
                (std::string(field) == "_name" ? k.names : k.sprites)
                    .push_back(s.is_string() ? s.get<std::string>() : "");
            }
        }
    }
    return out;
}

// An unknown id has 0 grades, so a check such as "at least one grade" or "level within the grades"
// fails for it without a separate lookup.
int Grades(const std::map<int, Kind>& cat, int id) {
    auto it = cat.find(id);
    return it == cat.end() ? 0 : static_cast<int>(it->second.sprites.size());
}

// A list column split at "," as the board splits it; a part that is not a whole number fails the row.
std::vector<int> SplitInts(const std::string& text, bool* ok) {
    // The flag is set to false on failure and otherwise left alone, so one flag can cover several
    // calls if the caller starts it at true. "3,5" is read as "3" from 0 and "5" from 2. Even an
    // empty text gives one entry, so the result can be asked for front().
    std::vector<int> out;
    std::size_t start = 0;
    while (true) {
        auto end = text.find(',', start);
        int v = 0;
        if (!engine::CsvParseInt(text.substr(start, end == std::string::npos ? end : end - start), v))
            *ok = false;
        // A part that failed to parse still takes a place, so ids and weights stay aligned by
        // position.
        out.push_back(v);
        if (end == std::string::npos) return out;
        start = end + 1;
    }
}

struct Goal {
    int id, level, count;
};

// All four slots are returned, unused ones with id 0, so callers have to skip those themselves.
std::vector<Goal> Goals(const LevelSpec& r) {
    return {{r.goal_type_1, r.goal_level_1, r.goal_cnt_1},
            {r.goal_type_2, r.goal_level_2, r.goal_cnt_2},
            {r.goal_type_3, r.goal_level_3, r.goal_cnt_3},
            {r.goal_type_4, r.goal_level_4, r.goal_cnt_4}};
}

// Grade-1 pieces a goal list consumes, per block id.
std::map<int, int> Demand(const LevelSpec& r) {
    // Two pieces merge into one of the next grade, so a piece of grade n costs 2^(n-1) pieces of
    // grade 1: three of grade 4 cost 3 << 3 = 24. Goals for the same id at different grades add
    // up. A used goal must have a level of at least 1 for the shift to be valid.
    std::map<int, int> out;
    for (const Goal& g : Goals(r))
        if (g.id != 0) out[g.id] += g.count << (g.level - 1);
    return out;
}

class LevelContent : public ::testing::Test {
protected:
    // Runs once before the first test of the suite; the tests then read the loaded rows from
    // SpecManager and do not change them.
    static void SetUpTestSuite() {
        engine::FileTextResources shipped(kData);
        SpecManager::LoadTables(&shipped);
    }
    // GoogleTest builds a new fixture object for each test, so the catalogue is parsed again each
    // time and a fault in it is reported by every test here.
    std::map<int, Kind> cat_ = Catalogue();
};

// The raw CSV is parsed a second time as the reference: if the loader skips or collapses a row,
// its count falls below the number of rows in the file.
TEST_F(LevelContent, EveryRowOfTheThreeTablesLoads) {
    for (const char* name : {"LevelSpec", "CoinSpec", "ObjectSellSpec"}) {
        auto text = engine::ReadWholeFile(kData / "LocalSpec" / (std::string(name) + ".csv"));
        ASSERT_TRUE(text) << name;
        std::vector<std::string> problems;
        engine::CsvTable raw = engine::ParseCsv(*text, &problems);
        EXPECT_TRUE(problems.empty()) << name << ": " << (problems.empty() ? "" : problems.front());
        std::size_t loaded = std::string(name) == "LevelSpec"  ? SpecManager::_levelData.size()
                             : std::string(name) == "CoinSpec" ? SpecManager::_coinSpec.size()
                                                               : SpecManager::_objSellSpec.size();
        EXPECT_EQ(loaded, raw.rows.size()) << name << ": rows dropped or repeated";
    }
}

TEST_F(LevelContent, LevelsRunFromOneToTheOptionMaxLevelWithoutGaps) {
    auto text = engine::ReadWholeFile(kData / "TableSource" / "option.json");
    auto options = text ? engine::ParseJson(*text) : std::nullopt;
    ASSERT_TRUE(options && options->is_array());
    // Stays at -1 when the option is missing, which then fails the comparison below.
    int maxLevel = -1;
    for (const auto& o : *options)
        if (o.value("option_id", "") == "MAX_LEVEL") maxLevel = std::stoi(o.value("option_value", "-1"));
    EXPECT_EQ(maxLevel, 40);
    ASSERT_EQ(SpecManager::MaxLevel(), maxLevel);
    // Position matters as well as presence: level n has to sit at index n - 1.
    for (int i = 0; i < SpecManager::MaxLevel(); ++i) EXPECT_EQ(SpecManager::_levelData[i].level, i + 1);
}

TEST_F(LevelContent, EveryRowHasAPlayableBoardTimeAndReward) {
    for (const LevelSpec& r : SpecManager::_levelData) {
        SCOPED_TRACE("level " + std::to_string(r.level));
        EXPECT_GE(r.board_h, 1);
        EXPECT_LE(r.board_h, 9);  // the widest board the camera is tuned for
        EXPECT_GE(r.board_v, 1);
        EXPECT_LE(r.board_v, 8);
        EXPECT_GT(r.time_limit, 0);
        EXPECT_GE(r.coin, 0);
        EXPECT_GE(r.star, 1);
    }
}

TEST_F(LevelContent, SpawnListsPairIdsFromTheCatalogueWithWeights) {
    for (const LevelSpec& r : SpecManager::_levelData) {
        SCOPED_TRACE("level " + std::to_string(r.level));
        bool ok = true;
        std::vector<int> ids = SplitInts(r.obj_id_1, &ok);
        std::vector<int> weights = SplitInts(r.prod, &ok);
        EXPECT_TRUE(ok) << r.obj_id_1 << " / " << r.prod;
        EXPECT_EQ(ids.size(), weights.size());
        // The other tests look up an id's weight at its first position, so a second entry for the
        // same id would go unnoticed there.
        EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), ids.size()) << "repeated spawn id";
        int sum = 0;
        for (int w : weights) {
            EXPECT_GE(w, 0);
            sum += w;
        }
        // The difficulty test divides by this sum.
        EXPECT_GT(sum, 0);
        for (int id : ids) EXPECT_GT(Grades(cat_, id), 0) << "id " << id << " not in the catalogue";
    }
}

TEST_F(LevelContent, GoalsAskForPiecesThatCanSpawnAtGradesTheyHave) {
    for (const LevelSpec& r : SpecManager::_levelData) {
        SCOPED_TRACE("level " + std::to_string(r.level));
        bool ok = true;
        std::vector<int> ids = SplitInts(r.obj_id_1, &ok);
        std::vector<int> weights = SplitInts(r.prod, &ok);
        std::set<std::pair<int, int>> asked;
        int goals = 0;
        for (const Goal& g : Goals(r)) {
            if (g.id == 0) {
                // An unused slot has to be zero throughout, so that a goal whose id was forgotten
                // shows up here.
                EXPECT_EQ(g.level, 0);
                EXPECT_EQ(g.count, 0);
                continue;
            }
            ++goals;
            EXPECT_NE(g.id, kCoinId) << "a coin piece cannot be delivered";
            auto at = std::find(ids.begin(), ids.end(), g.id);
            // Has to stop the test here, because the position is turned into an index into the
            // weights next.
            ASSERT_NE(at, ids.end()) << "goal id " << g.id << " never spawns";
            std::size_t i = static_cast<std::size_t>(at - ids.begin());
            EXPECT_TRUE(i < weights.size() && weights[i] > 0) << "goal id " << g.id << " has no weight";
            EXPECT_GE(g.level, 1);
            EXPECT_LE(g.level, Grades(cat_, g.id)) << "goal id " << g.id;
            EXPECT_GE(g.count, 1);
            // The same id may be asked for at two different grades, but not twice at the same one.
            EXPECT_TRUE(asked.insert({g.id, g.level}).second) << "two goals ask for " << g.id;
        }
        EXPECT_GE(goals, 1) << "a level without goals cannot be cleared";
    }
}

TEST_F(LevelContent, CoinAndSellTablesCoverEveryGradeWithRisingRewards) {
    int coinGrades = Grades(cat_, kCoinId);
    // The sell table is looked up by grade alone, so it has to reach the highest grade found among
    // the kinds other than the coin.
    int pieceGrades = 0;
    for (const auto& [id, k] : cat_)
        if (id != kCoinId) pieceGrades = std::max(pieceGrades, static_cast<int>(k.sprites.size()));
    ASSERT_GT(coinGrades, 0);
    // Starting from 0 also requires the reward of grade 1 to be positive.
    int last = 0;
    for (int g = 1; g <= coinGrades; ++g) {
        const CoinSpec* c = SpecManager::GetCoinSpec(g);
        ASSERT_NE(c, nullptr) << "coin grade " << g;
        EXPECT_GT(c->reward, last) << "coin grade " << g;
        last = c->reward;
    }
    last = 0;
    for (int g = 1; g <= pieceGrades; ++g) {
        const objectSellSpec* s = SpecManager::GetObjectSellSpec(g);
        ASSERT_NE(s, nullptr) << "piece grade " << g;
        EXPECT_GT(s->reward, last) << "piece grade " << g;
        last = s->reward;
    }
}

TEST_F(LevelContent, LevelOneFitsTheMergeGuideAndLevelTwoCanBuyAPiece) {
    const LevelSpec* one = SpecManager::GetLevelSpec(1);
    ASSERT_NE(one, nullptr);
    // The guide merges the pieces of slots 14 and 20; slot index = column x rows + row.
    const int rows = one->board_v;
    // Slot 20 exists only with at least 21 slots; this also rules out zero rows before the
    // divisions below.
    ASSERT_GE(one->board_h * rows, 21);
    const int c14 = 14 / rows, r14 = 14 % rows, c20 = 20 / rows, r20 = 20 % rows;
    // With 6 rows slot 14 is column 2, row 2 and slot 20 is column 3, row 2, so they touch. The
    // indices differ by 6, so no other number of rows passes.
    EXPECT_TRUE((c14 == c20 && std::abs(r14 - r20) == 1) || (r14 == r20 && std::abs(c14 - c20) == 1))
        << "slots 14 and 20 are not neighbours on a " << one->board_h << " x " << rows << " board";
    // Both guided pieces are the first spawn id at grade 1; merged, they are goal 1.
    bool ok = true;
    EXPECT_EQ(one->goal_type_1, SplitInts(one->obj_id_1, &ok).front());
    EXPECT_EQ(one->goal_level_1, 2);
    EXPECT_EQ(one->goal_cnt_1, 1);

    const LevelSpec* two = SpecManager::GetLevelSpec(2);
    ASSERT_NE(two, nullptr);
    EXPECT_GE(two->coin, 2) << "the level-2 guide buys the first piece, which costs 2";
}

TEST_F(LevelContent, StarsPayForTheTasksOfTheShippedEpisodes) {
    auto text = engine::ReadWholeFile(kData / "EpisodeSource" / "objects.json");
    auto objects = text ? engine::ParseJson(*text) : std::nullopt;
    ASSERT_TRUE(objects && objects->is_array());
    int prices = 0;
    for (const auto& o : *objects)
        if (o.value("episode", 0) <= 3) prices += o.value("price", 0);
    // A lower bound on the prices keeps the comparison below from passing on an empty or nearly
    // free task list.
    EXPECT_GE(prices, 40);
    int stars = 1;  // a new player's soft coin
    for (const LevelSpec& r : SpecManager::_levelData) stars += r.star;
    EXPECT_GE(stars, prices);
}

// The difficulty checks use expected values: pieces of a kind arrive in proportion to its weight.
TEST_F(LevelContent, DifficultyRisesGentlyAndEveryLevelCanBeDone) {
    constexpr int kBoughtPieces = 20;       // a fair number of purchases in one level
    constexpr double kSecondsPerMerge = 3;  // the least time one merge is given
    int lastSlots = 0, lastDemand = 0;
    for (const LevelSpec& r : SpecManager::_levelData) {
        SCOPED_TRACE("level " + std::to_string(r.level));
        bool ok = true;
        std::vector<int> ids = SplitInts(r.obj_id_1, &ok);
        std::vector<int> weights = SplitInts(r.prod, &ok);
        ASSERT_EQ(ids.size(), weights.size());
        // Kept as a double so that the division for the supply below is not cut to a whole number.
        double sum = 0;
        for (int w : weights) sum += w;
        const int slots = r.board_h * r.board_v;
        EXPECT_GE(slots, lastSlots) << "the board shrinks";
        lastSlots = slots;

        int demand = 0, merges = 0;
        for (const auto& [id, need] : Demand(r)) {
            demand += need;
            std::size_t i = static_cast<std::size_t>(std::find(ids.begin(), ids.end(), id) - ids.begin());
            ASSERT_LT(i, ids.size());
            // With 36 slots, 20 purchases and a weight of 1 in 4, 56 * 1 / 4 = 14 pieces are
            // expected; the tenth of slack below raises the limit to 15.4, so a need of 15 passes
            // and 16 fails.
            double supply = (slots + kBoughtPieces) * weights[i] / sum;
            EXPECT_LE(need, supply * 1.1) << "id " << id << " needs " << need << " pieces";
        }
        // Making one piece of grade n takes 2^(n-1) - 1 merges: two of grade 4 take 2 * 7 = 14,
        // which calls for at least 42 seconds.
        for (const Goal& g : Goals(r))
            if (g.id != 0) merges += g.count * ((1 << (g.level - 1)) - 1);
        EXPECT_GE(r.time_limit, kSecondsPerMerge * merges) << merges << " merges";
        // Integer arithmetic: after a demand of 7 the limit is 21 / 2 + 4 = 14. The added 4 leaves
        // room where demand is small and half as much again would be only a piece or two. The
        // first level has nothing to compare with.
        if (lastDemand > 0) EXPECT_LE(demand, lastDemand * 3 / 2 + 4) << "a steep step up";
        lastDemand = demand;
    }
}

TEST_F(LevelContent, TheCatalogueHasTheCoinAndSeveralKindsAPlayerCanTellApart) {
    ASSERT_TRUE(cat_.count(kCoinId));
    EXPECT_GE(cat_.size(), 7u) << "the coin and at least six kinds";
    // Shared by all kinds, so a name has to be unique across the whole catalogue and not just
    // within its kind.
    std::set<std::string> names;
    auto readme = engine::ReadWholeFile(kData / "LocalSpec" / "README.md").value_or("");
    for (const auto& [id, k] : cat_) {
        SCOPED_TRACE("id " + std::to_string(id));
        EXPECT_GE(k.sprites.size(), 5u);
        EXPECT_LE(k.sprites.size(), 8u);
        EXPECT_EQ(k.names.size(), k.sprites.size());
        for (std::size_t g = 0; g < k.sprites.size(); ++g) {
            std::string sprite = "block_" + std::to_string(id) + "_" + std::to_string(g + 1);
            EXPECT_EQ(k.sprites[g], sprite);
            // The backquotes make this a match on the whole name; without them block_1_1 would
            // also be found inside a longer name such as block_1_10. An unreadable README counts
            // as empty, so each sprite is then reported.
            EXPECT_NE(readme.find("`" + sprite + "`"), std::string::npos) << sprite << " not listed";
        }
        for (const auto& n : k.names) {
            EXPECT_FALSE(n.empty());
            EXPECT_TRUE(names.insert(n).second) << "name used twice: " << n;
        }
    }
}

}  // namespace
