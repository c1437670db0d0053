/*
 * Throws for the stack template, whose header thus needs no platform/Errors.h.
 */
#include "lib_ObjectStack.h"

#include "platform/Errors.h"

namespace detail {

void PopOfEmptyObjectStack() {
    throw EAssertionFailed(QStringLiteral("Pop of an empty object stack"));
}

} // namespace detail
