#include "lib_ObjectStack.h"

#include "Errors.h"

namespace detail {

void PopOfEmptyObjectStack() {
    throw EAssertionFailed(QStringLiteral("Pop of an empty object stack"));
}

} // namespace detail
