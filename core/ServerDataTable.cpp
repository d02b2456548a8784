/*
 * Fills the in-memory tables from the local files or from a server reply, and answers lookups on
 * them. Both paths use the same LoadTableSpec methods, which ignore absent or empty lists and,
 * with fileSave, also write the accepted rows to the table cache. UpdateEventData runs last, since
 * it hands the finished option map to the event tables. Lookups that return a pointer point into
 * the stored tables, so it must not be kept across a load that replaces the table. The dynamic
 * balancing part keeps two counters in preferences and uses them as positions in two sheets.
 */
#include "core/ServerDataTable.h"

#include <algorithm>
#include <limits>
#include <set>

#include "core/LocalDataManager.h"
#include "core/LocalizingStringManager.h"
#include "core/PlayerDataManager.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/TextResources.h"
#include "engine/World.h"
#include "liveops/CommonServerDataTable.h"

namespace {

using Source = LocalDataManager::Source;

// A table text from the cache or the shipped copy, parsed as an array of its record. A cache file whose
// text is not valid JSON for the record is dropped and the shipped copy read in its place at once; a
// shipped copy that does not read is reported by name and leaves the table as it was.
template <class R>
std::optional<std::vector<R>> ReadTable(const char* fileName, bool* textPresent = nullptr) {
    Source source = Source::None;
    std::string text = LocalDataManager::GetFileContents(fileName, false, &source);
    std::optional<std::vector<R>> rows;
    if (!text.empty()) rows = ParseRows<R>(text);
    if (!text.empty() && !rows && source == Source::CacheFile) {
        engine::Log::Warning(std::string("table cache file unusable, the shipped copy is read: ") + fileName);
        LocalDataManager::DeleteCacheFile(fileName);
        text = LocalDataManager::GetFileContents(fileName, false, &source);
        if (!text.empty()) rows = ParseRows<R>(text);
    }
    if (!text.empty() && !rows)
        engine::Log::Error(std::string("shipped table ") + fileName +
                           " does not read as its records; it is left empty");
    // Says that text was found, not that it parsed: after a failed parse this is true while rows
    // is empty.
    if (textPresent) *textPresent = !text.empty();
    return rows;
}

// Writes the table's cache file and notes it as written when the write went through.
template <class R>
void SaveRows(const char* fileName, const std::vector<R>& rows, std::set<std::string>& written) {
    if (LocalDataManager::SaveFile(false, fileName, RowsToJson(rows).dump())) written.insert(fileName);
}

// Treats an absent list and an empty one alike, so a reply with an empty array cannot wipe a table
// already loaded.
template <class R>
bool Usable(const std::optional<std::vector<R>>& lists) {
    return lists && !lists->empty();
}

std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

}  // namespace

// Defined here, where CommonServerDataTable is a complete type; the header only declares it, and
// the unique_ptr needs the full type to destroy it.
ServerDataTable::ServerDataTable() : eventServerDataList(std::make_unique<CommonServerDataTable>()) {}
ServerDataTable::~ServerDataTable() = default;

// ---- loading

