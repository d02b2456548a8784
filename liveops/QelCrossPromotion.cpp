/*
 * Asks a web service whether to show a promotion and gets its pictures from the disk cache or the
 * network. LoadData posts the form, OnReply stores the answer and starts LoadImages, which fills
 * the textures from cached files first and downloads the rest one after another. OnFrame hands the
 * result to waiting views once isEnable_ and IsCompleted are both true, so these two flags carry
 * the state between the steps. The list of written files lives in the preferences and decides
 * which old files are deleted.
 */
#include "liveops/QelCrossPromotion.h"

#include <algorithm>
#include <span>
#include <system_error>

#include "core/DeploySettings.h"
#include "core/GameConfigValue.h"
#include "core/PlayerDataManager.h"
#include "engine/Device.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Preferences.h"
#include "engine/TextResources.h"
#include "engine/World.h"
#include "engine/render/ImageCodec.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaxImageBytes = 8u << 20;

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool EndsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

std::string WithoutTrailingSlash(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

// Returns null for empty or oversized input without calling the decoder. The limit is 8 << 20 =
// 8388608 bytes, and a picture of exactly that size still passes.
std::shared_ptr<engine::Texture> Decode(const std::string& bytes) {
    if (bytes.empty() || bytes.size() > kMaxImageBytes) return nullptr;
    return engine::DecodeImage(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

const char* LinkKeyword(QelXPMSource source) {
    switch (source) {
        case QelXPMSource::Icon:
            return "icon";
        case QelXPMSource::Banner:
            return "banner";
        case QelXPMSource::Popup:
            return "front_popup";
    }
    return "";
}

// These names come back from the preferences and later decide which files are deleted, so each is
// tested again; entries that are not text or fail the test are skipped, and the rest keep their
// order.
std::vector<std::string> StorableNames(const engine::Json& j, std::string_view key) {
    std::vector<std::string> names;
    const engine::Json* list = engine::JsonMember(j, key);
    if (!list || !list->is_array()) return names;
    for (const engine::Json& v : *list)
        if (auto name = engine::JsonAs<std::string>(v); name && QelCrossPromotion::IsStorableFileName(*name))
            names.push_back(*name);
    return names;
}

}  // namespace

// ---- reply record

std::optional<QelCPData> QelCPData::FromJson(std::string_view text) {
    auto j = engine::ParseJson(text);
    if (!j || !j->is_object()) return std::nullopt;
    QelCPData d;
    d.show_on = engine::JsonFieldOr<int>(*j, "show_on", 0);
    // A missing data_version or xpm_image_info leaves the defaults in place, so a partial reply
    // still gives a record; a missing show_on reads as 0, which keeps the promotion off.
    if (const engine::Json* v = engine::JsonMember(*j, "data_version"))
        d.data_version.table_version = engine::JsonFieldOr<int>(*v, "table_version", 0);
    d.xpm_url = engine::JsonFieldOr<std::string>(*j, "xpm_url", "");
    if (const engine::Json* info = engine::JsonMember(*j, "xpm_image_info")) {
        d.xpm_image_info.app_id = engine::JsonFieldOr<int>(*info, "app_id", 0);
        d.xpm_image_info.url = engine::JsonFieldOr<std::string>(*info, "url", "");
        d.xpm_image_info.icon_name = engine::JsonFieldOr<std::string>(*info, "icon_name", "");
        d.xpm_image_info.front_popup_name = engine::JsonFieldOr<std::string>(*info, "front_popup_name", "");
        d.xpm_image_info.banner_name = engine::JsonFieldOr<std::string>(*info, "banner_name", "");
    }
    return d;
}

// ---- the list of cached files

std::vector<std::string>& QelCrossPromotion::LocalImageFiles::ListOf(QelXPMSource source) {
    switch (source) {
        case QelXPMSource::Banner:
            return listBanner;
        case QelXPMSource::Popup:
            return listPopup;
        case QelXPMSource::Icon:
            break;
    }
    return listIcon;
}

std::vector<std::string> QelCrossPromotion::LocalImageFiles::Add(QelXPMSource source,
                                                                 const std::string& name) {
    std::vector<std::string>& list = ListOf(source);
    std::vector<std::string> dropped;
    // A loop rather than a single test, since a list read from the preferences may be longer than
    // the limit: 12 names lose three, leaving 9, and the new one makes 10. A name already listed
    // is appended again, so the list can hold repeats.
    while (list.size() >= kMaxLocalImageFiles) {
        dropped.push_back(list.front());
        list.erase(list.begin());
    }
    list.push_back(name);
    return dropped;
}

std::string QelCrossPromotion::LocalImageFiles::ToJson() const {
    engine::Json j = engine::Json::object();
    j["listIcon"] = listIcon;
    j["listPopup"] = listPopup;
    j["listBanner"] = listBanner;
    return j.dump();
}

QelCrossPromotion::LocalImageFiles QelCrossPromotion::LocalImageFiles::FromJson(std::string_view text) {
    LocalImageFiles files;
    auto j = engine::ParseJson(text);
    if (!j || !j->is_object()) return files;
    files.listIcon = StorableNames(*j, "listIcon");
    files.listPopup = StorableNames(*j, "listPopup");
    files.listBanner = StorableNames(*j, "listBanner");
    return files;
}

bool QelCrossPromotion::IsStorableFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) return false;
    // Only picture files: the folder also holds the save and the game's other files.
    std::string lower = Lower(name);
    // The length test refuses a bare extension: ".png" fails while "a.PNG" passes, as the
    // comparison uses the lower-case copy.
    for (std::string_view ext : {".png", ".jpg", ".jpeg"})
        if (EndsWith(lower, ext) && lower.size() > ext.size()) return true;
    return false;
}

