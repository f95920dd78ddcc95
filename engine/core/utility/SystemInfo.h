#pragma once

#include <cstdint>

// Facts and clocks that the platform layer supplies. Only what the core itself needs lives here; the platform
// layer may answer more questions of the same kind.

// Seconds since the first call, from the monotonic clock; the first call returns about 0. Never fails.
double GetTimeSinceStartup();
// The monotonic clock in nanoseconds (any origin): for measuring spans, never for dates.
int64_t GetMonotonicNanoseconds();

namespace SystemInfo {
// The number of processors this process may run on (its affinity mask; the system's count where the mask cannot
// be read); at least 1.
int GetProcessorCount();
// The device's physical memory in MB as the platform layer reports it (SetPhysicalMemorySource: the emulated
// phone's, not the host's); without a source, the memory of the machine this runs on. 0 when unknown.
int32_t GetPhysicalMemoryMB();
void SetPhysicalMemorySource(int32_t (*source)());
} // namespace SystemInfo
