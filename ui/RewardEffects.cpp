/*
 * Prepares what is shown when rewards are given: object templates, icon names, curves, an effect
 * layer with its own camera, and spawn pools. BuildRewardEffects first registers the templates,
 * writing the currency template names into the UIManager's fields, then creates the layer under
 * the manager's object and stores its canvas and landing positions there. Pools and the overlay
 * refer to templates by name, so a renamed template has to be changed at each use. The object
 * layer is applied to the finished tree as the last step.
 */
#include "ui/RewardEffects.h"

#include <memory>
#include <string>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/pool/SpawnPool.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "liveops/SeasonEventData.h"
#include "ui/EmptyStubs.h"
#include "ui/ItemEffect.h"
#include "ui/MainCharView.h"
#include "ui/NamedPools.h"
#include "ui/ParticleScreenScaler.h"
#include "ui/SupportNotchScreenCanvasScaler.h"
#include "ui/UIManager.h"
#include "ui/UIOverlayEffectManager.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

// The effect layer's own object layer, so that its camera draws nothing of the other UI layers' sprites
// and particles (and they nothing of its).
constexpr int kEffectLayer = 7;
// Over the bar and the popups: flying rewards are the last thing drawn.
constexpr float kEffectCameraDepth = 14;

// A null parent makes the picture the root of a template; otherwise the caller places it after
// this returns.
GameObject* Picture(engine::World& w, const std::string& name, GameObject* parent, const std::string& sprite,
                    Vector2 size, Color tint = Color::White()) {
    GameObject* go = engine::CreateUIObject(w, name, parent);
    engine::RectOf(go)->SetSizeDelta(size);
    auto* img = go->AddComponent<engine::Image>();
    img->sprite = sprite;
    img->color = tint;
    img->preserveAspect = true;
    return go;
}

// A looping pulse, played whenever the object is shown.
void Pulse(GameObject* go, float to, float seconds) {
    auto* a = go->AddComponent<engine::TweenAnimation>();
    a->kind = engine::TweenAnimation::Kind::Scale;
    a->useFrom = true;
    a->from = {0.8f, 0.8f, 1};
    a->to = {to, to, 1};
    a->duration = seconds;
    // Runs without end, there and back: with 0.35 seconds a pass, one full beat takes 0.7 seconds.
    a->loops = -1;
    a->loopType = engine::LoopType::Yoyo;
    a->ease = engine::Ease::InOutSine;
}

// A burst: grows from small and fades out over its life.
void BurstMotion(GameObject* go, float seconds) {
    // Two tweens of equal length run side by side, so the picture reaches its full size of 1.5
    // just as it becomes invisible.
    auto* grow = go->AddComponent<engine::TweenAnimation>();
    grow->kind = engine::TweenAnimation::Kind::Scale;
    grow->useFrom = true;
    grow->from = {0.4f, 0.4f, 1};
    grow->to = {1.5f, 1.5f, 1};
    grow->duration = seconds;
    grow->ease = engine::Ease::OutQuad;
    auto* fade = go->AddComponent<engine::TweenAnimation>();
    fade->kind = engine::TweenAnimation::Kind::Custom;
    fade->duration = seconds;
    fade->ease = engine::Ease::InQuad;
    // The alpha is put back to 1 before the fade is made. An earlier run leaves it at 0, so
    // without this an object shown again would stay invisible.
    fade->customBuilder = [](engine::TweenAnimation& self) {
        auto* img = self.GetGameObject()->GetComponent<engine::Image>();
        if (img) img->color.a = 1;
        return engine::UiTweens::Fade(img, 0, self.duration);
    };
}

// What sets one currency apart: the key ends its template names, the icon is the sprite that
// flies, and the glow tints the picture at the source.
struct CurrencyLook {
    const char* key;
    const char* icon;
    Color glow;
};

