#include "engine/Analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "engine/Clock.h"
#include "engine/Json.h"
#include "engine/Log.h"

namespace engine {
namespace {

// Appends the line whole or not at all: a write that stops part way (a full disk) is cut off again, so a
// reader of the outbox never meets a torn line.
bool AppendWholeLine(const std::filesystem::path& file, const std::string& line) {
    int fd = ::open(file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    off_t before = st.st_size;
    // A line torn by an earlier crash stays a line of its own rather than swallowing this one.
    char last = '\n';
    if (ok && before > 0 && ::pread(fd, &last, 1, before - 1) != 1) last = '\n';
    const std::string& text = last == '\n' ? line : "\n" + line;
    std::size_t done = 0;
    while (ok && done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    if (!ok && done > 0 && ::ftruncate(fd, before) != 0) Log::Warning("analytics outbox: a torn line stays");
    ::close(fd);
    return ok;
}

}  // namespace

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
    // Replace invalid UTF-8 rather than fail: event texts come from tables and saves.
    std::string line = j.dump(-1, ' ', false, Json::error_handler_t::replace) + '\n';
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    if (!AppendWholeLine(file_, line))
        Log::Warning("analytics outbox cannot be written; the event is dropped");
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
