/*
 * Tests how an episode appears and reacts: saved looks, the introduction, taps, motions, effects,
 * camera size, and the older build button and variant menu. The fixture writes a small manifest,
 * sprite list and picture, packs them and opens the package. Tests then call ShowEpisode, act
 * through the manager or the input queue, and read the result from sprites, preferences, played
 * sounds and analytics records. Static package state is reset around each test.
 */
#include <gtest/gtest.h>

#include "buildup/BuildButtonEvent.h"
#include "buildup/BuildUpManager.h"
#include "buildup/EpisodeTemplate.h"
#include "buildup/PopupDialog.h"
#include "buildup/NeedSoftCoinMessage.h"
#include "buildup/UIEpisodeSelectObjectMenu.h"
#include "core/PlayerDataManager.h"
#include "core/ServerDataTable.h"
#include "engine/Camera.h"
#include "engine/EventSystem.h"
#include "engine/Paths.h"
#include "engine/Preferences.h"
#include "engine/Screen.h"
#include "engine/TextResources.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/input/EventTrigger.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEventData.h"
#include "engine/packages/PackageBuilder.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "tests/support/HeadlessWorld.h"
#include "ui/PopupManager.h"
#include "ui/SoundSFX.h"
#include "ui/UIManager.h"

using QelBuildUp::BuildUpManager;
using QelBuildUp::EpisodePrefab;
namespace fs = std::filesystem;

namespace {

// An episode of four objects: 100 (no scene object), a sofa with one picture, a shelf of three parts
// whose middle part is missing from the tree, and a rug without a tap tween.
const char* kManifest = R"({"format": 1, "template": "ep-001_b", "root": {
  "properties": {"dataType": 0, "removeImage": "pic", "bluePrintImage": "pic", "listDatas": [
    {"index": 100, "target": "", "table": {"episode": 1, "index": 100, "buildorder": 0}},
    {"index": 1, "target": "objects/h1/sofa", "baseImage": "base", "images": ["v1", "v2", "v3"],
     "icons": ["v1", "v2", "v3"], "taskIcon": "v1",
     "table": {"episode": 1, "index": 1, "buildorder": 1, "pivot": 1, "effecttype": 1, "completeprobindex": 2,
               "price": 3, "listPrecedBuildIndex": [], "listBundleProbIndex": []}},
    {"index": 2, "target": "objects/h2/shelf", "baseImage": "base", "images": ["v1", "v2", "v3"],
     "icons": ["v1", "v2", "v3"], "taskIcon": "v1",
     "subData": [{"baseImage": "base", "subImages": ["v1", "v2", "v3"]},
                 {"baseImage": "base", "subImages": ["v1", "v2", "v3"]},
                 {"baseImage": "base", "subImages": ["v1", "v2", "v3"]}],
     "table": {"episode": 1, "index": 2, "buildorder": 2, "pivot": 0, "effecttype": 2}},
    {"index": 3, "target": "objects/h3/rug", "baseImage": "base", "images": ["v1", "v2", "v3"],
     "icons": ["v1", "v2", "v3"], "taskIcon": "v1",
     "table": {"episode": 1, "index": 3, "buildorder": 3, "effecttype": 0}}]},
  "children": [{"name": "room", "sprite": "pic", "sortingOrder": -10},
               {"name": "objects", "children": [
    {"name": "h1", "position": [300, 0], "children": [{"name": "sofa", "sprite": "base",
                                                        "properties": {"motion": "pop", "particles": 6}}]},
    {"name": "h2", "position": [-300, 0], "children": [{"name": "shelf", "sprite": "base", "children": [
        {"name": "shelf_0", "sprite": "base"}, {"name": "shelf_2", "sprite": "base"}]}]},
    {"name": "h3", "position": [0, -300], "children": [{"name": "rug", "sprite": "base"}]}]}]}})";

// All five names share one picture, so the tests tell looks apart by sprite name and not by
// pixels.
const char* kSprites =
    R"({"sprites": {"pic": {"image": "images/pic.png"}, "base": {"image": "images/pic.png"},
  "v1": {"image": "images/pic.png"}, "v2": {"image": "images/pic.png"}, "v3": {"image": "images/pic.png"}}})";

