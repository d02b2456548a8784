// The finished-episode replay: the manager's entry points and the replay and blueprint components.
#include <utility>

#include "buildup/AnimateEpisodeEnding.h"
#include "buildup/BuildUpManager.h"
#include "buildup/EpisodeTemplate.h"
#include "core/PlayerDataManager.h"
#include "core/SceneControlManager.h"
#include "core/UISceneLoading.h"
#include "core/Utils.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/packages/ContentPackage.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/SceneRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"
#include "ui/PopupTemplates.h"
#include "ui/SoundSFX.h"
#include "ui/UIManager.h"

namespace QelBuildUp {

namespace {

// The replay stands far to the right of the room, so the room's camera never sees the copy.
const engine::Vector3 kReplayOrigin{60000, 0, 0};
// As far to the left of the room as the replay stands to the right, which keeps the blueprint
// apart from both.
const engine::Vector3 kBlueprintOrigin{-60000, 0, 0};
// Over the popups (11) and under the currency bar over popups (13): the list a look-back starts from waits
// underneath.
constexpr float kReplayCameraDepth = 12;
constexpr int kCloseSortingOrder = 500;
constexpr int kUiLayer = 5;

UISceneLoading* Overlay() {
    SceneControlManager* scenes = SceneControlManager::InstanceIfAny();
    return scenes ? scenes->sceneChangeLoading.Get() : nullptr;
}

void InputOn(bool on) {
    UIManager* ui = UIManager::InstanceIfAny();
    if (!ui) return;
    if (on)
        ui->EnableEventSystem();
    else
        ui->DisableEventSystem();
}

engine::ISoundPlayer* Sound(engine::World& w) {
    return w.GetService<engine::ISoundPlayer>();
}

}  // namespace

// ---- the manager's entry points

void BuildUpManager::StartAnimateEpisodeEnding() {
    StartRoutine(animateEpisodeEnding());
}

// Plays the replay through to its end, without a close button, and then raises DialogComplete. The
// manager is held by a Ref because it may be gone by the time the replay calls back.
engine::Routine BuildUpManager::animateEpisodeEnding() {
    engine::Ref<BuildUpManager> self(this);
    co_await StartReplay(
        true,
        [self] {
            if (self) self->CompleteEpisodeEnding();
        },
        nullptr);
}

// Passing the callback in the first slot makes this a replay that plays to its end by itself; the
// callback runs after that.
void BuildUpManager::LookCurrentEpisode(std::function<void()> callback) {
    StartRoutine(StartReplay(true, std::move(callback), nullptr));
}

// Passing the callback in the second slot makes this a look-back, which stays until its skip
// button is pressed. Input is therefore left on.
void BuildUpManager::LookPrevEpisode() {
    engine::Ref<BuildUpManager> self(this);
    StartRoutine(StartReplay(false, nullptr, [self] {
        if (self) self->PrevSkipEndCallback();
    }));
}

void BuildUpManager::CompleteEpisodeEnding() {
    OnDispatcherBuideUp.Invoke(eBuildEventType::DialogComplete);
}

// Called when a look-back ends. The cached bundle is unloaded first, and then the episode the
// player is on is loaded through the same cachedAssetbundle member.
void BuildUpManager::PrevSkipEndCallback() {
    UnloadCachedBundle();
    PlayerDataManager* player = PlayerDataManager::Instance();
    LoadEpisodeDataFromAssetBundle(player->PlayingEpisodeNo, cachedAssetbundle);
}

// Covers the screen with black, creates the replay behind it and fades the cover out again. The
// callback decides the mode: with callBack the replay is a look-back, otherwise episodeCallBack
// runs when it has played out; if both are given only callBack is kept.
engine::Routine BuildUpManager::StartReplay(bool inputOff, std::function<void()> episodeCallBack,
                                            std::function<void()> callBack) {
    if (inputOff) InputOn(false);
    engine::Ref<UISceneLoading> overlay(Overlay());
    if (overlay)
        co_await overlay->StartSceneChangeEffect(SceneChangeEffect::Color, engine::Color(0, 0, 0, 1));
    engine::GameObject* go = GetWorld().Instantiate(PrefabAnimateEpisodeEnding);
    AnimateEpisodeEnding* replay = go ? go->GetComponent<AnimateEpisodeEnding>() : nullptr;
    if (replay) {
        if (callBack)
            replay->CallBack = std::move(callBack);
        else
            replay->EpisodeCallBack = std::move(episodeCallBack);
    } else {
        // Without a replay nothing would ever call back, so input is restored and the callback
        // runs at once; the caller's flow goes on as if the replay had ended.
        engine::Log::Warning("the replay template " + PrefabAnimateEpisodeEnding + " is missing");
        if (go) GetWorld().Destroy(go);
        InputOn(true);
        if (callBack)
            callBack();
        else if (episodeCallBack)
            episodeCallBack();
    }
    // The fade runs as UIManager's routine and is not awaited, so StartReplay ends without waiting
    // for the cover to clear.
    if (overlay)
        if (UIManager* ui = UIManager::InstanceIfAny()) ui->StartRoutine(overlay->FadeOut(nullptr));
}

// Builds a second instance of the episode template under parent, so the replay can change pictures
// without touching the room. The cached package is used if it has the template, else the local one
// is loaded; the result is null when no episode is on screen or neither package has it.
EpisodePrefab* BuildUpManager::MakeEpisodeCopy(engine::GameObject* parent) {
    EpisodePrefab* shown = episodePrefab.Get();
    if (!shown) return nullptr;
    const std::string name = GetEpisodeTemplateName(EpisodeNo);
    std::shared_ptr<engine::ContentPackage> package = cachedAssetbundle;
    if (!package || !package->LoadTemplate(name)) {
        // The shipped file's place comes from the bundle manager; it needs no initialising for that.
        if (!Abm) SetUpBundleManager();
        package = LoadLocalEpisodeBundle(EpisodeNo);
    }
    if (!package || !package->LoadTemplate(name)) return nullptr;
    EpisodePrefab* copy = InstantiateEpisodeTemplate(GetWorld(), *package, name, parent);
    if (!copy) return nullptr;
    // Zero relative to the parent, so the copy stands at the replay's own far-off place.
    copy->GetGameObject()->GetTransform()->SetLocalPosition({0, 0, 0});
    copy->GetGameObject()->SetActive(true);
    return copy;
}

// If the template or its component is missing, onComplete runs at once, so the caller does not
// wait for an effect that never comes.
void BuildUpManager::StartAnimateEpisodeBlueprintEffect(std::function<void()> onComplete) {
    engine::GameObject* go = GetWorld().Instantiate(PrefabAnimateEpisodeBlueprint);
    auto* effect = go ? go->GetComponent<AnimateEpisodeBlueprint>() : nullptr;
    if (!effect) {
        if (go) GetWorld().Destroy(go);
        if (onComplete) onComplete();
        return;
    }
    effect->onCompleteEvent = std::move(onComplete);
}

// ---- the replay

void AnimateEpisodeEnding::OnStarted() {
    if (engine::Canvas* c = cvClose.Get()) c->GetGameObject()->SetActive(false);
    if (engine::GameObject* s = ObjStep1.Get()) s->SetActive(true);
    if (engine::GameObject* s = ObjStep2.Get()) s->SetActive(false);
    StartRoutine(DoAnimation());
}

engine::Routine AnimateEpisodeEnding::DoAnimation() {
    co_await DoStep1BuildHistory();
}

// Replays the building of the episode: the objects are put back to their base pictures, then get
// their variant, motion and sound in build order, one per kObjectSeconds, and at the end the
// particles play together. The camera meanwhile widens from a closer view.
engine::Routine AnimateEpisodeEnding::DoStep1BuildHistory() {
    BuildUpManager* manager = BuildUpManager::Instance();
    engine::World& w = GetWorld();
    // Muted here and given back by ActionNextSetp, which also stops the sound kept in _bgm.
    if (engine::ISoundPlayer* sound = Sound(w)) sound->SetMusicVolume(0);
    _bgm = SoundSFX::Play(SFXIndex::EpisodeEndingBGM, true);

    engine::Camera* cam = Step1Cam.Get();
    engine::Camera* room = manager->EpisodeCamera.Get();
    if (!room) room = engine::Camera::Main(&w);
    if (cam && room) {
        cam->orthographicSize = room->orthographicSize;
        cam->backgroundColor = room->backgroundColor;
    }
    EpisodePrefab* copy = ObjStep1 ? manager->MakeEpisodeCopy(ObjStep1.Get()) : nullptr;
    if (!copy) {
        engine::Log::Warning("episode " + std::to_string(BuildUpManager::EpisodeNo) +
                             ": no replay, the copy did not load");
        SkipReplay();
        co_return;
    }
    // Tested again after waits, because order and the objects it points to belong to the copy.
    copy_ = copy;
    const std::vector<EpisodePrefabData*>& order = copy->GetSortedDataByBuildOrder();
    // Object 100 is set to its base look here and gets particles later, but the variant loop
    // passes over it; object 0 is left alone throughout.
    for (EpisodePrefabData* d : order) {
        if (d->index == 0) continue;
        d->SetBaseImage();
        d->ActionFXSleep();
    }

    if (cam) {
        const float size = cam->orthographicSize;
        engine::Ref<engine::Camera> camRef(cam);
        // Starts at 70 percent of the size, 700 for a size of 1000, and eases out to the full size
        // over a time that grows with the number of objects. Setting the size at once below keeps
        // the full view from showing before the tween's first step.
        engine::Tweens::Float(cam->GetGameObject(), size * 0.7f, size,
                              static_cast<float>(copy->GetDataCount()) * kCamSecondsPerObject,
                              [camRef](float v) {
                                  if (camRef) camRef->orthographicSize = v;
                              })
            .SetEase(engine::Ease::OutQuad);
        cam->orthographicSize = size * 0.7f;
    }
    co_await engine::WaitSeconds(kAfterCamSeconds);

    if (CallBack)
        if (engine::Canvas* c = cvClose.Get()) c->GetGameObject()->SetActive(true);

    UIManager* ui = UIManager::InstanceIfAny();
    // With this flag set, each object shows its row's default variant instead of the one saved for
    // the player.
    const bool proba = ui && ui->abTestTypePROBA;
    for (EpisodePrefabData* d : order) {
        if (!copy_) co_return;
        if (d->index == 0 || d->index == 100) continue;
        int variant = proba ? d->table.completeprobindex
                            : manager->GetSavedBuildIndex(BuildUpManager::EpisodeNo, d->index);
        // A saved variant of 0 changes nothing here: the object keeps its base picture, but its
        // motion and sound still run.
        d->ChangeImage(variant);
        d->ActionMotion();
        SoundSFX::PlayCap(SFXIndex::EpisodeEndingInstall);
        co_await engine::WaitSeconds(kObjectSeconds);
    }
    if (!copy_) co_return;
    for (EpisodePrefabData* d : order)
        if (d->index != 0) d->ActionFX(manager->CommonMaterial());
    co_await engine::WaitSeconds(kParticleSeconds);

    // Looking back, the replay waits for its skip button.
    if (CallBack) co_return;
    Action done = EpisodeCallBack;
    SetViewController(false);
    OnPressRewardItem();
    InputOn(true);
    if (done) done();
}

// Ends a replay whose copy did not load, so that the same callbacks run as after a full one. A
// look-back goes through OnPressSkip; an ending tears itself down, restores input and then calls
// back.
void AnimateEpisodeEnding::SkipReplay() {
    if (CallBack) {
        OnPressSkip();
        return;
    }
    Action done = EpisodeCallBack;
    ActionNextSetp();
    InputOn(true);
    if (done) done();
}

// The callback runs before the teardown. ActionNextSetp sets ended_, so a second tap before the
// object is gone does nothing.
void AnimateEpisodeEnding::OnPressSkip() {
    if (ended_) return;
    Action cb = CallBack;
    if (cb) cb();
    ActionNextSetp();
}

// The common exit: the first call stops the replay's music, sets the volume and destroys the
// replay, and later calls do nothing. The volume becomes 1 only if player data exists and has
// music switched on.
void AnimateEpisodeEnding::ActionNextSetp() {
    if (ended_) return;
    ended_ = true;
    engine::World& w = GetWorld();
    if (engine::ISoundPlayer* sound = Sound(w)) {
        if (_bgm.id != 0) sound->StopEffect(_bgm);
        PlayerDataManager* player = PlayerDataManager::InstanceIfAny();
        sound->SetMusicVolume(player && player->IsOnSoundBGM ? 1.0f : 0.0f);
    }
    w.Destroy(GetGameObject());
}

void AnimateEpisodeEnding::SetViewController(bool show) {
    if (engine::GameObject* s = ObjStep1.Get()) s->SetActive(show);
    if (engine::GameObject* s = ObjStep2.Get()) s->SetActive(show);
}

engine::Routine AnimateEpisodeEnding::DoTransition(float seconds) {
    engine::Camera* from = CamFrom.Get();
    engine::Camera* to = CamTo.Get();
    if (from && to) {
        // A plain cross-over: the target camera draws over the first one for the transition's time.
        from->GetGameObject()->SetActive(true);
        to->GetGameObject()->SetActive(true);
        to->depth = from->depth + 0.5f;
    }
    co_await engine::WaitSeconds(seconds);
}

// Moves the removeImage picture and a snapshot of the room together, then opens the episode
// choice. The moves are tweens that are not awaited, so the waits between them must be at least as
// long as the move they cover.
engine::Routine AnimateEpisodeEnding::DoStep2CameraTransition() {
    BuildUpManager* manager = BuildUpManager::Instance();
    engine::World& w = GetWorld();
    EpisodePrefab* shown = manager->episodePrefab.Get();
    engine::Camera* main = engine::Camera::Main(&w);
    engine::Image* from = ImageFrom.Get();
    engine::Image* to = ImageTo.Get();
    if (shown && main && to) {
        const engine::Screen& screen = engine::Screen::Of(w);
        // The snapshot takes its width from the data type and its shape from the screen: 1024 wide
        // on a 720 by 1280 screen gives a height of 1820.
        int width = static_cast<int>(EpisodePrefab::GetHalfWidthByDataType(shown->dataType));
        if (width > 0 && screen.width > 0) {
            int height = static_cast<int>(static_cast<float>(width) * screen.height / screen.width);
            auto snapshot = std::make_shared<engine::Texture>(
                engine::SceneRenderer::CaptureCamera(w, *main, width, height));
            engine::RenderAssets::Of(w).Sprites().Register("BuildUp/Replay/Snapshot", std::move(snapshot));
            to->sprite = "BuildUp/Replay/Snapshot";
        }
    }
    if (from && shown) from->sprite = shown->removeImage;
    for (engine::Image* img : {from, to})
        if (img) img->GetGameObject()->GetTransform()->SetLocalPosition({0, 50, 0});
    if (engine::GameObject* s = ObjStep1.Get()) s->SetActive(false);
    if (engine::GameObject* s = ObjStep2.Get()) s->SetActive(true);
    auto moveAll = [&](engine::Vector3 target, float seconds, engine::Ease ease) {
        for (engine::Image* img : {ImageFrom.Get(), ImageTo.Get()})
            if (img)
                engine::Tweens::LocalMove(img->GetGameObject()->GetTransform(), target, seconds)
                    .SetEase(ease);
    };
    moveAll({0, -30, 0}, 1.3f, engine::Ease::OutCirc);
    co_await DoTransition(1.3f);
    co_await engine::WaitSeconds(1.0);
    co_await engine::WaitSeconds(0.8);
    moveAll({-190, -70, 0}, 0.4f, engine::Ease::OutQuad);
    co_await engine::WaitSeconds(0.4);
    moveAll({0, 0, 0}, 1.3f, engine::Ease::OutCirc);
    co_await DoTransition(1.3f);
    co_await engine::WaitSeconds(1.3);
    co_await engine::WaitSeconds(0.8);
    for (engine::Image* img : {ImageTo.Get(), ImageFrom.Get()}) {
        if (!img) continue;
        engine::Transform* t = img->GetGameObject()->GetTransform();
        t->SetLocalPosition({0, 0, 0});
        t->SetLocalScale({1.5f, 1.5f, 1});
        // Delay and scaling take 1.4 seconds together, which the wait of 2 seconds below covers.
        engine::Tweens::Scale(t, 1.0f, 1.0f).SetDelay(0.4f).SetEase(engine::Ease::OutCirc);
    }
    co_await engine::WaitSeconds(2.0);
    manager->HideAllUIInSelectObjectTime(false, false);
    if (PopupManager* popups = PopupManager::Instance())
        if (Popup* p = popups->Create(PopupType::PopupSelectEpisode)) p->BaseOpen();
    w.Destroy(GetGameObject());
}

void AnimateEpisodeEnding::OpenPopupSelectEpisode() {
    BuildUpManager::Instance()->HideAllUIInSelectObjectTime(false, false);
    if (PopupManager* popups = PopupManager::Instance())
        if (Popup* p = popups->Create(PopupType::PopupSelectEpisode)) p->BaseOpen();
    ActionNextSetp();
}

// ---- the blueprint effect

void AnimateEpisodeBlueprint::OnStarted() {
    BuildUpManager* manager = BuildUpManager::Instance();
    camStart = manager->EpisodeCamera;
    EpisodePrefab* shown = manager->episodePrefab.Get();
    // Child(0) is used below and in Run, so an effect without a child ends here. Finish still
    // calls back, so the caller goes on without the effect.
    if (!camStart || !CamTo || !shown || GetGameObject()->ChildCount() == 0) {
        Finish();
        return;
    }
    camStart->GetGameObject()->SetActive(true);
    CamTo->GetGameObject()->SetActive(true);
    if (engine::Image* img = ImageTo.Get()) img->sprite = shown->bluePrintImage;
    // The page holds CamTo and the picture, so nothing of it shows until Run switches it on.
    GetGameObject()->Child(0)->SetActive(false);
    StartRoutine(Run());
}

// The whole effect lasts 5.8 seconds: 0.4 before the page appears, 3.8 with CamTo drawn over the
// room, and 1.6 with it below. Input and the other UI are off for that time; the second
// HideAllUIInSelectObjectTime call and Finish bring them back.
engine::Routine AnimateEpisodeBlueprint::Run() {
    BuildUpManager* manager = BuildUpManager::Instance();
    InputOn(false);
    manager->HideAllUIInSelectObjectTime(true, false);
    co_await engine::WaitSeconds(0.4);
    GetGameObject()->Child(0)->SetActive(true);
    SoundSFX::Play(SFXIndex::BlueprintPaper);
    // The page turn is the platform's: here the blueprint's camera draws over the room for its time.
    if (CamTo && camStart) CamTo->depth = camStart->depth + 0.5f;
    co_await engine::WaitSeconds(1.4);
    co_await engine::WaitSeconds(2.4);
    SoundSFX::Play(SFXIndex::BlueprintPaper);
    if (CamTo && camStart) CamTo->depth = camStart->depth - 0.5f;
    co_await engine::WaitSeconds(1.6);
    manager->HideAllUIInSelectObjectTime(false, false);
    Finish();
}

// Reached from OnStarted on a missing piece or from the end of Run; finished_ lets it act once.
// The callback is moved out and the member cleared before the call, so it cannot run twice, and it
// finds input already on.
void AnimateEpisodeBlueprint::Finish() {
    if (finished_) return;
    finished_ = true;
    GetWorld().Destroy(GetGameObject());
    InputOn(true);
    std::function<void()> done = std::move(onCompleteEvent);
    onCompleteEvent = nullptr;
    if (done) done();
}

// ---- templates

namespace {

engine::Camera* MakeCamera(engine::World& w, engine::GameObject* parent, const std::string& name, float depth,
                           bool active) {
    engine::GameObject* go = w.CreateGameObject(name, parent);
    go->GetTransform()->SetLocalPosition({0, 0, -10});
    auto* cam = go->AddComponent<engine::Camera>();
    cam->depth = depth;
    // Every layer except bit 5, so these cameras leave the UI layer undrawn.
    cam->cullingMask = ~(1 << kUiLayer);
    cam->backgroundColor = engine::Color(0.96f, 0.88f, 0.78f, 1);
    go->SetActive(active);
    return cam;
}

engine::Image* MakeImage(engine::World& w, engine::GameObject* parent, const std::string& name) {
    engine::GameObject* go = engine::CreateUIObject(w, name, parent);
    engine::RectOf(go)->SetSizeDelta({720, 1280});
    auto* img = go->AddComponent<engine::Image>();
    img->preserveAspect = true;
    img->raycastTarget = false;
    return img;
}

// Builds the hierarchy that the replay steps rely on. ObjStep1 starts empty and receives the
// episode copy; ObjStep2 holds the two transition cameras and pictures. Step1Cam and the close
// layer hang from the root, so hiding either step leaves them as they are.
engine::GameObject* BuildReplay(engine::World& w) {
    engine::GameObject* root = w.CreateGameObject("AnimateEpisodeEnding");
    root->GetTransform()->SetPosition(kReplayOrigin);
    auto* a = root->AddComponent<AnimateEpisodeEnding>();
    a->ObjStep1 = w.CreateGameObject("ObjStep1", root);
    engine::GameObject* step2 = w.CreateGameObject("ObjStep2", root);
    a->ObjStep2 = step2;
    a->Step1Cam = MakeCamera(w, root, "Step1Cam", kReplayCameraDepth, true);
    a->CamFrom = MakeCamera(w, step2, "CamFrom", kReplayCameraDepth, false);
    a->CamTo = MakeCamera(w, step2, "CamTo", kReplayCameraDepth, false);
    engine::GameObject* images = PopupLook::MakeRoot(w, "Step2Canvas");
    images->SetParent(step2, false);
    images->GetComponent<engine::Canvas>()->sortingOrder = kCloseSortingOrder - 1;
    a->ImageFrom = MakeImage(w, images, "ImageFrom");
    a->ImageTo = MakeImage(w, images, "ImageTo");

    // The close layer: it keeps taps from the lobby underneath, and its button skips the look-back.
    engine::GameObject* layer = PopupLook::MakeRoot(w, "cvClose");
    layer->SetParent(root, false);
    auto* canvas = layer->GetComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = kCloseSortingOrder;
    auto* blocker = layer->AddComponent<engine::Image>();
    blocker->color = engine::Color(0, 0, 0, 0);
    blocker->raycastTarget = true;
    engine::GameObject* top = engine::CreateUIObject(w, "Top", layer);
    auto* topRect = engine::RectOf(top);
    topRect->SetAnchors({0, 1}, {1, 1});
    topRect->SetPivot({0.5f, 1});
    topRect->SetSizeDelta({0, 150});
    engine::GameObject* pill = engine::CreateUIObject(w, "CaptionBack", top);
    engine::RectOf(pill)->SetSizeDelta({460, 72});
    engine::RectOf(pill)->SetAnchoredPosition({-40, -75});
    auto* pillImage = pill->AddComponent<engine::Image>();
    pillImage->sprite = "Lobby/Pill";
    pillImage->type = engine::ImageType::Sliced;
    pillImage->color = engine::Color(0.27f, 0.2f, 0.32f, 0.9f);
    pillImage->raycastTarget = false;
    engine::Text* caption =
        PopupLook::Label(w, top, "TextLookBack", "", "EPISODE_REPLAY_LOOK_BACK", 32, {-40, -75}, {440, 64});
    caption->color = engine::Color::White();
    caption->font = "FontTitle";
    // The button's function holds a Ref, not the pointer, and does nothing once the replay is
    // gone.
    engine::Ref<AnimateEpisodeEnding> self(a);
    engine::Button* skip = PopupLook::CloseButton(w, top, {290, -75}, {84, 84}, [self] {
        if (self) self->OnPressSkip();
    });
    skip->GetGameObject()->SetName("ButtonSkip");
    a->cvClose = canvas;
    return root;
}

engine::GameObject* BuildBlueprint(engine::World& w) {
    engine::GameObject* root = w.CreateGameObject("AnimateEpisodeBlueprint");
    root->GetTransform()->SetPosition(kBlueprintOrigin);
    auto* b = root->AddComponent<AnimateEpisodeBlueprint>();
    // Has to stay the root's first child, because OnStarted and Run reach it as Child(0).
    engine::GameObject* page = w.CreateGameObject("Page", root);
    b->CamTo = MakeCamera(w, page, "CamTo", kReplayCameraDepth, false);
    engine::GameObject* canvas = PopupLook::MakeRoot(w, "PageCanvas");
    canvas->SetParent(page, false);
    canvas->GetComponent<engine::Canvas>()->renderMode = engine::RenderMode::ScreenSpaceOverlay;
    canvas->GetComponent<engine::Canvas>()->sortingOrder = kCloseSortingOrder;
    b->ImageTo = MakeImage(w, canvas, "ImageTo");
    return root;
}

}  // namespace

// StartReplay creates the replay by the name in PrefabAnimateEpisodeEnding; this name has to match
// it, or the missing-template branch is taken.
void AnimateEpisodeEnding::RegisterTemplate(engine::World& world) {
    world.RegisterTemplate("BuildUp/AnimateEpisodeEnding", BuildReplay);
}

void AnimateEpisodeBlueprint::RegisterTemplate(engine::World& world) {
    world.RegisterTemplate("BuildUp/AnimateEpisodeBlueprint", BuildBlueprint);
}

}  // namespace QelBuildUp