// Glow at the source, flying icon and landing burst of one currency.
void RegisterCurrencyTemplates(engine::World& w, const CurrencyLook& c, std::string& glowName,
                               std::string& iconName, std::string& burstName) {
    // The names go back to the caller through the references. Key "Coin" gives
    // "FX/GetEffect1_Coin", "FX/GetEffect2_Coin" and "FX/GetEffect3_Coin".
    glowName = std::string("FX/GetEffect1_") + c.key;
    iconName = std::string("FX/GetEffect2_") + c.key;
    burstName = std::string("FX/GetEffect3_") + c.key;
    // Copied out of c because the template functions may run long after this call, when the
    // temporary behind the reference no longer exists. For the same reason the lambdas capture by
    // value.
    std::string icon = c.icon;
    Color glow = c.glow;
    w.RegisterTemplate(glowName, [glowName, glow](engine::World& world) {
        GameObject* go = Picture(world, glowName, nullptr, "FX/Reward/Glow", {220, 220}, glow);
        Pulse(go, 1.15f, 0.35f);
        return go;
    });
    w.RegisterTemplate(iconName, [iconName, icon](engine::World& world) {
        return Picture(world, iconName, nullptr, icon, {64, 64});
    });
    w.RegisterTemplate(burstName, [burstName](engine::World& world) {
        GameObject* go = Picture(world, burstName, nullptr, "FX/Reward/Burst", {110, 110});
        BurstMotion(go, 0.5f);
        return go;
    });
}

void RegisterItemTemplates(engine::World& w) {
    w.RegisterTemplate("ItemEffect", [](engine::World& world) {
        // The sprite is left empty; the component gets the image and the count label below, so one
        // template can serve different items.
        GameObject* go = Picture(world, "ItemEffect", nullptr, "", {96, 96});
        auto* effect = go->AddComponent<ItemEffect>();
        effect->img = go->GetComponent<engine::Image>();
        GameObject* countGo = engine::CreateUIObject(world, "txtCount", go);
        engine::RectOf(countGo)->SetSizeDelta({120, 40});
        engine::RectOf(countGo)->SetAnchoredPosition({30, -38});
        auto* count = countGo->AddComponent<engine::Text>();
        count->fontSize = 30;
        count->alignment = engine::TextAnchor::MiddleCenter;
        count->color = Color(0.36f, 0.22f, 0.1f, 1);
        effect->txtCount = count;
        return go;
    });
    w.RegisterTemplate("Eff_Get_Item03", [](engine::World& world) {
        GameObject* go = Picture(world, "Eff_Get_Item03", nullptr, "FX/Reward/ItemBurst", {150, 150});
        BurstMotion(go, 0.6f);
        // Sparks thrown out of the burst, sized to the screen.
        GameObject* sparks = world.CreateGameObject("Sparks", go);
        auto* ps = sparks->AddComponent<engine::ParticleSystem>();
        ps->duration = 0.6f;
        ps->burstCount = 14;
        // No steady stream: the 14 sparks come from the burst alone. Each lives 0.55 seconds, a
        // little less than the 0.6 second burst picture.
        ps->emissionRate = 0;
        ps->startLifetime = 0.55f;
        ps->startSpeed = 2.2f;
        ps->startSize = 0.12f;
        ps->startColor = Color(1.0f, 0.92f, 0.45f, 1);
        ps->gravity = {0, -3, 0};
        go->AddComponent<ParticleScreenScaler>();
        return go;
    });
    // Ribbons and confetti raining over the screen for the overlay effect layer.
    w.RegisterTemplate("FX/RibbonFireworks", [](engine::World& world) {
        GameObject* root = engine::CreateUIObject(world, "FX/RibbonFireworks");
        engine::RectOf(root)->SetSizeDelta({720, 1280});
        const char* pieces[] = {"FX/Ribbon/Confetti", "FX/Ribbon/Popper", "FX/Reward/Burst",
                                "FX/Ribbon/Ribbon"};
        for (int i = 0; i < 14; ++i) {
            float x = -320 + 640 * static_cast<float>((i * 7) % 14) / 13.0f;
            // The four sprites take turns, so 14 pieces use the first two four times and the last
            // two three times.
            GameObject* piece = Picture(world, "Piece", root, pieces[i % 4], {84, 84});
            // Start heights cycle through 700, 760 and 820. The top edge is at 640 and a piece
            // reaches 42 below its centre, so even the lowest starts out of view.
            engine::RectOf(piece)->SetAnchoredPosition({x, 700 + 60 * static_cast<float>(i % 3)});
            auto* fall = piece->AddComponent<engine::TweenAnimation>();
            fall->kind = engine::TweenAnimation::Kind::LocalMove;
            // The target is an offset from the piece's own start: one at 820 ends at -680, its
            // centre past the bottom edge at -640. Even pieces drift right and odd ones left, and
            // their spin is reversed in the same way.
            fall->relative = true;
            fall->to = {(i % 2 == 0 ? 40.0f : -40.0f), -1500, 0};
            fall->duration = 2.4f + 0.05f * static_cast<float>(i % 5);
            // Pieces start 0.06 seconds apart. The last one waits 0.78 seconds and falls for 2.55,
            // so the rain lasts about 3.3 seconds.
            fall->delay = 0.06f * static_cast<float>(i);
            fall->ease = engine::Ease::InQuad;
            auto* spin = piece->AddComponent<engine::TweenAnimation>();
            spin->kind = engine::TweenAnimation::Kind::LocalRotate;
            spin->to = {i % 2 == 0 ? 360.0f : -360.0f, 0, 0};
            spin->duration = 1.2f;
            spin->loops = -1;
            spin->ease = engine::Ease::Linear;
        }
        return root;
    });
}

