// Naming, loading, keeping and releasing episode packages, putting a template on screen, the episode
// images with their file cache, the prefetch after start, and the blurred snapshot of the room.
#include <filesystem>
#include <span>

#include "buildup/BuildUpManager.h"
#include "buildup/EpisodeTemplate.h"
#include "core/PlayerDataManager.h"
#include "core/SceneControlManager.h"
#include "core/ServerDataTable.h"
#include "core/Utils.h"
#include "engine/Camera.h"
#include "engine/Crypto.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Preferences.h"
#include "engine/Screen.h"
#include "engine/Sound.h"
#include "engine/TextResources.h"
#include "engine/http/HttpClient.h"
#include "engine/packages/ContentPackage.h"
#include "engine/packages/PackageIndex.h"
#include "engine/packages/PackageScene.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"

namespace QelBuildUp {
namespace fs = std::filesystem;

namespace {

// 8 shifted left by 20 is 8,388,608 bytes, or 8 MiB. Decode refuses anything larger, whether it
// comes from the cache folder or from the server.
constexpr std::size_t kMaxImageBytes = 8u << 20;

// Puts one slash between base and file when base has none at its end, so "host/img" and
// "host/img/" both give "host/img/a.png". An empty base returns the file name alone.
std::string JoinUrl(const std::string& base, const std::string& file) {
    if (base.empty()) return file;
    return base.back() == '/' ? base + file : base + "/" + file;
}

// Returns null for empty or oversized input before the decoder sees it. Callers treat null as "not
// an image": the cache reader drops the file, and the download ends without writing one.
std::shared_ptr<engine::Texture> Decode(const std::string& bytes) {
    if (bytes.empty() || bytes.size() > kMaxImageBytes) return nullptr;
    return engine::DecodeImage(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

// Shows a texture on an image through a catalogue entry of its own.
void ShowTexture(engine::World& world, engine::Image* image, const std::string& name,
                 std::shared_ptr<engine::Texture> texture) {
    // Either pointer may be null here: the image can be gone by the time a download ends. The call
    // then does nothing, and the texture is not registered either.
    if (!image || !texture) return;
    std::string sprite = "BuildUp/Downloaded/" + name;
    // The image refers to its picture by catalogue name, so the texture has to be registered under
    // that name for the sprite to resolve. The name comes from the file name, so the same episode
    // image shown in two places shares one entry.
    engine::RenderAssets::Of(world).Sprites().Register(sprite, std::move(texture));
    image->sprite = sprite;
}

// Used for the log line written when a template cannot be instantiated. Without a scene manager it
// gives "None", so the line can still be built.
std::string PreviousSceneName() {
    auto* scenes = SceneControlManager::Instance();
    return scenes ? SceneControlManager::SceneNameOf(scenes->OldSceneType) : "None";
}

}  // namespace

// Brings Abm to the initialised state and waits for it. It can also end with Abm null, either
// because none could be made or because it was reset during the wait, so callers have to test Abm
// again afterwards.
engine::Routine BuildUpManager::EnsureBundleManager() {
    if (!Abm) SetUpBundleManager();
    if (!Abm) co_return;
    if (!Abm->IsInitialised()) {
        // The address is set again because SetUpBundleManager sets it only if the server table
        // already existed at that moment.
        if (auto* table = ServerDataTable::Instance()) Abm->SetBaseAddress(table->EpisodeBundleFilePath);
        Abm->Initialise([](bool) {});
        // Abm is read anew on each check, so a ResetPackageState during the wait ends the wait
        // instead of leaving it hanging.
        co_await engine::WaitUntil([] { return !Abm || Abm->IsInitialised(); });
    }
}

// Instantiates the episode's template under this object and hands it to LoadEpisodeData. True
// means that routine was started, not that the episode is already on screen. False means either
// that the package was null and a reload has been started, or that the template could not be
// instantiated.
bool BuildUpManager::LoadEpisodeDataFromAssetBundle(int episodeNo,
                                                    std::shared_ptr<engine::ContentPackage> package) {
    Utils::SetCustomKeyForCrashReport("LoadEpisodeDataFromAssetBundle", std::to_string(episodeNo));
    if (!package) {
        // This cannot loop: ReloadEpisodeBundle calls back here only with a package it has in
        // hand, and ends by itself when it gets none.
        StartRoutine(ReloadEpisodeBundle(episodeNo));
        return false;
    }
    std::string templateName = GetEpisodeTemplateName(episodeNo);
    EpisodePrefab* instance = nullptr;
    if (package->LoadTemplate(templateName))
        instance = InstantiateEpisodeTemplate(GetWorld(), *package, templateName, GetGameObject());
    if (!instance) {
        std::string line = "episodeNo (loadasset null) = " + std::to_string(episodeNo) + "/" +
                           package->Name() + ", " + PreviousSceneName();
        Utils::CrashReportLog(line);
        engine::Log::Warning(line);
        return false;
    }
    // The new instance stays hidden until LoadEpisodeData has detached the previous episode and
    // attached this one. Otherwise both rooms could show at once.
    instance->GetGameObject()->SetActive(false);
    StartRoutine(LoadEpisodeData(episodeNo, instance));
    return true;
}

// Swaps the shown episode for the given instance, restores each object's variant, rebuilds the
// offer, and then fills in the portraits and opens the first dialog. The order matters because the
// later steps read EpisodeNo and the model that the earlier ones set.
engine::Routine BuildUpManager::LoadEpisodeData(int episodeNo, EpisodePrefab* t) {
    engine::Ref<EpisodePrefab> instance(t);
    auto* table = ServerDataTable::Instance();
    bool hasRow = table && table->m_dicTableEpisode.contains(episodeNo);
    // A missing table row is logged and costs the lobby music, but loading goes on, since the
    // instance already exists.
    if (hasRow) {
        if (auto* sound = GetWorld().GetService<engine::ISoundPlayer>()) sound->PlayMusic("Lobby_1");
    } else {
        Utils::CrashReportLog("[LoadEpisodeData] " + std::to_string(episodeNo) +
                              " : dicTableEpisode not contain");
    }

    // Has to be set before the restore loop, because UpdateUserEpisodeData builds its preference
    // keys from EpisodeNo. With the old number, restored variants would be saved under the
    // previous episode.
    EpisodeNo = episodeNo;
    model_.ClearVariants();
    if (EpisodePrefab* previous = episodePrefab.Get(); previous && previous != instance.Get())
        GetWorld().Destroy(previous->GetGameObject());
    // The model points into the prefab's listDatas, so it is detached along with the episode being
    // destroyed. If the new instance turns out to be gone, the routine ends with nothing attached.
    AttachEpisode(nullptr);

    EpisodePrefab* prefab = instance.Get();
    if (!prefab) {
        Utils::CrashReportLog(hasRow ? "Episode/ep-" +
                                           GetEpisodeFormatStringName(
                                               table->m_dicTableEpisode.at(episodeNo).episode_bundle_id) +
                                           " data not exist"
                                     : "[LoadEpisodeData objCurrentEpisode is null] " +
                                           std::to_string(episodeNo) + " : dicTableEpisode not contain");
        co_return;
    }
    engine::GameObject* go = prefab->GetGameObject();
    go->SetParent(GetGameObject(), false);
    go->GetTransform()->SetPosition({0, 0, 0});
    // Attached before the restore loop, because UpdateUserEpisodeData returns at once for an index
    // the model does not have.
    AttachEpisode(prefab);
    go->SetActive(true);
    prefab->SetMainCameraSize();

    auto& prefs = GetWorld().Prefs();
    // The flag defaults to true, so an episode with nothing stored counts as a first showing. It
    // is turned off right away, and the local copy decides about the first dialog at the end.
    bool firstShowing = prefs.GetFlag(StartedKey(episodeNo), true);
    if (firstShowing) prefs.SetFlag(StartedKey(episodeNo), false);

    auto* player = PlayerDataManager::Instance();
    for (auto& d : prefab->listDatas) {
        int i = d.index;
        // A save point held by the player data wins over the stored preference: the object takes
        // its row's completeprobindex, and UpdateUserEpisodeData stores it and passes it on to the
        // companions. Other objects take their stored variant, 0 if there is none. A companion
        // later in the list then reads the variant just stored for it.
        if (player && player->IsEpisodePropSavePoint(i)) {
            model_.SetVariant(i, d.table.completeprobindex);
            UpdateUserEpisodeData(i, d.table.completeprobindex);
        } else {
            model_.SetVariant(i, GetSavedBuildIndex(episodeNo, i));
        }
        // Index 0 has no variant to swap in. Its completion, in processCleanAnimate, destroys
        // removeObject instead.
        if (i != 0) ChangeObject(i, model_.Variant(i), false);
    }
    // Cleared after the loop, which still asks it about each object. Clearing it earlier would
    // lose the save points before they reach the preferences.
    if (player) player->DeleteSaveProbList();
    prefs.Save();
    co_await engine::NextFrame{};

    // The player data may have come up during the frame just waited, so it is looked up once more
    // if it was missing.
    if (!player) player = PlayerDataManager::Instance();
    if (player && player->PlayingEpisodeNo <= ServerDataTable::MAX_LOCAL_EPISODE)
        UpdateUserEpisodeData(100, 0);
    UpdateButtonObject();

    engine::Ref<engine::Image>* portraits[] = {&ImageClientChar, &ImageClientChar1, &ImageClientChar2};
    const char* names[] = {"clientImage", "clientImage1", "clientImage2"};
    const DownloadEpisodeImageType types[] = {DownloadEpisodeImageType::CharImage,
                                              DownloadEpisodeImageType::CharImage1,
                                              DownloadEpisodeImageType::CharImage2};
    // Each portrait gets a new, inactive object in place of the one from the previous episode. The
    // old one is destroyed at once, so two objects with the same name do not sit side by side. The
    // downloads run as separate routines and do not hold up the dialog below.
    for (int k = 0; k < 3; ++k) {
        if (engine::Image* old = portraits[k]->Get()) GetWorld().DestroyImmediate(old->GetGameObject());
        engine::GameObject* pgo = engine::CreateUIObject(GetWorld(), names[k], GetGameObject());
        *portraits[k] = pgo->AddComponent<engine::Image>();
        pgo->SetActive(false);
        StartRoutine(DownloadOrCachingEpisodeImage(*portraits[k], EpisodeNo, types[k]));
    }

    if (firstShowing) {
        // When a dialog opens, CheckNextScope is left to its callback. When there is none to open,
        // it is called directly, so the step after the dialog is not lost.
        IsFirstDialogIng = CheckAndOpenDialog(100, [this] { CheckNextScope(); });
        if (!IsFirstDialogIng) CheckNextScope();
    } else {
        IsFirstDialogIng = false;
    }
}

// Gets the episode's package again, from the shipped files up to MAX_LOCAL_EPISODE and through the
// bundle manager above that. On both paths the old package is released only once the new one is in
// hand, so a failure leaves the shown episode in place.
engine::Routine BuildUpManager::ReloadEpisodeBundle(int episodeNo) {
    Utils::CrashReportLog("ReloadEpisodeBundle : " + std::to_string(episodeNo));
    if (episodeNo <= ServerDataTable::MAX_LOCAL_EPISODE) {
        co_await EnsureBundleManager();
        auto package = LoadLocalEpisodeBundle(episodeNo);
        // A shipped package that does not open is tried once per request; the episode shown stays.
        if (!package) {
            engine::Log::Warning("episode " + std::to_string(episodeNo) +
                                 ": the shipped package does not open");
            co_return;
        }
        UnloadCachedBundle();
        cachedAssetbundle = package;
        LoadEpisodeDataFromAssetBundle(episodeNo, package);
        // Runs after the old package has been let go, so that assets only it was using can be
        // freed.
        GetWorld().UnloadUnusedAssets();
        co_return;
    }
    co_await EnsureBundleManager();
    // EnsureBundleManager may have ended without a manager. The shipped path needs no such test,
    // because LocalEpisodeBundlePath returns an empty path in that case.
    if (!Abm) co_return;
    auto request = Abm->Request(GetEpisodeBundleName(episodeNo));
    if (!request) co_return;
    co_await engine::WaitUntil([request] { return request->IsDone(); });
    // A finished request without a package counts as a lost connection. The player gets the popup,
    // and cachedAssetbundle is left untouched.
    if (!request->Package()) {
        if (auto* popups = PopupManager::Instance())
            if (Popup* p = popups->Create(PopupType::PopupConnectionLost)) p->BaseOpen();
        co_return;
    }
    UnloadCachedBundle();
    cachedAssetbundle = request->Package();
    LoadEpisodeDataFromAssetBundle(episodeNo, cachedAssetbundle);
    GetWorld().UnloadUnusedAssets();
}

// The four image names use the episode number, not the row's bundle id as package names do.
// Episode 12 gives "ep_012_title.png". The same name serves as cache file, download address and
// catalogue entry, so changing the pattern orphans images already cached.
std::string BuildUpManager::GetTitleImageFileName(int episodeNo) {
    return "ep_" + GetEpisodeFormatStringName(episodeNo) + "_title.png";
}
std::string BuildUpManager::GetClientImageFileName(int episodeNo) {
    return "ep_" + GetEpisodeFormatStringName(episodeNo) + "_client.png";
}
std::string BuildUpManager::GetClientImageFileName1(int episodeNo) {
    return "ep_" + GetEpisodeFormatStringName(episodeNo) + "_client_1.png";
}
std::string BuildUpManager::GetClientImageFileName2(int episodeNo) {
    return "ep_" + GetEpisodeFormatStringName(episodeNo) + "_client_2.png";
}

std::string BuildUpManager::EpisodeImageFileName(int episodeNo, DownloadEpisodeImageType type) {
    switch (type) {
        case DownloadEpisodeImageType::TitleImage:
            return GetTitleImageFileName(episodeNo);
        case DownloadEpisodeImageType::CharImage:
            return GetClientImageFileName(episodeNo);
        case DownloadEpisodeImageType::CharImage1:
            return GetClientImageFileName1(episodeNo);
        case DownloadEpisodeImageType::CharImage2:
            return GetClientImageFileName2(episodeNo);
    }
    // Reached for a type outside the four cases. DownloadOrCachingEpisodeImage ends on an empty
    // name.
    return {};
}

// An empty path means there is no Paths service. The image routines then skip the cache, and
// cachingEpisodeImage does not download either.
fs::path BuildUpManager::ImageCacheFolder() const {
    const engine::Paths* paths = GetWorld().GetService<engine::Paths>();
    return paths ? paths->persistentData / "images" : fs::path();
}

void BuildUpManager::LoadEpisodeImage(engine::Image* image, int episodeNo, DownloadEpisodeImageType type) {
    StartRoutine(DownloadOrCachingEpisodeImage(engine::Ref<engine::Image>(image), episodeNo, type));
}

// Looks for the picture in three places in turn: the shipped sprite lists, the cache folder, the
// image server. The image is held by reference and looked up again when the texture is ready,
// since it may be destroyed during the download.
engine::Routine BuildUpManager::DownloadOrCachingEpisodeImage(engine::Ref<engine::Image> image, int episodeNo,
                                                              DownloadEpisodeImageType type) {
    std::string name = EpisodeImageFileName(episodeNo, type);
    if (name.empty()) co_return;
    if (episodeNo <= ServerDataTable::MAX_LOCAL_EPISODE) {
        if (engine::Image* r = image.Get()) {
            // Episode 1 is slot 0. Episode 0 would wrap to a huge index, which the size test below
            // turns away. The lists cover the title and the first portrait; for the other two
            // types the image is left as it is.
            std::size_t at = static_cast<std::size_t>(episodeNo - 1);
            const std::vector<std::string>* shipped =
                type == DownloadEpisodeImageType::CharImage    ? &TextureLocalEpisodeClient
                : type == DownloadEpisodeImageType::TitleImage ? &TextureLocalEpisodeBG
                                                               : nullptr;
            if (shipped && at < shipped->size()) r->sprite = (*shipped)[at];
        }
        co_return;
    }
    fs::path folder = ImageCacheFolder();
    if (!folder.empty()) {
        fs::path file = folder / name;
        std::error_code ec;
        if (fs::exists(file, ec)) {
            auto bytes = engine::ReadWholeFile(file);
            if (auto texture = bytes ? Decode(*bytes) : nullptr) {
                ShowTexture(GetWorld(), image.Get(), name, texture);
                co_return;
            }
            // A damaged cached file is dropped and fetched again.
            fs::remove(file, ec);
        }
    }
    engine::World* world = &GetWorld();
    // A damaged file has to be gone by now, because cachingEpisodeImage stops without calling back
    // when the file exists.
    co_await engine::WaitRoutine(
        StartRoutine(cachingEpisodeImage(name, [world, image, name](std::shared_ptr<engine::Texture> t) {
            ShowTexture(*world, image.Get(), name, t);
        })));
}

// Downloads one image, checks it, passes it to done and stores it. It ends silently when the file
// is already there, so done is not called in that case; a caller who wants the picture has to read
// the cache first. A null done just fills the cache.
engine::Routine BuildUpManager::cachingEpisodeImage(
    std::string name, std::function<void(std::shared_ptr<engine::Texture>)> done) {
    fs::path folder = ImageCacheFolder();
    // The name becomes both a path below the cache folder and the end of an address, so it has to
    // pass the package name check first.
    if (folder.empty() || !engine::IsValidPackageName(name)) co_return;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec)) co_return;
    fs::path file = folder / name;
    if (fs::exists(file, ec)) co_return;
    auto* http = GetWorld().GetService<engine::IHttpClient>();
    auto* table = ServerDataTable::Instance();
    if (!http || !table || table->EpisodeImageFilePath.empty()) co_return;

