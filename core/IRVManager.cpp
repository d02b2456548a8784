#include "core/IRVManager.h"

#include <memory>
#include <string>

#include "engine/Log.h"
#include "engine/World.h"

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
    if (auto* v = internetReachabilityVerifier.Get())
        subscription_ = v->statusChanged.Add([this](engine::ReachabilityStatus s) { netStatusChanged(s); });
}

void IRVManager::OnDisposed() {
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
