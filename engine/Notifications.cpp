#include "engine/Notifications.h"

#include "engine/Json.h"
#include "engine/TextResources.h"

namespace engine {

StoredLocalNotifications::StoredLocalNotifications(std::filesystem::path file) : file_(std::move(file)) {
    auto text = ReadWholeFile(*file_);
    if (!text) return;
    auto j = ParseJson(*text);
    if (!j || !j->is_object()) return;
    if (auto c = j->find("channel"); c != j->end() && c->is_object()) {
        channel_ = NotificationChannel{c->value("id", ""), c->value("name", ""), c->value("description", "")};
    }
    if (auto p = j->find("pending"); p != j->end() && p->is_array()) {
        for (auto& e : *p) {
            if (!e.is_object() || !e.contains("id") || !e["id"].is_number_integer()) continue;
            PendingNotification n;
            n.id = e["id"].get<int>();
            n.title = e.value("title", "");
            n.body = e.value("body", "");
            n.reschedule = e.value("reschedule", false);
            auto when = DateTime::Parse(e.value("delivery", ""));
            if (!when) continue;
            n.deliveryTime = *when;
            pending_[n.id] = n;
        }
    }
}

void StoredLocalNotifications::Initialise(const NotificationChannel& channel) {
    channel_ = channel;
    Store();
}

void StoredLocalNotifications::Schedule(const PendingNotification& n) {
    pending_[n.id] = n;
    Store();
}

void StoredLocalNotifications::Cancel(int id) {
    if (pending_.erase(id)) Store();
}

std::vector<PendingNotification> StoredLocalNotifications::Pending() const {
    std::vector<PendingNotification> out;
    for (auto& [id, n] : pending_) out.push_back(n);
    return out;
}

void StoredLocalNotifications::Store() const {
    if (!file_) return;
    Json j;
    if (channel_)
        j["channel"] = {
            {"id", channel_->id}, {"name", channel_->name}, {"description", channel_->description}};
    j["pending"] = Json::array();
    for (auto& [id, n] : pending_)
        j["pending"].push_back({{"id", n.id},
                                {"title", n.title},
                                {"body", n.body},
                                {"delivery", n.deliveryTime.ToText()},
                                {"reschedule", n.reschedule}});
    WriteFileAtomic(*file_, j.dump(2, ' ', false, Json::error_handler_t::replace));
}

}  // namespace engine
