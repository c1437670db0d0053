#pragma once
// The first-card journey, shared by its test and its benchmark: from the
// first start a new business card, a background picture from the gallery
// tiled and toned in Step II, in Step III an inscription typed in two fonts and
// sizes and a picture from the gallery given a shape and a shadow, each change
// undone and redone, then ten on an A4 page in Step V, printed in Step VI to
// the PDF printer with crop marks, and the program closed.
//
// It runs inside a journey's world (JourneyWorld), with the program in this
// process (RunProgram); what it meets on the way it reports as test failures.

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <QtGlobal>

#include <functional>

struct FirstCardOutcome {
    // The program's exit code.
    int exitCode = -1;
    // The PDF the printer wrote; empty when the journey did not get there.
    QString pdf;
    // Milliseconds from the program's start to the PDF written (the printer's
    // message naming it), for the benchmark.
    qint64 msToPdf = -1;
    // The page as the program draws it at kSheetDpi, crop marks included.
    QImage sheet;
    // The page at kCardDpi with its crop marks and without them.
    QImage marked, unmarked;
    // The card as it renders itself at kCardDpi, and where the page shows it
    // (in pixels of the page at kCardDpi, one for each copy).
    QImage card;
    QList<QRect> cardPlaces;
    // Where the typed words lie on the card, in the card picture's pixels.
    QRect words;
    // What the user typed: the inscription's first and second line.
    QString firstWords, secondWords;

    static constexpr int kSheetDpi = 50;
    static constexpr int kCardDpi = 150;
};

// Runs the journey up to the written PDF and the program's end. The shot, when
// given, saves what the screen shows at the journey's stages by name. Without
// the checks' pictures (a benchmark) the outcome's pictures and places stay
// empty.
FirstCardOutcome RunFirstCardJourney(const std::function<void(const QString& name)>& shot = {},
                                     bool withPicturesForChecks = true);
