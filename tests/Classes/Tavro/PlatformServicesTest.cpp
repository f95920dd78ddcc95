/*
 * Checks the answers the shell gives about the device: language, network, folders, system version,
 * idle timer and stored notifications. Plain functions of their arguments are tested directly,
 * while the others start a simulated platform from options and ask again after changing them. Some
 * answers are kept after the first call, so a test that changes an input must go through Restart
 * or ResetPlatformServices before it expects a new one. The script-facing values are read through
 * SystemInfo, which gives real answers only between InstallGraphicsScriptServices and
 * RemoveGraphicsScriptServices.
 */
#include "Classes/Tavro/PlatformServices.h"

#include <gtest/gtest.h>
#include <sys/xattr.h>

#include <cerrno>
#include <fstream>

#include "Classes/Tavro/GraphicsScriptServices.h"
#include "Classes/Tavro/RemoteNotification.h"
#include "engine/render/api/DeviceApi.h"
#include "platform/ios/Application.h"
#include "platform/ios/Device.h"
#include "platform/ios/JsonValue.h"
#include "platform/ios/Reachability.h"
#include "platform/ios/UserDefaults.h"
#include "tests/Classes/ShellTestFixture.h"
#include "tests/support/LogCapture.h"

namespace {

// Used by the tests that need a started platform and the temporary folder; the two suites on plain
// TEST pass all their input as arguments and need neither.
class PlatformServicesTest : public ShellTest {};

TEST(SystemLanguage, FirstTwoLettersOfTheTag) {
    struct Case {
        const char* tag;
        int32_t value;
    };
    // Different tags may share a value: "iw" and "he-IL" both give 17, "hr" and "sr-Latn" both
    // give 31. An unknown code, an empty tag and a single letter all end at 40, so a tag shorter
    // than two letters must be handled too.
    const Case cases[] = {{"zh-Hans", 6}, {"pt-BR", 28}, {"iw", 17}, {"he-IL", 17}, {"hr", 31}, {"sr-Latn", 31},
                          {"nb", 26},     {"in", 20},    {"xx", 40}, {"", 40},      {"e", 40}, {"en-GB", 10}};
    for (const Case& c : cases)
        EXPECT_EQ(SystemLanguageFromTag(c.tag), c.value) << c.tag;
}

TEST_F(PlatformServicesTest, LanguageComesFromThePreferredLanguagesAndIsKept) {
    ios::PlatformOptions options = DefaultOptions();
    // A POSIX-style locale name, with underscore and encoding suffix, has to work as well as a
    // hyphenated tag.
    options.language = "de_AT.UTF-8";
    Restart(options);
    EXPECT_EQ(GetSystemLanguage(), 15);
    // A change is seen only after a restart.
    ios::UserDefaults::Standard().RegisterDefaults(
        {{"AppleLanguages", ios::PreferenceValue::StringArray({"fr"})}});
    EXPECT_EQ(GetSystemLanguage(), 15);
    ResetPlatformServices();
    EXPECT_EQ(GetSystemLanguage(), 14);
    // An empty language list gives the same 40 as an unknown tag.
    ios::UserDefaults::Standard().RegisterDefaults(
        {{"AppleLanguages", ios::PreferenceValue::StringArray({})}});
    ResetPlatformServices();
    EXPECT_EQ(GetSystemLanguage(), 40);
}

TEST(InternetReachability, FollowsTheFlags) {
    using namespace ios;
    EXPECT_EQ(InternetReachabilityFromFlags(false, kReachabilityReachable), 0);
    EXPECT_EQ(InternetReachabilityFromFlags(true, 0), 0);
    EXPECT_EQ(InternetReachabilityFromFlags(true, kReachabilityReachable), 2);
    // A required connection turns the plain reachable result from 2 into 0, but with the WWAN flag
    // set as well the result stays 1.
    EXPECT_EQ(InternetReachabilityFromFlags(true, kReachabilityReachable | kReachabilityConnectionRequired), 0);
    EXPECT_EQ(InternetReachabilityFromFlags(true, kReachabilityReachable | kReachabilityIsWWAN), 1);
    EXPECT_EQ(InternetReachabilityFromFlags(
                  true, kReachabilityReachable | kReachabilityIsWWAN | kReachabilityConnectionRequired),
              1);
}

TEST_F(PlatformServicesTest, ReachabilityFromTheNetworkOptionAndItsFault) {
    EXPECT_EQ(GetInternetReachability(), 2);
    ios::PlatformOptions options = DefaultOptions();
    options.network = "cellular";
    Restart(options);
    EXPECT_EQ(GetInternetReachability(), 1);
    // The fault lasts until the end of the scope. The answer drops from 1 to 0 with no reset in
    // between, so reachability is worked out afresh here and not kept like the language.
    ios::ScopedFault unreadable(ios::Fault::kReachabilityUnavailable);
    EXPECT_EQ(GetInternetReachability(), 0);
}

TEST_F(PlatformServicesTest, NoBackupMarkIsOneByteOfValueOne) {
    const std::string path = GetCachesPath() + "/download.bin";
    // The temporary stream closes at the end of this statement, so the file exists before it is
    // marked.
    std::ofstream(path) << "x";
    LogCapture log;
    const int result = SetNoBackupFlag(path.c_str());
    // errno is read straight after the call, before other library calls can overwrite it. Only a
    // file system without user attributes skips the test; another failure is caught by the
    // assertion below.
    if (result != 0 && (errno == ENOTSUP || errno == EOPNOTSUPP))
        GTEST_SKIP() << "the temporary folder's file system keeps no user attributes";
    ASSERT_EQ(result, 0);
    std::optional<std::vector<uint8_t>> mark = ios::GetFileAttribute(path, "com.apple.MobileBackup");
    ASSERT_TRUE(mark.has_value());
    // The braces matter: {1} is one byte of value 1, whereas (1) would be one byte of value 0.
    EXPECT_EQ(*mark, std::vector<uint8_t>{1});

    EXPECT_EQ(SetNoBackupFlag(nullptr), -1);
    EXPECT_EQ(SetNoBackupFlag(""), -1);
    EXPECT_EQ(SetNoBackupFlag((GetCachesPath() + "/missing").c_str()), -1);
    // The same path was marked successfully above, so this -1 comes from the fault alone.
    ios::ScopedFault refused(ios::Fault::kNoBackupMarkFails);
    EXPECT_EQ(SetNoBackupFlag(path.c_str()), -1);
    EXPECT_TRUE(log.Contains("cannot mark"));
}

TEST_F(PlatformServicesTest, FoldersBundleAndStoryboard) {
    EXPECT_EQ(GetDocumentsPath(), m_Temp.Path() + "/home/Documents");
    EXPECT_EQ(GetCachesPath(), m_Temp.Path() + "/home/Library/Caches");
    EXPECT_EQ(GetApplicationBundlePath(), m_Temp.Path());
    EXPECT_EQ(GetLaunchStoryboardName(), nullptr);
    // Reset between the two lookups, so that the second does not depend on anything kept from the
    // null answer.
    ResetPlatformServices();
    ios::JsonValue name;
    name.type = ios::JsonValue::Type::kString;
    name.string = "LaunchScreen";
    ios::Bundle::Main().SetInfoValue("UILaunchStoryboardName", name);
    EXPECT_STREQ(GetLaunchStoryboardName(), "LaunchScreen");
}

TEST_F(PlatformServicesTest, DeviceFactsVersionRangeAndIdleTimer) {
    EXPECT_TRUE(IsIPhone());
    EXPECT_TRUE(IsSystemVersionInRange("8.0", "9.0"));
    // The default system version is 8.2. The lower bound is included and the upper one is not, and
    // parts compare as numbers: 8.10 lies above 8.2, though as text it would sort below it.
    EXPECT_TRUE(IsSystemVersionInRange("8.2", "8.10"));
    EXPECT_FALSE(IsSystemVersionInRange("8.3", "9"));
    EXPECT_FALSE(IsSystemVersionInRange("7", "8.2"));
    EXPECT_FALSE(IsSystemVersionInRange(nullptr, "9"));
    EXPECT_GE(GetProcessorCount(), 1);

    ios::PlatformOptions options = DefaultOptions();
    options.device = "iPad4,1";
    Restart(options);
    EXPECT_FALSE(IsIPhone());

    EXPECT_TRUE(IsIdleTimerEnabled());
    // No application object exists yet, and the setting must still be remembered.
    SetIdleTimerEnabled(false);
    EXPECT_FALSE(IsIdleTimerEnabled());
    ios::Application app(nullptr);
    // Repeated now that an application exists, to see the call reach it; the application's flag
    // has the opposite sense.
    SetIdleTimerEnabled(false);
    EXPECT_TRUE(app.IsIdleTimerDisabled());
    SetIdleTimerEnabled(true);
    EXPECT_FALSE(app.IsIdleTimerDisabled());
}

// Scripts learn whether the device can vibrate from the shell's kept answer to "is this an iPhone".
TEST_F(PlatformServicesTest, VibrationSupportIsTheKeptIPhoneAnswer) {
    InstallGraphicsScriptServices();
    EXPECT_TRUE(TavroEngine::SystemInfo::supportsVibration());
    ios::PlatformOptions options = DefaultOptions();
    options.device = "iPad4,1";
    StartPlatform(options); // the shell's answers are kept
    EXPECT_TRUE(TavroEngine::SystemInfo::supportsVibration());
    ResetPlatformServices();
    EXPECT_FALSE(TavroEngine::SystemInfo::supportsVibration());
    RemoveGraphicsScriptServices();
    EXPECT_FALSE(TavroEngine::SystemInfo::supportsVibration());
}

// Scripts size their memory class from the device profile's memory, not the host's: 1 GiB on the default phone,
// the profile's own figure on another device.
TEST_F(PlatformServicesTest, SystemMemorySizeIsTheDeviceProfilesMemory) {
    InstallGraphicsScriptServices();
    EXPECT_EQ(TavroEngine::SystemInfo::systemMemorySize(), 1024);
    ios::PlatformOptions options = DefaultOptions();
    options.device = "iPad2,1";
    // The installed services outlast the restart, so the new profile's figure is read without
    // installing them again.
    Restart(options);
    EXPECT_EQ(TavroEngine::SystemInfo::systemMemorySize(), 512);
    RemoveGraphicsScriptServices();
    EXPECT_EQ(TavroEngine::SystemInfo::systemMemorySize(), 0);
}

// The operating-system text is always "<system name> <system version>", also when the device names no version.
TEST_F(PlatformServicesTest, OperatingSystemIsSystemNameAndVersion) {
    InstallGraphicsScriptServices();
    EXPECT_EQ(TavroEngine::SystemInfo::operatingSystem().ToUTF8(), "iOS 8.2");
    ios::PlatformOptions options = DefaultOptions();
    options.systemVersion = "";
    Restart(options);
    // The separating space stays even when the version is empty.
    EXPECT_EQ(TavroEngine::SystemInfo::operatingSystem().ToUTF8(), "iOS ");
    RemoveGraphicsScriptServices();
}

TEST_F(PlatformServicesTest, RemoteNotificationsAreKeptCopiedAndCleared) {
    // Builds the nested form {"aps": {"alert": body}}; the plain alert string comes back as
    // alertBody.
    auto payload = [](const char* body) {
        ios::PlatformValue aps = ios::PlatformValue::Dictionary();
        aps.Set("alert", ios::PlatformValue::String(body));
        ios::PlatformValue p = ios::PlatformValue::Dictionary();
        p.Set("aps", aps);
        return p;
    };
    AddRemoteNotification(payload("one"));
    AddRemoteNotification(payload("two"));
    ASSERT_EQ(GetRemoteNotificationCount(), 2);
    std::unique_ptr<RemoteNotificationRecord> first = CopyRemoteNotification(0);
    std::unique_ptr<RemoteNotificationRecord> second = CopyRemoteNotification(1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->alertBody, "one");
    EXPECT_EQ(second->alertBody, "two");

    LogCapture log;
    // With two records stored the valid indexes are 0 and 1, in order of arrival; both 2 and -1
    // give null and a log line.
    EXPECT_EQ(CopyRemoteNotification(2), nullptr);
    EXPECT_EQ(CopyRemoteNotification(-1), nullptr);
    EXPECT_TRUE(log.Contains("out of range"));

    ClearRemoteNotifications();
    EXPECT_EQ(GetRemoteNotificationCount(), 0);
    EXPECT_EQ(first->alertBody, "one"); // copies stay valid

    // An empty payload still counts as a notification.
    AddLocalNotification(ios::PlatformValue::Dictionary());
    EXPECT_EQ(GetLocalNotificationCount(), 1);
}

} // namespace