void ServerDataTable::LoadTableFromLocalFile() {
    LoadTableSpecOption(ReadTable<PacketDataOption>(LocalDataManager::FILE_NAME_TABLE_OPTION), false);

    bool episodeText = false;
    auto episodes =
        ReadTable<PacketDataSpecEpisode>(LocalDataManager::FILE_NAME_TABLE_EPISODE_DATA, &episodeText);
    // Event episodes are read only when some episode text exists. The test is on text, not on
    // parsed rows, so event rows are still merged in when the main table fails to parse.
    if (episodeText) {
        auto events = ReadTable<PacketDataSpecEpisode>(LocalDataManager::FILE_NAME_TABLE_EVENT_EPISODE_DATA);
        LoadTableSpecEpisodeData(episodes, events, false);
    }

    LoadTableSpecDialogData(ReadTable<PacketDataSpecDialog>(LocalDataManager::FILE_NAME_TABLE_DIALOG_DATA),
                            false);
    LoadTableSpecSpin(ReadTable<PacketDataSpin>(LocalDataManager::FILE_NAME_TABLE_TYPE_SPIN), false);
    LoadTableSpecTutorial(ReadTable<PacketDataTutorial>(LocalDataManager::FILE_NAME_TABLE_TYPE_TUTORIAL),
                          false);
    LoadTableSpecTutorialB(ReadTable<PacketDataTutorialB>(LocalDataManager::FILE_NAME_TABLE_TYPE_TUTORIAL_B),
                           false);
    LoadTableSpecShop(ReadTable<PacketDataShop>(LocalDataManager::FILE_NAME_TABLE_TYPE_SHOP), false);
    LoadTableSpecItem(ReadTable<PacketDataItem>(LocalDataManager::FILE_NAME_TABLE_TYPE_ITEM), false);
    LoadTableSpecLang(ReadTable<PacketDataLang>(LocalDataManager::FILE_NAME_TABLE_TYPE_LANG), false);
    LoadTableSpecFinale(ReadTable<PacketDataFinale>(LocalDataManager::FILE_NAME_TABLE_TYPE_FINALE), false);
    LoadTableSpecWinningStreak(
        ReadTable<PacketDataWinningStreak>(LocalDataManager::FILE_NAME_TABLE_TYPE_WINNINGSTREAK), false);
    LoadTableSpecDailyMission(
        ReadTable<PacketDataGameMission>(LocalDataManager::FILE_NAME_TABLE_TYPE_DAILYMISSION), false);
    LoadTableSpecADS_Reward(
        ReadTable<PacketDataAdsReward>(LocalDataManager::FILE_NAME_TABLE_TYPE_ADS_REWARDS), false);
    LoadTableSpecADS(ReadTable<PacketDataAds>(LocalDataManager::FILE_NAME_TABLE_TYPE_ADS), false);
    UpdateEventData();
}

// Each loader adds its cache file name to savedTableFiles_ through SaveRows once the file is
// written, so the returned set leaves out tables the reply lacked, sent empty or could not save.
std::set<std::string> ServerDataTable::SetTable(const std::optional<ResPacketLoadGameTable>& res) {
    // The last call moved the set out, which leaves its content unspecified, so it is emptied
    // before the loaders add to it.
    savedTableFiles_.clear();
    if (!res || !res->data) return {};
    const PacketDataSpecDataList& d = *res->data;
    LoadTableSpecOption(d.option, true);
    LoadTableSpecEpisodeData(d.episode, d.event_episode, true);
    LoadTableSpecDialogData(d.dialog, true);
    LoadTableSpecSpin(d.bonus_spin, true);
    LoadTableSpecTutorial(d.tutorial, true);
    LoadTableSpecTutorialB(d.tutorial_b, true);
    LoadTableSpecShop(d.shop, true);
    LoadTableSpecItem(d.item, true);
    LoadTableSpecLang(d.local, true);
    LoadTableSpecFinale(d.finale, true);
    LoadTableSpecWinningStreak(d.winning_streak, true);
    LoadTableSpecDailyMission(d.game_mission, true);
    LoadTableSpecADS_Reward(d.ads_rewards, true);
    LoadTableSpecADS(d.ads, true);
    UpdateEventData();
    return std::move(savedTableFiles_);
}

void ServerDataTable::UpdateEventData() {
    if (eventServerDataList) eventServerDataList->LoadTableSpecOption(m_dicTableOption);
}

