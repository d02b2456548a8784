/*
 * Simulates particles on the CPU: Play opens a cycle with a burst, and Simulate, run from OnFrame,
 * ages and moves the live particles before emitting new ones. Stopping only ends emission, since
 * Simulate keeps moving whatever is left in particles_.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/World.h"

namespace engine {

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    for (ParticleSystem* p : GetGameObject()->GetComponentsInChildren<ParticleSystem>(true)) f(*p);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
        // A system that is still emitting is not restarted; one that is only letting its last
        // particles die starts a new cycle and keeps them.
        if (p.playing_ && p.emitting_) return;
        p.playing_ = true;
        p.emitting_ = true;
        p.time_ = 0;
        p.emitDebt_ = 0;
        p.Emit(p.burstCount);
    });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForSelfAndChildren(withChildren, [clear](ParticleSystem& p) {
        p.playing_ = false;
        p.emitting_ = false;
        if (clear) p.particles_.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

void ParticleSystem::Emit(int count) {
    Random& rng = GetWorld().Rng();
    // Particles over the cap are dropped, not held back for later.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        const float a = rng.Range(0.0f, 2 * std::numbers::pi_v<float>);
        Particle p;
        p.velocity = Vector3(std::cos(a), std::sin(a), 0) * (startSpeed * scale);
        p.lifetime = startLifetime;
        p.size = startSize * scale;
        p.color = startColor;
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0) dt = 0;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * (dt * scale);
        p.position += p.velocity * dt;
    }
    // Removing the dead before emitting makes room under maxParticles, and new particles stay at
    // age 0 until the next step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (emitting_) {
        time_ += dt;
        float emitSpan = dt;
        if (time_ >= duration) {
            // Without the duration check, a looping system of zero length would never leave the
            // while loop.
            if (loop && duration > 0) {
                while (time_ >= duration) {
                    time_ -= duration;
                    Emit(burstCount);
                }
            } else {
                // Only the part of the step inside the cycle emits: from 0.9 s, a 0.3 s step in a
                // 1 s cycle counts 0.1 s.
                emitSpan -= time_ - duration;
                time_ = duration;
                emitting_ = false;
            }
        }
        // Fractions carry over between steps: at 10 per second, 0.016 s steps add 0.16 each, so
        // the seventh reaches 1.12, emits one and keeps 0.12.
        emitDebt_ += std::max(emitSpan, 0.0f) * emissionRate;
        const int n = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(n);
        Emit(n);
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::OnActivated() {
    if (playOnActivation) Play(false);
}

void ParticleSystem::OnFrame() {
    // The type is qualified because the member function Time() hides its name here.
    const engine::Time& t = GetWorld().GetTime();
    Simulate(unscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

}  // namespace engine
