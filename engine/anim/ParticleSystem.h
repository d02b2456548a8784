#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// One live particle, in the system's local space.
struct Particle {
    Vector3 position{};
    Vector3 velocity{};
    float age = 0;
    float lifetime = 1;
    float size = 1;
    Color color = Color::White();
    // 1 at birth, 0 at death: what a renderer fades by.
    float Remaining() const { return lifetime > 0 ? 1 - age / lifetime : 0; }
};

// Stand-in for a particle system: a burst at the start of each cycle plus a steady emission rate over
// `duration`, looping or not, with particles that move and die. A renderer draws `Particles()`.
class ParticleSystem : public Component {
public:
    float duration = 1;
    bool loop = false;
    bool playOnActivation = true;
    int burstCount = 0;
    float emissionRate = 10;  // particles per second
    int maxParticles = 100;
    float startLifetime = 1;
    float startSpeed = 1;
    float startSize = 1;
    Color startColor = Color::White();
    Vector3 gravity{};
    // Scales sizes and speeds as well as the object's own scale.
    float scale = 1;
    bool unscaledTime = false;
    // The material name a renderer draws the particles with.
    std::string material;

    // Plays from the start of a cycle; with children, every system below this object too.
    void Play(bool withChildren = true);
    // Ends emission; the live particles finish their lives unless cleared.
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    void Emit(int count);
    // Advances by dt seconds.
    void Simulate(float dt);

    // Playing: started and not stopped, still emitting or with particles alive.
    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const { return emitting_; }
    bool IsAlive() const { return emitting_ || !particles_.empty(); }
    // Seconds into the current cycle.
    float Time() const { return time_; }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& Particles() const { return particles_; }

protected:
    void OnActivated() override;
    void OnFrame() override;

private:
    template <class F>
    void ForSelfAndChildren(bool withChildren, F&& f);

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0;
    float emitDebt_ = 0;
};

}  // namespace engine