// Replaces the option map as a whole, then copies known options into typed fields. A key the new
// table lacks leaves its field at the earlier value, be it a default or a previous load's, except
// for InterstitalAdGameClearCount, which is set to 0 first.
void ServerDataTable::LoadTableSpecOption(const std::optional<std::vector<PacketDataOption>>& lists,
                                          bool fileSave) {
    if (!Usable(lists)) return;
    m_dicTableOption.clear();
    // Built from the map by IsEnableLocalPush; dropping it here makes the next call parse the new
    // option text.
    listEnabledLocalPushIndex.reset();
    // When an option_id occurs twice, the later row wins.
    for (const auto& row : *lists) m_dicTableOption[row.option_id] = row.option_value;

    const auto& o = m_dicTableOption;
    auto readInt = [&o](const char* key, int& field) {
        if (auto it = o.find(key); it != o.end()) field = WholeNumberOrZero(it->second);
    };
    auto readText = [&o](const char* key, std::string& field) {
        if (auto it = o.find(key); it != o.end()) field = it->second;
    };
    // Only the exact text 1 turns a flag on; any other text, such as true, turns it off.
    auto readFlag = [&o](const char* key, bool& field) {
        if (auto it = o.find(key); it != o.end()) field = it->second == "1";
    };

    readInt("MAX_LEVEL", MAX_LEVEL);
    readInt("SESSION_TIME_MINUTE", SessionTimeMinute);
    readText("BUNDLE_PATH", EpisodeBundleFilePath);
    readText("FILE_PATH", EpisodeImageFilePath);
    readInt("MAX_EPISODE", MAX_EPISODE);

    // Set to 0 so that a table without AD_INT_COUNT_ANDROID gives 0 rather than the default 5 or
    // the last table's value.
    InterstitalAdGameClearCount = 0;
    readInt("AD_INT_GAME_LEVEL", InterstitalAdGameLevel);
    readInt("AD_REWARD_GAME_LEVEL", RewardedAdGameLevel);
    int maxEpisodeAndroid = 0;
    readInt("MAX_EPISODE_ANDROID", maxEpisodeAndroid);
    readInt("AD_INT_COUNT_ANDROID", InterstitalAdGameClearCount);

    readText("LOW_TIER_COUNTRY_CODE_LIST", LowTierCountryList);
    readInt("LOW_TIER_INT_COUNT", LowTierCountryInterstitialAdGameClearCount);
    readInt("LOW_TIER_INT_GAME_LEVEL", LowTierCountryInterstitialAdGameLevel);
    readInt("LOW_TIER_REWARD_GAME_LEVEL", LowTierCountryRewardedAdGameLevel);
    readInt("LOW_TIER_INT_TIME_INTERVAL_SEC", LowTierCountryInterstitialAdTimeIntervalSec);
    readInt("STEP1_INT_GAME_LEVEL", InterstitialAdGameLevelStep1);
    readInt("STEP1_INT_COUNT_ALL", InterstitialAdGameClearCountStep1);
    readInt("STEP2_INT_GAME_LEVEL", InterstitialAdGameLevelStep2);
    readInt("STEP2_INT_COUNT_ALL", InterstitialAdGameClearCountStep2);
    readInt("STEP3_INT_GAME_LEVEL", InterstitialAdGameLevelStep3);
    readInt("STEP3_INT_COUNT_ALL", InterstitialAdGameClearCountStep3);
    readInt("STEP3_INT_TIME_INTERVAL_SEC", InterstitialAdTimeIntervalSec);

    readFlag("BUGSEE_ENABLE_ANDROID", BugSeeEnable);
    readInt("CLEAR_DEFAULT_COIN", clear_default_coin);
    readInt("DAILY_FREE_COIN_LEVEL", DAILY_FREE_COIN_LEVEL);

    // The Android value overrides the general one when it is at least 1: MAX_EPISODE 40 with
    // MAX_EPISODE_ANDROID 35 gives 35, while 0 or a missing key leaves 40.
    if (maxEpisodeAndroid >= 1) MAX_EPISODE = maxEpisodeAndroid;

    readInt("CROSS_PROMOTION_START_EPISODE", QelCrossPromotionStartEpisode);
    readInt("CROSS_PROMOTION_END_EPISODE", QelCrossPromotionEndEpisode);
    readText("CROSS_PROMOTION_EXCEPT_COUNTRY", QelCrossPromotionExceptionCountryList);
    readFlag("DYNAMIC_BALANCING_ON_OFF", DynamicBalancingOnOff);
    readFlag("ENABLE_FACEBOOK_LIKE_BUTTON", EnableFacebookLikeButton);

    // Saves the rows as received, not the typed fields, so options that have no field here also
    // reach the cache.
    if (fileSave) SaveRows(LocalDataManager::FILE_NAME_TABLE_OPTION, *lists, savedTableFiles_);

    readInt("ABTEST_ON", Abtest_on);
    readText("ABTEST_NAME", Abtest_name);
    readInt("REWARD_STAR_POINT", RewardSoftCoin);
    readInt("LEVEL_BONUS_HARD", LEVEL_BONUS_HARD);
    readInt("LEVEL_BONUS_VERYHARD", LEVEL_BONUS_VERYHARD);
    readText("UPDATE_ALARM_MIN_VERSION", UPDATE_ALARM_MIN_VERSION);
    readInt("UPDATE_ALARM_MIN_LEVEL", UPDATE_ALARM_MIN_LEVEL);
    readText("TEST_TYPE", TEST_TYPE);
    readText("TEST_PROB_TYPE", TEST_PROB_TYPE);
    readInt("RANKING_MIN_LEVEL", RANKING_MIN_LEVEL);
}

