/*
 * Keeps one channel and the pending notifications in memory and, when given a file, mirrors them
 * to it as JSON. The constructor reads the file once; afterwards Store rewrites it whole when the
 * channel is set or the pending set changes, so both must use the same member names. Content that
 * cannot be read is left out without an error.
 */
#include "engine/Notifications.h"

#include "engine/Json.h"
#include "engine/TextResources.h"

namespace engine {

StoredLocalNotifications::StoredLocalNotifications(std::filesystem::path file) : file_(std::move(file)) {
    auto text = ReadWholeFile(*file_);
    // file_ is already set, so a missing file is simply written by the next Store.
    if (!text) return;
    auto j = ParseJson(*text);
    if (!j || !j->is_object()) return;
    // A member of the wrong type reads as missing; an entry without a usable id or time is dropped.
    if (const Json* c = JsonMember(*j, "channel"); c && c->is_object()) {
        channel_ = NotificationChannel{JsonFieldOr<std::string>(*c, "id", ""),
                                       JsonFieldOr<std::string>(*c, "name", ""),
                                       JsonFieldOr<std::string>(*c, "description", "")};
    }
    if (const Json* p = JsonMember(*j, "pending"); p && p->is_array()) {
        for (auto& e : *p) {
            // An element that is not an object has no members, so it is dropped here too.
            auto id = JsonField<int>(e, "id");
            if (!id) continue;
            PendingNotification n;
            n.id = *id;
            n.title = JsonFieldOr<std::string>(e, "title", "");
            n.body = JsonFieldOr<std::string>(e, "body", "");
            n.reschedule = JsonFieldOr(e, "reschedule", false);
            auto when = DateTime::Parse(JsonFieldOr<std::string>(e, "delivery", ""));
            if (!when) continue;
            n.deliveryTime = *when;
            // When an id occurs twice in the file, the later entry wins.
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
    // An unknown id changes nothing and costs no write.
    if (pending_.erase(id)) Store();
}

std::vector<PendingNotification> StoredLocalNotifications::Pending() const {
    std::vector<PendingNotification> out;
    // Comes out in ascending id order, not by delivery time.
    for (auto& [id, n] : pending_) out.push_back(n);
    return out;
}

void StoredLocalNotifications::Store() const {
    if (!file_) return;
    Json j;
    if (channel_)
        j["channel"] = {
            {"id", channel_->id}, {"name", channel_->name}, {"description", channel_->description}};
    // Set explicitly so that an empty list is saved as [] and not left out.
    j["pending"] = Json::array();
    for (auto& [id, n] : pending_)
        j["pending"].push_back({{"id", n.id},
                                {"title", n.title},
                                {"body", n.body},
                                {"delivery", n.deliveryTime.ToText()},
                                {"reschedule", n.reschedule}});
    // Invalid UTF-8 in a title or body is replaced; the default handler would throw.
    WriteFileAtomic(*file_, j.dump(2, ' ', false, Json::error_handler_t::replace));
}

}  // namespace engine
