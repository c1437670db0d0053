#pragma once
// The HTML of a help text or site map as its view reads it. A body comes from
// the site's files, and the rich-text reader and its layout take time that
// grows with the square of how deep elements nest and how many items a list
// holds, and doubles with every table nested in a cell. So a body is written
// out again before it is read, in a form that takes time in proportion to its
// length:
// - only the elements of rich texts are kept: the tags of others are dropped
//   and their text stays; titles, style sheets and scripts go whole;
// - every element is closed where it ends; rows stand only in tables and cells
//   only in rows (a cell outside a table loses its tags, text between a
//   table's cells goes);
// - an element nested deeper than kMaxBodyNesting loses its tags, and so does
//   a table inside kMaxBodyTableNesting others (the text of its cells stays);
// - a list keeps kMaxBodyListItems items: the text of later ones joins the
//   last one;
// - a word longer than kMaxBodyWordLength characters may break after every
//   kMaxBodyWordLength of them (an invisible zero-width space is put there).
// Attributes are kept, quoted anew; text is kept as it stands, with "<" and
// ">" written as entities.
#include <QString>

class QTextDocument;

constexpr int kMaxBodyNesting = 32;
constexpr int kMaxBodyTableNesting = 4;
constexpr int kMaxBodyListItems = 100;
constexpr int kMaxBodyWordLength = 200;

QString SafeBodyHtml(const QString& html);

// Plain text (the lines drawn over a picture) with the same breaks in its
// long words.
QString WithWordBreaks(const QString& text);

// How deep the document's tables nest: 0 without tables, 1 for tables in none.
int TableNesting(const QTextDocument& document);
