#pragma once

#include <optional>
#include <string>

#include "core/PacketDataTables.h"
#include "engine/Json.h"

// The game-server replies that the table cache reads and keeps.

struct ResPacketBase {
    int crypt_fail = 0;
    int network_result = 0;
    int order = 0;
    std::string originalJson;
};

struct ResPacketCheckTableVersion : ResPacketBase {
    std::optional<PacketDataSpecDataVersion> data;
};

struct ResPacketLoadGameTable : ResPacketBase {
    std::optional<PacketDataSpecDataList> data;
};

// Guarded readers: none when the text is not valid JSON for the reply.
std::optional<ResPacketCheckTableVersion> ParseResPacketCheckTableVersion(std::string_view text);
std::optional<ResPacketLoadGameTable> ParseResPacketLoadGameTable(std::string_view text);
engine::Json ToJson(const ResPacketCheckTableVersion& r);
