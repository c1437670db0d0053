/*
 * Keeps the main panel's rectangle between runs and fits it to the desktop. The rectangle is
 * stored as one binary registry value for the current user, and reading gives nothing when that
 * value cannot be had, which FitMainPanelRect accepts as input. The work area comes from a
 * replaceable provider or else from the primary screen.
 */
#include "MainPanelPlacement.h"

#include "foundation/files/ProgramKey.h"
#include "foundation/files/lib_Registry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtEndian>

#include <algorithm>
#include <array>

namespace {

const QString kRectValue = QStringLiteral("MainPanelRect");
constexpr qsizetype kRectBytes = 16;

// The design size of the workbench, for a process without any screen.
constexpr TRect kNoScreenArea{0, 0, MainPanelBuilders::kDesignWidth, MainPanelBuilders::kDesignHeight};

std::function<TRect()>& WorkAreaProvider() {
    // Created at the first call, so a provider can be set at any time, whatever the order of
    // static initialisation.
    static std::function<TRect()> provider;
    return provider;
}

} // namespace

TRect DesktopWorkArea() {
    // A provider that is set answers before any screen is asked; setting an empty function brings
    // the screens back.
    if (const auto& provider = WorkAreaProvider())
        return provider();
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return kNoScreenArea;
    const QRect available = screen->availableGeometry();
    if (!available.isEmpty())
        return TRect::fromQRect(available);
    const QRect whole = screen->geometry();
    return whole.isEmpty() ? kNoScreenArea : TRect(0, 0, whole.width(), whole.height());
}

void SetDesktopWorkAreaProvider(std::function<TRect()> provider) { WorkAreaProvider() = std::move(provider); }

std::optional<TRect> ReadMainPanelRect() {
    std::array<uchar, kRectBytes> bytes{};
    if (!ReadRegistryBinary(RegistryRoot::CurrentUser, kProgramKey, kRectValue, bytes.data(), kRectBytes))
        return std::nullopt;
    // Number i starts at byte 4 * i, so the top edge is in bytes 4 to 7. WriteMainPanelRect must
    // keep the same order and byte order.
    const auto at = [&](int i) { return qFromLittleEndian<qint32>(bytes.data() + 4 * i); };
    return TRect(at(0), at(1), at(2), at(3));
}

void WriteMainPanelRect(const TRect& rect) {
    std::array<uchar, kRectBytes> bytes{};
    const qint32 values[4] = {rect.Left, rect.Top, rect.Right, rect.Bottom};
    for (int i = 0; i < 4; ++i)
        qToLittleEndian<qint32>(values[i], bytes.data() + 4 * i);
    WriteRegistryBinary(RegistryRoot::CurrentUser, kProgramKey, kRectValue, bytes.data(), kRectBytes);
}

TRect FitMainPanelRect(const std::optional<TRect>& stored, const TRect& workArea) {
    if (!stored || stored->IsEmpty())
        return {0, workArea.Top, std::min(kNavigatorDockWidth, workArea.Width()), workArea.Bottom};

    // Left and top are corrected first, by moving the whole rectangle, because the move can push
    // the far edges out. With a work area from 0 to 1000, a stored span of -50 to 1100 becomes 0
    // to 1150 and is then cut to 1000.
    TRect r = *stored;
    if (r.Left < workArea.Left)
        r = r.Offset(workArea.Left - r.Left, 0);
    if (r.Top < workArea.Top)
        r = r.Offset(0, workArea.Top - r.Top);
    if (r.Right > workArea.Right) {
        r.Right = workArea.Right;
        // Cutting may leave too little: 900 to 1200 is cut to 900 to 1000, and if those 100 are
        // below kFittedMinWidth, the left edge moves back to restore that width.
        if (r.Width() < kFittedMinWidth)
            r.Left = workArea.Right - kFittedMinWidth;
    }
    if (r.Bottom > workArea.Bottom) {
        r.Bottom = workArea.Bottom;
        if (r.Height() < kFittedMinHeight)
            r.Top = workArea.Bottom - kFittedMinHeight;
    }
    return r;
}