// Both lists share one map keyed by episode number. Event rows go in second and replace a main row
// of the same number: main rows 1 and 2 with an event row 2 leave main 1 and event 2.
void ServerDataTable::LoadTableSpecEpisodeData(
    const std::optional<std::vector<PacketDataSpecEpisode>>& lists,
    const std::optional<std::vector<PacketDataSpecEpisode>>& listsEvent, bool fileSave) {
    if (Usable(lists)) {
        // This also removes event rows from earlier loads; they come back only if listsEvent
        // brings them. When just listsEvent is usable, its rows are laid over what the map holds.
        m_dicTableEpisode.clear();
        for (const auto& row : *lists) m_dicTableEpisode[row.episode] = row;
        if (fileSave) SaveRows(LocalDataManager::FILE_NAME_TABLE_EPISODE_DATA, *lists, savedTableFiles_);
    }
    if (Usable(listsEvent)) {
        for (const auto& row : *listsEvent) m_dicTableEpisode[row.episode] = row;
        if (fileSave)
            SaveRows(LocalDataManager::FILE_NAME_TABLE_EVENT_EPISODE_DATA, *listsEvent, savedTableFiles_);
    }
}

void ServerDataTable::LoadTableSpecDialogData(const std::optional<std::vector<PacketDataSpecDialog>>& lists,
                                              bool fileSave) {
    if (!Usable(lists)) return;
    m_listTableEpisodeDialog = *lists;
    if (fileSave) SaveRows(LocalDataManager::FILE_NAME_TABLE_DIALOG_DATA, *lists, savedTableFiles_);
}

// Keeps the rows in rising order of rate; the stable sort leaves rows of equal rate in the order
// they came. The cache file gets the unsorted rows, which are sorted again when loaded.
void ServerDataTable::LoadTableSpecSpin(const std::optional<std::vector<PacketDataSpin>>& lists,
                                        bool fileSave) {
    if (!Usable(lists)) return;
    m_listSpin = *lists;
    std::stable_sort(m_listSpin.begin(), m_listSpin.end(),
                     [](const PacketDataSpin& a, const PacketDataSpin& b) { return a.rate < b.rate; });
    if (fileSave) SaveRows(LocalDataManager::FILE_NAME_TABLE_TYPE_SPIN, *lists, savedTableFiles_);
}

void ServerDataTable::LoadTableSpecTutorial(const std::optional<std::vector<PacketDataTutorial>>& lists,
                                            bool fileSave) {
    if (!Usable(lists)) return;
    if (fileSave) SaveRows(LocalDataManager::FILE_NAME_TABLE_TYPE_TUTORIAL, *lists, savedTableFiles_);
}

