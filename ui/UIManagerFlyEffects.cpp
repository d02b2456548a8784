// The reward fly effects of the UI manager: icons that fly from where a reward was earned to the counter
// or anchor that receives it, while the counter's display hold keeps the old number until they land.

#include <algorithm>

#include "core/PlayerDataManager.h"
#include "core/SceneClass.h"
#include "core/SceneControlManager.h"
#include "core/Utils.h"
#include "engine/Camera.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/pool/SpawnPool.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "ui/ItemEffect.h"
#include "ui/NamedPools.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"
#include "ui/SoundSFX.h"
#include "ui/UIManager.h"
#include "ui/UpdateCoin.h"
#include "ui/UpdateSeasonEventCoin.h"
#include "ui/UpdateSoftCoin.h"

using engine::Ref;
using engine::Vector2;
using engine::Vector3;

namespace {

// Seconds between the launches of neighbouring icons. The counter tweens add a literal 0.2 per
// icon to last as long as the launches do, so a change here needs the same change there.
constexpr float kStagger = 0.2f;
// Seconds the staggered effects wait after their last launch interval. A counter icon flies for
// about one second, and the last one left kStagger before this wait began, so it has landed by the
// time the effect closes.
constexpr float kFinalWait = 1.0f;
constexpr float kBurstSeconds = 0.5f;
// The two names are looked up in the pool from UIPool(), unlike the Prefab members, which go to
// the world's Instantiate. They have to match what that pool can spawn.
constexpr const char* kItemEffectName = "ItemEffect";
constexpr const char* kItemBurstName = "Eff_Get_Item03";

// The camera a canvas is seen through; none for an overlay, whose world is screen pixels.
engine::Camera* CanvasCamera(const engine::Canvas* canvas) {
    // A missing canvas gives the same null as an overlay, so a caller that must tell the two apart
    // has to test the canvas itself, as InCanvasWorld does.
    return canvas ? canvas->EventCamera() : nullptr;
}

// Items of these kinds show their count on the icon and fly by HeartFlight as a single icon,
// whatever the count is.
bool IsHeartKind(ServerItemIndex id) {
    return id == ServerItemIndex::UnlimitHeartHour || id == ServerItemIndex::Heart ||
           id == ServerItemIndex::UnlimitHeartMinute;
}

// The input gate of one effect: it switches off the event system it found and back on that same one.
class InputGate {
public:
    // With no current event system the reference stays empty and Open does nothing. There is no
    // destructor to reopen the gate, so a routine that closes it must reach Open on every path;
    // the routines that use it have no early exit in between.
    void Close() {
        if (engine::EventSystem* es = engine::EventSystem::Current()) {
            system_ = es;
            es->SetEnabled(false);
        }
    }
    void Open() {
        // The system is reached through the stored reference and not through Current(), because it
        // may have been destroyed while the icons flew.
        if (engine::EventSystem* es = system_.Get()) es->SetEnabled(true);
    }

private:
    Ref<engine::EventSystem> system_;
};

// The bar as an effect found it, put back at the effect's end.
struct BarState {
    bool shown = false;
    bool overPopup = false;
    static BarState ShowOverPopups(UIManager& ui) {
        // Both flags have to be read before the next call, which changes the very state they
        // describe.
        BarState s{ui.IsActiveCoinCurrencyMenuLayer(), ui.IsCoinCurrencyMenuLayerOverPopup()};
        ui.SetCoinCurrencyMenuLayer(true);
        return s;
    }
    // A bar that was visible goes back to its former layer, over the popups or not; a bar that was
    // hidden is hidden again.
    void Restore(UIManager& ui) const {
        if (shown)
            ui.SetCoinCurrencyMenuLayer(overPopup);
        else
            ui.HideCoinCurrencyMenuLayer(true);
    }
};

float RandomSign(engine::World& w) {
    return w.Rng().Range(0, 2) == 0 ? -1.0f : 1.0f;
}

float RandomUpTo(engine::World& w, float m) {
    return w.Rng().Range(0.0f, m);
}

// 0.3 or 0.5 with equal chance: how much shorter than nominal a bent flight may be.
float FlightShortening(engine::World& w) {
    // The coin flip picks the limit, not the amount: the result lies anywhere from 0 up to 0.3 or
    // up to 0.5. A nominal flight of 1.5 s thus lasts between 1.0 and 1.5 s, which lets icons
    // launched together land apart.
    return RandomUpTo(w, w.Rng().Range(0, 2) == 0 ? 0.3f : 0.5f);
}

// Two viewport points in the world of the canvas's camera; false without a canvas.
bool InCanvasWorld(const engine::Canvas* canvas, Vector3 from, Vector3 to, Vector3& fromWorld,
                   Vector3& toWorld) {
    // On false the two outputs are left untouched, so callers must not read them.
    if (!canvas) return false;
    engine::Camera* cam = CanvasCamera(canvas);
    fromWorld = engine::ViewportToWorld(cam, from);
    toWorld = engine::ViewportToWorld(cam, to);
    return true;
}

// Objects are held by reference across waits, since a closing popup or canvas can take its
// children with it before the effect gets round to destroying them.
void DestroyIfAlive(const Ref<engine::GameObject>& go) {
    if (engine::GameObject* g = go.Get()) g->GetWorld().Destroy(g);
}

engine::Routine Wait(float seconds) {
    // A short flight can make the remaining time zero or negative; the routine then finishes
    // without a timed wait.
    if (seconds > 0) co_await engine::WaitSeconds(seconds);
}

}  // namespace

