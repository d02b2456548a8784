/*
 * Registers the popup and banner templates and the Boot scene, whose builder creates the game's
 * managers and overlay canvases in code. Templates are registered as soon as RegisterBootScene is
 * called, while the scene's objects appear when the world runs the builder. Creation order matters
 * there, because start hooks follow it and some steps use objects made earlier. Two small view
 * components turn animator and skeleton state into the visible paint and curtain transitions in
 * each late frame.
 */
#include "core/BootScene.h"

#include <memory>

#include "buildup/BuildUpPopups.h"
#include "core/AnalyticsServiceHandler.h"
#include "core/LobbyManager.h"
#include "core/LocalizingStringManager.h"
#include "core/PlayerDataManager.h"
#include "core/SceneControlManager.h"
#include "core/SceneFirstLoad.h"
#include "core/UIModalLoading.h"
#include "core/UISceneLoading.h"
#include "engine/EventSystem.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "liveops/ADManager.h"
#include "liveops/AppEventManager.h"
#include "liveops/PopupDailyBonus.h"
#include "liveops/PopupShopCoin.h"
#include "liveops/PopupShopHeart.h"
#include "puzzle/PopupGameStart.h"
#include "puzzle/SpecManager.h"
#include "ui/SupportNotchScreenCanvasScaler.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

// Above every other canvas of the game.
constexpr int kOverlaySortingOrder = 30000;

// Creates a child that fills its parent, so full-screen layers follow the canvas size.
GameObject* Stretched(engine::World& w, const char* name, GameObject* parent) {
    GameObject* go = engine::CreateUIObject(w, name, parent);
    engine::RectOf(go)->StretchToParent();
    return go;
}

// The default white tint leaves the sprite's own colours unchanged.
engine::Image* AddImage(GameObject* go, const char* sprite, Color c = Color::White()) {
    auto* img = go->AddComponent<engine::Image>();
    img->sprite = sprite;
    img->color = c;
    return img;
}

// The paint roller's look: blueprint paper unrolls from the left behind a roller while the animator
// plays "Paint".
class PaintRollerView : public engine::Component {
public:
    // BuildTransitionCanvas fills these in. Nothing is drawn forward without the animator and the
    // paper, while the roller is optional.
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Image> paper;
    engine::Ref<GameObject> roller;

protected:
    void OnLateFrame() override {
        auto* a = animator.Get();
        auto* p = paper.Get();
        if (!a || !p) return;
        auto state = a->GetCurrentAnimatorStateInfo(0);
        // Outside Paint the paper is fully rolled up. The clamp keeps it fully unrolled if the
        // normalised time runs past 1.
        float t = state.IsName("Paint") ? engine::Clamp01(state.normalizedTime) : 0;
        p->SetFillAmount(t);
        if (auto* r = roller.Get()) {
            auto* rt = engine::RectOf(r);
            // Both anchors share the paper's fill fraction, so the roller rides on the paper's
            // edge: at t = 0.25 it stands a quarter of the way across, over the full height.
            rt->SetAnchorMin({t, 0});
            rt->SetAnchorMax({t, 1});
        }
    }
};

