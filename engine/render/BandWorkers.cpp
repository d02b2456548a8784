/*
 * Spreads numbered jobs over a fixed set of threads and the calling thread. Run publishes the job
 * and raises the generation under the mutex, wakes the threads, then helps to drain the indices
 * and waits for the threads still busy. There is one job slot, so one Run must finish before
 * another starts, and a job must not call Run itself.
 */
#include "engine/render/BandWorkers.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

struct BandWorkers::State {
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable done;
    std::vector<std::thread> threads;
    // Borrowed from Run's caller, not copied.
    const std::function<void(int)>* job = nullptr;
    int count = 0;
    std::atomic<int> next{0};
    int busy = 0;
    unsigned generation = 0;
    bool stopping = false;

    void Drain() {
        // Each fetch_add hands an index to one thread. With count 3 and two threads draining, next
        // ends at 5, as each overshoots once before stopping.
        for (int i = next.fetch_add(1); i < count; i = next.fetch_add(1)) (*job)(i);
    }
};

BandWorkers& BandWorkers::Shared() {
    static BandWorkers pool;
    return pool;
}

BandWorkers::BandWorkers() : state_(new State) {
    unsigned hw = std::thread::hardware_concurrency();
    // The caller counts as one thread: 16 hardware threads give 7 extra, and an unknown count,
    // reported as 0, gives none.
    int extra = static_cast<int>(std::clamp(hw, 1u, 8u)) - 1;
    for (int t = 0; t < extra; ++t) {
        state_->threads.emplace_back([s = state_] {
            unsigned seen = 0;
            for (;;) {
                std::unique_lock lock(s->mutex);
                // Comparing generations ignores spurious wakeups and stops a thread from taking
                // the same generation twice.
                s->wake.wait(lock, [&] { return s->stopping || s->generation != seen; });
                if (s->stopping) return;
                seen = s->generation;
                ++s->busy;
                lock.unlock();
                s->Drain();
                lock.lock();
                if (--s->busy == 0) s->done.notify_all();
            }
        });
    }
}

BandWorkers::~BandWorkers() {
    {
        std::lock_guard lock(state_->mutex);
        // Set under the mutex so that a thread about to sleep cannot miss it.
        state_->stopping = true;
    }
    state_->wake.notify_all();
    for (auto& t : state_->threads) t.join();
    delete state_;
}

int BandWorkers::Threads() const {
    return static_cast<int>(state_->threads.size()) + 1;
}

void BandWorkers::Run(int count, const std::function<void(int)>& job) {
    if (count <= 0) return;
    State& s = *state_;
    if (s.threads.empty() || count == 1) {
        for (int i = 0; i < count; ++i) job(i);
        return;
    }
    {
        std::lock_guard lock(s.mutex);
        s.job = &job;
        s.count = count;
        s.next = 0;
        ++s.generation;
    }
    s.wake.notify_all();
    s.Drain();
    std::unique_lock lock(s.mutex);
    // Every band has been taken once `next` passed the count; wait for the ones still drawing.
    s.done.wait(lock, [&] { return s.busy == 0 && s.next.load() >= s.count; });
    s.job = nullptr;
}

}  // namespace engine
