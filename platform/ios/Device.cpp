/*
 * Answers questions about the device, the sandbox folders and the application bundle from the
 * platform options, a few host queries and small files on disk. Device and Bundle are process-wide
 * objects; their Reset puts cached state back so that the next question is answered afresh. The
 * folder functions build on HomeDirectory and make sure the folder exists at each call, and the
 * vendor identifier is kept in the preferences folder they give. The bundle getters go through
 * Load, which reads Info.json once until the next Reset.
 */
#include "platform/ios/Device.h"

#include <algorithm>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "engine/core/log/Log.h"
#include "engine/core/utility/StringUtilities.h"
#include "platform/ios/Faults.h"
#include "platform/ios/NotificationCenter.h"
#include "platform/ios/Platform.h"
#include "platform/ios/ViewController.h"

namespace ios {
namespace {

// Creates a folder (and its parents) readable by the user only.
std::string EnsureDirectory(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    // A failure is logged and the path is handed back all the same, so a caller notices it when it
    // opens something inside.
    if (error) {
        ErrorString(("Cannot create the folder " + path + ": " + error.message()).c_str());
        return path;
    }
    ::chmod(path.c_str(), 0700);
    return path;
}

// Accepts the upper-case form NewUuid writes, 8-4-4-4-12 digits with four dashes; an identifier
// stored in lower case counts as malformed and gets replaced.
bool IsUuid(const std::string& text) {
    if (text.size() != 36)
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        char c = text[i];
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')))
            return false;
    }
    return true;
}

std::string NewUuid() {
    std::random_device random;
    unsigned char bytes[16];
    for (auto& byte : bytes)
        byte = static_cast<unsigned char>(random() & 0xFF);
    // The high half of byte 6 becomes 4, the mark of a random UUID: 0xAB turns into 0x4B.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
    // The top two bits of byte 8 become 10, the standard variant, so 0xFF turns into 0xBF and that
    // digit is 8, 9, A or B.
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    static const char* kHex = "0123456789ABCDEF";
    std::string text;
    for (int i = 0; i < 16; ++i) {
        // A dash before bytes 4, 6, 8 and 10 lands at text positions 8, 13, 18 and 23, the ones
        // IsUuid checks.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += '-';
        text += kHex[bytes[i] >> 4];
        text += kHex[bytes[i] & 0x0F];
    }
    return text;
}

const PlatformOptions& Options() {
    return Platform::Get().Options();
}

} // namespace

Device& Device::Current() {
    static Device device;
    return device;
}

// An empty identifier means "not looked up yet". The orientation goes back without a notification
// or a rotation attempt.
void Device::Reset() {
    m_Orientation = DeviceOrientation::kPortrait;
    m_Generating = 0;
    m_VendorIdentifier.clear();
    m_VideoAuthorization = m_AudioAuthorization = 0;
}

std::optional<int> Device::CaptureAuthorizationStatus(const std::string& mediaType) const {
    if (mediaType == "vide")
        return m_VideoAuthorization;
    if (mediaType == "soun")
        return m_AudioAuthorization;
    return std::nullopt;
}

// A status outside 0 to 3 or an unknown media type is ignored, and the earlier status stays.
void Device::SetCaptureAuthorizationStatus(const std::string& mediaType, int status) {
    if (status < 0 || status > 3)
        return;
    if (mediaType == "vide")
        m_VideoAuthorization = status;
    else if (mediaType == "soun")
        m_AudioAuthorization = status;
}

std::string Device::Name() const {
    return Options().deviceName;
}

std::string Device::SystemVersion() const {
    return Options().systemVersion;
}

