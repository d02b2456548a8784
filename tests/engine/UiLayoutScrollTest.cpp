#include <gtest/gtest.h>

#include "engine/ui/HorizontalSnapScroll.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/UiTestSupport.h"

using namespace engine;
using vren::test::UiWorld;

namespace {

// Child rectangles in the group's local space (origin at the group's pivot, its centre here).
std::vector<Rect> ChildRects(GameObject* group) {
    std::vector<Rect> out;
    RectTransform* g = RectOf(group);
    for (auto& c : group->Children()) {
        auto corners = RectOf(c.get())->WorldCorners();
        Vector3 a = g->InverseTransformPoint(corners[0]), b = g->InverseTransformPoint(corners[2]);
        out.push_back({a.x, a.y, b.x - a.x, b.y - a.y});
    }
    return out;
}

void ExpectRects(const std::vector<Rect>& got, const std::vector<Rect>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-3) << "child " << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-3) << "child " << i;
        EXPECT_NEAR(got[i].width, want[i].width, 1e-3) << "child " << i;
        EXPECT_NEAR(got[i].height, want[i].height, 1e-3) << "child " << i;
    }
}

GameObject* Group(UiWorld& u, Vector2 size, std::initializer_list<Vector2> children) {
    GameObject* g = u.Panel("Group", nullptr, {0, 0}, size);
    int i = 0;
    for (Vector2 s : children) u.Panel("C" + std::to_string(i++), g, {33, 44}, s);
    return g;
}

TEST(UiLayout, HorizontalRowWithPaddingSpacingAndAlignment) {
    UiWorld u;
    // A 400 x 100 group: its top left corner is (-200, 50) in its own space.
    GameObject* g = Group(u, {400, 100}, {{50, 20}, {100, 40}});
    auto* h = g->AddComponent<HorizontalLayoutGroup>();
    h->padding = {10, 20, 5, 15};
    h->spacing = 8;
    h->SetLayoutNow();
    ExpectRects(ChildRects(g), {{-190, 25, 50, 20}, {-132, 5, 100, 40}});

    h->childAlignment = TextAnchor::MiddleRight;  // run of 158 ends at the right padding
    h->SetLayoutNow();
    ExpectRects(ChildRects(g), {{22, -5, 50, 20}, {80, -15, 100, 40}});

    // Forced expansion shares the 212 spare units; controlled sizes grow into their shares.
    h->childAlignment = TextAnchor::UpperLeft;
    h->childForceExpandWidth = true;
    h->childControlWidth = h->childControlHeight = true;
    h->childForceExpandHeight = true;
    h->SetLayoutNow();
    ExpectRects(ChildRects(g), {{-190, -35, 156, 80}, {-26, -35, 206, 80}});

    // Inactive children and ignored ones take no place; the layout also runs by itself each frame.
    g->Child(0)->SetActive(false);
    h->childForceExpandWidth = h->childControlWidth = h->childControlHeight = h->childForceExpandHeight =
        false;
    u.hw.Step();
    EXPECT_NEAR(ChildRects(g)[1].x, -190, 1e-3);
}

TEST(UiLayout, VerticalColumnFromTheTop) {
    UiWorld u;
    GameObject* g = Group(u, {200, 400}, {{100, 50}, {60, 30}, {80, 40}});
    auto* v = g->AddComponent<VerticalLayoutGroup>();
    v->padding = {0, 0, 10, 0};
    v->spacing = 5;
    v->childAlignment = TextAnchor::UpperCenter;
    u.hw.Step();
    ExpectRects(ChildRects(g), {{-50, 140, 100, 50}, {-30, 105, 60, 30}, {-40, 60, 80, 40}});
    v->reverseArrangement = true;
    v->SetLayoutNow();
    EXPECT_NEAR(ChildRects(g)[2].y, 150, 1e-3);  // the last child now comes first
}

TEST(UiLayout, GridFillsRowsOrColumnsFromItsStartCorner) {
    UiWorld u;
    GameObject* g = Group(u, {330, 300}, {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}});
    auto* grid = g->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 20};
    grid->SetLayoutNow();  // three columns fit exactly
    ExpectRects(ChildRects(g), {{-165, 100, 100, 50},
                                {-55, 100, 100, 50},
                                {55, 100, 100, 50},
                                {-165, 30, 100, 50},
                                {-55, 30, 100, 50}});

    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    grid->startCorner = GridLayoutGroup::Corner::LowerRight;
    grid->childAlignment = TextAnchor::MiddleCenter;
    grid->SetLayoutNow();
    // 2 x 3 cells (210 x 190) centred; the first child takes the lower right cell.
    auto r = ChildRects(g);
    EXPECT_NEAR(r[0].x, 5, 1e-3);
    EXPECT_NEAR(r[0].y, -95, 1e-3);
    EXPECT_NEAR(r[1].x, -105, 1e-3);
    EXPECT_NEAR(r[4].y, 45, 1e-3);

    grid->startCorner = GridLayoutGroup::Corner::UpperLeft;
    grid->startAxis = GridLayoutGroup::Axis::Vertical;
    grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
    grid->constraintCount = 2;
    grid->childAlignment = TextAnchor::UpperLeft;
    grid->SetLayoutNow();
    r = ChildRects(g);
    EXPECT_NEAR(r[1].x, -165, 1e-3);  // down the first column first
    EXPECT_NEAR(r[1].y, 30, 1e-3);
    EXPECT_NEAR(r[2].x, -55, 1e-3);
}