// Builds the first dialogue step of episode 1 for the given object. A row for object 100 is what
// gives the episode an introduction.
PacketDataSpecDialog Line(int object) {
    PacketDataSpecDialog d;
    d.id = 1;
    d.episode = 1;
    d.prop_id = object;
    d.step = 1;
    d.key = "DIALOG_EP1_100_1";
    return d;
}

class EpisodeDisplayTest : public ::testing::Test {
protected:
    // Creates the camera, event system and managers first, then writes, packs and opens the
    // episode. Nothing is shown yet: each test calls ShowEpisode after preparing its own
    // preferences and tables.
    void SetUp() override {
        BuildUpManager::ResetPackageState();
        auto* camGo = hw.world().CreateGameObject("Main Camera");
        camGo->SetTag("MainCamera");
        camera = camGo->AddComponent<engine::Camera>();
        hw.world().CreateGameObject("EventSystem")->AddComponent<engine::EventSystem>();
        player = PlayerDataManager::Instance();
        table = ServerDataTable::Instance();
        // Without dialogue rows there is no introduction, so a test that wants one adds its own
        // row.
        table->m_listTableEpisodeDialog.clear();
        manager = BuildUpManager::Instance();
        manager->TextureLocalEpisodeBG = {"BuildUp/Title/1"};
        manager->TextureLocalEpisodeClient = {"BuildUp/Client/1"};
        hw.Step();

        fs::path src = hw.persistent() / "src";
        ASSERT_TRUE(engine::WriteFileAtomic(src / "manifest.json", kManifest));
        ASSERT_TRUE(engine::WriteFileAtomic(src / "sprites.json", kSprites));
        // The size matters: TapTweenPivotsWithoutDrift expects offsets of half the 200-pixel
        // width.
        ASSERT_TRUE(engine::WritePng(engine::Texture(200, 100, 0xFF8040C0u), src / "images" / "pic.png"));
        std::string error;
        ASSERT_TRUE(engine::WritePackage(src, hw.persistent() / "out", "ep-001-b", &error)) << error;
        package = engine::ContentPackage::OpenFile(hw.persistent() / "out" / "ep-001-b", {}, &error);
        ASSERT_TRUE(package) << error;
    }
    void TearDown() override { BuildUpManager::ResetPackageState(); }

    // Loads the episode, then steps so that its instance can appear. A failed ASSERT leaves this
    // helper but not the calling test.
    void ShowEpisode(int frames = 3) {
        ASSERT_TRUE(manager->LoadEpisodeDataFromAssetBundle(1, package));
        hw.Step(frames);
        ASSERT_TRUE(manager->episodePrefab);
    }
    // Takes the manifest's object index, not a position in the list. The episode must be on screen
    // and must contain that index.
    engine::GameObject* Target(int index) { return manager->episodePrefab->GetData(index)->target.Get(); }
    std::string SpriteOf(engine::GameObject* go) {
        auto* r = go ? go->GetComponent<engine::SpriteRenderer>() : nullptr;
        return r ? r->sprite : "<none>";
    }
    // Counts from the start of the test, so expected numbers add up over several actions.
    int Played(SFXIndex i) {
        int n = 0;
        for (const auto& s : hw.sound().played) n += s == SoundSFX::ClipName(i);
        return n;
    }

    vren::test::HeadlessWorld hw;
    engine::Camera* camera = nullptr;
    PlayerDataManager* player = nullptr;
    ServerDataTable* table = nullptr;
    BuildUpManager* manager = nullptr;
    std::shared_ptr<engine::ContentPackage> package;
};

}  // namespace

