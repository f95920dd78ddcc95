/*
 * Checks the device facts the shell hands out (machine name, generation, DPI, memory, identity
 * texts, capture permission) and what is derived from them, such as rendering sizes and the fonts
 * to search. The two table tests call pure lookups with plain arguments. The fixture tests instead
 * go through the platform: they change a copy of the default options and call Restart, because
 * answers already given are kept. The font tests also install the application's platform services
 * and remove them again before they end.
 */
#include "Classes/Tavro/DeviceSettings.h"
#include "Classes/Tavro/PlatformServices.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Classes/Tavro/ApplicationPlatformServices.h"
#include "Classes/TavroAppController.h"
#include "engine/text/FontFaces.h"
#include "engine/text/SystemFontTable.h"
#include "platform/ios/Device.h"
#include "platform/ios/DeviceProfile.h"
#include "platform/ios/Screen.h"
#include "tests/Classes/ShellTestFixture.h"

namespace {

class DeviceSettingsTest : public ShellTest {};

TEST(DeviceGeneration, FollowsTheMachineNameTable) {
    struct Case {
        const char* machine;
        int32_t generation;
        float dpi;
    };
    // Machines without a row of their own share one number per family: iPhone9,1 gives 10001,
    // iPad5,1 gives 10002, iPod9,1 gives 10003, and each still has a usable DPI. Other families
    // and the empty name give 0 with DPI -1. The last rows cover the parsing: iPhone2,10 must not
    // be taken for iPhone2,1, a missing minor number counts as a low one (iPad4, gives 19), and
    // one too large for 32 bits still lands in the upper iPad2 range (15).
    const Case cases[] = {
        {"iPhone2,1", 3, 163},      {"iPhone3,3", 8, 326},      {"iPhone4,1", 11, 326},
        {"iPhone5,2", 13, 326},     {"iPhone5,3", 17, 326},     {"iPhone6,2", 18, 326},
        {"iPhone7,2", 21, 326},     {"iPhone7,1", 22, 401},     {"iPod1,1", 4, 163},
        {"iPod4,1", 9, 326},        {"iPod5,1", 14, 326},       {"iPad1,1", 7, 132},
        {"iPad2,4", 10, 132},       {"iPad2,5", 15, 163},       {"iPad3,3", 12, 264},
        {"iPad3,4", 16, 264},       {"iPad4,3", 19, 264},       {"iPad4,4", 20, 326},
        {"iPad4,6", 20, 326},       {"iPad4,7", 23, 326},       {"iPad5,3", 24, 264},
        {"iPad5,1", 10002, 264},    {"iPhone9,1", 10001, 326},  {"iPod9,1", 10003, 326},
        {"AppleTV5,3", 0, -1},      {"", 0, -1},                {"iPhone2,10", 10001, 326},
        {"iPad4,", 19, 264},        {"iPad2,99999999999", 15, 163},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DeviceGenerationFromMachineName(c.machine), c.generation) << c.machine;
        // Takes the expected generation, not the one just computed, so a wrong name lookup does
        // not also fail the DPI check.
        EXPECT_EQ(DpiForDeviceGeneration(c.generation), c.dpi) << c.machine;
    }
}

TEST(DefaultRenderingResolution, ScalesOrFixesTheSize) {
    struct Case {
        int32_t target, generation;
        float screenW, screenH;
        int32_t width, height;
    };
    // Targets 3 and 4 scale the screen by a factor that depends on the generation: for target 3,
    // generation 8 takes 0.6 (640x960 becomes 384x576), generation 7 takes 0.5 and generation 18
    // takes 0.75. Targets 5 to 7 give a fixed size whatever the screen is. Targets 0 and -3 give
    // the screen's own size, with the fraction cut off rather than rounded: 641.5 becomes 641.
    const Case cases[] = {
        {3, 8, 640, 960, 384, 576},    {3, 7, 768, 1024, 384, 512},       {3, 18, 640, 1136, 480, 852},
        {4, 8, 640, 960, 512, 768},    {4, 7, 768, 1024, 576, 768},       {4, 18, 640, 1136, 640, 1136},
        {5, 18, 640, 1136, 320, 480},  {6, 18, 640, 1136, 640, 960},      {7, 18, 640, 1136, 768, 1024},
        {0, 18, 1136, 640, 1136, 640}, {-3, 18, 641.5f, 1136, 641, 1136},
    };
    for (const Case& c : cases) {
        // No expected size is negative, so an output left unwritten fails the checks.
        int32_t width = -1, height = -1;
        DefaultRenderingResolution(c.target, c.generation, c.screenW, c.screenH, &width, &height);
        EXPECT_EQ(width, c.width) << c.target << " on " << c.generation;
        EXPECT_EQ(height, c.height) << c.target << " on " << c.generation;
    }
}

