#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Log.h"

// The crash record, members in the order they are written.
struct LogJson {
    std::string AppName;
    std::string AppVersion;
    std::string CCID;
    std::string Device;
    std::string DeviceUniqueKey;
    std::string ExceptionLog;
    std::string OS;
    std::string UID;
    std::string UserName;
};

// Posts a crash record for each error message of the engine's log. Runs only where the component is
// placed, and only while the crash endpoint's address setting is set. The two access values are
// settings too; they travel in the request headers only, never in a body or a log line. Reports are
// throttled so an error repeated every frame cannot flood the endpoint.
class LogReporterToParse : public engine::Component {
public:
    static constexpr const char* kBaseUrlKey = "crash_report_base_url";
    static constexpr const char* kAppIdKey = "crash_report_app_id";
    static constexpr const char* kApiKeyKey = "crash_report_api_key";
    static constexpr const char* kPath = "/1/classes/CrashReport";
    // At most one report per this many seconds (real time), and at most kMaxReportsPerRun in all.
    static constexpr double kMinSecondsBetweenReports = 10;
    static constexpr int kMaxReportsPerRun = 20;

    inline static engine::Ref<LogReporterToParse> s_instance;

    std::map<std::string, std::string> headers;
    LogJson logJson;
    std::string parseAPIKey;
    std::string parseAppID;
    std::string postURL;

    // The existing reporter, else a new object "LogReport" with one.
    static LogReporterToParse* instance();

    void CaptureLog(std::string_view condition, std::string_view stacktrace, engine::LogLevel type);
    void SetUserInfo(const std::string& uid, const std::string& userName);
    void SetUserInfo_Guest(const std::string& ccid);
    void CreateObject() {}
    void SomethingReallyBadHappened() {}

    bool Enabled() const { return !postURL.empty(); }
    int ReportsSent() const { return reportsSent_; }

    // The request body: logJson as one JSON object in member order, every character outside ASCII
    // written as "?", and any occurrence of the two access values blanked out.
    std::string BuildBody() const;

protected:
    void OnCreated() override;
    void OnDisposed() override;

private:
    void SendDebugToServer();

    int reportsSent_ = 0;
    double lastReportTime_ = -1;
    bool capturing_ = false;
};