TEST_F(EpisodeDisplayTest, FirstAndLaterShowings) {
    player->PlayingEpisodeNo = 1;
    // Keys join the three-digit episode and the object index, so this saves variant 3 for object
    // 1. It must be saved before the episode is shown.
    hw.prefs().SetInt("001-1", 3);
    hw.prefs().SetInt("001-100", 1);
    table->m_listTableEpisodeDialog.push_back(Line(100));
    QelBuildUp::PopupDialog::RegisterTemplate(hw.world());
    // A single frame is enough for the looks but leaves the introduction open for the checks
    // below.
    ShowEpisode(1);
    EXPECT_EQ(BuildUpManager::EpisodeNo, 1);
    // The fallback is true, so a false result proves that the flag was written and is not just
    // missing.
    EXPECT_FALSE(hw.prefs().GetFlag("001-Started", true));
    EXPECT_EQ(SpriteOf(Target(1)), "ep-001-b/v3") << "the saved variant";
    EXPECT_EQ(SpriteOf(Target(3)), "ep-001-b/base") << "never built: the base look";
    EXPECT_EQ(hw.prefs().GetInt("001-100"), 0) << "object 100 is reset for the shipped episodes";
    EXPECT_EQ(manager->Model().Variant(100), 0);
    EXPECT_TRUE(manager->IsFirstDialogIng) << "the introduction is open";
    hw.Step();
    // The cast gives null when some other popup, or none, is current.
    auto* dialog = dynamic_cast<QelBuildUp::PopupDialog*>(PopupManager::Instance()->CurrentPopup.Get());
    ASSERT_NE(dialog, nullptr);
    dialog->OnPressSkipButton();
    hw.StepSeconds(1);
    EXPECT_FALSE(manager->IsFirstDialogIng) << "its end ran the rating check";
    // About 1820.4: the width of 1024 times the 1280 by 720 screen ratio.
    EXPECT_EQ(camera->orthographicSize, 1024.0f * 1280 / 720);
    ASSERT_TRUE(manager->ImageClientChar);
    EXPECT_EQ(manager->ImageClientChar->sprite, "BuildUp/Client/1");
    EXPECT_EQ(manager->ImageClientChar1->sprite, "") << "shipped episodes have one portrait";

    // Shown again: no introduction, the old instance goes.
    engine::Ref<EpisodePrefab> first = manager->episodePrefab;
    // Set to true by hand so that the false below must come from the second showing and not from
    // the first.
    manager->IsFirstDialogIng = true;
    ShowEpisode();
    EXPECT_FALSE(manager->IsFirstDialogIng);
    // A Ref turns empty when its object is destroyed, which shows that the first instance is gone.
    EXPECT_FALSE(first);
    EXPECT_EQ(SpriteOf(Target(1)), "ep-001-b/v3");
}

TEST_F(EpisodeDisplayTest, WithoutAnIntroductionTheRatingCheckRunsAtOnce) {
    ShowEpisode();
    EXPECT_FALSE(manager->IsFirstDialogIng);
}

TEST_F(EpisodeDisplayTest, AMissingTemplateOrPackageKeepsTheEpisodeOnScreen) {
    ShowEpisode();
    engine::Ref<EpisodePrefab> shown = manager->episodePrefab;
    auto* ui = UIManager::Instance();
    ui->abTestTypePROBA = true;  // looks for the template "ep-001", which the package does not hold
    EXPECT_FALSE(manager->LoadEpisodeDataFromAssetBundle(1, package));
    ui->abTestTypePROBA = false;
    hw.Step(3);
    EXPECT_EQ(manager->episodePrefab.Get(), shown.Get());
    // No package and no shipped file: one reload that finds nothing, then the episode stays.
    auto paths = std::make_shared<engine::Paths>(*hw.world().GetService<engine::Paths>());
    // The change is made on a copy that then replaces the service, so the other paths keep their
    // values.
    paths->streamingAssets = hw.persistent() / "no-streaming-assets";
    hw.world().SetService<engine::Paths>(paths);
    // The package is put in the cache so the last check can show that a failed reload leaves it
    // there.
    BuildUpManager::cachedAssetbundle = package;
    EXPECT_FALSE(manager->LoadEpisodeDataFromAssetBundle(1, nullptr));
    hw.Step(5);
    EXPECT_EQ(manager->episodePrefab.Get(), shown.Get());
    EXPECT_EQ(BuildUpManager::cachedAssetbundle, package) << "the package in use is not released for nothing";
}