void ServerDataTable::LoadTableSpecTutorialB(const std::optional<std::vector<PacketDataTutorialB>>& lists,
                                             bool fileSave) {
    if (!Usable(lists)) return;
    if (fileSave) SaveRows(LocalDataManager::FILE_NAME_TABLE_TYPE_TUTORIAL_B, *lists, savedTableFiles_);
}

void ServerDataTable::LoadTableSpecShop(const std::optional<std::vector<PacketDataShop>>& lists,
                                        bool fileSave) {
    if (!Usable(lists)) return;
    m_listShop = *lists;
    if (fileSave) SaveRows(LocalDataManager::FILE_NAME_TABLE_TYPE_SHOP, *lists, savedTableFiles_);
}

void ServerDataTable::LoadTableSpecItem(const std::optional<std::vector<PacketDataItem>>& lists,
                                        bool fileSave) {
    if (!Usable(lists)) return;
    m_listItem = *lists;
    if (fileSave) SaveRows(LocalDataManager::FILE_NAME_TABLE_TYPE_ITEM, *lists, savedTableFiles_);
}

// The texts go to LocalizingStringManager instead of a list here. Without an instance they are not
// added, yet with fileSave the cache file is still written.
void ServerDataTable::LoadTableSpecLang(const std::optional<std::vector<PacketDataLang>>& lists,
                                        bool fileSave) {
    if (!Usable(lists)) return;
    if (auto* m = LocalizingStringManager::Instance()) m->AddToLocalizingString(*lists);
    if (fileSave) SaveRows(LocalDataManager::FILE_NAME_TABLE_TYPE_LANG, *lists, savedTableFiles_);
}

void ServerDataTable::LoadTableSpecFinale(const std::optional<std::vector<PacketDataFinale>>& lists,
                                          bool fileSave) {
    if (!Usable(lists)) return;
    m_listFinale = *lists;
    if (fileSave) SaveRows(LocalDataManager::FILE_NAME_TABLE_TYPE_FINALE, *lists, savedTableFiles_);
}

void ServerDataTable::LoadTableSpecWinningStreak(
    const std::optional<std::vector<PacketDataWinningStreak>>& lists, bool fileSave) {
    if (!Usable(lists)) return;
    m_listWinningStreak = *lists;
    if (fileSave) SaveRows(LocalDataManager::FILE_NAME_TABLE_TYPE_WINNINGSTREAK, *lists, savedTableFiles_);
}

void ServerDataTable::LoadTableSpecDailyMission(
    const std::optional<std::vector<PacketDataGameMission>>& lists, bool fileSave) {
    if (!Usable(lists)) return;
    m_listgameMission = *lists;
    if (fileSave) SaveRows(LocalDataManager::FILE_NAME_TABLE_TYPE_DAILYMISSION, *lists, savedTableFiles_);
}

void ServerDataTable::LoadTableSpecADS_Reward(const std::optional<std::vector<PacketDataAdsReward>>& lists,
                                              bool fileSave) {
    if (!Usable(lists)) return;
    m_listAdsRewards = *lists;
    if (fileSave) SaveRows(LocalDataManager::FILE_NAME_TABLE_TYPE_ADS_REWARDS, *lists, savedTableFiles_);
}

void ServerDataTable::LoadTableSpecADS(const std::optional<std::vector<PacketDataAds>>& lists,
                                       bool fileSave) {
    if (!Usable(lists)) return;
    m_listAds = *lists;
    if (fileSave) SaveRows(LocalDataManager::FILE_NAME_TABLE_TYPE_ADS, *lists, savedTableFiles_);
}

// Must run before the move count lookups: until the sheets are set, SheetValue gives 0 for every
// position. Counts missing from preferences start at 0.
void ServerDataTable::LoadDynamicBalancingData() {
    auto& prefs = GetWorld().Prefs();
    DynamicBalancingWinningStreakCount = prefs.GetInt(kPrefDynamicBalancingWinningStreakCount, 0);
    DynamicBalancingTryCount = prefs.GetInt(kPrefDynamicBalancingTryCount, 0);
    auto* res = GetWorld().GetService<engine::ITextResources>();
    auto suc = res ? res->LoadText(DynamicBalance_Suc::kResource) : std::nullopt;
    auto tri = res ? res->LoadText(DynamicBalance_Try::kResource) : std::nullopt;
    dynamicBalancingDataSuccess = DynamicBalance_Suc::FromCsv(suc.value_or(""));
    dynamicBalancingDataTry = DynamicBalance_Try::FromCsv(tri.value_or(""));
}

