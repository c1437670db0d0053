#pragma once
// What the fuzz targets that lay out text share: text layout needs fonts, and
// fonts an application of the GUI.

#include <QGuiApplication>

namespace fuzz {

// Makes the application once. It stays to the end of the process, so that
// the font caches it holds are not taken for leaks when the process ends.
inline void StartFontsApplication(int* argc, char*** argv) {
    static QGuiApplication* const app = new QGuiApplication(*argc, *argv);
    (void)app;
}

} // namespace fuzz

// The font library keeps the fonts it found in lists of its own to the end of
// the process, out of the leak checker's sight. (Defined here, not inline:
// the checker looks it up by name; each target includes this once.)
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