// A host character: a face that follows the expression on its skeleton's track 0, with a hat of its own.
void RegisterMainCharacters(engine::World& w) {
    // One set of animation names and lengths serves both characters. Each template function holds
    // a shared pointer to it, which keeps it alive after this function returns.
    auto data = std::make_shared<engine::SkeletonData>();
    data->animations = {{"Normal", 2.0f},  {"Idle01", 2.0f},      {"Idle02", 2.4f},
                        {"Idle03", 2.8f},  {"Smile01", 1.6f},     {"Smile02", 1.8f},
                        {"Smile03", 2.0f}, {"Surprised01", 1.2f}, {"Surprised02", 1.4f}};
    for (int no : {1, 2}) {
        // The character pool asks for its names through this same call, so the two agree as long
        // as it returns the same name both times.
        std::string name = SeasonEventData::GetSpawnedMainCharName(no);
        std::string hat = no == 1 ? "Char/Hat1" : "Char/Hat2";
        // Dressed for the season while one runs.
        if (SeasonEventData::CurrentSeasonEvent() == SeasonEventType::Halloween) hat += "_Halloween";
        // The hat is chosen at registration and captured by value, so a season that begins later
        // does not change characters built from this template.
        w.RegisterTemplate(name, [name, hat, data](engine::World& world) {
            GameObject* root = engine::CreateUIObject(world, name);
            engine::RectOf(root)->SetSizeDelta({300, 360});
            GameObject* body = Picture(world, "Body", root, "Char/Body", {260, 180});
            engine::RectOf(body)->SetAnchoredPosition({0, -90});
            GameObject* face = Picture(world, "Face", root, "Char/Face/Normal", {220, 220});
            engine::RectOf(face)->SetAnchoredPosition({0, 50});
            GameObject* hatGo = Picture(world, "Hat", root, hat, {170, 140});
            engine::RectOf(hatGo)->SetAnchoredPosition({0, 170});
            // The skeleton object carries no picture of its own; the view gets it together with
            // the face image.
            GameObject* skeletonGo = world.CreateGameObject("Skeleton", root);
            auto* skeleton = skeletonGo->AddComponent<engine::SkeletonAnimation>();
            skeleton->SetSkeletonData(data);
            auto* view = root->AddComponent<MainCharView>();
            view->skeleton = skeleton;
            view->face = face->GetComponent<engine::Image>();
            // The figure is the face's transform and not the root. Body and hat are its siblings,
            // so moving or scaling the figure leaves them where they are.
            view->figure = face->GetTransform();
            return root;
        });
    }
}

