#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "core/MonoSingleton.h"
#include "core/WebCommandBase.h"
#include "engine/Routine.h"
#include "engine/http/HttpTypes.h"

// The transport of the game-server commands: packs a command, posts it through the world's HTTP client
// and hands the reply back to the command. Nothing is sent while the internet is not reachable.
class NetworkManager : public MonoSingleton<NetworkManager> {
public:
    enum class URLList { Dev = 0, Release = 1 };

    std::array<std::string, 2> strURLLists;
    URLList ConnectURL = URLList::Dev;
    std::string URL;  // the base address, chosen at creation
    std::string MapToolURL;
    std::string DebugReleaseMapURL;
    std::string packetKey;
    bool EncryptOn = false;
    bool IsCustomizeTimeOut = false;
    float CustomizeTimeOut = 30;
    bool IsConnecting = false;
    std::shared_ptr<WebCommandBase> lastCmd;
    bool syncToServer = false;

    // Online: packs and posts the command. Offline: abandons every waiting reply; no callback is made.
    void PushWebCommand(std::shared_ptr<WebCommandBase> cmd);
    void StartNetwork(std::shared_ptr<WebCommandBase> cmd);
    void StopNetwork(const std::string& errMsg, std::shared_ptr<WebCommandBase> cmd, bool showErrorPopup);

    std::string GetPacketKey() const { return EncryptOn ? packetKey : std::string(); }
    void SyncUserDataToServer() { syncToServer = true; }

protected:
    void OnCreated() override;
    void OnLateFrame() override {}

private:
    void POST(std::shared_ptr<WebCommandBase> cmd);
    // request is none when there is nothing to send; the command then completes without a reply.
    engine::Routine WaitForRequest(std::optional<engine::HttpRequest> request,
                                   std::shared_ptr<WebCommandBase> cmd);
};
