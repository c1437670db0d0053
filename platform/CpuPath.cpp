/*
 * Combines a processor check made once with an adjustable process-wide limit.
 */
#include "CpuPath.h"

#include <algorithm>
#include <atomic>

namespace {

CpuPath Detect() {
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f"))
        return CpuPath::Avx512;
    if (__builtin_cpu_supports("avx2"))
        return CpuPath::Avx2;
    return CpuPath::Plain;
}

std::atomic<int> g_limit{int(CpuPath::Avx512)};

} // namespace

CpuPath WidestCpuPath() {
    static const CpuPath widest = Detect();
    return widest;
}

CpuPath CurrentCpuPath() {
    // The enum's values rise with width, so the smaller wins: limit Avx512 (2) on a processor with
    // Avx2 (1) gives Avx2.
    return CpuPath(std::min(int(WidestCpuPath()), g_limit.load(std::memory_order_relaxed)));
}

void LimitCpuPath(CpuPath widest) {
    g_limit.store(int(widest), std::memory_order_relaxed);
}
