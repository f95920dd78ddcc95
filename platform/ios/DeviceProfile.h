#pragma once

#include <span>
#include <string_view>

namespace ios {

// A device the platform can pretend to be: what `hw.machine` answers, the main screen's geometry and the memory the
// hardware reports. Chosen with `--device=MACHINE` / TAVRO_DEVICE; `--machine`, `--screen` and `--scale` still
// override single facts.
struct DeviceProfile {
    const char* machine;     // "iPhone6,1"
    const char* description; // for people: "iPhone 5s"
    float widthPoints;       // main screen, portrait
    float heightPoints;
    float scale;             // pixels per point
    int memoryMB;            // physical memory in MiB, as the hardware memory size query answers it
};

// The profile used when none is chosen: a 4-inch phone (iPhone6,1, 320x568 points at scale 2, 1 GiB).
const DeviceProfile& DefaultDeviceProfile();
// Null for a machine name without a profile.
const DeviceProfile* FindDeviceProfile(std::string_view machine);
std::span<const DeviceProfile> AllDeviceProfiles();

} // namespace ios
