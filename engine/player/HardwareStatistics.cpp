#include "engine/player/HardwareStatistics.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "engine/core/gfx/ScreenManager.h"
#include "engine/core/utility/CommandLine.h"
#include "engine/core/utility/PlayerPrefs.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/player/BuildSettings.h"
#include "engine/player/PlayerSettings.h"
#include "engine/player/RuntimePlatform.h"
#include "engine/player/WWW.h"
#include "platform/ios/Digest.h"

namespace {

HardwareStatisticsFactsSource g_HwStatsFacts = nullptr;
std::mutex g_HwStatsSettingsLock;
bool g_HwStatsSettingsRead = false;
std::string g_HwStatsUrl;
std::string g_HwStatsSalt;
WWW* g_HwStatsRequest = nullptr;

// The salt the service is set up with unless a setting says otherwise (28 characters).
constexpr const char* kHwStatsDefaultSalt = "tavro-hardware-report-salt-1";

void ReadHwStatsSettings(std::string& url, std::string& salt) {
    std::lock_guard<std::mutex> lock(g_HwStatsSettingsLock);
    if (!g_HwStatsSettingsRead) {
        g_HwStatsSettingsRead = true;
        const char* envUrl = std::getenv("TAVRO_HWSTATS_URL");
        g_HwStatsUrl = envUrl != nullptr && *envUrl != '\0' ? envUrl : kHardwareStatisticsDefaultUrl;
        const char* envSalt = std::getenv("TAVRO_HWSTATS_SALT");
        g_HwStatsSalt = envSalt != nullptr ? envSalt : kHwStatsDefaultSalt;
    }
    url = g_HwStatsUrl;
    salt = g_HwStatsSalt;
}

// Through the platform's MD5 wrapper.
std::string HwStatsMd5Hex(const std::string& text) {
    uint8_t digest[ios::kMD5DigestLength];
    ios::MD5(text.data(), text.size(), digest);
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < ios::kMD5DigestLength; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

} // namespace

void SetHardwareStatisticsFactsSource(HardwareStatisticsFactsSource source) { g_HwStatsFacts = source; }

void SetHardwareStatisticsSettings(std::string url, std::string salt) {
    std::lock_guard<std::mutex> lock(g_HwStatsSettingsLock);
    g_HwStatsSettingsRead = true;
    g_HwStatsUrl = std::move(url);
    g_HwStatsSalt = std::move(salt);
}

void ResetHardwareStatisticsSettings() {
    std::lock_guard<std::mutex> lock(g_HwStatsSettingsLock);
    g_HwStatsSettingsRead = false;
}

std::string GetHardwareStatisticsUrl() {
    std::string url, salt;
    ReadHwStatsSettings(url, salt);
    return url;
}

std::string URLEscapeFormValue(std::string_view value) {
    static const char* hex = "0123456789abcdef";
    static const char* special = "@&;:<>=?\"'/\\!#%+";
    std::string out;
    out.reserve(value.size());
    for (char ch : value) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c == ' ') {
            out += '+';
        } else if (c < 0x20 || c > 0x7E || std::strchr(special, c) != nullptr) {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

std::string EditGfxVersion(const std::string& version, const std::string& driver) {
    if (driver.empty())
        return version;
    size_t pos = version.find(driver);
    if (pos == std::string::npos || pos < 2)
        return version;
    std::string edited = version;
    edited.erase(pos - 1, driver.size() + 1);
    return edited;
}

uint32_t HardwareStatisticsFormFlags(const HardwareStatisticsReport& report) {
    uint32_t flags = (1u << 6) | (1u << 7) | (1u << 11);
    if (report.hasBuildSettings)
        flags |= 1u << 1;
    if (report.depthTextures)
        flags |= 1u << 24;
    if (report.nativeShadowMaps)
        flags |= 1u << 25;
    return flags | (1u << 30);
}

std::string BuildHardwareStatisticsForm(const HardwareStatisticsReport& r, std::string_view salt) {
    const std::string version = EditGfxVersion(r.gfxVersion, r.gfxDriver);
    const std::string digest = HwStatsMd5Hex(std::string(salt) + r.facts.uuid + r.facts.os + r.facts.cpu + r.gfxName +
                                             r.gfxVendor + version);
    char screen[48];
    std::snprintf(screen, sizeof screen, "%u x %u", r.screenWidth, r.screenHeight);
    // The vram is truncated toward zero; a value out of range is reported as 0 rather than as garbage.
    const int64_t vram = (r.vramMB >= 0.0f && r.vramMB < 2147483647.0f) ? int64_t(r.vramMB) : 0;
    std::string form;
    form += "os=" + URLEscapeFormValue(r.facts.os);
    form += "&cpu=" + URLEscapeFormValue(r.facts.cpu);
    form += "&gfxname=" + URLEscapeFormValue(r.gfxName);
    form += "&gfxvendor=" + URLEscapeFormValue(r.gfxVendor);
    form += "&gfxversion=" + URLEscapeFormValue(version);
    form += "&gfxdriver=" + URLEscapeFormValue(r.gfxDriver);
    form += "&cpucount=" + std::to_string(r.facts.cpuCount);
    form += "&ram=" + std::to_string(r.facts.ramMB);
    form += "&vram=" + std::to_string(vram);
    form += "&screen=" + URLEscapeFormValue(screen);
    form += "&platform=" + std::to_string(GetRuntimePlatform());
    form += "&flags=" + std::to_string(HardwareStatisticsFormFlags(r));
    form += "&hash=" + digest;
    form += "&appId=" + URLEscapeFormValue(r.appId);
    // The identifier, model and build are escaped too: a service decoding the form would read a raw "+" as a blank
    // and a raw "&" or "=" as the start of another field.
    form += "&uuid=" + URLEscapeFormValue(r.facts.uuid);
    form += "&model=" + URLEscapeFormValue(r.facts.model);
    form += "&tavro=4.6.5f1";
    form += "&build=" + URLEscapeFormValue(r.build);
    return form;
}

void SendHardwareStatistics() {
    PlayerSettings* settings = GetPlayerSettings();
    if (settings == nullptr)
        return;
    HardwareStatisticsPlayerValues values;
    values.enabled = settings->enableHWStatistics;
    values.appId = settings->iPhoneBundleIdentifier;
    BuildSettings* build = GetBuildSettings();
    values.hasBuildSettings = build != nullptr;
    if (build != nullptr)
        values.build = build->m_Version;
    SendHardwareStatisticsFor(values);
}

void SendHardwareStatisticsFor(const HardwareStatisticsPlayerValues& values) {
    if (!IsInteractiveSession() || !values.enabled)
        return;
    if (GetPreferenceBool("StatsDone", false))
        return;
    SetPreferenceBool("StatsDone", true);
    std::string url, salt;
    ReadHwStatsSettings(url, salt);

    HardwareStatisticsReport report;
    if (g_HwStatsFacts != nullptr)
        report.facts = g_HwStatsFacts();
    const DeviceCaps& caps = GetDeviceCaps();
    report.gfxName = caps.rendererName;
    report.gfxVendor = caps.vendorName;
    report.gfxVersion = caps.versionText;
    report.gfxDriver = caps.driverVersion;
    report.vramMB = caps.videoMemoryMB;
    report.depthTextures = caps.hasNativeDepthTexture;
    report.nativeShadowMaps = caps.hasNativeShadowMap;
    if (ScreenManager* screen = GetScreenManagerPtr()) {
        report.screenWidth = uint32_t(screen->GetWidth());
        report.screenHeight = uint32_t(screen->GetHeight());
    }
    report.appId = values.appId;
    report.hasBuildSettings = values.hasBuildSettings;
    report.build = values.build;

    const std::string form = BuildHardwareStatisticsForm(report, salt);
    WWWHeaderMap headers;
    headers["Content-Type"] = "application/x-www-form-urlencoded";
    ReleaseHardwareStatisticsRequest();
    g_HwStatsRequest = WWW::Create(url.c_str(), form.data(), int32_t(form.size()), headers, 1);
}

WWW* GetHardwareStatisticsRequest() { return g_HwStatsRequest; }

void ReleaseHardwareStatisticsRequest() {
    if (g_HwStatsRequest != nullptr) {
        g_HwStatsRequest->Release();
        g_HwStatsRequest = nullptr;
    }
}
