#pragma once

#include <sanitizer/asan_interface.h>

#include <array>
#include <cstddef>

namespace qor {

// Recycles the small blocks that tables are made of (the tables themselves and the storage of
// their parts), which a decoded message makes and drops by the hundred: a block let go waits in
// a list of its size for the next table instead of going back to the heap. Blocks of more than
// kLargest bytes, and blocks beyond kMaxCached waiting bytes, use the heap directly. The quick
// paths (a block taken from or given to its list) are inline; the rest is not. Main thread only,
// like Value.
//
// Under AddressSanitizer, waiting blocks and the bytes of a block beyond the size asked for are
// poisoned, so that a use after release or past the end is caught as with the heap.
class BlockPool {
  public:
    static constexpr std::size_t kLargest = 1024;
    static constexpr std::size_t kMaxCached = std::size_t{4} << 20;

    static void* allocate(std::size_t bytes) {
        if (bytes - 1 >= kLargest) {  // 0 wraps round
            return allocateFromHeap(bytes);
        }
        const std::size_t c = classOf(bytes);
        Waiting& w = lists_.waiting[c];
        if (w.count == 0) {
            return allocateNew(bytes);
        }
        void* block = w.blocks[--w.count];
        const std::size_t size = sizeOf(c);
        lists_.cached -= size;
        ASAN_UNPOISON_MEMORY_REGION(block, size);
        ASAN_POISON_MEMORY_REGION(static_cast<char*>(block) + bytes, size - bytes);
        return block;
    }

    static void release(void* block, std::size_t bytes) noexcept {
        if (block == nullptr) {
            return;
        }
        if (bytes - 1 >= kLargest) {
            releaseSlowly(block, bytes);
            return;
        }
        const std::size_t c = classOf(bytes);
        const std::size_t size = sizeOf(c);
        Waiting& w = lists_.waiting[c];
        if (lists_.cached + size > kMaxCached || w.count == w.room) {
            releaseSlowly(block, bytes);
            return;
        }
        w.blocks[w.count++] = block;
        lists_.cached += size;
        ASAN_POISON_MEMORY_REGION(block, size);
    }

    // Bytes waiting in the lists.
    static std::size_t cachedBytes() noexcept { return lists_.cached; }

  private:
    static constexpr std::size_t kGrain = 16;

    // The waiting blocks of one size, listed outside the blocks themselves, which stay untouched
    // (and poisoned under AddressSanitizer) while they wait.
    struct Waiting {
        void** blocks = nullptr;
        std::size_t count = 0;
        std::size_t room = 0;
    };
    struct Lists {
        std::array<Waiting, kLargest / kGrain> waiting;
        std::size_t cached = 0;
    };

    // The list of blocks of a size, rounded up to the grain; 0 holds blocks of 1 to 16 bytes.
    static constexpr std::size_t classOf(std::size_t bytes) noexcept {
        return (bytes + kGrain - 1) / kGrain - 1;
    }
    static constexpr std::size_t sizeOf(std::size_t c) noexcept { return (c + 1) * kGrain; }

    [[gnu::cold]] static void* allocateFromHeap(std::size_t bytes);
    // A block for a list that holds none.
    [[gnu::noinline]] static void* allocateNew(std::size_t bytes);
    // A block the heap takes back, or one its list has no room for yet.
    [[gnu::noinline]] static void releaseSlowly(void* block, std::size_t bytes) noexcept;
    // False when no room could be had.
    static bool grow(Waiting& w) noexcept;

    // Made before any code runs and never destroyed, so that it serves every static Value.
    static constinit Lists lists_;
};

// A standard allocator over the pool, for containers.
template <class T>
struct PoolAllocator {
    using value_type = T;

    PoolAllocator() noexcept = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) { return static_cast<T*>(BlockPool::allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { BlockPool::release(p, n * sizeof(T)); }

    template <class U>
    bool operator==(const PoolAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace qor
