/*
 * Keeps the screen-wide UI state and reacts to app events: each frame polls the back key, focus
 * changes schedule or withdraw the retention notifications, and pauses measure the session. The
 * currency bar, the veil and the input switch each pair an on call with an off call through a flag
 * or reference kept on the manager. Shop popups come from PopupManager and report back through a
 * close event. Scene references and services are mostly looked up at the time of use and tested
 * for null, so a step whose target is absent is skipped. The country lookup runs as a routine that
 * ends in the preferences.
 */
#include "ui/UIManager.h"

#include <cctype>
#include <memory>
#include <optional>

#include "core/DeploySettings.h"
#include "core/IRVManager.h"
#include "core/LocalizingStringManager.h"
#include "core/MarketVersionChecker.h"
#include "core/PlayerDataManager.h"
#include "core/SceneControlManager.h"
#include "core/ServerDataTable.h"
#include "engine/Camera.h"
#include "engine/Clock.h"
#include "engine/Device.h"
#include "engine/EventSystem.h"
#include "engine/Json.h"
#include "engine/Notifications.h"
#include "engine/Preferences.h"
#include "engine/World.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/http/FormEncoding.h"
#include "engine/http/HttpClient.h"
#include "engine/input/Input.h"
#include "engine/pool/SpawnPool.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "liveops/AppEventManager.h"
#include "liveops/SeasonEventData.h"
#include "ui/NamedPools.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"
#include "ui/SoundSFX.h"
#include "ui/UpdateCoin.h"
#include "ui/UpdateHeart.h"
#include "ui/UpdateSeasonEventCoin.h"
#include "ui/UpdateSoftCoin.h"

// The veil's component joins the boot scene with the transition overlays; until then the veil is a no-op.
#include "core/UIModalLoading.h"

namespace {

// Folds "no service" and "not initialised" into one null, so callers need a single test.
engine::ILocalNotifications* ReadyService(engine::World& w) {
    auto* service = w.GetService<engine::ILocalNotifications>();
    return service && service->IsInitialised() ? service : nullptr;
}

// Gives an empty text without the localizing manager; a notification is then still scheduled, with
// an empty title and body.
std::string Text(const std::string& key) {
    auto* texts = LocalizingStringManager::Instance();
    return texts ? texts->GetLangValue(key, LocalizingConvertType::None) : std::string();
}

int Id(LocalNotificationID id) {
    return static_cast<int>(id);
}

}  // namespace

void UIManager::CheckCountryCode() {
    if (!GetWorld().Prefs().GetString(PlayerDataManager::KEY_COUNTRY_CODE, "").empty()) return;
    // Nothing is stored when the lookup is skipped here, so a later call tries again.
    if (!IsActiveAndEnabled()) return;
    StartRoutine(CountryCodeRoutine());
}

void UIManager::SetLocalNotification(int id, const std::string& title, const std::string& body,
                                     const engine::DateTime& deliveryTime, bool reschedule) {
    auto* service = ReadyService(GetWorld());
    if (!service) return;
    // Cancelling first leaves one pending notification per id, so setting the same id twice
    // replaces the earlier one.
    service->Cancel(id);
    engine::PendingNotification n;
    n.id = id;
    n.title = title;
    n.body = body;
    n.deliveryTime = deliveryTime;
    n.reschedule = reschedule;
    service->Schedule(n);
}

void UIManager::SetRetentionLocalNotification() {
    if (!ReadyService(GetWorld())) return;
    CancelRetentionLocalNotification();
    // One reading of the clock serves all three, which keeps them whole days apart: leaving on
    // Monday at 10:00 gives Tuesday, Thursday and the next Monday, each at 10:00.
    engine::DateTime now = GetWorld().Clock().LocalNow();
    SetLocalNotification(Id(LocalNotificationID::RetentionD1), Text("Zunt_LOCAL_PUSH_RETENTION_24_TITLE"),
                         Text("Zunt_LOCAL_PUSH_RETENTION_24_DESC"), now.AddDays(1), false);
    SetLocalNotification(Id(LocalNotificationID::RetentionD3), Text("Zunt_LOCAL_PUSH_RETENTION_72_TITLE"),
                         Text("Zunt_LOCAL_PUSH_RETENTION_72_DESC"), now.AddDays(3), false);
    SetLocalNotification(Id(LocalNotificationID::RetentionD7), Text("Zunt_LOCAL_PUSH_RETENTION_168_TITLE"),
                         Text("Zunt_LOCAL_PUSH_RETENTION_168_DESC"), now.AddDays(7), false);
}