    // The image server's index.json, when it serves one, holds each image's size and hash.
    if (!imageIndexAsked_) {
        // Set before the wait, so that routines running meanwhile do not ask for the index again.
        // A failed answer is not retried: images are then accepted without the size and hash
        // check.
        imageIndexAsked_ = true;
        auto state = std::make_shared<std::optional<engine::HttpResponse>>();
        engine::HttpRequestHandle h = http->Get(
            JoinUrl(table->EpisodeImageFilePath, "index.json"),
            [state](const engine::HttpResponse& r) { *state = r; }, this);
        // Waits for the handle as well as the response, so a request that finishes without calling
        // back does not block the routine forever.
        co_await engine::WaitUntil([state, h] { return state->has_value() || h.IsDone(); });
        if (*state && (*state)->Ok()) imageIndex_ = engine::PackageIndex::Parse((*state)->body);
    }

    auto state = std::make_shared<std::optional<engine::HttpResponse>>();
    engine::HttpRequestHandle h = http->Get(
        JoinUrl(table->EpisodeImageFilePath, name), [state](const engine::HttpResponse& r) { *state = r; },
        this);
    co_await engine::WaitUntil([state, h] { return state->has_value() || h.IsDone(); });
    if (!*state || !(*state)->Ok()) co_return;
    const std::string& body = (*state)->body;
    if (imageIndex_) {
        const engine::PackageIndexEntry* want = imageIndex_->Find(name);
        // The size is compared first, which spares hashing a body of the wrong length. An image
        // the index does not list is accepted.
        if (want && (want->size != body.size() || want->sha256 != engine::Sha256Hex(body))) {
            engine::Log::Warning("episode image " + name + " does not match the server's index");
            co_return;
        }
    }
    // Decoding comes before writing, so a body that is no image, such as an error page sent with a
    // success status, does not end up in the cache.
    auto texture = Decode(body);
    if (!texture) co_return;
    // The picture is shown before the file is written, so a full disk costs the cached copy but
    // not the display.
    if (done) done(texture);
    if (!engine::WriteFileAtomic(file, body))
        engine::Log::Warning("episode image " + name + " could not be written");
}

// Fills the image cache for the episodes above MAX_LOCAL_EPISODE, three seconds after the start.
// It waits for each image before asking for the next, so this prefetch has one download running at
// a time.
engine::Routine BuildUpManager::delayCachingEpisodeImages() {
    co_await engine::WaitSeconds(3);
    auto* table = ServerDataTable::Instance();
    if (!table) co_return;
    // The numbers are copied out first because the loop below waits between images, and the
    // table's map could change during a wait.
    std::vector<int> episodes;
    for (const auto& [no, row] : table->m_dicTableEpisode)
        if (no > ServerDataTable::MAX_LOCAL_EPISODE) episodes.push_back(no);
    for (int no : episodes)
        for (const std::string& name : {GetTitleImageFileName(no), GetClientImageFileName(no),
                                        GetClientImageFileName1(no), GetClientImageFileName2(no)})
            co_await engine::WaitRoutine(StartRoutine(cachingEpisodeImage(name, nullptr)));
}

// Fetches the next episode's package ahead of time, so that moving on need not wait for the
// download. It applies when the shown episode is the player's current one and the next has a row,
// is not shipped and is within MAX_EPISODE.
engine::Routine BuildUpManager::delayCachingEpisodeData() {
    co_await engine::WaitSeconds(3);
    auto* table = ServerDataTable::Instance();
    auto* player = PlayerDataManager::Instance();
    if (!table || !player || !Abm) co_return;
    int next = EpisodeNo + 1;
    if (EpisodeNo != player->CurrentEpisodeNo || next <= ServerDataTable::MAX_LOCAL_EPISODE ||
        next > ServerDataTable::MAX_EPISODE || !table->m_dicTableEpisode.contains(next))
        co_return;
    // An uninitialised manager ends the prefetch instead of being waited for; ReloadEpisodeBundle
    // brings it up when the package is really needed.
    if (!Abm->IsInitialised()) co_return;
    std::string name = GetEpisodeBundleName(next);
    if (Abm->IsVersionCached(name)) co_return;
    auto request = Abm->Request(name);
    if (!request) co_return;
    co_await engine::WaitUntil([request] { return request->IsDone(); });
    // Only the cached copy is wanted now, not the loaded package.
    if (Abm && (!cachedAssetbundle || cachedAssetbundle->Name() != name)) Abm->Unload(name);
}

// The image prefetch runs on the first start and again only after ResetPackageState has raised the
// flag. The package prefetch runs on each start, because the next episode changes as the player
// moves on.
void BuildUpManager::OnStarted() {
    if (isFirstSession) {
        isFirstSession = false;
        StartRoutine(delayCachingEpisodeImages());
    }
    StartRoutine(delayCachingEpisodeData());
}

// Renders the room at reduced size, blurs it, keeps it in textureGameBG and also returns it. Null
// means there is no episode, no usable size or no camera, and the earlier textureGameBG then
// stays.
std::shared_ptr<engine::Texture> BuildUpManager::CreateGameBackgroundTexture() {
    EpisodePrefab* prefab = episodePrefab.Get();
    if (!prefab) {
        Utils::CrashReportLog("episodePrefab is null : " + std::to_string(EpisodeNo));
        return nullptr;
    }
    const engine::Screen& screen = engine::Screen::Of(GetWorld());
    int w = static_cast<int>(EpisodePrefab::GetHalfWidthByDataType(prefab->dataType));
    if (w <= 0 || screen.width <= 0) return nullptr;
    // Keeps the screen's proportions. With w at 540 on a 1080 by 1920 screen, 540 / 1080 * 1920
    // gives a height of 960. The division is done in float, as integers would give 0 here.
    int h = static_cast<int>(static_cast<float>(w) / static_cast<float>(screen.width) *
                             static_cast<float>(screen.height));
    engine::Camera* camera = EpisodeCamera.Get();
    if (!camera) camera = engine::Camera::Main(&GetWorld());
    if (!camera) return nullptr;
    auto texture =
        std::make_shared<engine::Texture>(engine::SceneRenderer::CaptureCamera(GetWorld(), *camera, w, h));
    engine::SceneRenderer::Blur(*texture, 6);
    textureGameBG = texture;
    return texture;
}

}  // namespace QelBuildUp
