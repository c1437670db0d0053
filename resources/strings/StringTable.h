#pragma once
// The string table: every text the program shows lives in one of the headers of
// this folder, one header per topic, as a function returning the translated text.
// Texts are written exactly as the program shows them.

#include <QCoreApplication>
#include <QString>

#define BR_TEXT(text) QCoreApplication::translate("Brindle", text)
