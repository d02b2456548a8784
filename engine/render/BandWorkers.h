#pragma once

#include <functional>

namespace engine {

// A small pool of threads that draws the bands of a frame side by side. Jobs must touch only their own
// band; Run returns when every band is drawn.
class BandWorkers {
public:
    static BandWorkers& Shared();
    // Calls job(i) for every i in [0, count), spread over the pool and the calling thread.
    void Run(int count, const std::function<void(int)>& job);
    int Threads() const;

    BandWorkers(const BandWorkers&) = delete;
    BandWorkers& operator=(const BandWorkers&) = delete;
    ~BandWorkers();

private:
    BandWorkers();
    struct State;
    State* state_;
};

}  // namespace engine
