/*
 * Replaces the plain and array forms of global operator new and delete so that each block they
 * hand out is counted at its usable size. It keeps the bytes held now and the highest count seen.
 * resetHeapPeak lowers the peak to what is held, so heapPeak read after a step, minus heapPeak
 * read right after the reset, gives the step's highest extra heap.
 */
#include "bench/heap_meter.h"

#include <malloc.h>

#include <cstdlib>
#include <new>

namespace {

std::size_t held = 0;
std::size_t peak = 0;

void* take(std::size_t size) {
    // A zero size still asks for one byte, so operator new never returns null for it.
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    // The usable size, not the size asked, so give subtracts exactly what take added for the same
    // block.
    held += malloc_usable_size(block);
    peak = held > peak ? held : peak;
    return block;
}

void give(void* block) noexcept {
    if (block != nullptr) {
        held -= malloc_usable_size(block);
        std::free(block);
    }
}

}  // namespace

void* operator new(std::size_t size) {
    return take(size);
}
void* operator new[](std::size_t size) {
    return take(size);
}
void operator delete(void* block) noexcept {
    give(block);
}
void operator delete[](void* block) noexcept {
    give(block);
}
void operator delete(void* block, std::size_t) noexcept {
    give(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    give(block);
}

namespace bench {

std::size_t heapPeak() {
    return peak;
}

void resetHeapPeak() {
    peak = held;
}

}  // namespace bench
