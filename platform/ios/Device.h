#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ios/JsonValue.h"

namespace ios {

enum class DeviceOrientation : int {
    kUnknown = 0,
    kPortrait = 1,
    kPortraitUpsideDown = 2,
    kLandscapeLeft = 3,
    kLandscapeRight = 4,
    kFaceUp = 5,
    kFaceDown = 6
};

// Facts about the device, taken from the platform options (machine name, system version, ...).
class Device {
public:
    static Device& Current();

    std::string Name() const;
    std::string SystemName() const { return "iOS"; }
    std::string SystemVersion() const;
    // "iPhone", "iPad" or "iPod touch" by the machine name.
    std::string Model() const;
    // What `hw.machine` answers ("iPhone7,2").
    std::string MachineName() const;
    // 0 phone, 1 pad.
    int UserInterfaceIdiom() const;
    // The system's font folders (the platform option `font-dirs`), in order, empty entries dropped.
    std::vector<std::string> FontDirectories() const;
    // A stable identifier kept in the home folder; none while the fault 'vendor-id' is set.
    std::optional<std::string> IdentifierForVendor();

    DeviceOrientation Orientation() const { return m_Orientation; }
    // Posts the orientation notification while notifications are generated, then lets the interface
    // follow where the root view controller allows it.
    void SetOrientation(DeviceOrientation orientation);
    bool IsGeneratingDeviceOrientationNotifications() const { return m_Generating > 0; }
    void BeginGeneratingDeviceOrientationNotifications() { ++m_Generating; }
    void EndGeneratingDeviceOrientationNotifications() {
        if (m_Generating > 0)
            --m_Generating;
    }

    int ProcessorCount() const;
    // The device profile's memory (`hw.memsize`); 0 when the platform options give none.
    uint64_t PhysicalMemoryBytes() const;
    // The process's resident memory, and the user-mode CPU time its threads used so far; none when the system
    // refuses the query.
    std::optional<uint64_t> ResidentMemoryBytes() const;
    std::optional<int64_t> UserCpuMilliseconds() const;

    // Numeric comparison of dotted version texts: -1, 0 or 1 ("8.10" > "8.2", "8" == "8.0").
    static int CompareVersions(const std::string& a, const std::string& b);
    bool SystemVersionAtLeast(const std::string& version) const {
        return CompareVersions(SystemVersion(), version) >= 0;
    }

    // Capture permission for a media type ("vide" video, "soun" audio): 0 not determined, 1 restricted, 2 denied,
    // 3 authorized; none for a media type the device does not have. Starts not determined.
    std::optional<int> CaptureAuthorizationStatus(const std::string& mediaType) const;
    void SetCaptureAuthorizationStatus(const std::string& mediaType, int status);
    // Systems before 7.0 have no authorisation query.
    bool AnswersCaptureAuthorizationQuery() const { return SystemVersionAtLeast("7.0"); }

    // Platform start: orientation portrait, no notifications generated, identifier read again.
    void Reset();

private:
    DeviceOrientation m_Orientation = DeviceOrientation::kPortrait;
    int m_Generating = 0;
    std::string m_VendorIdentifier;
    int m_VideoAuthorization = 0;
    int m_AudioAuthorization = 0;
};

// The application's sandbox: home folder and its standard subfolders, created (user-only) on first use.
std::string HomeDirectory();
std::string DocumentsDirectory();
std::string LibraryDirectory();
std::string PreferencesDirectory();
std::string CachesDirectory();
std::string TemporaryDirectory();

// The application bundle: its folder and its info values (from "Info.json" in the bundle, if any).
class Bundle {
public:
    static Bundle& Main();

    const std::string& Path();
    const JsonValue* InfoValue(const std::string& key);
    std::optional<std::string> InfoString(const std::string& key);
    std::optional<bool> InfoBool(const std::string& key);
    std::optional<double> InfoNumber(const std::string& key);
    // Tests and tools: set or replace one info value.
    void SetInfoValue(const std::string& key, const JsonValue& value);
    // Forgets the path and the info values (platform start).
    void Reset();

private:
    void Load();

    bool m_Loaded = false;
    std::string m_Path;
    JsonValue m_Info;
};

} // namespace ios
