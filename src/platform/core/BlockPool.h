#pragma once

#include <cstddef>

namespace qor {

// Recycles the small blocks that tables are made of (the tables themselves and the storage of
// their parts), which a decoded message makes and drops by the hundred: a block let go waits in
// a list of its size for the next table instead of going back to the heap. Blocks of more than
// kLargest bytes, and blocks beyond kMaxCached waiting bytes, use the heap directly. Main thread
// only, like Value.
class BlockPool {
  public:
    static constexpr std::size_t kLargest = 1024;
    static constexpr std::size_t kMaxCached = std::size_t{4} << 20;

    static void* allocate(std::size_t bytes);
    static void release(void* block, std::size_t bytes) noexcept;
    // Bytes waiting in the lists.
    static std::size_t cachedBytes() noexcept;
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
