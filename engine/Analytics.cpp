#include "engine/Analytics.h"

#include <fstream>
#include <system_error>

#include "engine/Clock.h"
#include "engine/Json.h"
#include "engine/Log.h"

namespace engine {

AnalyticsOutbox::AnalyticsOutbox(std::filesystem::path file, const IClock* clock)
    : file_(std::move(file)), clock_(clock) {}

void AnalyticsOutbox::Append(const AnalyticsRecord& r) {
    Json j;
    j["logger"] = r.logger;
    j["event"] = r.name;
    if (clock_) j["utc"] = clock_->UtcNow().ToText();
    if (r.valueToSum) j["value"] = *r.valueToSum;
    Json params = Json::object();
    for (auto& [k, v] : r.params) std::visit([&](auto& x) { params[k] = x; }, v);
    j["params"] = std::move(params);
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    std::ofstream out(file_, std::ios::app | std::ios::binary);
    if (!out) {
        Log::Warning("analytics outbox cannot be written");
        return;
    }
    // Replace invalid UTF-8 rather than fail: event texts come from tables and saves.
    out << j.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
}

void OutboxAppEventLogger::LogEvent(const std::string& name, std::optional<float> valueToSum,
                                    const AnalyticsParams& params) {
    out_->Append({"app", name, valueToSum, params});
}

void OutboxSecondAnalytics::Initialise(std::function<void()> onInitialised) {
    initialised_ = true;
    if (onInitialised) onInitialised();
}

void OutboxSecondAnalytics::Write(const std::string& name, AnalyticsParams params) {
    if (!collecting_) return;
    if (!userId_.empty()) params["user_id"] = userId_;
    for (auto& [k, v] : props_) params["user." + k] = v;
    out_->Append({"second", name, std::nullopt, std::move(params)});
}

void OutboxSecondAnalytics::LogLogin() {
    Write("login", {});
}

void OutboxSecondAnalytics::LogEvent(const std::string& name,
                                     const std::map<std::string, std::string>& params) {
    AnalyticsParams p;
    for (auto& [k, v] : params) p[k] = v;
    Write(name, std::move(p));
}

}  // namespace engine
