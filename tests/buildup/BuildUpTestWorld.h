/*
 * Builds a running boot scene with one shipped episode loaded, and offers shortcuts to its
 * managers, popups and preferences. The constructor does all the setup, stepping frames between
 * stages so that objects exist before they are used. Taps go through the real input queue and take
 * two frames. The build-up's static state is reset at both ends of the object's life, so two of
 * these should not be alive at once.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "buildup/BuildUpManager.h"
#include "core/BootScene.h"
#include "core/PlayerDataManager.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/packages/ContentPackage.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/HeadlessWorld.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"

namespace vren::test {

// The boot scene's managers with the shipped first episode on screen under its own camera, for driving
// the build-up's popups. A preference store may be given (a file, for restarts).
class BuildUpTestWorld {
public:
    // Setup problems are recorded with EXPECT and construction goes on, because gtest's ASSERT
    // macros return from the function and cannot be used in a constructor.
    explicit BuildUpTestWorld(std::shared_ptr<engine::IPreferenceStore> store = nullptr, int episode = 1) {
        QelBuildUp::BuildUpManager::ResetPackageState();
        UIManager::holdOnUpdateSoftCoin = false;
        UIManager::holdOnUpdateCoin = false;
        // The store must be in place before the boot scene loads, so that its managers start with
        // the saved values.
        if (store) w().SetService<engine::IPreferenceStore>(store);
        RegisterBootScene(w(), BootRoot::Omit);
        w().LoadBootScene("Boot");
        hw.Step();
        auto* camGo = w().CreateGameObject("EpisodeCamera");
        camGo->SetTag("MainCamera");
        camGo->AddComponent<engine::Camera>()->depth = -1;
        // The shipped title images and portraits, as the lobby sets them.
        for (int e = 1; e <= 3; ++e) {
            manager()->TextureLocalEpisodeBG.push_back("BuildUp/Episode/" + std::to_string(e) + "/Title");
            manager()->TextureLocalEpisodeClient.push_back("BuildUp/Episode/" + std::to_string(e) +
                                                           "/Client");
        }
        // The player's episode numbers and the manager's static one are set together before
        // loading, so they agree.
        player()->PlayingEpisodeNo = episode;
        player()->CurrentEpisodeNo = episode;
        QelBuildUp::BuildUpManager::EpisodeNo = episode;
        // Episode 1 gives "ep-001-b". Sixteen bytes hold even a ten-digit number with its
        // terminator.
        char name[16];
        std::snprintf(name, sizeof name, "ep-%03d-b", episode);
        std::string error;
        auto package = engine::ContentPackage::OpenFile(
            std::filesystem::path(VREN_TEST_DATA_DIR) / "StreamingAssets" / "Desktop" / name, {}, &error);
        EXPECT_TRUE(package) << error;
        // A package that failed to open is already reported above, so loading is skipped instead
        // of being tried with null.
        if (package) EXPECT_TRUE(manager()->LoadEpisodeDataFromAssetBundle(episode, package));
        hw.Step(3);
        EXPECT_TRUE(manager()->episodePrefab);
    }
    // The body runs before hw is destroyed, so the static state is released while the world is
    // still there.
    ~BuildUpTestWorld() { QelBuildUp::BuildUpManager::ResetPackageState(); }

    engine::World& w() { return hw.world(); }
    PlayerDataManager* player() { return PlayerDataManager::Instance(); }
    PopupManager* popups() { return PopupManager::Instance(); }
    QelBuildUp::BuildUpManager* manager() { return QelBuildUp::BuildUpManager::Instance(); }
    // Asks for the popup first, so a type left over from a closed popup is not reported.
    PopupType TopType() { return popups()->CurrentPopup ? popups()->CurrentPopupType : PopupType::PopupNone; }
    // The fallback of -1 tells a key that was not saved from one saved as 0.
    int Pref(const std::string& key, int fallback = -1) { return w().Prefs().GetInt(key, fallback); }

    // Searches depth first, starting with the root itself, and returns the first match. Inactive
    // objects are searched too, and a null root gives null.
    static engine::GameObject* Find(engine::GameObject* root, const std::string& name) {
        if (!root) return nullptr;
        if (root->Name() == name) return root;
        for (const auto& c : root->Children())
            if (engine::GameObject* f = Find(c.get(), name)) return f;
        return nullptr;
    }
    engine::GameObject* InPopup(const std::string& name) {
        return popups()->CurrentPopup ? Find(popups()->CurrentPopup->GetGameObject(), name) : nullptr;
    }

    // Taps an object of the popup layer at its centre, seen through the popup camera.
    void TapPopupObject(engine::GameObject* go) {
        ASSERT_NE(go, nullptr);
        // The input queue takes screen points, so the position is projected when there is a popup
        // camera and used as it is otherwise.
        engine::Vector3 p = go->GetTransform()->Position();
        if (engine::Camera* cam = popups()->PopupCamera.Get()) p = cam->WorldToScreenPoint(p);
        auto& input = engine::Input::Of(w());
        // Press and release fall in separate frames, so the UI sees the button held for a frame
        // before it is let go.
        input.PushPointerDown(p.x, p.y);
        hw.Step();
        input.PushPointerUp(p.x, p.y);
        hw.Step();
    }

    HeadlessWorld hw;
};

}  // namespace vren::test