TEST_F(EpisodeDisplayTest, LooksPartsAndTapTargets) {
    ShowEpisode();
    engine::GameObject* shelf = Target(2);
    // The manifest lists three parts but the tree has no shelf_1. The parts on either side of the
    // gap must still get their look.
    engine::GameObject* part0 = shelf->FindChild("shelf_0");
    engine::GameObject* part2 = shelf->FindChild("shelf_2");
    struct Case {
        int variant;
        std::string part;
        bool ownEnabled;
    };
    // The order counts, as each row starts from the look the previous one left. Variants 4 and -1
    // are outside the three images and leave v2 in place, while 0 goes back to the base look. The
    // shelf's own renderer stays off throughout, since its parts do the drawing.
    for (const Case& c : std::vector<Case>{{2, "ep-001-b/v2", false},
                                           {4, "ep-001-b/v2", false},
                                           {-1, "ep-001-b/v2", false},
                                           {0, "ep-001-b/base", false},
                                           {3, "ep-001-b/v3", false}}) {
        manager->ChangeObject(2, c.variant, false);
        EXPECT_EQ(SpriteOf(part0), c.part) << c.variant;
        EXPECT_EQ(SpriteOf(part2), c.part) << c.variant;
        EXPECT_EQ(shelf->GetComponent<engine::SpriteRenderer>()->Enabled(), c.ownEnabled) << c.variant;
    }
    // Unbuilt objects get no tap target; built ones one per renderer, once.
    EXPECT_FALSE(Target(3)->GetComponent<engine::EventTrigger>());
    // Two changes in a row to a built look must still leave a single trigger.
    manager->ChangeObject(3, 1, false);
    manager->ChangeObject(3, 2, false);
    EXPECT_EQ(Target(3)->GetComponents<engine::EventTrigger>().size(), 1u);
    manager->ChangeObject(3, 0, false);
    EXPECT_TRUE(Target(3)->GetComponent<engine::EventTrigger>()) << "a trigger once added stays";
    // This part went through every case above and still has one trigger.
    EXPECT_EQ(part0->GetComponents<engine::EventTrigger>().size(), 1u);
    manager->ChangeObject(99, 1, false);  // no such object: nothing happens
}

TEST_F(EpisodeDisplayTest, TapTweenPivotsWithoutDrift) {
    ShowEpisode();
    manager->ChangeObject(1, 1, false);
    engine::GameObject* sofa = Target(1);
    engine::Transform* holder = sofa->Parent()->GetTransform();
    // Pivot LEFT on a 200 x 100 picture at the texture's origin: the holder moves 100 left, the sofa 100
    // right.
    for (int tap = 0; tap < 3; ++tap) {
        manager->OnPressObject(1);
        EXPECT_FLOAT_EQ(holder->LocalPosition().x, 200) << tap;
        EXPECT_FLOAT_EQ(sofa->GetTransform()->LocalPosition().x, 100) << tap;
        hw.Step(10);
    }
    hw.StepSeconds(1);
    // Once the tween has had time to finish, the scale must be back at 1.
    EXPECT_NEAR(holder->LocalScale().x, 1, 1e-3);
    EXPECT_EQ(Played(SFXIndex::EpisodeObjectSelect), 3);

    // A rug without a tap tween plays the sound only.
    manager->ChangeObject(3, 1, false);
    engine::Transform* rugHolder = Target(3)->Parent()->GetTransform();
    manager->OnPressObject(3);
    EXPECT_EQ(Played(SFXIndex::EpisodeObjectSelect), 4);
    // The rug's holder stays at its manifest position, as no pivot shift was applied.
    EXPECT_FLOAT_EQ(rugHolder->LocalPosition().y, -300);
}

TEST_F(EpisodeDisplayTest, AMotionPlaysOnlyWhenAskedFor) {
    ShowEpisode();
    engine::Transform* sofa = Target(1)->GetTransform();
    // Steps ten frames and tells whether the sofa's x scale left 1 by more than 0.001 in any of
    // them. It does not stop early, so each call uses the same amount of time.
    auto scaleMoves = [&] {
        bool moved = false;
        for (int i = 0; i < 10; ++i) {
            hw.Step();
            moved = moved || std::abs(sofa->LocalScale().x - 1) > 1e-3;
        }
        return moved;
    };
    // The call without motion comes first, so no earlier motion can still be running while its
    // frames are watched.
    manager->ChangeObject(1, 2, false);
    EXPECT_FALSE(scaleMoves());
    manager->ChangeObject(1, 3, true);
    EXPECT_TRUE(scaleMoves());
}