// ---- icon counts

int UIManager::CoinEffectCount(int getCoin) {
    // One icon per full 30 coins, at least 1 and at most 10: 29 gives 1, 95 gives 3, and 300 or
    // more gives 10.
    return getCoin < 30 ? 1 : std::min(getCoin / 30, 10);
}
int UIManager::SoftCoinEffectCount(int getSoftCoin) {
    return getSoftCoin < 100 ? 1 : std::min(getSoftCoin / 100, 10);
}
int UIManager::SeasonEventCoinEffectCount(int getSeasonEventCoin) {
    // Here each coin is an icon of its own up to 10. Unlike the other currencies, a negative
    // amount gives 0 icons rather than 1.
    return std::clamp(getSeasonEventCoin, 0, 10);
}
int UIManager::CustomCoinEffectCount(int getCoin, int maxCoin) {
    // A divisor of 0 or less would divide by zero; such a call shows nothing and only ends.
    if (maxCoin <= 0) return 0;
    // The caller sets how many coins one icon stands for: 50 coins with maxCoin 20 give 2 icons,
    // and 10 coins with maxCoin 20 round down to 0 and are raised to 1.
    int n = getCoin / maxCoin;
    return n <= 0 ? 1 : std::min(n, 10);
}
int UIManager::CoinPart2EffectCount(int getCoin) {
    // One icon per full 10 coins, so 45 coins give 4 icons and 100 or more give 10.
    return getCoin < 10 ? 1 : std::min(getCoin / 10, 10);
}

// ---- shared pieces

engine::GameObject* UIManager::MakeOnCanvas(const std::string& templateName, engine::Canvas* canvas,
                                            Vector3 world) {
    // Null comes back both for a missing canvas and for a template that could not be instantiated,
    // so each caller has to test the result before using it.
    if (!canvas) return nullptr;
    engine::GameObject* go = GetWorld().Instantiate(templateName);
    if (!go) return nullptr;
    // The icon takes the canvas's layer with all its children, so that a camera which draws by
    // layer shows it together with the canvas.
    go->SetLayerRecursively(canvas->GetGameObject()->Layer());
    go->GetTransform()->SetParent(canvas->GetTransform(), false);
    // The world position is set after the parent, so that it holds under the canvas whatever the
    // canvas's own scale and place are.
    go->GetTransform()->SetPosition(world);
    return go;
}

// The reference is kept through the wait, so an object destroyed earlier by someone else is simply
// passed over.
engine::Routine UIManager::DestroyAfter(Ref<engine::GameObject> go, float seconds) {
    co_await engine::WaitSeconds(seconds);
    DestroyIfAlive(go);
}

// ---- the counter fly-ins to the bar

void UIManager::ShowGetCoinEffect(engine::Transform* parentTransform, Vector2 offset, FlyCallback callBack,
                                  int getCoin) {
    // A reward of zero touches neither the input gate nor the bar, and the callback runs inside
    // this call instead of at the end of a routine. Callers must be ready for both timings.
    if (getCoin == 0) {
        if (callBack) callBack();
        return;
    }
    StartRoutine(CounterFlyIn(FlyCurrency::Coin, parentTransform, offset, std::move(callBack), getCoin));
}

void UIManager::ShowGetSoftCoinEffect(engine::Transform* parentTransform, Vector2 offset,
                                      FlyCallback callBack, int getSoftCoin) {
    if (getSoftCoin == 0) {
        if (callBack) callBack();
        return;
    }
    StartRoutine(
        CounterFlyIn(FlyCurrency::SoftCoin, parentTransform, offset, std::move(callBack), getSoftCoin));
}

void UIManager::ShowGetSeasonEventCoinEffect(engine::Transform* parentTransform, Vector2 offset,
                                             FlyCallback callBack, int getSeasonEventCoin) {
    if (getSeasonEventCoin == 0) {
        if (callBack) callBack();
        return;
    }
    StartRoutine(CounterFlyIn(FlyCurrency::SeasonEventCoin, parentTransform, offset, std::move(callBack),
                              getSeasonEventCoin));
}

