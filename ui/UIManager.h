#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/MonoSingleton.h"
#include "core/ServerItemIndex.h"
#include "engine/DateTime.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/tween/AnimationCurve.h"

namespace engine {
class Button;
class Camera;
class Canvas;
class EventSystem;
class GameObject;
class SkeletonAnimation;
class Transform;
}  // namespace engine
class MarketVersionChecker;
class TutorialBlockerEvent;
class UIModalLoading;
class UpdateCoin;
class UpdateHeart;
class UpdateSeasonEventCoin;
class UpdateSoftCoin;

// Fixed ids of the game's local notifications.
enum class LocalNotificationID : int {
    HeartFull = 100,
    RetentionD1 = 101,
    RetentionD3 = 102,
    RetentionD7 = 103,
    EventEpisodeStart = 104,
    EventEpisodeExpiredAlarm = 105,
};

// The UI shell of the boot scene: the currency bar and its camera layer, the loading veil, the input gate,
// the back key, the bar's shop buttons, reward icons, the store link, the A/B switches, the country lookup,
// local notifications and session timing, and the main characters.
class UIManager : public MonoSingleton<UIManager> {
public:
    bool abTestTypeA = true;

    // While set, the matching currency counter keeps its old number until a fly effect lands.
    inline static bool holdOnUpdateCoin = false;
    inline static bool holdOnUpdateSoftCoin = false;
    inline static bool holdOnUpdateSeasonEventCoin = false;

    // Starts the country lookup when no country is stored yet.
    void CheckCountryCode();

    // Each of these does nothing while the notification service is missing or not initialised.
    void SetLocalNotification(int id, const std::string& title, const std::string& body,
                              const engine::DateTime& deliveryTime, bool reschedule);
    void SetRetentionLocalNotification();
    void CancelRetentionLocalNotification();
    void SetNewEventEpisodeLocalNotification();
    void CancelNewEventEpisodeLocalNotification();
    void SetEventEpisodeExpiredAlarmLocalNotification();
    void CancelEventEpisodeExpiredAlarmLocalNotification();

    // ---- shell
    enum class eEventAlert : int { ALERT_DAILYMISSION = 0 };

    // Settings keys (deploy.json).
    static constexpr const char* kPlatformKey = "platform";
    static constexpr const char* kCountryLookupBaseUrlKey = "country_lookup_base_url";
    static constexpr const char* kCountryLookupAccessKeyKey = "country_lookup_access_key";
    static constexpr const char* kStoreDetailsBaseUrlKey = "store_details_base_url";
    static constexpr const char* kBundleNameKey = "bundle_name";
    // Camera depths of the bar: above the popup layer, and below it.
    static constexpr float kBarDepthOverPopup = 13;
    static constexpr float kBarDepthUnderPopup = 10;
    static constexpr float kBarShownY = -45;
    static constexpr float kBarHiddenY = 80;

    std::function<void(eEventAlert)> OnEventAlert;
    std::vector<engine::Ref<engine::GameObject>> listObjCurrency;
    engine::AnimationCurve curve;
    engine::AnimationCurve reverseCurve;
    engine::Ref<UIModalLoading> modalLoading;
    engine::Ref<engine::Camera> CoinCurrencyCamera;
    std::vector<engine::Ref<engine::Button>> listCoinButton;
    engine::Ref<engine::GameObject> ObjSoftCoin;
    engine::Ref<engine::GameObject> ObjSeasonEventCoin;
    engine::Ref<engine::Button> buttonAddCoin;
    std::string spriteBGMaskPortrait;
    bool IsModalLoading = false;
    engine::Event<bool> eventCancelBooster;
    // Sprite names; entry i is the icon of ServerItemIndex i + 1.
    std::vector<std::string> SpriteRewardItemType;
    std::vector<std::string> SpriteRewardItemTypeB;
    // The bar's panel: a rectangle at the top edge that slides along y.
    engine::Ref<engine::GameObject> ObjCoinCurrencyPanel;
    // The bar's counters; the first of each list is the bar's own, the rest refresh alike.
    std::vector<engine::Ref<UpdateCoin>> listUpdateCoin;
    std::vector<engine::Ref<UpdateSoftCoin>> listUpdateSoftCoin;
    engine::Ref<UpdateSeasonEventCoin> updateSeasonEventCoin;
    std::vector<engine::Ref<UpdateHeart>> listHeart;
    std::string FontDefault;
    bool IsAppPause = false;
    bool IsInit = false;
    engine::DateTime appPauseLastTime;  // UTC
    std::map<int, int> localPushDic;
    engine::Ref<engine::GameObject> ObjAdViewByCoinShopTag;
    // The store check that UpdateStoreVersionCheck started, while it lives.
    engine::Ref<MarketVersionChecker> VersionChecker;
    std::string SpriteSeasonEventCoinHalloween = "Season/Halloween/Coin";
    std::string SpriteSeasonEventCoinChristmas;
    engine::Ref<engine::Transform> transformEffect;
    engine::Ref<engine::Canvas> canvasEffect;
    bool shakeSelectedBooster = false;
    std::vector<engine::Ref<engine::Transform>> listStarPosition;
    std::vector<engine::Ref<engine::Transform>> listCoinPosition;
    std::vector<engine::Ref<engine::Transform>> listIngameItemPosition;
    std::vector<engine::Ref<engine::Transform>> listHeartPosition;
    std::vector<engine::Ref<engine::Transform>> listCenterPosition;
    bool abTestTypePROBA = false;
    bool isActiveCoinCurrencyMenuLayer = true;
    engine::Ref<engine::EventSystem> currentEventSystem;
    engine::Ref<TutorialBlockerEvent> tutorialBlockerEvent;

