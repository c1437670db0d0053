#pragma once
// How the process's allocator treats the large blocks pictures live in: the
// settings made once at program start, before any picture or thread exists,
// the advice given for each large block, and the memory handed back to the
// system when a long job is over.

#include <cstddef>

// Keeps freed picture memory in the process for the next picture, instead of
// handing it back to the system at once, in one heap for every thread.
void ApplyPictureMemorySettings();

// From now on the heap keeps every block freed for the blocks that follow:
// while a print or an export runs, its pictures take the memory of those
// before them instead of pages new to the process. Until
// ReturnFreeMemoryToSystem; nothing in a process without the settings above.
void KeepFreedMemory();
// Hands the memory the heap keeps free back to the system, and keeps no more
// than the settings above from now on.
void ReturnFreeMemoryToSystem();

// Asks the system to back the block of a large picture with huge pages where
// it can: a 600-dpi card takes its first touch in a few hundred faults
// instead of thousands. Blocks under a few megabytes are left alone.
void AdviseLargePictureBlock(void* block, size_t bytes);