// Gathers what differs between the currencies so that one pair of routines can serve them all.
// Templates and hold flags are given as pointers to this object's members, so clearing the hold
// through the result clears the manager's own flag.
UIManager::CounterFlight UIManager::FlightOf(FlyCurrency currency) {
    switch (currency) {
        case FlyCurrency::Coin:
            // The coin has no glow at its source, which is why CounterFlyIn tests that pointer
            // before using it.
            return {CoinEffectCount,       nullptr,      &PrefabGetCoinEffect2,
                    &PrefabGetCoinEffect3, 0.5,          0.6f,
                    &holdOnUpdateCoin,     {-217, 4, 0}, -4,
                    {-217, 4, -2}};
        case FlyCurrency::SoftCoin:
            return {SoftCoinEffectCount,
                    &PrefabGetSoftCoinEffect1,
                    &PrefabGetSoftCoinEffect2,
                    &PrefabGetSoftCoinEffect3,
                    0.817,
                    0.6f,
                    &holdOnUpdateSoftCoin,
                    {-90, 4, 0},
                    -90,
                    {-90, 4, -2}};
        case FlyCurrency::SeasonEventCoin:
            // The season coin leaves the switch for the return below it, so the function has a
            // value to return on every path.
            break;
    }
    return {SeasonEventCoinEffectCount,
            &PrefabSeasonEventCoinEffect1,
            &PrefabGetSeasonEventCoinEffect2,
            &PrefabGetSeasonEventCoinEffect3,
            0.817,
            0.4f,
            &holdOnUpdateSeasonEventCoin,
            {0, 0, 0},
            -90,
            {0, 0, 0}};
}

// Finds the bar object under which icons fly and bursts appear. The end points in FlightOf are
// local to this object. It can be null, and CounterIconFlight asks for it again after the flight.
engine::GameObject* UIManager::FlightGroup(FlyCurrency currency) const {
    switch (currency) {
        case FlyCurrency::Coin: {
            engine::Button* b = ButtonCoin();
            return b ? b->GetGameObject()->Parent() : nullptr;
        }
        case FlyCurrency::SoftCoin:
            return ObjSoftCoin.Get();
        case FlyCurrency::SeasonEventCoin:
            break;
    }
    return ObjSeasonEventCoin.Get();
}

// Runs the bar's counter towards the total the store holds at this moment. The reward must
// therefore be booked in the store before the effect gets here, or the counter runs to the old
// number.
void UIManager::TweenCounter(FlyCurrency currency, float duration) {
    auto* store = PlayerDataManager::Instance();
    if (!store) return;
    switch (currency) {
        case FlyCurrency::Coin:
            if (UpdateCoin* c = updateCoin()) c->TweenTargetValue(store->Coin(), duration, 0.6f);
            break;
        case FlyCurrency::SoftCoin:
            if (UpdateSoftCoin* c = updateSoftCoin()) c->TweenTargetValue(store->SoftCoin(), duration, 0.6f);
            break;
        case FlyCurrency::SeasonEventCoin:
            if (UpdateSeasonEventCoin* c = updateSeasonEventCoin.Get())
                c->TweenTargetValue(store->SeasonEventCoin(), duration, 0.6f);
            break;
    }
}

engine::Routine UIManager::CounterFlyIn(FlyCurrency currency, Ref<engine::Transform> source, Vector2 offset,
                                        FlyCallback callBack, int amount) {
    InputGate gate;
    gate.Close();
    BarState bar = BarState::ShowOverPopups(*this);
    CounterFlight f = FlightOf(currency);
    int n = f.count(amount);
    if (f.glow)
        if (engine::Transform* src = source.Get())
            if (engine::GameObject* g = GetWorld().Instantiate(*f.glow)) {
                // The glow sits on the source itself and takes its layer, so it is seen wherever
                // the source is seen.
                g->SetLayerRecursively(src->GetGameObject()->Layer());
                g->GetTransform()->SetParent(src, false);
                g->GetTransform()->SetLocalPosition({offset.x, offset.y, 0});
                // A child of the source: it goes with the source when that goes first.
                StartRoutine(DestroyAfter(g, 1.0f));
            }

    co_await engine::WaitSeconds(f.firstWait);
    // The counter is run from here only while its display is held. The flag is read after the
    // first wait, so a hold released during that wait means no tween.
    if (*f.hold) TweenCounter(currency, f.tweenBase + 0.2f * static_cast<float>(n));

    // The loop waits even for icons that do not start, so the length of the effect depends on the
    // amount alone and not on the fate of the source.
    for (int i = 0; i < n; ++i) {
        // An icon whose source is gone has nowhere to start from and does not fly; the effect still ends.
        if (source) StartRoutine(CounterIconFlight(currency, source, offset));
        co_await engine::WaitSeconds(kStagger);
    }
    co_await engine::WaitSeconds(kFinalWait);

    // The callback comes last: by then input is open, the bar is back as it was found and the hold
    // is released, so the callback can start another effect or open a popup on a settled screen.
    gate.Open();
    bar.Restore(*this);
    *f.hold = false;
    if (callBack) callBack();
}

