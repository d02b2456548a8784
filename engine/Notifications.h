#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/DateTime.h"

namespace engine {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
};

struct PendingNotification {
    int id = 0;
    std::string title;
    std::string body;
    DateTime deliveryTime;  // local clock reading
    bool reschedule = false;
};

// The local notification service: one channel, notifications scheduled by id and delivery time.
class ILocalNotifications {
public:
    virtual ~ILocalNotifications() = default;
    virtual bool IsInitialised() const = 0;
    virtual void Initialise(const NotificationChannel& channel) = 0;
    // Replaces any pending notification with the same id.
    virtual void Schedule(const PendingNotification& n) = 0;
    virtual void Cancel(int id) = 0;
    // Clears the notifications already shown to the player.
    virtual void DismissAllDisplayed() = 0;
    virtual std::vector<PendingNotification> Pending() const = 0;
    virtual std::optional<NotificationChannel> Channel() const = 0;
};

// Keeps the channel and pending notifications in memory; with a file, also on disk (a JSON file in the
// persistent data folder, written through a temporary file) so they outlive the process like a device's.
class StoredLocalNotifications final : public ILocalNotifications {
public:
    StoredLocalNotifications() = default;
    explicit StoredLocalNotifications(std::filesystem::path file);

    bool IsInitialised() const override { return channel_.has_value(); }
    void Initialise(const NotificationChannel& channel) override;
    void Schedule(const PendingNotification& n) override;
    void Cancel(int id) override;
    void DismissAllDisplayed() override { ++dismissCount_; }
    std::vector<PendingNotification> Pending() const override;
    std::optional<NotificationChannel> Channel() const override { return channel_; }
    int DismissCount() const { return dismissCount_; }

private:
    void Store() const;
    std::optional<std::filesystem::path> file_;
    std::optional<NotificationChannel> channel_;
    std::map<int, PendingNotification> pending_;
    int dismissCount_ = 0;
};

}  // namespace engine
