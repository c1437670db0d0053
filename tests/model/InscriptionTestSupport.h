#pragma once
// An inscription on a 90 x 50 mm card in a test folder, with
// a recorder of the notifications the inscription sends, and helpers that tag
// every character with its own colour so a test can see that each character
// kept its own format through an edit.

#include "TestElement.h"
#include "model/Card.h"
#include "model/elements/Element.h"
#include "model/inscriptions/CalculateImageExt.h"
#include "model/inscriptions/InscriptionElement.h"

#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

struct InscriptionOnCard : testing::Test {
    TestFolder folder;
    QStringList log;  // outlives the elements, whose recorders hear their end
    std::unique_ptr<TCard> card = std::make_unique<TCard>();
    TInscriptionElement* text = nullptr;

    InscriptionOnCard() {
        card->SetFolder(folder.mkdir("Source"));
        card->SetBounds(0, 0, 90, 50);
        text = static_cast<TInscriptionElement*>(
            card->AddChild(std::make_unique<TInscriptionElement>(), 0, false));
        text->SetBounds(10, 10, 60, 20);
        Record(*text, &log);
    }

    TInscriptionFormat& Formats() { return static_cast<TCalculateImageExt&>(text->Calculator()).Formats(); }

    // Replaces the text by the lines, typed; the caret ends after them.
    void Type(const QStringList& lines) {
        text->SetSelection(0, 0, TTextRange::kEnd, TTextRange::kEnd);
        text->DeleteSelection();
        text->TypeText(lines.join(QLatin1Char('\n')));
        log.clear();
    }

    // Gives every character the colour of its own code, so that the format of
    // each character tells which character it was made for.
    void TagEveryCharacter() {
        const QStringList lines = text->Lines();
        for (int l = 0; l < lines.size(); ++l)
            for (int c = 0; c < lines[l].size(); ++c) {
                text->SetSelection(l, c, l, c + 1);
                text->SetFontColor(TColor(lines[l][c].unicode()));
            }
        text->ClearSelection();
        log.clear();
    }

    // True when the formats run parallel to the text and every character other
    // than those in `fresh` still has the colour tagged for it.
    ::testing::AssertionResult FormatsFollowText(const QString& fresh = QString()) {
        const QStringList& lines = text->Lines();
        int total = 0;
        for (const QString& line : lines)
            total += int(line.size());
        if (Formats().Count() != total + 1)
            return ::testing::AssertionFailure()
                   << Formats().Count() << " formats for " << total << " characters";
        int entry = 1;
        for (const QString& line : lines)
            for (QChar c : line) {
                if (!fresh.contains(c) && Formats().Entry(entry).Color != TColor(c.unicode()))
                    return ::testing::AssertionFailure() << "character '" << QString(c).toStdString()
                                                         << "' has the format of another";
                ++entry;
            }
        return ::testing::AssertionSuccess();
    }
};

// Lines joined with "|", for readable comparisons.
inline std::string Joined(const QStringList& lines) {
    return lines.join(QLatin1Char('|')).toStdString();
}
