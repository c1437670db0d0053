#pragma once
// How the process's allocator treats the large blocks pictures live in: the
// settings made once at program start, before any picture or thread exists,
// and the advice given for each large block.

#include <cstddef>

// Keeps freed picture memory in the process for the next picture, instead of
// handing it back to the system at once.
void ApplyPictureMemorySettings();

// Asks the system to back the block of a large picture with huge pages where
// it can: a 600-dpi card takes its first touch in a few hundred faults
// instead of thousands. Blocks under a few megabytes are left alone.
void AdviseLargePictureBlock(void* block, size_t bytes);
