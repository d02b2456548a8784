/*
 * Runs the finale screen of an episode and builds the object tree it is shown with. On start it
 * mutes the music, plays the finale sound, sends the completion report and loads the title
 * picture. A timed routine, not the reply to the report, then leads to the close. OnEventClose
 * sets the music volume again, so it is the counterpart of the muting in OnStarted and has to run
 * for the music to come back.
 */
#include "buildup/PopupEpisodeComplete.h"

#include "buildup/BuildUpLook.h"
#include "buildup/BuildUpManager.h"
#include "core/NetRequestBuildUpComplete.h"
#include "core/PlayerDataManager.h"
#include "core/ServerDataTable.h"
#include "engine/GameObject.h"
#include "engine/Sound.h"
#include "engine/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "liveops/AppEventManager.h"
#include "liveops/AppEventTempBox.h"
#include "ui/PopupList.h"
#include "ui/PopupTemplates.h"
#include "ui/SoundSFX.h"

using BuildUpLook::Caption;
using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace QelBuildUp {

namespace {

// In a world that has no sound player service this does nothing.
void SetMusicVolume(engine::World& w, float volume) {
    if (auto* sound = w.GetService<engine::ISoundPlayer>()) sound->SetMusicVolume(volume);
}

}  // namespace

void PopupEpisodeComplete::OnStarted() {
    SetMusicVolume(GetWorld(), 0);
    SoundSFX::Play(SFXIndex::Gliv_bgm_ingame_finale_end);
    SetCompletePage();
}

void PopupEpisodeComplete::SetCompletePage() {
    AppEventManager::m_TempBox.ResetContinousBuildCount();
    AppEventManager::SendAppEventEpisodeFinish();
    SendHttpComplete();
    int playing = PlayerDataManager::Instance()->PlayingEpisodeNo;
    // Without a table row for the episode, or once imgBg is gone, no load is started and the
    // picture set in Build stays.
    if (ServerDataTable::Instance()->GetEpisodeDataFirstOrNull(playing))
        if (engine::Image* bg = imgBg.Get())
            BuildUpManager::Instance()->LoadEpisodeImage(bg, playing, DownloadEpisodeImageType::TitleImage);
    StartRoutine(CoroutineDelay());
}

void PopupEpisodeComplete::SendHttpComplete() {
    const PacketDataSpecEpisode* row =
        ServerDataTable::Instance()->GetEpisodeDataFirstOrNull(BuildUpManager::EpisodeNo);
    // The reply may arrive after the popup has closed, so the callback holds a Ref and tests it
    // before use.
    engine::Ref<PopupEpisodeComplete> self(this);
    NetRequestBuildUpComplete::Request(
        [self](const std::optional<ResPacketBuildUpCompleteData>& res) {
            if (self) self->CallbackSaveComplete(res);
        },
        row ? row->episode_bundle_id : BuildUpManager::EpisodeNo);
}

// The popup stays for 4.5 seconds in all: the curtain sound comes after 2 seconds and the close
// 2.5 seconds later.
engine::Routine PopupEpisodeComplete::CoroutineDelay() {
    co_await engine::WaitSeconds(2);
    SoundSFX::Play(SFXIndex::SceneChangeEffectCurtainOpen);
    co_await engine::WaitSeconds(2.5);
    // This is the popup's own override, so the timed close also goes through the music reset.
    OnEventClose();
}

// The player's music setting is read at the time of closing: with music switched off, or with no
// player data, the volume stays 0. It is set before the base close, while the popup can still
// reach its world.
void PopupEpisodeComplete::OnEventClose() {
    PlayerDataManager* player = PlayerDataManager::Instance();
    SetMusicVolume(GetWorld(), player && player->IsOnSoundBGM ? 1.0f : 0.0f);
    Popup::OnEventClose();
}

namespace {

const Color kInk(0.29f, 0.2f, 0.15f, 1);

GameObject* Box(engine::World& w, GameObject* parent, const std::string& name, Vector2 centre, Vector2 size) {
    GameObject* go = engine::CreateUIObject(w, name, parent);
    engine::RectOf(go)->SetSizeDelta(size);
    engine::RectOf(go)->SetAnchoredPosition(centre);
    return go;
}

// Pictures take no taps and keep their proportions; callers that stretch a sprite to its box turn
// preserveAspect off afterwards.
engine::Image* Picture(GameObject* go, const std::string& sprite, Color color = Color::White()) {
    auto* img = go->AddComponent<engine::Image>();
    img->sprite = sprite;
    img->color = color;
    img->raycastTarget = false;
    img->preserveAspect = true;
    return img;
}

// The home's picture in a frame under a ribbon, lit from behind, with sparkles around it.
GameObject* Build(engine::World& w) {
    auto* p = PopupLook::Root<PopupEpisodeComplete>(w, "PopupEpisodeComplete");
    GameObject* view = Box(w, p->GetGameObject(), "MainView", {0, 40}, {720, 900});
    p->MainView = view;

    GameObject* glow = Box(w, view, "Glow", {0, 40}, {760, 760});
    Picture(glow, "Finale/Glow");
    // Loops without end between normal size and 1.06 times, 1.6 seconds each way.
    engine::Tweens::Scale(glow->GetTransform(), 1.06f, 1.6f)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::InOutSine);

    GameObject* frame = Box(w, view, "Frame", {0, 40}, {620, 440});
    auto* frameImg = Picture(frame, "Finale/Frame");
    // A sliced sprite is stretched between its borders to fill the box, which keeping its aspect
    // would prevent.
    frameImg->preserveAspect = false;
    frameImg->type = engine::ImageType::Sliced;
    GameObject* bg = Box(w, frame, "imgBg", {0, 0}, {580, 400});
    auto* bgImg = Picture(bg, "Finale/Home");
    // SetCompletePage loads the episode's title picture into this image; until then it shows the
    // sprite given here.
    p->imgBg = bgImg;

    GameObject* ribbon = Box(w, view, "Ribbon", {0, 300}, {600, 120});
    Picture(ribbon, "Finale/Ribbon")->preserveAspect = false;
    Caption(w, ribbon, "TextTitle", "POPUP_EPISODE_COMPLETE_TITLE", 46, {0, 8}, {500, 80}, Color::White());

    struct Spark {
        Vector2 at;
        float size;
    };
    int n = 0;
    for (Spark s : {Spark{{-300, 230}, 80}, Spark{{300, 200}, 64}, Spark{{-290, -160}, 56},
                    Spark{{296, -190}, 84}, Spark{{0, 390}, 60}}) {
        GameObject* spark = Box(w, view, "Sparkle" + std::to_string(n), s.at, {s.size, s.size});
        Picture(spark, "Finale/Sparkle");
        // The start is put off by 0.15 seconds per sparkle, 0 for the first and 0.6 for the fifth,
        // so that they do not pulse in step.
        engine::Tweens::Scale(spark->GetTransform(), 0.7f, 0.8f)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetDelay(0.15f * static_cast<float>(n))
            .SetEase(engine::Ease::InOutSine);
        ++n;
    }
    GameObject* party = Box(w, view, "Party", {-250, 300}, {110, 110});
    Picture(party, "Finale/Party");

    GameObject* card = Box(w, view, "Message", {0, -270}, {600, 130});
    auto* cardImg = Picture(card, "UI/Skin/Card");
    cardImg->preserveAspect = false;
    cardImg->type = engine::ImageType::Sliced;
    Caption(w, card, "TextMessage", "POPUP_EPISODE_COMPLETE_DESC", 32, {0, 0}, {560, 110}, kInk);
    return p->GetGameObject();
}

}  // namespace

void PopupEpisodeComplete::RegisterTemplate(engine::World& world) {
    PopupList::RegisterTemplate(world, PopupType::PopupEpisodeComplete, "PopupEpisodeComplete", Build);
}

}  // namespace QelBuildUp
