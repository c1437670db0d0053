#pragma once
// Drawing that survives the failures a picture may meet: a picture that will
// not decode, a file that cannot be read, memory that cannot be had. Any other
// failure (a broken Check among them) is a fault and travels on to the crash
// reporter.

#include "platform/Bitmap.h"
#include "platform/Errors.h"

#include <new>
#include <utility>

// Runs draw; true when it finished, false when a picture failure cut it short.
template <typename Draw>
bool DrawDespitePictureFailures(Draw&& draw) {
    try {
        std::forward<Draw>(draw)();
        return true;
    } catch (const EInvalidGraphic&) {
    } catch (const EOutOfMemory&) {
    } catch (const EStreamError&) {
    } catch (const std::bad_alloc&) {
    }
    return false;
}