bool QelCrossPromotion::IsWebAddress(std::string_view url) {
    // Eight characters cover the longer scheme, so only they are lowered. host becomes the length
    // of the matched scheme, 8 or 7, or 0 for none; something must follow it, so a bare scheme
    // fails.
    std::string lower = Lower(url.substr(0, std::min<std::size_t>(url.size(), 8)));
    std::size_t host = lower.rfind("https://", 0) == 0 ? 8 : lower.rfind("http://", 0) == 0 ? 7 : 0;
    if (host == 0 || url.size() <= host) return false;
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    return true;
}

// ---- the module

bool QelCrossPromotion::IsEnable() {
    QelCrossPromotion* self = Instance();
    return self && self->isEnable_;
}

void QelCrossPromotion::OnCreated() {
    QelXPM::MonoSingleton<QelCrossPromotion>::OnCreated();
    APP_KEY = GameConfigValue::QelCrossPromotionAppID();
}

void QelCrossPromotion::LoadData() {
    engine::World& world = GetWorld();
    auto* http = world.GetService<engine::IHttpClient>();
    // kRequestPath starts with a slash, so trailing ones are cut from the base to leave exactly
    // one between them.
    std::string base = WithoutTrailingSlash(DeploySettings::Of(world).Get(kServiceBaseUrlKey));
    // Without an HTTP service or a usable base address the module ends in the completed but
    // disabled state, in which OnFrame serves nobody.
    if (!http || !IsWebAddress(base)) {
        isEnable_ = false;
        IsCompleted = true;
        return;
    }
    engine::HttpFields form = {
        {"app_key", APP_KEY},
        {"device", "aos"},
        {"country_code", world.Prefs().GetString(PlayerDataManager::KEY_COUNTRY_CODE, "")},
    };
    request_ = http->PostForm(
        base + kRequestPath, std::move(form), [this](const engine::HttpResponse& r) { OnReply(r); }, this);
}

