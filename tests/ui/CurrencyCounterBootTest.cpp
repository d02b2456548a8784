/*
 * Checks the currency bar as the boot scene builds it, first by its objects and texts, then by its
 * pixels. UIManager holds the panel, its camera and the counters, while PlayerDataManager holds
 * the balances that the counters display. The bar starts inactive above the screen, so a test has
 * to activate the panel and then slide its layer in, and step past the slide before looking. The
 * second test also installs render assets, which it needs for the captured frame.
 */
#include <gtest/gtest.h>

#include "core/BootScene.h"
#include "core/PlayerDataManager.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/HeadlessWorld.h"
#include "ui/UIManager.h"
#include "ui/UpdateCoin.h"
#include "ui/UpdateHeart.h"
#include "ui/UpdateSeasonEventCoin.h"
#include "ui/UpdateSoftCoin.h"

namespace {

TEST(CurrencyBar, TheBootSceneBuildsTheBarHiddenAndItsCountersFollowTheStoreOnceShown) {
    vren::test::HeadlessWorld hw;
    engine::World& w = hw.world();
    RegisterBootScene(w, BootRoot::Omit);
    engine::Scene* boot = w.LoadBootScene("Boot");
    ASSERT_NE(boot, nullptr);
    hw.Step(3);

    UIManager* ui = UIManager::Instance();
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(ui->updateCoin(), nullptr);
    ASSERT_NE(ui->updateSoftCoin(), nullptr);
    ASSERT_NE(ui->ObjTopBarHeart(), nullptr);
    ASSERT_NE(ui->updateSeasonEventCoin.Get(), nullptr);
    ASSERT_NE(ui->ButtonCoin(), nullptr);
    ASSERT_NE(ui->CoinCurrencyCamera.Get(), nullptr);
    EXPECT_EQ(ui->updateCoin()->GetGameObject()->GetScene(), boot);

    // The bar draws through its own camera, and the boot leaves it hidden above the top edge.
    auto* canvas = ui->ObjCoinCurrencyPanel->GetComponentInParent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->EventCamera(), ui->CoinCurrencyCamera.Get());
    EXPECT_FALSE(ui->ObjCoinCurrencyPanel->ActiveSelf());
    EXPECT_FALSE(ui->IsActiveCoinCurrencyMenuLayer());
    // Being inactive is not enough: the panel must also be parked at its hidden height, where the
    // slide in begins.
    EXPECT_EQ(engine::RectOf(ui->ObjCoinCurrencyPanel.Get())->AnchoredPosition().y, UIManager::kBarHiddenY);

    auto* store = PlayerDataManager::Instance();
    // The balances change while the panel is still inactive, so its counters have to catch up once
    // it is shown.
    store->Coin(12345);
    store->SoftCoin(67);
    store->HeartCount(4);

    // Shown the way the title and lobby show it.
    ui->ObjCoinCurrencyPanel->SetActive(true);
    ui->SetCoinCurrencyMenuLayer(true);
    // Longer than the slide, so the position can be compared with the final height.
    hw.StepSeconds(0.7);
    EXPECT_TRUE(ui->IsCoinCurrencyMenuLayerOverPopup());
    EXPECT_FLOAT_EQ(engine::RectOf(ui->ObjCoinCurrencyPanel.Get())->AnchoredPosition().y,
                    UIManager::kBarShownY);
    EXPECT_EQ(ui->updateCoin()->text->text, "12,345");
    EXPECT_EQ(ui->updateSoftCoin()->text->text, "67");
    EXPECT_EQ(ui->ObjTopBarHeart()->TextHeartCount->text, "4");
    // Four hearts are one short of full, so the button to get more is offered.
    EXPECT_TRUE(ui->ObjTopBarHeart()->ObjHeartPlusButton->ActiveSelf());
    EXPECT_FALSE(ui->ObjSeasonEventCoin->ActiveSelf()) << "no season event runs";

    ui->HideCoinCurrencyMenuLayer(false);
    // Read without a step in between: with false the panel is put back at once instead of sliding.
    EXPECT_EQ(engine::RectOf(ui->ObjCoinCurrencyPanel.Get())->AnchoredPosition().y, UIManager::kBarHiddenY);
}

// The shown bar drawn headless: the panel lines the top edge through the bar's camera and the rest of
// the frame is left alone. The PNG is left in the build folder to look at.
TEST(CurrencyBar, TheShownBarDrawsAlongTheTopEdge) {
    vren::test::HeadlessWorld hw;
    engine::World& w = hw.world();
    engine::RenderAssets::Install(w, VREN_TEST_DATA_DIR);
    RegisterBootScene(w, BootRoot::Omit);
    w.LoadBootScene("Boot");
    hw.Step(2);
    UIManager* ui = UIManager::Instance();
    PlayerDataManager::Instance()->Coin(1234567);
    ui->ObjCoinCurrencyPanel->SetActive(true);
    ui->SetCoinCurrencyMenuLayer(false);
    hw.StepSeconds(0.7);

    engine::Texture frame = engine::SceneRenderer::Capture(w);
    // The sampled rows below are fixed pixel numbers and hold for a frame of this height only.
    ASSERT_EQ(frame.Height(), 1280);
    EXPECT_TRUE(engine::WritePng(frame, std::filesystem::path(VREN_BINARY_DIR) / "currency-bar.png"));
    // Averages the three low bytes of a pixel and leaves out the top one: 0xff302010 gives (16 +
    // 32 + 48) / 3 = 32.
    auto luminance = [&](int x, int y) {
        std::uint32_t p = frame.Row(y)[x];
        return static_cast<int>(((p & 0xff) + ((p >> 8) & 0xff) + ((p >> 16) & 0xff)) / 3);
    };
    // Both samples share a column, so they differ by height alone. Row 4 lies inside the bar and
    // row 200 far below it, and the margin of 10 keeps a slight shade difference from passing as a
    // panel.
    EXPECT_GT(luminance(4, 4), luminance(4, 200) + 10) << "the panel covers the top edge";
    // Row 120 is close under the bar, so a panel drawn too tall would show here.
    EXPECT_EQ(luminance(4, 120), luminance(4, 200)) << "nothing below the bar's 90 units";
}

}  // namespace
