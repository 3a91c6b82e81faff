#include "platform/core/BlockPool.h"

#include <sanitizer/asan_interface.h>

#include <array>
#include <new>
#include <vector>

namespace qor {
namespace {

constexpr std::size_t kGrain = 16;

// The waiting blocks of each size. They are listed outside the blocks themselves, which stay
// untouched (and poisoned under AddressSanitizer) while they wait.
struct Lists {
    std::array<std::vector<void*>, BlockPool::kLargest / kGrain> waiting;
    std::size_t cached = 0;
};

// Made before any code runs and never destroyed, so that it serves every static Value, and
// reached without the check a function's static takes on each call.
union Holder {
    constexpr Holder() : lists() {}
    ~Holder() {}
    Lists lists;
};
constinit Holder holder;

Lists& lists() {
    return holder.lists;
}

// The list of blocks of a size, rounded up to the grain; 0 holds blocks of 1 to 16 bytes.
std::size_t classOf(std::size_t bytes) {
    return (bytes + kGrain - 1) / kGrain - 1;
}

}  // namespace

// Under AddressSanitizer, waiting blocks and the bytes of a block beyond the size asked for are
// poisoned, so that a use after release or past the end is caught as with the heap.
void* BlockPool::allocate(std::size_t bytes) {
    if (bytes == 0 || bytes > kLargest) {
        return ::operator new(bytes);
    }
    auto& l = lists();
    const std::size_t c = classOf(bytes);
    const std::size_t size = (c + 1) * kGrain;
    void* block = nullptr;
    if (l.waiting[c].empty()) {
        block = ::operator new(size);
    } else {
        block = l.waiting[c].back();
        l.waiting[c].pop_back();
        ASAN_UNPOISON_MEMORY_REGION(block, size);
        l.cached -= size;
    }
    ASAN_POISON_MEMORY_REGION(static_cast<char*>(block) + bytes, size - bytes);
    return block;
}

void BlockPool::release(void* block, std::size_t bytes) noexcept {
    if (block == nullptr) {
        return;
    }
    auto& l = lists();
    const std::size_t c = classOf(bytes);
    const std::size_t size = (c + 1) * kGrain;
    if (bytes == 0 || bytes > kLargest || l.cached + size > kMaxCached) {
        ASAN_UNPOISON_MEMORY_REGION(block, bytes > kLargest ? bytes : size);
        ::operator delete(block);
        return;
    }
    try {
        l.waiting[c].push_back(block);
    } catch (const std::bad_alloc&) {
        ::operator delete(block);
        return;
    }
    l.cached += size;
    ASAN_POISON_MEMORY_REGION(block, size);
}

std::size_t BlockPool::cachedBytes() noexcept {
    return lists().cached;
}

}  // namespace qor
