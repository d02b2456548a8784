#pragma once

#include "core/MonoSingleton.h"
#include "engine/Event.h"
#include "engine/Reachability.h"
#include "engine/Ref.h"

// Wraps the world's internet reachability verifier; every game-server command is gated on it. With a game
// server address set it probes that address at start and then on a timer.
class IRVManager : public MonoSingleton<IRVManager> {
public:
    // How often the game server address (the deployment setting game_server_url) is probed again.
    static constexpr double kProbeIntervalSeconds = 60;

    // The world's verifier (installed as a world service when the world has none).
    engine::Ref<engine::ReachabilityVerifier> internetReachabilityVerifier;

    // Offline when there is no verifier.
    engine::ReachabilityStatus CurrentNetStatus() const;

    void netStatusChanged(engine::ReachabilityStatus newStatus);

protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnDisposed() override;

private:
    engine::Event<engine::ReachabilityStatus>::Id subscription_ = 0;
};
