/*
 * Holds the player's state in memory and mirrors it to the preferences store: balances, hearts,
 * levels, episodes, offers and daily limits. OnCreated sets neutral values, and OnStarted then
 * runs the loaders in a fixed order and raises OnStartLoadComplete. Later changes go through
 * methods that update the member first and then write it, because the save helpers read the
 * members. Currency, purchase and daily bonus changes also set the server sync flag. Calendar
 * rules and offer end times use the local clock, while heart refill runs on UTC. The offer,
 * starter pack and daily bonus loaders are not part of OnStarted.
 */
#include "core/PlayerDataManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "buildup/BuildUpManager.h"
#include "core/DeploySettings.h"
#include "core/GlobalSetting.h"
#include "core/LocalizingStringManager.h"
#include "core/NetworkManager.h"
#include "core/SceneControlManager.h"
#include "core/ServerDataTable.h"
#include "core/Utils.h"
#include "engine/Clock.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Notifications.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Sound.h"
#include "engine/Uuid.h"
#include "liveops/AppEventManager.h"
#include "liveops/CommonUserLocalData.h"
#include "liveops/SeasonEventData.h"
#include "puzzle/VrenData.h"
#include "ui/SoundSFX.h"
#include "ui/UIManager.h"

namespace {

constexpr const char* kChannelId = "GameChannel";
// Names the notification channel when the deploy settings give no product name.
constexpr const char* kDefaultProductName = "Vren";

// One source for the local time. Dates that are compared with each other must both come from here
// and not from UtcNow, or they would differ by the zone offset.
engine::DateTime LocalNowOf(const engine::World& w) {
    return w.Clock().LocalNow();
}

// Seconds since 1970 of a reading, clamped to the int range the store keeps.
int Seconds(const engine::DateTime& d) {
    return Utils::ConvertToTimestamp(d);
}

// Counterpart of Seconds for the local end times kept as int in the save. Fractions of a second
// are lost on the way, so a reloaded end time can lie slightly before the one held in memory.
engine::DateTime LocalFromSeconds(int seconds) {
    return engine::DateTime::FromUnixSeconds(seconds, engine::DateTimeKind::Local);
}

// A saved date text; nothing when it is empty or unreadable, so a damaged save reads as a missing one.
std::optional<engine::DateTime> ParseDate(const std::string& text) {
    if (text.empty()) return std::nullopt;
    return engine::DateTime::Parse(text, engine::DateTimeKind::Local);
}

// The moment lies before now on an earlier local calendar day.
bool IsDifferentDay(const engine::DateTime& date, const engine::DateTime& now) {
    // Compares calendar dates, not elapsed time: 23:59 yesterday against 00:01 today is true after
    // two minutes. A date later than now gives false, so setting the clock back does not open a
    // new day.
    return date.Date() < now.Date();
}

// Takes a 64-bit value so that callers can do their arithmetic wide and narrow once at the end; a
// plain cast would change the value of an out-of-range result.
int ClampToInt(std::int64_t v) {
    return static_cast<int>(
        std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Balances and counters stop at the int range instead of wrapping.
int SaturatingAdd(int a, int b) {
    // Widening one operand first makes the sum 64-bit. 2147483600 + 100 therefore ends at
    // 2147483647 and does not overflow.
    return ClampToInt(static_cast<std::int64_t>(a) + b);
}

// Spending more than the balance empties it: 20 - 30 gives 0. It does not report the shortfall, so
// a caller that must refuse a purchase has to compare the balance beforehand.
int FlooredSubtract(int balance, int amount) {
    return ClampToInt(std::max<std::int64_t>(0, static_cast<std::int64_t>(balance) - amount));
}

// A JSON array of integers; empty when the text is not one.
std::vector<int> ParseIntArray(const std::string& text) {
    auto j = engine::ParseJson(text);
    if (!j || !j->is_array()) return {};
    std::vector<int> out;
    out.reserve(j->size());
    for (const auto& e : *j) {
        // One bad element rejects the whole array. The position of an element is its level number,
        // so leaving out just the bad one would shift the values of all later levels.
        auto v = e.is_number_integer() ? engine::JsonAs<int>(e) : std::nullopt;
        if (!v) return {};
        out.push_back(*v);
    }
    return out;
}

// Writes levels 1 to count without gaps, since the reader derives the level from the position.
// Values {1: 300, 3: 120} with count 4 become [300,0,120,0]; a count of 0 gives [].
std::string LevelArrayText(const std::map<int, int>& values, int count) {
    engine::Json j = engine::Json::array();
    for (int level = 1; level <= count; ++level) {
        auto it = values.find(level);
        j.push_back(it == values.end() ? 0 : it->second);
    }
    return j.dump();
}

// A random version-4 UUID; the world's generator stands in when the OS entropy source cannot be read.
std::string NewUuid(engine::World* w) {
    engine::Random fallback(static_cast<std::uint64_t>(w ? w->Clock().UtcNow().Micros() : 0));
    return engine::NewUuid(w ? w->Rng() : fallback);
}

// Gives an empty text when the string table is not there, so callers need no check of their own.
std::string Text(const std::string& key) {
    auto* texts = LocalizingStringManager::Instance();
    return texts ? texts->GetLangValue(key, LocalizingConvertType::None) : std::string();
}

}  // namespace

// ---- special offer slot

PlayerDataManager::SpecialOfferSaveData::SpecialOfferSaveData() {
    // A new slot ends at the moment it is made, and an offer needs an end later than now, so a
    // fresh slot is not on offer until Start runs.
    if (engine::World* w = engine::World::Current()) EndDateTime = LocalNowOf(*w);
}

void PlayerDataManager::SpecialOfferSaveData::Start() {
    auto* player = PlayerDataManager::Instance();
    if (!player) return;
    AlreadyPurchased = false;
    EndDateTime = LocalNowOf(player->GetWorld()).AddHours(12);
    // The stamp must follow the date, because LoadSpecialOffer rebuilds EndDateTime from the stamp
    // alone.
    EndTimeStamp = Seconds(EndDateTime);
    // Started at level 40, this stores 70 as the restart level. A purchase replaces the value with
    // the level at that time plus 20, so buying at level 42 stores 62.
    player->SpecialOfferRestartPlayableLevel = player->CurrentLevelNo + 30;
    player->SaveSpecialOffer();
}

void PlayerDataManager::SpecialOfferSaveData::Purchased() {
    auto* player = PlayerDataManager::Instance();
    if (!player) return;
    AlreadyPurchased = true;
    // Set before SaveSpecialOffer, which writes this level together with all slots.
    player->SpecialOfferRestartPlayableLevel = player->CurrentLevelNo + 20;
    player->SaveSpecialOffer();
}

// ---- life cycle

PlayerDataManager::PlayerDataManager() = default;
PlayerDataManager::~PlayerDataManager() = default;

void PlayerDataManager::OnCreated() {
    MonoSingleton<PlayerDataManager>::OnCreated();
    // The cached id belongs to the store of this run.
    deviceID.clear();
    // These values cover the time until OnStarted has loaded the save. An unlimited-heart end
    // equal to now means that no such period is running.
    engine::DateTime now = LocalNowOf(GetWorld());
    lastLoginDateTime = now;
    lastRecvDailyBonusDateTime = now;
    UnlimitHeartEndDateTime = now;
    LastPayUnixTimeStamp = now.ToText();
}

void PlayerDataManager::OnStarted() {
    auto& w = GetWorld();
    auto& prefs = w.Prefs();
    engine::DateTime now = LocalNowOf(w);

    // The default is the current time and the result is written straight back, so the first start
    // fixes the value and later starts read the same one.
    firstGameLaunchTick = prefs.GetInt(KEY_FIRST_GAME_LAUNCH_TICK, Seconds(now));
    prefs.SetInt(KEY_FIRST_GAME_LAUNCH_TICK, firstGameLaunchTick);

    Uid = prefs.GetInt(KEY_UID, 0);
    UserType = prefs.GetString(KEY_USER_TYPE, "");
    // The loaders fill the members that later steps use. Those that set defaults or day counters
    // also write to the save, so running one again is not a pure read.
    LoadCurrencies();
    LoadSeasonEventCoin();
    LoadHeartData();
    LoadPayInfo();
    LoadLevelProgress();
    LoadLastLoginDate();
    LoadEpisodeProgress();
    LoadPiggyBank();
    LoadADViewByCoinShop();
    LoadWinningStreak();
    LoadFlags();

    if (auto* ui = UIManager::Instance()) ui->CheckCountryCode();
    if (auto* table = ServerDataTable::Instance()) table->LoadDynamicBalancingData();

    lastLevelStreakFailCount = prefs.GetInt(KEY_LAST_LEVEL_STREAK_FAIL_COUNT, 0);
    IsOnSoundBGM = prefs.GetInt(KEY_OPTION_SOUND_BGM, 1) == 1;
    IsOnSoundEffect = prefs.GetInt(KEY_OPTION_SOUND_EFFECT, 1) == 1;
    LoadFirstPlay();
    // Must follow the two sound flags above, which it passes to the player.
    ApplySoundOptions();

    if (auto* table = ServerDataTable::Instance()) table->LoadTableFromLocalFile();
    InitLocalNotification();

    OnStartLoadComplete.Invoke();
    // Made after the event on purpose: its handlers find no timed-event records yet.
    commonUserLocalData = std::make_unique<CommonUserLocalData>();
}

void PlayerDataManager::LoadCurrencies() {
    auto& prefs = GetWorld().Prefs();
    // A player without a save starts with 10 coins and 1 soft coin.
    coin = prefs.GetInt(KEY_COIN, 10);
    rewardGameClearCoin = prefs.GetInt(SAVE_KEY_GAMECLEARCOIN, 0);
    rewardGameClearSoftCoin = prefs.GetInt(SAVE_KEY_GAMECLEARSOFTCOIN, 0);
    softCoin = prefs.GetInt(KEY_SOFT_COIN, 1);
    // A new player's starting balances go into the save at once, so the save alone tells the state.
    if (!prefs.HasKey(KEY_COIN)) prefs.SetInt(KEY_COIN, coin);
    if (!prefs.HasKey(KEY_SOFT_COIN)) prefs.SetInt(KEY_SOFT_COIN, softCoin);
}

void PlayerDataManager::LoadSeasonEventCoin() {
    auto& prefs = GetWorld().Prefs();
    seasonEventCoin = prefs.GetInt(KEY_SEASON_EVENT_COIN, 0);
    // Loaded before the event check, so that the reset below acts on a filled list and is not
    // overwritten by a later load.
    LoadSeasonEventPackageBuyInfo();
    // Season coins and package purchases do not outlive their event: with no event running they
    // are cleared here, and the first-event flag is set again for the next one.
    if (SeasonEventData::CurrentSeasonEvent() == SeasonEventType::None) {
        seasonEventCoin = 0;
        prefs.SetFlag(KEY_FIRST_SEASON_EVENT, true);
        SaveSeasonEventPackageBuyInfo(true);
    }
    SaveSeasonEventCoinData();
}

void PlayerDataManager::LoadHeartData() {
    auto& prefs = GetWorld().Prefs();
    // The refill tick is kept in UTC seconds, so a change of time zone or daylight saving neither
    // grants nor delays hearts.
    int utcNow = Seconds(GetWorld().Clock().UtcNow());
    heartCount = prefs.GetInt(KEY_HEART, DefaultHeartCount);
    lastHeartTick = prefs.GetInt(KEY_HEART_TIME, utcNow);
    if (utcNow < lastHeartTick)
        lastHeartTick = utcNow;  // the clock moved back: restart the interval, add nothing
    else
        RefreshHeartTime(AppEventManager::ItemEarnedBy::Timed_Replenish__x__While_Gone);
    UnlimitHeartEndDateTime =
        LocalFromSeconds(prefs.GetInt(KEY_HEART_UNLIMIT_END_TIME, Seconds(LocalNowOf(GetWorld()))));
    // Gives a new player a complete heart record at once. A returning player's record is left
    // alone here.
    if (!prefs.HasKey(KEY_HEART)) SaveHeartData();
    // Opens the gate in OnFixedStep, which must not compute refills from a tick that has not been
    // loaded.
    loadedHeartData = true;
}

void PlayerDataManager::LoadPayInfo() {
    auto& prefs = GetWorld().Prefs();
    PayCount = prefs.GetInt(KEY_PAY_COUNT, 0);
    PayTotalDollar = prefs.GetFloat(KEY_PAY_TOTAL, 0);
    // Despite the member's name this is a date text, not a number of seconds. Without a recorded
    // payment it reads as now.
    LastPayUnixTimeStamp = prefs.GetString(KEY_PAY_DATE, LocalNowOf(GetWorld()).ToText());
    StepPackageIndex = prefs.GetInt(KEY_STEP_PACKAGE_INDEX, 0);
}

void PlayerDataManager::LoadLevelProgress() {
    auto& prefs = GetWorld().Prefs();
    dicPlayedLevelScore.clear();
    dicPlayedLevelStarPoint.clear();
    // Levels count from 1; a stored level below that is damage and reads as a missing one.
    CurrentLevelNo = prefs.GetInt(KEY_LEVEL, 1);
    if (CurrentLevelNo < 1) CurrentLevelNo = 1;
    AllLevelCleared = prefs.GetFlag(KEY_HEADER_ALL_CLEAR_LEVEL_TAG, false);
    // Array position 0 belongs to level 1, so [300,0,120] fills levels 1, 2 and 3. The default [0]
    // gives level 1 a score of 0, and an unreadable text leaves the map empty.
    auto scores = ParseIntArray(prefs.GetString(KEY_HEADER_LEVEL_SCORE, "[0]"));
    for (std::size_t i = 0; i < scores.size(); ++i) dicPlayedLevelScore[static_cast<int>(i) + 1] = scores[i];
    auto stars = ParseIntArray(prefs.GetString(KEY_HEADER_LEVEL_STAR, "[0]"));
    for (std::size_t i = 0; i < stars.size(); ++i)
        dicPlayedLevelStarPoint[static_cast<int>(i) + 1] = stars[i];
}

void PlayerDataManager::LoadLastLoginDate() {
    auto& prefs = GetWorld().Prefs();
    engine::DateTime now = LocalNowOf(GetWorld());
    // A missing or unreadable date is what marks a fresh install. It has to be read before the
    // line below stores the current time under the same key.
    if (auto last = ParseDate(prefs.GetString(KEY_LAST_LOGIN_DATE_TIME, ""))) {
        IsFirstSession = false;
        IsFirstAppInstall = false;
        lastLoginDateTime = *last;
    } else {
        IsFirstAppInstall = true;
        lastLoginDateTime = now;
    }
    // The save moves on to this start, while lastLoginDateTime keeps the previous one for the rest
    // of the run.
    prefs.SetString(KEY_LAST_LOGIN_DATE_TIME, now.ToText());
    prefs.Save();
}

void PlayerDataManager::LoadEpisodeProgress() {
    auto& prefs = GetWorld().Prefs();
    // Default for both event times. Lying a day back, it makes a missing end time read as expired
    // and a missing start time hold nothing back.
    int dayAgo = Seconds(LocalNowOf(GetWorld()).AddDays(-1));
    CurrentEpisodeNo = prefs.GetInt(KEY_CURRENT_EPISODE, 1);
    CurrentEventEpisodeNo = prefs.GetInt(KEY_CURRENT_EVENT_EPISODE, 0);
    AllClearedEpisode = prefs.GetFlag(KEY_ALL_CLEARED_EPISODE, false);
    PlayingEpisodeNo = CurrentEpisodeNo;
    IsPlayingEventEpisode = prefs.GetFlag(KEY_IS_PLAYING_EVENT_EPISODE, false);
    CurrentEventEpisodeEndDateTime =
        LocalFromSeconds(prefs.GetInt(KEY_CURRENT_EVENT_EPISODE_END_DATE_TIME, dayAgo));
    NextEventEpisodeStartDateTime =
        LocalFromSeconds(prefs.GetInt(KEY_NEXT_EVENT_EPISODE_START_DATE_TIME, dayAgo));
    IsShowedEventCoinPack = prefs.GetFlag(KEY_IS_SHOWED_EVENT_COIN_PACK, false);
    // The event episode takes precedence over the normal one set above, so this has to come after
    // both numbers and the flag are loaded.
    if (IsPlayingEventEpisode) PlayingEpisodeNo = CurrentEventEpisodeNo;
}

void PlayerDataManager::LoadPiggyBank() {
    auto& prefs = GetWorld().Prefs();
    PiggyBankStep = prefs.GetInt(KEY_PIGGY_BANK_STEP, 0);
    PiggyBankJewel = prefs.GetInt(KEY_PIGGY_BANK_JEWEL, 0);
    PiggyBankClearedStageCount = prefs.GetInt(KEY_PIGGY_BANK_CLEARED_STAGE, 0);
    // Both first-time flags default to true, so a player without a save counts as not having seen
    // the bank yet.
    FirstPiggyBank = prefs.GetFlag(KEY_FIRST_PIGGY_BANK, true);
    FirstPiggyBankFull = prefs.GetFlag(KEY_FIRST_PIGGY_BANK_FULL, true);
}

void PlayerDataManager::LoadADViewByCoinShop() {
    auto& prefs = GetWorld().Prefs();
    // Only the day of the year is compared: the same day a year later counts as the same day.
    int today = LocalNowOf(GetWorld()).DayOfYear();
    // The default of yesterday's number cannot equal today, so a player without a record gets the
    // full 5 views.
    int prevDay = prefs.GetInt(KEY_PREV_DAY_OF_YEAR_AD_VIEW_BY_COIN_SHOP, today - 1);
    prefs.SetInt(KEY_PREV_DAY_OF_YEAR_AD_VIEW_BY_COIN_SHOP, today);
    // The stored remainder counts only within the same day. With 2 views left, a restart today
    // keeps 2 and a start tomorrow gives 5 again.
    RemainAdViewByCoinShop = prevDay == today ? prefs.GetInt(KEY_REMAIN_COUNT_AD_VIEW_BY_COIN_SHOP, 5) : 5;
    SaveADViewByCoinShop();
}

void PlayerDataManager::LoadWinningStreak() {
    winningStreakCount = GetWorld().Prefs().GetInt(KEY_WINNING_STREAK_COUNT, 0);
}

void PlayerDataManager::LoadFlags() {
    auto& prefs = GetWorld().Prefs();
    isSyncTolocal = prefs.GetInt(KEY_SAVE_FORCESYNC, 0);
    isRating = prefs.GetInt(KEY_SAVE_RATING, 0);
    isRatingDay = prefs.GetInt(KEY_SAVE_RATING_DAY, 0);
    ratingOpenCount = prefs.GetInt(KEY_SAVE_RATING_OPENCOUNT, 0);
    IsNickNamePopup = prefs.GetInt(KEY_SAVE_NICKNAMEPOPUP, 0);
    // The date defaults to now, which lets SaveRankingCount measure from this start when nothing
    // has been stored.
    SaveDateRanking = prefs.GetString(KEY_SAVE_RANKINGDATE, LocalNowOf(GetWorld()).ToText());
    PressRankingCount = prefs.GetInt(KEY_SAVE_RANKINGPRESSCOUNT, 0);
    RANKING_ALERT = prefs.GetInt(KEY_SAVE_RANKING_ALERT, 0);
}

void PlayerDataManager::LoadFirstPlay() {
    auto& prefs = GetWorld().Prefs();
    engine::DateTime now = LocalNowOf(GetWorld());
    // A missing key counts as a first play. The branch below then stores 0, so the next start
    // takes the returning path.
    IsFirstPlayer = prefs.GetInt(KEY_FIRST_PLAY, 1) == 1;
    if (IsFirstPlayer) {
        engine::Log::Info("player: first start");
        prefs.SetInt(KEY_FIRST_PLAY, 0);
        prefs.SetString(KEY_INSTALL_DATE, now.ToText());
        AppEventManager::m_TempBox.installDateTime = now;
        prefs.SetInt(KEY_D1_CHECK_DAY, Seconds(now));
    } else {
        engine::Log::Info("player: returning start");
        // An unreadable install date falls back to now for this run only; it is not written back
        // to the save.
        engine::DateTime installed = ParseDate(prefs.GetString(KEY_INSTALL_DATE, "")).value_or(now);
        AppEventManager::m_TempBox.installDateTime = installed;
        AppEventManager::CheckD1Day();
    }
}

// Applies the loaded switches at start. Effects are touched only when they are off, whereas
// SaveOptionSound sets them in both directions.
void PlayerDataManager::ApplySoundOptions() {
    auto* sound = GetWorld().GetService<engine::ISoundPlayer>();
    if (!sound) return;
    sound->SetMusicVolume(IsOnSoundBGM ? 1.0f : 0.0f);
    if (!IsOnSoundEffect) {
        sound->StopAllEffects();
        sound->SetEffectsOff(true);
    }
}

void PlayerDataManager::SetServerSyncFlag() {
    // Without a network manager the request is dropped; the change itself is kept, because callers
    // write the save first.
    if (auto* network = NetworkManager::Instance()) network->SyncUserDataToServer();
}

void PlayerDataManager::InitLocalNotification() {
    auto* service = GetWorld().GetService<engine::ILocalNotifications>();
    // An initialised service ends the method here, so the channel is not set up twice and
    // notifications on display are not dismissed again.
    if (!service || service->IsInitialised()) return;
    std::string product = DeploySettings::Of(GetWorld()).Get("product_name");
    if (product.empty()) product = kDefaultProductName;
    service->Initialise({kChannelId, product + " Channel", product});
    // Asked again because Initialise can leave the service uninitialised, and then there is
    // nothing to dismiss.
    if (service->IsInitialised()) service->DismissAllDisplayed();
    if (auto* ui = UIManager::Instance()) ui->SetRetentionLocalNotification();
}

// ---- identity and device

std::string PlayerDataManager::GetDeviceID() {
    // Looks for the id in three places: the cached member, the save, and finally a newly made
    // UUID. It uses the current world and checks it for null, so it also works when there is none;
    // the new id then stays in memory only.
    engine::World* w = engine::World::Current();
    if (deviceID.empty() && w) deviceID = w->Prefs().GetString(KEY_DEVICE_ID, "");
    if (deviceID.empty()) {
        deviceID = NewUuid(w);
        if (w) w->Prefs().SetString(KEY_DEVICE_ID, deviceID);
    }
    return deviceID;
}

// Saved at once, like the uid below, so the account data does not wait for some later Save.
void PlayerDataManager::SetUserType(const std::string& type) {
    UserType = type;
    GetWorld().Prefs().SetString(KEY_USER_TYPE, type);
    GetWorld().Prefs().Save();
}

void PlayerDataManager::SetUserUid(int uid) {
    Uid = uid;
    GetWorld().Prefs().SetInt(KEY_UID, uid);
    GetWorld().Prefs().Save();
}

void PlayerDataManager::SetUserNick(const std::string& nick) {
    NickName = nick;
    GetWorld().Prefs().SetString(KEY_USER_NICKNAME, nick);
}

// NickName is not filled by OnStarted; it holds the saved name only after this call or
// SetUserNick.
std::string PlayerDataManager::LoadUserNick() {
    NickName = GetWorld().Prefs().GetString(KEY_USER_NICKNAME, "");
    return NickName;
}

std::string PlayerDataManager::Country() const {
    return GetWorld().Prefs().GetString(KEY_COUNTRY_CODE, "");
}

void PlayerDataManager::SetIsNewMember(int isNew) {
    IsNewMember = isNew != 0;
}

// ---- sessions

std::string PlayerDataManager::GetSessionStartDateTimeString() {
    // An empty text means that no session start was recorded or that there is no world to read
    // from. The session methods need no loaded state, as they go straight to the save.
    engine::World* w = engine::World::Current();
    return w ? w->Prefs().GetString(KEY_SESSION_START_DATE_TIME, "") : std::string();
}

std::string PlayerDataManager::GetSessionEndDateTimeString() {
    engine::World* w = engine::World::Current();
    return w ? w->Prefs().GetString(KEY_SESSION_END_DATE_TIME, "") : std::string();
}

void PlayerDataManager::SetSessionStartDateTimeString() {
    if (engine::World* w = engine::World::Current())
        w->Prefs().SetString(KEY_SESSION_START_DATE_TIME, LocalNowOf(*w).ToText());
}

void PlayerDataManager::SetSessionEndDateTimeString() {
    if (engine::World* w = engine::World::Current())
        w->Prefs().SetString(KEY_SESSION_END_DATE_TIME, LocalNowOf(*w).ToText());
}

// ---- level progress

void PlayerDataManager::SaveCurrentLevel() {
    auto& prefs = GetWorld().Prefs();
    // Level number and all-cleared flag are written together: at the last level the number alone
    // cannot tell whether that level has been passed.
    prefs.SetInt(KEY_LEVEL, CurrentLevelNo);
    prefs.SetFlag(KEY_HEADER_ALL_CLEAR_LEVEL_TAG, AllLevelCleared);
}

int PlayerDataManager::GetCurrentLevel() const {
    // Reads the save, not the member, so it can lag behind CurrentLevelNo until SaveCurrentLevel
    // has run.
    return GetWorld().Prefs().GetInt(KEY_LEVEL, 1);
}

void PlayerDataManager::UpdateLevelScore(int gid, int score, int starPoint) {
    if (CurrentLevelNo >= gid) {
        // Only clearing the current level moves progress on. Replaying an earlier level leaves the
        // number as it is, so replays cannot skip levels.
        if (gid == CurrentLevelNo) {
            CurrentLevelNo = gid + 1;
            // The test uses the number before it is capped. If MAX_LEVEL were 100, clearing level
            // 100 would give 101, set the flag, and then be capped back to 100.
            if (gid + 1 > ServerDataTable::MAX_LEVEL) AllLevelCleared = true;
            CurrentLevelNo = std::min(CurrentLevelNo, ServerDataTable::MAX_LEVEL);
        }
        addedStarCount = 0;
    }
    SaveLocalScoreAndStarPoint();
}

void PlayerDataManager::SaveLocalScoreAndStarPoint() {
    // Level 0 is below the first level and would give a count of 0, which would replace both saved
    // arrays with [].
    if (CurrentLevelNo == 0) return;
    auto& prefs = GetWorld().Prefs();
    // One entry per level passed, but never past the levels that exist or hold an entry, so a damaged
    // level number cannot make the texts billions of entries long.
    int known = ServerDataTable::MAX_LEVEL;
    // The maps are ordered by level, so the last key is the highest level that holds an entry.
    if (!dicPlayedLevelScore.empty()) known = std::max(known, dicPlayedLevelScore.rbegin()->first);
    if (!dicPlayedLevelStarPoint.empty()) known = std::max(known, dicPlayedLevelStarPoint.rbegin()->first);
    // At level 4 three entries are written, for levels 1 to 3. The inner max keeps the upper bound
    // at 0 or above, since std::clamp requires that it is not below the lower one.
    int count = std::clamp(CurrentLevelNo - 1, 0, std::max(known, 0));
    std::string scores = LevelArrayText(dicPlayedLevelScore, count);
    std::string stars = LevelArrayText(dicPlayedLevelStarPoint, count);
    if (!scores.empty()) prefs.SetString(KEY_HEADER_LEVEL_SCORE, scores);
    if (!stars.empty()) prefs.SetString(KEY_HEADER_LEVEL_STAR, stars);
    SaveCurrentLevel();
    prefs.Save();
}

namespace {
// Builds one key per level, with header and number joined by a plus: header H and level 12 give
// H+12. Changing this form would orphan the counters already saved.
std::string LevelKey(const char* header, int gid) {
    return std::string(header) + "+" + std::to_string(gid);
}
}  // namespace

void PlayerDataManager::SaveLevelPlayCount(int gid) {
    auto& prefs = GetWorld().Prefs();
    std::string key = LevelKey(KEY_LEVE_PLAY, gid);
    // The counters live only in the save; no member mirrors them, so each step reads, adds one and
    // writes.
    prefs.SetInt(key, SaturatingAdd(prefs.GetInt(key, 0), 1));
}

void PlayerDataManager::SaveLevelFailCount(int gid) {
    auto& prefs = GetWorld().Prefs();
    std::string key = LevelKey(KEY_LEVEL_FAIL_PLAY, gid);
    prefs.SetInt(key, SaturatingAdd(prefs.GetInt(key, 0), 1));
}

int PlayerDataManager::LoadLevelPlayCount(int gid) const {
    return GetWorld().Prefs().GetInt(LevelKey(KEY_LEVE_PLAY, gid), 0);
}

int PlayerDataManager::LoadLevelFailCount(int gid) const {
    return GetWorld().Prefs().GetInt(LevelKey(KEY_LEVEL_FAIL_PLAY, gid), 0);
}

// ---- episode progress

void PlayerDataManager::SaveCurrentEpisodeNo() {
    // Writes the numbers together with the flags that say how to read them, so callers must set
    // IsPlayingEventEpisode before the call. The crash report keys are refreshed here too and
    // follow the saved state.
    auto& prefs = GetWorld().Prefs();
    prefs.SetInt(KEY_CURRENT_EPISODE, CurrentEpisodeNo);
    prefs.SetInt(KEY_CURRENT_EVENT_EPISODE, CurrentEventEpisodeNo);
    prefs.SetFlag(KEY_ALL_CLEARED_EPISODE, AllClearedEpisode);
    prefs.SetFlag(KEY_IS_PLAYING_EVENT_EPISODE, IsPlayingEventEpisode);
    Utils::SetCustomKeyForCrashReport("Episode", std::to_string(CurrentEpisodeNo));
    Utils::SetCustomKeyForCrashReport("EventEpisode", std::to_string(CurrentEventEpisodeNo));
    Utils::SetCustomKeyForCrashReport("AllCleared", AllClearedEpisode ? "True" : "False");
}

bool PlayerDataManager::IsEpisodePropSavePoint(int point) const {
    return !CurrentSavePropList.empty() &&
           CurrentSavePropList.find(std::to_string(point)) != std::string::npos;
}

void PlayerDataManager::DeleteSaveProbList() {
    CurrentSavePropList.clear();
}

// Maps an episode id to its episode number. An empty result covers both a missing table and an id
// without a row, so callers cannot tell the two apart.
std::optional<int> PlayerDataManager::EpisodeNumberOf(int episodeId) {
    auto* table = ServerDataTable::Instance();
    const PacketDataSpecEpisode* row = table ? table->GetEpisodeDataFirstOrNull(episodeId) : nullptr;
    if (!row) return std::nullopt;
    return row->episode;
}

// ---- rating, ranking and flags

void PlayerDataManager::SetRating(int value) {
    isRating = value;
    GetWorld().Prefs().SetInt(KEY_SAVE_RATING, value);
}

void PlayerDataManager::SetRatingDay(int value) {
    isRatingDay = value;
    GetWorld().Prefs().SetInt(KEY_SAVE_RATING_DAY, value);
}

// Stores the given count as it is; nothing is added here, so the caller passes the new total.
void PlayerDataManager::SetInCreaseRatingCount(int count) {
    ratingOpenCount = count;
    GetWorld().Prefs().SetInt(KEY_SAVE_RATING_OPENCOUNT, count);
}

int PlayerDataManager::LoadRankingAlert() {
    RANKING_ALERT = GetWorld().Prefs().GetInt(KEY_SAVE_RANKING_ALERT, 0);
    return RANKING_ALERT;
}

void PlayerDataManager::SaveRankingAlert() {
    // Works as a one-way mark: 1 is written here, and LoadRankingAlert gives 0 as long as it was
    // not.
    RANKING_ALERT = 1;
    GetWorld().Prefs().SetInt(KEY_SAVE_RANKING_ALERT, RANKING_ALERT);
    GetWorld().Prefs().Save();
}

int PlayerDataManager::LoadNickNamePopupOpen() {
    IsNickNamePopup = GetWorld().Prefs().GetInt(KEY_SAVE_NICKNAMEPOPUP, 0);
    return IsNickNamePopup;
}

void PlayerDataManager::SaveNickNamePopupOpen() {
    IsNickNamePopup = 1;
    GetWorld().Prefs().SetInt(KEY_SAVE_NICKNAMEPOPUP, IsNickNamePopup);
}

void PlayerDataManager::SetSyncTolocal(int value) {
    isSyncTolocal = value;
    GetWorld().Prefs().SetInt(KEY_SAVE_FORCESYNC, value);
}

int PlayerDataManager::LoadForceSync() {
    isSyncTolocal = GetWorld().Prefs().GetInt(KEY_SAVE_FORCESYNC, 0);
    return isSyncTolocal;
}

int PlayerDataManager::LoadPressCount() {
    PressRankingCount = GetWorld().Prefs().GetInt(KEY_SAVE_RANKINGPRESSCOUNT, 0);
    return PressRankingCount;
}

// Counts presses in a window of 24 hours that opens with the first press after the previous one
// has run out, not at midnight. With a window opened at 10:00, a press at 09:59 the next day still
// adds to the count; one at 10:00 resets it to 0 and then makes it 1.
void PlayerDataManager::SaveRankingCount() {
    auto& prefs = GetWorld().Prefs();
    engine::DateTime now = LocalNowOf(GetWorld());
    auto since = ParseDate(SaveDateRanking);
    // An unreadable date starts a new day, so the record mends itself.
    if (!since || now.SecondsSince(*since) >= 86400.0) {
        PressRankingCount = 0;
        SaveDateRanking = now.ToText();
        prefs.SetString(KEY_SAVE_RANKINGDATE, SaveDateRanking);
    }
    PressRankingCount = SaturatingAdd(PressRankingCount, 1);
    prefs.SetInt(KEY_SAVE_RANKINGPRESSCOUNT, PressRankingCount);
    prefs.Save();
}

void PlayerDataManager::SetFourceUpdate(bool value) {
    IsForceUpdate = value;
}

void PlayerDataManager::SetForceLevel(int level) {
    ForceLevel = level;
}

void PlayerDataManager::SetForceAppVersion(int version) {
    ForceAppVersion = version;
}

// Needs both an old build and enough progress. With a minimum version of 120 and a minimum level
// of 10, build 118 at level 11 gives true, while level 10 gives false because the level comparison
// is strict.
bool PlayerDataManager::IsStartLevelForceUpdate() const {
    auto* table = ServerDataTable::InstanceIfAny();
    std::string minVersionText = table ? table->UPDATE_ALARM_MIN_VERSION : std::string();
    int minVersion = 0;
    // The version arrives as text and is read as a JSON integer. An empty text or one such as 1.2
    // leaves the minimum at 0.
    if (auto j = engine::ParseJson(minVersionText); j && j->is_number_integer())
        minVersion = engine::JsonAs<int>(*j).value_or(0);
    if (GlobalSetting::ConfigData.AppVersionNumber >= minVersion) return false;
    int minLevel = table ? table->UPDATE_ALARM_MIN_LEVEL : 0;
    return minLevel < CurrentLevelNo;
}

// ---- purchase record

void PlayerDataManager::SavePayInfo() {
    // Expects the caller to have updated PayCount and PayTotalDollar already. The payment time is
    // taken here, so calling this without a new payment would move the last payment date.
    auto& prefs = GetWorld().Prefs();
    LastPayUnixTimeStamp = LocalNowOf(GetWorld()).ToText();
    prefs.SetInt(KEY_PAY_COUNT, PayCount);
    prefs.SetFloat(KEY_PAY_TOTAL, PayTotalDollar);
    prefs.SetString(KEY_PAY_DATE, LastPayUnixTimeStamp);
    SetServerSyncFlag();
}

void PlayerDataManager::IncStepPackageIndex() {
    // The index stops at 4: 3 becomes 4, and 4 stays 4.
    StepPackageIndex = std::min(4, StepPackageIndex + 1);
    GetWorld().Prefs().SetInt(KEY_STEP_PACKAGE_INDEX, StepPackageIndex);
    SetServerSyncFlag();
}

// ---- sound switches

void PlayerDataManager::SaveOptionSound() {
    auto& prefs = GetWorld().Prefs();
    prefs.SetInt(KEY_OPTION_SOUND_BGM, IsOnSoundBGM ? 1 : 0);
    prefs.SetInt(KEY_OPTION_SOUND_EFFECT, IsOnSoundEffect ? 1 : 0);
    if (auto* sound = GetWorld().GetService<engine::ISoundPlayer>()) {
        sound->SetMusicVolume(IsOnSoundBGM ? 1.0f : 0.0f);
        sound->SetEffectsOff(!IsOnSoundEffect);
    }
}

// ---- backup

std::string PlayerDataManager::GetJsonSaveDataForBackup() const {
    // Reads the id from the save and not through GetDeviceID, so making a backup does not create
    // an id. With none stored the field is empty.
    engine::Json j = {{"Device", GetWorld().Prefs().GetString(KEY_DEVICE_ID, "")},
                      {"LocalGid", CurrentLevelNo}};
    // The replace handler swaps invalid UTF-8 for a substitute character; the default handler
    // would throw on it. An indent of -1 keeps the text on one line.
    return j.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
}

// ---- coins

void PlayerDataManager::IncreaseCoin(int incCoin) {
    coin = SaturatingAdd(coin, incCoin);
    SaveCoinData();
}

void PlayerDataManager::DecreaseCoin(int decCoin) {
    coin = FlooredSubtract(coin, decCoin);
    SaveCoinData();
}

// Sets the balance as given, without the limits that the two methods above apply.
void PlayerDataManager::SetCoin(int _coin) {
    coin = _coin;
    SaveCoinData();
}

// Common end of every coin change: write the member, save at once, then flag the data for the
// server. The flag comes last so that it refers to a balance already stored. Soft and season coins
// follow the same pattern below.
void PlayerDataManager::SaveCoinData() {
    GetWorld().Prefs().SetInt(KEY_COIN, coin);
    GetWorld().Prefs().Save();
    SetServerSyncFlag();
}

// ---- soft coins

void PlayerDataManager::IncreaseSoftCoin(int incSoftCoin) {
    softCoin = SaturatingAdd(softCoin, incSoftCoin);
    SaveSoftCoinData();
}

void PlayerDataManager::DecreaseSoftCoin(int decSoftCoin) {
    softCoin = FlooredSubtract(softCoin, decSoftCoin);
    SaveSoftCoinData();
}

void PlayerDataManager::SetSoftCoin(int _softCoin) {
    softCoin = _softCoin;
    SaveSoftCoinData();
}

void PlayerDataManager::SaveSoftCoinData() {
    GetWorld().Prefs().SetInt(KEY_SOFT_COIN, softCoin);
    GetWorld().Prefs().Save();
    SetServerSyncFlag();
}

// ---- season coins

void PlayerDataManager::IncreaseSeasonEventCoin(int incSeasonEventCoin) {
    seasonEventCoin = SaturatingAdd(seasonEventCoin, incSeasonEventCoin);
    SaveSeasonEventCoinData();
}

void PlayerDataManager::DecreaseSeasonEventCoin(int decSeasonEventCoin) {
    seasonEventCoin = FlooredSubtract(seasonEventCoin, decSeasonEventCoin);
    SaveSeasonEventCoinData();
}

void PlayerDataManager::SaveSeasonEventCoinData() {
    GetWorld().Prefs().SetInt(KEY_SEASON_EVENT_COIN, seasonEventCoin);
    GetWorld().Prefs().Save();
    SetServerSyncFlag();
}

// ---- held clear reward

void PlayerDataManager::SetGameClearReward(int coin, int softcoin) {
    // The parameter hides the member of the same name, so the coin balance is not touched. The
    // held reward is kept in memory here and not written to the save.
    rewardGameClearCoin = coin;
    rewardGameClearSoftCoin = softcoin;
}

void PlayerDataManager::ReleaseGameClearReward() {
    rewardGameClearCoin = 0;
    rewardGameClearSoftCoin = 0;
}

// ---- hearts

void PlayerDataManager::OnFixedStep() {
    // Refill pauses while hearts are full or unlimited. Removing the check for full hearts would
    // call IncreaseHeart again after every interval, without any heart to gain.
    if (loadedHeartData && heartCount < MaxHeartCount && !IsUnlimitHeart())
        RefreshHeartTime(AppEventManager::ItemEarnedBy::Timed_Replenish__x__While_Playing);
}

void PlayerDataManager::RefreshHeartTime(AppEventManager::ItemEarnedBy earnedBy) {
    // Counts whole refill intervals since the last tick. If HeartRefillTimeMin were 30, 95 minutes
    // would give 95 / 30 = 3 hearts. The subtraction is done in 64 bits.
    std::int64_t elapsed =
        GetWorld().Clock().UtcNow().UnixSeconds() - static_cast<std::int64_t>(lastHeartTick);
    std::int64_t intervals = (elapsed / 60) / HeartRefillTimeMin;
    // Covers the usual case of an unfinished interval and also a clock that was moved back, where
    // elapsed is negative.
    if (intervals <= 0) return;
    IncreaseHeart(ClampToInt(intervals), earnedBy, true);
    auto* scenes = SceneControlManager::InstanceIfAny();
    if (scenes && scenes->CurrentSceneType == SceneType::Lobby) SoundSFX::Play(SFXIndex::GetLife);
}

// Grants hearts up to the maximum and reports the number that really fitted. If MaxHeartCount were
// 5, a grant of 4 to a player with 3 would sum to 7, report 2 and leave 5. With autoInc the refill
// interval starts again from now; other grants leave the running interval alone.
void PlayerDataManager::IncreaseHeart(int incHeart, AppEventManager::ItemEarnedBy earnedBy, bool autoInc) {
    std::int64_t sum = static_cast<std::int64_t>(heartCount) + incHeart;
    int gained = sum > MaxHeartCount ? MaxHeartCount - heartCount : incHeart;
    AppEventManager::SendAppEventHeartEarned(gained, earnedBy);
    // A grant of zero or fewer hearts may lower the count, never below empty.
    heartCount = static_cast<int>(std::clamp<std::int64_t>(sum, 0, MaxHeartCount));
    if (autoInc) lastHeartTick = Seconds(GetWorld().Clock().UtcNow());
    SaveHeartData();
}

void PlayerDataManager::DecreaseHeart(int gid) {
    if (heartCount <= 0 || IsUnlimitHeart()) return;
    // While hearts are full no refill runs, so the tick may be hours old. Without restarting it
    // here, the next fixed step would count those hours and give the spent heart back at once. The
    // test must come before the decrement.
    if (heartCount == MaxHeartCount) lastHeartTick = Seconds(GetWorld().Clock().UtcNow());
    heartCount -= 1;
    SaveHeartData();
    if (heartCount == 0) AppEventManager::SendAppEventHeartNoMoreHearts(lastPlayedLevel);
    // Time until all hearts are back: the rest of the current interval plus a full one for each
    // further heart. If the maximum were 5 and the refill 30 minutes, 3 hearts left and 600
    // seconds to go would give 600 + 1 * 1800 = 2400 seconds.
    std::int64_t delay = static_cast<std::int64_t>(GetHeartRemainTimeSec()) +
                         static_cast<std::int64_t>(MaxHeartCount - heartCount - 1) * HeartRefillTimeMin * 60;
    if (auto* ui = UIManager::Instance())
        ui->SetLocalNotification(static_cast<int>(LocalNotificationID::HeartFull),
                                 Text("Zunt_LOCAL_PUSH_HEART_FULL_TITLE"),
                                 Text("Zunt_LOCAL_PUSH_HEART_FULL_DESC"),
                                 LocalNowOf(GetWorld()).AddSeconds(static_cast<double>(delay)), false);
}

bool PlayerDataManager::CheckHeart() const {
    return heartCount > 0 || IsUnlimitHeart();
}

bool PlayerDataManager::IsUnlimitHeart() const {
    // The comparison is strict, so the period is over at the very second it ends.
    return LocalNowOf(GetWorld()) < UnlimitHeartEndDateTime;
}

void PlayerDataManager::SetUnlimitHeart(int timeSec, AppEventManager::ItemEarnedBy earnedBy) {
    // A running period is extended and a lapsed one starts from now. With 10 minutes left, a grant
    // of 3600 seconds ends in 70 minutes. Adding to a lapsed end time would swallow part of the
    // grant.
    if (IsUnlimitHeart())
        UnlimitHeartEndDateTime = UnlimitHeartEndDateTime.AddSeconds(timeSec);
    else
        UnlimitHeartEndDateTime = LocalNowOf(GetWorld()).AddSeconds(timeSec);
    // Also fills the hearts, since IncreaseHeart cuts the sum at the maximum. Passing false keeps
    // the refill tick unchanged.
    if (heartCount < MaxHeartCount) IncreaseHeart(MaxHeartCount, earnedBy, false);
    SaveHeartData();
    auto* service = GetWorld().GetService<engine::ILocalNotifications>();
    // Hearts are full now, so a pending notice that they have refilled would come at a wrong time.
    if (service && service->IsInitialised())
        service->Cancel(static_cast<int>(LocalNotificationID::HeartFull));
}

int PlayerDataManager::GetHeartRemainTimeSec() {
    engine::DateTime tick = engine::DateTime::FromUnixSeconds(lastHeartTick, engine::DateTimeKind::Utc);
    // Despite its name the member holds the time elapsed since the last tick. The time left is
    // derived from it below: a 30 minute refill with 600 seconds elapsed leaves 1200.
    heartRemainTimeSpan = std::chrono::microseconds(GetWorld().Clock().UtcNow().Micros() - tick.Micros());
    std::int64_t elapsed = std::chrono::duration_cast<std::chrono::seconds>(heartRemainTimeSpan).count();
    std::int64_t remain = static_cast<std::int64_t>(HeartRefillTimeMin) * 60 - elapsed;
    // The floor of 0 covers an interval that has run out but has not been credited yet.
    return ClampToInt(std::max<std::int64_t>(0, remain));
}

// Count and tick belong together: a count saved without its tick would make the next start credit
// the wrong number of hearts. There is no call to Save here.
void PlayerDataManager::SaveHeartData() {
    auto& prefs = GetWorld().Prefs();
    prefs.SetInt(KEY_HEART, heartCount);
    prefs.SetInt(KEY_HEART_TIME, lastHeartTick);
    prefs.SetInt(KEY_HEART_UNLIMIT_END_TIME, Seconds(UnlimitHeartEndDateTime));
}

// ---- rewards

void PlayerDataManager::RewardServerItem(ServerItemIndex itemIndex, int count,
                                         AppEventManager::ItemEarnedBy earnedBy, int gid,
                                         bool holdOnUpdateCoin) {
    switch (itemIndex) {
        case ServerItemIndex::Coin:
            // Coin grants below 1 are ignored altogether and leave the hold flag as it was. The
            // other currencies have no such check.
            if (count >= 1) {
                IncreaseCoin(count);
                // The flag is overwritten by every coin grant, so a later grant without a hold
                // releases an earlier one.
                UIManager::holdOnUpdateCoin = holdOnUpdateCoin;
            }
            break;
        case ServerItemIndex::SoftCoin:
            IncreaseSoftCoin(count);
            UIManager::holdOnUpdateSoftCoin = holdOnUpdateCoin;
            break;
        case ServerItemIndex::UnlimitHeartHour:
            // Hours become seconds: 2 gives 7200. The product is made in 64 bits and then limited,
            // as 600000 hours would be 2160000000 seconds and exceed an int.
            SetUnlimitHeart(ClampToInt(static_cast<std::int64_t>(count) * 3600), earnedBy);
            break;
        case ServerItemIndex::Heart:
            IncreaseHeart(count, earnedBy, false);
            break;
        case ServerItemIndex::UnlimitHeartMinute:
            SetUnlimitHeart(ClampToInt(static_cast<std::int64_t>(count) * 60), earnedBy);
            break;
        case ServerItemIndex::SeasonEventCoin:
            IncreaseSeasonEventCoin(count);
            UIManager::holdOnUpdateSeasonEventCoin = holdOnUpdateCoin;
            break;
        case ServerItemIndex::LevelUpItem:
            if (auto* data = VrenData::Instance()) data->IncreaseLevelItem(count);
            break;
        // Item kinds not listed above are ignored without any report.
        default:
            break;
    }
}

// Builds the label next to a reward. Timed items show their unit, so 15 gives 15m or 2 gives 2h,
// and everything else shows a quantity such as x 3.
std::string PlayerDataManager::GetRewardCountValue(ServerItemIndex itemIndex, int count) {
    switch (itemIndex) {
        case ServerItemIndex::UnlimitPreSimpleBombMinute:
        case ServerItemIndex::UnlimitPreHBombMinute:
        case ServerItemIndex::UnlimitPreRainbowBombMinute:
        case ServerItemIndex::UnlimitHeartMinute:
            return std::to_string(count) + "m";
        case ServerItemIndex::UnlimitHeartHour:
            return std::to_string(count) + "h";
        default:
            return "x " + std::to_string(count);
    }
}

// ---- daily bonus

void PlayerDataManager::LoadIsDailyADPlayabled() {
    IsDailyADPlayabled = GetWorld().Prefs().GetFlag(KEY_IS_DAILY_AD_PLAYABLED, true);
}

// Brings the last bonus date into one of two states, today or exactly one day ago, however long
// the player was away. Only the member is changed; the saved date stays until
// SetDailyBonusReceived.
void PlayerDataManager::LoadLastDailyBonusDate() {
    engine::DateTime now = LocalNowOf(GetWorld());
    auto last = ParseDate(GetWorld().Prefs().GetString(KEY_LAST_DAILY_BONUS, ""));
    if (!last) {
        lastRecvDailyBonusDateTime = now.AddDays(-1);
        return;
    }
    lastRecvDailyBonusDateTime = *last;
    if (IsDifferentDay(*last, now)) {
        lastRecvDailyBonusDateTime = now.AddDays(-1);
        // A new day makes the daily ad playable again, and this also goes into the save.
        SetIsDailyADPlayabled(true);
    }
}

void PlayerDataManager::SetIsDailyADPlayabled(bool value) {
    IsDailyADPlayabled = value;
    GetWorld().Prefs().SetFlag(KEY_IS_DAILY_AD_PLAYABLED, value);
}

void PlayerDataManager::SetDailyBonusReceived() {
    engine::DateTime now = LocalNowOf(GetWorld());
    GetWorld().Prefs().SetString(KEY_LAST_DAILY_BONUS, now.ToText());
    lastRecvDailyBonusDateTime = now;
    SetIsDailyADPlayabled(true);
    SetServerSyncFlag();
}

// ---- season packages

void PlayerDataManager::LoadSeasonEventPackageBuyInfo() {
    auto& prefs = GetWorld().Prefs();
    IsReceivedSeasonEventSpecialBonus = prefs.GetFlag(KEY_IS_RECEIVED_SEASON_EVENT_SPECIAL_BONUS, false);
    listIsBuyedSeasonEventPackage.clear();
    // The key suffixes run from 1 to 3 while the list runs from 0 to 2, so package 1 is entry 0.
    for (int i = 1; i <= 3; ++i)
        listIsBuyedSeasonEventPackage.push_back(
            prefs.GetFlag(KEY_SEASON_EVENT_PACKAGE_BUY_CHECKER + std::to_string(i), false));
}

void PlayerDataManager::SaveSeasonEventPackageBuyInfo(bool reset) {
    auto& prefs = GetWorld().Prefs();
    // Guarantees three entries before the loop indexes them, even if the list was never loaded.
    // Added entries count as not bought.
    listIsBuyedSeasonEventPackage.resize(3, false);
    if (reset) {
        std::fill(listIsBuyedSeasonEventPackage.begin(), listIsBuyedSeasonEventPackage.end(), false);
        IsReceivedSeasonEventSpecialBonus = false;
    }
    for (int i = 1; i <= 3; ++i)
        prefs.SetFlag(KEY_SEASON_EVENT_PACKAGE_BUY_CHECKER + std::to_string(i),
                      listIsBuyedSeasonEventPackage[i - 1]);
    prefs.SetFlag(KEY_IS_RECEIVED_SEASON_EVENT_SPECIAL_BONUS, IsReceivedSeasonEventSpecialBonus);
}

// Asking changes the answer: the current event is stored on every call, so a newly started event
// gives true once and false afterwards. Callers that need the result twice must keep it.
bool PlayerDataManager::IsNewSeasonEvent() {
    auto& prefs = GetWorld().Prefs();
    int prev = prefs.GetInt(KEY_PREV_SEASON_EVENT_CHECK, 0);
    SeasonEventType current = SeasonEventData::CurrentSeasonEvent();
    prefs.SetInt(KEY_PREV_SEASON_EVENT_CHECK, static_cast<int>(current));
    return prev != static_cast<int>(current) && current != SeasonEventType::None;
}

// ---- event episodes

void PlayerDataManager::StartEventEpisode() {
    auto& prefs = GetWorld().Prefs();
    IsShowedEventCoinPack = false;
    IsPlayingEventEpisode = true;
    // An event episode runs for 96 hours, four days, from the moment it starts.
    CurrentEventEpisodeEndDateTime = LocalNowOf(GetWorld()).AddHours(96);
    prefs.SetInt(KEY_CURRENT_EVENT_EPISODE_END_DATE_TIME, Seconds(CurrentEventEpisodeEndDateTime));
    prefs.SetFlag(KEY_IS_SHOWED_EVENT_COIN_PACK, false);
    // Stores the playing flag set above, so it must not move ahead of it.
    SaveCurrentEpisodeNo();
    if (auto* ui = UIManager::Instance()) {
        ui->CancelNewEventEpisodeLocalNotification();
        ui->SetEventEpisodeExpiredAlarmLocalNotification();
    }
}

bool PlayerDataManager::IsExpiredEventEpisode() const {
    // Without a running event episode the answer is true, so true alone does not mean that one has
    // just run out.
    if (!IsPlayingEventEpisode) return true;
    return LocalNowOf(GetWorld()) > CurrentEventEpisodeEndDateTime;
}

void PlayerDataManager::EndEventEpisode(bool isCleared) {
    auto& prefs = GetWorld().Prefs();
    engine::DateTime now = LocalNowOf(GetWorld());
    IsPlayingEventEpisode = false;
    CurrentEventEpisodeEndDateTime = now;
    prefs.SetInt(KEY_CURRENT_EVENT_EPISODE_END_DATE_TIME, Seconds(now));
    // The next event episode opens 72 hours after this one ends, counted from now and not from the
    // planned end.
    NextEventEpisodeStartDateTime = now.AddHours(72);
    prefs.SetInt(KEY_NEXT_EVENT_EPISODE_START_DATE_TIME, Seconds(NextEventEpisodeStartDateTime));
    auto* ui = UIManager::Instance();
    if (ui) ui->CancelEventEpisodeExpiredAlarmLocalNotification();
    // The player is told about a next event only if the list has one. The notification comes after
    // the start time above has been set.
    if (ui && QelBuildUp::BuildUpManager::ExistNextEventEpisode()) ui->SetNewEventEpisodeLocalNotification();
    // Comes after IsPlayingEventEpisode was cleared; an earlier call would store the episode as
    // still running.
    SaveCurrentEpisodeNo();
}

bool PlayerDataManager::CanPlayNextEpisode() const {
    if (IsPlayingEventEpisode) return false;
    // The waiting time is over from the exact start moment on, as the comparison includes it.
    return LocalNowOf(GetWorld()) >= NextEventEpisodeStartDateTime &&
           QelBuildUp::BuildUpManager::ExistNextEventEpisode();
}

// ---- piggy bank

void PlayerDataManager::SavePiggyBank() {
    auto& prefs = GetWorld().Prefs();
    prefs.SetInt(KEY_PIGGY_BANK_STEP, PiggyBankStep);
    prefs.SetInt(KEY_PIGGY_BANK_JEWEL, PiggyBankJewel);
    prefs.SetInt(KEY_PIGGY_BANK_CLEARED_STAGE, PiggyBankClearedStageCount);
    prefs.SetFlag(KEY_FIRST_PIGGY_BANK, FirstPiggyBank);
    prefs.SetFlag(KEY_FIRST_PIGGY_BANK_FULL, FirstPiggyBankFull);
}

// Each step has its own condition: level 27 for the first bank, then 10 and 20 stages cleared
// since the previous step. A finished bank, at step -1, falls to the default and stays disabled.
bool PlayerDataManager::IsEnablePiggyBank() const {
    switch (PiggyBankStep) {
        case 0:
            return CurrentLevelNo >= 27;
        case 1:
            return PiggyBankClearedStageCount >= 10;
        case 2:
            return PiggyBankClearedStageCount >= 20;
        default:
            return false;
    }
}

void PlayerDataManager::IncreasePiggyBankStep() {
    // Steps run 0, 1, 2 and then -1 for finished. Jewels and stage count start again at 0, so
    // stages cleared for one bank do not count towards the next.
    PiggyBankStep = PiggyBankStep + 1 > 2 ? -1 : PiggyBankStep + 1;
    PiggyBankJewel = 0;
    PiggyBankClearedStageCount = 0;
    SavePiggyBank();
}

int PlayerDataManager::GetCurrentPiggyBankMaxJewel() const {
    // A finished bank (or any step below 0) takes no more jewels.
    if (PiggyBankStep < 0) return 0;
    // Steps above 2 use the capacity of step 2, which keeps a damaged save from reading past the
    // table.
    return PiggyBankMaxJewelBySteps[static_cast<std::size_t>(std::min(PiggyBankStep, 2))];
}

void PlayerDataManager::IncreasePiggyBankJewel(int jewel) {
    // Jewels beyond the capacity are lost. With room for 100 and 90 held, adding 30 would leave
    // 100.
    PiggyBankJewel = std::min(GetCurrentPiggyBankMaxJewel(), SaturatingAdd(PiggyBankJewel, jewel));
    SavePiggyBank();
}

void PlayerDataManager::PiggyBankClearedStage() {
    PiggyBankClearedStageCount = SaturatingAdd(PiggyBankClearedStageCount, 1);
    SavePiggyBank();
}

bool PlayerDataManager::IsPiggyBankFull() const {
    // A finished bank has a capacity of 0 and so counts as full; check IsEnablePiggyBank as well
    // where that matters.
    return PiggyBankJewel >= GetCurrentPiggyBankMaxJewel();
}

// ---- starter pack

void PlayerDataManager::StartStarterPack() {
    starterPackEndDateTime = LocalNowOf(GetWorld()).AddHours(24);
    GetWorld().Prefs().SetInt(KEY_STARTER_PACK_END_TIME, Seconds(starterPackEndDateTime));
}

void PlayerDataManager::PurchasedStarterPack() {
    enableStarterPack = false;
    GetWorld().Prefs().SetFlag(KEY_ENABLE_STARTER_PACK, false);
    // Raised after the flag is cleared and written, so handlers that ask IsStarterPackAvailable
    // already get false.
    OnUserStateChange.Invoke(eUserDataType::STARTER_PACK);
}

bool PlayerDataManager::IsStarterPackAvailable() const {
    return enableStarterPack && starterPackEndDateTime > LocalNowOf(GetWorld());
}

// ---- special offers

void PlayerDataManager::LoadSpecialOffer() {
    auto& prefs = GetWorld().Prefs();
    enableStarterPack = prefs.GetFlag(KEY_ENABLE_STARTER_PACK, true);
    starterPackEndDateTime =
        LocalFromSeconds(prefs.GetInt(KEY_STARTER_PACK_END_TIME, Seconds(LocalNowOf(GetWorld()))));
    // Must be read before the slots: the branch for fresh slots calls SaveSpecialOffer, which
    // writes this level back and would otherwise replace the stored one.
    SpecialOfferRestartPlayableLevel = prefs.GetInt(KEY_SPECIAL_OFFER_RESTART_PLAYABLE_LEVEL, 0);
    std::string text = prefs.GetString(KEY_SPECIAL_OFFER_SAVE_DATA, "");
    auto j = text.empty() ? std::nullopt : engine::ParseJson(text);
    if (!j || !j->is_array()) {
        // Nothing stored, or a text that is no array of slots: start over with fresh slots.
        for (auto& slot : specialOfferSaveDatas) slot.emplace();
        SaveSpecialOffer();
    } else {
        for (std::size_t i = 0; i < specialOfferSaveDatas.size(); ++i) {
            auto& slot = specialOfferSaveDatas[i];
            // A stored null, a missing entry or one that is no object leaves the slot empty, and
            // the slots after it keep their index. Missing fields inside an object keep the
            // defaults of a new slot.
            slot.reset();
            if (i >= j->size() || !(*j)[i].is_object()) continue;
            const auto& e = (*j)[i];
            slot.emplace();
            if (auto end = engine::JsonField<std::int64_t>(e, "EndTimeStamp"))
                slot->EndTimeStamp = ClampToInt(*end);
            if (auto bought = engine::JsonField<bool>(e, "AlreadyPurchased"))
                slot->AlreadyPurchased = *bought;
        }
    }
    // The stamp decides the end time. The date text that SaveSpecialOffer writes next to it is not
    // read back here, so editing only that text has no effect.
    for (auto& slot : specialOfferSaveDatas)
        if (slot) slot->EndDateTime = LocalFromSeconds(slot->EndTimeStamp);
}

void PlayerDataManager::SaveSpecialOffer() {
    auto& prefs = GetWorld().Prefs();
    prefs.SetInt(KEY_SPECIAL_OFFER_RESTART_PLAYABLE_LEVEL, SpecialOfferRestartPlayableLevel);
    engine::Json j = engine::Json::array();
    for (const auto& slot : specialOfferSaveDatas) {
        if (!slot) {
            // Null keeps the place of an empty slot. Leaving it out would move later offers to a
            // lower index on the next load.
            j.push_back(nullptr);
            continue;
        }
        j.push_back({{"EndDateTime", slot->EndDateTime.ToText()},
                     {"EndTimeStamp", slot->EndTimeStamp},
                     {"AlreadyPurchased", slot->AlreadyPurchased}});
    }
    prefs.SetString(KEY_SPECIAL_OFFER_SAVE_DATA,
                    j.dump(-1, ' ', false, engine::Json::error_handler_t::replace));
}

// Returns the lowest index whose offer is neither bought nor expired, or -1 for none. An available
// starter pack hides all special offers, so -1 can also mean that they have to wait.
int PlayerDataManager::GetAvailableSpecialOfferIndex() const {
    if (IsStarterPackAvailable()) return -1;
    engine::DateTime now = LocalNowOf(GetWorld());
    for (std::size_t i = 0; i < specialOfferSaveDatas.size(); ++i) {
        const auto& slot = specialOfferSaveDatas[i];
        if (slot && !slot->AlreadyPurchased && slot->EndDateTime > now) return static_cast<int>(i);
    }
    return -1;
}

// ---- events

void PlayerDataManager::Dispatcher(eUserDataType type) {
    OnUserStateChange.Invoke(type);
}

// ---- coin-shop ads

void PlayerDataManager::SaveADViewByCoinShop() {
    GetWorld().Prefs().SetInt(KEY_REMAIN_COUNT_AD_VIEW_BY_COIN_SHOP, RemainAdViewByCoinShop);
}

// ---- win streak

void PlayerDataManager::SaveWinningStreakData() {
    GetWorld().Prefs().SetInt(KEY_WINNING_STREAK_COUNT, winningStreakCount);
}

void PlayerDataManager::ResetWinningStreakCount() {
    // Keeps the streak so that RestoreWinningStreakCount can bring it back. There is one backup: a
    // second reset without a restore in between replaces it with 0.
    backupWinningStreakCount = winningStreakCount;
    winningStreakCount = 0;
    SaveWinningStreakData();
}

void PlayerDataManager::RestoreWinningStreakCount() {
    winningStreakCount = backupWinningStreakCount;
    SaveWinningStreakData();
}

// ---- 2-hour heart pack

bool PlayerDataManager::CanBuyHeartCharge2HourProduct() const {
    int today = LocalNowOf(GetWorld()).DayOfYear();
    // The default of today - 2 cannot equal today, so a player without a purchase can buy. After
    // SetBuyHeartCharge2HourProduct the answer is false for the rest of the local day.
    return GetWorld().Prefs().GetInt(KEY_HEART_CHARGE_PACK_DAY_OF_YEAR, today - 2) != today;
}

void PlayerDataManager::SetBuyHeartCharge2HourProduct() {
    GetWorld().Prefs().SetInt(KEY_HEART_CHARGE_PACK_DAY_OF_YEAR, LocalNowOf(GetWorld()).DayOfYear());
}
