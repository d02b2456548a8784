/*
 * Starts tweens on UI objects in a headless world, steps the world by set amounts of time and
 * compares the objects with the tweens' targets. One case runs four tweens past their end and then
 * destroys the object under a fifth; the other kills two by their target part-way. Each case
 * builds its own world.
 */
#include <gtest/gtest.h>

#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;

namespace {

TEST(UiTweensTest, ShorthandsReachTheirEndValuesAndDieWithTheirTarget) {
    vren::test::HeadlessWorld hw;
    World& w = hw.world();
    GameObject* go = CreateUIObject(w, "img", nullptr);
    auto* img = go->AddComponent<Image>();
    auto* group = go->AddComponent<CanvasGroup>();
    auto* rt = go->GetTransformAs<RectTransform>();
    ASSERT_NE(rt, nullptr);
    img->fillAmount = 0;
    UiTweens::Fade(img, 0.25f, 0.5f);
    UiTweens::Fade(group, 0, 0.5f);
    UiTweens::Fill(img, 0.5f, 0.5f);
    UiTweens::AnchorPos(rt, {100, -40}, 0.5f);
    hw.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(img->color.a, 0.25f);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_FLOAT_EQ(img->FillAmount(), 0.5f);
    EXPECT_EQ(rt->AnchoredPosition(), Vector2(100, -40));

    bool completed = false;
    UiTweens::ColorTo(img, Color(1, 0, 0, 1), 1.0f).OnComplete([&] { completed = true; });
    // Five frames leave the tween unfinished when its target goes. The 1.5 s stepped afterwards
    // exceed its 1.0 s, so a surviving tween would have set the flag.
    hw.Step(5);
    w.Destroy(go);
    hw.StepSeconds(1.5);
    EXPECT_FALSE(completed) << "a tween whose target is gone dies without its completion";
}

TEST(UiTweensTest, KillingARectStopsItsRectTweens) {
    vren::test::HeadlessWorld hw;
    World& w = hw.world();
    auto* rt = CreateUIObject(w, "panel", nullptr)->GetTransformAs<RectTransform>();
    UiTweens::AnchorPosY(rt, 100, 0.5f);
    UiTweens::SizeDelta(rt, {300, 300}, 0.5f);
    hw.StepSeconds(0.1);
    // Sampled 0.1 s into 0.5 s tweens; the later 0.6 s would carry a live tween to its end, away
    // from these values.
    Vector2 at = rt->AnchoredPosition(), size = rt->SizeDelta();
    EXPECT_GT(Tweens::Kill(rt), 0);
    hw.StepSeconds(0.6);
    EXPECT_EQ(rt->AnchoredPosition(), at);
    EXPECT_EQ(rt->SizeDelta(), size);
}

}  // namespace
