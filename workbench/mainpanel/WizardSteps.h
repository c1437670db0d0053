#pragma once
// The wizard's six steps, numbered 1 to 6 as the step buttons show them.
// Steps I to III work on cards (Step III edits them), Step IV is the gallery
// and has no film, Steps V and VI set up and print pages.

constexpr int kFirstStep = 1;
constexpr int kEditStep = 3;
constexpr int kGalleryStep = 4;
constexpr int kLastStep = 6;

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
