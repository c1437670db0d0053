#pragma once
// The recycle bin on the main workbench while Step III is shown: a small bin
// picture ("recycle_bin_holder") onto which elements are dragged with the
// right mouse button (Step3Controller.h) to move them into the storage's
// recycle-bin folder. The user drags the bin with the left button to another
// place, which is remembered (current user, maker's key, "RecycleBinTL": left
// and top in the workbench's client coordinates as two little-endian 32-bit
// integers), and double-clicks it to browse the recycle-bin folder in the
// gallery.
//
// The workbench window is reached through ModelHooks().workbench.window;
// without one the bin is not shown.
//
// GUI thread only.

#include <QPoint>
#include <QSize>
#include <QString>

class QWidget;

// Creates the bin, owned by the owner (the Step III panel), puts it on the
// workbench at its remembered place and shows it. A bin already there is
// placed and shown again.
void ShowRecycleBin(QWidget* owner);
// Hides the bin when it is there.
void HideRecycleBin();
// The bin on the workbench; none when there is none.
QWidget* FindRecycleBin();

// The registry value of the bin's place.
inline const QString kRecycleBinValue = QStringLiteral("RecycleBinTL");
// The bin's first place: this far above the workbench's control panel.
constexpr int kRecycleBinMarginAboveControls = 100;
// The bin's place inside a parent of the size: negative coordinates become 0,
// a bin sticking out on the right or at the bottom moves left or up.
QPoint FitRecycleBin(QPoint topLeft, QSize bin, QSize parent);