// The curtain's look: two halves that meet over "Close" and part over "Open", faded by the skeleton's
// colour.
class CurtainView : public engine::Component {
public:
    // The skeleton supplies only the clip, its timing and the colour; the two images are what is
    // seen.
    engine::Ref<engine::SkeletonAnimation> skeleton;
    engine::Ref<engine::Image> left;
    engine::Ref<engine::Image> right;

protected:
    void OnLateFrame() override {
        auto* s = skeleton.Get();
        if (!s) return;
        // 0 is fully open and 1 fully closed. With no clip on track 0, or one with another name,
        // the curtain counts as open.
        float closed = 0;
        if (auto e = s->GetCurrent(0)) {
            // A clip without length counts as finished, which also avoids dividing by zero.
            float p = e->duration > 0 ? engine::Clamp01(e->trackTime / e->duration) : 1;
            // Smoothstep, so the halves start and stop gently: a quarter of the way through the
            // clip they have covered only about 0.16 of their path.
            float eased = p * p * (3 - 2 * p);
            closed = e->animation == "Close" ? eased : e->animation == "Open" ? 1 - eased : 0;
        }
        // Moves a half through its horizontal anchors, as fractions of the parent's width, so the
        // curtain fits any canvas. The opacity comes from the skeleton's colour.
        auto place = [&](engine::Image* img, float from, float to) {
            if (!img) return;
            auto* rt = img->Rect();
            rt->SetAnchorMin({from, 0});
            rt->SetAnchorMax({to, 1});
            img->color.a = s->color.a;
        };
        // Open, the left half spans -0.5 to 0 and the right half 1 to 1.5, both outside the
        // parent. Closed, they span 0 to 0.5 and 0.5 to 1 and meet in the middle.
        place(left.Get(), -0.5f + 0.5f * closed, 0.5f * closed);
        place(right.Get(), 1 - 0.5f * closed, 1.5f - 0.5f * closed);
    }
};

// Builds one canvas with two layers, the modal veil and the scene-switch overlay, and stores the
// overlay in the given manager. The overlay holds four panels: plain colour, paint roller, curtain
// and first load.
void BuildTransitionCanvas(engine::World& w, SceneControlManager* manager) {
    GameObject* canvasGo = engine::CreateUIObject(w, "TransitionCanvas");
    auto* canvas = canvasGo->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = kOverlaySortingOrder;
    SupportNotchScreenCanvasScaler::FitPortrait(canvasGo);

    // The loading veil, under the scene-switch overlay.
    GameObject* veil = Stretched(w, "UIModalLoading", canvasGo);
    auto* veilGroup = veil->AddComponent<engine::CanvasGroup>();
    AddImage(veil, "", Color(0, 0, 0, 0.55f));
    GameObject* spinner = engine::CreateUIObject(w, "Spinner", veil);
    engine::RectOf(spinner)->SetSizeDelta({120, 120});
    AddImage(spinner, "UI/Loading/Spinner");
    auto* modal = veil->AddComponent<UIModalLoading>();
    modal->PanelObject = veilGroup;
    veil->SetActive(false);

    GameObject* overlay = Stretched(w, "UISceneLoading", canvasGo);
    auto* loading = overlay->AddComponent<UISceneLoading>();
    manager->sceneChangeLoading = loading;

    GameObject* color = Stretched(w, "Color", overlay);
    // Each of the four panels carries a CanvasGroup, so its opacity can be changed as a whole.
    color->AddComponent<engine::CanvasGroup>();
    AddImage(color, "", Color::Black());

    GameObject* roller = Stretched(w, "PaintRoller", overlay);
    roller->AddComponent<engine::CanvasGroup>();
    auto* animator = roller->AddComponent<engine::Animator>();
    animator->AddState("Idle", 1, true);
    // PaintRollerView tests for this state name. The state does not loop and lasts 1.5 seconds,
    // which is the time the paper takes to unroll at normal speed.
    animator->AddState("Paint", 1.5f, false);
    animator->AddTransition("", "Paint", "Paint");
    GameObject* paperGo = Stretched(w, "Paper", roller);
    auto* paper = AddImage(paperGo, "UI/Transition/BlueprintPaper");
    // Filled mode makes fillAmount uncover the paper sideways instead of squeezing it. It starts
    // at 0, so no paper shows before the view's first update.
    paper->type = engine::ImageType::Filled;
    paper->fillMethod = engine::FillMethod::Horizontal;
    paper->fillAmount = 0;
    GameObject* rollerGo = engine::CreateUIObject(w, "Roller", roller);
    // The height is 0 here because PaintRollerView stretches the anchors from bottom to top; only
    // the width is fixed.
    engine::RectOf(rollerGo)->SetSizeDelta({96, 0});
    AddImage(rollerGo, "UI/Transition/PaintRoller");
    auto* rollerView = roller->AddComponent<PaintRollerView>();
    rollerView->animator = animator;
    rollerView->paper = paper;
    rollerView->roller = rollerGo;

    GameObject* curtain = Stretched(w, "Curtain", overlay);
    curtain->AddComponent<engine::CanvasGroup>();
    auto* skeleton = curtain->AddComponent<engine::SkeletonAnimation>();
    auto data = std::make_shared<engine::SkeletonData>();
    // CurtainView compares against these two names and divides by these lengths, so a renamed clip
    // would leave the curtain open.
    data->animations = {{"Close", 1.7f}, {"Open", 1.7f}};
    skeleton->SetSkeletonData(data);
    auto* curtainView = curtain->AddComponent<CurtainView>();
    curtainView->skeleton = skeleton;
    curtainView->left = AddImage(Stretched(w, "CurtainLeft", curtain), "UI/Transition/CurtainLeft");
    curtainView->right = AddImage(Stretched(w, "CurtainRight", curtain), "UI/Transition/CurtainRight");

    GameObject* first = Stretched(w, "FirstLoad", overlay);
    first->AddComponent<engine::CanvasGroup>();
    AddImage(first, "UI/Loading/FirstLoadBackground");
    GameObject* title = engine::CreateUIObject(w, "Title", first);
    auto* titleRect = engine::RectOf(title);
    titleRect->SetSizeDelta({640, 160});
    titleRect->SetAnchoredPosition({0, 120});
    auto* text = title->AddComponent<engine::Text>();
    text->text = "Vren";
    text->font = "FontTitle";
    text->fontSize = 120;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->color = Color(1, 0.97f, 0.9f, 1);
    GameObject* mark = engine::CreateUIObject(w, "Mark", first);
    engine::RectOf(mark)->SetSizeDelta({200, 200});
    engine::RectOf(mark)->SetAnchoredPosition({0, -140});
    AddImage(mark, "UI/Loading/FirstLoadMark");

    // Gives the overlay component its panels; a new transition panel has to be added here as well
    // as built above.
    loading->ObjectPanels = {color, roller, curtain, first};
    overlay->SetActive(false);
}

