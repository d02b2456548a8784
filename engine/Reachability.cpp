/*
 * Tracks the connection as one status that is either set directly or found by an HTTP probe.
 * One-off and repeating probes share the same request path, which holds a single request at a
 * time, and every result goes through SetStatus, the one place that logs and raises the event.
 * Repeats are driven by a hook at the start of each frame that compares unscaled time with the
 * next due time.
 */
#include "engine/Reachability.h"

#include <algorithm>
#include <cctype>

#include "engine/Log.h"
#include "engine/http/StageHook.h"

namespace engine {
namespace {
constexpr double kMonitorTimeoutSeconds = 5;
}  // namespace

const char* ToString(ReachabilityStatus status) {
    switch (status) {
        case ReachabilityStatus::Offline:
            return "Offline";
        case ReachabilityStatus::PendingVerification:
            return "PendingVerification";
        case ReachabilityStatus::Error:
            return "Error";
        case ReachabilityStatus::Mismatch:
            return "Mismatch";
        case ReachabilityStatus::NetVerified:
            return "NetVerified";
    }
    return "Unknown";
}

void ReachabilityVerifier::SetStatus(ReachabilityStatus status, std::string error) {
    // Stored before the equality check, so a repeated status still refreshes or clears the reason
    // without logging or raising the event.
    lastError_ = std::move(error);
    if (status == status_) return;
    status_ = status;
    std::string line = std::string("Reachability: ") + ToString(status);
    if (status == ReachabilityStatus::Error && !lastError_.empty()) line += " (" + lastError_ + ")";
    Log::Info(line);
    statusChanged.Invoke(status);
}

void ReachabilityVerifier::StartProbe(IHttpClient* http, std::string url, std::string expectedText,
                                      double timeoutSeconds) {
    Probe(http, std::move(url), std::move(expectedText), timeoutSeconds, true);
}

void ReachabilityVerifier::Monitor(World& world, IHttpClient* http, std::string url, double intervalSeconds) {
    monitorHttp_ = http;
    monitorUrl_ = std::move(url);
    monitorInterval_ = std::max(1.0, intervalSeconds);
    // The empty address is already stored, so a hook from an earlier call stays in place but finds
    // nothing to probe.
    if (monitorUrl_.empty()) return;
    // Announces only from Offline: a status already at NetVerified stays there until the reply
    // comes.
    Probe(http, monitorUrl_, {}, kMonitorTimeoutSeconds, status_ == ReachabilityStatus::Offline);
    World* w = &world;
    nextProbeAt_ = w->GetTime().unscaledTime + monitorInterval_;
    // One hook serves later calls too, since it reads the address, client and interval from the
    // members.
    if (monitorHooked_) return;
    monitorHooked_ = true;
    AddGuardedStageHook(world, FrameStage::BeginFrame, LifeToken(), [this, w] {
        // A probe still running when the next is due is left to finish; the new one starts on a
        // later frame.
        if (monitorUrl_.empty() || IsProbing() || w->GetTime().unscaledTime < nextProbeAt_) return;
        nextProbeAt_ = w->GetTime().unscaledTime + monitorInterval_;
        Probe(monitorHttp_, monitorUrl_, {}, kMonitorTimeoutSeconds, false);
    });
}

void ReachabilityVerifier::Probe(IHttpClient* http, std::string url, std::string expectedText,
                                 double timeoutSeconds, bool announce) {
    // Comes before the address check, so even a call that cannot probe drops the earlier request.
    CancelProbe();
    if (!http || url.empty()) {
        SetStatus(ReachabilityStatus::Error, "no probe address");
        return;
    }
    if (announce) SetStatus(ReachabilityStatus::PendingVerification);
    auto req = HttpRequest::Get(std::move(url)).WithTimeout(timeoutSeconds);
    probe_ = http->Send(
        std::move(req),
        [this, expected = std::move(expectedText)](const HttpResponse& r) {
            // No completed exchange means Offline, while a completed one with a bad status, such
            // as 404, is a Mismatch because something did answer.
            if (r.outcome != HttpOutcome::Completed) {
                SetStatus(ReachabilityStatus::Offline, r.error);
            } else if (!r.Ok()) {
                SetStatus(ReachabilityStatus::Mismatch, r.error);
            } else if (!expected.empty() && r.body.find(expected) == std::string::npos) {
                SetStatus(ReachabilityStatus::Mismatch, "unexpected reply");
            } else {
                SetStatus(ReachabilityStatus::NetVerified);
            }
        },
        this);
}

void ReachabilityVerifier::CancelProbe() {
    probe_.Cancel();
    probe_ = {};
}

std::optional<ReachabilityStatus> ReachabilityVerifier::ParseSetting(std::string_view text) {
    std::string t;
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) t.push_back(static_cast<char>(std::tolower(c)));
    if (t == "online" || t == "verified" || t == "netverified") return ReachabilityStatus::NetVerified;
    if (t == "offline") return ReachabilityStatus::Offline;
    // Takes exactly one digit: "3" gives Mismatch, while "5" and "10" give nothing.
    if (t.size() == 1 && t[0] >= '0' && t[0] <= '4') return static_cast<ReachabilityStatus>(t[0] - '0');
    return std::nullopt;
}

}  // namespace engine
