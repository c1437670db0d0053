#pragma once
// Small text routines: splitting a text at a separator, ASCII-only lower case,
// and decoding the bytes of a text file.

#include <QByteArray>
#include <QString>

// Splits the text at the first occurrence of the separator (a text of any
// length). False, with the outputs untouched, when the separator does not occur
// (an empty separator never occurs); otherwise left is the text before it and
// right everything after it.
bool SplitInTwo(const QString& text, const QString& separator, QString& left, QString& right);

// Split at the first two, three, four or five occurrences of the separator; the
// last part keeps any further separators. False when there are fewer
// occurrences, in which case the parts split off so far may have been set.
bool SplitInThree(const QString& text, const QString& separator, QString& p1, QString& p2, QString& p3);
bool SplitInFour(const QString& text, const QString& separator, QString& p1, QString& p2, QString& p3,
                 QString& p4);
bool SplitInFive(const QString& text, const QString& separator, QString& p1, QString& p2, QString& p3,
                 QString& p4, QString& p5);
bool SplitInSix(const QString& text, const QString& separator, QString& p1, QString& p2, QString& p3,
                QString& p4, QString& p5, QString& p6);

// Only "A" to "Z" become "a" to "z"; every other character is kept as it is.
QString LowerCaseAscii(const QString& text);

// The text of a file's bytes: UTF-8 when the bytes are valid UTF-8 (a leading
// byte-order mark is dropped), otherwise Windows-1252, so files made by other
// programs still open.
QString DecodeFileText(const QByteArray& bytes);
