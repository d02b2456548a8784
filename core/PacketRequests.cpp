/*
 * Turns request records into JSON for the game server. The base constructor stamps the platform,
 * device id and app version; each derived ToJson calls the base one first and then appends its own
 * keys, so the insertion order of ordered_json puts the common keys in front.
 */
#include "core/PacketRequests.h"

#include "core/GlobalSetting.h"
#include "core/NetCommonData.h"
#include "core/PlayerDataManager.h"

namespace {

// Wrapping both branches gives the conditional a single type. A text that is present but empty
// stays "", and only an absent one becomes null.
nlohmann::ordered_json TextOrNull(const std::optional<std::string>& s) {
    return s ? nlohmann::ordered_json(*s) : nlohmann::ordered_json(nullptr);
}

}  // namespace

ReqPacketBase::ReqPacketBase()
    : platform(NetCommonData::GetStoreMarket()),
      user_version(std::to_string(GlobalSetting::ConfigData.AppVersionNumber)) {
    // Without a player store device_id stays empty.
    if (auto* player = PlayerDataManager::Instance()) device_id = player->GetDeviceID();
}

nlohmann::ordered_json ReqPacketBase::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["platform"] = platform;
    j["device_id"] = device_id;
    j["user_version"] = user_version;
    j["onesingal_player_id"] = TextOrNull(onesingal_player_id);
    j["access_token"] = TextOrNull(access_token);
    j["zip"] = zip;
    return j;
}

nlohmann::ordered_json ReqPacketLoadGameTable::ToJson() const {
    auto j = ReqPacketBase::ToJson();
    j["data"] = data;
    return j;
}

nlohmann::ordered_json ReqPacketResume::ToJson() const {
    auto j = ReqPacketBase::ToJson();
    j["uid"] = uid;
    return j;
}

nlohmann::ordered_json ReqPacketBuildUpCompleteData::ToJson() const {
    auto j = ReqPacketBase::ToJson();
    j["uid"] = uid;
    j["episode"] = episode;
    return j;
}

nlohmann::ordered_json ReqPacketBuildUpPropData::ToJson() const {
    auto j = ReqPacketBase::ToJson();
    j["uid"] = uid;
    j["prop_list"] = TextOrNull(prop_list);
    j["prop"] = prop;
    j["episode"] = episode;
    return j;
}
