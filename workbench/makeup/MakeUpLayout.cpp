/*
 * Turns printer metrics and a card's millimetres into the pixel figures that page layouts work
 * with. CardSizeInPixels first has HasRealCardSize rule out unusable sizes, then converts each
 * axis at its own resolution.
 */
#include "MakeUpLayout.h"

#include "foundation/lib_MeasurementConvert.h"

#include <cmath>

TLayoutArea UsableArea(const TPrinterMetrics& metrics) {
    // The offsets are taken off twice, so the far edges are assumed to have the same unprintable
    // margin as the near ones.
    const int millimetre = MmToPixels(1, metrics.DpiX);
    return {metrics.OffsetX + kCardGap, metrics.OffsetY + kCardGap,
            metrics.PhysicalWidth - 2 * metrics.OffsetX - 2 * kCardGap - millimetre,
            metrics.PhysicalHeight - 2 * metrics.OffsetY - 2 * kCardGap - millimetre};
}

bool HasRealCardSize(const TMakeUpJob& job) {
    const auto real = [](double mm) { return std::isfinite(mm) && mm > 0 && mm <= kMaxCardMm; };
    return real(job.Width) && real(job.Height);
}

bool CardSizeInPixels(const TMakeUpJob& job, const TPrinterMetrics& metrics, int& width, int& height) {
    width = 0;
    height = 0;
    if (!HasRealCardSize(job) || metrics.DpiX <= 0 || metrics.DpiY <= 0)
        return false;
    width = MmToPixels(job.Width, metrics.DpiX);
    height = MmToPixels(job.Height, metrics.DpiY);
    return width > 0 && height > 0;
}

bool AllJobsSameSize(const TMakeUpJobList& jobs) {
    for (int i = 1; i < jobs.Count(); ++i) {
        // The doubles are compared exactly, so widths of 85 and 85.001 are different sizes.
        if (jobs.GetJob(i).Width != jobs.GetJob(0).Width || jobs.GetJob(i).Height != jobs.GetJob(0).Height)
            return false;
    }
    return true;
}
