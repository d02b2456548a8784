/*
 * Turns error messages of the engine log into JSON crash reports and posts them. OnCreated reads
 * the settings, fills the fixed fields of logJson and hooks the log only when a post address
 * exists. From then on an error passes through CaptureLog, which stores its text in logJson, and
 * SendDebugToServer, which applies the limits and sends what BuildBody makes. The SetUserInfo
 * calls only fill fields, so they affect just the reports built after them.
 */
#include "core/LogReporterToParse.h"

#include "core/DeploySettings.h"
#include "core/GlobalSetting.h"
#include "core/PlayerDataManager.h"
#include "engine/Json.h"
#include "engine/World.h"
#include "engine/http/HttpClient.h"

namespace {

constexpr const char* kDefaultProductName = "Vren";
constexpr const char* kDeviceModel = "Desktop";
constexpr const char* kOperatingSystem = "Linux";

// Each character outside ASCII (a UTF-8 sequence, or a stray byte) becomes one "?".
std::string AsciiOnly(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            ++i;
            continue;
        }
        // The lead byte gives the length: 0xC3 0xA9 starts in the 0xC0 range, so len is 2 and both
        // bytes become one "?". A stray continuation byte gets length 1, and the loop below stops
        // early when a sequence is cut off.
        std::size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        std::size_t n = 1;
        while (n < len && i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) ++n;
        out.push_back('?');
        i += n;
    }
    return out;
}

void Blank(std::string& text, const std::string& secret) {
    // An empty secret would match without shortening the text, so the loop would never end.
    if (secret.empty()) return;
    for (std::size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at))
        text.replace(at, secret.size(), "");
}

}  // namespace

LogReporterToParse* LogReporterToParse::instance() {
    if (auto* r = s_instance.Get()) return r;
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    return world->CreateGameObject("LogReport")->AddComponent<LogReporterToParse>();
}

void LogReporterToParse::OnCreated() {
    s_instance = this;
    const DeploySettings& settings = DeploySettings::Of(GetWorld());
    parseAppID = settings.Get(kAppIdKey);
    parseAPIKey = settings.Get(kApiKeyKey);
    std::string base = settings.Get(kBaseUrlKey);
    if (!base.empty() && base.back() == '/') base.pop_back();
    // Enabled() tests postURL, so without a base address no hook is set and nothing is sent.
    postURL = base.empty() ? std::string() : base + kPath;

    headers["X-Parse-Application-Id"] = parseAppID;
    headers["X-Parse-REST-API-Key"] = parseAPIKey;
    headers["Content-Type"] = "application/json";

    std::string product = settings.Get("product_name");
    logJson.AppName = product.empty() ? kDefaultProductName : product;
    logJson.DeviceUniqueKey = PlayerDataManager::GetDeviceID();
    logJson.AppVersion = GlobalSetting::ConfigData.AppVersion;
    logJson.Device = std::string(kDeviceModel) + ":" + kDeviceModel;
    logJson.OS = kOperatingSystem;

    if (!Enabled()) return;
    // The callback is stored in the engine's log, so it goes through a Ref checked on each message
    // instead of holding a bare this.
    engine::Ref<LogReporterToParse> self = this;
    engine::Log::SetCallback([self](engine::LogLevel level, std::string_view msg) {
        if (auto* r = self.Get()) r->CaptureLog(msg, {}, level);
    });
}

void LogReporterToParse::OnDisposed() {
    if (Enabled()) engine::Log::SetCallback(nullptr);
    // A reporter created later has taken over s_instance; disposing an older one must not clear
    // it.
    if (s_instance.Get() == this) s_instance.Reset();
}

void LogReporterToParse::SetUserInfo(const std::string& uid, const std::string& userName) {
    logJson.UID = uid;
    logJson.UserName = userName;
}

void LogReporterToParse::SetUserInfo_Guest(const std::string& ccid) {
    logJson.CCID = ccid;
}

void LogReporterToParse::CaptureLog(std::string_view condition, std::string_view stacktrace,
                                    engine::LogLevel type) {
    // The engine has no exception messages of their own: its errors stand for them.
    if (type != engine::LogLevel::Error || capturing_) return;
    // Stored before the limits are checked, so a throttled error still replaces the previous text.
    logJson.ExceptionLog = "Exception " + std::string(condition) + "\n" + std::string(stacktrace);
    SendDebugToServer();
}

std::string LogReporterToParse::BuildBody() const {
    nlohmann::ordered_json j;
    j["AppName"] = AsciiOnly(logJson.AppName);
    j["AppVersion"] = AsciiOnly(logJson.AppVersion);
    j["CCID"] = AsciiOnly(logJson.CCID);
    j["Device"] = AsciiOnly(logJson.Device);
    j["DeviceUniqueKey"] = AsciiOnly(logJson.DeviceUniqueKey);
    j["ExceptionLog"] = AsciiOnly(logJson.ExceptionLog);
    j["OS"] = AsciiOnly(logJson.OS);
    j["UID"] = AsciiOnly(logJson.UID);
    j["UserName"] = AsciiOnly(logJson.UserName);
    // dump() throws on invalid UTF-8, which the ASCII conversion above rules out.
    std::string body = j.dump();
    Blank(body, parseAPIKey);
    Blank(body, parseAppID);
    return body;
}

void LogReporterToParse::SendDebugToServer() {
    if (!Enabled() || reportsSent_ >= kMaxReportsPerRun) return;
    double now = GetWorld().GetTime().unscaledTime;
    // lastReportTime_ starts at -1, so the first report is not held back. After one at 100 s,
    // errors before 110 s are dropped, not queued.
    if (lastReportTime_ >= 0 && now - lastReportTime_ < kMinSecondsBetweenReports) return;
    auto* http = GetWorld().GetService<engine::IHttpClient>();
    if (!http) return;
    // Counted before sending, so a failed send also uses up the interval and one of the 20
    // reports.
    lastReportTime_ = now;
    ++reportsSent_;
    engine::HttpRequest request = engine::HttpRequest::Json(postURL, BuildBody());
    for (auto& [name, value] : headers)
        if (name != "Content-Type") request.WithHeader(name, value);
    // A failing send may log an error itself; that must not report again.
    capturing_ = true;
    http->Send(
        std::move(request), [](const engine::HttpResponse&) {}, this);
    capturing_ = false;
}
