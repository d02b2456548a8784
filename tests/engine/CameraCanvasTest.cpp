/*
 * Checks the geometry that carries a point between world, viewport, screen and canvas space, and
 * the transform hierarchy under it. The expected numbers follow from a 720 x 1280 screen unless a
 * test resizes it. An orthographic camera shows twice its orthographicSize in height, and the
 * width follows from the aspect ratio. Screen and viewport points have their origin at the bottom
 * left, CanvasRect at the centre of the canvas. Some changes show at once and others need a
 * Refresh or a frame, and the tests keep to that order.
 */
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Screen.h"
#include "tests/engine/UiTestSupport.h"

using namespace engine;
using vren::test::UiWorld;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
void ExpectRect(Rect a, Rect b, float eps = 1e-2f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.width, b.width, eps);
    EXPECT_NEAR(a.height, b.height, eps);
}

// The camera carries no tag, so it isn't a candidate for Camera::Main() until a test tags it.
Camera* MakeCamera(World& w, Vector3 at, float size, float depth = 0) {
    GameObject* go = w.CreateGameObject("Camera");
    go->GetTransform()->SetPosition(at);
    auto* c = go->AddComponent<Camera>();
    c->orthographicSize = size;
    c->depth = depth;
    return c;
}

// The z of a viewport or screen point is the distance in front of the camera: a point at z 0 seen
// from z -10 gives 10, and converting back with z 0 lands on the camera's own plane at -10.
TEST(CameraConversions, WorldViewportAndScreenAgreeOnThePortraitScreen) {
    vren::test::HeadlessWorld hw;
    Camera* c = MakeCamera(hw.world(), {1, 2, -10}, 5);
    // 720 x 1280: 5 units up and 2.8125 across from the centre.
    ExpectNear(c->WorldToViewportPoint({1, 2, 0}), {0.5f, 0.5f, 10});
    ExpectNear(c->WorldToViewportPoint({3.8125f, 7, 0}), {1, 1, 10});
    ExpectNear(c->WorldToScreenPoint({-1.8125f, -3, 0}), {0, 0, 10});
    ExpectNear(c->ScreenToWorldPoint({360, 640, 10}), {1, 2, 0});
    ExpectNear(c->ScreenToWorldPoint({360 + 128, 640, 0}), {2, 2, -10});  // 128 pixels per unit

    // Round trips, also for a turned camera with a part-screen viewport.
    c->GetTransform()->SetRotationZ(30);
    // The viewport now covers x from 180 to 540 and y from 0 to 640 in pixels, so (300, 100) is
    // inside it and (100, 100) lies to its left.
    c->rect = {0.25f, 0, 0.5f, 0.5f};
    for (Vector3 p : {Vector3{0, 0, 0}, Vector3{-3, 4.5f, 2}, Vector3{10, -7, 5}}) {
        ExpectNear(c->ViewportToWorldPoint(c->WorldToViewportPoint(p)), p);
        ExpectNear(c->ScreenToWorldPoint(c->WorldToScreenPoint(p)), p);
    }
    EXPECT_TRUE(c->ContainsScreenPoint({300, 100}));
    EXPECT_FALSE(c->ContainsScreenPoint({100, 100}));
}

// Viewport coordinates don't depend on a camera's size or place, so they can hand a position over.
// The piece is at about (0.805, 0.4) for the board camera; for the popup camera that is x = 500 +
// 0.305 * 7.2, about 502.19, and y = -0.1 * 12.8 = -1.28. Both project to the same pixel.
TEST(CameraConversions, ViewportPointsCarryAPositionFromOneCameraToAnother) {
    vren::test::HeadlessWorld hw;
    Camera* board = MakeCamera(hw.world(), {0, 0, -10}, 3.5f);
    Camera* popup = MakeCamera(hw.world(), {500, 0, -10}, 6.4f, 10);
    Vector3 piece{1.2f, -0.7f, 0};
    Vector3 vp = board->WorldToViewportPoint(piece);
    Vector3 there = popup->ViewportToWorldPoint({vp.x, vp.y, 0});
    // The point was made at distance 0 from the popup camera, while the piece is 10 in front of
    // the board camera. Taking 10 off z leaves the pixel position to compare.
    ExpectNear(popup->WorldToScreenPoint(there), board->WorldToScreenPoint(piece) - Vector3{0, 0, 10}, 0.01f);
    EXPECT_NEAR(there.z, -10, 1e-4);
}

