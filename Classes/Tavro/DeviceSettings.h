#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What the shell answers about the device: machine name and the device generation derived from it, screen density,
// the default rendering resolution, the device's identity texts, capture permissions and the system font folders.
// Answers that cannot change while the process runs are computed once and kept.

// Device generation codes; 10001/10002/10003 are unknown phones, pads and pod players, 0 anything else.
enum : int32_t {
    kDeviceGenerationUnknown = 0,
    kDeviceGenerationUnknownIPhone = 10001,
    kDeviceGenerationUnknownIPad = 10002,
    kDeviceGenerationUnknownIPod = 10003,
};

// What `hw.machine` answers ("iPhone6,1").
const std::string& GetDeviceMachineName();
int32_t GetDeviceGeneration();
// Dots per inch; -1 for an unknown device (asked again next time).
float GetDeviceDpi();

// The rules themselves, for any machine name and generation.
int32_t DeviceGenerationFromMachineName(const std::string& machine);
float DpiForDeviceGeneration(int32_t generation);

// The default rendering size for the player setting `targetResolution`, from the main screen's size in pixels
// (current orientation). The second form uses the main screen and this device's generation.
void DefaultRenderingResolution(int32_t targetResolution, int32_t generation, float screenWidth, float screenHeight,
                                int32_t* width, int32_t* height);
void QueryTargetResolution(int32_t targetResolution, int32_t* width, int32_t* height);

// The device's name, system name, system version and vendor identifier; none when the device does not answer.
std::optional<std::string> GetDeviceName();
std::optional<std::string> GetDeviceSystemName();
std::optional<std::string> GetDeviceSystemVersion();
std::optional<std::string> GetVendorIdentifier();
// "<system name> <system version>", each empty when the device does not answer.
std::string GetOperatingSystem();
// The model text ("iPhone", "iPad", "iPod touch").
std::string GetDeviceModel();

// Capture permission, media kind 1 video or 2 audio: 0 not yet decided, 1 allowed, 2 refused.
int32_t GetCapturePermission(int32_t mediaKind);

// The font folders the font code searches, in order, ended by a null entry: the system's four, or the folders given
// to the platform (`font-dirs`) where it names any. Valid until the kept answers are forgotten.
const char* const* GetSystemFontFolders();

// Forgets the kept answers (a platform restart with another device).
void ResetDeviceSettingsCache();
