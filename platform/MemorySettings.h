#pragma once
// How the process's allocator treats the large blocks pictures live in, set
// once at program start, before any picture or thread exists.

// Keeps freed picture memory in the process for the next picture, instead of
// handing it back to the system at once.
void ApplyPictureMemorySettings();