// Flies one icon. The source and the bar are seen through different cameras, so the source's place
// is turned into viewport coordinates with its own camera and back into world coordinates with the
// bar's camera.
engine::Routine UIManager::CounterIconFlight(FlyCurrency currency, Ref<engine::Transform> source,
                                             Vector2 offset) {
    engine::Transform* src = source.Get();
    engine::Camera* barCamera = CoinCurrencyCamera.Get();
    engine::GameObject* group = FlightGroup(currency);
    CounterFlight f = FlightOf(currency);
    // Without a source, a bar object or a bar camera this icon is dropped silently; CounterFlyIn
    // keeps its own time and does not wait for a report.
    if (!src || !group || !barCamera) co_return;
    engine::GameObject* made = GetWorld().Instantiate(*f.icon);
    if (!made) co_return;
    Ref<engine::GameObject> icon(made);
    engine::Transform* t = made->GetTransform();

    Vector3 viewport;
    if (currency == FlyCurrency::Coin) {
        // The coin's source is seen through the popup camera over the shop, the starter pack and the reward
        // popup, else through the lobby's camera in the lobby.
        PopupManager* popups = PopupManager::Instance();
        engine::Camera* cam = popups ? popups->PopupCamera.Get() : nullptr;
        PopupType top = popups ? popups->CurrentPopupType : PopupType::PopupNone;
        bool overPopup = top == PopupType::PopupShopCoin || top == PopupType::PopupStarterPack ||
                         top == PopupType::PopupRewardItems;
        SceneControlManager* scenes = SceneControlManager::Instance();
        // The popup camera is the starting choice and stays so outside the lobby even when none of
        // the listed popups is on top. In the lobby with another popup or none, the scene's camera
        // replaces it.
        if (!overPopup && scenes && scenes->CurrentSceneType == SceneType::Lobby)
            if (SceneClass* root = scenes->CurrentScene.Get()) cam = root->SceneCamera();
        // The coin starts at the source's own position: the offset is not used here, and the depth
        // from the conversion is kept.
        viewport = engine::WorldToViewport(cam, src->Position());
    } else {
        // The icon is made a child of the source for a moment, so that the offset is applied in
        // the source's local space before the resulting position is read. It moves to the bar
        // object below.
        t->SetParent(src, false);
        t->SetLocalPosition({offset.x, offset.y, 0});
        PopupManager* popups = PopupManager::Instance();
        viewport = engine::WorldToViewport(popups ? popups->PopupCamera.Get() : nullptr, t->Position());
        viewport.z = 0;
    }
    made->SetLayerRecursively(group->Layer());
    t->SetParent(group->GetTransform(), false);
    // This has to follow the change of parent: the start of the curve is read back as a local
    // position, and it must be in the same space as the end point from FlightOf.
    t->SetPosition(barCamera->ViewportToWorldPoint(viewport));

    SoundSFX::Play(SFXIndex::GetCoinStart);
    Vector3 start = t->LocalPosition();
    // The control point lies 50 units below the start and at a fixed x, so the icon dips first and
    // then swings to the counter.
    Vector3 control{f.controlX, start.y - 50, 0};
    float along = 0;
    while (along < 1) {
        // The icon is looked up anew each frame because it can be destroyed between frames; the
        // flight then stops without the end sound or a burst.
        engine::Transform* ti = icon ? icon->GetTransform() : nullptr;
        if (!ti) co_return;
        ti->SetLocalPosition(Utils::Bezier(along, start, control, f.end));
        // The curve parameter grows by the frame time, which makes the flight about one second
        // long at any frame rate. The exact end point may never be drawn, as the loop stops once
        // the parameter reaches 1.
        along += GetWorld().GetTime().deltaTime;
        co_await engine::NextFrame{};
    }
    DestroyIfAlive(icon);
    SoundSFX::Play(SFXIndex::GetCoinEnd);
    // The bar object may have gone during the flight, so the pointer from before the loop is not
    // reused.
    engine::GameObject* groupNow = FlightGroup(currency);
    if (!groupNow) co_return;
    if (engine::GameObject* burst = GetWorld().Instantiate(*f.burst)) {
        burst->SetLayerRecursively(groupNow->Layer());
        burst->GetTransform()->SetParent(groupNow->GetTransform(), false);
        burst->GetTransform()->SetLocalPosition(f.burstAt);
        co_await engine::WaitSeconds(kBurstSeconds);
        DestroyIfAlive(Ref<engine::GameObject>(burst));
    }
}

// ---- coins between two points of a canvas

void UIManager::ShowGetCoinCustom(engine::Canvas* parentTransform, Vector2 offset, Vector2 toPosition,
                                  FlyCallback callBack, int getCoin, int maxCoin) {
    if (getCoin == 0) {
        if (callBack) callBack();
        return;
    }
    // The icon count is worked out here. When it is 0, the routine launches nothing but still runs
    // through its waits and calls back.
    StartRoutine(CustomCoinFlyIn(parentTransform, offset, toPosition, std::move(callBack),
                                 CustomCoinEffectCount(getCoin, maxCoin)));
}