std::vector<std::string> Device::FontDirectories() const {
    std::vector<std::string> out;
    const std::string& list = Options().fontDirectories;
    size_t start = 0;
    // For "a::b" the rounds cover 0-1, 2-2 and 3-4, giving "a" and "b"; start then becomes 5, past
    // the size of 4. An empty list runs one round and adds nothing.
    while (start <= list.size()) {
        // Without a further colon, find gives the largest size_t; clamping it to the text's size
        // ends the last entry there and keeps `end + 1` from wrapping to 0.
        const size_t end = std::min(list.find(':', start), list.size());
        if (end > start)
            out.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

std::string Device::MachineName() const {
    return Options().machineName;
}

// Any machine name that starts with neither "iPad" nor "iPod" counts as a phone, an empty one
// included.
std::string Device::Model() const {
    std::string machine = MachineName();
    if (BeginsWith(machine, "iPad"))
        return "iPad";
    if (BeginsWith(machine, "iPod"))
        return "iPod touch";
    return "iPhone";
}

int Device::UserInterfaceIdiom() const {
    return BeginsWith(MachineName(), "iPad") ? 1 : 0;
}

// Looks in order at the fault switch, the cached value, the platform option and the stored file,
// then makes a new identifier. The fault comes first, so it hides even a cached value, which is
// back once the fault is cleared.
std::optional<std::string> Device::IdentifierForVendor() {
    if (IsFaultSet(Fault::kVendorIdentifierAbsent))
        return std::nullopt;
    if (!m_VendorIdentifier.empty())
        return m_VendorIdentifier;
    // An identifier from the options is used as given: it is not checked for UUID form and not
    // written to the file.
    if (!Options().vendorIdentifier.empty()) {
        m_VendorIdentifier = Options().vendorIdentifier;
        return m_VendorIdentifier;
    }
    std::string path = PreferencesDirectory() + "/vendor-identifier";
    std::ifstream in(path);
    std::string stored;
    // A missing, empty or malformed file falls through to a new identifier, which then overwrites
    // it.
    if (in && std::getline(in, stored) && IsUuid(stored)) {
        m_VendorIdentifier = stored;
        return m_VendorIdentifier;
    }
    // Cached before it is written, so the answer stays the same for this run even if the file
    // cannot be kept.
    m_VendorIdentifier = NewUuid();
    std::ofstream out(path, std::ios::trunc);
    if (out) {
        out << m_VendorIdentifier << '\n';
        // Closing here flushes the text, so a write that fails late still shows in the stream
        // state tested below.
        out.close();
        ::chmod(path.c_str(), 0600);
    }
    if (!out)
        WarningString("Device: the vendor identifier could not be kept; it changes with the next run");
    return m_VendorIdentifier;
}

void Device::SetOrientation(DeviceOrientation orientation) {
    if (orientation < DeviceOrientation::kUnknown || orientation > DeviceOrientation::kFaceDown ||
        orientation == m_Orientation)
        return;
    // Stored before the post, so an observer that asks for Orientation() gets the new value.
    m_Orientation = orientation;
    if (IsGeneratingDeviceOrientationNotifications())
        NotificationCenter::Default().Post(kDeviceOrientationDidChangeNotification, this);
    // Runs whether or not notifications are being generated.
    ViewController::AttemptRotationToDeviceOrientation();
}

int Device::ProcessorCount() const {
    // The library may answer 0 when it cannot tell; callers get at least 1.
    unsigned count = std::thread::hardware_concurrency();
    return count > 0 ? static_cast<int>(count) : 1;
}

std::optional<uint64_t> Device::ResidentMemoryBytes() const {
    // statm's second field: resident pages.
    std::ifstream statm("/proc/self/statm");
    // The first field is read just to reach the second. Both count pages: 1000 resident pages of
    // 4096 bytes make 4,096,000 bytes.
    uint64_t pages = 0, resident = 0;
    if (!(statm >> pages >> resident))
        return std::nullopt;
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pageSize <= 0)
        return std::nullopt;
    return resident * uint64_t(pageSize);
}

std::optional<int64_t> Device::UserCpuMilliseconds() const {
    rusage usage{};
    if (::getrusage(RUSAGE_SELF, &usage) != 0)
        return std::nullopt;
    // Whole milliseconds, the rest cut off: 2 s and 345,678 microseconds give 2345.
    return int64_t(usage.ru_utime.tv_sec) * 1000 + int64_t(usage.ru_utime.tv_usec) / 1000;
}

uint64_t Device::PhysicalMemoryBytes() const {
    // The phone's memory, not the host's: the game sizes its download queue and its unloading by it.
    const int megabytes = Options().memoryMB;
    // MiB to bytes. The value is widened before the shift, since 2048 << 20 would not fit a 32-bit
    // int.
    return megabytes > 0 ? static_cast<uint64_t>(megabytes) << 20 : 0;
}

// Compares one number per round and skips the separators after it. "8.10" against "8.2" ties on 8,
// then 10 beats 2 and gives 1. A text that has run out supplies 0, which is why "8" equals "8.0".
int Device::CompareVersions(const std::string& a, const std::string& b) {
    size_t i = 0, j = 0;
    while (i < a.size() || j < b.size()) {
        unsigned long long x = 0, y = 0;
        while (i < a.size() && a[i] >= '0' && a[i] <= '9')
            x = x * 10 + static_cast<unsigned>(a[i++] - '0');
        while (j < b.size() && b[j] >= '0' && b[j] <= '9')
            y = y * 10 + static_cast<unsigned>(b[j++] - '0');
        if (x != y)
            return x < y ? -1 : 1;
        while (i < a.size() && (a[i] < '0' || a[i] > '9'))
            ++i;
        while (j < b.size() && (b[j] < '0' || b[j] > '9'))
            ++j;
    }
    return 0;
}

// The option wins, then XDG_DATA_HOME, then HOME, then a folder under /tmp; a variable set to an
// empty text counts as unset. Worked out at each call, so a folder removed meanwhile is made
// again.
std::string HomeDirectory() {
    std::string home = Options().homeDirectory;
    if (home.empty()) {
        const char* data = std::getenv("XDG_DATA_HOME");
        const char* user = std::getenv("HOME");
        if (data != nullptr && *data != '\0')
            home = std::string(data) + "/tavro";
        else if (user != nullptr && *user != '\0')
            home = std::string(user) + "/.local/share/tavro";
        else
            home = "/tmp/tavro-home";
    }
    return EnsureDirectory(home);
}

// Here and below HomeDirectory() runs first, so the home folder exists with its own mode before
// the subfolder is made.
std::string DocumentsDirectory() {
    return EnsureDirectory(HomeDirectory() + "/Documents");
}

std::string LibraryDirectory() {
    return EnsureDirectory(HomeDirectory() + "/Library");
}

std::string PreferencesDirectory() {
    return EnsureDirectory(HomeDirectory() + "/Library/Preferences");
}

std::string CachesDirectory() {
    return EnsureDirectory(HomeDirectory() + "/Library/Caches");
}

std::string TemporaryDirectory() {
    return EnsureDirectory(HomeDirectory() + "/tmp");
}

Bundle& Bundle::Main() {
    static Bundle bundle;
    return bundle;
}

// Values put in with SetInfoValue are lost too; the next getter loads the bundle again.
void Bundle::Reset() {
    m_Loaded = false;
    m_Path.clear();
    m_Info = JsonValue{};
}

void Bundle::Load() {
    if (m_Loaded)
        return;
    // Set before the reading, so a missing or broken Info.json is not tried again until Reset.
    m_Loaded = true;
    m_Path = Options().bundlePath;
    if (!m_Path.empty()) {
        // A folder named on the command line is relative to the starting working folder, while the engine's file
        // layer resolves relative paths against its own base folder: hand it an absolute path.
        std::error_code error;
        const std::filesystem::path absolute = std::filesystem::absolute(m_Path, error);
        if (!error)
            m_Path = absolute.lexically_normal().string();
        // Normalising keeps a final slash; it is dropped here because names are appended with
        // their own. The size test leaves the root "/" intact.
        while (m_Path.size() > 1 && m_Path.back() == '/')
            m_Path.pop_back();
    } else {
        // With no folder given, the bundle is the executable's folder, or the working folder if
        // the link cannot be read.
        std::error_code error;
        std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
        m_Path = error ? std::filesystem::current_path(error).string() : exe.parent_path().string();
    }
    // An empty object stands ready before the file is opened, so lookups and SetInfoValue have one
    // to work on if the file is missing or rejected.
    m_Info = JsonValue{};
    m_Info.type = JsonValue::Type::kObject;
    std::string infoPath = m_Path + "/Info.json";
    std::ifstream in(infoPath);
    if (!in)
        return;
    std::ostringstream text;
    text << in.rdbuf();
    // Parsed into a local, so a failed parse leaves nothing half-read in m_Info.
    JsonValue parsed;
    std::string message;
    if (!ParseJson(text.str(), parsed, message) || parsed.type != JsonValue::Type::kObject) {
        ErrorString(("Bundle: " + infoPath + " is not a JSON object: " + message).c_str());
        return;
    }
    m_Info = std::move(parsed);
}

const std::string& Bundle::Path() {
    Load();
    return m_Path;
}

// Null for an unknown key. The pointer refers to data held by m_Info, so do not keep it across
// SetInfoValue or Reset.
const JsonValue* Bundle::InfoValue(const std::string& key) {
    Load();
    return m_Info.Find(key);
}

std::optional<std::string> Bundle::InfoString(const std::string& key) {
    const JsonValue* value = InfoValue(key);
    if (value == nullptr || value->type != JsonValue::Type::kString)
        return std::nullopt;
    return value->string;
}

// Takes a number as well, nonzero being true; a text such as "YES" gives none.
std::optional<bool> Bundle::InfoBool(const std::string& key) {
    const JsonValue* value = InfoValue(key);
    if (value == nullptr)
        return std::nullopt;
    if (value->type == JsonValue::Type::kBool)
        return value->boolean;
    if (value->type == JsonValue::Type::kNumber)
        return value->number != 0.0;
    return std::nullopt;
}

std::optional<double> Bundle::InfoNumber(const std::string& key) {
    const JsonValue* value = InfoValue(key);
    if (value == nullptr || value->type != JsonValue::Type::kNumber)
        return std::nullopt;
    return value->number;
}

void Bundle::SetInfoValue(const std::string& key, const JsonValue& value) {
    // Loads first; otherwise a later Load would replace m_Info and lose the value set here.
    Load();
    for (auto& member : m_Info.object) {
        if (member.first == key) {
            member.second = value;
            return;
        }
    }
    m_Info.object.emplace_back(key, value);
}

} // namespace ios
