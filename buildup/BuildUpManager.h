#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "buildup/EpisodeBuildModel.h"
#include "buildup/EpisodePrefab.h"
#include "buildup/EpisodeTypes.h"
#include "core/MonoSingleton.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/packages/PackageIndex.h"

namespace engine {
class Camera;
class CanvasGroup;
class ContentPackage;
class Image;
class RectTransform;
class Texture;
class World;
namespace ui {
class Button;
}
}  // namespace engine

namespace QelBuildUp {

// One package request of the bundle manager, polled frame by frame.
class IBundleRequest {
public:
    virtual ~IBundleRequest() = default;
    virtual bool IsDone() const = 0;
    // The package once done; none when the request failed.
    virtual std::shared_ptr<engine::ContentPackage> Package() const = 0;
    virtual float Progress() const = 0;
    bool Succeeded() const { return IsDone() && Package() != nullptr; }
};

// The remote bundle manager as the build-up uses it: downloaded episode packages from a base address,
// kept in a version cache, and the shipped folder's platform name.
class IBundleManager {
public:
    virtual ~IBundleManager() = default;
    virtual void SetBaseAddress(std::string url) = 0;
    virtual void Initialise(std::function<void(bool ok)> done) = 0;
    virtual bool IsInitialised() const = 0;
    virtual bool IsVersionCached(const std::string& name) const = 0;
    virtual std::shared_ptr<IBundleRequest> Request(const std::string& name) = 0;
    // Forgets the loaded bundle of that name with its objects.
    virtual void Unload(const std::string& name) = 0;
    // The shipped package file of that name: <streaming assets>/<platform folder>/<name>.
    virtual std::filesystem::path LocalPackagePath(const std::string& name) const = 0;
};

// Makes the bundle managers the build-up sets up: a world service. The game installs the engine's
// (EngineBundleManagerFactory); tests install doubles.
class IBundleManagerFactory {
public:
    virtual ~IBundleManagerFactory() = default;
    virtual std::unique_ptr<IBundleManager> Make(engine::World& world) = 0;
};

// The engine's remote bundle manager on the world's HTTP client and folders.
class EngineBundleManagerFactory final : public IBundleManagerFactory {
public:
    std::unique_ptr<IBundleManager> Make(engine::World& world) override;
};

// The episode on screen, its objects and offered tasks, the build events, and the episode content package.
//
// Three episode numbers: PlayerDataManager::CurrentEpisodeNo (saved, the newest unlocked),
// PlayerDataManager::PlayingEpisodeNo (this run's, the task page's keys) and EpisodeNo here (the episode
// whose content is on screen; the object keys and "-Started").
class BuildUpManager : public MonoSingleton<BuildUpManager> {
public:
    using eBuildEventType = QelBuildUp::eBuildEventType;
    using EventBuildUp = std::function<void(eBuildEventType)>;

    static constexpr int EVENT_EPISODE_STARTING_NO = 10000;

    inline static bool isFirstSession = true;
    inline static int EpisodeNo = 1;
    // The remote bundle manager, made at boot.
    inline static std::unique_ptr<IBundleManager> Abm;
    // The package of the episode on screen, or none.
    inline static std::shared_ptr<engine::ContentPackage> cachedAssetbundle;

    // "001" for 1, "012" for 12, "10001" for 10001.
    static std::string GetEpisodeFormatStringName(int episodeNo);

    // The build-up preference keys. Object variant (episode on screen): "001-7", 0 not built, 1 to 3.
    static std::string ObjectKey(int episodeNo, int index);
    // Playing episode: the paid task whose completion the task page has not accepted yet, −1 for none.
    static std::string TaskProgressKey(int episodeNo);
    // Episode on screen: true (also when absent) until the episode has been shown once.
    static std::string StartedKey(int episodeNo);
    // Playing episode: the episode's reward has been granted.
    static std::string EndKey(int episodeNo);
    // Playing episode: true only while the reward is being granted.
    static std::string RewardedKey(int episodeNo);

    static bool IsEventEpisode(int episodeNo) { return episodeNo > EVENT_EPISODE_STARTING_NO; }
    static int ChangeToEventEpisodeOrder(int episodeNo) { return episodeNo - EVENT_EPISODE_STARTING_NO; }
    static int GetEventEpisodeNo(int order) { return order + EVENT_EPISODE_STARTING_NO; }
    static int GetEventEpisodeCount();
    // The package name ("ep-001-b", or "ep-001" with the probability A/B switch on) and the name of the
    // template inside it ("ep-001_b" / "ep-001"), from the episode row's bundle id.
    static std::string GetEpisodeBundleName(int episodeNo);
    static std::string GetEpisodeBundleNameB(int episodeNo);
    // The template name the package of the episode is loaded by.
    static std::string GetEpisodeTemplateName(int episodeNo);