engine::Routine UIManager::CustomCoinFlyIn(Ref<engine::Canvas> canvas, Vector2 from, Vector2 to,
                                           FlyCallback callBack, int n) {
    InputGate gate;
    gate.Close();
    co_await engine::WaitSeconds(0.5);
    // A popup with a coin counter of its own takes precedence over the bar's counter. With 4 icons
    // the chosen counter runs for 0.6 + 0.8 = 1.4 s.
    if (holdOnUpdateCoin) {
        PopupManager* popups = PopupManager::Instance();
        Popup* top = popups ? popups->CurrentPopup.Get() : nullptr;
        UpdateCoin* counter = top ? top->PopupUpdateCoin() : nullptr;
        if (!counter) counter = updateCoin();
        if (auto* store = PlayerDataManager::Instance(); store && counter)
            counter->TweenTargetValue(store->Coin(), 0.6f + 0.2f * n, 0.6f);
    }
    for (int i = 0; i < n; ++i) {
        // Each flight gets the reference and checks the canvas again for itself. If the canvas
        // goes, the remaining icons are left out and the gate still opens on time.
        if (canvas) StartRoutine(CustomCoinFlight(canvas, from, to));
        co_await engine::WaitSeconds(kStagger);
    }
    co_await engine::WaitSeconds(kFinalWait);
    gate.Open();
    holdOnUpdateCoin = false;
    if (callBack) callBack();
}

engine::Routine UIManager::CustomCoinFlight(Ref<engine::Canvas> canvasRef, Vector2 from, Vector2 to) {
    engine::Canvas* canvas = canvasRef.Get();
    if (!canvas) co_return;
    engine::Camera* cam = CanvasCamera(canvas);
    engine::GameObject* made =
        MakeOnCanvas(PrefabGetCoinEffect2, canvas, engine::ViewportToWorld(cam, {from.x, from.y, 0}));
    if (!made) co_return;
    Ref<engine::GameObject> icon(made);
    made->GetTransform()->SetLocalScale({1, 1, 1});
    Vector3 target = engine::ViewportToWorld(cam, {to.x, to.y, 0});
    // The end point is brought to depth 0, and the burst uses the same point, so it appears where
    // the icon stops.
    target.z = 0;
    SoundSFX::Play(SFXIndex::GetCoinStart);
    engine::Tweens::Path(made->GetTransform(), {made->GetTransform()->Position(), target}, 1.0f);
    // The two waits add up to the one second of the path, so the icon is removed as it arrives.
    co_await engine::WaitSeconds(0.8);
    co_await engine::WaitSeconds(0.2);
    DestroyIfAlive(icon);
    SoundSFX::Play(SFXIndex::GetCoinEnd);
    // The canvas is fetched again because the earlier pointer may be stale after the waits.
    if (engine::Canvas* c = canvasRef.Get())
        if (engine::GameObject* burst = MakeOnCanvas(PrefabGetCoinEffect3, c, target)) {
            co_await engine::WaitSeconds(kBurstSeconds);
            DestroyIfAlive(Ref<engine::GameObject>(burst));
        }
}

// ---- icons between two points of a canvas (the task page's payment)

void UIManager::ShowGetCoinEffectToTarget(bool isSoftCoin, int effectCount, Vector3 fromViewPointPosition,
                                          Vector3 toViewPointPosition, engine::Canvas* targetCanvas,
                                          float jumpPower, engine::GameObject* targetTweenObject,
                                          bool enableEndSound, FlyCallback callBack, float durationTime) {
    // This effect leaves the input gate, the bar and the counter's hold alone; a caller that needs
    // them handled has to do so itself.
    StartRoutine(ToTargetRoutine(isSoftCoin, effectCount, fromViewPointPosition, toViewPointPosition,
                                 targetCanvas, jumpPower, targetTweenObject, enableEndSound,
                                 std::move(callBack), durationTime));
}

engine::Routine UIManager::ToTargetRoutine(bool isSoftCoin, int effectCount, Vector3 from, Vector3 to,
                                           Ref<engine::Canvas> canvasRef, float jumpPower,
                                           Ref<engine::GameObject> targetTweenObject, bool enableEndSound,
                                           FlyCallback callBack, float durationTime) {
    engine::Canvas* canvas = canvasRef.Get();
    if (!canvas) co_return;
    engine::Camera* cam = CanvasCamera(canvas);
    // Both ends are fixed in world coordinates once, before the first launch, so all icons follow
    // the same route even if the camera moves meanwhile.
    Vector3 fromWorld = engine::ViewportToWorld(cam, from);
    Vector3 toWorld = engine::ViewportToWorld(cam, to);
    Ref<engine::GameObject> glow(
        MakeOnCanvas(isSoftCoin ? PrefabGetSoftCoinEffect1 : PrefabGetCoinEffect1, canvas, fromWorld));
    co_await engine::WaitSeconds(kStagger);
    for (int i = 0; i < effectCount; ++i) {
        // Every flight receives the callback, which therefore runs once per icon and not once per
        // effect.
        StartRoutine(ToTargetFlight(isSoftCoin, fromWorld, toWorld, canvasRef, jumpPower, targetTweenObject,
                                    enableEndSound, callBack, durationTime));
        co_await engine::WaitSeconds(kStagger);
    }
    // The glow outlasts all launches: with 5 icons it is removed after 0.2 + 5 * 0.2 = 1.2 s.
    DestroyIfAlive(glow);
}

