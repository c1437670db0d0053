#pragma once
// The forms of the hot pixel loops (blur, resampling, blending): each has a
// plain form and forms for wider vector units. The widest one the processor
// runs is used, unless a test narrows the choice to check every form against
// the plain one on one machine.

enum class CpuPath { Plain = 0, Avx2 = 1, Avx512 = 2 };

// The widest form this processor runs.
CpuPath WidestCpuPath();
// The form the loops use now: the widest, or less when limited.
CpuPath CurrentCpuPath();
// Makes the loops use at most the given form (tests only).
void LimitCpuPath(CpuPath widest);
