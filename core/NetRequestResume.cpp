/*
 * Sends the player's uid to the server as a form command without a callback, setting IsConnecting
 * before the push because an offline push clears it.
 */
#include "core/NetRequestResume.h"

#include <memory>

#include "core/PlayerDataManager.h"
#include "core/WebCommand.h"

void NetRequestResume::Request() {
    auto req = std::make_shared<ReqPacketResume>();
    if (auto* player = PlayerDataManager::Instance()) req->uid = player->Uid;
    auto cmd =
        WebCommand<ResPacketBase>::MakeForm(kResumePath, std::move(req), nullptr, false, false, false, false);
    NetworkManager* net = NetworkManager::Instance();
    if (!net) return;
    net->IsConnecting = true;
    net->PushWebCommand(std::move(cmd));
}