void UIManager::CancelRetentionLocalNotification() {
    auto* service = ReadyService(GetWorld());
    if (!service) return;
    service->Cancel(Id(LocalNotificationID::RetentionD1));
    service->Cancel(Id(LocalNotificationID::RetentionD3));
    service->Cancel(Id(LocalNotificationID::RetentionD7));
}

void UIManager::SetNewEventEpisodeLocalNotification() {
    if (!ReadyService(GetWorld())) return;
    // Delivery is counted from this call, 72 hours being three days.
    SetLocalNotification(Id(LocalNotificationID::EventEpisodeStart), Text("LOCAL_PUSH_EVENT_START_TITLE"),
                         Text("LOCAL_PUSH_EVENT_START_DESC"), GetWorld().Clock().LocalNow().AddHours(72),
                         false);
}

void UIManager::CancelNewEventEpisodeLocalNotification() {
    if (auto* service = ReadyService(GetWorld())) service->Cancel(Id(LocalNotificationID::EventEpisodeStart));
}

void UIManager::SetEventEpisodeExpiredAlarmLocalNotification() {
    if (!ReadyService(GetWorld())) return;
    // 90 hours is 3 days and 18 hours from this call, so 18 hours after the start notification
    // when both are set at the same moment.
    SetLocalNotification(Id(LocalNotificationID::EventEpisodeExpiredAlarm),
                         Text("LOCAL_PUSH_EVENT_END_12_TITLE"), Text("LOCAL_PUSH_EVENT_END_12_DESC"),
                         GetWorld().Clock().LocalNow().AddHours(90), false);
}

void UIManager::CancelEventEpisodeExpiredAlarmLocalNotification() {
    if (auto* service = ReadyService(GetWorld()))
        service->Cancel(Id(LocalNotificationID::EventEpisodeExpiredAlarm));
}

// ---- shell