TEST_F(DeviceSettingsTest, ComesFromTheDeviceProfileAndIsKept) {
    // Default: the 4-inch phone, 320x568 points at scale 2, with its 1 GiB (not the host's memory).
    EXPECT_EQ(GetDeviceMachineName(), ios::DefaultDeviceProfile().machine);
    EXPECT_EQ(GetPhysicalMemoryMB(), 1024);
    EXPECT_EQ(GetDeviceGeneration(), 18);
    EXPECT_EQ(GetDeviceDpi(), 326.0f);
    int32_t width = 0, height = 0;
    // 320x568 points at scale 2 are 640x1136 pixels, and generation 18 takes 0.75 of that:
    // 480x852.
    QueryTargetResolution(3, &width, &height);
    EXPECT_EQ(width, 480);
    EXPECT_EQ(height, 852);

    ios::PlatformOptions options = DefaultOptions();
    options.device = "iPad2,1";
    Restart(options);
    EXPECT_EQ(GetDeviceMachineName(), "iPad2,1");
    EXPECT_EQ(GetDeviceGeneration(), 10);
    EXPECT_EQ(GetDeviceDpi(), 132.0f);
    EXPECT_EQ(GetDeviceModel(), "iPad");
    EXPECT_EQ(GetPhysicalMemoryMB(), 512);
    QueryTargetResolution(3, &width, &height);
    EXPECT_EQ(width, 576);
    EXPECT_EQ(height, 768);

    // A single fact given on its own wins over the profile; the kept answer stays until a restart.
    options.machineName = "iPhone7,1";
    // Marks the machine name as set on its own, so the iPad2,1 profile still named in the options
    // does not replace it.
    options.machineGiven = true;
    Restart(options);
    EXPECT_EQ(GetDeviceGeneration(), 22);
    // The scale still comes from the iPad2,1 profile; the profile of iPhone7,1 would give 3.
    EXPECT_FLOAT_EQ(ios::Screen::Main()->Scale(), 1.0f);
}

TEST_F(DeviceSettingsTest, DeviceFlagsChooseAProfileAndRejectUnknownOnes) {
    ios::PlatformOptions options;
    std::string error;
    // The arguments are writable arrays because argv holds char*, which a string literal does not
    // convert to.
    char program[] = "game", device[] = "--device=iPhone7,1", screen[] = "--screen=400x700";
    char* argv[] = {program, device, screen};
    ASSERT_TRUE(ios::ParsePlatformOptions(3, argv, options, error)) << error;
    EXPECT_EQ(options.machineName, "iPhone7,1");
    EXPECT_FLOAT_EQ(options.screenWidth, 400.0f); // given on its own
    EXPECT_FLOAT_EQ(options.screenScale, 3.0f);   // from the profile
    EXPECT_EQ(options.memoryMB, 1024);
    // The same options object is parsed into again, so the 1024 MB left by the first parse must
    // give way to the new profile's 2048.
    char air2[] = "--device=iPad5,3", machine[] = "--machine=iPhone3,1";
    char* air2Argv[] = {program, air2, machine};
    ASSERT_TRUE(ios::ParsePlatformOptions(3, air2Argv, options, error)) << error;
    EXPECT_EQ(options.memoryMB, 2048) << "the profile's memory, whatever machine name is given";

    char bad[] = "--device=Toaster1,1";
    char* badArgv[] = {program, bad};
    EXPECT_FALSE(ios::ParsePlatformOptions(2, badArgv, options, error));
    EXPECT_NE(error.find("Toaster1,1"), std::string::npos);

    char language[] = "--language=../../etc";
    char* languageArgv[] = {program, language};
    EXPECT_FALSE(ios::ParsePlatformOptions(2, languageArgv, options, error));
}

TEST_F(DeviceSettingsTest, IdentityTextsAndVendorIdentifier) {
    EXPECT_EQ(GetDeviceSystemName(), "iOS");
    EXPECT_EQ(GetDeviceSystemVersion(), "8.2");
    EXPECT_EQ(GetVendorIdentifier(), "00000000-0000-4000-8000-000000000001");
    // The fault lasts until the end of the test, so it also covers the fresh ask after the cache
    // reset.
    ios::ScopedFault noVendor(ios::Fault::kVendorIdentifierAbsent);
    // Each text is asked once and kept for the process; only a fresh ask sees the device's change.
    EXPECT_EQ(GetVendorIdentifier(), "00000000-0000-4000-8000-000000000001");
    ResetDeviceSettingsCache();
    // A missing identifier is reported as no value, not as an empty text.
    EXPECT_FALSE(GetVendorIdentifier().has_value());
    EXPECT_EQ(GetDeviceSystemVersion(), "8.2");
}