// Both anchors are the same point, so the rect does not stretch with the canvas and pos is an
// offset from that point. Anchor {0.5, 0} with {240, 130} lies 240 right of the bottom middle and
// 130 up.
GameObject* Anchor(engine::World& w, const char* name, GameObject* canvas, Vector2 anchor, Vector2 pos) {
    GameObject* go = engine::CreateUIObject(w, name, canvas);
    auto* rt = engine::RectOf(go);
    rt->SetAnchors(anchor, anchor);
    rt->SetAnchoredPosition(pos);
    rt->SetSizeDelta({10, 10});
    return go;
}

engine::SpawnPool* MakePool(engine::World& w, GameObject* parent, const char* name,
                            std::vector<engine::SpawnPool::Prefab> prefabs) {
    // The scope lasts until the return, so the pool's name and prefab list are filled in while it
    // is still open.
    engine::World::BuildScope scope(w);
    auto* pool = w.CreateGameObject(name, parent)->AddComponent<engine::SpawnPool>();
    pool->poolName = name;
    pool->prefabs = std::move(prefabs);
    return pool;
}

}  // namespace

void BuildRewardEffects(engine::World& w, UIManager* ui) {
    // Without a manager nothing happens at all, not even the registration of templates, since
    // their names are stored in its fields.
    if (!ui) return;
    RegisterCurrencyTemplates(w, {"Coin", "Reward/Coin", Color(1.0f, 0.85f, 0.3f, 0.9f)},
                              ui->PrefabGetCoinEffect1, ui->PrefabGetCoinEffect2, ui->PrefabGetCoinEffect3);
    RegisterCurrencyTemplates(w, {"SoftCoin", "Reward/SoftCoin", Color(1.0f, 0.95f, 0.55f, 0.9f)},
                              ui->PrefabGetSoftCoinEffect1, ui->PrefabGetSoftCoinEffect2,
                              ui->PrefabGetSoftCoinEffect3);
    RegisterCurrencyTemplates(w,
                              {"SeasonEventCoin", "Reward/SeasonEventCoin", Color(1.0f, 0.6f, 0.25f, 0.9f)},
                              ui->PrefabSeasonEventCoinEffect1, ui->PrefabGetSeasonEventCoinEffect2,
                              ui->PrefabGetSeasonEventCoinEffect3);
    RegisterItemTemplates(w);
    RegisterMainCharacters(w);

    // The icon of each reward kind; entry i is kind i + 1, gaps are kinds the game no longer has.
    ui->SpriteRewardItemType = {
        "Reward/Coin",
        "Reward/BonusSimpleBomb",
        "Reward/BonusHBomb",
        "Reward/BonusMissile",
        "Reward/BonusRainbowBomb",
        "",
        "Reward/BoosterHammer",
        "Reward/BoosterCandyPack",
        "",
        "",
        "Reward/UnlimitPreBomb",
        "Reward/UnlimitPreBomb",
        "Reward/UnlimitPreBomb",
        "",
        "",
        "Reward/BoosterShuffle",
        "Reward/BoosterHBomb",
        "Reward/BoosterVBomb",
        "Reward/PreBoosterBomb",
        "Reward/PreBoosterBomb",
        "Reward/PreBoosterBomb",
        "Reward/SoftCoin",
        "",
        "",
        "",
        "Reward/UnlimitHeart",
        "Reward/Heart",
        "Reward/UnlimitHeart",
        "Reward/SeasonEventCoin",
        "Reward/LevelUpItem",
    };
    // Copied once the first list is complete, so both start out equal. The empty entries hold
    // places: without the one at index 5, "Reward/BoosterHammer" would slip from kind 7 to kind 6
    // and the kinds after it would shift too.
    ui->SpriteRewardItemTypeB = ui->SpriteRewardItemType;
    // A mirrored pair over the same range from 0 to 1: the first rises from 0 to 1, the second
    // falls from 1 to 0.
    ui->curve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    ui->reverseCurve = engine::AnimationCurve::EaseInOut(0, 1, 1, 0);

    // The effect layer: a canvas of its own camera over every other layer, at the same place as the bar's
    // camera so that the two share one world.
    GameObject* layer = w.CreateGameObject("EffectLayer", ui->GetGameObject());
    auto* camera = w.CreateGameObject("EffectCamera", layer)->AddComponent<engine::Camera>();
    camera->depth = kEffectCameraDepth;
    // This camera draws after the others, so clearing the colour would wipe out the screens
    // beneath the effects.
    camera->clearColor = false;
    // The mask is a bit per layer: 1 << 7 is 128, layer 7 alone. It matches the tree only because
    // the last step below moves it to that layer.
    camera->cullingMask = 1 << kEffectLayer;
    GameObject* canvasGo = engine::CreateUIObject(w, "EffectCanvas", layer);
    auto* canvas = canvasGo->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = camera;
    canvas->planeDistance = 100;
    auto* scaler = canvasGo->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {720, 1280};
    scaler->matchWidthOrHeight = 1;
    // The 0 goes into the notch component's own field; the scaler's field was set to 1 just above.
    canvasGo->AddComponent<SupportNotchScreenCanvasScaler>()->matchWidthOrHeight = 0;
    ui->canvasEffect = canvas;
    ui->transformEffect = canvasGo->GetTransform();
    // Where item icons land in a level: the HUD's item button at the bottom right.
    ui->listIngameItemPosition = {
        Anchor(w, "IngameItemPosition", canvasGo, {0.5f, 0}, {240, 130})->GetTransform()};
    // Both position fields are lists, here with a single entry each.
    ui->listCenterPosition = {Anchor(w, "CenterPosition", canvasGo, {0.5f, 0.5f}, {0, 0})->GetTransform()};

    // The celebration layer over the effects: on only while a celebration shows.
    GameObject* overlay = engine::CreateUIObject(w, "UIOverlayEffect", canvasGo);
    engine::RectOf(overlay)->StretchToParent();
    auto* overlayEffects = overlay->AddComponent<UIOverlayEffectManager>();
    overlayEffects->posParent = overlay->GetTransform();
    overlayEffects->uiCamera = camera;
    // Has to be spelled exactly as RegisterItemTemplates registers it.
    overlayEffects->PrefabEffectRibbonFireworks = "FX/RibbonFireworks";
    ui->tutorialBlockerEvent = layer->AddComponent<TutorialBlockerEvent>();

    GameObject* pools = w.CreateGameObject("Pools", layer);
    pools->AddComponent<CheckPoolData>();
    // These names also have to match the registered templates.
    MakePool(w, pools, kUIPoolName, {{"ItemEffect", 3}, {"Eff_Get_Item03", 0}});
    MakePool(
        w, pools, kCharPoolName,
        {{SeasonEventData::GetSpawnedMainCharName(1), 1}, {SeasonEventData::GetSpawnedMainCharName(2), 1}});
    // The build-up registers its task rows and build effects under these names.
    MakePool(w, pools, kBuildUpPoolName, {{"TaskListA", 0}, {"TaskListB", 0}});
    // Kept last because it works on the tree as it stands now. An object added under the layer
    // afterwards would not be covered by this call, and the effect camera draws layer 7 only.
    layer->SetLayerRecursively(kEffectLayer);
}
