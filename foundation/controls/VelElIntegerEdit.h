#pragma once
// TVelElIntegerEdit: a field for a whole number between MinValue and
// MaxValue. It takes digits only (typed or pasted; no minus sign). Reading
// AsInteger brings the text into the range: a number beyond a limit reads as
// that limit, and the text shows it.

#include "ElEdit.h"

class TVelElIntegerEdit : public TElEdit {
    Q_OBJECT
public:
    explicit TVelElIntegerEdit(QWidget* parent = nullptr);

    // The text as a number within [MinValue, MaxValue] (MaxValue applied
    // first, so MinValue wins when the limits cross); text that is no number
    // reads as 0 before the limits. A text that differs from the result and
    // is not empty is replaced by it.
    int AsInteger();
    // Writes the value, held to the limits, unless it equals AsInteger.
    void SetAsInteger(int value);

    int MinValue() const { return m_minValue; }
    void SetMinValue(int value);
    int MaxValue() const { return m_maxValue; }
    void SetMaxValue(int value);

protected:
    void KeyPress(QChar& key) override;
    bool Filtering() const override { return true; }

private:
    // The text as a number; 0 when it is none; a number beyond the 64-bit
    // range is held at its bound.
    qint64 TextNumber() const;

    int m_minValue = 0;
    int m_maxValue = 100;
};