TEST(CameraConversions, MainIsTheFirstActiveCameraTaggedMainAndDepthOrdersTheRest) {
    vren::test::HeadlessWorld hw;
    Camera* a = MakeCamera(hw.world(), {}, 5, 3);
    Camera* b = MakeCamera(hw.world(), {}, 5, -1);
    Camera* c = MakeCamera(hw.world(), {}, 5, 3);
    // Without a tagged camera there is no main one, even though three are active.
    EXPECT_EQ(Camera::Main(), nullptr);
    c->GetGameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), c);
    // Lowest depth first. a and c tie at 3 and keep their order of creation.
    EXPECT_EQ(Camera::AllByDepth(), (std::vector<Camera*>{b, a, c}));
    // A disabled camera drops out of the list, not just to its end.
    a->SetEnabled(false);
    EXPECT_EQ(Camera::AllByDepth(), (std::vector<Camera*>{b, c}));
}

TEST(CanvasScaling, MatchBlendsWidthAndHeightInLogSpace) {
    // Keeps its default reference size, which the cases show to be 720 x 1280: that screen scales
    // by 1.
    CanvasScaler s;
    struct Case {
        Vector2 screen;
        float match, scale;
    } cases[] = {
        {{720, 1280}, 0, 1},       {{1080, 1920}, 0, 1.5f},   {{1080, 1920}, 1, 1.5f},
        {{1080, 2400}, 0, 1.5f},   {{1080, 2400}, 1, 1.875f}, {{1080, 2400}, 0.5f, 1.67705f},
        {{1440, 640}, 0.5f, 1.0f}, {{360, 640}, 0.3f, 0.5f},
    };
    // The factor is widthRatio^(1 - match) * heightRatio^match. For 1080 x 2400 the ratios are 1.5
    // and 1.875, and a match of 0.5 gives sqrt(1.5 * 1.875) = 1.67705. For 1440 x 640 they are 2
    // and 0.5, which cancel out to 1, where a plain average would give 1.25.
    for (const Case& c : cases) {
        s.matchWidthOrHeight = c.match;
        EXPECT_NEAR(s.ScaleFactorFor(c.screen), c.scale, 1e-4)
            << c.screen.x << "x" << c.screen.y << " m " << c.match;
    }
    // In this mode the screen size and the match value play no part.
    s.uiScaleMode = ScaleMode::ConstantPixelSize;
    s.scaleFactor = 2;
    EXPECT_FLOAT_EQ(s.ScaleFactorFor({1080, 2400}), 2);
}

// A 100 x 100 badge pinned 50 units in from the top-right corner of the canvas.
RectTransform* CornerBadge(UiWorld& u) {
    GameObject* go = u.Panel("Badge", nullptr, {-100, -100}, {100, 100});
    RectTransform* rt = RectOf(go);
    rt->SetAnchors({1, 1}, {1, 1});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetAnchoredPosition({-100, -100});
    return rt;
}

TEST(CanvasScaling, AnchoredElementsFollowTheScreenAndTheScaler) {
    UiWorld u;
    RectTransform* badge = CornerBadge(u);
    // The badge's centre is at (720 - 100, 1280 - 100), so its lower left corner is 50 less each
    // way: (570, 1130). Taking off half the screen, (360, 640), gives the canvas rect.
    ExpectRect(badge->ScreenRect(), {570, 1130, 100, 100});
    ExpectRect(badge->CanvasRect(), {210, 490, 100, 100});  // origin at the canvas centre

    // The width ratio sets the scale here: 1080 / 720 = 1.5, and 2400 / 1.5 makes the canvas 1600
    // units high.
    Screen::Of(u.w) = {1080, 2400};
    u.hw.Step();  // the canvas follows the screen at the next frame
    EXPECT_NEAR(u.canvas->Size().x, 720, 1e-3);
    EXPECT_NEAR(u.canvas->Size().y, 1600, 1e-3);
    ExpectRect(badge->ScreenRect(), {1080 - 150 * 1.5f, 2400 - 150 * 1.5f, 150, 150});

    // Now the height decides, 2400 / 1280 = 1.875. The setter lays the canvas out again itself, so
    // no frame is stepped before the check.
    u.canvas->GetComponent<CanvasScaler>()->SetMatchWidthOrHeight(1);  // at once
    EXPECT_NEAR(u.canvas->ScaleFactor(), 1.875f, 1e-4);
    ExpectRect(badge->ScreenRect(), {1080 - 150 * 1.875f, 2400 - 150 * 1.875f, 187.5f, 187.5f});

    // Switching the scaler off leaves canvas units equal to pixels.
    u.canvas->GetComponent<CanvasScaler>()->SetEnabled(false);
    ExpectRect(badge->ScreenRect(), {930, 2250, 100, 100});
}

