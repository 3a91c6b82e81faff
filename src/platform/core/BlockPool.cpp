/*
 * Holds the slower paths of the pool, taken when the inline calls find no waiting block, no room
 * in a list, or a size the lists don't serve. A new block gets the full size of its class, so a
 * later request of that class can reuse it whatever its exact size.
 */
#include "platform/core/BlockPool.h"

#include <cstring>
#include <new>

namespace qor {

constinit BlockPool::Lists BlockPool::lists_;

void* BlockPool::allocateFromHeap(std::size_t bytes) {
    return ::operator new(bytes);
}

void* BlockPool::allocateNew(std::size_t bytes) {
    const std::size_t size = sizeOf(classOf(bytes));
    void* block = ::operator new(size);
    // For 20 bytes the class is 1 and the block 32 bytes, so the last 12 are poisoned.
    ASAN_POISON_MEMORY_REGION(static_cast<char*>(block) + bytes, size - bytes);
    return block;
}

void BlockPool::releaseSlowly(void* block, std::size_t bytes) noexcept {
    const std::size_t c = classOf(bytes);
    const std::size_t size = sizeOf(c);
    // For 0 bytes c wraps to a huge index, so the size tests must come before the list is touched.
    // grow() comes last, so that a list grows only for a block that will be kept.
    if (bytes == 0 || bytes > kLargest || lists_.cached + size > kMaxCached ||
        !grow(lists_.waiting[c])) {
        ASAN_UNPOISON_MEMORY_REGION(block, bytes > kLargest ? bytes : size);
        ::operator delete(block);
        return;
    }
    Waiting& w = lists_.waiting[c];
    w.blocks[w.count++] = block;
    lists_.cached += size;
    ASAN_POISON_MEMORY_REGION(block, size);
}

bool BlockPool::grow(Waiting& w) noexcept {
    if (w.count < w.room) {
        return true;
    }
    const std::size_t grown = w.room == 0 ? 64 : w.room * 2;
    auto* more = static_cast<void**>(::operator new(grown * sizeof(void*), std::nothrow));
    if (more == nullptr) {
        return false;
    }
    if (w.count > 0) {
        std::memcpy(more, w.blocks, w.count * sizeof(void*));
    }
    ::operator delete(w.blocks);
    w.blocks = more;
    w.room = grown;
    return true;
}

}  // namespace qor
