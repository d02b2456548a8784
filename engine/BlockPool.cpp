#include "engine/BlockPool.h"

#include <mutex>

namespace engine::block_pool {
namespace {

constexpr std::size_t kClasses = kLargest / kLine;
constexpr std::size_t kSlab = 64 * 1024;

void* FromHeap(std::size_t size, std::size_t align) {
    return ::operator new(size, std::align_val_t{align < kLine ? kLine : align});
}
void ToHeap(void* p, std::size_t align) noexcept {
    ::operator delete(p, std::align_val_t{align < kLine ? kLine : align});
}

#ifndef VREN_HEAP_CHECKED
struct Pools {
    std::mutex mutex;
    void* free[kClasses] = {};  // each freed block holds the next one in its first word
    char* cursor[kClasses] = {};
    char* end[kClasses] = {};
};
// Never destroyed: objects freed by static destructors at exit still find it. Slabs are kept for the life
// of the process and reused; they are not handed back to the system.
Pools& Get() {
    static Pools* pools = new Pools;
    return *pools;
}

bool Pooled(std::size_t size, std::size_t align) {
    return size <= kLargest && align <= kLine;
}
std::size_t ClassOf(std::size_t size) {
    return size == 0 ? 0 : (size - 1) / kLine;
}
#endif

}  // namespace

#ifdef VREN_HEAP_CHECKED
void* Allocate(std::size_t size, std::size_t align) {
    return FromHeap(size, align);
}
void Free(void* p, std::size_t, std::size_t align) noexcept {
    if (p) ToHeap(p, align);
}
#else
void* Allocate(std::size_t size, std::size_t align) {
    if (!Pooled(size, align)) return FromHeap(size, align);
    const std::size_t c = ClassOf(size);
    const std::size_t bytes = (c + 1) * kLine;
    Pools& pools = Get();
    std::lock_guard lock(pools.mutex);
    if (void* p = pools.free[c]) {
        pools.free[c] = *static_cast<void**>(p);
        return p;
    }
    if (pools.end[c] - pools.cursor[c] < static_cast<std::ptrdiff_t>(bytes)) {
        auto* slab = static_cast<char*>(::operator new(kSlab, std::align_val_t{kLine}));
        pools.cursor[c] = slab;
        pools.end[c] = slab + kSlab - kSlab % bytes;
    }
    void* p = pools.cursor[c];
    pools.cursor[c] += bytes;
    return p;
}

void Free(void* p, std::size_t size, std::size_t align) noexcept {
    if (!p) return;
    if (!Pooled(size, align)) return ToHeap(p, align);
    const std::size_t c = ClassOf(size);
    Pools& pools = Get();
    std::lock_guard lock(pools.mutex);
    *static_cast<void**>(p) = pools.free[c];
    pools.free[c] = p;
}
#endif

}  // namespace engine::block_pool
