/*
 * Answers platform questions through the ios wrappers and keeps part of the answers in one shared
 * Services object. Language, bundle path, storyboard name, device model and memory size are looked
 * up on the first call and repeated afterwards; folders, reachability, processor facts and the
 * system version are asked anew each time. Received notifications are appended to two lists that
 * grow until cleared. ResetPlatformServices puts the shared object back to its unasked state, so
 * the next question goes to the platform again.
 */
#include "Classes/Tavro/PlatformServices.h"

#include <sys/sysinfo.h>
#include <sys/utsname.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

#include "Classes/Tavro/RemoteNotification.h"
#include "engine/core/log/Log.h"
#include "platform/ios/Application.h"
#include "platform/ios/Device.h"
#include "platform/ios/Reachability.h"
#include "platform/ios/UserDefaults.h"

namespace {

struct LanguageCode {
    const char* code;
    int32_t value;
};

// Codes may share a number: "he" and "iw" both give 17, "hr" and "sr" both give 31. Each code has
// exactly two letters, because SystemLanguageFromTag compares just that much of the tag.
constexpr LanguageCode kLanguages[] = {
    {"af", 0},  {"ar", 1},  {"eu", 2},  {"be", 3},  {"bg", 4},  {"ca", 5},  {"zh", 6},  {"hr", 31}, {"cs", 7},
    {"da", 8},  {"nl", 9},  {"en", 10}, {"et", 11}, {"fo", 12}, {"fi", 13}, {"fr", 14}, {"de", 15}, {"el", 16},
    {"he", 17}, {"iw", 17}, {"hu", 18}, {"is", 19}, {"id", 20}, {"in", 20}, {"it", 21}, {"ja", 22}, {"ko", 23},
    {"lv", 24}, {"lt", 25}, {"no", 26}, {"nb", 26}, {"pl", 27}, {"pt", 28}, {"ro", 29}, {"ru", 30}, {"sr", 31},
    {"sk", 32}, {"sl", 33}, {"es", 34}, {"sv", 35}, {"th", 36}, {"tr", 37}, {"uk", 38}, {"vi", 39},
};

// Kept answers with a mark for "not asked yet": -1 in the numbers, a false flag beside the texts.
// The texts need flags because a missing storyboard name is an answer too.
struct Services {
    int32_t language = -1;
    bool hasBundlePath = false;
    std::string bundlePath;
    bool storyboardLooked = false;
    std::optional<std::string> storyboard;
    int32_t isIPhone = -1;
    int32_t physicalMemoryMB = -1;
    bool idleTimerEnabled = true; // used while no application object exists
    std::vector<ios::PlatformValue> localNotifications;
    std::vector<std::unique_ptr<RemoteNotificationRecord>> remoteNotifications;
};

Services& Get() {
    static Services services;
    return services;
}

} // namespace

int32_t SystemLanguageFromTag(const std::string& tag) {
    if (tag.size() < 2)
        return kSystemLanguageUnknown;
    // Case matters: "pt-BR" gives 28, while "PT" matches nothing and gives 40.
    for (const LanguageCode& entry : kLanguages)
        if (tag.compare(0, 2, entry.code) == 0)
            return entry.value;
    return kSystemLanguageUnknown;
}

int32_t GetSystemLanguage() {
    Services& services = Get();
    if (services.language == -1) {
        // Stored before the lookup, so a missing, empty or wrongly typed list is kept as 40 and
        // not looked up again.
        services.language = kSystemLanguageUnknown;
        std::optional<ios::PreferenceValue> languages = ios::UserDefaults::Standard().ObjectForKey("AppleLanguages");
        if (languages && languages->kind == ios::PreferenceValue::Kind::kStringArray && !languages->strings.empty())
            services.language = SystemLanguageFromTag(languages->strings.front());
    }
    return services.language;
}

std::string GetDocumentsPath() {
    return ios::DocumentsDirectory();
}

std::string GetLibraryPath() {
    return ios::LibraryDirectory();
}

std::string GetCachesPath() {
    return ios::CachesDirectory();
}

int SetNoBackupFlag(const char* path) {
    if (path == nullptr || *path == '\0') {
        ErrorString("SetNoBackupFlag: no path given");
        return -1;
    }
    const uint8_t one = 1;
    int result = ios::SetFileAttribute(path, "com.apple.MobileBackup", &one, 1);
    if (result != 0)
        ErrorString((std::string("SetNoBackupFlag: cannot mark ") + path + ": " + std::strerror(errno)).c_str());
    return result;
}

// The reference is to the shared object's own string, which ResetPlatformServices empties. Copy
// the text to keep it across a reset.
const std::string& GetApplicationBundlePath() {
    Services& services = Get();
    if (!services.hasBundlePath) {
        services.bundlePath = ios::Bundle::Main().Path();
        services.hasBundlePath = true;
    }
    return services.bundlePath;
}

// The pointer belongs to the kept string and is invalid after ResetPlatformServices. A missing
// name is remembered as well, since storyboardLooked is set either way.
const char* GetLaunchStoryboardName() {
    Services& services = Get();
    if (!services.storyboardLooked) {
        services.storyboard = ios::Bundle::Main().InfoString("UILaunchStoryboardName");
        services.storyboardLooked = true;
    }
    return services.storyboard ? services.storyboard->c_str() : nullptr;
}