engine::Routine UIManager::ToTargetFlight(bool isSoftCoin, Vector3 from, Vector3 to,
                                          Ref<engine::Canvas> canvasRef, float jumpPower,
                                          Ref<engine::GameObject> targetTweenObject, bool enableEndSound,
                                          FlyCallback callBack, float durationTime) {
    engine::Canvas* canvas = canvasRef.Get();
    engine::GameObject* made =
        canvas ? MakeOnCanvas(isSoftCoin ? PrefabGetSoftCoinEffect2 : PrefabGetCoinEffect2, canvas, from)
               : nullptr;
    Ref<engine::GameObject> icon(made);
    if (made) {
        SoundSFX::Play(SFXIndex::GetCoinStart);
        engine::Tweens::Jump(made->GetTransform(), to, jumpPower, 1, 0.5f);
        if (engine::GameObject* target = targetTweenObject.Get()) {
            // Tweens on the target are killed first, so that the punches of icons launched 0.2 s
            // apart do not pile up on one scale.
            engine::Tweens::Kill(target->GetTransform());
            // The delay of 0.4 s in a flight of 0.5 s makes the target start to react just before
            // the icon reaches it.
            engine::Tweens::PunchScale(target->GetTransform(), {0.3f, 0.3f, 1}, durationTime, 3, 0)
                .SetDelay(0.4f)
                .SetEase(engine::Ease::OutQuad);
        }
    }
    co_await engine::WaitSeconds(0.5);
    DestroyIfAlive(icon);
    // The payer counts on one call per icon, so an icon that could not be made still reports.
    if (callBack) callBack();
    if (enableEndSound) SoundSFX::Play(SFXIndex::GetCoinEnd);
}

// ---- icons from one point to another for a finale (the lobby's level-clear reward)

void UIManager::ShowGetCoinEffectToTargetToFinale(bool isSoftCoin, int effectCount,
                                                  Vector3 fromViewPointPosition, Vector3 toViewPointPosition,
                                                  engine::Canvas* targetCanvas, float, bool,
                                                  engine::GameObject*, bool enableEndSound,
                                                  FlyCallback callBack) {
    engine::Camera* cam = CanvasCamera(targetCanvas);
    Vector3 from = engine::ViewportToWorld(cam, fromViewPointPosition);
    Vector3 to = engine::ViewportToWorld(cam, toViewPointPosition);
    from.z = 0;
    to.z = 0;
    SoundSFX::Play(SFXIndex::GetCoinStart);
    // All icons start in the same frame and share one start sound; their random flight times
    // spread the landings. The callback runs once per icon, so with a count of 0 it never runs.
    for (int i = 0; i < effectCount; ++i)
        StartRoutine(FinaleFlight(isSoftCoin, from, to, targetCanvas, enableEndSound, callBack));
}

engine::Routine UIManager::FinaleFlight(bool isSoftCoin, Vector3 from, Vector3 to,
                                        Ref<engine::Canvas> canvasRef, bool enableEndSound,
                                        FlyCallback callBack) {
    engine::World& w = GetWorld();
    engine::Canvas* canvas = canvasRef.Get();
    engine::GameObject* made =
        canvas ? MakeOnCanvas(isSoftCoin ? PrefabGetSoftCoinEffect2 : PrefabGetCoinEffect2, canvas, from)
               : nullptr;
    Ref<engine::GameObject> icon(made);
    float d = 1.5f - FlightShortening(w);
    if (made) {
        engine::Transform* t = made->GetTransform();
        // A soft coin starts at double size and shrinks to normal on the way through the scale
        // tween below.
        if (isSoftCoin) t->SetLocalScale({2, 2, 2});
        // The path first passes a point up to 0.4 to either side of the start and up to 0.1 below
        // it, so icons launched together fan out.
        Vector3 bend = from + Vector3{RandomSign(w) * RandomUpTo(w, 0.4f), -RandomUpTo(w, 0.1f), 0};
        engine::Tweens::Path(t, {bend, to}, d).SetEase(curve);
        engine::Tweens::Scale(t, 1.0f, d);
    }
    // The burst appears 0.2 s before the icon lands. For a flight of 1.2 s it shows at 1.0 s, the
    // icon goes and the callback runs at 1.2 s, and the burst goes at 1.5 s.
    co_await Wait(d - 0.2f);
    Ref<engine::GameObject> burst;
    if (engine::Canvas* c = canvasRef.Get())
        burst = MakeOnCanvas(isSoftCoin ? PrefabGetSoftCoinEffect3 : PrefabGetCoinEffect3, c, to);
    co_await engine::WaitSeconds(0.2);
    DestroyIfAlive(icon);
    if (callBack) callBack();
    co_await engine::WaitSeconds(0.3);
    DestroyIfAlive(burst);
    if (enableEndSound) SoundSFX::Play(SFXIndex::GetCoinEnd);
}

