#pragma once
// The memory of print runs and print-shop exports. While a job runs, and for
// a moment after the last one ended, the memory its pictures took stays in
// the process, for the pictures that follow and for a job that follows at
// once (a test sheet, then the whole run). Once no job has run for that moment,
// the pictures decoded for the cards are dropped (a card open for editing
// decodes its own again when it next renders) and the heap's free memory goes
// back to the system: the program is as small after its jobs as before them.
//
// GUI thread only; the moment is measured by the event loop.

// The moment, in milliseconds.
constexpr int kJobMemoryKeptMs = 1000;

// A print run or an export, for as long as the object lives.
class TJobMemory {
public:
    TJobMemory();
    ~TJobMemory();
    TJobMemory(const TJobMemory&) = delete;
    TJobMemory& operator=(const TJobMemory&) = delete;
};
