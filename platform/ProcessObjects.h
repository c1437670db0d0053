#pragma once
// The lifetime of the program's process-wide objects (the film list, the
// screen cursors, the cards list, the printer). Each is made on first use and
// ended by EndProcessObjects, the last made first, before the application
// object goes: the program calls it as it ends, and the application object's
// end calls it for what is left (tests). None has a static destructor, which
// would run after the application object is gone.
//
// GUI thread only.

#include <memory>
#include <utility>

// Records how to end an object just made: it ends before those made earlier.
void AtProcessObjectsEnd(void (*end)());
// Ends every object made so far, the last made first.
void EndProcessObjects();

// One process-wide object of class T.
template <class T>
class TProcessObject {
public:
    // The object, made on first use.
    static T& Get() {
        if (!Slot())
            Install(std::make_unique<T>());
        return *Slot();
    }
    static bool Made() { return Slot() != nullptr; }
    // Ends the object; the next Get makes a new one.
    static void End() { delete std::exchange(Slot(), nullptr); }
    // Ends the object and puts another in its place (none: made on next use).
    static void Install(std::unique_ptr<T> object) {
        End();
        Slot() = object.release();
        if (Slot())
            AtProcessObjectsEnd(&End);
    }

private:
    static T*& Slot() {
        static T* object = nullptr;
        return object;
    }
};