TEST(CanvasScaling, CameraCanvasMapsTheSameScreenRectsAsAnOverlay) {
    UiWorld u;
    RectTransform* badge = CornerBadge(u);
    Rect overlay = badge->ScreenRect();
    // Placed away from the origin on purpose for the check: the canvas has to follow its camera
    // for the screen rects to stay the same.
    Camera* cam = MakeCamera(u.w, {30, -4, -10}, 6.4f, 5);
    u.canvas->renderMode = RenderMode::ScreenSpaceCamera;
    u.canvas->worldCamera = cam;
    u.canvas->planeDistance = 50;
    // The lines above write plain fields, and Refresh applies them before the rects are read.
    u.canvas->Refresh();
    ExpectRect(badge->ScreenRect(), overlay);
    // The canvas plane lies planeDistance in front of the camera: -10 + 50 = 40.
    EXPECT_NEAR(badge->Position().z, 40, 1e-3);
    EXPECT_NEAR(u.canvas->GetTransform()->LossyScale().x, 0.01f, 1e-6);  // 12.8 units over 1280 px

    // A screen point goes to the canvas plane and back.
    Vector3 world;
    // The point is inside the badge, which spans x from 570 to 670 on the screen. The z of 50 on
    // the way back confirms that it lies on the canvas plane.
    ASSERT_TRUE(badge->ScreenToWorldPoint({600, 1150}, world));
    ExpectNear(cam->WorldToScreenPoint(world), {600, 1150, 50});
    EXPECT_TRUE(badge->ContainsScreenPoint({600, 1150}));
    EXPECT_FALSE(badge->ContainsScreenPoint({560, 1150}));

    // And pointer routing finds a button there.
    int clicks = 0;
    u.MakeButton("B", nullptr, {0, 0}, {100, 100}, &clicks);
    // A frame passes before the tap, so the new button is in place when the pointer is routed.
    u.hw.Step();
    u.Tap(360, 640);
    EXPECT_EQ(clicks, 1);
}

TEST(RectTransformLayout, OffsetsSizesAndStretching) {
    UiWorld u;
    GameObject* parentGo = u.Panel("Parent", nullptr, {0, 0}, {400, 200});
    GameObject* child = CreateUIObject(u.w, "Child", parentGo);
    RectTransform* rt = RectOf(child);
    EXPECT_EQ(rt->AnchoredPosition(), (Vector2{0, 0}));
    rt->StretchToParent();
    // Offsets are measured from the anchors, here the parent's own corners. The parent spans
    // (-200, -100) to (200, 100), so the child runs from (-190, -80) to (170, 60), which is 360 x
    // 140.
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    ExpectRect(rt->CanvasRect(), {-190, -80, 360, 140});
    EXPECT_EQ(rt->OffsetMin(), (Vector2{10, 20}));
    EXPECT_EQ(rt->OffsetMax(), (Vector2{-30, -40}));

    // The parent grows: the stretched child keeps its insets.
    RectOf(parentGo)->SetSizeDelta({600, 300});
    ExpectRect(rt->CanvasRect(), {-290, -130, 560, 240});
    // Axis 0 is the horizontal one. The size asked for is the final width, although the stretched
    // anchors already contribute the parent's 600.
    rt->SetSizeWithCurrentAnchors(0, 100);
    EXPECT_NEAR(rt->Size().x, 100, 1e-4);

    // Pivot at the bottom left: the rectangle starts at the anchor point.
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({50, 60});
    rt->SetAnchoredPosition({5, 6});
    ExpectRect(rt->CanvasRect(), {5, 6, 50, 60});
    // Corners start at the bottom left and index 2 is the opposite one. On this overlay canvas
    // world units are pixels, so the first is (360 + 5, 640 + 6).
    auto corners = rt->WorldCorners();
    ExpectNear(corners[0], {365, 646, 0});
    ExpectNear(corners[2], {415, 706, 0});
}