    // The store's details page of this app.
    static std::string StoreURL();

    const engine::AnimationCurve& CustomCurve() const { return curve; }
    const engine::AnimationCurve& ReverseCurve() const { return reverseCurve; }

    // A/B switches: A is on for the whole run; PROBA keeps its scene value.
    void SetABUITestType(bool) {}
    void SetABUITestTypeProb(bool) { abTestTypePROBA = false; }
    bool ABTestTypeA() const { return abTestTypeA; }
    bool ABTestTypeProbA() const { return abTestTypePROBA; }

    // Currency bar.
    void SetCoinCurrencyMenuLayer(bool isPopupOverLayer);
    void SetCoinCurrencyMenuLayer(int cameraDepth);
    void HideCoinCurrencyMenuLayer(bool doTween);
    bool IsActiveCoinCurrencyMenuLayer() const { return isActiveCoinCurrencyMenuLayer; }
    bool IsCoinCurrencyMenuLayerOverPopup() const;

    // Loading veil and input gate.
    void ShowLoading();
    void HideLoading();
    void DisableEventSystem();
    void EnableEventSystem();

    // The bar's buttons.
    void OnPopupShopCoin(engine::Button* addButton);
    void OffPopupShopCoin();
    void StarterPackCloseEventAfterShopCoinButtonPress();
    void OnPressHeartShop();
    void OnPressStar() {}

    // The icon sprite of a reward kind; empty when there is none.
    std::string GetServerRewardItemTypeSprite(ServerItemIndex itemIndex) const;

    // Anchors: the first element of each list, or none.
    engine::Button* ButtonCoin() const;
    UpdateCoin* updateCoin() const;
    UpdateSoftCoin* updateSoftCoin() const;
    UpdateHeart* ObjTopBarHeart() const;
    engine::Canvas* EffectCanvas() const;
    engine::Transform* trStarPosition() const;
    engine::Transform* trCoinPosition() const;
    engine::Transform* trIngameItemPosition() const;
    engine::Transform* trHeartPosition() const;
    engine::Transform* trCenterPosition() const;
    // Viewport points, through the bar camera, of the first star (soft-coin) and coin anchors.
    engine::Vector3 TrStarPosition() const;
    engine::Vector3 TrCoinPosition() const;

    // Country.
    static bool ContainsCountryList(std::string_view countryCode, std::string_view countryList);
    void CheckCountryCompleted(const std::string&) {}
    // A code the lookup may store: two or three ASCII letters.
    static bool IsStorableCountryCode(std::string_view code);

    // Others.
    const std::string& GetLocalizeFont() const { return FontDefault; }
    void DisPatchEvent(eEventAlert alert) {
        if (OnEventAlert) OnEventAlert(alert);
    }
    void CancelBooster() { eventCancelBooster.Invoke(true); }
    static bool IsNotchScreen() { return false; }
    void Refresh() {}
    void CheckActiveCurrency() {}
    void Test() {}
    void ShakeStartTopBarHeartIcon();
    // Starts the store version check on an object of its own; a newer store version opens the update
    // banner.
    void UpdateStoreVersionCheck();
    void ShakeStopTopBarHeartIcon();
    // Whether the device back key acts here: on Android, which on the desktop is a setting.
    bool IsBackKeyPlatform() const;