void QelCrossPromotion::OnReply(const engine::HttpResponse& response) {
    request_ = {};
    std::optional<QelCPData> reply = response.Ok() ? QelCPData::FromJson(response.body) : std::nullopt;
    // An unreadable or failed reply leaves data as it was; the reply test in the next statement
    // then keeps the module disabled whatever show_on holds.
    if (reply) data = std::move(*reply);
    isEnable_ = reply && data.show_on == 1;
    if (isEnable_)
        StartRoutine(LoadImages());
    else
        IsCompleted = true;
}

bool QelCrossPromotion::InUse(QelXPMSource source) const {
    return std::find(listEnableSource.begin(), listEnableSource.end(), source) != listEnableSource.end();
}

std::string QelCrossPromotion::FileNameOf(QelXPMSource source) const {
    switch (source) {
        case QelXPMSource::Icon:
            return data.xpm_image_info.icon_name;
        case QelXPMSource::Banner:
            return data.xpm_image_info.banner_name;
        case QelXPMSource::Popup:
            return data.xpm_image_info.front_popup_name;
    }
    return {};
}

std::shared_ptr<engine::Texture>& QelCrossPromotion::TextureOf(QelXPMSource source) {
    switch (source) {
        case QelXPMSource::Banner:
            return textureBanner;
        case QelXPMSource::Popup:
            return texturePopup;
        case QelXPMSource::Icon:
            break;
    }
    return textureIcon;
}

std::shared_ptr<engine::Texture> QelCrossPromotion::GetTexture(QelXPMSource source) const {
    switch (source) {
        case QelXPMSource::Icon:
            return textureIcon;
        case QelXPMSource::Banner:
            return textureBanner;
        case QelXPMSource::Popup:
            return texturePopup;
    }
    return nullptr;
}

fs::path QelCrossPromotion::ImageFolder() const {
    auto* paths = const_cast<QelCrossPromotion*>(this)->GetWorld().GetService<engine::Paths>();
    return paths ? paths->persistentData : fs::path();
}

// Works in two passes so that pictures on disk are ready before the first wait on the network. The
// enum values 0 to 2 index cached, so a new kind needs a larger array and a place in order.
engine::Routine QelCrossPromotion::LoadImages() {
    const QelXPMSource order[] = {QelXPMSource::Icon, QelXPMSource::Banner, QelXPMSource::Popup};
    bool cached[3] = {false, false, false};
    fs::path folder = ImageFolder();
    for (QelXPMSource source : order) {
        std::string name = FileNameOf(source);
        if (!InUse(source) || folder.empty() || !IsStorableFileName(name)) continue;
        std::error_code ec;
        if (!fs::is_regular_file(folder / name, ec)) continue;
        // A file that does not decode (damaged, or cut short) is fetched again.
        if (auto texture = engine::LoadImageFile(folder / name)) {
            TextureOf(source) = std::move(texture);
            cached[static_cast<int>(source)] = true;
        }
    }
    for (QelXPMSource source : order) {
        if (!InUse(source) || cached[static_cast<int>(source)]) continue;
        // Awaited one at a time: each download reads the file list from the preferences and writes
        // it back, so running them together could lose a name.
        co_await downloadImage(data.xpm_image_info.url, FileNameOf(source), source);
    }
    // Set even when downloads failed, so views are still served and find a null texture for the
    // kinds without a picture.
    IsCompleted = true;
}

