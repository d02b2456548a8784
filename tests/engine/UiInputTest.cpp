/*
 * Drives simulated pointer input through a headless scene and checks which UI element or 2D
 * collider receives the press, release, click or drag. A test builds its objects, steps a frame,
 * then pushes events through the world helpers, which step another frame after each push so the
 * result can be read at once. Positions are screen pixels with y growing upward, while objects are
 * placed by offset from the canvas centre or in world units in front of a camera. Outcomes are
 * read from click counters, component state and string logs that record both who was called and in
 * what order.
 */
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/UiTestSupport.h"

using namespace engine;
using vren::test::UiWorld;

namespace {

TEST(UiButton, TapAtItsScreenPointClicksOnceAndTapsElsewhereDoNot) {
    UiWorld u;
    int clicks = 0;
    u.MakeButton("Ok", nullptr, {100, -200}, {200, 80}, &clicks);
    u.hw.Step();
    // The button covers x 360..560 and y 400..480, so (460, 500) misses by 20 pixels and (559,
    // 401) lies one pixel inside the lower right corner.
    u.Tap(460, 440);  // canvas centre (360, 640) + (100, -200)
    EXPECT_EQ(clicks, 1);
    u.Tap(460, 500);  // above it
    u.Tap(200, 440);  // left of it
    EXPECT_EQ(clicks, 1);
    u.Tap(559, 401);  // just inside the corner
    EXPECT_EQ(clicks, 2);
}

TEST(UiButton, ClickNeedsPressAndReleaseOverTheSameButton) {
    UiWorld u;
    int a = 0, b = 0;
    u.MakeButton("A", nullptr, {-150, 0}, {200, 100}, &a);
    u.MakeButton("B", nullptr, {150, 0}, {200, 100}, &b);
    u.hw.Step();
    // A covers x 110..310 and B x 410..610, both at y 590..690, so (210, 640) and (510, 640) are
    // their centres. Neither half of a click may count alone: a press on A released over B credits
    // nobody, and neither does a release over A after a press on empty space.
    u.Down(210, 640);
    u.Up(510, 640);    // released over B
    u.Down(700, 100);  // pressed on nothing
    u.Up(210, 640);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    // Wandering off and back before the release still clicks.
    u.Down(210, 640);
    u.MoveTo(212, 642);
    u.Up(210, 640);
    EXPECT_EQ(a, 1);
}

TEST(UiEventSystem, SwitchedOffItStaysCurrentAndDropsTaps) {
    UiWorld u;
    int clicks = 0;
    u.MakeButton("Ok", nullptr, {0, 0}, {200, 100}, &clicks);
    u.hw.Step();
    u.es->SetEnabled(false);
    EXPECT_EQ(EventSystem::Current(), u.es);
    u.Tap(360, 640);
    EXPECT_EQ(clicks, 0);
    // Polled input still works while routing is off.
    u.input().PushPointerDown(10, 20);
    // Pushed input is only queued; the step makes it this frame's state, which is what the polled
    // query reads.
    u.hw.Step();
    EXPECT_TRUE(u.input().GetPointerDown());
    // The pointer is let go while routing is still off, so the tap after switching it back on
    // begins with a fresh press.
    u.input().PushPointerUp(10, 20);
    u.hw.Step();
    EventSystem::Current()->SetEnabled(true);
    u.Tap(360, 640);
    EXPECT_EQ(clicks, 1);
}

struct PressRecorder : Component, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler {
    // Borrowed from the test and dereferenced without a check, so it must be set before the first
    // pointer event reaches the component.
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(PointerEventData&) override { log->push_back("down " + Name()); }
    void OnPointerUp(PointerEventData&) override { log->push_back("up " + Name()); }
    void OnPointerClick(PointerEventData&) override { log->push_back("click " + Name()); }
};

// The handler that saw the press must still get its matching release, or it would stay stuck as
// pressed, but no click may follow. The log is compared only after both the switch-off and the
// pointer release, so the test does not pin down which of them delivers "up P".
TEST(UiEventSystem, APressUnderWayWhenSwitchedOffIsReleasedWithoutAClick) {
    UiWorld u;
    std::vector<std::string> log;
    u.Panel("P", nullptr, {0, 0}, {200, 100})->AddComponent<PressRecorder>()->log = &log;
    u.hw.Step();
    u.Down(360, 640);
    u.es->SetEnabled(false);
    u.Up(360, 640);
    EXPECT_EQ(log, (std::vector<std::string>{"down P", "up P"}));
}

TEST(UiEventSystem, EventsBubbleToTheNearestHandlerAndLabelsDoNotBlock) {
    UiWorld u;
    int clicks = 0;
    // On screen the button covers x 210..510. The icon spans x 220..300 and the cover x 470..510,
    // so each tap below has a different object on top of the button.
    Button* b = u.MakeButton("Buy", nullptr, {0, 0}, {300, 120}, &clicks);
    // An icon image (a raycast target without handlers) and a label over the button.
    u.Panel("Icon", b->GetGameObject(), {-100, 0}, {80, 80});
    // The stretched label covers the whole button, the icon included, and is the later sibling, so
    // the tap at 260 has to get past it as well.
    GameObject* label = CreateUIObject(u.w, "Label", b->GetGameObject());
    RectOf(label)->StretchToParent();
    label->AddComponent<Text>()->text = "Buy";
    // A sibling panel over the button that has no handler swallows the tap.
    u.Panel("Cover", nullptr, {130, 0}, {40, 120});
    u.hw.Step();
    u.Tap(260, 640);  // on the icon
    u.Tap(360, 640);  // on the label
    EXPECT_EQ(clicks, 2);
    u.Tap(490, 640);  // on the cover
    EXPECT_EQ(clicks, 2);
}

TEST(UiEventSystem, TopmostTargetFollowsSortingOrderThenDrawOrder) {
    UiWorld u;
    int under = 0, over = 0, popup = 0;
    Button* first = u.MakeButton("First", nullptr, {0, 0}, {200, 200}, &under);
    u.MakeButton("Second", nullptr, {0, 0}, {200, 200}, &over);
    u.hw.Step();
    u.Tap(360, 640);
    EXPECT_EQ(over, 1);  // the later sibling is drawn on top
    first->GetGameObject()->SetAsLastSibling();
    u.Tap(360, 640);
    EXPECT_EQ(under, 1);

    // A second overlay canvas with a higher sorting order is on top, whatever its place in the scene.
    GameObject* top = CreateUIObject(u.w, "PopupCanvas");
    top->AddComponent<Canvas>()->sortingOrder = 5;
    u.MakeButton("Popup", top, {0, 0}, {100, 100}, &popup);
    // Moves the popup canvas to the front of the sibling order, so that only its sorting order can
    // explain why it wins the tap.
    top->SetSiblingIndex(0);
    u.hw.Step();
    u.Tap(360, 640);
    EXPECT_EQ(popup, 1);
    // Now below the default canvas, so the tap falls to First, which was made the last sibling
    // earlier; its count goes from 1 to 2.
    top->GetComponent<Canvas>()->sortingOrder = -1;
    u.Tap(360, 640);
    EXPECT_EQ(popup, 1);
    EXPECT_EQ(under, 2);
}

TEST(UiEventSystem, CanvasGroupsGateInteractionAndRaycastsDownTheTree) {
    UiWorld u;
    int back = 0, front = 0;
    u.MakeButton("Back", nullptr, {0, 0}, {200, 200}, &back);
    GameObject* group = CreateUIObject(u.w, "Group", u.canvas->GetGameObject());
    RectOf(group)->StretchToParent();
    auto* cg = group->AddComponent<CanvasGroup>();
    Button* fb = u.MakeButton("Front", group, {0, 0}, {200, 200}, &front);
    u.hw.Step();

    // The two flags act at different stages: blocksRaycasts decides whether the pointer can hit
    // the subtree at all, interactable whether a hit control reacts. Front is drawn over Back, so
    // Back's count shows whether the hit was absorbed or passed through.
    cg->interactable = false;  // still hit, so it blocks the button behind, but does not click
    u.Tap(360, 640);
    EXPECT_EQ(front, 0);
    EXPECT_EQ(back, 0);
    EXPECT_EQ(fb->CurrentState(), SelectionState::Disabled);

    cg->blocksRaycasts = false;  // the tap goes through
    u.Tap(360, 640);
    EXPECT_EQ(back, 1);

    cg->interactable = cg->blocksRaycasts = true;
    cg->alpha = 0.5f;
    // Nested groups multiply: 0.5 from the outer group times 0.5 here gives the 0.25 expected on
    // the image. Once this group ignores its parents, only its own 0.5 remains.
    auto* inner = fb->GetGameObject()->AddComponent<CanvasGroup>();
    inner->alpha = 0.5f;
    u.Tap(360, 640);
    EXPECT_EQ(front, 1);
    EXPECT_FLOAT_EQ(fb->GetComponent<Image>()->EffectiveColor().a, 0.25f);
    inner->ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(fb->GetGameObject()), 0.5f);
}