    // ---- reward fly effects
    // Effect templates per currency: 1 a glow at the source, 2 the flying icon, 3 the burst where it lands.
    std::string PrefabGetCoinEffect1;
    std::string PrefabGetCoinEffect2;
    std::string PrefabGetCoinEffect3;
    std::string PrefabGetSoftCoinEffect1;
    std::string PrefabGetSoftCoinEffect2;
    std::string PrefabGetSoftCoinEffect3;
    std::string PrefabSeasonEventCoinEffect1;
    std::string PrefabGetSeasonEventCoinEffect2;
    std::string PrefabGetSeasonEventCoinEffect3;

    using FlyCallback = std::function<void()>;
    // Each starts its routines on this manager and returns at once; none can be cancelled. The three
    // counter fly-ins and ShowGetCoinCustom switch UI input off while they run, count their counter up
    // while its hold is on and always end the same way: input back on, hold cleared, callback called,
    // also when their source is gone before an icon starts (that icon then does not fly). An amount of
    // 0 starts nothing and calls the callback at once.
    // Coin icons from the source object to the bar's coin counter (offset unused).
    void ShowGetCoinEffect(engine::Transform* parentTransform, engine::Vector2 offset, FlyCallback callBack,
                           int getCoin);
    // Soft coins from the point offset of the source object to the bar's soft-coin counter.
    void ShowGetSoftCoinEffect(engine::Transform* parentTransform, engine::Vector2 offset,
                               FlyCallback callBack, int getSoftCoin);
    void ShowGetSeasonEventCoinEffect(engine::Transform* parentTransform, engine::Vector2 offset,
                                      FlyCallback callBack, int getSeasonEventCoin);
    // Coins between two viewport points of a canvas, one icon per maxCoin coins (1 to 10); the counter is
    // the current popup's own coin counter when it has one, else the bar's.
    void ShowGetCoinCustom(engine::Canvas* parentTransform, engine::Vector2 offset,
                           engine::Vector2 toPosition, FlyCallback callBack, int getCoin, int maxCoin);
    // effectCount icons jumping between two viewport points of a canvas, 0.2 s apart; the callback runs
    // once per icon. No input switch, bar, hold or counter.
    void ShowGetCoinEffectToTarget(bool isSoftCoin, int effectCount, engine::Vector3 fromViewPointPosition,
                                   engine::Vector3 toViewPointPosition, engine::Canvas* targetCanvas,
                                   float jumpPower, engine::GameObject* targetTweenObject,
                                   bool enableEndSound, FlyCallback callBack, float durationTime);
    // effectCount icons at once along bent paths between two viewport points; the callback runs once per
    // icon.
    void ShowGetCoinEffectToTargetToFinale(bool isSoftCoin, int effectCount,
                                           engine::Vector3 fromViewPointPosition,
                                           engine::Vector3 toViewPointPosition, engine::Canvas* targetCanvas,
                                           float jumpPower, bool isFinale,
                                           engine::GameObject* targetTweenObject, bool enableEndSound,
                                           FlyCallback callBack);
    // Pooled item icons ("ItemEffect" of "UIPool") from a viewport point to the anchor of their kind:
    // hearts to the heart anchor, coins to the coin anchor (as ShowGetCoinEffectPart2), others to the
    // in-game item anchor with the "Eff_Get_Item03" burst.
    void ShowItemGetEffect(ServerItemIndex id, const std::string& sp, int count,
                           engine::Vector3 fromViewPointPosition, engine::Canvas* targetCanvas,
                           bool isCreateCount, float delayShow);
    // The coin part of an item reward; a routine the item effect starts.
    engine::Routine ShowGetCoinEffectPart2(int getCoin, engine::Vector3 fromViewPointPosition,
                                           engine::Vector3 toViewPointPosition, engine::Canvas* targetCanvas,
                                           float jumpPower, FlyCallback callback);

    // Icon counts of the fly-ins for an amount.
    static int CoinEffectCount(int getCoin);
    static int SoftCoinEffectCount(int getSoftCoin);
    static int SeasonEventCoinEffectCount(int getSeasonEventCoin);
    static int CustomCoinEffectCount(int getCoin, int maxCoin);
    static int CoinPart2EffectCount(int getCoin);

