#pragma once

#include <cstddef>
#include <new>

// Under the address checker every block comes from the general heap, so use after free and overruns are
// still found there.
#if defined(__SANITIZE_ADDRESS__)
#define VREN_HEAP_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VREN_HEAP_CHECKED 1
#endif
#endif

namespace engine {

// Storage for the engine's many small, long-lived objects (game objects, components, tweens, routines and
// their frames): blocks in size classes of whole cache lines, cut in address order from large slabs, so
// objects made one after another sit one after another and a frame loop over them reads memory in
// order. Freed blocks are kept for the next object of their class. Safe from any thread.
namespace block_pool {
inline constexpr std::size_t kLine = 64;
// Larger blocks come from the general heap.
inline constexpr std::size_t kLargest = 1024;
#ifdef VREN_HEAP_CHECKED
inline constexpr bool kPooling = false;
#else
inline constexpr bool kPooling = true;
#endif

// Blocks are aligned to a cache line; a stricter alignment goes to the general heap.
void* Allocate(std::size_t size, std::size_t align = kLine);
void Free(void* p, std::size_t size, std::size_t align = kLine) noexcept;
}  // namespace block_pool

// Mixed into a class (as a base) to give it and everything derived from it pooled storage. Deleting through
// a base pointer needs a virtual destructor, which passes the real size back.
struct PooledStorage {
    static void* operator new(std::size_t size) { return block_pool::Allocate(size); }
    static void* operator new(std::size_t size, std::align_val_t a) {
        return block_pool::Allocate(size, static_cast<std::size_t>(a));
    }
    static void operator delete(void* p, std::size_t size) noexcept { block_pool::Free(p, size); }
    static void operator delete(void* p, std::size_t size, std::align_val_t a) noexcept {
        block_pool::Free(p, size, static_cast<std::size_t>(a));
    }
};

}  // namespace engine
