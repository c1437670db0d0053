#pragma once
// Key filters for number fields, Enter as the key that applies a field, and
// the transparent look of a field over a skinned panel.
//
// A form creates a filter with itself as owner and points a field's
// OnKeyPress at it; several fields may share one filter. Where Enter applies,
// the field's OnKeyDown is ConvertEditEnterKey and its OnExit the form's
// apply handler. Filters see typed and pasted characters alike; editing keys
// such as Backspace never reach them, and control characters pass them.

#include "ControlTypes.h"

#include <QObject>

class TElEdit;

// Digits and one decimal separator (".").
class TConvertElEditToFloatEdit : public QObject {
    Q_OBJECT
public:
    explicit TConvertElEditToFloatEdit(QObject* owner = nullptr) : QObject(owner) {}
    void KeyPress(QObject* sender, QChar& key) const;
    // KeyPress as an event to assign to a field.
    TKeyPressEvent Handler() const;
};

// Digits only.
class TConvertElEditToIntegerEdit : public QObject {
    Q_OBJECT
public:
    explicit TConvertElEditToIntegerEdit(QObject* owner = nullptr) : QObject(owner) {}
    void KeyPress(QObject* sender, QChar& key) const;
    TKeyPressEvent Handler() const;
};

// The decimal separator of the program's number texts.
constexpr char16_t kDecimalSeparator = u'.';

// Enter calls the field's OnExit handler with the field as sender, so the
// value is applied exactly as when the field is left; other keys pass.
void ConvertEditEnterKey(QObject* sender, int& key, Qt::KeyboardModifiers shift);

// Gives the field a picture of what its parent shows behind it, so that the
// field looks like part of the skinned panel.
void MakeEditTransparent(TElEdit* edit);