// ---- item icons

void UIManager::ShowItemGetEffect(ServerItemIndex id, const std::string& sp, int count,
                                  Vector3 fromViewPointPosition, engine::Canvas* targetCanvas,
                                  bool isCreateCount, float delayShow) {
    engine::SpawnPool* pool = UIPool();
    if (!pool || !targetCanvas) return;
    engine::Camera* cam = CanvasCamera(targetCanvas);
    Vector3 world = engine::ViewportToWorld(cam, fromViewPointPosition);
    world.z = 0;
    std::vector<Ref<engine::Transform>> icons;
    // Either each unit gets an icon of its own, or a single icon stands for the whole count.
    int made = isCreateCount ? count : 1;
    for (int i = 0; i < made; ++i) {
        engine::Transform* t = pool->Spawn(kItemEffectName);
        // A pool that gives no more icons ends the loop, and the effect goes on with those already
        // made.
        if (!t) break;
        t->GetGameObject()->SetLayerRecursively(targetCanvas->GetGameObject()->Layer());
        t->SetParent(targetCanvas->GetTransform(), false);
        t->SetPosition(world);
        t->SetLocalScale({1, 1, 1});
        if (auto* effect = t->GetGameObject()->GetComponent<ItemEffect>()) {
            if (IsHeartKind(id))
                effect->Set(sp, count, id);
            else
                effect->Set(sp, id);
        }
        icons.emplace_back(t);
    }
    if (icons.empty()) return;
    StartRoutine(ItemGetRoutine(id, std::move(icons), targetCanvas, isCreateCount, delayShow, count));
}

engine::Routine UIManager::ItemGetRoutine(ServerItemIndex id, std::vector<Ref<engine::Transform>> icons,
                                          Ref<engine::Canvas> canvasRef, bool isCreateCount, float delayShow,
                                          int count) {
    co_await engine::WaitSeconds(0.1);
    if (delayShow > 0) co_await engine::WaitSeconds(delayShow);
    engine::Canvas* canvas = canvasRef.Get();
    if (!canvas || !icons.front()) co_return;
    engine::Camera* cam = CanvasCamera(canvas);
    Vector3 source = engine::WorldToViewport(cam, icons.front()->Position());
    // A missing anchor falls back to the source, so the icon ends where it began instead of flying
    // to an arbitrary point.
    auto anchor = [&](engine::Transform* t) {
        return t ? engine::WorldToViewport(cam, t->Position()) : source;
    };
    if (IsHeartKind(id)) {
        StartRoutine(HeartFlight(icons.front(), source, anchor(trHeartPosition()), canvasRef));
        co_return;
    }
    if (id == ServerItemIndex::Coin) {
        // For coins the item icon merely marks the place: the flight is handed to the coin effect
        // with a nominal time of 1 s, and the first icon returns to the pool shortly after.
        StartRoutine(ShowGetCoinEffectPart2(count, source, anchor(trCoinPosition()), canvas, 1, nullptr));
        if (engine::SpawnPool* pool = UIPool())
            if (engine::Transform* first = icons.front().Get()) pool->Despawn(first, 0.1f);
        co_return;
    }
    Vector3 target = anchor(trIngameItemPosition());
    if (!isCreateCount) {
        StartRoutine(ItemFlight(icons.front(), source, target, canvasRef));
        co_return;
    }
    // The icons lie on top of one another at the source and leave one by one, 0.2 s apart.
    for (auto& icon : icons) {
        StartRoutine(ItemFlight(icon, source, target, canvasRef));
        co_await engine::WaitSeconds(kStagger);
    }
}

engine::Routine UIManager::ItemFlight(Ref<engine::Transform> icon, Vector3 from, Vector3 to,
                                      Ref<engine::Canvas> canvasRef) {
    co_await engine::NextFrame{};
    engine::World& w = GetWorld();
    engine::Transform* t = icon.Get();
    Vector3 fromWorld, toWorld;
    // The points are turned into world coordinates here, after the frame wait, so the canvas and
    // its camera are taken as they are now.
    if (!t || !InCanvasWorld(canvasRef.Get(), from, to, fromWorld, toWorld)) co_return;
    engine::Tweens::Jump(t, fromWorld + Vector3{RandomSign(w) * 0.1f, 0.2f, 0}, 0.1f, 1, 0.7f);
    // The move starts at 0.65 s, slightly before the 0.7 s hop ends, and is over at 1.15 s. The
    // waits below total 1.2 s, so the icon has arrived before it goes back to the pool.
    engine::Tweens::Move(t, toWorld, 0.5f).SetDelay(0.65f);
    co_await engine::WaitSeconds(0.7);
    co_await engine::WaitSeconds(0.5);
    engine::SpawnPool* pool = UIPool();
    if (pool && icon) pool->Despawn(icon.Get());
    if (pool)
        if (engine::Transform* anchorT = trIngameItemPosition())
            if (engine::Transform* burst = pool->Spawn(kItemBurstName)) {
                burst->GetGameObject()->SetLayerRecursively(anchorT->GetGameObject()->Layer());
                burst->SetParent(anchorT, false);
                burst->SetLocalScale({1, 1, 1});
                // The pool takes the burst back by itself after a second, so the routine need not
                // wait for it.
                pool->Despawn(burst, 1.0f);
            }
    SoundSFX::Play(SFXIndex::BuyBooster);
}