TEST(TransformTree, ReparentingKeepsWorldOrLocalValues) {
    UiWorld u;
    World& w = u.w;
    GameObject* a = w.CreateGameObject("A");
    a->GetTransform()->SetPosition({10, 0, 0});
    a->GetTransform()->SetRotationZ(90);
    a->GetTransform()->SetLocalScale({2, 2, 1});
    GameObject* b = w.CreateGameObject("B");
    b->GetTransform()->SetPosition({10, 4, 0});
    // true keeps the world pose and recomputes the local one. B is 4 above A; undoing A's quarter
    // turn gives (4, 0), and dividing by its scale of 2 gives (2, 0). Rotation and scale are
    // undone the same way, to -90 and 0.5.
    b->GetTransform()->SetParent(a->GetTransform(), true);
    ExpectNear(b->GetTransform()->Position(), {10, 4, 0});
    ExpectNear(b->GetTransform()->LocalPosition(), {2, 0, 0});
    EXPECT_NEAR(b->GetTransform()->LocalRotationZ(), -90, 1e-4);
    EXPECT_NEAR(b->GetTransform()->LocalScale().x, 0.5f, 1e-6);
    ExpectNear(a->GetTransform()->InverseTransformPoint(a->GetTransform()->TransformPoint({3, 1, 2})),
               {3, 1, 2});
    // A vector is turned and scaled but not moved, so A's position of 10 doesn't appear in the
    // result.
    ExpectNear(a->GetTransform()->TransformVector({1, 0, 0}), {0, 2, 0});

    GameObject* c = w.CreateGameObject("C");
    c->GetTransform()->SetLocalPosition({1, 0, 0});
    // false keeps the local values instead: (1, 0, 0) under A is turned and doubled to (0, 2),
    // then moved to (10, 2).
    c->GetTransform()->SetParent(a->GetTransform(), false);
    ExpectNear(c->GetTransform()->Position(), {10, 2, 0});

    // Sibling order and paths.
    EXPECT_EQ(c->GetTransform()->GetSiblingIndex(), 1);
    c->GetTransform()->SetAsFirstSibling();
    EXPECT_EQ(a->GetTransform()->GetChild(0), c->GetTransform());
    GameObject* d = w.CreateGameObject("D", b);
    // The path is relative to A and goes by name, so B's move to second place among the siblings
    // doesn't matter.
    EXPECT_EQ(a->GetTransform()->Find("B/D"), d->GetTransform());
    EXPECT_EQ(a->GetTransform()->Find("B/X"), nullptr);
    EXPECT_TRUE(d->GetTransform()->IsChildOf(a->GetTransform()));

    // A rect transform moved under another canvas element keeps its world place in canvas terms.
    GameObject* p = u.Panel("P", nullptr, {100, 0}, {200, 200});
    GameObject* q = u.Panel("Q", nullptr, {-50, 30}, {10, 10});
    Vector3 before = q->GetTransform()->Position();
    q->SetParent(p, true);
    ExpectNear(q->GetTransform()->Position(), before);
    // P sits at x 100, so keeping Q's place at -50 needs an anchored x of -50 - 100 = -150.
    EXPECT_EQ(RectOf(q)->AnchoredPosition(), (Vector2{-150, 30}));
    // With false the anchored position stays and the place on the screen changes: Q is now 150
    // left of the canvas centre instead of 50.
    q->SetParent(u.canvas->GetGameObject(), false);
    EXPECT_EQ(RectOf(q)->AnchoredPosition(), (Vector2{-150, 30}));
}

}  // namespace
