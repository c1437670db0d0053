#pragma once
// The business cards the page set-up and printing benchmarks lay out.

#include "model/Card.h"

#include <QString>

#include <memory>

namespace bench {

// A new 85 x 55 mm business card "Card <number>" in the storage's works, its
// background the picture stretched over it, without a background colour; not
// saved yet.
inline std::unique_ptr<TCard> CardWithBackground(int number, const QString& background) {
    std::unique_ptr<TCard> card = CreateNewCard(QStringLiteral("Card %1").arg(number), QStringLiteral("businesscard"));
    card->SetBounds(0, 0, 85, 55);
    card->SetColorEnabled(false);
    card->SetBackgroundPicture(background);
    card->SetBackgroundStretch(true);
    card->SetBackgroundEnabled(true);
    return card;
}

} // namespace bench
