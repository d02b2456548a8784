#include <gtest/gtest.h>

#include "core/BootScene.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/SceneRenderer.h"
#include "tests/support/HeadlessWorld.h"
#include "ui/PopupCommonYesNo.h"
#include "ui/PopupManager.h"

namespace {

// An open yes/no popup over the boot scene, rendered headless: the dimmer darkens the frame and the
// panel stands out in the middle. The PNG is left in the build folder to look at.
TEST(PopupRenderTest, AnOpenPopupDrawsItsPanelOverADimmedScreen) {
    vren::test::HeadlessWorld hw;
    auto& w = hw.world();
    engine::RenderAssets::Install(w, VREN_TEST_DATA_DIR);
    RegisterBootScene(w, BootRoot::Omit);
    w.LoadBootScene("Boot");
    hw.Step(2);
    auto* popup = PopupManager::Instance()->CreateAs<PopupCommonYesNo>(PopupType::PopupCommonYesNo);
    ASSERT_NE(popup, nullptr);
    popup->Open("Notice", "Do you want to quit the game?", "", "");
    hw.StepSeconds(1.0);

    engine::Texture frame = engine::SceneRenderer::Capture(w);
    ASSERT_EQ(frame.Width(), 720);
    ASSERT_EQ(frame.Height(), 1280);
    EXPECT_TRUE(engine::WritePng(frame, std::filesystem::path(VREN_BINARY_DIR) / "popup-yesno.png"));
    auto luminance = [&](int x, int y) {
        std::uint32_t p = frame.Row(y)[x];
        return ((p & 0xff) + ((p >> 8) & 0xff) + ((p >> 16) & 0xff)) / 3;
    };
    EXPECT_GT(luminance(360, 640), luminance(20, 20) + 40) << "the panel is brighter than the dimmed corner";
}

}  // namespace
