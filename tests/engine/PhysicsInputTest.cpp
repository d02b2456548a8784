/*
 * Exercises point queries against 2D colliders and the polled pointer, touch and key state of
 * Input. The physics tests place colliders in a headless world and compare the name of the topmost
 * hit at a point, so each expectation pins down both the shape test and the sorting. The input
 * tests queue events with the Push calls and then step the world, because the getters report
 * queued events only from the next frame on. Each test builds its own world, so no state passes
 * between them.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;

namespace {

struct PhysicsWorld {
    vren::test::HeadlessWorld hw;
    // Must stay below hw: members are initialised in declaration order, and this reference is
    // obtained from hw.
    World& w = hw.world();
    template <class C = BoxCollider2D>
    C* Add(const std::string& name, Vector3 at, GameObject* parent = nullptr) {
        GameObject* go = w.CreateGameObject(name, parent);
        go->GetTransform()->SetPosition(at);
        return go->AddComponent<C>();
    }
    // Turns a null hit into "none", so that a miss can be compared as a string just like a hit.
    std::string Top(Vector2 p, int mask = Physics2D::kAllLayers) {
        Collider2D* c = Physics2D::OverlapPoint(p, mask, &w);
        return c ? c->Name() : "none";
    }
};

TEST(Physics2DOverlap, TopmostIsNearestInZThenLaterInHierarchy) {
    PhysicsWorld p;
    BoxCollider2D* slot = p.Add("Slot", {0, 0, 0});
    p.Add("Piece", {0, 0, -1}, slot->GetGameObject());
    // The default box reaches 0.5 to each side, so this one spans x from -0.3 to 0.7 and still
    // covers the origin.
    p.Add("Later", {0.2f, 0, 0});
    EXPECT_EQ(p.Top({0, 0}), "Piece");  // nearer the camera
    p.w.Find("Piece")->GetComponent<BoxCollider2D>()->SetEnabled(false);
    EXPECT_EQ(p.Top({0, 0}), "Later");  // equal z: the later root is drawn over the slot
    // Only the sibling order changes here; with z equal, Slot now comes after Later and wins.
    p.w.Find("Later")->SetAsFirstSibling();
    EXPECT_EQ(p.Top({0, 0}), "Slot");
    // A child at the same z lies over its parent.
    p.Add("Mark", {0, 0, 0}, slot->GetGameObject());
    EXPECT_EQ(p.Top({0, 0}), "Mark");
    // Hits come topmost first. Piece is still disabled, which leaves Mark, Slot and Later.
    auto all = Physics2D::OverlapPointAll({0, 0}, Physics2D::kAllLayers, &p.w);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1]->Name(), "Slot");
    EXPECT_EQ(all[2]->Name(), "Later");
}

TEST(Physics2DOverlap, LayersInactiveObjectsAndEdges) {
    PhysicsWorld p;
    BoxCollider2D* a = p.Add("A", {0, 0, 0});
    a->GetGameObject()->SetLayer(8);
    BoxCollider2D* b = p.Add("B", {0, 0, 0});
    b->GetGameObject()->SetLayer(11);
    // B is later in the hierarchy and would win, but its layer 11 is not in the mask.
    EXPECT_EQ(p.Top({0, 0}, 1 << 8), "A");
    EXPECT_EQ(p.Top({0, 0}, (1 << 8) | (1 << 9)), "A");
    EXPECT_EQ(p.Top({0, 0}, 1 << 9), "none");
    EXPECT_EQ(p.Top({0, 0}), "B");
    b->GetGameObject()->SetActive(false);
    EXPECT_EQ(p.Top({0, 0}), "A");
    EXPECT_EQ(p.Top({0.5f, 0.5f}), "A");  // edges count
    EXPECT_EQ(p.Top({0.51f, 0}), "none");
    // Takes effect at once: the query below runs without a world step in between.
    p.w.DestroyImmediate(a->GetGameObject());
    EXPECT_EQ(p.Top({0, 0}), "none");
}

TEST(Physics2DOverlap, ShapesFollowTheirTransform) {
    PhysicsWorld p;
    auto* box = p.Add("Box", {10, 0, 0});
    box->size = {4, 1};
    // The offset turns with the object: (1, 0) rotated by 90 degrees becomes (0, 1), so the box
    // covers x 9.5 to 10.5 and y -1 to 3.
    box->offset = {1, 0};
    box->GetTransform()->SetRotationZ(90);  // now 1 wide, 4 tall, centred at (10, 1)
    EXPECT_EQ(p.Top({10, 2.9f}), "Box");
    EXPECT_EQ(p.Top({11.5f, 1}), "none");
    // Scale applies along the local axes. Local y points along world x after the rotation, so the
    // height of 1 becomes a width of 3, covering x 8.5 to 11.5.
    box->GetTransform()->SetLocalScale({1, 3, 1});  // 3 wide
    EXPECT_EQ(p.Top({11.4f, 1}), "Box");

    auto* circle = p.Add<CircleCollider2D>("Circle", {-10, 0, 0});
    circle->radius = 1;
    circle->GetTransform()->SetLocalScale({2, 1, 1});
    EXPECT_EQ(p.Top({-10, 1.9f}), "Circle");  // the larger scale sets the radius
    // This point is inside the circle's bounding square but about 2.12 from the centre, beyond the
    // radius of 2.
    EXPECT_EQ(p.Top({-11.5f, 1.5f}), "none");

    auto* poly = p.Add<PolygonCollider2D>("Poly", {0, 20, 0});
    // Path points are relative to the object, so the slanted edge runs from (2, 20) to (0, 22).
    // The second probe below is inside the bounding box but beyond that edge.
    poly->SetPath(0, {{0, 0}, {2, 0}, {0, 2}});
    EXPECT_EQ(p.Top({0.5f, 20.5f}), "Poly");
    EXPECT_EQ(p.Top({1.5f, 21.5f}), "none");
}

TEST(InputPolling, PointerStateIsPerFrame) {
    vren::test::HeadlessWorld hw;
    Input& in = Input::Of(hw.world());
    in.PushPointerDown(10, 20);
    EXPECT_FALSE(in.GetPointer());  // queued until the next frame
    hw.Step();
    EXPECT_TRUE(in.GetPointerDown());
    EXPECT_TRUE(in.GetPointer());
    EXPECT_EQ(in.PointerPosition(), (Vector2{10, 20}));
    in.PushPointerMove(30, 40);
    hw.Step();
    EXPECT_FALSE(in.GetPointerDown());
    EXPECT_EQ(in.PointerPosition(), (Vector2{30, 40}));
    in.PushPointerUp(35, 45);
    hw.Step();
    EXPECT_TRUE(in.GetPointerUp());
    EXPECT_FALSE(in.GetPointer());
    // A frame without events clears the up edge but keeps the last position.
    hw.Step();
    EXPECT_FALSE(in.GetPointerUp());
    EXPECT_EQ(in.PointerPosition(), (Vector2{35, 45}));
    // A tap within one frame shows both edges and leaves nothing held.
    in.PushTap(1, 1);
    hw.Step();
    EXPECT_TRUE(in.GetPointerDown() && in.GetPointerUp());
    EXPECT_FALSE(in.GetPointer());
    EXPECT_EQ(in.FramePointerEvents().size(), 2u);
}

TEST(InputPolling, MultiTouchSwitchIgnoresSecondFingers) {
    vren::test::HeadlessWorld hw;
    Input& in = Input::Of(hw.world());
    in.PushPointerDown(0, 0, 0);
    in.PushPointerDown(5, 5, 1);
    hw.Step();
    EXPECT_EQ(in.TouchCount(), 2);
    in.PushPointerUp(0, 0, 0);
    in.PushPointerUp(5, 5, 1);
    hw.Step();
    // The first step delivers the releases; the second gives a frame without edges before the
    // switch changes.
    hw.Step();
    in.multiTouchEnabled = false;
    // Finger 1 presses first on purpose: the finger that is kept is the first to press, not the
    // one with the lowest id.
    in.PushPointerDown(0, 0, 1);
    in.PushPointerDown(5, 5, 0);
    in.PushPointerMove(6, 6, 0);
    hw.Step();
    EXPECT_EQ(in.TouchCount(), 1);
    EXPECT_TRUE(in.GetPointer(1));
    EXPECT_FALSE(in.GetPointer(0));
    // Both the press and the move of the ignored finger are dropped from the frame's events, not
    // just from the held state.
    EXPECT_EQ(in.FramePointerEvents().size(), 1u);
    // Order matters within the frame: the release is handled before the next press, so finger 0 is
    // accepted.
    in.PushPointerUp(0, 0, 1);
    in.PushPointerDown(7, 7, 0);  // the first finger lifted: another may press
    hw.Step();
    EXPECT_TRUE(in.GetPointer(0));
}

TEST(InputPolling, KeysByNameWithBackAsEscape) {
    vren::test::HeadlessWorld hw;
    Input& in = Input::Of(hw.world());
    in.PushKeyDown("Q");
    in.PushKeyDown("Back");
    hw.Step();
    EXPECT_TRUE(in.GetKeyDown("Q"));
    EXPECT_TRUE(in.GetKeyDown("Escape"));
    EXPECT_TRUE(in.GetKey("Back"));
    EXPECT_FALSE(in.GetKeyDown("W"));
    hw.Step();
    EXPECT_FALSE(in.GetKeyDown("Q"));
    EXPECT_TRUE(in.GetKey("Q"));
    // Pressed as "Back" and released as "Escape": both names share one key state, so either can
    // end the press.
    in.PushKeyUp("Escape");
    in.PushKeyUp("W");  // never pressed: no edge
    hw.Step();
    EXPECT_TRUE(in.GetKeyUp("Back"));
    EXPECT_FALSE(in.GetKeyUp("W"));
    EXPECT_FALSE(in.GetKey("Escape"));
}

}  // namespace
