#include "core/NetworkManager.h"

#include "core/GameConfigValue.h"
#include "core/IRVManager.h"
#include "engine/World.h"
#include "engine/http/HttpClient.h"

namespace {

// A waiting reply whose routine is stopped must not call back later.
struct CancelOnExit {
    engine::HttpRequestHandle& handle;
    ~CancelOnExit() { handle.Cancel(); }
};

std::string FormValue(const nlohmann::ordered_json& v) {
    if (v.is_string()) return v.get<std::string>();
    return v.dump();
}

}  // namespace

void NetworkManager::OnCreated() {
    MonoSingleton<NetworkManager>::OnCreated();
    std::string server = GameConfigValue::GameServerURL();
    strURLLists = {server, server};
    URL = strURLLists[static_cast<std::size_t>(ConnectURL)];
    // The HTTP client never waits for "100 continue" before a body, so there is nothing to switch off here.
}

void NetworkManager::PushWebCommand(std::shared_ptr<WebCommandBase> cmd) {
    if (!cmd) return;
    IRVManager* irv = IRVManager::Instance();
    if (!irv || irv->CurrentNetStatus() == engine::ReachabilityStatus::Offline) {
        IsConnecting = false;
        StopAllRoutines();
        return;
    }
    cmd->Pack();
    POST(std::move(cmd));
}

void NetworkManager::StartNetwork(std::shared_ptr<WebCommandBase> cmd) {
    IsConnecting = true;
    PushWebCommand(std::move(cmd));
}

void NetworkManager::StopNetwork(const std::string& errMsg, std::shared_ptr<WebCommandBase> cmd,
                                 bool showErrorPopup) {
    IsConnecting = false;
    StopAllRoutines();
}

void NetworkManager::POST(std::shared_ptr<WebCommandBase> cmd) {
    std::optional<engine::HttpRequest> request;
    if (cmd->RequestString) {
        if (cmd->requestBodyJson) {
            // The client sets Content-Length from the body it sends.
            request = engine::HttpRequest::Json(cmd->URL, *cmd->RequestString);
        } else {
            engine::HttpFields fields;
            auto j = nlohmann::ordered_json::parse(*cmd->RequestString, nullptr, false);
            if (j.is_object())
                for (auto it = j.begin(); it != j.end(); ++it)
                    if (!it->is_null()) fields.emplace_back(it.key(), FormValue(*it));
            request = engine::HttpRequest::Form(cmd->URL, std::move(fields));
        }
        request->WithTimeout(cmd->TimeOut > 0 ? cmd->TimeOut : WebCommandBase::DefaultTimeout);
        request->WithGzipReply(cmd->IsRetComressed);
    }
    StartRoutine(WaitForRequest(std::move(request), std::move(cmd)));
}

engine::Routine NetworkManager::WaitForRequest(std::optional<engine::HttpRequest> request,
                                               std::shared_ptr<WebCommandBase> cmd) {
    auto reply = std::make_shared<std::optional<engine::HttpResponse>>();
    engine::HttpRequestHandle handle;
    CancelOnExit guard{handle};
    engine::IHttpClient* http = GetWorld().GetService<engine::IHttpClient>();
    if (request && http) {
        handle = http->Send(
            std::move(*request), [reply](const engine::HttpResponse& r) { *reply = r; }, this);
        co_await engine::WaitUntil([&handle] { return handle.IsDone(); });
    } else {
        // Nothing could be sent; the callback still comes, on a later frame as a reply would.
        co_await engine::NextFrame{};
    }
    // Failures, time-outs and HTTP error statuses store nothing, so the callback receives none.
    if (*reply && (*reply)->Ok()) {
        if (cmd->IsRetComressed)
            cmd->SetResponseByteData(std::move((*reply)->body));
        else
            cmd->SetResponseStringData(std::move((*reply)->body));
    }
    cmd->Complete();
}