// The boot's loading screen: a full-screen canvas under the transition overlay with the download text
// and the character picture; the first-load transition fades it out and destroys it.
void BuildLoadingScreen(engine::World& w, SceneFirstLoad* boot) {
    GameObject* canvasGo = engine::CreateUIObject(w, "objLoading");
    auto* canvas = canvasGo->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = kOverlaySortingOrder - 1;
    SupportNotchScreenCanvasScaler::FitPortrait(canvasGo);
    // Lets the whole screen, background, picture and text, fade as one.
    canvasGo->AddComponent<engine::CanvasGroup>();
    AddImage(Stretched(w, "Background", canvasGo), "UI/Loading/FirstLoadBackground");
    GameObject* character = engine::CreateUIObject(w, "objCharacter", canvasGo);
    // The picture has the same sprite, size and offset as Mark in the overlay's first-load panel,
    // and the backgrounds match too. Change both together, or the picture jumps when one screen
    // gives way to the other.
    engine::RectOf(character)->SetSizeDelta({200, 200});
    engine::RectOf(character)->SetAnchoredPosition({0, -140});
    AddImage(character, "UI/Loading/FirstLoadMark");
    GameObject* label = engine::CreateUIObject(w, "txtDownload", canvasGo);
    auto* labelRect = engine::RectOf(label);
    labelRect->SetSizeDelta({640, 60});
    labelRect->SetAnchoredPosition({0, -320});
    auto* text = label->AddComponent<engine::Text>();
    text->fontSize = 32;
    text->alignment = engine::TextAnchor::MiddleCenter;
    // SceneFirstLoad gets at the screen through these three references.
    boot->objLoading = canvasGo;
    boot->objCharacter = character;
    boot->txtDownload = text;
}

}  // namespace
#include "liveops/PopupCrossPromotion.h"
#include "liveops/PopupPiggyBank.h"
#include "liveops/PopupStarterPack.h"
#include "liveops/SeasonEventPopups.h"
#include "ui/BannerTemplates.h"
#include "ui/CurrencyBar.h"
#include "ui/PopupManager.h"
#include "ui/PopupTemplates.h"
#include "ui/RewardEffects.h"
#include "ui/UIManager.h"