    // Whether the episode table has a row for the event episode after the player's current one.
    static bool ExistNextEventEpisode();

    // A new bundle manager as Abm, its base address the "BUNDLE_PATH" option, initialisation started
    // with a callback that does nothing.
    static void SetUpBundleManager();
    // The shipped package file of an episode; empty when there is no bundle manager.
    static std::filesystem::path LocalEpisodeBundlePath(int episodeNo);
    // Opens the shipped package of an episode; none when the file is missing, damaged or unsafe.
    static std::shared_ptr<engine::ContentPackage> LoadLocalEpisodeBundle(int episodeNo);

    // The last blurred snapshot of the room.
    inline static std::shared_ptr<engine::Texture> textureGameBG;

    // ---- loading an episode

    // Puts the episode on screen from its package (none: loads the package again first). False when the
    // package holds no template of the episode; the episode shown stays.
    bool LoadEpisodeDataFromAssetBundle(int episodeNo, std::shared_ptr<engine::ContentPackage> package);
    // Loads the package again (shipped file, else the remote bundle manager) and puts it on screen; one try.
    engine::Routine ReloadEpisodeBundle(int episodeNo);
    // Shows a template instance as the episode over two frames: objects in their saved variants, the
    // offer, the portraits, and the introduction on the first showing.
    engine::Routine LoadEpisodeData(int episodeNo, EpisodePrefab* instance);

    static std::string GetTitleImageFileName(int episodeNo);    // ep_001_title.png
    static std::string GetClientImageFileName(int episodeNo);   // ep_001_client.png
    static std::string GetClientImageFileName1(int episodeNo);  // ep_001_client_1.png
    static std::string GetClientImageFileName2(int episodeNo);  // ep_001_client_2.png
    static std::string EpisodeImageFileName(int episodeNo, DownloadEpisodeImageType type);
    // <persistent data>/images.
    std::filesystem::path ImageCacheFolder() const;
    // Shows an episode image on the image: shipped, cached, else downloaded once and cached.
    void LoadEpisodeImage(engine::Image* image, int episodeNo, DownloadEpisodeImageType type);
    engine::Routine DownloadOrCachingEpisodeImage(engine::Ref<engine::Image> image, int episodeNo,
                                                  DownloadEpisodeImageType type);
    // Fetches "FILE_PATH"/name into the cache unless it is there; `done` gets the texture.
    engine::Routine cachingEpisodeImage(std::string name,
                                        std::function<void(std::shared_ptr<engine::Texture>)> done);
    engine::Routine delayCachingEpisodeImages();
    engine::Routine delayCachingEpisodeData();
    // A blurred picture of the room at the size class's width; none without an episode on screen.
    std::shared_ptr<engine::Texture> CreateGameBackgroundTexture();

    // Releases the cached episode package, when there is one.
    void UnloadCachedBundle();
    static void ReleaseCachedBundle();
    bool HasCachedBundle() const { return cachedAssetbundle != nullptr; }

    // Drops the statics of the package state (a world that ends, tests).
    static void ResetPackageState();

    // ---- the episode model

    // Raised for every build event, before the manager's own reaction.
    engine::Event<eBuildEventType> OnDispatcherBuideUp;

    // Scene references.
    std::vector<std::string> TextureLocalEpisodeClient;  // shipped portraits, at episode − 1
    std::vector<std::string> TextureLocalEpisodeBG;      // shipped title images, at episode − 1
    engine::Ref<engine::GameObject> LobbyCanvas;
    engine::Ref<engine::Camera> UICamera;
    engine::Ref<engine::Camera> EpisodeCamera;
    engine::Ref<engine::CanvasGroup> HideAllUIInSelectObjectTimeCanvasGroup;
    engine::Ref<engine::RectTransform> AnchorTopLeft, AnchorTopRight, AnchorBottomLeft, AnchorBottomRight,
        AnchorBottomCenter;
    engine::Ref<engine::GameObject> ButtonPlayGame;
    bool isActiveTutorial = false;
    std::string PrefabAnimateEpisodeBlueprint = "BuildUp/AnimateEpisodeBlueprint";
    std::string PrefabAnimateEpisodeEnding = "BuildUp/AnimateEpisodeEnding";
    engine::Ref<engine::GameObject> objEffectUnLock;
    std::string commonMaterial = "BuildUp/Particle";
    engine::Ref<engine::Image> ImageClientChar, ImageClientChar1, ImageClientChar2;

    engine::Ref<EpisodePrefab> episodePrefab;
    engine::Ref<engine::GameObject> removeObject;
    engine::Vector2 buttonPlayPos;
    int CurrentObjectId = 0;
    bool IsFirstDialogIng = true;