namespace {

SceneControlManager* Scenes() {
    return SceneControlManager::Instance();
}

engine::RectTransform* PanelRect(const engine::Ref<engine::GameObject>& panel) {
    return panel ? engine::RectOf(panel.Get()) : nullptr;
}

// Null means either an empty list or a first entry whose object is gone; later entries are not
// tried in its place.
template <class T>
T* First(const std::vector<engine::Ref<T>>& list) {
    return list.empty() ? nullptr : list.front().Get();
}

std::string_view Trim(std::string_view s) {
    // The cast matters because isspace is undefined for negative values, which a plain char can
    // hold for non-ASCII bytes.
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

// Callers append a path that begins with '/', so this prevents a double slash in the joined
// address.
std::string WithoutTrailingSlash(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

}  // namespace

void UIManager::OnCreated() {
    MonoSingleton<UIManager>::OnCreated();
    // The advertising identifier is asked for and its answer ignored; this device has none to give.
}

void UIManager::OnStarted() {
    // Opens OnAppPause, which ignores pauses until this is set.
    IsInit = true;
    if (auto* panel = ObjCoinCurrencyPanel.Get()) panel->SetActive(false);
    // The active flag starts out true, so this first call does get past its guard: it clears the
    // flag and puts the bar at its hidden y without a slide.
    HideCoinCurrencyMenuLayer(false);
}

// Being static, it takes the current world instead of a member's and returns an empty string when
// there is none. The bundle name is encoded because it becomes a query value.
std::string UIManager::StoreURL() {
    engine::World* w = engine::World::Current();
    if (!w) return {};
    const DeploySettings& settings = DeploySettings::Of(*w);
    return WithoutTrailingSlash(settings.Get(kStoreDetailsBaseUrlKey)) +
           "/store/apps/details?id=" + engine::UrlEncode(settings.Get(kBundleNameKey));
}

// ---- currency bar

void UIManager::SetCoinCurrencyMenuLayer(bool isPopupOverLayer) {
    // The map tool gets no bar: neither the flag nor the camera changes there.
    if (Scenes()->OldSceneType == SceneType::MapTool) return;
    if (auto* camera = CoinCurrencyCamera.Get())
        if (engine::GameObject* parent = camera->GetGameObject()->Parent()) parent->SetActive(true);
    isActiveCoinCurrencyMenuLayer = true;
    if (auto* camera = CoinCurrencyCamera.Get())
        camera->depth = isPopupOverLayer ? kBarDepthOverPopup : kBarDepthUnderPopup;
    if (auto* rt = PanelRect(ObjCoinCurrencyPanel)) {
        // A hide slide still running is stopped first, or both would drive y at once. The new
        // slide starts from wherever the bar is now.
        engine::Tweens::Kill(rt);
        engine::UiTweens::AnchorPosY(rt, kBarShownY, 0.5f).SetEase(engine::Ease::OutQuad);
    }
}

// Changes the depth alone and neither shows the bar nor touches its flag. The argument's type
// picks the overload: `true` shows the bar over popups, while 1 merely sets depth 1.
void UIManager::SetCoinCurrencyMenuLayer(int cameraDepth) {
    if (auto* camera = CoinCurrencyCamera.Get()) camera->depth = static_cast<float>(cameraDepth);
}

void UIManager::HideCoinCurrencyMenuLayer(bool doTween) {
    // Repeated hides stop here, so a second call with doTween false does not cut short a slide
    // that the first one started.
    if (!isActiveCoinCurrencyMenuLayer) return;
    isActiveCoinCurrencyMenuLayer = false;
    auto* rt = PanelRect(ObjCoinCurrencyPanel);
    if (!rt) return;
    // Either way a running show slide stops first; left running it would carry the bar back on screen.
    engine::Tweens::Kill(rt);
    if (doTween)
        engine::UiTweens::AnchorPosY(rt, kBarHiddenY, 0.5f).SetEase(engine::Ease::InQuad);
    else
        rt->SetAnchoredPosition({rt->AnchoredPosition().x, kBarHiddenY});
}

bool UIManager::IsCoinCurrencyMenuLayerOverPopup() const {
    auto* camera = CoinCurrencyCamera.Get();
    // The exact comparison works because 13 is a whole number that a float holds exactly, whether
    // it came from the constant or from the int overload. Any other depth, even a higher one,
    // answers false.
    return camera && camera->depth == kBarDepthOverPopup;
}

// ---- loading veil and input gate

void UIManager::FadeVeil(bool in) {
    // The callers set IsModalLoading before this runs, so without a veil the flag still changes
    // and still blocks the back key.
    if (auto* veil = modalLoading.Get()) {
        if (in)
            veil->FadeIn();
        else
            veil->FadeOut();
    }
}

void UIManager::ShowLoading() {
    // The state is a flag and not a count: after two calls to ShowLoading, one HideLoading lifts
    // the veil. The guard also keeps the fade from starting twice.
    if (IsModalLoading) return;
    IsModalLoading = true;
    FadeVeil(true);
}

void UIManager::HideLoading() {
    if (!IsModalLoading) return;
    IsModalLoading = false;
    FadeVeil(false);
}

void UIManager::DisableEventSystem() {
    if (engine::EventSystem* es = engine::EventSystem::Current()) {
        // Remembered so that EnableEventSystem acts on the very system switched off here, whatever
        // Current() returns by then. Calls are not counted, so one enable undoes several disables.
        currentEventSystem = es;
        es->SetEnabled(false);
    }
}

void UIManager::EnableEventSystem() {
    if (engine::EventSystem* es = currentEventSystem.Get()) es->SetEnabled(true);
}

// ---- back key

bool UIManager::IsBackKeyPlatform() const {
    std::string platform = DeploySettings::Of(GetWorld()).Get(kPlatformKey);
    // An unset platform counts as Android, so the back key works unless the setting names
    // something else.
    return platform.empty() || platform == "android";
}

void UIManager::OnFrame() {
    if (!engine::Input::Of(GetWorld()).GetKeyUp("Escape")) return;
    HandleBackKey();
}

// The tests run from the front layer to the back: the loading veil and the episode dialog swallow
// the key, then an open popup takes it, and the scene gets it last.
void UIManager::HandleBackKey() {
    if (!IsBackKeyPlatform() || IsModalLoading) return;
    PopupManager* popups = PopupManager::Instance();
    if (!popups || popups->CurrentPopupType == PopupType::PopupEpisodeDialog) return;
    if (popups->CurrentPopupType != PopupType::PopupNone && popups->CurrentPopup) {
        Popup* top = popups->CurrentPopup.Get();
        // A popup that refuses the key still uses it up, because the return below is taken either
        // way; otherwise a press in the lobby would quit the app behind the popup.
        if (!top->DisableBackKey) top->OnEventClose();
        return;
    }
    // Quitting is limited to a settled lobby; in other scenes, or while one is loading, the press
    // has no effect.
    SceneControlManager* scenes = Scenes();
    if (!scenes->IsLoadingScene && scenes->CurrentSceneType == SceneType::Lobby)
        engine::Device::Of(GetWorld()).Quit();
}

// ---- the bar's buttons

void UIManager::OnPopupShopCoin(engine::Button* addButton) {
    SoundSFX::Play(SFXIndex::ButtonClick);
    PopupManager* popups = PopupManager::Instance();
    if (!popups) return;
    auto* irv = IRVManager::Instance();
    // No IRVManager is treated like being offline: the connection popup opens and the button stays
    // interactable.
    if (!irv || irv->CurrentNetStatus() == engine::ReachabilityStatus::Offline) {
        if (Popup* lost = popups->Create(PopupType::PopupConnectionLost)) lost->BaseOpen();
        return;
    }
    Popup* shop = popups->Create(PopupType::PopupShopCoin);
    // Without a shop nothing would ever make the button interactable again.
    if (!shop) return;
    // Remembered for OffPopupShopCoin, and disabled so that another press cannot open a second
    // shop. With a null button the shop opens all the same and closing it has nothing to restore.
    buttonAddCoin = addButton;
    if (addButton) addButton->interactable = false;
    // The popup keeps this callback for its close, so it holds a Ref and checks it instead of
    // relying on the manager still being alive.
    engine::Ref<UIManager> self(this);
    shop->SetCloseEvent([self] {
        if (UIManager* ui = self.Get()) ui->OffPopupShopCoin();
    });
    shop->BaseOpen();
}

void UIManager::OffPopupShopCoin() {
    if (engine::Button* b = buttonAddCoin.Get()) b->interactable = true;
}

// Unlike OnPopupShopCoin, this opens the shop without a connection test and disables no button.
// Its close event still re-enables the button that an earlier OnPopupShopCoin remembered, if that
// exists.
void UIManager::StarterPackCloseEventAfterShopCoinButtonPress() {
    AppEventManager::m_TempBox.coinCategory = AppEventManager::CoinCategory::Null;
    AppEventManager::m_TempBox.adAccessedBy = AppEventManager::AdAccessedBy::Coin_Store_Popup;
    PopupManager* popups = PopupManager::Instance();
    if (!popups) return;
    Popup* shop = popups->Create(PopupType::PopupShopCoin);
    if (!shop) return;
    engine::Ref<UIManager> self(this);
    shop->SetCloseEvent([self] {
        if (UIManager* ui = self.Get()) ui->OffPopupShopCoin();
    });
    shop->BaseOpen();
}

void UIManager::OnPressHeartShop() {
    if (Scenes()->CurrentSceneType != SceneType::Lobby) return;
    auto* player = PlayerDataManager::Instance();
    // The shop opens at exactly zero hearts; with one or more left the press does nothing.
    if (!player || player->HeartCount() != 0) return;
    if (Popup* shop = PopupManager::Instance()->Create(PopupType::PopupShopHeart)) shop->BaseOpen();
}

// ---- reward icons and anchors

std::string UIManager::GetServerRewardItemTypeSprite(ServerItemIndex itemIndex) const {
    // Must come before the table lookup, since this sprite is chosen by SeasonEventData and not by
    // position in the lists.
    if (itemIndex == ServerItemIndex::SeasonEventCoin) return SeasonEventData::GetSeasonEventCoinSprite();
    auto* table = ServerDataTable::Instance();
    const auto& sprites =
        table && table->IsSpecialUlvoColorAbled ? SpriteRewardItemTypeB : SpriteRewardItemType;
    // Item 1 reads entry 0 and item 3 reads entry 2. Item 0 becomes -1 and, like an index past the
    // end of the chosen list, gives an empty name.
    int i = static_cast<int>(itemIndex) - 1;
    if (i < 0 || i >= static_cast<int>(sprites.size())) return {};
    return sprites[static_cast<std::size_t>(i)];
}

engine::Button* UIManager::ButtonCoin() const {
    return First(listCoinButton);
}
UpdateCoin* UIManager::updateCoin() const {
    return First(listUpdateCoin);
}
UpdateSoftCoin* UIManager::updateSoftCoin() const {
    return First(listUpdateSoftCoin);
}
UpdateHeart* UIManager::ObjTopBarHeart() const {
    return First(listHeart);
}
void UIManager::ShakeStartTopBarHeartIcon() {
    if (UpdateHeart* heart = ObjTopBarHeart()) heart->ShakeStartIcon();
}
void UIManager::ShakeStopTopBarHeartIcon() {
    if (UpdateHeart* heart = ObjTopBarHeart()) heart->ShakeStopIcon();
}

void UIManager::UpdateStoreVersionCheck() {
    // Each call makes another object and checker; VersionChecker then refers to the latest one.
    engine::GameObject* go = GetWorld().CreateGameObject("MarketVersionChecker");
    auto* checker = go->AddComponent<MarketVersionChecker>();
    VersionChecker = checker;
    checker->Initialize();
}
engine::Canvas* UIManager::EffectCanvas() const {
    return canvasEffect.Get();
}
engine::Transform* UIManager::trStarPosition() const {
    return First(listStarPosition);
}
engine::Transform* UIManager::trCoinPosition() const {
    return First(listCoinPosition);
}
engine::Transform* UIManager::trIngameItemPosition() const {
    return First(listIngameItemPosition);
}
engine::Transform* UIManager::trHeartPosition() const {
    return First(listHeartPosition);
}
engine::Transform* UIManager::trCenterPosition() const {
    return First(listCenterPosition);
}

// Without an anchor or a bar camera the result is the zero vector, which a caller cannot tell from
// a real point at zero.
engine::Vector3 UIManager::TrStarPosition() const {
    engine::Transform* t = trStarPosition();
    engine::Camera* camera = CoinCurrencyCamera.Get();
    return t && camera ? camera->WorldToViewportPoint(t->Position()) : engine::Vector3{};
}

engine::Vector3 UIManager::TrCoinPosition() const {
    engine::Transform* t = trCoinPosition();
    engine::Camera* camera = CoinCurrencyCamera.Get();
    return t && camera ? camera->WorldToViewportPoint(t->Position()) : engine::Vector3{};
}

// ---- country

bool UIManager::ContainsCountryList(std::string_view countryCode, std::string_view countryList) {
    if (countryList.empty()) return false;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = countryList.find(',', start);
        // For "US, KR" the first pass takes "US" and the second " KR", where npos as the length
        // means the rest of the list. Trim drops the blank, but the comparison is case-sensitive
        // and countryCode itself is not trimmed.
        std::string_view item =
            countryList.substr(start, comma == std::string_view::npos ? comma : comma - start);
        if (Trim(item) == countryCode) return true;
        if (comma == std::string_view::npos) return false;
        start = comma + 1;
    }
}

// Plain ASCII ranges keep the locale out of it: "KR" and "kor" pass, "K1" and "KORE" do not. The
// case is left as received.
bool UIManager::IsStorableCountryCode(std::string_view code) {
    if (code.size() < 2 || code.size() > 3) return false;
    for (char c : code)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    return true;
}

engine::Routine UIManager::CountryCodeRoutine() {
    engine::World& world = GetWorld();
    const DeploySettings& settings = DeploySettings::Of(world);
    std::string base = WithoutTrailingSlash(settings.Get(kCountryLookupBaseUrlKey));
    auto* http = world.GetService<engine::IHttpClient>();
    if (base.empty() || !http) co_return;
    // The address carries the access key: it is handed to the client only, never logged.
    std::string url =
        base + "/json/?fields=49155&key=" + engine::UrlEncode(settings.Get(kCountryLookupAccessKeyKey));
    // The slot is shared between the routine and the callback, so a reply that arrives after the
    // routine has ended still has somewhere valid to be written.
    auto reply = std::make_shared<std::optional<engine::HttpResponse>>();
    engine::HttpRequestHandle request = http->Get(
        std::move(url), [reply](const engine::HttpResponse& r) { *reply = r; }, this);
    // Waiting on IsDone as well lets a request that finishes without calling back end the routine
    // instead of holding it forever. Capturing by reference works because these locals live in the
    // suspended routine's frame.
    co_await engine::WaitUntil([&reply, &request] { return reply->has_value() || request.IsDone(); });
    if (!reply->has_value()) co_return;
    const engine::HttpResponse& r = **reply;
    // This and each later early exit leave the preference untouched, so the next CheckCountryCode
    // starts a fresh lookup.
    if (!r.Ok() || !r.error.empty()) co_return;
    auto json = engine::ParseJson(r.body);
    if (!json || !json->is_object()) co_return;
    auto field = json->find("countryCode");
    if (field == json->end() || !field->is_string()) co_return;
    std::string code = field->get<std::string>();
    if (!IsStorableCountryCode(code)) co_return;
    world.Prefs().SetString(PlayerDataManager::KEY_COUNTRY_CODE, code);
    world.Prefs().Save();
}

// ---- focus, pause and quit

void UIManager::OnAppFocus(bool hasFocus) {
    // Leaving schedules the reminders and returning withdraws them, so their one, three and seven
    // days are counted from the last time focus was lost.
    if (!hasFocus) {
        SetRetentionLocalNotification();
        return;
    }
    if (auto* service = ReadyService(GetWorld())) service->DismissAllDisplayed();
    CancelRetentionLocalNotification();
}

void UIManager::OnAppPause(bool pause) {
    if (!IsInit) return;
    if (pause) {
        // UTC keeps a change of time zone or daylight saving during the pause out of the measured
        // time.
        appPauseLastTime = GetWorld().Clock().UtcNow();
        IsAppPause = true;
        return;
    }
    // A resume with no recorded pause has no valid start time to measure from, so it is ignored.
    if (!IsAppPause) return;
    PlayerDataManager::SetSessionStartDateTimeString();
    double minutes = GetWorld().Clock().UtcNow().SecondsSince(appPauseLastTime) / 60.0;
    auto* table = ServerDataTable::Instance();
    int sessionMinutes = table ? table->SessionTimeMinute : 10;
    // With the fallback of 10, a pause from 12:00:00 to 12:10:00 gives exactly 10.0 and ends the
    // session, while one second less gives about 9.98 and the session goes on.
    if (minutes >= static_cast<double>(sessionMinutes)) {
        if (auto* player = PlayerDataManager::Instance()) player->IsFirstSession = false;
        PlayerDataManager::SetSessionEndDateTimeString();
    }
    IsAppPause = false;
}

void UIManager::OnAppQuit() {
    PlayerDataManager::SetSessionEndDateTimeString();
    // Writes the end time out now, as no later frame can be counted on to do it.
    GetWorld().Prefs().Save();
}

// ---- main characters

engine::GameObject* UIManager::GetSpawnedMainChar(int charNo) {
    engine::SpawnPool* pool = PoolChar();
    if (!pool) return nullptr;
    // Instances come from a pool, so one may still carry the parent, position and scale of its
    // last use; SetMainChar resets these.
    engine::Transform* spawned = pool->Spawn(SeasonEventData::GetSpawnedMainCharName(charNo));
    return spawned ? spawned->GetGameObject() : nullptr;
}

engine::Transform* UIManager::SetMainChar(int charNo, engine::Transform* parent,
                                          const std::string& expression, int animationNo) {
    engine::GameObject* character = GetSpawnedMainChar(charNo);
    if (!character) return nullptr;
    engine::Transform* t = character->GetTransform();
    if (parent) {
        // Parenting comes before the position and scale below because those are relative to the
        // parent. As first sibling, the character comes ahead of the parent's other children.
        t->SetParent(parent, false);
        t->SetAsFirstSibling();
    }
    // A UI character is placed by its anchors, one without a RectTransform by its local position.
    if (auto* rt = engine::RectOf(character))
        rt->SetAnchoredPosition({0, 0});
    else
        t->SetLocalPosition({0, 0, 0});
    t->SetLocalScale({1, 1, 1});
    // A character with no skeleton is still placed and returned, just without an animation.
    if (auto* animation = character->GetComponentInChildren<engine::SkeletonAnimation>(true))
        SetMainCharAnimation(charNo, animation, expression.empty() ? "STATIC" : expression, animationNo);
    return t;
}

void UIManager::SetMainCharAnimation(int, engine::SkeletonAnimation* charObj, const std::string& expression,
                                     int animationNo) {
    if (!charObj) return;
    std::string name;
    auto variant = [&](const char* stem, int variants) {
        // With 3 variants and animationNo 0 the draw is Range(1, 4), and a 2 turns "Idle0" into
        // "Idle02". A nonzero animationNo is used as given, without a check against the variant
        // count, so callers must pass one that exists.
        int n = animationNo != 0 ? animationNo : GetWorld().Rng().Range(1, variants + 1);
        name = stem + std::to_string(n);
    };
    // "STATIC" has a single animation, so animationNo plays no part. Names are matched exactly,
    // and an unknown one returns before SetAnimation, leaving the current animation as it was.
    if (expression == "STATIC")
        name = "Normal";
    else if (expression == "NORMAL")
        variant("Idle0", 3);
    else if (expression == "HAPPY")
        variant("Smile0", 3);
    else if (expression == "AMAZING")
        variant("Surprised0", 2);
    else
        return;
    charObj->SetAnimation(0, name, true);
}