TEST(UiEventSystem, NonInteractableButtonAndMaskedOutButtonDoNotClick) {
    UiWorld u;
    int clicks = 0;
    Button* b = u.MakeButton("B", nullptr, {0, 0}, {200, 100}, &clicks);
    b->interactable = false;
    u.hw.Step();
    u.Tap(360, 640);
    // A click made from code is refused too, not just one that comes from the pointer.
    b->Click();
    EXPECT_EQ(clicks, 0);
    b->interactable = true;

    // A mask whose rectangle does not cover the button hides it from the pointer.
    GameObject* view = u.Panel("View", nullptr, {0, 300}, {400, 200});
    view->AddComponent<Mask>();
    int masked = 0;
    // The view is centred 300 above the canvas centre and the row 300 below the view's centre,
    // which puts the row at (360, 640), right over B. The view covers y 840..1040, so the row is
    // clipped there and the tap reaches B, giving the single click.
    u.MakeButton("Row", view, {0, -300}, {200, 100}, &masked);  // at the canvas centre, outside the view
    u.hw.Step();
    u.Tap(360, 640);
    EXPECT_EQ(masked, 0);
    EXPECT_EQ(clicks, 1);
}

TEST(UiButton, SelectionStatesFollowThePointer) {
    UiWorld u;
    Button* b = u.MakeButton("B", nullptr, {0, 0}, {200, 100}, nullptr);
    u.hw.Step();
    EXPECT_EQ(b->CurrentState(), SelectionState::Normal);
    u.Down(360, 640);
    EXPECT_EQ(b->CurrentState(), SelectionState::Pressed);
    EXPECT_EQ(b->GetComponent<Image>()->tint, b->colors.pressedColor);
    // The button covers y 590..690. With the pointer still held, leaving at 900 drops the pressed
    // look and coming back at 650 restores it, so Pressed needs both the hold and the pointer
    // being over the button.
    u.MoveTo(360, 900);
    EXPECT_EQ(b->CurrentState(), SelectionState::Normal);
    u.MoveTo(360, 650);
    EXPECT_EQ(b->CurrentState(), SelectionState::Pressed);
    u.Up(360, 650);
    EXPECT_EQ(b->CurrentState(), SelectionState::Normal);
    b->interactable = false;
    // The tint is read only after a frame has run, since interactable is set as a plain field.
    u.hw.Step();
    EXPECT_EQ(b->GetComponent<Image>()->tint, b->colors.disabledColor);
}