int32_t InternetReachabilityFromFlags(bool flagsRead, uint32_t flags) {
    if (!flagsRead || (flags & ios::kReachabilityReachable) == 0)
        return 0;
    const bool wwan = (flags & ios::kReachabilityIsWWAN) != 0;
    // A link that still needs a connection counts as not reachable, except over the carrier
    // network: reachable plus connection-required gives 0, and with the WWAN bit added it gives 1.
    if ((flags & ios::kReachabilityConnectionRequired) != 0 && !wwan)
        return 0;
    return wwan ? 1 : 2;
}

int32_t GetInternetReachability() {
    uint32_t flags = 0;
    const bool read = ios::Reachability::Get().ReadFlags(flags);
    return InternetReachabilityFromFlags(read, flags);
}

// The machine's processors from the hardware query, whatever this process is pinned to: the figure scripts and the
// hardware report describe the device by. The engine's worker pools keep the affinity count.
int32_t GetProcessorCount() {
    return ios::Device::Current().ProcessorCount();
}

std::string GetProcessorType() {
    utsname names{};
    if (::uname(&names) != 0 || names.machine[0] == '\0')
        return "UNKNOWN";
    return names.machine;
}

int32_t GetPhysicalMemoryMB() {
    Services& services = Get();
    if (services.physicalMemoryMB < 0) {
        uint64_t bytes = ios::Device::Current().PhysicalMemoryBytes();
        if (bytes == 0) {
            // The memory size query failed: the system's own count of its memory stands in.
            struct sysinfo info {};
            // totalram counts units of mem_unit bytes; both are widened to 64 bits before the
            // multiplication.
            if (::sysinfo(&info) == 0)
                bytes = uint64_t(info.totalram) * uint64_t(info.mem_unit);
        }
        // Bytes to whole megabytes, rounded down: 1073741824 >> 20 is 1024. If both queries fail,
        // 0 is stored and, not being negative, is kept.
        services.physicalMemoryMB = int32_t(bytes >> 20);
    }
    return services.physicalMemoryMB;
}

bool IsSystemVersionInRange(const char* a, const char* b) {
    if (a == nullptr || b == nullptr)
        return false;
    const std::string version = ios::Device::Current().SystemVersion();
    // The lower end is included and the upper is not: with "8.0" and "9.0", system 8.0 passes and
    // 9.0 does not.
    return ios::Device::CompareVersions(a, version) <= 0 && ios::Device::CompareVersions(version, b) < 0;
}

bool IsIPhone() {
    Services& services = Get();
    if (services.isIPhone == -1)
        services.isIPhone = ios::Device::Current().Model().rfind("iPhone", 0) == 0 ? 1 : 0;
    return services.isIPhone == 1;
}

bool IsIdleTimerEnabled() {
    // The application's flag has the opposite sense, hence the negation. While an application
    // exists, its flag is the answer and the kept value is ignored.
    if (ios::Application* app = ios::Application::Shared())
        return !app->IsIdleTimerDisabled();
    return Get().idleTimerEnabled;
}

void SetIdleTimerEnabled(bool enabled) {
    // Stored even when an application takes the setting, so that IsIdleTimerEnabled has a value to
    // give when there is none.
    Get().idleTimerEnabled = enabled;
    if (ios::Application* app = ios::Application::Shared())
        app->SetIdleTimerDisabled(!enabled);
}

void AddLocalNotification(const ios::PlatformValue& notification) {
    Get().localNotifications.push_back(notification);
}

int32_t GetLocalNotificationCount() {
    return static_cast<int32_t>(Get().localNotifications.size());
}

void ClearLocalNotifications() {
    Get().localNotifications.clear();
}

// The payload is parsed on arrival. One that is not a dictionary still adds a record, with default
// fields, so the count rises either way.
void AddRemoteNotification(const ios::PlatformValue& payload) {
    Get().remoteNotifications.push_back(std::make_unique<RemoteNotificationRecord>(ParseRemoteNotificationPayload(payload)));
}

int32_t GetRemoteNotificationCount() {
    return static_cast<int32_t>(Get().remoteNotifications.size());
}

std::unique_ptr<RemoteNotificationRecord> CopyRemoteNotification(int32_t index) {
    auto& list = Get().remoteNotifications;
    if (index < 0 || static_cast<size_t>(index) >= list.size()) {
        ErrorString(("CopyRemoteNotification: index " + std::to_string(index) + " is out of range").c_str());
        return nullptr;
    }
    // A separate record, so the caller's one outlives ClearRemoteNotifications.
    return std::make_unique<RemoteNotificationRecord>(*list[static_cast<size_t>(index)]);
}

void ClearRemoteNotifications() {
    Get().remoteNotifications.clear();
}

void SetRemoteNotificationError(const std::string& error) {
    SetRemoteNotificationRegistrationError(error);
}

// The registration error and the device token are kept by the notification code and are not reset
// here.
void ResetPlatformServices() {
    Services& services = Get();
    services.language = -1;
    services.hasBundlePath = false;
    services.bundlePath.clear();
    services.storyboardLooked = false;
    services.storyboard.reset();
    services.isIPhone = -1;
    services.physicalMemoryMB = -1;
    services.idleTimerEnabled = true;
    services.localNotifications.clear();
    services.remoteNotifications.clear();
}
