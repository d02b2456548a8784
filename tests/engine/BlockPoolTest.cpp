/*
 * Checks the block pool through its raw Allocate and Free calls and through classes derived from
 * PooledStorage. Free takes the size as well as the pointer, so the tests keep or recompute the
 * size of each block they return. Blocks are grouped in size classes, and a freed block serves a
 * later request of its own class. The two tests that rely on reuse are skipped when kPooling is
 * off, while alignment, overlap and threading are checked in both kinds of build.
 */
#include "engine/BlockPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

using namespace engine;

namespace {

// An integer address allows the remainder and distance arithmetic below, which isn't defined for
// pointers into different blocks.
std::uintptr_t Addr(const void* p) {
    return reinterpret_cast<std::uintptr_t>(p);
}

TEST(BlockPool, BlocksOfEverySizeAreLineAlignedAndDoNotOverlap) {
    // Includes sizes just below, at and just above 64 and 1024, where an error in rounding would
    // show first.
    const std::size_t sizes[] = {1, 8, 63, 64, 65, 200, 700, 1023, 1024, 1025, 5000};
    struct Live {
        unsigned char* p;
        std::size_t size;
        unsigned char fill;
    };
    std::vector<Live> live;
    unsigned char fill = 1;
    for (int round = 0; round < 40; ++round)
        for (std::size_t size : sizes) {
            auto* p = static_cast<unsigned char*>(block_pool::Allocate(size));
            ASSERT_EQ(Addr(p) % block_pool::kLine, 0u) << size;
            std::memset(p, fill, size);
            live.push_back({p, size, fill});
            // Runs from 1 to 250 and wraps to 1, so it is never 0 and two blocks allocated in a
            // row carry different patterns.
            fill = static_cast<unsigned char>(fill % 250 + 1);
        }
    // Every block still holds its own pattern: none was handed out twice or overlaps another.
    for (const Live& l : live)
        for (std::size_t i = 0; i < l.size; ++i) ASSERT_EQ(l.p[i], l.fill) << l.size << " at " << i;
    // With the blocks in address order, comparing each end with the next start is enough to rule
    // out an overlap between any two.
    std::sort(live.begin(), live.end(), [](const Live& a, const Live& b) { return a.p < b.p; });
    for (std::size_t i = 1; i < live.size(); ++i) EXPECT_LE(Addr(live[i - 1].p) + live[i - 1].size, Addr(live[i].p));
    for (const Live& l : live) block_pool::Free(l.p, l.size);
}

TEST(BlockPool, ObjectsMadeInARowSitInAddressOrderAndFreedBlocksAreReused) {
    if (!block_pool::kPooling) GTEST_SKIP() << "blocks come from the general heap in this build";
    constexpr std::size_t kSize = 960;  // a class of its own: nothing else here uses 897 to 960 bytes
    std::vector<void*> blocks;
    for (int i = 0; i < 200; ++i) blocks.push_back(block_pool::Allocate(kSize));
    int inOrder = 0;
    // Counts neighbours exactly one block apart. 200 blocks make 199 pairs, so the bound of 190
    // allows nine breaks in the sequence.
    for (std::size_t i = 1; i < blocks.size(); ++i) inOrder += Addr(blocks[i]) == Addr(blocks[i - 1]) + kSize;
    EXPECT_GE(inOrder, 190) << "a slab boundary or a few reused blocks at most";
    void* freed = blocks[57];
    block_pool::Free(freed, kSize);
    void* other = block_pool::Allocate(100);
    EXPECT_NE(other, freed) << "a block is reused only within its class";
    // 950 bytes round up to the same class as 960, so the block just freed comes back.
    void* again = block_pool::Allocate(kSize - 10);
    EXPECT_EQ(again, freed);
    // The slot takes the block back so that the last loop frees it once, with kSize, which names
    // the same class as the 950 it was asked for.
    blocks[57] = again;
    block_pool::Free(other, 100);
    for (void* b : blocks) block_pool::Free(b, kSize);
}

// The virtual destructor is essential: without it, deleting a Big through a Base pointer would be
// undefined, and the size of the real type would not be known.
struct Base : PooledStorage {
    virtual ~Base() = default;
    char small[8] = {};
};
// The array puts Big well over 600 bytes, far from the size of Base, so the two fall into
// different classes.
struct Big : Base {
    char data[600] = {};
};

TEST(BlockPool, DeletingThroughABaseReturnsTheBlockToTheClassOfTheRealType) {
    if (!block_pool::kPooling) GTEST_SKIP() << "blocks come from the general heap in this build";
    Base* b = new Big;
    void* where = b;
    delete b;
    // The block goes back to the big objects' class, not to the class of the pointer's type.
    Big* again = new Big;
    EXPECT_EQ(static_cast<void*>(again), where);
    Base* small = new Base;
    EXPECT_NE(static_cast<void*>(small), where);
    delete again;
    delete small;
}

TEST(BlockPool, ThreadsAllocatingAndFreeingAtOnceNeverShareABlock) {
    constexpr int kThreads = 4, kRounds = 20000;
    std::vector<std::thread> threads;
    // Each thread writes only its own element and the main thread reads after the joins, so no
    // lock is needed.
    std::vector<int> faults(kThreads, 0);
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t, &faults] {
            std::vector<unsigned char*> mine;
            for (int i = 0; i < kRounds; ++i) {
                const std::size_t size = 64 + (i % 3) * 64;
                auto* p = static_cast<unsigned char*>(block_pool::Allocate(size));
                // The fill differs per thread, 1 to 4, so a block shared with another thread shows
                // up as a foreign byte.
                std::memset(p, t + 1, size);
                mine.push_back(p);
                if (mine.size() > 32) {
                    unsigned char* old = mine.front();
                    mine.erase(mine.begin());
                    // The list holds 33 blocks here, so its front comes from round i - 32. At i =
                    // 40 that is round 8, and 64 + (8 % 3) * 64 = 192 bytes.
                    const std::size_t oldSize = 64 + ((i - 32) % 3) * 64;
                    for (std::size_t k = 0; k < oldSize; ++k) faults[t] += old[k] != t + 1;
                    block_pool::Free(old, oldSize);
                }
            }
            // 32 blocks remain, from rounds 19968 to 19999. Entry j belongs to round kRounds - 32
            // + j, from which its size is worked out again.
            for (std::size_t j = 0; j < mine.size(); ++j)
                block_pool::Free(mine[j], 64 + ((kRounds - mine.size() + j) % 3) * 64);
        });
    for (auto& th : threads) th.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(faults[t], 0) << "thread " << t;
}

}  // namespace