TEST(UiToggle, TapsFlipAndGroupsKeepOneOn) {
    UiWorld u;
    auto* group = u.canvas->GetGameObject()->AddComponent<ToggleGroup>();
    std::vector<Toggle*> t;
    std::vector<std::string> log;
    for (int i = 0; i < 3; ++i) {
        GameObject* go = u.Panel("T" + std::to_string(i), nullptr, {-200.0f + 200 * i, 0}, {100, 100});
        auto* tg = go->AddComponent<Toggle>();
        tg->graphic = u.Panel("Check", go, {0, 0}, {50, 50})->GetComponent<Image>();
        // The index is captured by value because the loop variable changes and ends before any
        // callback runs; the log is captured by reference and shared by all three toggles.
        tg->onValueChanged.Add([&log, i](bool on) { log.push_back(std::to_string(i) + (on ? "+" : "-")); });
        t.push_back(tg);
    }
    u.hw.Step();
    u.Tap(160, 640);
    EXPECT_TRUE(t[0]->IsOn());
    EXPECT_FLOAT_EQ(t[0]->graphic->crossFadeAlpha, 1);
    EXPECT_FLOAT_EQ(t[1]->graphic->crossFadeAlpha, 0);

    // Toggle 0 is already on when it joins the group. Tapping toggle 1 then logs "0-" before "1+",
    // so listeners hear the old choice go off before the new one comes on.
    for (auto* tg : t) tg->SetGroup(group);
    u.Tap(360, 640);  // turns 1 on, 0 off
    u.Tap(360, 640);  // 1 cannot be tapped off in its group
    EXPECT_EQ(log, (std::vector<std::string>{"0+", "0-", "1+"}));
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{t[1]});
    group->allowSwitchOff = true;
    u.Tap(360, 640);
    EXPECT_FALSE(group->AnyTogglesOn());
    t[2]->SetIsOnWithoutNotify(true);
    // The fourth entry comes from tapping toggle 1 off once allowSwitchOff is set; the silent
    // change to toggle 2 adds none.
    EXPECT_EQ(log.size(), 4u);
}

