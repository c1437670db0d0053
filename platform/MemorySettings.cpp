#include "MemorySettings.h"

#include <malloc.h>
#include <sys/mman.h>

#include <cstdint>
#include <limits>

namespace {

// Freed memory the allocator keeps at the top of a heap before it gives it
// back to the system, and the size from which a block gets pages of its own.
constexpr int kKeptFreeMemory = 64 << 20;
constexpr int kOwnPagesFrom = 32 << 20;
// The huge page of x86-64, and the smallest block that is advised to use them.
constexpr uintptr_t kHugePage = uintptr_t(2) << 20;
constexpr size_t kHugePagesFrom = size_t(4) << 20;

// Whether the settings were made: a process that did not make them (a test)
// keeps the allocator's own.
bool g_applied = false;

} // namespace

// Worker threads allocate and free pictures of several megabytes many times a
// second (a card at 600 dpi is 8 MB, with as many again in passing). By
// default the allocator gives such a block back to the system as soon as it
// is freed at the top of a heap, and the next picture takes its pages anew,
// one page fault at a time: rendering a card then took twice as long. The
// allocator keeps that much freed memory for the next picture instead.
//
// By default every thread that allocates while another one does gets a heap
// of its own, each keeping that much freed memory at its top, and only the
// main heap's free memory can be given back to the system. A print on eight
// threads then kept the peak of every heap after it ended, and a long export
// grew as more heaps filled: 1,000 cards took half as much again as 10. Every
// thread shares the main heap instead. The workers allocate a few blocks a
// picture, not a pixel, and take small blocks from a cache of their own
// without a lock; with the heap keeping what a job frees (KeepFreedMemory),
// printing and rendering are as fast.
void ApplyPictureMemorySettings() {
    mallopt(M_MMAP_THRESHOLD, kOwnPagesFrom);
    mallopt(M_TRIM_THRESHOLD, kKeptFreeMemory);
    mallopt(M_ARENA_MAX, 1);
    g_applied = true;
}

// A job on eight threads frees a few hundred megabytes of pictures at a time,
// far more than the heap keeps otherwise: the next pictures took their pages
// anew, and a print of ten cards repeated at once took half as long again.
void KeepFreedMemory() {
    if (g_applied)
        mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
}

void ReturnFreeMemoryToSystem() {
    if (g_applied)
        mallopt(M_TRIM_THRESHOLD, kKeptFreeMemory);
    malloc_trim(0);
}

// The first print of a session writes every picture into memory the process
// has never touched, and the system supplies it a page fault per 4 KB: on 8
// threads those faults were half the time of printing ten cards. Huge pages
// take 512 times fewer. Only the whole huge pages inside the block are
// advised; the allocator's other blocks around it are not touched. Where the
// system has no huge pages the advice is ignored.
void AdviseLargePictureBlock(void* block, size_t bytes) {
    if (bytes < kHugePagesFrom)
        return;
    const uintptr_t start = reinterpret_cast<uintptr_t>(block);
    const uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
    const uintptr_t end = (start + bytes) & ~(kHugePage - 1);
    if (end > first)
        madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}