    const std::string& CommonMaterial() const { return commonMaterial; }
    // The live rules of the episode on screen: variant map, offer, progress.
    EpisodeBuildModel& Model() { return model_; }
    const EpisodeBuildModel& Model() const { return model_; }
    // The offered tasks, at most three, in the order they were picked.
    std::vector<EpisodePrefabData*>& ListActiveData() { return model_.MutableOffer(); }
    // The variant map of the episode on screen.
    const std::map<int, int>& dicUserEpisodeData() const { return model_.Variants(); }

    // Puts a template on screen as the episode's objects (the variant map is refilled by the caller).
    void AttachEpisode(EpisodePrefab* prefab);

    int GetSavedBuildIndex(int episodeNo, int index) const;
    // Stores the variant of an object of the episode on screen and, the first time, of its companions;
    // finishing the last allowed episode marks every episode cleared.
    void UpdateUserEpisodeData(int index, int variant);
    // Rebuilds the offered tasks.
    void UpdateButtonObject();
    // Percent built; the correction (−1 while a task is in progress on the task page) is added to the
    // built count.
    int GetEpisodeProgress(int correction = 0) const;
    // The offered task of that object; none when it is not offered.
    EpisodePrefabData* GetEpisodeItemOrNull(int index) const;
    // The object at that list position; none out of range or without an episode on screen.
    EpisodePrefabData* GetEpisodePrefabData(int position) const;
    std::string GetEpisodePropToString() const;
    // The playing episode's title in the device language; "Title" without a row.
    std::string GetEpisodeTitleToString() const;
    bool IsTaskDoRunAbled() const;
    void SetCurrentObjectId(int index) { CurrentObjectId = index; }

    // Raises a build event: the listeners in the order they were added, then the manager's own reaction.
    void Dispatcher(eBuildEventType type);
    // Opens the next episode: the current episode goes one up (saved) and the unlock effect plays.
    void ChangeNextEpisodeId();
    // The rating prompt after the introduction of an episode shown for the first time.
    void CheckNextScope();

    // ---- showing objects

    // Shows an object's look (0 the base look, 1 to 3 a variant); a built object answers taps.
    void ChangeObject(int index, int variant, bool playMotion);
    // A tap on a built object: the select sound and the light tap tween.
    void OnPressObject(int index);
    // The tap tween around the row's pivot; the hard one only for effect type 1.
    void ObjectSelectTweening(int index, bool hardTween);
    // The object's particles and the build sound.
    void ShowBuildEffectForSimple(int index, BuildUpEffectType kind);
    // A pooled build effect at the object ("<kind+1>_<effectsize>", or "clean").
    void ShowBuildEffect(int index, BuildUpEffectType kind);
    // The unlock effect of a newly opened episode, then its introduction when it was never shown.
    engine::Routine CoroutineDelayShowEffect();

    // ---- story dialog and replay hooks

    // Opens the dialog of an object of the episode on screen; false when it has none. `closed` runs when
    // the dialog ends.
    bool CheckAndOpenDialog(int index, std::function<void()> closed);
    // The replay of the finished episode; raises DialogComplete at its end.
    engine::Routine animateEpisodeEnding();
    void StartAnimateEpisodeEnding();
    // The replay of the episode on screen, input off; the callback runs at its end.
    void LookCurrentEpisode(std::function<void()> callback);
    // The replay of the episode on screen (an earlier one the list reloaded) with its close button, which
    // brings the playing episode back.
    void LookPrevEpisode();
    void CompleteEpisodeEnding();
    void PrevSkipEndCallback();
    // Not started by anything: the blueprint page over the room; the action runs once at its end.
    void StartAnimateEpisodeBlueprintEffect(std::function<void()> onComplete);
    // A fresh copy of the episode on screen from its package under parent, at local zero; none when the
    // package does not give one.
    EpisodePrefab* MakeEpisodeCopy(engine::GameObject* parent);

    // Makes Abm when needed and waits until it is initialised.
    engine::Routine EnsureBundleManager();

    // Unconnected build-button and chooser helpers.
    void CompleteBuild(int index);
    void HideAllUIInSelectObjectTime(bool hide, bool keepBuildButtons);
    void HideUIButtons(bool hide);
    void ShowActivedBuildButton() {}
    void SetActiveTutorial(bool) {}
    void HideOtherBuildButton(int) {}
    void UpdateBuildButtonState() {}
    void RefreshObjectCollider() {}

protected:
    void OnCreated() override;
    void OnStarted() override;

private:
    engine::Routine processCleanAnimate();
    // Fades to black, makes the replay with its end actions (callBack: look-back mode) and fades back.
    engine::Routine StartReplay(bool inputOff, std::function<void()> episodeCallBack,
                                std::function<void()> callBack);

    bool imageIndexAsked_ = false;
    std::optional<engine::PackageIndex> imageIndex_;

    EpisodeBuildModel model_;
    std::map<engine::RectTransform*, engine::Vector2> anchorHome_;
};

}  // namespace QelBuildUp