// ---- lookups

bool ServerDataTable::IsEnableQelCrossPromotion() const {
    // Both limits at 0, the field defaults, mean no episode limit. Otherwise both ends are
    // included: with 5 and 10, episode 10 passes and 11 does not.
    if (QelCrossPromotionStartEpisode == 0 && QelCrossPromotionEndEpisode == 0) return true;
    auto* player = PlayerDataManager::Instance();
    int episode = player ? player->CurrentEpisodeNo : 1;
    return QelCrossPromotionStartEpisode <= episode && episode <= QelCrossPromotionEndEpisode;
}

// Parses the comma-separated option on the first call after an option load and keeps the list: 1,3
// gives the indices 1 and 3. Without the option the list stays empty and no index is enabled.
bool ServerDataTable::IsEnableLocalPush(int index) {
    if (!listEnabledLocalPushIndex) {
        listEnabledLocalPushIndex.emplace();
        if (auto it = m_dicTableOption.find("LOCAL_PUSH_ENABLE_INDEX"); it != m_dicTableOption.end()) {
            std::string_view text = it->second;
            while (true) {
                auto comma = text.find(',');
                listEnabledLocalPushIndex->push_back(WholeNumberOrZero(text.substr(0, comma)));
                if (comma == std::string_view::npos) break;
                text.remove_prefix(comma + 1);
            }
        }
    }
    return std::find(listEnabledLocalPushIndex->begin(), listEnabledLocalPushIndex->end(), index) !=
           listEnabledLocalPushIndex->end();
}

// Needs both the level and unlock_type 2 to match; of several such rows the first in table order
// is returned.
const PacketDataItem* ServerDataTable::GetDataUnlockItem(int level) const {
    for (const auto& r : m_listItem)
        if (r.unlock == level && r.unlock_type == 2) return &r;
    return nullptr;
}

const PacketDataItem* ServerDataTable::GetDataUnlockItemByItemType(int id) const {
    return GetDataItemById(id);
}

const PacketDataItem* ServerDataTable::GetDataItemById(int id) const {
    for (const auto& r : m_listItem)
        if (r.item_type == id) return &r;
    return nullptr;
}

const PacketDataItem* ServerDataTable::GetDataItem(std::string_view name) const {
    for (const auto& r : m_listItem)
        if (r.name == name) return &r;
    return nullptr;
}

// Draws up to cnt rows of the given end_type, weighted by rate. A drawn row stays in the pool, so
// it can come up several times; a cnt of 0 or less gives an empty list.
std::vector<PacketDataFinale> ServerDataTable::GetRandomFinaleItem(int type, int cnt) const {
    std::vector<const PacketDataFinale*> rows;
    // Summed in a wider type than int, so the total can be tested against the int limit below
    // before it is cast for the draw.
    long long sum = 0;
    for (const auto& r : m_listFinale) {
        if (r.end_type != type) continue;
        rows.push_back(&r);
        sum += r.rate;
    }
    std::vector<PacketDataFinale> out;
    // With no weight to draw by there is nothing to draw.
    if (rows.empty() || sum <= 0 || sum > std::numeric_limits<int>::max()) return out;
    engine::Random& rng = GetWorld().Rng();
    for (int i = 0; i < cnt; ++i) {
        int r = rng.Range(0, static_cast<int>(sum));
        long long total = 0;
        // The first running total above r picks the row: with rates 10, 30 and 60 the totals are
        // 10, 40 and 100, so r = 10 falls to the second row and r = 40 to the third.
        for (const PacketDataFinale* row : rows) {
            total += row->rate;
            if (r < total) {
                out.push_back(*row);
                break;
            }
        }
    }
    return out;
}

