#include "ProcessObjects.h"

#include <QCoreApplication>

#include <algorithm>
#include <vector>

namespace {

// Kept to the end of the process, so that no static destructor runs.
std::vector<void (*)()>& Ends() {
    static auto* ends = new std::vector<void (*)()>;
    return *ends;
}

} // namespace

void AtProcessObjectsEnd(void (*end)()) {
    auto& ends = Ends();
    ends.erase(std::remove(ends.begin(), ends.end(), end), ends.end());
    ends.push_back(end);
    static bool atApplicationEnd = false;
    if (!atApplicationEnd && QCoreApplication::instance()) {
        qAddPostRoutine(EndProcessObjects);
        atApplicationEnd = true;
    }
}

void EndProcessObjects() {
    auto& ends = Ends();
    // An object's end may make another, which then ends first.
    while (!ends.empty()) {
        void (*end)() = ends.back();
        ends.pop_back();
        end();
    }
}
