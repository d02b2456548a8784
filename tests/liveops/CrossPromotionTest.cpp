/*
 * Runs the cross promotion module against a local HTTP server, from the request for promotion data
 * through the image downloads to the views and the popup that show them. The fixture boots a world
 * with a real client pointed at the server, and Run starts the request and waits in real time
 * until nothing is in flight. Downloaded pictures are kept as files in the world's persistent
 * folder, with their names in a list saved in the preferences, and most checks compare those two
 * stores with what the views show. A test first sets up the server's replies, then creates views,
 * then calls Run. Tests that loop over cases drop the world and the module pointer together before
 * each one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/DeploySettings.h"
#include "core/Language.h"
#include "core/PlayerDataManager.h"
#include "core/ServerDataTable.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/TextResources.h"
#include "engine/http/CurlHttpClient.h"
#include "engine/http/FormEncoding.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "liveops/QelCrossPromotion.h"
#include "liveops/QelCrossPromotionDemo.h"
#include "liveops/QelCrossPromotionImage.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/ui/RewardBootWorld.h"
#include "ui/Popup.h"

namespace vren::test {
namespace {

namespace fs = std::filesystem;

// The same id has to turn up in the request form and, twice, in the store link.
constexpr const char* kAppId = "vren-test-app";

// A small PNG of one colour.
std::string PngBytes(std::uint32_t rgba, int size = 4) {
    // The picture goes through a file because the encoder writes to a path. The result is a valid
    // PNG, which the tests can serve whole, cut in half or compare byte for byte.
    fs::path dir = MakeTempDir("xpromo-png");
    engine::Texture t(size, size, rgba);
    EXPECT_TRUE(engine::WritePng(t, dir / "p.png"));
    std::string bytes = engine::ReadWholeFile(dir / "p.png").value_or("");
    fs::remove_all(dir);
    return bytes;
}

// Builds the service's answer. The image address is the base plus one of the names, so the base
// must end in a slash. A banner name is included each time, which lets a test check that it is not
// fetched.
std::string Reply(int showOn, const std::string& icon, const std::string& popup, const std::string& imageBase,
                  const std::string& storeUrl = "https://store.example/details?id=other.game") {
    engine::Json j = {{"show_on", showOn},
                      {"data_version", {{"table_version", 3}}},
                      {"xpm_url", storeUrl},
                      {"xpm_image_info",
                       {{"app_id", 7},
                        {"url", imageBase},
                        {"icon_name", icon},
                        {"front_popup_name", popup},
                        {"banner_name", "banner.png"}}}};
    return j.dump();
}

// The boot's managers, the real HTTP client against a local server standing in for the service, and
// the module on an object of its own.
class CrossPromotionTest : public ::testing::Test {
protected:
    // A fatal check here keeps a test from running against a server that is not listening and then
    // failing for a misleading reason.
    void SetUp() override { ASSERT_TRUE(server.Started()); }

    RewardBootWorld& Boot(const char* lang = "en") {
        // The world is built at the first call and kept, so the language counts only then; a later
        // call with another language returns the existing world. Helpers such as Folder and Module
        // boot it in English if nothing else has.
        if (!boot) {
            boot = std::make_unique<RewardBootWorld>([this, lang](engine::World& w) {
                DeviceLanguage::Set(w, DeviceLanguage::FromCode(lang));
                http = std::make_shared<engine::CurlHttpClient>(&w);
                w.SetService<engine::IHttpClient>(http);
                // The settings are copied, changed and put back as the service, which leaves the
                // ones the world came with untouched.
                auto settings = std::make_shared<DeploySettings>(DeploySettings::Of(w));
                settings->Set(QelCrossPromotion::kServiceBaseUrlKey, server.BaseUrl() + "/");
                settings->Set("cross_promotion_app_id", kAppId);
                w.SetService<DeploySettings>(settings);
            });
        }
        return *boot;
    }
    fs::path Folder() { return Boot().hw.persistent(); }
    std::string ImageBase() { return server.Url("/img/"); }

    QelCrossPromotion* Module() {
        // The world owns the component and this is a bare pointer to it. When a test resets boot
        // it must also clear module, or the next call would return a pointer into the destroyed
        // world.
        if (!module)
            module = Boot().w.CreateGameObject("QelCrossPromotion")->AddComponent<QelCrossPromotion>();
        return module;
    }

    // A view of one kind with an object to show and an image to fill.
    QelCrossPromotionImage* View(QelXPMSource source) {
        // The module has to exist before the view's start hook runs, because that hook registers
        // the view with it.
        Module();
        engine::World& w = Boot().w;
        engine::GameObject* go = engine::CreateUIObject(w, "View");
        // The object to show is a child and not the view's own object, so hiding it leaves the
        // view itself active.
        engine::GameObject* shown = engine::CreateUIObject(w, "Shown", go);
        auto* view = go->AddComponent<QelCrossPromotionImage>();
        view->Source = source;
        view->ActiveOrDeactiveObject = shown;
        view->TargetImage = shown->AddComponent<engine::Image>();
        return view;
    }

    void Serve(int showOn, const std::string& icon = "icon_a.png", const std::string& popup = "popup_a.png") {
        // Only the answer is set here, without touching the world, so a test can call this before
        // it chooses the boot language.
        server.SetText("/xpm/get_xpm_info", Reply(showOn, icon, popup, ImageBase()));
    }
    void SetImage(const std::string& name, const std::string& bytes) {
        server.SetText("/img/" + name, bytes);
    }

    // Starts the request and steps in real time until the module is done.
    bool Run() {
        Module()->LoadData();
        // Completion alone is not enough to wait for; the in-flight check covers requests still
        // running at that point. If the limit passes first, the result is false and the caller's
        // assertion stops the test.
        bool done =
            Boot().hw.StepUntilRealTime([this] { return module->IsCompleted && http->InFlight() == 0; }, 8);
        // Views are served on a frame after the data is ready, so two more steps let the result
        // reach them.
        Boot().hw.Step(2);
        return done;
    }

    std::size_t ImageRequests() {
        std::size_t n = 0;
        for (const auto& r : server.Requests())
            if (r.path.rfind("/img/", 0) == 0) ++n;
        return n;
    }
    QelCrossPromotion::LocalImageFiles Listed() {
        // The list is read back from the preferences and not from the module, so a name counts
        // only once it has been saved.
        return QelCrossPromotion::LocalImageFiles::FromJson(
            Boot().hw.prefs().GetString(QelCrossPromotion::KEY_LOCAL_IMAGE_FILES, ""));
    }

    // Members are destroyed in reverse order, so the server, declared first, outlives the world
    // and the client that talk to it.
    LocalHttpServer server;
    std::unique_ptr<RewardBootWorld> boot;
    std::shared_ptr<engine::CurlHttpClient> http;
    QelCrossPromotion* module = nullptr;
    // Two different pictures, so that mixing up icon and popup shows in the file and pixel checks.
    const std::string red = PngBytes(0xff0000ffu);
    const std::string blue = PngBytes(0xffff0000u);
};

TEST_F(CrossPromotionTest, TheRequestCarriesTheAppKeyDeviceAndCountry) {
    // The country is taken from the saved preferences at the time of the request, so it is stored
    // before Run.
    Boot().hw.prefs().SetString(PlayerDataManager::KEY_COUNTRY_CODE, "KR");
    Serve(0);
    ASSERT_TRUE(Run());
    auto requests = server.Requests();
    // With show_on at 0 the data request is the only traffic, which makes the exact count
    // possible.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/xpm/get_xpm_info");
    auto form = engine::DecodeForm(requests[0].body);
    ASSERT_TRUE(form);
    engine::HttpFields want = {{"app_key", kAppId}, {"device", "aos"}, {"country_code", "KR"}};
    EXPECT_EQ(*form, want);
}

TEST_F(CrossPromotionTest, AReplyThatDoesNotSayShowCompletesAtOnceWithoutDownloads) {
    struct Case {
        const char* name;
        int status;
        std::string body;
    };
    // Promotion needs a good status and show_on equal to exactly 1: a 2 counts as no, and the 500
    // is refused although its body says 1. The array is valid JSON but not an object, so it has to
    // be turned down separately from text that does not parse.
    const std::vector<Case> cases = {
        {"show_on 0", 200, Reply(0, "icon_a.png", "popup_a.png", "http://127.0.0.1:1/img/")},
        {"show_on 2", 200, Reply(2, "icon_a.png", "popup_a.png", "http://127.0.0.1:1/img/")},
        {"server error", 500, Reply(1, "icon_a.png", "popup_a.png", "http://127.0.0.1:1/img/")},
        {"not JSON", 200, "<html>maintenance</html>"},
        {"a JSON array", 200, "[1]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boot.reset();
        module = nullptr;
        server.SetText("/xpm/get_xpm_info", c.body, c.status);
        QelCrossPromotionImage* view = View(QelXPMSource::Icon);
        // This step runs the view's start hook, so it is registered and waiting when the reply
        // arrives.
        Boot().hw.Step();
        ASSERT_TRUE(Run());
        EXPECT_FALSE(QelCrossPromotion::IsEnable());
        EXPECT_TRUE(module->IsCompleted);
        EXPECT_FALSE(view->ActiveOrDeactiveObject->ActiveSelf());
        EXPECT_EQ(module->CountObservers(), 1u) << "the views stay unserved";
        EXPECT_EQ(module->GetTexture(QelXPMSource::Icon), nullptr);
    }
    EXPECT_EQ(ImageRequests(), 0u);
}

TEST_F(CrossPromotionTest, ShowOnOneDownloadsTheIconAndPopupKeepsThemAndServesTheViews) {
    Serve(1);
    SetImage("icon_a.png", red);
    SetImage("popup_a.png", blue);
    QelCrossPromotionImage* icon = View(QelXPMSource::Icon);
    QelCrossPromotionImage* popup = View(QelXPMSource::Popup);
    // Stepping before the request shows the view's starting state, which would otherwise be
    // overwritten by the reply.
    Boot().hw.Step();
    EXPECT_FALSE(icon->ActiveOrDeactiveObject->ActiveSelf()) << "hidden until the reply says show";

    ASSERT_TRUE(Run());
    EXPECT_TRUE(QelCrossPromotion::IsEnable());
    EXPECT_EQ(server.CountRequests("/img/icon_a.png"), 1u);
    EXPECT_EQ(server.CountRequests("/img/popup_a.png"), 1u);
    EXPECT_EQ(server.CountRequests("/img/banner.png"), 0u) << "the banner is not in use";
    // The bytes on disk equal the bytes served, so the file is the download itself and not a
    // picture encoded again.
    EXPECT_EQ(engine::ReadWholeFile(Folder() / "icon_a.png").value_or(""), red);
    EXPECT_EQ(engine::ReadWholeFile(Folder() / "popup_a.png").value_or(""), blue);
    EXPECT_EQ(Listed().listIcon, std::vector<std::string>{"icon_a.png"});
    EXPECT_EQ(Listed().listPopup, std::vector<std::string>{"popup_a.png"});

    EXPECT_EQ(module->CountObservers(), 0u);
    EXPECT_TRUE(icon->ActiveOrDeactiveObject->ActiveSelf());
    EXPECT_EQ(icon->TargetImage->sprite, QelCrossPromotionImage::SpriteName(QelXPMSource::Icon));
    EXPECT_EQ(popup->TargetImage->sprite, QelCrossPromotionImage::SpriteName(QelXPMSource::Popup));
    ASSERT_NE(module->GetTexture(QelXPMSource::Popup), nullptr);
    // The pixel check shows that the popup's texture really holds the popup's picture and not the
    // icon's.
    EXPECT_EQ(module->GetTexture(QelXPMSource::Popup)->At(0, 0), 0xffff0000u);
}

TEST_F(CrossPromotionTest, CachedFilesAreShownWithoutADownloadAndADamagedOneIsFetchedAgain) {
    Serve(1);
    SetImage("icon_a.png", red);
    SetImage("popup_a.png", blue);
    // The file is placed in the folder while no list is saved, so the cache hit rests on the file
    // itself: it must exist and decode as a picture.
    ASSERT_TRUE(engine::WriteFileAtomic(Folder() / "icon_a.png", red));
    // Half a PNG is present under the right name but cannot be decoded, so it is downloaded again
    // and replaced with the whole one.
    ASSERT_TRUE(engine::WriteFileAtomic(Folder() / "popup_a.png", blue.substr(0, blue.size() / 2)));
    QelCrossPromotionImage* icon = View(QelXPMSource::Icon);
    ASSERT_TRUE(Run());
    EXPECT_EQ(server.CountRequests("/img/icon_a.png"), 0u) << "cached";
    EXPECT_EQ(server.CountRequests("/img/popup_a.png"), 1u) << "the cut-short file counts as not cached";
    EXPECT_EQ(engine::ReadWholeFile(Folder() / "popup_a.png").value_or(""), blue);
    EXPECT_EQ(icon->TargetImage->sprite, QelCrossPromotionImage::SpriteName(QelXPMSource::Icon));
}

TEST_F(CrossPromotionTest, AFailedWriteKeepsTheNameOutOfTheListAndStillShowsThePicture) {
    Serve(1);
    SetImage("icon_a.png", red);
    SetImage("popup_a.png", blue);
    // A folder in the way: the picture cannot be written under its name.
    fs::create_directories(Folder() / "icon_a.png" / "in-the-way");
    QelCrossPromotionImage* icon = View(QelXPMSource::Icon);
    ASSERT_TRUE(Run());
    // A name enters the list only after its file is written; otherwise the list would count a file
    // that does not exist. The view still gets its picture, from the downloaded data in memory.
    EXPECT_TRUE(Listed().listIcon.empty());
    // The temporary file of the failed write must not stay behind.
    EXPECT_FALSE(fs::exists(Folder() / "icon_a.png.tmp"));
    EXPECT_EQ(icon->TargetImage->sprite, QelCrossPromotionImage::SpriteName(QelXPMSource::Icon));
    EXPECT_EQ(Listed().listPopup, std::vector<std::string>{"popup_a.png"});
}

TEST_F(CrossPromotionTest, TheEleventhIconNameEvictsTheOldest) {
    QelCrossPromotion::LocalImageFiles files;
    // Ten names fill the list to its limit, and each has a real file, so that the eviction can be
    // seen on disk as well as in the list.
    for (int i = 1; i <= 10; ++i) {
        std::string name = "old_" + std::to_string(i) + ".png";
        files.listIcon.push_back(name);
        ASSERT_TRUE(engine::WriteFileAtomic(Folder() / name, red));
    }
    Boot().hw.prefs().SetString(QelCrossPromotion::KEY_LOCAL_IMAGE_FILES, files.ToJson());
    Serve(1, "icon_new.png");
    SetImage("icon_new.png", red);
    SetImage("popup_a.png", blue);
    ASSERT_TRUE(Run());

    // The oldest name leaves at the front and the new one joins at the back: old_2 to old_10 make
    // nine, and icon_new.png brings it back to ten.
    std::vector<std::string> want;
    for (int i = 2; i <= 10; ++i) want.push_back("old_" + std::to_string(i) + ".png");
    want.push_back("icon_new.png");
    EXPECT_EQ(Listed().listIcon, want);
    EXPECT_FALSE(fs::exists(Folder() / "old_1.png"));
    EXPECT_TRUE(fs::exists(Folder() / "old_2.png"));
    EXPECT_TRUE(fs::exists(Folder() / "icon_new.png"));
    EXPECT_EQ(Listed().listPopup, std::vector<std::string>{"popup_a.png"}) << "each kind has its own list";
}

TEST_F(CrossPromotionTest, AnEvictedNameThatIsAddedAgainKeepsItsFile) {
    QelCrossPromotion::LocalImageFiles files;
    // The oldest entry has the same name as the icon about to be added, and its file is missing,
    // so the icon is downloaded. Adding it to the full list pushes out its own old entry, and
    // deleting the evicted file at that point would remove the picture just written.
    for (int i = 1; i <= 10; ++i)
        files.listIcon.push_back(i == 1 ? "icon_a.png" : "old_" + std::to_string(i) + ".png");
    Boot().hw.prefs().SetString(QelCrossPromotion::KEY_LOCAL_IMAGE_FILES, files.ToJson());
    Serve(1, "icon_a.png");
    SetImage("icon_a.png", red);
    SetImage("popup_a.png", blue);
    ASSERT_TRUE(Run());
    EXPECT_EQ(Listed().listIcon.back(), "icon_a.png");
    // Still ten: the nine old names plus icon_a.png, which has moved from the front to the back.
    EXPECT_EQ(Listed().listIcon.size(), 10u);
    EXPECT_EQ(engine::ReadWholeFile(Folder() / "icon_a.png").value_or(""), red);
}

TEST_F(CrossPromotionTest, NamesThatAreNotPlainImageFileNamesAreNeverWrittenOrKept) {
    fs::create_directories(Folder() / "sub");
    struct Case {
        std::string name;
        bool downloads;  // a name that still makes an address: shown for this run, not kept
    };
    // The names fail for different reasons: a separator of either kind, a dot name, an empty name,
    // or an ending that is not an image type. Those that can still be fetched are shown from
    // memory.
    const std::vector<Case> cases = {
        {"sub/icon.png", true},  {"..", false},          {".", false},           {"", false},
        {"sub\\icon.png", true}, {"prefs.sqlite", true}, {"icon.png.tmp", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("name '" + c.name + "'");
        boot.reset();
        module = nullptr;
        // The subfolder must exist in this case's new world; without it a write to sub/icon.png
        // would fail anyway, and its absence would prove nothing.
        fs::create_directories(Folder() / "sub");
        Serve(1, c.name, "popup_a.png");
        SetImage(c.name, red);
        SetImage("popup_a.png", blue);
        ASSERT_TRUE(Run());
        EXPECT_TRUE(Listed().listIcon.empty());
        EXPECT_FALSE(fs::exists(Folder() / "sub" / "icon.png"));
        EXPECT_FALSE(fs::exists(Folder() / "prefs.sqlite"));
        EXPECT_FALSE(fs::exists(Folder() / "icon.png.tmp"));
        EXPECT_EQ(module->GetTexture(QelXPMSource::Icon) != nullptr, c.downloads)
            << "shown when it downloads";
        // A refused icon name does not hold back the popup, which is stored as usual.
        EXPECT_EQ(Listed().listPopup, std::vector<std::string>{"popup_a.png"});
    }
    // The rule is checked directly: no slash, no drive colon, no dot name, no empty name and no
    // ending other than an image type.
    for (std::string_view bad :
         {"/etc/passwd.png", "../up.png", "a/b.png", "..", ".", "", "C:x.png", "x.txt"})
        EXPECT_FALSE(QelCrossPromotion::IsStorableFileName(bad)) << bad;
    // The ending is compared without regard to case, and a leading dot is fine as long as an image
    // ending follows.
    for (std::string_view good : {"icon_01.png", "Popup.JPG", "a.jpeg", ".hidden.png"})
        EXPECT_TRUE(QelCrossPromotion::IsStorableFileName(good)) << good;
}

TEST_F(CrossPromotionTest, BadNamesReadBackFromTheSavedListAreNeitherDeletedNorKept) {
    // A file outside the image folder's plain names, named by a damaged or tampered list.
    fs::create_directories(Folder() / "sub");
    // The file really exists, so a deletion through its listed path would be noticed.
    ASSERT_TRUE(engine::WriteFileAtomic(Folder() / "sub" / "victim.png", red));
    ASSERT_TRUE(engine::WriteFileAtomic(Folder() / "keep.png", red));
    // Four bad names come first, where eviction would reach them soonest. Filtered out, they leave
    // n1 to n9 and keep.png, exactly ten, so adding icon_new.png evicts n1.png and n2.png becomes
    // the front.
    engine::Json saved = {{"listIcon", {"sub/victim.png", "../x.png", "", ".."}},
                          {"listPopup", engine::Json::array()},
                          {"listBanner", engine::Json::array()}};
    for (int i = 1; i <= 9; ++i) saved["listIcon"].push_back("n" + std::to_string(i) + ".png");
    saved["listIcon"].push_back("keep.png");
    Boot().hw.prefs().SetString(QelCrossPromotion::KEY_LOCAL_IMAGE_FILES, saved.dump());
    Serve(1, "icon_new.png");
    SetImage("icon_new.png", red);
    SetImage("popup_a.png", blue);
    ASSERT_TRUE(Run());
    EXPECT_TRUE(fs::exists(Folder() / "sub" / "victim.png"));
    auto icons = Listed().listIcon;
    EXPECT_EQ(icons.size(), 10u);
    EXPECT_EQ(icons.front(), "n2.png") << "only plain names were read back; the oldest of them left";
    EXPECT_EQ(icons.back(), "icon_new.png");
    EXPECT_TRUE(fs::exists(Folder() / "keep.png"));
}

TEST_F(CrossPromotionTest, ADownloadCutShortOrNotAPictureIsNotCached) {
    struct Case {
        const char* name;
        LocalHttpServer::Route route;
    };
    // Four different failures: a connection closed before the announced length, a complete
    // transfer of half a picture, a complete transfer of something that is no picture, and a good
    // picture sent with status 404. The last one shows that the status is checked and not just the
    // data.
    LocalHttpServer::Route cut;
    cut.body = red;
    cut.cutBodyAt = red.size() / 2;
    LocalHttpServer::Route halfPicture;
    halfPicture.body = red.substr(0, red.size() / 2);
    LocalHttpServer::Route page;
    page.body = "<html>not found</html>";
    LocalHttpServer::Route missing;
    missing.status = 404;
    missing.body = red;
    const std::vector<Case> cases = {
        {"connection closed early", cut},
        {"half a picture", halfPicture},
        {"a page", page},
        {"not found", missing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boot.reset();
        module = nullptr;
        Serve(1);
        server.SetRoute("/img/icon_a.png", c.route);
        SetImage("popup_a.png", blue);
        QelCrossPromotionImage* icon = View(QelXPMSource::Icon);
        ASSERT_TRUE(Run());
        EXPECT_FALSE(fs::exists(Folder() / "icon_a.png"));
        // The temporary name must be gone too, so a failed download leaves nothing in the folder.
        EXPECT_FALSE(fs::exists(Folder() / "icon_a.png.tmp"));
        EXPECT_TRUE(Listed().listIcon.empty());
        EXPECT_EQ(module->GetTexture(QelXPMSource::Icon), nullptr);
        EXPECT_TRUE(icon->ActiveOrDeactiveObject->ActiveSelf()) << "the promotion itself is on";
        EXPECT_TRUE(icon->TargetImage->sprite.empty()) << "an empty picture";
        EXPECT_EQ(Listed().listPopup, std::vector<std::string>{"popup_a.png"});
    }
}

TEST_F(CrossPromotionTest, AViewThatRegistersLaterIsServedOnTheNextFrame) {
    Serve(1);
    SetImage("icon_a.png", red);
    SetImage("popup_a.png", blue);
    ASSERT_TRUE(Run());
    QelCrossPromotionImage* late = View(QelXPMSource::Popup);
    Boot().hw.Step();  // its start hook registers it
    EXPECT_EQ(module->CountObservers(), 0u);
    EXPECT_EQ(late->TargetImage->sprite, QelCrossPromotionImage::SpriteName(QelXPMSource::Popup));

    // A view destroyed before it was served is skipped, not called.
    QelCrossPromotionImage* gone = View(QelXPMSource::Icon);
    Boot().hw.Step();
    // The view was already served and dropped during the step above, so it is added again to leave
    // the module holding a view that is then destroyed.
    module->AddObserver(gone);
    Boot().w.DestroyImmediate(gone->GetGameObject());
    // The module must notice that the view is gone, skip it and still take it off the waiting
    // list.
    Boot().hw.Step(2);
    EXPECT_EQ(module->CountObservers(), 0u);
}

TEST_F(CrossPromotionTest, ViewsStayHiddenOutsideThePromotedEpisodes) {
    Serve(1);
    SetImage("icon_a.png", red);
    SetImage("popup_a.png", blue);
    // The world has to be booted before the data table is used, since the table belongs to its
    // managers.
    Boot();
    ServerDataTable::Instance()->QelCrossPromotionStartEpisode = 3;
    ServerDataTable::Instance()->QelCrossPromotionEndEpisode = 5;
    // Episode 1 lies before the range of 3 to 5. The promotion as a whole still counts as enabled;
    // each view checks the episode for itself and stays hidden without a picture.
    Boot().store().CurrentEpisodeNo = 1;
    QelCrossPromotionImage* icon = View(QelXPMSource::Icon);
    ASSERT_TRUE(Run());
    EXPECT_TRUE(QelCrossPromotion::IsEnable());
    EXPECT_FALSE(icon->ActiveOrDeactiveObject->ActiveSelf());
    EXPECT_TRUE(icon->TargetImage->sprite.empty());
}

TEST_F(CrossPromotionTest, TheStoreLinkOpensOnlyAWebAddressThroughTheDevice) {
    struct Case {
        std::string url;
        bool opens;
    };
    // An address needs http or https in any letter case, a host after the slashes, and no spaces
    // or line breaks. Everything else is dropped without a call to the device.
    const std::vector<Case> cases = {
        {"https://store.example/details?id=other.game", true},
        {"HTTP://store.example/details?id=other.game", true},
        {"", false},
        {"file:///etc/passwd?", false},
        {"javascript:alert(1)", false},
        {"intent://x#Intent;end", false},
        {"https://", false},
        {"https://store.example/a b;rm -rf ~", false},
        {"https://store.example/\nx", false},
    };
    engine::Device& device = engine::Device::Of(Boot().w);
    std::size_t opened = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // The address is put straight into the module's data, so no request is needed for each
        // case.
        Module()->data.xpm_url = c.url;
        module->OnPressBanner(QelXPMSource::Popup);
        if (c.opens) {
            // The counter rises only for addresses that should open, so the comparison at the end
            // of the loop also catches one that opened when it should not.
            ASSERT_EQ(device.OpenedURLs().size(), ++opened);
            // The tracking fields are added with a leading ampersand, behind the query that the
            // store address already has. The last three name the place that was pressed,
            // front_popup here and icon below.
            EXPECT_EQ(device.OpenedURLs().back(), c.url + "&psid=" + kAppId + "&psn=" + kAppId +
                                                      "&pssid=front_popup&pssn=front_popup&kw=front_popup");
        }
        EXPECT_EQ(device.OpenedURLs().size(), opened);
    }
    module->data.xpm_url = "https://store.example/?id=1";
    module->OnPressBanner(QelXPMSource::Icon);
    EXPECT_EQ(device.OpenedURLs().back(),
              "https://store.example/?id=1&psid=vren-test-app&psn=vren-test-app"
              "&pssid=icon&pssn=icon&kw=icon");
}

TEST_F(CrossPromotionTest, TheStarterComponentAsksOnceAndTheHeartShopPopupShowsThePicture) {
    Serve(1);
    SetImage("icon_a.png", red);
    SetImage("popup_a.png", blue);
    Boot().w.CreateGameObject("QelCrossPromotionDemo")->AddComponent<QelCrossPromotionDemo>();
    // The test does not call LoadData; the starter component has to do it. The lookup used here
    // can return null, so the wait covers the time before the module exists as well.
    ASSERT_TRUE(Boot().hw.StepUntilRealTime(
        [] {
            auto* m = QelCrossPromotion::InstanceIfAny();
            return m && m->IsCompleted;
        },
        8));
    EXPECT_EQ(server.CountRequests("/xpm/get_xpm_info"), 1u);
    // The module made by the starter is handed to the fixture's pointer, so that the helpers do
    // not create a second one.
    module = QelCrossPromotion::InstanceIfAny();
    module->data.xpm_url = "https://store.example/?id=1";

    Popup* promo = Boot().popups().Create(PopupType::PopupCrossPromotion);
    ASSERT_NE(promo, nullptr);
    promo->BaseOpen();
    Boot().hw.Step(3);
    auto* view = promo->GetGameObject()->GetComponentInChildren<QelCrossPromotionImage>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Source, QelXPMSource::Popup);
    EXPECT_EQ(view->TargetImage->sprite, QelCrossPromotionImage::SpriteName(QelXPMSource::Popup));
    EXPECT_TRUE(view->ActiveOrDeactiveObject->ActiveSelf());

    // The button is found by its object's name, so renaming ButtonDownload in the popup breaks
    // this test.
    engine::Button* download = nullptr;
    for (auto* b : promo->GetGameObject()->GetComponentsInChildren<engine::Button>())
        if (b->GetGameObject()->Name() == "ButtonDownload") download = b;
    ASSERT_NE(download, nullptr);
    download->onClick.Invoke();
    // Closing takes a number of frames, so the world is stepped well past the tap before the
    // current popup is checked.
    Boot().hw.Step(40);
    ASSERT_FALSE(engine::Device::Of(Boot().w).OpenedURLs().empty());
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // check.
    EXPECT_EQ(engine::Device::Of(Boot().w).OpenedURLs().back().rfind("https://store.example/?id=1&psid=", 0),
              0u);
    EXPECT_EQ(Boot().popups().CurrentPopup.Get(), nullptr) << "the popup closes after the tap";
}

// The popup as a player sees it, with a promoted picture, in four scripts; the PNGs stay in the build
// folder to look at.
TEST_F(CrossPromotionTest, ThePopupInFourScripts) {
    engine::Texture art(600, 600);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 600; ++x) {
            // A disc of radius 150 around (300, 260) on a background that grows lighter downwards,
            // so a stretched, flipped or cropped picture is easy to see.
            bool disc = (x - 300) * (x - 300) + (y - 260) * (y - 260) < 150 * 150;
            // y / 5 runs from 0 to 119, so the shade stays between 120 and 239 and the shade minus
            // 40 between 80 and 199, both within a byte.
            auto shade = static_cast<std::uint8_t>(120 + y / 5);
            art.Set(x, y,
                    disc ? engine::Texture::Pack(255, 214, 90, 255)
                         : engine::Texture::Pack(70, static_cast<std::uint8_t>(shade - 40), shade, 255));
        }
    fs::path dir = MakeTempDir("xpromo-art");
    ASSERT_TRUE(engine::WritePng(art, dir / "art.png"));
    std::string artBytes = engine::ReadWholeFile(dir / "art.png").value_or("");
    fs::remove_all(dir);
    for (const char* lang : {"en", "ar", "th", "ko"}) {
        SCOPED_TRACE(lang);
        boot.reset();
        module = nullptr;
        Serve(1);
        SetImage("icon_a.png", red);
        SetImage("popup_a.png", artBytes);
        // The language takes effect only because the world was dropped above and nothing since
        // then has booted a new one; the calls in between touch just the server.
        Boot(lang);
        ASSERT_TRUE(Run());
        Popup* promo = Boot().popups().Create(PopupType::PopupCrossPromotion);
        ASSERT_NE(promo, nullptr);
        promo->BaseOpen();
        // Three seconds give the popup time to finish opening before the frame is captured.
        Boot().hw.StepSeconds(3);
        engine::Texture frame = engine::SceneRenderer::Capture(Boot().w);
        // Only the writing of the file is checked; the look of the popup is left to whoever opens
        // the four pictures.
        EXPECT_TRUE(engine::WritePng(
            frame, fs::path(VREN_BINARY_DIR) / (std::string("xpromo-popup-") + lang + ".png")));
    }
}

}  // namespace
}  // namespace vren::test
