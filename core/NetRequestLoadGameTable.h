#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/PacketDataReplies.h"

// Sender of the table commands. The command transport is not here yet, so a request sends
// nothing and its callback is never made.
class NetRequestLoadGameTable {
public:
    using TableCallback = std::function<void(const std::optional<ResPacketLoadGameTable>&)>;
    static void Request(TableCallback callback, const std::string& tableInfoListValue, bool isMap,
                        bool isReleaseMap) {}
};
