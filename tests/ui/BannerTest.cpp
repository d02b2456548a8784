/*
 * Drives banners through a small hand-built world and checks their timeline, their count and the
 * cases that open nothing. BannerWorld registers a table and two templates, and the manager reads
 * the table in its start, so a test steps one frame before it opens a banner. From then on the
 * simulated clock moves a banner in, holds it and takes it out, and the manager's
 * OpenedBannerCount follows. Checks sit a few hundredths of a second on either side of each
 * expected change, because time advances in whole frames.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Device.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/HeadlessWorld.h"
#include "ui/Banner.h"
#include "ui/BannerManager.h"
#include "ui/BannerUpdateNotification.h"
#include "ui/SoundSFX.h"

namespace {

// A banner manager over a popup group, with a table that has a template for BannerUpdate and
// GettingToken only.
class BannerWorld {
public:
    BannerWorld() {
        w.RegisterTemplate("BannerTable", [](engine::World& world) {
            engine::GameObject* go = world.CreateGameObject("BannerTable");
            auto* list = go->AddComponent<BannerList>();
            // The two lists are matched by index: the template name at position i serves the type
            // at position i.
            list->listBannerObject = {"BannerUpdate", "BannerToken"};
            list->listBannerType = {BannerType::BannerUpdate, BannerType::GettingToken};
            return go;
        });
        w.RegisterTemplate("BannerUpdate",
                           [](engine::World& world) { return Make<BannerUpdateNotification>(world); });
        w.RegisterTemplate("BannerToken", [](engine::World& world) { return Make<Banner>(world); });
        group = engine::CreateUIObject(w, "PopupGroup");
        // The scope lasts to the end of the constructor, so the manager's table name and parent
        // are set before it closes.
        engine::World::BuildScope scope(w);
        manager = w.CreateGameObject("BannerManager")->AddComponent<BannerManager>();
        manager->PrefabBannerList = "BannerTable";
        manager->ParentPopupGroup = group->GetTransform();
    }

    template <class B>
    static engine::GameObject* Make(engine::World& world) {
        engine::GameObject* root = engine::CreateUIObject(world, "Banner");
        // An offset other than zero, so that the timeline test can see the banner move its root to
        // (0, 0) when it starts.
        engine::RectOf(root)->SetAnchoredPosition({30, 40});
        auto* banner = root->AddComponent<B>();
        banner->ObjectMainView = engine::CreateUIObject(world, "MainView", root);
        return root;
    }
    int Plays(SFXIndex index) {
        int n = 0;
        for (const std::string& clip : hw.sound().played) n += clip == SoundSFX::ClipName(index);
        return n;
    }
    static float ViewY(Banner* b) { return b->ObjectMainView->GetTransform()->LocalPosition().y; }

    vren::test::HeadlessWorld hw;
    // Bound to hw's world, so it must stay declared after hw: members are initialised in the order
    // of declaration.
    engine::World& w = hw.world();
    engine::GameObject* group = nullptr;
    BannerManager* manager = nullptr;
};

TEST(Banner, SlidesInStaysAndLeavesOnItsTimeline) {
    BannerWorld b;
    b.hw.Step();  // the manager's start builds the table
    // The Ref turns false once the banner is destroyed, which lets the test ask about it
    // afterwards. A plain pointer would dangle.
    engine::Ref<Banner> banner = b.manager->Open(BannerType::BannerUpdate);
    ASSERT_TRUE(banner);
    EXPECT_EQ(b.manager->OpenedBannerCount, 1);
    EXPECT_EQ(banner->GetGameObject()->Parent(), b.group);
    EXPECT_FALSE(banner->isShowing);

    b.hw.Step();  // start hook: t = 0 of the banner
    double t0 = b.w.GetTime().time;
    // Takes a time on the banner's own clock and steps only the part still missing, so frame
    // rounding does not add up over the calls. Times must therefore rise from call to call.
    auto stepTo = [&](double t) { b.hw.StepSeconds(t0 + t - b.w.GetTime().time); };
    EXPECT_FLOAT_EQ(engine::RectOf(banner->GetGameObject())->AnchoredPosition().x, 0);
    EXPECT_FLOAT_EQ(engine::RectOf(banner->GetGameObject())->AnchoredPosition().y, 0);
    EXPECT_EQ(b.Plays(SFXIndex::SlidePopupShow), 1);
    EXPECT_GT(BannerWorld::ViewY(banner.Get()), -65);

    stepTo(0.2);
    EXPECT_GT(BannerWorld::ViewY(banner.Get()), -65);
    EXPECT_LT(BannerWorld::ViewY(banner.Get()), 0);
    // The view comes to rest between 0.36 and 0.42 s, and isShowing turns true only then, not when
    // the slide begins.
    stepTo(0.36);
    EXPECT_FALSE(banner->isShowing);
    stepTo(0.42);
    EXPECT_FLOAT_EQ(BannerWorld::ViewY(banner.Get()), -65);
    EXPECT_TRUE(banner->isShowing);

    stepTo(2.36);
    EXPECT_TRUE(banner->isShowing) << "still showing just before 2.4 s";
    stepTo(2.42);
    EXPECT_FALSE(banner->isShowing);
    // The hide sound comes after the way out has begun: at 2.48 s the view has already left -65
    // and no sound has played, at 2.54 s there is one.
    stepTo(2.48);
    EXPECT_GT(BannerWorld::ViewY(banner.Get()), -65) << "on its way out";
    EXPECT_EQ(b.Plays(SFXIndex::SlidePopupHide), 0);
    stepTo(2.54);
    EXPECT_EQ(b.Plays(SFXIndex::SlidePopupHide), 1) << "a quarter of the way out";

    // The object and its place in the count go in the same short window, between 2.82 and 2.88 s.
    stepTo(2.82);
    EXPECT_TRUE(banner);
    EXPECT_EQ(b.manager->OpenedBannerCount, 1);
    stepTo(2.88);
    EXPECT_FALSE(banner) << "destroyed once it is out";
    EXPECT_EQ(b.manager->OpenedBannerCount, 0);
}

TEST(Banner, TwoBannersRunOnTheirOwnTimings) {
    BannerWorld b;
    b.hw.Step();
    engine::Ref<Banner> first = b.manager->Open(BannerType::BannerUpdate);
    // The second banner opens when the first is 1 s old. Two seconds later the first is 3 s old
    // and gone, while the second is still on its stay.
    b.hw.StepSeconds(1);
    engine::Ref<Banner> second = b.manager->Open(BannerType::GettingToken);
    EXPECT_EQ(b.manager->OpenedBannerCount, 2);
    b.hw.StepSeconds(2);  // first gone at about 2.9 s of its own, second at 1.9 s
    EXPECT_FALSE(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(b.manager->OpenedBannerCount, 1);
    b.hw.StepSeconds(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(b.manager->OpenedBannerCount, 0);
}

TEST(Banner, AHeldBannerStaysAndIsNotCountedOut) {
    BannerWorld b;
    b.hw.Step();
    engine::Ref<Banner> banner = b.manager->Open(BannerType::GettingToken);
    // Set before the first frame of the banner, so it holds from the start. Five seconds is well
    // past a normal life, yet the view stays at rest with isShowing false, and the banner still
    // counts as opened.
    banner->stopShowDelay = true;
    b.hw.StepSeconds(5);
    ASSERT_TRUE(banner);
    EXPECT_FALSE(banner->isShowing);
    EXPECT_FLOAT_EQ(BannerWorld::ViewY(banner.Get()), -65);
    EXPECT_EQ(b.manager->OpenedBannerCount, 1);
}

TEST(Banner, ATypeWithoutATemplateOpensNothing) {
    BannerWorld b;
    EXPECT_EQ(b.manager->Open(BannerType::BannerUpdate), nullptr) << "before the table is built";
    b.hw.Step();
    EXPECT_EQ(b.manager->Open(BannerType::CompleteQuest), nullptr);
    EXPECT_EQ(b.manager->Open(BannerType::BannerNone), nullptr);
    EXPECT_EQ(b.manager->OpenedBannerCount, 0);
    // A refused type must not leave an object behind under the popup group either.
    EXPECT_EQ(b.group->ChildCount(), 0u);
}

TEST(Banner, UpdateBannerOpensTheStorePage) {
    BannerWorld b;
    b.hw.Step();
    auto* banner = dynamic_cast<BannerUpdateNotification*>(b.manager->Open(BannerType::BannerUpdate));
    ASSERT_NE(banner, nullptr);
    // Pressed without a step in between, so the link must not depend on the banner's start hook
    // having run.
    banner->PressGoToMarketButton();
    const auto& opened = engine::Device::Of(b.w).OpenedURLs();
    ASSERT_EQ(opened.size(), 1u);
    // No store settings are installed in this world, so just the fixed part of the link is
    // checked.
    EXPECT_NE(opened[0].find("/store/apps/details?id="), std::string::npos) << opened[0];
}

}  // namespace
