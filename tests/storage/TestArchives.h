#pragma once
// The test archives live with the shared test helpers.
#include "tests/support/TestArchives.h"
