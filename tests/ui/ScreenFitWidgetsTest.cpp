/*
 * Checks two groups of UI helpers in headless worlds: those that fit canvases and particles to the
 * screen size, and small widgets such as tweens, pages, a recycling list and a state button. The
 * tests change a field or the screen, step the world so that the components react, and then read
 * the result. One step advances the clock by 0.02 s, which the tween samples rely on. The page
 * tests also use static state, the main server and the count of running panel clips.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/BootScene.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/anim/LegacyAnimation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/HeadlessWorld.h"
#include "ui/ButtonActiveObject.h"
#include "ui/CPanel.h"
#include "ui/DynamicCanvasScaler.h"
#include "ui/DynamicScrollRect.h"
#include "ui/Eff_Success_Buy_Move.h"
#include "ui/IngameGetMissionItem.h"
#include "ui/ParticleScreenScaler.h"
#include "ui/PopupManager.h"
#include "ui/SupportNotchScreenCanvasScaler.h"
#include "ui/TweenLoopRestarter.h"
#include "ui/TweenPunchPosition.h"
#include "ui/TweenPunchScale.h"
#include "ui/UIManager.h"
#include "ui/UIOverlayEffectManager.h"
#include "ui/UIServer.h"

namespace {

using vren::test::HeadlessWorld;

// Only the stored size changes here. Canvases that already exist pick it up on a later step, so
// step the world before reading them.
void SetScreen(engine::World& w, int width, int height) {
    engine::Screen& s = engine::Screen::Of(w);
    s.width = width;
    s.height = height;
}

// The scaler keeps its match on ordinary screens and matches the width from twice as tall as wide; it
// follows the screen when it changes (a resized window).
TEST(ScreenFit, TheNotchScalerMatchesTheWidthOnTallScreensAndFollowsResizes) {
    // One canvas goes through all the sizes in turn, so each row also tests the change from the
    // row before.
    HeadlessWorld hw;
    engine::World& w = hw.world();
    engine::GameObject* go = engine::CreateUIObject(w, "Canvas");
    go->AddComponent<engine::Canvas>();
    SupportNotchScreenCanvasScaler::FitPortrait(go);
    auto* scaler = go->GetComponent<engine::CanvasScaler>();
    auto* canvas = go->GetComponent<engine::Canvas>();
    struct Case {
        int width, height;
        float match;
        float unitsWide, unitsHigh;  // the canvas in its own units
    };
    // At match 1 the height is 1280 units: 1280x720 has a scale of 720 / 1280 = 0.5625 and is 1280
    // / 0.5625 = 2275.6 units wide. At match 0 the width is 720 units: 1080x2160, exactly twice as
    // tall as wide, has a scale of 1.5 and is 1440 units high. The last row repeats the first to
    // show that the match comes back after tall screens.
    const Case cases[] = {
        {720, 1280, 1, 720, 1280},  {1080, 1920, 1, 720, 1280},    {1080, 2160, 0, 720, 1440},
        {1440, 3200, 0, 720, 1600}, {1280, 720, 1, 2275.6f, 1280}, {720, 1280, 1, 720, 1280},
    };
    for (const Case& c : cases) {
        SetScreen(w, c.width, c.height);
        hw.Step(2);
        EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, c.match) << c.width << "x" << c.height;
        EXPECT_NEAR(canvas->Size().x, c.unitsWide, 1) << c.width << "x" << c.height;
        EXPECT_NEAR(canvas->Size().y, c.unitsHigh, 1) << c.width << "x" << c.height;
    }
    // The original match is kept apart from the live one, which was set to 0 on the way; without
    // it there would be nothing to return to.
    EXPECT_FLOAT_EQ(go->GetComponent<SupportNotchScreenCanvasScaler>()->orgMathWidthOrHeight, 1);
}

// Every root canvas of the boot scene shows the whole portrait canvas on a wide and on a very tall
// screen: its size in canvas units covers 720 x 1280.
TEST(ScreenFit, TheBootScenesCanvasesKeepThePortraitCanvasWhole) {
    for (auto [width, height] : {std::pair{1280, 720}, std::pair{1080, 2400}, std::pair{720, 1280}}) {
        HeadlessWorld hw;
        engine::World& w = hw.world();
        // The size is set before the scene loads, so the canvases meet it at start rather than
        // through a resize.
        SetScreen(w, width, height);
        RegisterBootScene(w, BootRoot::Omit);
        w.LoadBootScene("Boot");
        hw.Step(3);
        int roots = 0;
        for (engine::Canvas* c : engine::Canvas::All(w)) {
            // Nested canvases take their size from their parent, and a canvas without a scaler has
            // no units of its own to fit, so both are skipped.
            if (!c->IsRootCanvas() || !c->GetComponent<engine::CanvasScaler>()) continue;
            ++roots;
            // One unit below 720 and 1280 is allowed for rounding.
            EXPECT_GE(c->Size().x, 719) << c->GetGameObject()->Name() << " " << width << "x" << height;
            EXPECT_GE(c->Size().y, 1279) << c->GetGameObject()->Name() << " " << width << "x" << height;
        }
        // Without this the test would pass if the loop found no canvas at all.
        EXPECT_GE(roots, 3);
    }
}

TEST(ScreenFit, ParticlesScaleTheSameOnEitherOrientation) {
    EXPECT_FLOAT_EQ(ParticleScreenScaler::ScaleFor(720, 1280), 0.84375f);
    EXPECT_FLOAT_EQ(ParticleScreenScaler::ScaleFor(1280, 720), 0.84375f);
    EXPECT_FLOAT_EQ(ParticleScreenScaler::ScaleFor(1080, 2160), 0.75f);

    HeadlessWorld hw;
    engine::World& w = hw.world();
    SetScreen(w, 1280, 720);
    engine::GameObject* root = w.CreateGameObject("Burst");
    engine::GameObject* sparks = w.CreateGameObject("Sparks", root);
    sparks->AddComponent<engine::ParticleSystem>();
    engine::GameObject* plain = w.CreateGameObject("Plain", root);
    // The component is added last, since it scales the particle systems it finds below it at that
    // moment; the result is read without a step.
    root->AddComponent<ParticleScreenScaler>();
    EXPECT_FLOAT_EQ(sparks->GetTransform()->LocalScale().x, 0.84375f);
    EXPECT_FLOAT_EQ(plain->GetTransform()->LocalScale().x, 1) << "only particle systems";
}

TEST(ScreenFit, TheDynamicScalerTakesItsResolutionAndConverts) {
    HeadlessWorld hw;
    engine::World& w = hw.world();
    engine::GameObject* go = engine::CreateUIObject(w, "Canvas");
    go->AddComponent<engine::Canvas>();
    auto* scaler = go->AddComponent<engine::CanvasScaler>();
    // A deliberately odd value, so that the step below shows the component overwriting it with its
    // own resolution.
    scaler->referenceResolution = {100, 100};
    auto* dyn = go->AddComponent<DynamicCanvasScaler>();
    hw.Step();
    EXPECT_EQ(scaler->referenceResolution.x, 720);
    // The event applies the new resolution at once; no step is needed before it is read.
    dyn->eventChangeResolution.Invoke({1080, 1920});
    EXPECT_EQ(scaler->referenceResolution.y, 1920);
    // Expected positions are taken as fractions of the current size, so they hold whatever size
    // the canvas has after the change.
    engine::Vector2 size = engine::RectOf(go)->Size();
    engine::Vector2 p = dyn->ViewPortToCansvasPos({0.5f, 0.25f});
    EXPECT_FLOAT_EQ(p.x, size.x * 0.5f);
    EXPECT_FLOAT_EQ(p.y, size.y * 0.25f);
    // On the default 720x1280 screen the pixel (360, 320) is the fraction (0.5, 0.25), the same
    // point as above.
    engine::Vector2 q = dyn->ScreenToCansvasPos({360, 320});
    EXPECT_FLOAT_EQ(q.x, size.x * 0.5f);
    EXPECT_FLOAT_EQ(q.y, size.y * 0.25f);
}

// The punch: only axes with a target move, they swing around the start (period 0.3 of the tween) with
// a decaying amplitude and end exactly on it; a negative target swings the other way first.
TEST(Widgets, PunchTweensSwingAroundTheStartAndEndOnIt) {
    struct Case {
        engine::Vector3 target;
        float firstSign;
    };
    for (Case c : {Case{{10, 0, 0}, 1}, Case{{-10, 0, 0}, -1}}) {
        HeadlessWorld hw;
        engine::World& w = hw.world();
        engine::GameObject* go = w.CreateGameObject("Punched");
        auto* tw = TweenPunchPosition::Begin(go, 1.0f, c.target);
        std::vector<float> xs;
        float maxY = 0;
        // Fifty steps of 0.02 s cover the one second of the tween, and the three extra steps below
        // let it finish and disable itself.
        for (int i = 0; i < 50; ++i) {
            hw.Step();
            xs.push_back(go->GetTransform()->LocalPosition().x);
            maxY = std::max(maxY, std::fabs(go->GetTransform()->LocalPosition().y));
        }
        hw.Step(3);
        EXPECT_FLOAT_EQ(go->GetTransform()->LocalPosition().x, 0) << "ends at from";
        EXPECT_FALSE(tw->Enabled());
        EXPECT_EQ(maxY, 0) << "y has no target";
        // At t = 0.075 (a quarter period) the swing is near its first peak.
        float expected = 10 * std::pow(2.0f, -10 * 0.08f) * std::sin(2 * 3.14159265f * 0.08f / 0.3f);
        // Index 3 is the fourth step, so t = 0.08: 10 x 2^-0.8 x sin(96 degrees) is about 5.71,
        // with the sign of the target.
        EXPECT_NEAR(xs[3], c.firstSign * expected, 0.05f);
        int signChanges = 0;
        // A crossing counts only if the new value is clear of zero, so noise around the resting
        // point adds none. Half a period is 0.15 s, which puts crossings near 0.15, 0.3, 0.45, 0.6
        // and so on.
        for (std::size_t i = 1; i < xs.size(); ++i)
            if ((xs[i] > 0) != (xs[i - 1] > 0) && std::fabs(xs[i]) > 1e-4f) ++signChanges;
        EXPECT_GE(signChanges, 4) << "about three swings";
        float late = 0;
        // From index 35 on t is at least 0.72, where the envelope 10 x 2^-7.2 is already down to
        // about 0.07.
        for (std::size_t i = 35; i < xs.size(); ++i) late = std::max(late, std::fabs(xs[i]));
        EXPECT_LT(late, 0.2f) << "the amplitude decays";
    }
    HeadlessWorld hw;
    engine::GameObject* go = hw.world().CreateGameObject("Scaled");
    // The end of a punch is its start value, so a zero duration leaves the scale at 1 and not at
    // 1.5.
    auto* tw = TweenPunchScale::Begin(go, 0, {1.5f, 1.5f, 1});
    EXPECT_FLOAT_EQ(go->GetTransform()->LocalScale().x, 1) << "a zero duration applies the end at once";
    EXPECT_FALSE(tw->Enabled());
    tw = TweenPunchScale::Begin(go, 0.5f, {1.5f, 1.5f, 1});
    // Two steps are 0.04 s of 0.5 s, a progress of 0.08, which is close to the first peak.
    hw.Step(2);
    EXPECT_GT(go->GetTransform()->LocalScale().x, 1.05f);
    EXPECT_FLOAT_EQ(go->GetTransform()->LocalScale().z, 1);
    // Unlike the natural end of the swing, this call writes the target itself.
    tw->SetCurrentValueToEnd();
    EXPECT_FLOAT_EQ(go->GetTransform()->LocalScale().x, 1.5f);
}

// The layer counts the effects it is showing and switches itself off when the count returns to 0,
// so overlapping effects must not turn each other's layer off.
TEST(Widgets, TheOverlayLayerStaysOnUntilItsLastEffectEnds) {
    HeadlessWorld hw;
    engine::World& w = hw.world();
    // The effect is created by template name, so the name must be registered before it is first
    // shown.
    w.RegisterTemplate("Fireworks", [](engine::World& world) { return world.CreateGameObject("Fireworks"); });
    engine::GameObject* layer = w.CreateGameObject("Overlay");
    auto* m = layer->AddComponent<UIOverlayEffectManager>();
    m->PrefabEffectRibbonFireworks = "Fireworks";
    hw.Step();
    EXPECT_FALSE(layer->ActiveSelf()) << "off until an effect shows";
    m->ShowEffectRibbonFireworks();
    hw.StepSeconds(1);
    m->ShowEffectRibbonFireworks();
    EXPECT_EQ(m->showObjCount, 2);
    EXPECT_TRUE(layer->ActiveSelf());
    // At 3.5 s the first effect has ended and the second, started at 1 s, is 2.5 s old and still
    // showing. One more second ends that one as well.
    hw.StepSeconds(2.5);
    EXPECT_EQ(m->showObjCount, 1);
    EXPECT_TRUE(layer->ActiveSelf()) << "the second effect still shows";
    EXPECT_NE(layer->FindDescendant("Fireworks"), nullptr);
    hw.StepSeconds(1);
    EXPECT_EQ(m->showObjCount, 0);
    EXPECT_FALSE(layer->ActiveSelf());
}

// A page server over three panels, two of which, Top and Shop, make up the Store page. Only Shop
// has an opening clip, so it alone can make the server wait.
struct PageWorld {
    HeadlessWorld hw;
    engine::World& w = hw.world();
    UIServer* server = nullptr;
    std::map<std::string, engine::GameObject*> panels;

    PageWorld() {
        engine::World::BuildScope scope(w);
        engine::GameObject* root = w.CreateGameObject("Pages");
        for (const char* name : {"Top", "Shop", "Info"}) {
            engine::GameObject* go = w.CreateGameObject(name, root);
            auto* panel = go->AddComponent<CPanel>();
            if (std::string(name) == "Shop") {
                auto* anim = go->AddComponent<engine::LegacyAnimation>();
                engine::AnimationClip clip;
                clip.name = "ShopIn";
                clip.length = 0.5f;
                anim->AddClip(clip);
                // The panel refers to its opening clip by name, which must match the clip added
                // above.
                panel->show = "ShopIn";
            }
            go->SetActive(false);
            panels[name] = go;
        }
        server = root->AddComponent<UIServer>();
        // Pages and default page are filled in before the first step, because that step makes the
        // server current and opens the default page.
        server->pages = {{"Home", {"Top", "?Info"}}, {"Store", {"Top", "Shop"}}};
        server->defaultPage = "Home";
    }
};

// The order matters: a page change is refused while a panel clip runs, so the test has to let the
// shop's clip end before it can go back.
TEST(Widgets, PagesShowTheirPanelsAndWaitForRunningClips) {
    PageWorld p;
    p.hw.Step();
    EXPECT_EQ(UIServer::main, p.server);
    EXPECT_EQ(p.server->currentPage, "Home");
    EXPECT_TRUE(p.panels["Top"]->ActiveSelf());
    EXPECT_FALSE(p.panels["Shop"]->ActiveSelf());
    // Info is switched on behind the server's back; if showing the current page again reapplied
    // its panels, that could be lost.
    p.panels["Info"]->SetActive(true);
    p.server->ShowPage("Home");
    EXPECT_TRUE(p.panels["Info"]->ActiveSelf()) << "the current page again changes nothing";

    p.server->ShowPage("Store");
    EXPECT_TRUE(p.panels["Shop"]->ActiveSelf());
    EXPECT_FALSE(p.panels["Info"]->ActiveSelf());
    EXPECT_EQ(CPanel::uiAnimation, 1) << "the shop's clip runs";
    // Dropped, not queued: after the clip ends the page is still Store until something asks again.
    p.server->ShowPage("Home");
    EXPECT_EQ(p.server->currentPage, "Store") << "ignored while a clip runs";
    // The clip lasts 0.5 s, so the count of running clips is back to 0 here and page changes are
    // accepted again.
    p.hw.StepSeconds(0.6);
    EXPECT_EQ(CPanel::uiAnimation, 0);
    // The refused request left no trace in the history, so the previous page is the Home shown
    // before Store.
    p.server->ShowPreviousPage();
    EXPECT_EQ(p.server->currentPage, "Home");
    EXPECT_FALSE(p.panels["Shop"]->ActiveSelf());
    p.server->ShowPage("Nowhere");
    EXPECT_EQ(p.server->currentPage, "Home") << "an undefined page changes nothing";
    p.server->HideAll();
    EXPECT_FALSE(p.panels["Top"]->ActiveSelf());
    // Pausing sets the time scale of the whole world, not just of the pages, so it has to be
    // lifted again.
    p.server->SetPause(true);
    EXPECT_EQ(p.w.GetTime().timeScale, 0);
    p.server->SetPause(false);
    EXPECT_EQ(p.w.GetTime().timeScale, 1);
}

// The recycling list: ten objects stand for a list of 100 and are reused as it scrolls, each refilled
// for the index that comes into view.
class Filler : public Tavimor::UI::Ext::IEventDynamicScrollRect {
public:
    // Holds the index each cell was last filled for. A reused cell overwrites its old entry, so
    // there is never more than one index per cell.
    std::map<engine::GameObject*, int> shown;
    engine::GameObject* GetReplaceObject(engine::GameObject* obj, int index) override {
        shown[obj] = index;
        // Returning the same object keeps the cell in the list; this filler never swaps it for
        // another.
        return obj;
    }
};

TEST(Widgets, TheRecyclingListReusesItsCells) {
    HeadlessWorld hw;
    engine::World& w = hw.world();
    engine::GameObject* canvas = engine::CreateUIObject(w, "Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* viewGo = engine::CreateUIObject(w, "List", canvas);
    engine::RectOf(viewGo)->SetSizeDelta({300, 400});
    engine::GameObject* contentGo = engine::CreateUIObject(w, "Content", viewGo);
    auto* content = engine::RectOf(contentGo);
    // Anchored and pivoted at the top, so line positions run downwards from 0 and a growing y of
    // the content scrolls towards later lines.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    auto* list = viewGo->AddComponent<Tavimor::UI::Ext::DynamicScrollRectVertical>();
    list->content = content;
    list->horizontal = false;
    list->movementType = engine::MovementType::Unrestricted;
    std::vector<engine::GameObject*> cells;
    // Six cells for a view of 400 units: with 100 units per line four or five lines can be seen,
    // and the rest are spare for scrolling.
    for (int i = 0; i < 6; ++i) {
        engine::GameObject* cell = engine::CreateUIObject(w, "Cell" + std::to_string(i), contentGo);
        engine::RectOf(cell)->SetSizeDelta({280, 90});
        cells.push_back(cell);
    }
    Filler filler;
    // 100 items in one column, each 90 high with a gap of 10. A line thus takes 100 units and the
    // content 10000, and line i sits at -10 - 100 i, so cell 2 is at -210.
    list->Init(&filler, cells, 100, 90, 10, 1, 280, 0, 0, 0);
    EXPECT_FLOAT_EQ(content->Size().y, 100 * 100);
    EXPECT_FLOAT_EQ(engine::RectOf(cells[2])->AnchoredPosition().y, -10 - 200);
    hw.Step();

    content->SetAnchoredPosition({0, 1250});
    hw.Step();
    // The window of six lines now starts at line 11 and covers the view from 1250 to 1650.
    EXPECT_EQ(list->listStartIndex, 11);
    EXPECT_EQ(list->listObjects.size(), 6u) << "no new cells";
    std::map<int, engine::GameObject*> byIndex;
    // Turns the record round, from cell to index into index to cell, to find the cell that now
    // stands for a given line.
    for (auto& [cell, index] : filler.shown) byIndex[index] = cell;
    EXPECT_EQ(byIndex.count(15), 1u);
    EXPECT_FLOAT_EQ(engine::RectOf(byIndex[15])->AnchoredPosition().y, -10 - 1500);

    content->SetAnchoredPosition({0, 0});
    hw.Step();
    EXPECT_EQ(list->listStartIndex, 0);
    EXPECT_EQ(list->GetFirstListItem(), list->listObjects.front().Get());
    EXPECT_FLOAT_EQ(engine::RectOf(list->GetFirstListItem())->AnchoredPosition().y, -10);
    // The original cells are all still children of the content, so none was replaced or moved out
    // during the scrolling.
    for (engine::GameObject* cell : cells) EXPECT_EQ(cell->Parent(), contentGo);
}

TEST(Widgets, TheStateButtonSwapsItsFaces) {
    HeadlessWorld hw;
    engine::World& w = hw.world();
    engine::GameObject* canvas = engine::CreateUIObject(w, "Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject *on, *off;
    ButtonActiveObject* b;
    {
        // Both faces are assigned within the build scope, before the button's first update needs
        // them.
        engine::World::BuildScope scope(w);
        engine::GameObject* go = engine::CreateUIObject(w, "Button", canvas);
        on = engine::CreateUIObject(w, "On", go);
        off = engine::CreateUIObject(w, "Off", go);
        b = go->AddComponent<ButtonActiveObject>();
        b->ObjNormalState = on;
        b->ObjDisabledState = off;
    }
    // The faces follow the interactable flag on a step, not at the moment it is set, which is why
    // each change below is followed by one.
    hw.Step(2);
    EXPECT_TRUE(on->ActiveSelf());
    EXPECT_FALSE(off->ActiveSelf());
    // The faces carry the state, so the built-in transition is off and adds no second effect of
    // its own.
    EXPECT_EQ(b->transition, engine::SelectableTransition::None);
    b->interactable = false;
    hw.Step();
    EXPECT_FALSE(on->ActiveSelf());
    EXPECT_TRUE(off->ActiveSelf());
    b->interactable = true;
    hw.Step();
    EXPECT_TRUE(on->ActiveSelf());
    EXPECT_FALSE(off->ActiveSelf());
}

TEST(Widgets, SpritesByIdTakeTheLastMatchAndKeepTheirSpriteOtherwise) {
    HeadlessWorld hw;
    engine::World& w = hw.world();
    engine::GameObject* go = w.CreateGameObject("Item");
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->sprite = "start";
    auto* text = engine::CreateUIObject(w, "Count", go)->AddComponent<engine::Text>();
    auto* item = go->AddComponent<IngameGetMissionItem>();
    item->renderer = r;
    item->txtCount = text;
    // Id 1 appears twice on purpose: the search runs to the end, so \"c\" wins over \"a\".
    item->listItem = {{1, "a"}, {2, "b"}, {1, "c"}};
    item->Set(1, 4);
    EXPECT_EQ(r->sprite, "c");
    EXPECT_EQ(text->text, "+4");
    // No entry has id 9, so the renderer keeps the sprite from the call before.
    item->Set(9);
    EXPECT_EQ(r->sprite, "c");
    auto* pack = go->AddComponent<Eff_Success_Buy_Move>();
    pack->spriteRenderer = r;
    pack->listItems = {{3, "three"}, {5, "five"}};
    pack->Set(5);
    EXPECT_EQ(r->sprite, "five");
}

// A linear move of 0.2 s is replayed after a delay of 0.5 s. At 0.3 s it rests at its end, and at
// 0.6 s it is halfway through the second run, near x = 5.
TEST(Widgets, TheLoopRestarterReplaysItsTweenAnimation) {
    HeadlessWorld hw;
    engine::World& w = hw.world();
    engine::GameObject* go;
    {
        engine::World::BuildScope scope(w);
        go = w.CreateGameObject("Nudged");
        auto* a = go->AddComponent<engine::TweenAnimation>();
        a->kind = engine::TweenAnimation::Kind::LocalMove;
        a->to = {10, 0, 0};
        a->duration = 0.2f;
        a->ease = engine::Ease::Linear;
        // Added to the same object as the tween animation, which is the one it restarts.
        go->AddComponent<TweenLoopRestarter>()->delay = 0.5f;
    }
    hw.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(go->GetTransform()->LocalPosition().x, 10);
    hw.StepSeconds(0.3);
    EXPECT_LT(go->GetTransform()->LocalPosition().x, 10) << "restarted from its beginning at 0.5 s";
}

}  // namespace
