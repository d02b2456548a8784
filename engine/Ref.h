#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <type_traits>

#include "engine/BlockPool.h"

namespace engine {

namespace detail {
// Life slots: one generation number per live object in a table that only grows, in blocks that never
// move. An object takes a slot when it is made and bumps its generation when it goes, so a handle that
// remembers (slot, generation) tells whether its target still lives by reading one word of a dense table:
// no allocation per object, no reference counting when handles are copied.
class LifeSlots {
public:
    static constexpr std::uint32_t kBlockBits = 12;
    static constexpr std::uint32_t kBlockSize = 1u << kBlockBits;
    static constexpr std::uint32_t kMaxBlocks = 1u << 16;

    // A free slot and its current generation (never 0).
    static void Acquire(std::uint32_t& slot, std::uint32_t& generation);
    static void Release(std::uint32_t slot, bool hadToken);
    // The shared token of a live slot, made on first request; dropped when the slot is released.
    static const std::shared_ptr<char>& Token(std::uint32_t slot);
    // A slot no object ever had reads as dead, so a mark read from memory that held no object is harmless.
    static bool Alive(std::uint32_t slot, std::uint32_t generation) {
        if (generation == 0 || (slot >> kBlockBits) >= kMaxBlocks) return false;
        const std::atomic<std::uint32_t>* block = blocks_[slot >> kBlockBits].load(std::memory_order_acquire);
        return block && block[slot & (kBlockSize - 1)].load(std::memory_order_acquire) == generation;
    }

private:
    static std::atomic<std::uint32_t>& Cell(std::uint32_t slot);
    static std::atomic<std::atomic<std::uint32_t>*> blocks_[kMaxBlocks];
};
}  // namespace detail

// Proof of life of one object, for code that keeps a raw pointer next to it: copyable, free to keep after
// the object has gone, and false from then on.
class LifeMark {
public:
    LifeMark() = default;
    bool Alive() const { return detail::LifeSlots::Alive(slot_, generation_); }

private:
    friend class Object;
    LifeMark(std::uint32_t s, std::uint32_t g) : slot_(s), generation_(g) {}
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

// Base of everything a Ref can point at. Its life mark turns false when the object is destroyed, so handles
// held elsewhere read as empty afterwards instead of dangling. Objects live in the block pool.
class Object : public PooledStorage {
public:
    Object() { detail::LifeSlots::Acquire(slot_, generation_); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    LifeMark Life() const { return {slot_, generation_}; }
    // The same as a shared token, for code that keeps weak_ptrs; made on first request.
    const std::shared_ptr<char>& LifeToken() const;

protected:
    // Empties every handle to this object while it goes on living (an object replaced by another).
    void RenewLife();

private:
    // Past the first word, which the block pool uses for its free list once the object is freed: a handle
    // made from a pointer to an object that has just gone still finds its (dead) mark. The flag ends the
    // header, so a derived class's first members fill the rest of its last word.
    std::uint32_t slot_;
    std::uint32_t generation_;
    mutable bool hasToken_ = false;
};

// A non-owning handle to a GameObject or Component; empty once the target has been destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) life_ = static_cast<const Object*>(p)->Life();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.Get())) {}

    T* Get() const { return life_.Alive() ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() {
        ptr_ = nullptr;
        life_ = {};
    }

private:
    T* ptr_ = nullptr;
    LifeMark life_;
};

template <class T, class U>
Ref<T> RefCast(const Ref<U>& r) {
    return Ref<T>(dynamic_cast<T*>(r.Get()));
}

}  // namespace engine