void RegisterBootScene(engine::World& world, BootRoot bootRoot) {
    RegisterPopupTemplates(world);
    RegisterBannerTemplates(world);
    // The level start popup opens from the lobby.
    PopupGameStart::RegisterTemplate(world);
    QelBuildUp::RegisterBuildUpPopups(world);
    // The shops open from the currency bar in both scenes; the coin shop is also the lobby's shop page.
    PopupShopCoin::RegisterTemplate(world);
    PopupShopHeart::RegisterTemplate(world);
    // The lobby shows its daily bonus icon once the wheel's template is registered.
    PopupDailyBonus::RegisterTemplate(world);
    PopupStarterPack::RegisterTemplate(world);
    RegisterPiggyBankTemplates(world);
    RegisterSeasonEventTemplates(world);
    // Replaces the framework's plain cross-promotion popup with the one that shows the promoted picture.
    RegisterCrossPromotionPopupTemplate(world);
    // The builder runs later, after this function may have returned, so bootRoot is captured by
    // value.
    world.RegisterScene("Boot", [bootRoot](engine::World& w, engine::Scene&) {
        // First: hooks run in creation order, and the boot must subscribe to the store before the
        // store's start hook raises its one load-complete event.
        if (bootRoot == BootRoot::Run) {
            // With another BootRoot value the scene still gets its managers, but neither the boot
            // component nor the loading screen.
            auto* boot = w.CreateGameObject("SceneFirstLoad")->AddComponent<SceneFirstLoad>();
            BuildLoadingScreen(w, boot);
        }
        w.CreateGameObject("EventSystem")->AddComponent<engine::EventSystem>();
        // Has to exist before the transition canvas, which stores its overlay in this manager.
        auto* manager = w.CreateGameObject("SceneControlManager")->AddComponent<SceneControlManager>();
        BuildTransitionCanvas(w, manager);
        w.CreateGameObject("LocalizingStringManager")->AddComponent<LocalizingStringManager>();
        PopupManager::CreateWithCamera(w);
        BuildBannerManager(w);
        w.CreateGameObject("SpecManager")->AddComponent<SpecManager>();
        w.CreateGameObject("AppEventManager")->AddComponent<AppEventManager>();
        // Created before the currency bar and the reward effects, since both builders take it as
        // an argument.
        auto* ui = w.CreateGameObject("UIManager")->AddComponent<UIManager>();
        // The veil was switched off when it was built, so the search must include inactive
        // objects. It also has to come after BuildTransitionCanvas, or there is no veil to find.
        ui->modalLoading = w.FindObjectOfType<UIModalLoading>(true);
        BuildCurrencyBar(w, ui);
        BuildRewardEffects(w, ui);
        // Made before the lobby and analytics objects, so its start hook runs ahead of theirs; the
        // analytics setup takes the device id from this class.
        w.CreateGameObject("PlayerDataManager")->AddComponent<PlayerDataManager>();
        w.CreateGameObject("LobbyManager")->AddComponent<LobbyManager>();
        w.CreateGameObject("AnalyticsServiceHandler")->AddComponent<AnalyticsServiceHandler>();
        // Its start hook loads the ads, so they are ready before anything asks for one.
        w.CreateGameObject("ADManager")->AddComponent<ADManager>();
    });
}
