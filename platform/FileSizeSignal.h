#pragma once
// A write past the limit a user may set on the size of files (ulimit -f)
// raises SIGXFSZ, which ends the process on the spot, without a word and with
// the work half written. Each program ignores it at start instead: such a
// write then fails with EFBIG, as one on a full disk fails with ENOSPC, and
// the program tells it as it tells a full disk.

void IgnoreFileSizeSignal();
