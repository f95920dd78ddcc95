/*
 * Answers questions about the device (machine name, generation, dots per inch, default resolution,
 * texts, capture permission, font folders) and keeps most answers for the life of the process. The
 * machine name is the root of a chain: it gives the generation, which gives the density and the
 * scale for the default resolution. Kept answers share one record under one mutex, which is not
 * recursive, so a function that needs another kept answer fetches it before taking the lock.
 * ResetDeviceSettingsCache empties the record, after which everything is asked again.
 */
#include "Classes/Tavro/DeviceSettings.h"

#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/utility/StringUtilities.h"
#include "platform/ios/Device.h"
#include "platform/ios/Screen.h"

namespace {

// The has-flags tell "not asked yet" from an answer that happens to be empty or 0. The density has
// no flag: a negative value means unknown, so a generation without a known density is simply
// looked up again each time.
struct Kept {
    std::mutex mutex;
    bool hasMachine = false;
    std::string machine;
    bool hasGeneration = false;
    int32_t generation = 0;
    float dpi = -1.0f;
    // The device's texts, each asked once (an answer of none is kept too).
    std::optional<std::optional<std::string>> deviceName, systemName, systemVersion, vendorIdentifier;
    // The font folders given to the platform, and their null-ended list as handed out.
    bool hasFontFolders = false;
    std::vector<std::string> fontFolders;
    // Points into the strings of fontFolders, so that vector must not change while this list is in
    // use.
    std::vector<const char*> fontFolderList;
};

Kept& GetKept() {
    static Kept kept;
    return kept;
}

// The kept answer of `ask`, asked on first use.
template <class Ask>
std::optional<std::string> KeptText(std::optional<std::optional<std::string>> Kept::*slot, Ask ask) {
    Kept& kept = GetKept();
    std::lock_guard<std::mutex> lock(kept.mutex);
    // The outer optional says whether the device was asked, the inner one whether it had an
    // answer. The question runs under the lock, so it must not call back into a function here that
    // takes it.
    if (!(kept.*slot))
        kept.*slot = std::optional<std::string>(ask(ios::Device::Current()));
    return *(kept.*slot);
}

// The number after the comma of a name such as "iPad4,7"; -1 when there is none.
int32_t MinorNumber(const std::string& machine) {
    size_t comma = machine.find(',');
    if (comma == std::string::npos || comma + 1 >= machine.size())
        return -1;
    // Reads digits until the first other character: "iPad4,7" gives 7, "iPad4,7x" also 7, and
    // "iPad4,x" gives -1.
    int32_t value = 0;
    for (size_t i = comma + 1; i < machine.size(); ++i) {
        char c = machine[i];
        if (c < '0' || c > '9')
            return i == comma + 1 ? -1 : value;
        // Stops a long run of digits before it can overflow: the value is at most 100000 when
        // multiplied, so it never passes 1000009.
        if (value > 100000)
            return value;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

// The reference is to the kept string itself, which ResetDeviceSettingsCache empties; copy it if
// it must outlive a reset.
const std::string& GetDeviceMachineName() {
    Kept& kept = GetKept();
    std::lock_guard<std::mutex> lock(kept.mutex);
    if (!kept.hasMachine) {
        kept.machine = ios::Device::Current().MachineName();
        kept.hasMachine = true;
    }
    return kept.machine;
}

// Order matters: exact names and family prefixes are tried first, and the bare "iPhone", "iPad"
// and "iPod" tests at the end catch newer models. Where one family spans several generations the
// minor number decides: "iPad4,2" gives 19, "iPad4,5" gives 20 and "iPad4,7" gives 23.
int32_t DeviceGenerationFromMachineName(const std::string& machine) {
    const int32_t n = MinorNumber(machine);
    if (machine == "iPhone2,1")
        return 3;
    if (BeginsWith(machine, "iPhone3,"))
        return 8;
    if (BeginsWith(machine, "iPhone4,"))
        return 11;
    if (BeginsWith(machine, "iPhone5,"))
        return n < 3 ? 13 : 17;
    if (BeginsWith(machine, "iPhone6,"))
        return 18;
    if (BeginsWith(machine, "iPhone7,2"))
        return 21;
    if (BeginsWith(machine, "iPhone7,1"))
        return 22;
    if (machine == "iPod1,1")
        return 4;
    if (machine == "iPod2,1")
        return 5;
    if (machine == "iPod3,1")
        return 6;
    if (machine == "iPod4,1")
        return 9;
    if (BeginsWith(machine, "iPod5,"))
        return 14;
    if (machine == "iPad1,1")
        return 7;
    if (BeginsWith(machine, "iPad2,"))
        return n < 5 ? 10 : 15;
    if (BeginsWith(machine, "iPad3,"))
        return n < 4 ? 12 : 16;
    if (BeginsWith(machine, "iPad4,"))
        return n < 4 ? 19 : (n <= 6 ? 20 : 23);
    // Minor numbers below 3 fall through, so "iPad5,1" ends as an unknown iPad.
    if (BeginsWith(machine, "iPad5,") && n >= 3)
        return 24;
    if (BeginsWith(machine, "iPhone"))
        return kDeviceGenerationUnknownIPhone;
    if (BeginsWith(machine, "iPad"))
        return kDeviceGenerationUnknownIPad;
    if (BeginsWith(machine, "iPod"))
        return kDeviceGenerationUnknownIPod;
    return kDeviceGenerationUnknown;
}

// Takes the numbers produced by DeviceGenerationFromMachineName, so a generation added there needs
// a case here too; otherwise it gets -1. Unknown models of a known family get a typical density
// for that family.
float DpiForDeviceGeneration(int32_t generation) {
    switch (generation) {
    case 1: case 2: case 3: case 4: case 5: case 6: case 15:
        return 163.0f;
    case 7: case 10:
        return 132.0f;
    case 8: case 9: case 11: case 13: case 14: case 17: case 18: case 20: case 21: case 23:
    case kDeviceGenerationUnknownIPhone: case kDeviceGenerationUnknownIPod:
        return 326.0f;
    case 12: case 16: case 19: case 24: case kDeviceGenerationUnknownIPad:
        return 264.0f;
    case 22:
        return 401.0f;
    default:
        return -1.0f;
    }
}

int32_t GetDeviceGeneration() {
    // Fetched before the lock below, because GetDeviceMachineName takes the same mutex and would
    // deadlock inside it.
    const std::string& machine = GetDeviceMachineName();
    Kept& kept = GetKept();
    std::lock_guard<std::mutex> lock(kept.mutex);
    if (!kept.hasGeneration) {
        kept.generation = DeviceGenerationFromMachineName(machine);
        kept.hasGeneration = true;
    }
    return kept.generation;
}

float GetDeviceDpi() {
    const int32_t generation = GetDeviceGeneration();
    Kept& kept = GetKept();
    std::lock_guard<std::mutex> lock(kept.mutex);
    if (kept.dpi < 0.0f)
        kept.dpi = DpiForDeviceGeneration(generation);
    return kept.dpi;
}

// Targets 3 and 4 scale the screen's pixels, by less on generations 7 and 8 than their defaults; 5
// to 7 are fixed portrait sizes that ignore the screen; any other value gives the full size.
// Fractions are cut off. For example, target 3 on generation 18 with a 640 by 1136 screen gives
// 480 by 852.
void DefaultRenderingResolution(int32_t targetResolution, int32_t generation, float screenWidth, float screenHeight,
                                int32_t* width, int32_t* height) {
    float scale = 1.0f;
    switch (targetResolution) {
    case 3:
        scale = generation == 8 ? 0.6f : (generation == 7 ? 0.5f : 0.75f);
        break;
    case 4:
        scale = generation == 8 ? 0.8f : (generation == 7 ? 0.75f : 1.0f);
        break;
    case 5:
        *width = 320, *height = 480;
        return;
    case 6:
        *width = 640, *height = 960;
        return;
    case 7:
        *width = 768, *height = 1024;
        return;
    default:
        break;
    }
    *width = static_cast<int32_t>(screenWidth * scale);
    *height = static_cast<int32_t>(screenHeight * scale);
}

void QueryTargetResolution(int32_t targetResolution, int32_t* width, int32_t* height) {
    float screenWidth = 0.0f, screenHeight = 0.0f;
    // Bounds are in points, so the scale turns them into pixels: 320 by 568 at scale 2 is 640 by
    // 1136. With no main screen both stay 0, and only the fixed targets give a usable size.
    if (ios::Screen* screen = ios::Screen::Main()) {
        ios::Rect bounds = screen->Bounds();
        screenWidth = bounds.size.width * screen->Scale();
        screenHeight = bounds.size.height * screen->Scale();
    }
    DefaultRenderingResolution(targetResolution, GetDeviceGeneration(), screenWidth, screenHeight, width, height);
}

std::optional<std::string> GetDeviceName() {
    return KeptText(&Kept::deviceName, [](ios::Device& d) { return d.Name(); });
}

std::optional<std::string> GetDeviceSystemName() {
    return KeptText(&Kept::systemName, [](ios::Device& d) { return d.SystemName(); });
}

std::optional<std::string> GetDeviceSystemVersion() {
    return KeptText(&Kept::systemVersion, [](ios::Device& d) { return d.SystemVersion(); });
}

std::string GetOperatingSystem() {
    // A missing part becomes empty but the space stays, so with neither part the result is a
    // single space.
    return GetDeviceSystemName().value_or("") + " " + GetDeviceSystemVersion().value_or("");
}

std::optional<std::string> GetVendorIdentifier() {
    return KeptText(&Kept::vendorIdentifier, [](ios::Device& d) { return d.IdentifierForVendor(); });
}

std::string GetDeviceModel() {
    return ios::Device::Current().Model();
}

// Answers 0 for not yet asked, 1 for allowed and 2 for refused; kind 1 is video and 2 is sound,
// and other kinds are refused. Not kept, since the user can change the permission while the
// program runs.
int32_t GetCapturePermission(int32_t mediaKind) {
    const char* mediaType = mediaKind == 1 ? "vide" : (mediaKind == 2 ? "soun" : nullptr);
    if (mediaType == nullptr)
        return 2;
    ios::Device& device = ios::Device::Current();
    std::optional<int> status = device.CaptureAuthorizationStatus(mediaType);
    if (!status)
        return 2;
    // A system without the authorization query has no permission to ask for, so capture counts as
    // allowed.
    if (!device.AnswersCaptureAuthorizationQuery())
        return 1;
    switch (*status) {
    case 0:
        return 0; // not determined
    case 3:
        return 1; // authorised
    default:
        return 2;
    }
}

const char* const* GetSystemFontFolders() {
    static const char* const kFolders[] = {"/System/Library/Fonts/Cache", "/System/Library/Fonts/AppFonts",
                                           "/System/Library/Fonts/Core", "/System/Library/Fonts/Extra", nullptr};
    Kept& kept = GetKept();
    std::lock_guard<std::mutex> lock(kept.mutex);
    if (!kept.hasFontFolders) {
        // Folders given to the platform (`font-dirs`) are where this machine keeps the system's fonts.
        kept.fontFolders = ios::Device::Current().FontDirectories();
        kept.fontFolderList.clear();
        // Runs only once the folder vector is complete: growing it afterwards could move the
        // strings and leave these pointers dangling.
        for (const std::string& folder : kept.fontFolders)
            kept.fontFolderList.push_back(folder.c_str());
        kept.fontFolderList.push_back(nullptr);
        kept.hasFontFolders = true;
    }
    // With no folders given, the built-in list is used. Either list ends in null, and the caller
    // must not free it.
    return kept.fontFolders.empty() ? kFolders : kept.fontFolderList.data();
}

// Pointers from GetSystemFontFolders into the kept list are dead after this, so callers must fetch
// them again.
void ResetDeviceSettingsCache() {
    Kept& kept = GetKept();
    std::lock_guard<std::mutex> lock(kept.mutex);
    kept.hasMachine = false;
    kept.machine.clear();
    kept.hasGeneration = false;
    kept.generation = 0;
    kept.dpi = -1.0f;
    kept.deviceName.reset();
    kept.systemName.reset();
    kept.systemVersion.reset();
    kept.vendorIdentifier.reset();
    kept.hasFontFolders = false;
    kept.fontFolders.clear();
    kept.fontFolderList.clear();
}
