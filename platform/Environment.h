#pragma once
// Where the program finds the outside world: its own folder, the temp folder,
// the registry roots, the special folders, the clock, the screen resolution and
// the administrator answer. Each can be moved by an environment variable with
// the prefix BRINDLE_, so tests never touch a real home folder:
//
//   BRINDLE_PROGRAM_DIR       the program's folder
//   BRINDLE_TEMP_DIR          the system's temp folder
//   BRINDLE_USER_REGISTRY     folder of the current-user registry hive
//   BRINDLE_MACHINE_REGISTRY  folder of the local-machine registry hive
//   BRINDLE_DESKTOP_DIR, BRINDLE_DOCUMENTS_DIR, BRINDLE_PROGRAM_FILES_DIR,
//   BRINDLE_APPDATA_DIR, BRINDLE_WINDOWS_DIR   the special folders
//   BRINDLE_CLOCK             a fixed time, ISO 8601 ("2026-01-31T12:00:00")
//   BRINDLE_SCREEN_PPI        the screen's logical pixels per inch
//   BRINDLE_SCREEN_WIDTH      the screen's width in pixels
//   BRINDLE_SCREEN_HEIGHT     the screen's height in pixels
//   BRINDLE_ADMIN             "1" or "0": whether the user has administrator rights
//   BRINDLE_THREADS           the threads long imaging and printing jobs use
//                             (platform/Workers.h); 1 keeps them on one thread

#include <QDateTime>
#include <QString>

namespace Env {

enum class SpecialFolder { Desktop, Documents, ProgramFiles, AppData, Windows };

QString programFolder();
QString systemTempFolder();
QString userRegistryFolder();
QString machineRegistryFolder();
QString specialFolder(SpecialFolder kind);
QDateTime now();
int screenPixelsPerInch();
// The primary screen's width in pixels; 0 without a screen.
int screenWidth();
// The primary screen's height in pixels; 0 without a screen.
int screenHeight();
bool isAdministrator();

} // namespace Env
