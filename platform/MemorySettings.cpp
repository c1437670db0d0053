#include "MemorySettings.h"

#include <malloc.h>

namespace {

// Freed memory the allocator keeps at the top of a heap before it gives it
// back to the system, and the size from which a block gets pages of its own.
constexpr int kKeptFreeMemory = 64 << 20;
constexpr int kOwnPagesFrom = 32 << 20;

} // namespace

// Worker threads allocate and free pictures of several megabytes many times a
// second (a card at 600 dpi is 8 MB, with as many again in passing). By
// default the allocator gives such a block back to the system as soon as it
// is freed at the top of a heap, and the next picture takes its pages anew,
// one page fault at a time: rendering a card then took twice as long. The
// allocator keeps that much freed memory for the next picture instead.
void ApplyPictureMemorySettings() {
    mallopt(M_MMAP_THRESHOLD, kOwnPagesFrom);
    mallopt(M_TRIM_THRESHOLD, kKeptFreeMemory);
}
