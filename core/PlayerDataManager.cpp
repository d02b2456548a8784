#include "core/PlayerDataManager.h"

#include "engine/Preferences.h"
#include "liveops/CommonUserLocalData.h"

PlayerDataManager::SpecialOfferSaveData::SpecialOfferSaveData() = default;
void PlayerDataManager::SpecialOfferSaveData::Start() {}
void PlayerDataManager::SpecialOfferSaveData::Purchased() {}

PlayerDataManager::PlayerDataManager() = default;
PlayerDataManager::~PlayerDataManager() = default;

std::string PlayerDataManager::GetDeviceID() {
    return deviceID;
}
void PlayerDataManager::SetUserType(const std::string&) {}
void PlayerDataManager::SetUserUid(int) {}
void PlayerDataManager::SetUserNick(const std::string&) {}
std::string PlayerDataManager::LoadUserNick() {
    return NickName;
}
std::string PlayerDataManager::Country() const {
    return GetWorld().Prefs().GetString(KEY_COUNTRY_CODE, "");
}
void PlayerDataManager::SetIsNewMember(int) {}
std::string PlayerDataManager::GetSessionStartDateTimeString() {
    return {};
}
std::string PlayerDataManager::GetSessionEndDateTimeString() {
    return {};
}
void PlayerDataManager::SetSessionStartDateTimeString() {}
void PlayerDataManager::SetSessionEndDateTimeString() {}
void PlayerDataManager::SaveCurrentLevel() {
    auto& prefs = GetWorld().Prefs();
    prefs.SetInt(KEY_LEVEL, CurrentLevelNo);
    prefs.SetFlag(KEY_HEADER_ALL_CLEAR_LEVEL_TAG, AllLevelCleared);
}
int PlayerDataManager::GetCurrentLevel() const {
    return GetWorld().Prefs().GetInt(KEY_LEVEL, 1);
}
void PlayerDataManager::UpdateLevelScore(int, int, int) {}
void PlayerDataManager::SaveLocalScoreAndStarPoint() {}
void PlayerDataManager::SaveLevelPlayCount(int) {}
void PlayerDataManager::SaveLevelFailCount(int) {}
int PlayerDataManager::LoadLevelPlayCount(int) const {
    return 0;
}
int PlayerDataManager::LoadLevelFailCount(int) const {
    return 0;
}
void PlayerDataManager::SaveCurrentEpisodeNo() {
    auto& prefs = GetWorld().Prefs();
    prefs.SetInt(KEY_CURRENT_EPISODE, CurrentEpisodeNo);
    prefs.SetInt(KEY_CURRENT_EVENT_EPISODE, CurrentEventEpisodeNo);
    prefs.SetFlag(KEY_ALL_CLEARED_EPISODE, AllClearedEpisode);
    prefs.SetFlag(KEY_IS_PLAYING_EVENT_EPISODE, IsPlayingEventEpisode);
}
bool PlayerDataManager::IsEpisodePropSavePoint(int) const {
    return false;
}
void PlayerDataManager::DeleteSaveProbList() {
    CurrentSavePropList.clear();
}
void PlayerDataManager::SetRating(int) {}
void PlayerDataManager::SetRatingDay(int) {}
void PlayerDataManager::SetInCreaseRatingCount(int) {}
int PlayerDataManager::LoadRankingAlert() {
    return 0;
}
void PlayerDataManager::SaveRankingAlert() {}
int PlayerDataManager::LoadNickNamePopupOpen() {
    return 0;
}
void PlayerDataManager::SaveNickNamePopupOpen() {}
void PlayerDataManager::SetSyncTolocal(int) {}
int PlayerDataManager::LoadForceSync() {
    return 0;
}
int PlayerDataManager::LoadPressCount() {
    return 0;
}
void PlayerDataManager::SaveRankingCount() {}
void PlayerDataManager::SetFourceUpdate(bool) {}
void PlayerDataManager::SetForceLevel(int) {}
void PlayerDataManager::SetForceAppVersion(int) {}
bool PlayerDataManager::IsStartLevelForceUpdate() const {
    return false;
}
void PlayerDataManager::SavePayInfo() {}
void PlayerDataManager::IncStepPackageIndex() {}
void PlayerDataManager::SaveOptionSound() {}
std::string PlayerDataManager::GetJsonSaveDataForBackup() const {
    return {};
}
void PlayerDataManager::InitLocalNotification() {}
void PlayerDataManager::IncreaseCoin(int) {}
void PlayerDataManager::DecreaseCoin(int) {}
void PlayerDataManager::SetCoin(int) {}
void PlayerDataManager::SaveCoinData() {}
void PlayerDataManager::IncreaseSoftCoin(int) {}
void PlayerDataManager::DecreaseSoftCoin(int) {}
void PlayerDataManager::SetSoftCoin(int) {}
void PlayerDataManager::SaveSoftCoinData() {}
void PlayerDataManager::IncreaseSeasonEventCoin(int) {}
void PlayerDataManager::DecreaseSeasonEventCoin(int) {}
void PlayerDataManager::SaveSeasonEventCoinData() {}
void PlayerDataManager::SetGameClearReward(int, int) {}
void PlayerDataManager::ReleaseGameClearReward() {}
void PlayerDataManager::IncreaseHeart(int, EarnedBy, bool) {}
void PlayerDataManager::DecreaseHeart(int) {}
bool PlayerDataManager::CheckHeart() const {
    return heartCount > 0;
}
bool PlayerDataManager::IsUnlimitHeart() const {
    return false;
}
void PlayerDataManager::SetUnlimitHeart(int, EarnedBy) {}
int PlayerDataManager::GetHeartRemainTimeSec() {
    return 0;
}
void PlayerDataManager::RefreshHeartTime(EarnedBy) {}
void PlayerDataManager::SaveHeartData() {}
void PlayerDataManager::RewardServerItem(ServerItemIndex, int, EarnedBy, int, bool) {}
std::string PlayerDataManager::GetRewardCountValue(ServerItemIndex, int) {
    return {};
}
void PlayerDataManager::LoadIsDailyADPlayabled() {}
void PlayerDataManager::LoadLastDailyBonusDate() {}
void PlayerDataManager::SetIsDailyADPlayabled(bool) {}
void PlayerDataManager::SetDailyBonusReceived() {}
void PlayerDataManager::LoadSeasonEventPackageBuyInfo() {}
void PlayerDataManager::SaveSeasonEventPackageBuyInfo(bool) {}
bool PlayerDataManager::IsNewSeasonEvent() {
    return false;
}
void PlayerDataManager::StartEventEpisode() {}
bool PlayerDataManager::IsExpiredEventEpisode() const {
    return true;
}
void PlayerDataManager::EndEventEpisode(bool) {}
bool PlayerDataManager::CanPlayNextEpisode() const {
    return false;
}
void PlayerDataManager::SavePiggyBank() {}
bool PlayerDataManager::IsEnablePiggyBank() const {
    return false;
}
void PlayerDataManager::IncreasePiggyBankStep() {}
void PlayerDataManager::IncreasePiggyBankJewel(int) {}
int PlayerDataManager::GetCurrentPiggyBankMaxJewel() const {
    return 0;
}
void PlayerDataManager::PiggyBankClearedStage() {}
bool PlayerDataManager::IsPiggyBankFull() const {
    return false;
}
void PlayerDataManager::StartStarterPack() {}
void PlayerDataManager::PurchasedStarterPack() {}
bool PlayerDataManager::IsStarterPackAvailable() const {
    return false;
}
void PlayerDataManager::LoadSpecialOffer() {}
void PlayerDataManager::SaveSpecialOffer() {}
int PlayerDataManager::GetAvailableSpecialOfferIndex() const {
    return -1;
}
void PlayerDataManager::Dispatcher(eUserDataType) {}
void PlayerDataManager::SaveADViewByCoinShop() {}
void PlayerDataManager::SaveWinningStreakData() {}
void PlayerDataManager::ResetWinningStreakCount() {}
void PlayerDataManager::RestoreWinningStreakCount() {}
bool PlayerDataManager::CanBuyHeartCharge2HourProduct() const {
    return true;
}
void PlayerDataManager::SetBuyHeartCharge2HourProduct() {}
void PlayerDataManager::OnCreated() {
    MonoSingleton<PlayerDataManager>::OnCreated();
}
void PlayerDataManager::OnStarted() {}
void PlayerDataManager::OnFixedStep() {}
std::optional<int> PlayerDataManager::EpisodeNumberOf(int) {
    return std::nullopt;
}