// The texts are taken by value because the coroutine may run on after the caller's temporaries are
// gone.
engine::Routine QelCrossPromotion::downloadImage(std::string url, std::string fileName, QelXPMSource source) {
    engine::World& world = GetWorld();
    engine::IPreferenceStore& prefs = world.Prefs();
    LocalImageFiles files = LocalImageFiles::FromJson(prefs.GetString(KEY_LOCAL_IMAGE_FILES, ""));
    auto* http = world.GetService<engine::IHttpClient>();
    if (!http || fileName.empty()) co_return;

    engine::HttpRequest get = engine::HttpRequest::Get(url + fileName);
    get.maxReplyBytes = kMaxImageBytes;
    auto reply = std::make_shared<std::optional<engine::HttpResponse>>();
    engine::HttpRequestHandle handle = http->Send(
        std::move(get), [reply](const engine::HttpResponse& r) { *reply = r; }, this);
    // The handle is watched as well, so the wait also ends when the request finishes without
    // storing a reply; the next statement handles that case.
    co_await engine::WaitUntil([reply, handle] { return reply->has_value() || handle.IsDone(); });
    if (!reply->has_value() || !(*reply)->Ok()) co_return;

    // Bytes that do not decode (a reply cut short, a page in place of the picture) are neither shown
    // nor kept.
    const std::string& body = (*reply)->body;
    std::shared_ptr<engine::Texture> texture = Decode(body);
    if (!texture) {
        engine::Log::Warning("cross-promotion image " + fileName + " is not a readable picture");
        co_return;
    }
    // Set before anything is written, so an unsuitable file name or a failed write costs only the
    // cache and the picture still shows in this run.
    TextureOf(source) = texture;

    if (!IsStorableFileName(fileName)) {
        engine::Log::Warning("cross-promotion image " + fileName +
                             " is shown but not kept: not a plain file name");
        co_return;
    }
    fs::path folder = ImageFolder();
    if (folder.empty() || !engine::WriteFileAtomic(folder / fileName, body)) {
        engine::Log::Warning("cross-promotion image " + fileName + " could not be written");
        co_return;
    }
    std::vector<std::string> dropped = files.Add(source, fileName);
    const std::vector<std::string>& kept = files.ListOf(source);
    for (const std::string& old : dropped) {
        // Names may repeat: a file still listed (the one just written, say) stays.
        if (std::find(kept.begin(), kept.end(), old) != kept.end()) continue;
        std::error_code ec;
        if (fs::is_regular_file(folder / old, ec)) fs::remove(folder / old, ec);
        if (ec) engine::Log::Warning("cross-promotion image " + old + " could not be deleted");
    }
    prefs.SetString(KEY_LOCAL_IMAGE_FILES, files.ToJson());
    if (!prefs.Save()) engine::Log::Warning("cross-promotion image list could not be saved");
}

void QelCrossPromotion::AddObserver(IQelCrossPromotionObserver* view) {
    if (!view) return;
    // A view already waiting is not added twice. An entry whose object has gone does not count,
    // since a new view may have been given the same address.
    for (const Observer& o : listObserver)
        if (o.view == view && (!o.tracked || !o.life.expired())) return;
    Observer o;
    o.view = view;
    if (auto* object = dynamic_cast<engine::Object*>(view)) {
        o.life = object->LifeToken();
        o.tracked = true;
    }
    listObserver.push_back(std::move(o));
}

void QelCrossPromotion::OnFrame() {
    if (!isEnable_ || !IsCompleted || listObserver.empty()) return;
    // The waiting list is emptied before any call, so a SetImage that registers a view again does
    // not disturb this loop; that view is served in a later frame. Each registration is served
    // once.
    std::vector<Observer> serving;
    serving.swap(listObserver);
    // The life token is tested just before each call, as an earlier SetImage may have destroyed a
    // later view. Views that are not engine objects are called untested and must outlive their
    // wait.
    for (const Observer& o : serving)
        if (!o.tracked || !o.life.expired()) o.view->SetImage();
}

std::string QelCrossPromotion::StoreLink(QelXPMSource source) const {
    if (data.xpm_url.empty() || !IsWebAddress(data.xpm_url)) return {};
    std::string kw = LinkKeyword(source);
    // The parameters are joined with '&', so xpm_url is expected to carry a query already. For
    // Icon the tail ends in "&pssid=icon&pssn=icon&kw=icon".
    return data.xpm_url + "&psid=" + APP_KEY + "&psn=" + APP_KEY + "&pssid=" + kw + "&pssn=" + kw +
           "&kw=" + kw;
}

void QelCrossPromotion::OnPressBanner(QelXPMSource source) {
    std::string link = StoreLink(source);
    if (link.empty()) return;
    engine::Device::Of(GetWorld()).OpenURL(link);
}
