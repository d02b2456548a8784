#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class World;

// Runs the tweens of one world, after the frame's routines. Found or made per world with Of.
class TweenManager : public std::enable_shared_from_this<TweenManager> {
public:
    TweenManager() = default;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;
    ~TweenManager();

    // The world's manager, made and hooked into the frame on first use.
    static TweenManager& Of(World& world);
    // The manager of World::Current(); none without a world.
    static TweenManager* Current();

    // One frame: scaled and unscaled seconds.
    void Update(float deltaTime, float unscaledDeltaTime);

    // Starts managing a new tween; it runs from the next update.
    Tween Add(std::unique_ptr<TweenCore> core);
    Sequence AddSequence();
    TweenCore* Find(std::uint64_t id) const;
    // Takes a tween away to be put into a sequence; none when it is not a free, unstarted tween.
    std::unique_ptr<TweenCore> Adopt(std::uint64_t id);
    // Drops the id of a tween that no longer exists.
    void Discard(std::uint64_t id) { byId_.erase(id); }

    void Kill(TweenCore* t, bool complete);
    void Complete(TweenCore* t);
    // Kills the tweens bound to target; their count.
    int Kill(const Object* target, bool complete = false);
    int KillAll(bool complete = false);
    int PauseAll();
    int PlayAll();
    bool IsTweening(const Object* target) const;
    // Live tweens, sequences counted once.
    std::size_t ActiveCount() const;

    Ease defaultEase = Ease::OutQuad;

private:
    void Forget(TweenCore* t);
    void Advance(TweenCore* t, float step);
    void Finish(TweenCore* t);
    void Compact();

    std::vector<std::unique_ptr<TweenCore>> active_;
    std::vector<std::unique_ptr<TweenCore>> pending_;
    std::unordered_map<std::uint64_t, TweenCore*> byId_;
    std::uint64_t nextId_ = 0;
    std::size_t dead_ = 0;
};

}  // namespace engine
