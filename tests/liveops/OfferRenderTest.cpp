/*
 * Renders the offer popups and the in-season lobby to PNG files, from a headless world through a
 * scene capture to the image writer. The assertions cover only that a popup was created and that
 * each image was written. No pixels are compared, so a broken layout shows up only when someone
 * looks at the pictures.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/BootScene.h"
#include "core/Language.h"
#include "core/PlayerDataManager.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/SceneRenderer.h"
#include "tests/support/HeadlessWorld.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"

namespace {

// The offer popups as a player sees them, in four scripts; the PNGs stay in the build folder to look at.
TEST(OfferRender, OfferPopupsInFourScripts) {
    const std::pair<PopupType, const char*> popups[] = {{PopupType::PopupStarterPack, "starter-pack"},
                                                        {PopupType::PopupPiggyBankInfo, "piggy-bank-info"},
                                                        {PopupType::PopupPiggyBank, "piggy-bank"},
                                                        {PopupType::PopupSpecialOffer, "special-offer"}};
    for (const char* lang : {"en", "ar", "th", "ko"}) {
        for (const auto& [type, name] : popups) {
            // A fresh world for each of the 16 pairs keeps a popup or language from carrying over
            // into the next picture.
            vren::test::HeadlessWorld hw;
            engine::World& w = hw.world();
            // Set before the boot scene loads, so that whatever the scene builds starts out in
            // this language.
            DeviceLanguage::Set(w, DeviceLanguage::FromCode(lang));
            engine::RenderAssets::Install(w, VREN_TEST_DATA_DIR);
            RegisterBootScene(w, BootRoot::Omit);
            w.LoadBootScene("Boot");
            hw.Step(2);
            UIManager* ui = UIManager::Instance();
            ui->ObjCoinCurrencyPanel->SetActive(true);
            ui->SetCoinCurrencyMenuLayer(false);
            Popup* p = PopupManager::Instance()->Create(type);
            ASSERT_NE(p, nullptr) << name;
            p->BaseOpen();
            // The capture is a single frame, so the popup first gets four seconds to finish
            // opening.
            hw.StepSeconds(4);
            engine::Texture frame = engine::SceneRenderer::Capture(w);
            // Popup and language both go into the name, as in offer-piggy-bank-ar.png, so no
            // picture overwrites another.
            EXPECT_TRUE(engine::WritePng(frame, std::filesystem::path(VREN_BINARY_DIR) /
                                                    (std::string("offer-") + name + "-" + lang + ".png")));
        }
    }
}

}  // namespace

#include "engine/Clock.h"
#include "tests/lobby/LobbyTestWorld.h"

namespace {

// The lobby in season: the garland, the ribbon and the season-coin counter.
TEST(OfferRender, TheLobbyInSeason) {
    // The season follows from this date, so changing it can turn the picture into an ordinary
    // lobby.
    vren::test::LobbyTestWorld t(engine::DateTime(2026, 10, 30, 10, 0, 0, 0, engine::DateTimeKind::Local));
    engine::RenderAssets::Install(t.w(), VREN_TEST_DATA_DIR);
    t.EnterLobby();
    t.hw.StepSeconds(2);
    engine::Texture frame = engine::SceneRenderer::Capture(t.w());
    EXPECT_TRUE(engine::WritePng(frame, std::filesystem::path(VREN_BINARY_DIR) / "season-lobby-en.png"));
}

}  // namespace
