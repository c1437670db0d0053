#pragma once
// The wizard's six steps, numbered 1 to 6 as the step buttons show them.
// Steps I to III work on cards (Step III edits them), Step IV is the gallery
// and has no film, Steps V and VI set up and print pages.

constexpr int kFirstStep = 1;      // a new card
constexpr int kBackgroundStep = 2; // the card's background
constexpr int kEditStep = 3;       // inscriptions and pictures on the card
constexpr int kGalleryStep = 4;    // the storage of the user's works
constexpr int kLayoutStep = 5;     // cards laid out on a page
constexpr int kPrintStep = 6;      // printing or page images
constexpr int kLastStep = kPrintStep;

constexpr bool IsStep(int step) {
    return step >= kFirstStep && step <= kLastStep;
}
// Steps whose leaving takes up the current card and saves the open cards.
constexpr bool IsCardStep(int step) {
    return step >= kFirstStep && step <= kEditStep;
}
constexpr bool HasStepFilm(int step) {
    return step != kGalleryStep;
}
