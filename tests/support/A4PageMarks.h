#pragma once
// The page marks of a common A4 sheet for the tests and benchmarks of the page
// layout: ten 85 x 54 mm cards in two columns and five rows, 10 mm apart side
// by side, the first at 15 x 13.5 mm. As the lines of a page-marks file and
// as the record such a file loads into.

#include "workbench/makeup/PageMarks.h"

#include <QStringList>

#include <algorithm>

// The lines of the sheet's page-marks file.
inline QStringList A4SheetLines() {
    return {"PageMarksFormat=1.0", "Name=Cards 85 x 54", "Producer=Maker", "Place=Maker", "PaperSize=9",
            "Measure=mm",          "PaperWidth=210",     "PaperHeight=297", "CardWidth=85", "CardHeight=54",
            "Rows=5",              "Cols=2",             "SpaceRows=0",     "SpaceCols=10", "BaseX=15",
            "BaseY=13.5"};
}

// The sheet's lines with some of them replaced (by key) or added ("Rows=3").
inline QStringList A4SheetLinesWith(const QStringList& changes) {
    QStringList lines = A4SheetLines();
    for (const QString& change : changes) {
        const QString key = change.section('=', 0, 0) + '=';
        auto it = std::find_if(lines.begin(), lines.end(), [&](const QString& l) { return l.startsWith(key); });
        if (it != lines.end())
            *it = change;
        else
            lines.append(change);
    }
    return lines;
}

// The sheet's positions as its file gives them (without names or a file).
inline TPaperMark A4SheetMark() {
    TPaperMark mark;
    mark.Measure = QStringLiteral("mm");
    mark.PaperSize = 9;
    mark.PaperWidth = 210;
    mark.PaperHeight = 297;
    mark.CardWidth = 85;
    mark.CardHeight = 54;
    mark.Rows = 5;
    mark.Cols = 2;
    mark.SpaceCols = 10;
    mark.BaseX = 15;
    mark.BaseY = 13.5;
    return mark;
}