struct ScrollWorld : UiWorld {
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    // A 400 x 400 view at the canvas centre (screen 160..560, 440..840) over a 400 x 1200 content.
    template <class S = ScrollRect>
    S* Make(Vector2 contentSize = {400, 1200}) {
        GameObject* view = Panel("View", nullptr, {0, 0}, {400, 400});
        view->AddComponent<Mask>();
        auto* s = view->AddComponent<S>();
        GameObject* c = CreateUIObject(w, "Content", view);
        content = RectOf(c);
        content->SetAnchors({0.5f, 1}, {0.5f, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta(contentSize);
        s->content = content;
        scroll = s;
        hw.Step();
        return s;
    }
};

TEST(UiScroll, DragMovesContentOverStretchSpringsBackAndInertiaCoasts) {
    ScrollWorld u;
    ScrollRect* s = u.Make();
    s->horizontal = false;
    std::vector<std::string> log;
    s->onBeginDrag.Add([&log] { log.push_back("begin"); });
    s->onEndDrag.Add([&log] { log.push_back("end"); });

    u.Drag({360, 600}, {360, 800}, 4);  // 200 units up
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "end"}));
    float released = u.content->AnchoredPosition().y;
    EXPECT_GT(released, 150);
    EXPECT_GT(s->velocity.y, 0);
    u.hw.Step(10);
    EXPECT_GT(u.content->AnchoredPosition().y, released);  // coasting
    u.hw.StepSeconds(5);
    EXPECT_EQ(s->velocity.y, 0);

    // Pulled down past the top the content resists, then springs back to the top.
    s->inertia = false;
    s->SetNormalizedPosition({0, 1});
    u.hw.Step();
    EXPECT_NEAR(u.content->AnchoredPosition().y, 0, 1e-3);
    u.Down(360, 600);
    u.MoveTo(360, 500);
    u.MoveTo(360, 400);
    float stretched = u.content->AnchoredPosition().y;
    EXPECT_LT(stretched, 0);
    EXPECT_GT(stretched, -200);  // less than the pointer moved
    u.Up(360, 400);
    u.hw.StepSeconds(1);
    EXPECT_NEAR(u.content->AnchoredPosition().y, 0, 0.5);

    // Clamped content never leaves the view.
    s->movementType = MovementType::Clamped;
    u.Drag({360, 800}, {360, 200}, 4);
    EXPECT_NEAR(u.content->AnchoredPosition().y, 0, 1e-3);
    u.Drag({360, 450}, {360, 1280}, 40);  // the drag counts from where it began, past the threshold
    EXPECT_NEAR(u.content->AnchoredPosition().y, 800, 1e-3);
    EXPECT_NEAR(s->NormalizedPosition().y, 0, 1e-4);
}

TEST(UiScroll, ADisabledScrollViewIgnoresDrags) {
    ScrollWorld u;
    ScrollRect* s = u.Make();
    s->SetEnabled(false);
    u.Drag({360, 600}, {360, 800}, 4);
    u.hw.Step(5);
    EXPECT_EQ(u.content->AnchoredPosition(), (Vector2{0, 0}));
}

// Fills the snap view in its start hook and sets the starting panel, as a list popup does.
struct PanelFiller : Component {
    HorizontalSnapScroll* snap = nullptr;
    int count = 5, start = 2;
    void OnStarted() override {
        for (int i = 0; i < count; ++i) {
            GameObject* p =
                CreateUIObject(GetWorld(), "Card" + std::to_string(i), snap->content->GetGameObject());
            RectOf(p)->SetSizeDelta({300, 300});
        }
        snap->startingPanel = start;
    }
};

TEST(UiScroll, SnapViewStartsOnItsPanelAndTurnsOnePanelPerLongDrag) {
    ScrollWorld u;
    auto* snap = u.Make<HorizontalSnapScroll>({0, 0});
    std::vector<int> changes;
    snap->onPanelChanged.Add([&changes](int p) { changes.push_back(p); });
    auto* filler = u.w.CreateGameObject("Filler")->AddComponent<PanelFiller>();
    filler->snap = snap;
    u.hw.Step();
    EXPECT_EQ(snap->PanelCount(), 5);
    EXPECT_EQ(snap->CurrentPanel(), 2);
    EXPECT_NEAR(u.content->AnchoredPosition().x, -800, 1e-3);
    // Card 2 sits in the view.
    EXPECT_NEAR(RectOf(u.content->GetGameObject()->Child(2))->ScreenRect().x, 210, 1e-2);

    auto settle = [&] { u.hw.StepSeconds(2); };
    u.Drag({500, 640}, {300, 640}, 10);  // 200 left: next panel
    settle();
    EXPECT_EQ(snap->CurrentPanel(), 3);
    EXPECT_NEAR(u.content->AnchoredPosition().x, -1200, 1e-3);
    u.Drag({300, 640}, {350, 640}, 10);  // 50 right: back to the same panel
    settle();
    EXPECT_EQ(snap->CurrentPanel(), 3);
    EXPECT_NEAR(u.content->AnchoredPosition().x, -1200, 1e-3);
    u.Drag({200, 640}, {500, 640}, 10);  // 300 right: one panel only
    settle();
    EXPECT_EQ(snap->CurrentPanel(), 2);
    snap->GoToPanel(9);
    settle();
    EXPECT_EQ(snap->CurrentPanel(), 4);
    u.Drag({500, 640}, {200, 640}, 10);  // past the last panel: stays
    settle();
    EXPECT_EQ(snap->CurrentPanel(), 4);
    EXPECT_NEAR(u.content->AnchoredPosition().x, -1600, 1e-3);
    EXPECT_EQ(changes, (std::vector<int>{2, 3, 2, 4}));
}

}  // namespace
