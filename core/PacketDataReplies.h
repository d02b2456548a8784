#pragma once

#include <optional>
#include <string>

#include "core/PacketDataTables.h"
#include "engine/Json.h"

// The game-server replies.

// A reply that can report an error of its own. No reply record implements it.
class IPacketBaseError {
public:
    virtual ~IPacketBaseError() = default;
    virtual bool IsError() const = 0;
};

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

struct ResPacketBuildUpCompleteData : ResPacketBase {
    int error_code = 0;
};

struct ResPacketBuildUpPropData : ResPacketBase {
    int error_code = 0;
};

// Guarded readers: none when the text is not valid JSON for the reply.
std::optional<ResPacketCheckTableVersion> ParseResPacketCheckTableVersion(std::string_view text);
std::optional<ResPacketLoadGameTable> ParseResPacketLoadGameTable(std::string_view text);

// The same for any reply record, by type.
template <class R>
std::optional<R> ParseResPacket(std::string_view text);
template <>
std::optional<ResPacketBase> ParseResPacket<ResPacketBase>(std::string_view text);
template <>
std::optional<ResPacketCheckTableVersion> ParseResPacket<ResPacketCheckTableVersion>(std::string_view text);
template <>
std::optional<ResPacketLoadGameTable> ParseResPacket<ResPacketLoadGameTable>(std::string_view text);
template <>
std::optional<ResPacketBuildUpCompleteData> ParseResPacket<ResPacketBuildUpCompleteData>(
    std::string_view text);
template <>
std::optional<ResPacketBuildUpPropData> ParseResPacket<ResPacketBuildUpPropData>(std::string_view text);
engine::Json ToJson(const ResPacketCheckTableVersion& r);
