/*
 * Loads the boot scene headless once per language and follows the update banner from opening to
 * removal. Each pass builds a new world, puts settings, language and render assets into it before
 * the scene loads, then opens the banner through the scene's own manager. The checks follow the
 * banner's timeline: at rest for the capture, pressed while showing, counted out at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/BootScene.h"
#include "core/DeploySettings.h"
#include "core/Language.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/support/HeadlessWorld.h"
#include "ui/BannerManager.h"
#include "ui/BannerUpdateNotification.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"

namespace {

// The boot scene's banner layer: the update banner slides in over the popup layer, in the device's
// language, and its button opens the store page. A frame per language is left in the build folder.
TEST(BannerBoot, TheBootSceneOpensTheUpdateBannerOverThePopupLayer) {
    struct Case {
        SystemLanguage language;
        const char* file;
        const char* message;
    };
    const Case cases[] = {{SystemLanguage::English, "update-banner-en.png", "A new version is out!"},
                          {SystemLanguage::Korean, "update-banner-ko.png", "새 버전이 나왔어요!"},
                          {SystemLanguage::Arabic, "update-banner-ar.png", "يتوفر إصدار جديد!"},
                          {SystemLanguage::Thai, "update-banner-th.png", "มีเวอร์ชันใหม่แล้ว!"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        vren::test::HeadlessWorld hw;
        engine::World& w = hw.world();
        auto settings = std::make_shared<DeploySettings>();
        settings->Set(UIManager::kStoreDetailsBaseUrlKey, "https://store.example");
        settings->Set(UIManager::kBundleNameKey, "com.example.vren");
        w.SetService<DeploySettings>(settings);
        DeviceLanguage::Set(w, c.language);
        engine::RenderAssets::Install(w, VREN_TEST_DATA_DIR);
        RegisterBootScene(w, BootRoot::Omit);
        w.LoadBootScene("Boot");
        // The frames let the managers' start hooks run. Until its start has built the table, the
        // banner manager has no template to open.
        hw.Step(2);

        BannerManager* banners = BannerManager::InstanceIfAny();
        ASSERT_NE(banners, nullptr) << "the boot scene has a banner manager";
        Banner* opened = banners->Open(BannerType::BannerUpdate);
        // Open hands back the base type, so the cast also checks that the template carries the
        // update banner's own component.
        auto* banner = dynamic_cast<BannerUpdateNotification*>(opened);
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(banners->OpenedBannerCount, 1);
        EXPECT_EQ(banner->GetGameObject()->Parent(), PopupManager::Instance()->ParentPopupGroup.Get());
        EXPECT_EQ(banners->Open(BannerType::CompleteQuest), nullptr) << "a type without a template";
        // Half a second falls between the end of the slide in (about 0.4 s) and the start of the
        // way out (about 2.4 s), so the position and the picture are those of a banner at rest.
        hw.StepSeconds(0.5);

        engine::GameObject* view = banner->ObjectMainView.Get();
        ASSERT_NE(view, nullptr);
        EXPECT_FLOAT_EQ(view->GetTransform()->LocalPosition().y, -65);
        auto* message = view->FindChild("TextMessage")->GetComponent<engine::Text>();
        EXPECT_EQ(message->text, c.message);
        engine::Texture frame = engine::SceneRenderer::Capture(w);
        EXPECT_TRUE(engine::WritePng(frame, std::filesystem::path(VREN_BINARY_DIR) / c.file));

        view->FindChild("ButtonUpdate")->GetComponent<engine::Button>()->onClick.Invoke();
        ASSERT_EQ(engine::Device::Of(w).OpenedURLs().size(), 1u);
        // The link is the base address, the store path and the bundle name joined, with both
        // settings taken from this pass's DeploySettings.
        EXPECT_EQ(engine::Device::Of(w).OpenedURLs()[0],
                  "https://store.example/store/apps/details?id=com.example.vren");
        // With the 0.5 s above this makes 3 s, just past the roughly 2.9 s a banner lives.
        hw.StepSeconds(2.5);
        EXPECT_EQ(banners->OpenedBannerCount, 0) << "slid out and counted out";
    }
}

}  // namespace