TEST(UiSlider, ValueClampsDrivesTheFillAndFollowsThePointer) {
    UiWorld u;
    GameObject* s = CreateUIObject(u.w, "Slider", u.canvas->GetGameObject());
    RectOf(s)->SetSizeDelta({400, 40});
    s->AddComponent<Image>();  // the track catches the pointer
    auto* slider = s->AddComponent<Slider>();
    GameObject* fill = u.Panel("Fill", s, {0, 0}, {0, 0});
    RectOf(fill)->StretchToParent();
    slider->fillRect = RectOf(fill);
    std::vector<float> seen;
    slider->onValueChanged.Add([&seen](float v) { seen.push_back(v); });
    slider->SetRange(0, 10);
    slider->SetValue(12);
    EXPECT_FLOAT_EQ(slider->Value(), 10);
    slider->SetValue(2.5f);
    // The fill follows the value through its right anchor: 2.5 of 10 gives 0.25, and a quarter of
    // the 400 wide track is 100.
    EXPECT_FLOAT_EQ(RectOf(fill)->AnchorMax().x, 0.25f);
    EXPECT_FLOAT_EQ(RectOf(fill)->Size().x, 100);
    u.hw.Step();
    // The slider spans screen x 160..560; a press at 460 is three quarters along.
    u.Down(460, 640);
    EXPECT_FLOAT_EQ(slider->Value(), 7.5f);
    u.MoveTo(600, 640);
    // Both moves lie beyond the track's right end at 560 and clamp to 10. The value changes only
    // on the first, so the callback list gains a single 10.
    u.MoveTo(700, 640);
    u.Up(700, 640);
    EXPECT_FLOAT_EQ(slider->Value(), 10);
    EXPECT_EQ(seen, (std::vector<float>{10, 2.5f, 7.5f, 10}));

    // With a filled image the value shows as a fill amount: 3.4 rounds to 3, and 3 of 10 is 0.3.
    fill->GetComponent<Image>()->type = ImageType::Filled;
    slider->wholeNumbers = true;
    slider->SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider->Value(), 3);
    EXPECT_FLOAT_EQ(fill->GetComponent<Image>()->FillAmount(), 0.3f);
}

// A board piece: takes the press, switches its own collider off, and wants the release wherever it lands.
struct Piece : Component, IPointerDownHandler, IPointerUpHandler {
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(PointerEventData&) override {
        log->push_back("down " + Name());
        // From here on a hit test cannot find this piece, so its release can arrive only if the
        // router remembers who took the press.
        GetComponent<BoxCollider2D>()->SetEnabled(false);
    }
    void OnPointerUp(PointerEventData& e) override { log->push_back("up " + Name()); }
};

struct BoardWorld : UiWorld {
    Camera* cam = nullptr;
    // Shared by all pieces, which hold a pointer to it. As a member of the derived struct it is
    // destroyed before the world in the base, so pieces must not log during teardown.
    std::vector<std::string> log;
    BoardWorld() {
        GameObject* c = w.CreateGameObject("BoardCamera");
        c->GetTransform()->SetPosition({0, 0, -10});
        cam = c->AddComponent<Camera>();  // 5 units up: 128 pixels per unit on 720 x 1280
    }
    Piece* MakePiece(const std::string& name, Vector3 at) {
        GameObject* go = w.CreateGameObject(name);
        go->GetTransform()->SetPosition(at);
        go->AddComponent<BoxCollider2D>();
        auto* p = go->AddComponent<Piece>();
        p->log = &log;
        return p;
    }
};

