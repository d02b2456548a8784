/*
 * Boots the scene once per language, grants a reward, opens the reward popup and captures a frame
 * while coins are in the air. The checks cover only the number of flying coins and the writing of
 * the PNG; the layout itself is left to the eye.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/BootScene.h"
#include "core/Language.h"
#include "core/LocalizingStringManager.h"
#include "core/PlayerDataManager.h"
#include "engine/GameObject.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Image.h"
#include "tests/support/HeadlessWorld.h"
#include "ui/PopupManager.h"
#include "ui/PopupRewardItems.h"
#include "ui/UIManager.h"

namespace {

// The reward popup over the shown bar a second after it opened with coins, soft coins and hearts: the
// coins are on their way to the bar. The PNG is left in the build folder to look at.
TEST(RewardRender, CoinsMidFlightFromTheRewardPopup) {
    for (const char* lang : {"en", "ar", "th", "ko"}) {
        vren::test::HeadlessWorld hw;
        engine::World& w = hw.world();
        // Language and render assets are set before the boot scene loads, so that its objects are
        // built with both in place.
        DeviceLanguage::Set(w, DeviceLanguage::FromCode(lang));
        engine::RenderAssets::Install(w, VREN_TEST_DATA_DIR);
        RegisterBootScene(w, BootRoot::Omit);
        w.LoadBootScene("Boot");
        hw.Step(2);
        UIManager* ui = UIManager::Instance();
        ui->ObjCoinCurrencyPanel->SetActive(true);
        ui->SetCoinCurrencyMenuLayer(false);
        PlayerDataManager* store = PlayerDataManager::Instance();
        store->Coin(120);
        store->SoftCoin(40);
        // Lets the bar settle on the opening balances before the rewards are added.
        hw.StepSeconds(0.7);
        store->RewardServerItem(ServerItemIndex::Coin, 90, AppEventManager::ItemEarnedBy::Daily_Spin_Bonus,
                                -1, true);
        store->RewardServerItem(ServerItemIndex::SoftCoin, 250,
                                AppEventManager::ItemEarnedBy::Daily_Spin_Bonus, -1, true);
        auto* p = PopupManager::Instance()->CreateAs<PopupRewardItems>(PopupType::PopupRewardItems);
        ASSERT_NE(p, nullptr);
        p->Open({{ServerItemIndex::Coin, 90}, {ServerItemIndex::SoftCoin, 250}, {ServerItemIndex::Heart, 2}});
        // 90 coins make three icons started 0.2 s apart, so at this moment at least two should be
        // out and none of the later clean-up has removed them.
        hw.StepSeconds(1.05);

        int flying = 0;
        for (auto* img : w.FindObjectsOfType<engine::Image>())
            if (img->GetGameObject()->Name() == ui->PrefabGetCoinEffect2) ++flying;
        EXPECT_GE(flying, 2);
        engine::Texture frame = engine::SceneRenderer::Capture(w);
        EXPECT_TRUE(engine::WritePng(frame, std::filesystem::path(VREN_BINARY_DIR) /
                                                (std::string("reward-coins-mid-flight-") + lang + ".png")));
        // The holds are static and outlive the world of this pass; left set, they would carry over
        // into the next language and into later tests.
        UIManager::holdOnUpdateCoin = false;
        UIManager::holdOnUpdateSoftCoin = false;
    }
}

}  // namespace
