#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/http/HttpClient.h"

namespace engine {

class World;

// What the verifier knows of the internet connection. Callers treat Offline (0) as no connection.
enum class ReachabilityStatus {
    Offline = 0,
    PendingVerification = 1,  // a probe is on its way
    Error = 2,                // the probe could not be made
    Mismatch = 3,             // something answered, but not the expected reply (a captive portal)
    NetVerified = 4,
};

const char* ToString(ReachabilityStatus status);

// The internet reachability verifier. Its status is set by a setting (SetStatus) or found by a probe: a
// GET whose reply must be a 2xx holding the expected text. It starts Offline, so nothing goes out in tests
// unless they say so. Status changes are raised on statusChanged and written to the log; nothing else is.
class ReachabilityVerifier : public Object {
public:
    ReachabilityStatus Status() const { return status_; }
    bool IsReachable() const { return status_ != ReachabilityStatus::Offline; }
    // The reason of the last Error, Mismatch or failed probe; empty otherwise.
    const std::string& LastError() const { return lastError_; }

    void SetStatus(ReachabilityStatus status, std::string error = {});
    // Starts a probe (replacing one in flight); the status turns PendingVerification until it answers.
    void StartProbe(IHttpClient* http, std::string url, std::string expectedText = {},
                    double timeoutSeconds = 5);
    void CancelProbe();
    bool IsProbing() const { return probe_.Valid() && !probe_.IsDone(); }

    // Probes the address now and again every intervalSeconds of unscaled world time for as long as the
    // verifier lives (a later call replaces the address). Repeat probes keep the status until they answer,
    // so a steady connection raises nothing; a failed probe reports Offline, a reply NetVerified (2xx) or
    // Mismatch. An empty address probes nothing and leaves the status as it is.
    void Monitor(World& world, IHttpClient* http, std::string url, double intervalSeconds);
    bool IsMonitoring() const { return !monitorUrl_.empty(); }

    // A setting's text: "online" / "verified" (NetVerified), "offline" (Offline), or a status number.
    static std::optional<ReachabilityStatus> ParseSetting(std::string_view text);

    Event<ReachabilityStatus> statusChanged;

private:
    void Probe(IHttpClient* http, std::string url, std::string expectedText, double timeoutSeconds,
               bool announce);

    ReachabilityStatus status_ = ReachabilityStatus::Offline;
    IHttpClient* monitorHttp_ = nullptr;
    std::string monitorUrl_;
    double monitorInterval_ = 0;
    double nextProbeAt_ = 0;
    bool monitorHooked_ = false;
    std::string lastError_;
    HttpRequestHandle probe_;
};

}  // namespace engine
