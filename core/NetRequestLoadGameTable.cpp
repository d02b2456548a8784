/*
 * Wraps each table request in a web command and hands it to NetworkManager. IsConnecting is set
 * before the push because PushWebCommand clears it when offline; the other order would leave it
 * true. Without a manager the command is dropped and the callback does not run.
 */
#include "core/NetRequestLoadGameTable.h"

#include <memory>

void NetRequestLoadGameTable::RequestCheckTableVersion(VersionCallback callback) {
    auto req = std::make_shared<ReqPacketLoadGameTable>();
    req->data = "";
    auto cmd = WebCommand<ResPacketCheckTableVersion>::MakeForm(
        kCheckTableVersionPath, std::move(req), std::move(callback), false, false, false, false);
    NetworkManager* net = NetworkManager::Instance();
    if (!net) return;
    net->IsConnecting = true;
    net->PushWebCommand(std::move(cmd));
}

void NetRequestLoadGameTable::Request(TableCallback callback, const std::string& _tableInfoListValue,
                                      bool isMap, bool isReleaseMap) {
    auto req = std::make_shared<ReqPacketLoadGameTable>();
    req->data = _tableInfoListValue;
    auto cmd = WebCommand<ResPacketLoadGameTable>::MakeForm(
        kLoadGameTablePath, std::move(req), std::move(callback), isMap, false, false, isReleaseMap);
    NetworkManager* net = NetworkManager::Instance();
    if (!net) return;
    net->IsConnecting = true;
    net->PushWebCommand(std::move(cmd));
}
