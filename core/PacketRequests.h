#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// Request records of the game-server commands. They are written to JSON by member name, in declaration
// order; an absent text is written as null and so never becomes a form field.

struct PacketBase {
    virtual ~PacketBase() = default;
};

struct ReqPacketBase : PacketBase {
    std::string platform;
    std::string device_id;
    std::string user_version;
    std::optional<std::string> onesingal_player_id;
    std::optional<std::string> access_token;
    int zip = 0;  // 1 asks for a gzip-compressed reply

    // Fills the base fields from the build, the player and the app version.
    ReqPacketBase();

    virtual nlohmann::ordered_json ToJson() const;
};

struct ReqPacketLoadGameTable : ReqPacketBase {
    std::string data;  // table names joined by ","

    nlohmann::ordered_json ToJson() const override;
};

struct ReqPacketResume : ReqPacketBase {
    int uid = 0;

    nlohmann::ordered_json ToJson() const override;
};

struct ReqPacketBuildUpCompleteData : ReqPacketBase {
    int uid = 0;
    int episode = 0;

    nlohmann::ordered_json ToJson() const override;
};

struct ReqPacketBuildUpPropData : ReqPacketBase {
    int uid = 0;
    std::optional<std::string> prop_list;
    int prop = 0;
    int episode = 0;

    nlohmann::ordered_json ToJson() const override;
};
