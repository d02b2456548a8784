#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "core/PacketRequests.h"

// Base of every game-server command: what is sent, where, and what came back.
class WebCommandBase {
public:
    inline static int GenKey = 0;
    // Guards GenKey, so keys stay unique even for commands built off the main thread.
    inline static std::mutex GenKeyLock;
    inline static float DefaultTimeout = 10.0f;

    std::string AES128Key;
    int CommandKey = -1;
    std::map<std::string, std::string> dicFormTable;
    bool IgnoreNetworkOfflineCheck = false;
    bool IgnoreNetworkOrder = false;
    bool IsGameEndPacket = false;
    bool IsGameStartPacket = false;
    bool IsGameUseItemPacket = false;
    bool IsRetComressed = false;  // the reply comes gzip-compressed
    bool IsRetry = false;
    std::shared_ptr<const ReqPacketBase> reqBase;
    bool requestBodyJson = false;  // send the JSON as the body instead of form fields
    std::optional<std::string> RequestString;
    std::string ResponseByteData;
    std::string ResponseStringData;
    float TimeOut = DefaultTimeout;
    std::string URL;

    virtual ~WebCommandBase() = default;

    virtual void Pack() {}
    virtual void UnPack(bool compressed) {}
    virtual void Complete() {}

    // Takes the next command key.
    void MakeKey();

    void SetResponseStringData(std::string text);
    void SetResponseByteData(std::string bytes);

    // The text's UTF-16 code units, two bytes each, low byte first.
    static std::string GetBytes(std::string_view utf8);
};
