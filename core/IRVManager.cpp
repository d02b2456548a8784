/*
 * Shares one reachability verifier through the world and logs the status changes it reports.
 * Creation finds or installs the verifier, start subscribes and then begins probing, and disposal
 * takes the subscription back. Status queries go straight to the verifier and do not depend on the
 * subscription.
 */
#include "core/IRVManager.h"

#include <memory>
#include <string>

#include "core/GameConfigValue.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/http/HttpClient.h"

void IRVManager::OnCreated() {
    MonoSingleton<IRVManager>::OnCreated();
    engine::World& world = GetWorld();
    engine::ReachabilityVerifier* verifier = world.GetService<engine::ReachabilityVerifier>();
    if (!verifier) {
        auto made = std::make_shared<engine::ReachabilityVerifier>();
        verifier = made.get();
        world.SetService<engine::ReachabilityVerifier>(made);
    }
    internetReachabilityVerifier = verifier;
}

void IRVManager::OnStarted() {
    auto* v = internetReachabilityVerifier.Get();
    if (!v) return;
    // Subscribed before Monitor, so a change raised while monitoring starts is logged too. The
    // lambda captures this, so the subscription must not outlive the object.
    subscription_ = v->statusChanged.Add([this](engine::ReachabilityStatus s) { netStatusChanged(s); });
    // Without a game server address (or with something that is no web address) there is nothing to reach:
    // the status stays as it is, Offline.
    std::string server = GameConfigValue::GameServerURL();
    if (server.starts_with("https://") || server.starts_with("http://"))
        v->Monitor(GetWorld(), GetWorld().GetService<engine::IHttpClient>(), server, kProbeIntervalSeconds);
}

void IRVManager::OnDisposed() {
    // Zero stands for no subscription, so disposal without a start, or a second disposal, removes
    // nothing.
    if (auto* v = internetReachabilityVerifier.Get(); v && subscription_)
        v->statusChanged.Remove(subscription_);
    subscription_ = 0;
}

engine::ReachabilityStatus IRVManager::CurrentNetStatus() const {
    auto* v = internetReachabilityVerifier.Get();
    return v ? v->Status() : engine::ReachabilityStatus::Offline;
}

void IRVManager::netStatusChanged(engine::ReachabilityStatus newStatus) {
    std::string line = std::string("Internet reachability: ") + engine::ToString(newStatus);
    if (newStatus == engine::ReachabilityStatus::Error)
        if (auto* v = internetReachabilityVerifier.Get()) line += " " + v->LastError();
    engine::Log::Info(line);
}