TEST(InputRouting, ReleaseReachesThePressedPieceAfterItsColliderWasSwitchedOff) {
    BoardWorld b;
    Piece* p = b.MakePiece("P", {0, 0, 0});
    // Two world units at 128 pixels each put Q at screen x 360 + 256 = 616, where the release
    // lands. Q was never pressed, so it must log nothing.
    b.MakePiece("Q", {2, 0, 0});
    b.hw.Step();
    b.Down(360, 640);
    EXPECT_FALSE(p->GetComponent<BoxCollider2D>()->Enabled());
    b.MoveTo(500, 640);
    b.Up(616, 640);  // over Q
    EXPECT_EQ(b.log, (std::vector<std::string>{"down P", "up P"}));
}

TEST(InputRouting, ReleaseIsDroppedWhenThePressedComponentIsGone) {
    BoardWorld b;
    Piece* p = b.MakePiece("P", {0, 0, 0});
    Piece* q = b.MakePiece("Q", {2, 0, 0});
    b.hw.Step();
    b.Down(360, 640);
    // Two ways to lose the receiver are tried: here the component goes while its object stays, and
    // further down the whole object goes. Either way the later release must be dropped without
    // calling a destroyed component.
    b.w.Destroy(p);  // the component only
    b.hw.Step();
    b.Up(360, 640);
    b.Down(616, 640);
    b.w.Destroy(q->GetGameObject());
    b.hw.Step();
    b.Up(616, 640);
    EXPECT_EQ(b.log, (std::vector<std::string>{"down P", "down Q"}));
}

TEST(InputRouting, UiComesBeforeCollidersAndCamerasGoByDepth) {
    BoardWorld b;
    b.MakePiece("Board", {0, 0, 0});
    // A second camera of higher depth showing layer 9 only, over the same screen.
    GameObject* c2 = b.w.CreateGameObject("HudCamera");
    // Placed 100 units to the side, so (360, 640) means world x 100 for this camera and x 0 for
    // the board camera. One tap can therefore hit a different piece through each.
    c2->GetTransform()->SetPosition({100, 0, -10});
    auto* hud = c2->AddComponent<Camera>();
    hud->depth = 2;
    hud->cullingMask = 1 << 9;
    Piece* onHud = b.MakePiece("Hud", {100, 0, 0});
    Piece* hidden = b.MakePiece("Hidden", {100, 0, 0});
    onHud->GetGameObject()->SetLayer(9);
    (void)hidden;  // layer 0: not seen by the HUD camera
    b.hw.Step();
    b.Tap(360, 640);
    EXPECT_EQ(b.log.front(), "down Hud");
    b.log.clear();
    // With the higher camera off, the same tap falls through to the board camera. The log is
    // cleared between taps so that front() shows the first receiver of the latest one.
    hud->SetEnabled(false);
    b.Tap(360, 640);
    EXPECT_EQ(b.log.front(), "down Board");
    b.log.clear();
    int clicks = 0;
    b.MakeButton("Over", nullptr, {0, 0}, {100, 100}, &clicks);
    b.hw.Step();
    b.Tap(360, 640);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(b.log.empty());
}

struct DragLog : Component, IBeginDragHandler, IDragHandler, IEndDragHandler {
    std::vector<std::string> log;
    void OnBeginDrag(PointerEventData&) override { log.push_back("begin"); }
    void OnDrag(PointerEventData& e) override { log.push_back("drag"); }
    void OnEndDrag(PointerEventData&) override { log.push_back("end"); }
};

TEST(InputRouting, DragStartsPastTheThresholdAndTakesThePointerFromAButton) {
    UiWorld u;
    GameObject* list = u.Panel("List", nullptr, {0, 0}, {600, 600});
    auto* drag = list->AddComponent<DragLog>();
    int clicks = 0;
    u.MakeButton("Row", list, {0, 0}, {300, 100}, &clicks);
    u.hw.Step();
    u.Down(360, 640);
    u.MoveTo(365, 640);  // under the threshold
    u.Up(365, 640);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(drag->log.empty());
    // The pointer moves 20 pixels per step. The first step already passes the threshold, so
    // "begin" and the first "drag" come from the same move, and three moves give three drags. The
    // row has no drag handler, so the drag goes to its parent list.
    u.Drag({360, 640}, {360, 700}, 3);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(drag->log, (std::vector<std::string>{"begin", "drag", "drag", "drag", "end"}));
}

}  // namespace