TEST_F(EpisodeDisplayTest, TappingABuiltObjectOnScreen) {
    ShowEpisode();
    // The sofa must be built first, since an unbuilt object has no tap target.
    manager->ChangeObject(1, 1, false);
    hw.Step();
    // The world position is projected to a screen point, so this test covers the way from the
    // input queue through the event system to the sound, unlike the direct OnPressObject calls
    // above.
    engine::Vector3 p = camera->WorldToScreenPoint(Target(1)->GetTransform()->Position());
    engine::Input::Of(hw.world()).PushTap(p.x, p.y);
    hw.Step(2);
    EXPECT_EQ(Played(SFXIndex::EpisodeObjectSelect), 1);
}

TEST_F(EpisodeDisplayTest, ParticlesNeedAChildAndTheUnlockEffect) {
    ShowEpisode();
    manager->ShowBuildEffectForSimple(1, BuildUpEffectType::Finally);
    // Passing true includes inactive objects, so a switched-off particle object is found here and
    // reported by the next check instead.
    auto* ps = Target(1)->GetComponentInChildren<engine::ParticleSystem>(true);
    ASSERT_TRUE(ps);
    EXPECT_TRUE(ps->GetGameObject()->ActiveSelf());
    EXPECT_EQ(ps->material, manager->CommonMaterial());
    EXPECT_EQ(Played(SFXIndex::Zunt_sfx_lobby_build), 1);
    Target(1)->GetComponent<EpisodePrefab>();
    // Sleeping switches the particle object off but does not destroy it, so ps can still be read.
    manager->episodePrefab->GetData(1)->ActionFXSleep();
    EXPECT_FALSE(ps->GetGameObject()->ActiveSelf());

    // The episode has been shown: the unlock effect plays and opens nothing.
    auto* fx = hw.world().CreateGameObject("unlock");
    // Starts inactive, so finding it active later shows that the routine switched it on.
    fx->SetActive(false);
    manager->objEffectUnLock = fx;
    table->m_listTableEpisodeDialog.push_back(Line(100));
    // A dialogue row exists, but the episode was already shown, so the flag must not be raised
    // again by the effect.
    manager->IsFirstDialogIng = false;
    manager->StartRoutine(manager->CoroutineDelayShowEffect());
    // Checked without a step in between: the routine's first part has already run inside
    // StartRoutine.
    EXPECT_TRUE(fx->ActiveSelf());
    EXPECT_EQ(Played(SFXIndex::Zunt_sfx_lobby_new_episode_2), 1);
    hw.StepSeconds(1.6);
    EXPECT_FALSE(fx->ActiveSelf());
    EXPECT_FALSE(hw.prefs().GetFlag("001-Started", true));
}

TEST_F(EpisodeDisplayTest, CameraAndSnapshotSizes) {
    auto& screen = engine::Screen::Of(hw.world());
    screen.width = 1080;
    screen.height = 1920;
    // Asked for before ShowEpisode on purpose, as the snapshot needs an episode on screen.
    EXPECT_FALSE(manager->CreateGameBackgroundTexture()) << "no episode on screen";
    ShowEpisode();
    // 1920 / 1080 is the same ratio as 1280 / 720, so the size is again about 1820.4.
    EXPECT_FLOAT_EQ(camera->orthographicSize, 1024.0f * 1920 / 1080);
    auto snapshot = manager->CreateGameBackgroundTexture();
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->Width(), 1024);
    // The snapshot is as wide as the 1024 units and as tall as the camera size, with 1820.4 cut to
    // 1820 whole pixels.
    EXPECT_EQ(snapshot->Height(), 1820);
    // The returned snapshot and the static field are one shared texture, not two copies.
    EXPECT_EQ(BuildUpManager::textureGameBG, snapshot);
    screen.width = 720;
    screen.height = 1280;
}

namespace {

// Counts analytics records with this name whose FAILED_REASON is text equal to the reason. Records
// without that parameter, or with a value of another type, are skipped.
int Events(vren::test::HeadlessWorld& hw, const std::string& name, const std::string& reason) {
    int n = 0;
    for (const auto& r : hw.analytics().records)
        if (r.name == name)
            if (auto it = r.params.find("FAILED_REASON"); it != r.params.end())
                if (auto* text = std::get_if<std::string>(&it->second); text && *text == reason) ++n;
    return n;
}

}  // namespace

