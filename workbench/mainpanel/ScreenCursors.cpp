#include "ScreenCursors.h"

#include "foundation/controls/VelResourceStorage.h"

#include <array>
#include <optional>

namespace {

// Kept to the end of the process; deliberately no static destructor, which
// would free cursor pictures after the application object is gone.
std::array<std::optional<QCursor>, 4>& Cursors() {
    static auto* cursors = new std::array<std::optional<QCursor>, 4>;
    return *cursors;
}

} // namespace

void LoadScreenCursors() {
    auto& cursors = Cursors();
    cursors[crPicker] = LoadSkinCursor(QStringLiteral("crPicker"));
    cursors[crMakeLike] = LoadSkinCursor(QStringLiteral("crMakeLike"));
    cursors[crDelete] = LoadSkinCursor(QStringLiteral("crDelete"));
}

QCursor ScreenCursor(int number) {
    const auto& cursors = Cursors();
    if (number <= 0 || number >= int(cursors.size()) || !cursors[size_t(number)])
        return QCursor(Qt::ArrowCursor);
    return *cursors[size_t(number)];
}
