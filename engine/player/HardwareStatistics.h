#pragma once

// The hardware statistics report: once per installation, graphics start-up (PlayerInitEngineGraphics) posts a form
// describing the device and its GPU to the statistics service, right after the device was accepted. The request runs
// on the main run loop through the engine's web request object; its answer is never read, and the player keeps the
// request until it quits (ReleaseHardwareStatisticsRequest).
//
// The service URL and the form's 28-character authenticity salt are settings (TAVRO_HWSTATS_URL,
// TAVRO_HWSTATS_SALT, or SetHardwareStatisticsSettings) whose defaults are the engine's own service: the URL
// kHardwareStatisticsDefaultUrl, an http URL whose path ends in "/HWStats.cgi". Tests and the run scripts point it at
// loopback. A request that fails leaves no trace. The facts that only the platform knows (system, processor,
// memory, identifier, model) come from a source the platform installs; without one they are empty or 0.

#include <cstdint>
#include <string>
#include <string_view>

class WWW;

struct HardwareStatisticsFacts {
    std::string os, cpu;
    int32_t cpuCount = 0;
    int32_t ramMB = 0;
    std::string uuid, model; // the vendor identifier (empty when none) and the machine name
};
using HardwareStatisticsFactsSource = HardwareStatisticsFacts (*)();
void SetHardwareStatisticsFactsSource(HardwareStatisticsFactsSource source);

// Everything the form is made of.
struct HardwareStatisticsReport {
    HardwareStatisticsFacts facts;
    std::string gfxName, gfxVendor, gfxVersion, gfxDriver;
    float vramMB = 0;
    uint32_t screenWidth = 0, screenHeight = 0;
    bool hasBuildSettings = false;
    bool depthTextures = false, nativeShadowMaps = false;
    std::string appId, build;
};

// Form escaping: space '+', control bytes, bytes above 0x7E and @&;:<>=?"'/\!#%+ as "%xx" (lower case).
std::string URLEscapeFormValue(std::string_view value);
// The version text without the driver text (and the character before it) when the driver text sits at position 2
// or later.
std::string EditGfxVersion(const std::string& version, const std::string& driver);
// The flags as written into the form (bit 30 included).
uint32_t HardwareStatisticsFormFlags(const HardwareStatisticsReport& report);
// The form body in the service's field order.
std::string BuildHardwareStatisticsForm(const HardwareStatisticsReport& report, std::string_view salt);

inline constexpr const char* kHardwareStatisticsDefaultUrl = "http://hwstats.tavro.test/HWStats.cgi";
void SetHardwareStatisticsSettings(std::string url, std::string salt);
// Forgets the settings, so the next report reads TAVRO_HWSTATS_URL and TAVRO_HWSTATS_SALT again.
void ResetHardwareStatisticsSettings();
// The service URL in force.
std::string GetHardwareStatisticsUrl();

// What the report takes from the player and build settings.
struct HardwareStatisticsPlayerValues {
    bool enabled = true; // the player settings' enableHWStatistics
    std::string appId;
    bool hasBuildSettings = false;
    std::string build = "0.0.0";
};
void SendHardwareStatisticsFor(const HardwareStatisticsPlayerValues& values);

// Builds and posts the report when the session is interactive, the player settings allow it and "StatsDone" reads
// false, tested in that order; writes "StatsDone" before anything is sent. The request is kept for the player.
void SendHardwareStatistics();
// The request kept by the last send, or null.
WWW* GetHardwareStatisticsRequest();
void ReleaseHardwareStatisticsRequest();
