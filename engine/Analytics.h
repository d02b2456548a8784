#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/DateTime.h"

namespace engine {

class IClock;

// A parameter value of an app event: a 32-bit int, a 32-bit float or a text.
using AnalyticsValue = std::variant<int, float, std::string>;
// Named parameters; a key added twice keeps the last value.
using AnalyticsParams = std::map<std::string, AnalyticsValue>;

// The app-event analytics service: an event name, an optional value to sum, named parameters.
class IAppEventLogger {
public:
    virtual ~IAppEventLogger() = default;
    virtual void LogEvent(const std::string& name, std::optional<float> valueToSum,
                          const AnalyticsParams& params) = 0;
};

// The second analytics service: text parameters, a user id, user properties and a standard login event.
// It reports when it has initialised.
class ISecondAnalytics {
public:
    virtual ~ISecondAnalytics() = default;
    // Whether the service can run here (the platform's dependency check).
    virtual bool CheckDependencies() = 0;
    // Starts the service; onInitialised runs once it is up (on a later frame or at once).
    virtual void Initialise(std::function<void()> onInitialised) = 0;
    virtual bool IsInitialised() const = 0;
    virtual void SetCollectionEnabled(bool on) = 0;
    virtual void SetSessionTimeoutSeconds(int seconds) = 0;
    virtual void SetUserId(const std::string& id) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void LogLogin() = 0;
    virtual void LogEvent(const std::string& name, const std::map<std::string, std::string>& params) = 0;
};

// One recorded event of either service.
struct AnalyticsRecord {
    std::string logger;  // "app" or "second"
    std::string name;
    std::optional<float> valueToSum;
    AnalyticsParams params;
};

// The local analytics outbox a backend would collect: every event appended as one JSON object per line
// to a file in the persistent data folder.
class AnalyticsOutbox {
public:
    AnalyticsOutbox(std::filesystem::path file, const IClock* clock);
    void Append(const AnalyticsRecord& r);
    const std::filesystem::path& File() const { return file_; }

private:
    std::filesystem::path file_;
    const IClock* clock_;
};

class OutboxAppEventLogger final : public IAppEventLogger {
public:
    explicit OutboxAppEventLogger(std::shared_ptr<AnalyticsOutbox> out) : out_(std::move(out)) {}
    void LogEvent(const std::string& name, std::optional<float> valueToSum,
                  const AnalyticsParams& params) override;

private:
    std::shared_ptr<AnalyticsOutbox> out_;
};

class OutboxSecondAnalytics final : public ISecondAnalytics {
public:
    explicit OutboxSecondAnalytics(std::shared_ptr<AnalyticsOutbox> out) : out_(std::move(out)) {}
    bool CheckDependencies() override { return true; }
    void Initialise(std::function<void()> onInitialised) override;
    bool IsInitialised() const override { return initialised_; }
    void SetCollectionEnabled(bool on) override { collecting_ = on; }
    void SetSessionTimeoutSeconds(int seconds) override { sessionTimeout_ = seconds; }
    void SetUserId(const std::string& id) override { userId_ = id; }
    void SetUserProperty(const std::string& name, const std::string& value) override { props_[name] = value; }
    void LogLogin() override;
    void LogEvent(const std::string& name, const std::map<std::string, std::string>& params) override;

private:
    void Write(const std::string& name, AnalyticsParams params);
    std::shared_ptr<AnalyticsOutbox> out_;
    bool initialised_ = false;
    bool collecting_ = true;
    int sessionTimeout_ = 1800;
    std::string userId_;
    std::map<std::string, std::string> props_;
};

// Test doubles: both services in one recorder.
class RecordingAnalytics final : public IAppEventLogger, public ISecondAnalytics {
public:
    void LogEvent(const std::string& name, std::optional<float> valueToSum,
                  const AnalyticsParams& params) override {
        records.push_back({"app", name, valueToSum, params});
    }
    bool CheckDependencies() override { return dependenciesOk; }
    void Initialise(std::function<void()> onInitialised) override {
        initialised = true;
        if (onInitialised) onInitialised();
    }
    bool IsInitialised() const override { return initialised; }
    void SetCollectionEnabled(bool on) override { collecting = on; }
    void SetSessionTimeoutSeconds(int seconds) override { sessionTimeout = seconds; }
    void SetUserId(const std::string& id) override { userId = id; }
    void SetUserProperty(const std::string& name, const std::string& value) override {
        userProperties[name] = value;
    }
    void LogLogin() override { records.push_back({"second", "login", std::nullopt, {}}); }
    void LogEvent(const std::string& name, const std::map<std::string, std::string>& params) override {
        AnalyticsParams p;
        for (auto& [k, v] : params) p[k] = v;
        records.push_back({"second", name, std::nullopt, p});
    }
    // The records of one event name, in order.
    std::vector<AnalyticsRecord> Named(const std::string& name) const {
        std::vector<AnalyticsRecord> out;
        for (auto& r : records)
            if (r.name == name) out.push_back(r);
        return out;
    }

    std::vector<AnalyticsRecord> records;
    bool dependenciesOk = true;
    bool initialised = false;
    bool collecting = true;
    int sessionTimeout = 0;
    std::string userId;
    std::map<std::string, std::string> userProperties;
};

}  // namespace engine