// Matches episode_bundle_id, which is not the map's key, so the map is walked in order; among rows
// sharing an id the lowest episode number wins.
const PacketDataSpecEpisode* ServerDataTable::GetEpisodeDataFirstOrNull(int epId) const {
    for (const auto& [no, row] : m_dicTableEpisode)
        if (row.episode_bundle_id == epId) return &row;
    return nullptr;
}

// Finds the first row with the id, then tests the player's country against its country text. With
// a text of US,KR and the code KR, isContain true gives the row and false gives nullptr; for the
// code JP it is the other way round. Later rows with the same id are not tried.
const PacketDataAds* ServerDataTable::GetAdsDataFirstOrNull(int id, bool isContain) const {
    const PacketDataAds* row = nullptr;
    for (const auto& r : m_listAds)
        if (r.id == id) {
            row = &r;
            break;
        }
    if (!row) return nullptr;
    auto* player = PlayerDataManager::Instance();
    // Codes are compared without case: the table and the country lookup need not agree on it.
    std::string code = Lower(player ? player->Country() : std::string());
    // An empty code is found in any text, so with no player manager the row comes back only for
    // isContain true.
    bool found = Lower(row->country).find(code) != std::string::npos;
    return found == isContain ? row : nullptr;
}

const PacketDataWinningStreak* ServerDataTable::GetWinningStepOrNull(int step) const {
    for (const auto& r : m_listWinningStreak)
        if (r.level == step) return &r;
    return nullptr;
}

// ---- dynamic balancing

int ServerDataTable::DynamicBalancingRowIndex(int level) {
    // Groups levels by 20, with the last group open: levels 1 to 20 give 0, 21 gives 1, and 201
    // and above stay at 10.
    return std::min(10, (level - 1) / 20);
}

namespace {

// The sheets are authored data; a row or position they lack reads 0 instead of failing.
template <class Sheet>
int SheetValue(const std::optional<Sheet>& sheet, int row, int pos) {
    if (!sheet || row < 0 || row >= static_cast<int>(sheet->dataArray.size())) return 0;
    const auto& a = sheet->dataArray[row].array;
    if (pos < 0 || pos >= static_cast<int>(a.size())) return 0;
    return a[pos];
}

}  // namespace

// A streak of 1 reads position 0 and a streak of 10 or more reads position 9; a streak of 0 has no
// position and gives 0.
int ServerDataTable::GetDynamicBalancingDecreaseMoveCount(int level) const {
    if (DynamicBalancingWinningStreakCount == 0) return 0;
    return SheetValue(dynamicBalancingDataSuccess, DynamicBalancingRowIndex(level),
                      std::min(9, DynamicBalancingWinningStreakCount - 1));
}

// Unlike the streak, the try count is the position itself: 0 tries reads position 0, and 10 or
// more read position 10, the eleventh.
int ServerDataTable::GetDynamicBalancingIncreaseMoveCount(int level) const {
    return SheetValue(dynamicBalancingDataTry, DynamicBalancingRowIndex(level),
                      std::min(10, DynamicBalancingTryCount));
}

// Ends the run of tries and saves both counts at once, so the preferences match the fields after
// each change.
void ServerDataTable::IncreaseDynamicBalancingWinningStreakCount() {
    ++DynamicBalancingWinningStreakCount;
    DynamicBalancingTryCount = 0;
    SaveDynamicBalancingData();
}

void ServerDataTable::IncreaseDynamicBalancingTryCount() {
    DynamicBalancingWinningStreakCount = 0;
    ++DynamicBalancingTryCount;
    SaveDynamicBalancingData();
}

void ServerDataTable::SaveDynamicBalancingData() {
    auto& prefs = GetWorld().Prefs();
    prefs.SetInt(kPrefDynamicBalancingWinningStreakCount, DynamicBalancingWinningStreakCount);
    prefs.SetInt(kPrefDynamicBalancingTryCount, DynamicBalancingTryCount);
    prefs.Save();
}
