/*
 * Keeps the cursors in one process-wide array indexed by cursor number; loading fills slots 1 to
 * 3, and lookups return copies.
 */
#include "ScreenCursors.h"

#include "foundation/controls/VelResourceStorage.h"
#include "platform/ProcessObjects.h"

#include <array>
#include <optional>

namespace {

using TScreenCursors = std::array<std::optional<QCursor>, 4>;

TScreenCursors& Cursors() { return TProcessObject<TScreenCursors>::Get(); }

} // namespace

void LoadScreenCursors() {
    auto& cursors = Cursors();
    cursors[crPicker] = LoadSkinCursor(QStringLiteral("crPicker"));
    cursors[crMakeLike] = LoadSkinCursor(QStringLiteral("crMakeLike"));
    cursors[crDelete] = LoadSkinCursor(QStringLiteral("crDelete"));
}

QCursor ScreenCursor(int number) {
    const auto& cursors = Cursors();
    // The range test must come before the indexing: -1 cast to size_t would reach far outside the
    // four slots.
    if (number <= 0 || number >= int(cursors.size()) || !cursors[size_t(number)])
        return QCursor(Qt::ArrowCursor);
    return *cursors[size_t(number)];
}