engine::Routine UIManager::HeartFlight(Ref<engine::Transform> icon, Vector3 from, Vector3 to,
                                       Ref<engine::Canvas> canvasRef) {
    co_await engine::NextFrame{};
    engine::World& w = GetWorld();
    engine::Transform* t = icon.Get();
    Vector3 fromWorld, toWorld;
    if (!t || !InCanvasWorld(canvasRef.Get(), from, to, fromWorld, toWorld)) co_return;
    // The heart bends 0.1 to a random side and 0.2 downwards before it heads for its anchor. The
    // waits below match the one second of the path.
    Vector3 bend = fromWorld + Vector3{RandomSign(w) * 0.1f, -0.2f, 0};
    engine::Tweens::Path(t, {bend, toWorld}, 1.0f).SetEase(curve);
    co_await engine::WaitSeconds(0.8);
    co_await engine::WaitSeconds(0.2);
    if (engine::SpawnPool* pool = UIPool(); pool && icon) pool->Despawn(icon.Get());
    SoundSFX::Play(SFXIndex::BuyBooster);
}

// The jumpPower argument serves as the nominal flight time in seconds, not as a height.
// Part2Flight takes a random part off it, so with 1 the icons fly for 0.5 to 1.0 s, within the
// final wait.
engine::Routine UIManager::ShowGetCoinEffectPart2(int getCoin, Vector3 fromViewPointPosition,
                                                  Vector3 toViewPointPosition, engine::Canvas* targetCanvas,
                                                  float jumpPower, FlyCallback callback) {
    // The flights look at the canvas a frame later, so they are given a reference that can tell
    // whether it still exists.
    Ref<engine::Canvas> canvasRef(targetCanvas);
    InputGate gate;
    gate.Close();
    BarState bar = BarState::ShowOverPopups(*this);
    int n = CoinPart2EffectCount(getCoin);
    if (holdOnUpdateCoin)
        if (auto* store = PlayerDataManager::Instance())
            if (UpdateCoin* c = updateCoin()) c->TweenTargetValue(store->Coin(), 0.6f + 0.2f * n, 0.6f);
    engine::Camera* cam = CanvasCamera(targetCanvas);
    Vector3 from = engine::ViewportToWorld(cam, fromViewPointPosition);
    Vector3 to = engine::ViewportToWorld(cam, toViewPointPosition);
    for (int i = 0; i < n; ++i) StartRoutine(Part2Flight(from, to, canvasRef, jumpPower));
    co_await engine::WaitSeconds(kFinalWait);
    gate.Open();
    bar.Restore(*this);
    holdOnUpdateCoin = false;
    if (callback) callback();
}

engine::Routine UIManager::Part2Flight(Vector3 from, Vector3 to, Ref<engine::Canvas> canvasRef,
                                       float jumpPower) {
    co_await engine::NextFrame{};
    engine::World& w = GetWorld();
    engine::Canvas* canvas = canvasRef.Get();
    engine::GameObject* made = canvas ? MakeOnCanvas(PrefabGetCoinEffect2, canvas, from) : nullptr;
    Ref<engine::GameObject> icon(made);
    // This can fall below zero for a small jumpPower: 0.3 less 0.45 is -0.15. The path is then
    // given 0 and Wait returns at once, leaving the fixed 0.2 s before the icon is removed.
    float d = jumpPower - FlightShortening(w);
    if (made) {
        Vector3 bend = from + Vector3{RandomSign(w) * RandomUpTo(w, 0.5f), -RandomUpTo(w, 0.1f), 0};
        engine::Tweens::Path(made->GetTransform(), {bend, to}, std::max(d, 0.0f)).SetEase(curve);
    }
    co_await Wait(d - 0.2f);
    co_await engine::WaitSeconds(0.2);
    DestroyIfAlive(icon);
    SoundSFX::Play(SFXIndex::GetCoinEnd);
    // The burst hangs on the coin anchor rather than on the canvas, so it follows the anchor and
    // does without the canvas altogether.
    engine::Transform* anchorT = trCoinPosition();
    if (!anchorT) co_return;
    engine::GameObject* burst = GetWorld().Instantiate(PrefabGetCoinEffect3);
    if (!burst) co_return;
    burst->SetLayerRecursively(anchorT->GetGameObject()->Layer());
    burst->GetTransform()->SetParent(anchorT, false);
    burst->GetTransform()->SetLocalPosition({0, 0, 0});
    co_await engine::WaitSeconds(kBurstSeconds);
    DestroyIfAlive(Ref<engine::GameObject>(burst));
    SoundSFX::Play(SFXIndex::GetCoinEnd);
}
