#pragma once
// While a new element follows the pointer and waits for the click that
// places it (after a double click in the gallery, a paste, a dropped file),
// a note beside the pointer says so, and Escape gives the element up.
//
// The guide shows its note from its making and hides it when freed; its
// owner frees it with the drag (as a child of the drag's floating window).
// Escape, in any of the program's windows, is taken from them and reported
// after the present event, so the report may free the guide.
//
// GUI thread only.

#include <QObject>
#include <QPoint>
#include <QString>

#include <functional>
#include <memory>

class THintsWindow;

class TPlacementGuide : public QObject {
    Q_OBJECT
public:
    TPlacementGuide(QObject* parent, const QString& note, std::function<void()> cancel);
    ~TPlacementGuide() override;

    // Shows the note beside the pointer at the screen point: above it and to
    // its right, clear of what hangs from the pointer, kept on the screen.
    void Follow(QPoint pointer);
    // The note's window (shown while the guide lives).
    THintsWindow* Note() const { return m_note.get(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_text;
    std::unique_ptr<THintsWindow> m_note;
    std::function<void()> m_cancel;
};