TEST_F(EpisodeDisplayTest, DroppingABuildButtonBuildsWithEnoughCoins) {
    ShowEpisode();
    auto* buttonGo = hw.world().CreateGameObject("button");
    auto* button = buttonGo->AddComponent<QelBuildUp::BuildButtonEvent>();
    button->objectIndex = 1;
    auto* drag = buttonGo->AddComponent<QelBuildUp::BuildButtonDragEvent>();
    // The drop handler gets the dragged object from the event. From there the drag component leads
    // to the button, whose index names the object to build.
    drag->button = button;
    auto* drop = hw.world().CreateGameObject("drop")->AddComponent<QelBuildUp::BuildButtonDropEvent>();
    hw.Step();
    engine::PointerEventData e;
    e.pointerDrag = buttonGo;

    // The price is looked up, not written out, so both sides of the limit follow the table.
    int price = EpisodePrefab::GetProbPrice(1, 1);
    // One coin short: the drop plays the refusal sound, records the reason and leaves the base
    // look.
    player->SoftCoin(price - 1);
    drop->OnDrop(e);
    EXPECT_EQ(Played(SFXIndex::EpisodeObjectNotEnoughtCoin), 1);
    EXPECT_EQ(Events(hw, "BUILD_PROB_FAILED", "InsufficientSoftCoin"), 1);
    EXPECT_EQ(SpriteOf(Target(1)), "ep-001-b/base");

    // Having exactly the price is enough. With an argument SoftCoin sets the balance, and without
    // one it reads it.
    player->SoftCoin(price);
    drop->OnDrop(e);
    EXPECT_EQ(Played(SFXIndex::EpisodeObjectInstall), 1);
    EXPECT_EQ(SpriteOf(Target(1)), "ep-001-b/v1");
    EXPECT_EQ(player->SoftCoin(), price) << "the old build button takes no coins";

    // The message rises and goes by itself.
    auto* msg = hw.world().CreateGameObject("message")->AddComponent<QelBuildUp::NeedSoftCoinMessage>();
    // Held through a Ref because the message destroys its own object, and a plain pointer would
    // then dangle.
    engine::Ref<engine::GameObject> msgGo(msg->GetGameObject());
    hw.Step();
    hw.StepSeconds(0.5);
    EXPECT_GT(msgGo->GetTransform()->LocalPosition().y, 50);
    // About 1.1 seconds have passed in all, by which time the message must be gone.
    hw.StepSeconds(0.6);
    EXPECT_FALSE(msgGo);
}

TEST_F(EpisodeDisplayTest, TheOldVariantMenuShowsAppliesAndCancels) {
    ShowEpisode();
    auto* menuGo = engine::CreateUIObject(hw.world(), "menu");
    auto* toggleGo = engine::CreateUIObject(hw.world(), "toggle", menuGo);
    toggleGo->AddComponent<engine::Image>();
    auto* menu = menuGo->AddComponent<QelBuildUp::UIEpisodeSelectObjectMenu>();
    // The menu makes its choices from this toggle, so it is assigned before the first step and
    // before Show.
    menu->toggleTemplate = toggleGo->AddComponent<engine::Toggle>();
    hw.Step();
    menu->Show(1);
    EXPECT_TRUE(menu->IsShown());
    // Object 1 has three images, which gives three toggles.
    EXPECT_EQ(menuGo->GetComponentsInChildren<engine::Toggle>().size(), 3u);
    // Selecting changes the look on screen at once; the choice is saved only by Apply, checked
    // below.
    menu->SelectVariant(3);
    EXPECT_EQ(SpriteOf(Target(1)), "ep-001-b/v3");
    menu->Apply();
    EXPECT_EQ(hw.prefs().GetInt("001-1"), 3);
    EXPECT_FALSE(menu->IsShown());

    menu->Show(2);
    // Variant 2 is selected so that Cancel has a change to undo.
    menu->SelectVariant(2);
    menu->Cancel();
    EXPECT_EQ(Events(hw, "BUILD_PROB_FAILED", "UserCancel"), 1);
    EXPECT_EQ(SpriteOf(Target(2)->FindChild("shelf_0")), "ep-001-b/v1") << "back to the first variant";
    // Cancelling saves nothing, so the preference still reads 0 although v1 is on screen.
    EXPECT_EQ(hw.prefs().GetInt("001-2"), 0);
}
