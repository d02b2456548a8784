#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Sound.h"

namespace engine {
class Camera;
class Canvas;
class GameObject;
class Image;
class World;
}  // namespace engine

namespace QelBuildUp {

class EpisodePrefab;

// The replay of a finished home (template "BuildUp/AnimateEpisodeEnding"): a copy of the episode on
// screen in its base look under its own camera, the camera easing in, the objects taking their variants
// one a second in build order, then every particle. With CallBack set (looking back from the episode
// list) it stays on screen with its close layer until the skip button is pressed.
class AnimateEpisodeEnding : public engine::Component {
public:
    using Action = std::function<void()>;

    engine::Ref<engine::GameObject> ObjStep1;
    engine::Ref<engine::GameObject> ObjStep2;
    engine::Ref<engine::Camera> Step1Cam;
    engine::Ref<engine::Camera> CamFrom;
    engine::Ref<engine::Camera> CamTo;
    engine::Ref<engine::Image> ImageFrom;
    engine::Ref<engine::Image> ImageTo;
    engine::Ref<engine::Canvas> cvClose;
    Action CallBack;
    Action EpisodeCallBack;
    engine::SoundHandle _bgm;

    // Seconds of the camera's ease in per object of the episode, the wait after it, each object's turn
    // and the particles' time.
    static constexpr float kCamSecondsPerObject = 0.15f;
    static constexpr float kAfterCamSeconds = 0.3f;
    static constexpr float kObjectSeconds = 1.0f;
    static constexpr float kParticleSeconds = 1.8f;

    engine::Routine DoAnimation();
    engine::Routine DoStep1BuildHistory();
    void SetCabllBack(Action a) { CallBack = std::move(a); }
    void SetCabllBackEpisode(Action a) { EpisodeCallBack = std::move(a); }
    void OnPressSkip();
    void ActionNextSetp();
    void OnPressRewardItem() { ActionNextSetp(); }
    void SetViewController(bool show);
    // The copy of the episode being replayed; none before it is made or when it could not be.
    EpisodePrefab* Copy() const { return copy_.Get(); }

    // Not started by anything: the blueprint swap with two camera moves, and its last step.
    engine::Routine DoStep2CameraTransition();
    engine::Routine DoTransition(float seconds);
    void OpenPopupSelectEpisode();

    static void RegisterTemplate(engine::World& world);

protected:
    void OnStarted() override;

private:
    // Ends a replay whose copy could not be made, as its end would.
    void SkipReplay();
    bool ended_ = false;
    engine::Ref<EpisodePrefab> copy_;
};

// Not started by anything: the blueprint page turning over the room (template
// "BuildUp/AnimateEpisodeBlueprint").
class AnimateEpisodeBlueprint : public engine::Component {
public:
    engine::Ref<engine::Camera> CamTo;
    engine::Ref<engine::Image> ImageTo;
    engine::Ref<engine::Camera> camStart;
    std::function<void()> onCompleteEvent;

    static void RegisterTemplate(engine::World& world);

protected:
    void OnStarted() override;

private:
    engine::Routine Run();
    void Finish();
    bool finished_ = false;
};

}  // namespace QelBuildUp