    // Main characters from the pool "CharPool".
    engine::GameObject* GetSpawnedMainChar(int charNo);
    // Spawns the character under parent as its first child at anchored (0, 0), scale one, playing the
    // expression (empty: "STATIC"); none when no character could be spawned.
    engine::Transform* SetMainChar(int charNo, engine::Transform* parent, const std::string& expression,
                                   int animationNo);
    // Loops the expression's animation on track 0; animationNo 0 draws one of the expression's variants.
    void SetMainCharAnimation(int charNo, engine::SkeletonAnimation* charObj, const std::string& expression,
                              int animationNo);

protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnFrame() override;
    void OnAppFocus(bool hasFocus) override;
    void OnAppPause(bool pause) override;
    void OnAppQuit() override;

private:
    enum class FlyCurrency { Coin, SoftCoin, SeasonEventCoin };
    // How the three counter fly-ins differ.
    struct CounterFlight {
        int (*count)(int);
        const std::string* glow;  // none for coins
        const std::string* icon;
        const std::string* burst;
        double firstWait;
        float tweenBase;  // the counter tween lasts this + 0.2 s per icon
        bool* hold;
        engine::Vector3 end;  // in the group's local space
        float controlX;
        engine::Vector3 burstAt;
    };
    CounterFlight FlightOf(FlyCurrency currency);
    engine::GameObject* FlightGroup(FlyCurrency currency) const;
    void TweenCounter(FlyCurrency currency, float duration);
    engine::Routine CounterFlyIn(FlyCurrency currency, engine::Ref<engine::Transform> source,
                                 engine::Vector2 offset, FlyCallback callBack, int amount);
    engine::Routine CounterIconFlight(FlyCurrency currency, engine::Ref<engine::Transform> source,
                                      engine::Vector2 offset);
    engine::Routine CustomCoinFlyIn(engine::Ref<engine::Canvas> canvas, engine::Vector2 from,
                                    engine::Vector2 to, FlyCallback callBack, int n);
    engine::Routine CustomCoinFlight(engine::Ref<engine::Canvas> canvas, engine::Vector2 from,
                                     engine::Vector2 to);
    engine::Routine ToTargetRoutine(bool isSoftCoin, int effectCount, engine::Vector3 from,
                                    engine::Vector3 to, engine::Ref<engine::Canvas> canvas, float jumpPower,
                                    engine::Ref<engine::GameObject> targetTweenObject, bool enableEndSound,
                                    FlyCallback callBack, float durationTime);
    engine::Routine ToTargetFlight(bool isSoftCoin, engine::Vector3 from, engine::Vector3 to,
                                   engine::Ref<engine::Canvas> canvas, float jumpPower,
                                   engine::Ref<engine::GameObject> targetTweenObject, bool enableEndSound,
                                   FlyCallback callBack, float durationTime);
    engine::Routine FinaleFlight(bool isSoftCoin, engine::Vector3 from, engine::Vector3 to,
                                 engine::Ref<engine::Canvas> canvas, bool enableEndSound,
                                 FlyCallback callBack);
    engine::Routine ItemGetRoutine(ServerItemIndex id, std::vector<engine::Ref<engine::Transform>> icons,
                                   engine::Ref<engine::Canvas> canvas, bool isCreateCount, float delayShow,
                                   int count);
    engine::Routine ItemFlight(engine::Ref<engine::Transform> icon, engine::Vector3 from, engine::Vector3 to,
                               engine::Ref<engine::Canvas> canvas);
    engine::Routine HeartFlight(engine::Ref<engine::Transform> icon, engine::Vector3 from, engine::Vector3 to,
                                engine::Ref<engine::Canvas> canvas);
    engine::Routine Part2Flight(engine::Vector3 from, engine::Vector3 to, engine::Ref<engine::Canvas> canvas,
                                float jumpPower);
    // Makes an effect from its template on the canvas's layer as a child of the canvas at a world point.
    engine::GameObject* MakeOnCanvas(const std::string& templateName, engine::Canvas* canvas,
                                     engine::Vector3 world);
    engine::Routine DestroyAfter(engine::Ref<engine::GameObject> go, float seconds);

    engine::Routine CountryCodeRoutine();
    void HandleBackKey();
    void FadeVeil(bool in);
};
