/*
 * Holds the fixed table of device profiles and looks them up by machine name. The table is
 * constant and lives as long as the program, so the references, pointers and spans handed out stay
 * valid.
 */
#include "platform/ios/DeviceProfile.h"

namespace ios {
namespace {

// One row per screen geometry a game may meet; pads run at 768x1024 points whatever their density. The memory is
// the model's installed memory.
constexpr DeviceProfile kProfiles[] = {
    {"iPhone6,1", "iPhone 5s", 320.0f, 568.0f, 2.0f, 1024},
    {"iPhone2,1", "iPhone 3GS", 320.0f, 480.0f, 1.0f, 256},
    {"iPhone3,1", "iPhone 4", 320.0f, 480.0f, 2.0f, 512},
    {"iPhone4,1", "iPhone 4S", 320.0f, 480.0f, 2.0f, 512},
    {"iPhone5,1", "iPhone 5", 320.0f, 568.0f, 2.0f, 1024},
    {"iPhone5,3", "iPhone 5c", 320.0f, 568.0f, 2.0f, 1024},
    {"iPhone7,2", "iPhone 6", 375.0f, 667.0f, 2.0f, 1024},
    {"iPhone7,1", "iPhone 6 Plus", 414.0f, 736.0f, 3.0f, 1024},
    {"iPod4,1", "iPod touch 4", 320.0f, 480.0f, 2.0f, 256},
    {"iPod5,1", "iPod touch 5", 320.0f, 568.0f, 2.0f, 512},
    {"iPad1,1", "iPad", 768.0f, 1024.0f, 1.0f, 256},
    {"iPad2,1", "iPad 2", 768.0f, 1024.0f, 1.0f, 512},
    {"iPad2,5", "iPad mini", 768.0f, 1024.0f, 1.0f, 512},
    {"iPad3,1", "iPad (3rd generation)", 768.0f, 1024.0f, 2.0f, 1024},
    {"iPad3,4", "iPad (4th generation)", 768.0f, 1024.0f, 2.0f, 1024},
    {"iPad4,1", "iPad Air", 768.0f, 1024.0f, 2.0f, 1024},
    {"iPad4,4", "iPad mini 2", 768.0f, 1024.0f, 2.0f, 1024},
    {"iPad4,7", "iPad mini 3", 768.0f, 1024.0f, 2.0f, 1024},
    {"iPad5,3", "iPad Air 2", 768.0f, 1024.0f, 2.0f, 2048},
};

} // namespace

// The default is the first row, so a row put before it changes the device used when none is
// chosen.
const DeviceProfile& DefaultDeviceProfile() {
    return kProfiles[0];
}

// Compares the whole name and its case: "iPad2,1" is found, "iPad2" is not.
const DeviceProfile* FindDeviceProfile(std::string_view machine) {
    for (const DeviceProfile& profile : kProfiles)
        if (machine == profile.machine)
            return &profile;
    return nullptr;
}

// Rows come in table order, the default first.
std::span<const DeviceProfile> AllDeviceProfiles() {
    return kProfiles;
}

} // namespace ios
