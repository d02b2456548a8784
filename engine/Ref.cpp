#include "engine/Ref.h"

#include <mutex>
#include <unordered_map>
#include <vector>

namespace engine {
namespace detail {
namespace {
struct FreeList {
    std::mutex mutex;
    std::vector<std::uint32_t> free;
    // The few objects asked for a shared token keep it here, by slot.
    std::unordered_map<std::uint32_t, std::shared_ptr<char>> tokens;
    std::uint32_t used = 1;  // slot 0 is never handed out
};
// Left alive to the very end, so objects destroyed by static destructors still find it.
FreeList& Slots() {
    static FreeList* list = new FreeList;
    return *list;
}
}  // namespace

std::atomic<std::atomic<std::uint32_t>*> LifeSlots::blocks_[LifeSlots::kMaxBlocks] = {};

std::atomic<std::uint32_t>& LifeSlots::Cell(std::uint32_t slot) {
    return blocks_[slot >> kBlockBits].load(std::memory_order_acquire)[slot & (kBlockSize - 1)];
}

void LifeSlots::Acquire(std::uint32_t& slot, std::uint32_t& generation) {
    FreeList& s = Slots();
    std::lock_guard lock(s.mutex);
    if (!s.free.empty()) {
        slot = s.free.back();
        s.free.pop_back();
    } else {
        slot = s.used++;
        const std::uint32_t block = slot >> kBlockBits;
        if (block >= kMaxBlocks) std::abort();
        if (!blocks_[block].load(std::memory_order_relaxed)) {
            auto* b = new std::atomic<std::uint32_t>[kBlockSize];
            for (std::uint32_t i = 0; i < kBlockSize; ++i) b[i].store(1, std::memory_order_relaxed);
            blocks_[block].store(b, std::memory_order_release);
        }
    }
    generation = Cell(slot).load(std::memory_order_relaxed);
}

void LifeSlots::Release(std::uint32_t slot, bool hadToken) {
    auto& cell = Cell(slot);
    std::uint32_t next = cell.load(std::memory_order_relaxed) + 1;
    if (next == 0) next = 1;
    cell.store(next, std::memory_order_release);
    std::shared_ptr<char> token;
    FreeList& s = Slots();
    {
        std::lock_guard lock(s.mutex);
        if (hadToken) {
            auto it = s.tokens.find(slot);
            if (it != s.tokens.end()) {
                token = std::move(it->second);
                s.tokens.erase(it);
            }
        }
        s.free.push_back(slot);
    }
    // The token dies outside the lock: its weak holders may be watched from elsewhere.
    token.reset();
}

const std::shared_ptr<char>& LifeSlots::Token(std::uint32_t slot) {
    FreeList& s = Slots();
    std::lock_guard lock(s.mutex);
    auto& t = s.tokens[slot];
    if (!t) t = std::make_shared<char>(0);
    return t;
}
}  // namespace detail

Object::~Object() {
    detail::LifeSlots::Release(slot_, hasToken_);
}

const std::shared_ptr<char>& Object::LifeToken() const {
    hasToken_ = true;
    return detail::LifeSlots::Token(slot_);
}

void Object::RenewLife() {
    detail::LifeSlots::Release(slot_, hasToken_);
    hasToken_ = false;
    detail::LifeSlots::Acquire(slot_, generation_);
}

}  // namespace engine