// Kind 1 asks for the status of "vide" and kind 2 for that of "soun". System status 3 (authorised)
// becomes 1, while 1 (restricted) and 2 (denied) both become 2. Before a status is set here the
// answer is 0.
TEST_F(DeviceSettingsTest, CapturePermissionMapsTheSystemStatus) {
    ios::Device& device = ios::Device::Current();
    EXPECT_EQ(GetCapturePermission(1), 0);
    device.SetCaptureAuthorizationStatus("vide", 3);
    device.SetCaptureAuthorizationStatus("soun", 1);
    EXPECT_EQ(GetCapturePermission(1), 1);
    EXPECT_EQ(GetCapturePermission(2), 2);
    device.SetCaptureAuthorizationStatus("soun", 2);
    EXPECT_EQ(GetCapturePermission(2), 2);
    // Kinds other than 1 and 2 get the same answer as a refusal.
    EXPECT_EQ(GetCapturePermission(0), 2);
    EXPECT_EQ(GetCapturePermission(3), 2);

    // A system without the authorisation query allows capture.
    ios::PlatformOptions options = DefaultOptions();
    options.systemVersion = "6.1";
    Restart(options);
    EXPECT_EQ(GetCapturePermission(1), 1);
}

// The font code asks the shell for the folders to search, once the shell's services are in: the system's four in
// search order, or the folders given to the platform where it names any.
TEST_F(DeviceSettingsTest, TheFontCodeSearchesTheShellsSystemFontFolders) {
    const char* const* folders = GetSystemFontFolders();
    ASSERT_NE(folders, nullptr);
    EXPECT_STREQ(folders[0], "/System/Library/Fonts/Cache");
    EXPECT_STREQ(folders[3], "/System/Library/Fonts/Extra");
    // The list ends with a null pointer, which is how a caller finds its end.
    EXPECT_EQ(folders[4], nullptr);

    ClearOSFontDirectoriesOverride();
    InstallApplicationPlatformServices();
    EXPECT_EQ(GetOSFontDirectories(),
              (std::vector<std::string>{"/System/Library/Fonts/Cache", "/System/Library/Fonts/AppFonts",
                                        "/System/Library/Fonts/Core", "/System/Library/Fonts/Extra"}));
    ios::PlatformOptions options = DefaultOptions();
    // The list is split at colons and the empty piece between the two in the middle is dropped, so
    // two folders remain.
    options.fontDirectories = "/fonts/a::/fonts/b";
    Restart(options);
    EXPECT_EQ(GetOSFontDirectories(), (std::vector<std::string>{"/fonts/a", "/fonts/b"}));
    RemoveApplicationPlatformServices();
}

// The system font table chooses its row set by the OS version flags the program entry computed, once the shell's
// services are in: flags of 6.x pick the 6.x set even where the device reports 8.2.
TEST_F(DeviceSettingsTest, TheSystemFontTableFollowsTheShellsVersionFlags) {
    // The test proves something only while the device's version differs from the 6.1 given to the
    // flags below.
    ASSERT_EQ(GetDeviceSystemVersion(), "8.2");
    // True only when the call succeeds and also reports a match; the family, style and counts it
    // fills in are ignored.
    auto lookup = [](const char* key) {
        std::string family, style;
        int32_t styleFlags = 0, faceFlags = 0, faceCount = 0;
        bool found = false;
        return LookupSystemFont(key, family, style, styleFlags, faceFlags, 0, faceCount, found) && found;
    };
    TavroComputeSystemVersionFlags("6.1");
    InstallApplicationPlatformServices();
    // A table that is already built keeps its row set, so it is dropped after the flags and
    // services are in place; the next lookup then builds it from them.
    DestroySystemFontTable();
    EXPECT_TRUE(lookup("HiraginoKakuGothicProNW3")); // below 6.0 and 6.x only
    EXPECT_FALSE(lookup("HiraginoKakuGothicW3"));    // 7.x and later
    RemoveApplicationPlatformServices();
    TavroComputeSystemVersionFlags("8.2");
    DestroySystemFontTable();
    EXPECT_TRUE(lookup("HiraginoKakuGothicW3")) << "without the shell the device's version decides";
    // Leaves no table behind, so a later test builds its own.
    DestroySystemFontTable();
}

} // namespace
