#pragma once
// The business cards the page set-up and printing benchmarks lay out, and a
// card's rendering timed as printing renders it.

#include "BenchMeasures.h"

#include "foundation/pictures/DecodedPictures.h"
#include "model/Card.h"
#include "model/CardThumbnail.h"

#include <QString>

#include <benchmark/benchmark.h>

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

// The card in the folder rendered at the resolution each round, the pictures
// decoded before the first round forgotten; reports the peak resident memory.
inline void RenderCardEachTime(benchmark::State& state, const QString& folder, int ppi) {
    std::unique_ptr<TCard> card = LoadCard(folder);
    TDecodedPictures::Shared().Clear();
    for (auto _ : state)
        benchmark::DoNotOptimize(RenderCardPicture(*card, ppi));
    state.counters["peak_MB"] = PeakResidentMegabytes();
}

} // namespace bench
