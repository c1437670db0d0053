/*
 * Keeps a line edit to a whole number within two limits. KeyPress stops typed characters that are
 * not digits, but a typed number may stand outside the limits until AsInteger is read, which
 * clamps it and rewrites the text. SetMaxValue and SetMinValue correct a text that breaks the new
 * limit at once. An empty text is left empty by all three.
 */
#include "VelElIntegerEdit.h"

#include <algorithm>
#include <limits>

TVelElIntegerEdit::TVelElIntegerEdit(QWidget* parent) : TElEdit(parent) {}

qint64 TVelElIntegerEdit::TextNumber() const {
    const QString t = text().trimmed();
    if (t.isEmpty())
        return 0;
    int i = 0;
    bool negative = false;
    if (t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+')) {
        negative = t[0] == QLatin1Char('-');
        i = 1;
    }
    if (i == t.size())
        return 0;
    qint64 n = 0;
    // While n is below the cap, n * 10 + 9 still fits in 64 bits. Later digits are then ignored,
    // but the loop runs on, because a character that is no digit must still make the whole text
    // read as 0.
    constexpr qint64 cap = std::numeric_limits<qint64>::max() / 10 - 9;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
        if (n < cap)
            n = n * 10 + (c.unicode() - u'0');
        // Past the cap the number is far beyond any limit: keep it there.
    }
    return negative ? -n : n;
}

int TVelElIntegerEdit::AsInteger() {
    qint64 n = TextNumber();
    n = std::min<qint64>(n, m_maxValue);
    n = std::max<qint64>(n, m_minValue);
    const QString shown = QString::number(n);
    if (!text().isEmpty() && text() != shown)
        setText(shown);
    return int(n);
}

void TVelElIntegerEdit::SetAsInteger(int value) {
    if (value == AsInteger())
        return;
    if (value > m_maxValue)
        value = m_maxValue;
    else if (value < m_minValue)
        value = m_minValue;
    setText(QString::number(value));
}

void TVelElIntegerEdit::SetMaxValue(int value) {
    m_maxValue = value;
    if (!text().isEmpty() && TextNumber() > value)
        setText(QString::number(value));
}

void TVelElIntegerEdit::SetMinValue(int value) {
    m_minValue = value;
    if (!text().isEmpty() && TextNumber() < value)
        setText(QString::number(value));
}

// Codes below 0x20, such as Backspace, pass through; a refused key is blanked and never reaches
// the base class.
void TVelElIntegerEdit::KeyPress(QChar& key) {
    if (key.unicode() >= 0x20 && (key < QLatin1Char('0') || key > QLatin1Char('9')))
        key = QChar();
    if (!key.isNull())
        TElEdit::KeyPress(key);
}
