/*
 * Keeps user preferences in memory in two layers and saves one of them as a JSON file. Stored
 * values hide registered defaults of the same key, and only stored values are written. The public
 * calls take the recursive mutex and run LoadLocked, which reads the file on first use; changes
 * stay in memory until Synchronize writes them. AppendValue and ParseValue are the two directions
 * of the file format and must change together.
 */
#include "platform/ios/UserDefaults.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/log/Log.h"
#include "platform/ios/Device.h"
#include "platform/ios/Faults.h"
#include "platform/ios/JsonValue.h"
#include "platform/ios/Platform.h"

namespace ios {
namespace {

constexpr const char* kDefaultBundleIdentifier = "com.tavro.player";
constexpr const char* kLanguagesKey = "AppleLanguages";

// strchr also matches the string's own terminator, so a NUL code has to be refused separately.
bool IsIntegerCode(char code) {
    return std::strchr("cCiIsSlLqQ", code) != nullptr && code != '\0';
}

// The identifier names the preferences file, so it must be one plain file name.
std::string BundleIdentifierForFileName() {
    std::optional<std::string> identifier = Bundle::Main().InfoString("CFBundleIdentifier");
    if (!identifier)
        return kDefaultBundleIdentifier;
    // Slashes are refused by the loop below, which keeps the file inside the preferences
    // directory, and a leading dot would hide it. With 200 characters at most, ".json" and the
    // temporary suffix still fit in a 255-byte file name.
    bool ok = !identifier->empty() && identifier->size() <= 200 && identifier->front() != '.';
    for (char c : *identifier)
        ok = ok && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                    c == '-' || c == '_');
    if (!ok) {
        ErrorString("User defaults: the bundle identifier is not a plain name; using the default file name");
        return kDefaultBundleIdentifier;
    }
    return *identifier;
}

void AppendJsonString(std::string& out, const std::string& text) {
    out += '"';
    // Unsigned, because as signed char the bytes of UTF-8 text from 0x80 up would be negative and
    // count as control characters; this way they pass unchanged.
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof(escaped), "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
}

// Text that ParseNumber reads back to the same value: 17 significant digits are enough to restore
// any double, and strtod accepts "nan", "inf" and "-inf", which JSON has no number for.
std::string NumberText(const PreferenceValue& value) {
    if (value.IsIntegerType())
        return std::to_string(value.integer);
    if (std::isnan(value.real))
        return "nan";
    if (std::isinf(value.real))
        return value.real > 0 ? "inf" : "-inf";
    char text[40];
    std::snprintf(text, sizeof(text), "%.17g", value.real);
    return text;
}

// Integer(5, 'i') becomes {"type": "i", "value": "5"}. Numbers are written as strings so that
// 64-bit integers and non-finite values do not depend on how a JSON reader handles numbers.
// One-letter type codes cannot collide with "string" and "strings".
void AppendValue(std::string& out, const PreferenceValue& value) {
    out += "{\"type\": ";
    switch (value.kind) {
    case PreferenceValue::Kind::kString:
        out += "\"string\", \"value\": ";
        AppendJsonString(out, value.text);
        break;
    case PreferenceValue::Kind::kStringArray:
        out += "\"strings\", \"value\": [";
        for (size_t i = 0; i < value.strings.size(); ++i) {
            if (i > 0)
                out += ", ";
            AppendJsonString(out, value.strings[i]);
        }
        out += ']';
        break;
    case PreferenceValue::Kind::kNumber:
        AppendJsonString(out, std::string(1, value.typeCode));
        out += ", \"value\": ";
        AppendJsonString(out, NumberText(value));
        break;
    }
    out += '}';
}

// Leaves out untouched unless the whole text is a number of the given type.
bool ParseNumber(const std::string& type, const std::string& text, PreferenceValue& out) {
    if (type.size() != 1 || text.empty())
        return false;
    char code = type[0];
    char* end = nullptr;
    // strtoll sets errno on failure but does not clear it on success, so an old error would refuse
    // a good value. "9223372036854775808" is one too large for 64 bits and is refused by this
    // check.
    errno = 0;
    if (IsIntegerCode(code)) {
        long long integer = std::strtoll(text.c_str(), &end, 10);
        if (errno != 0 || *end != '\0')
            return false;
        out = PreferenceValue::Integer(integer, code);
        return true;
    }
    if (code != 'f' && code != 'd')
        return false;
    // errno is not consulted here: strtod may report a range error for the very small values that
    // NumberText can write.
    double real = std::strtod(text.c_str(), &end);
    if (*end != '\0')
        return false;
    out = code == 'f' ? PreferenceValue::Float(static_cast<float>(real)) : PreferenceValue::Double(real);
    return true;
}

// Returns false for a wrong shape and leaves out as it was, so the caller can skip one entry and
// keep the rest. A single element that is not a string refuses the whole array.
bool ParseValue(const JsonValue& json, PreferenceValue& out) {
    const JsonValue* type = json.Find("type");
    const JsonValue* value = json.Find("value");
    if (json.type != JsonValue::Type::kObject || type == nullptr || value == nullptr ||
        type->type != JsonValue::Type::kString)
        return false;
    if (type->string == "string") {
        if (value->type != JsonValue::Type::kString)
            return false;
        out = PreferenceValue::String(value->string);
        return true;
    }
    if (type->string == "strings") {
        if (value->type != JsonValue::Type::kArray)
            return false;
        std::vector<std::string> strings;
        for (const JsonValue& element : value->array) {
            if (element.type != JsonValue::Type::kString)
                return false;
            strings.push_back(element.string);
        }
        out = PreferenceValue::StringArray(strings);
        return true;
    }
    return value->type == JsonValue::Type::kString && ParseNumber(type->string, value->string, out);
}

// "de_DE.UTF-8@euro" -> "de-DE"; "C" and "POSIX" -> "en"; empty for anything that is not a plain tag.
std::string LocaleToLanguageTag(std::string locale) {
    // Cutting at the first mark drops encoding and modifier together. Nothing is left of ".UTF-8",
    // and the caller skips such an empty tag.
    size_t cut = locale.find_first_of(".@");
    if (cut != std::string::npos)
        locale.resize(cut);
    if (locale == "C" || locale == "POSIX")
        return "en";
    for (char& c : locale) {
        if (c == '_')
            c = '-';
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'))
            return std::string();
    }
    return locale.size() <= 35 ? locale : std::string();
}

} // namespace

// An unknown code becomes 'q', so the result is an integer type that ParseNumber accepts again.
// The value is not narrowed to the code's size.
PreferenceValue PreferenceValue::Integer(int64_t value, char typeCode) {
    PreferenceValue result;
    result.kind = Kind::kNumber;
    result.typeCode = IsIntegerCode(typeCode) ? typeCode : 'q';
    result.integer = value;
    return result;
}

PreferenceValue PreferenceValue::Float(float value) {
    PreferenceValue result;
    result.kind = Kind::kNumber;
    result.typeCode = 'f';
    // Widening a float to double is exact, so the cast back in ParseNumber gives the same float.
    result.real = value;
    return result;
}

PreferenceValue PreferenceValue::Double(double value) {
    PreferenceValue result;
    result.kind = Kind::kNumber;
    result.typeCode = 'd';
    result.real = value;
    return result;
}

PreferenceValue PreferenceValue::String(const std::string& value) {
    PreferenceValue result;
    result.kind = Kind::kString;
    result.text = value;
    return result;
}

PreferenceValue PreferenceValue::StringArray(const std::vector<std::string>& value) {
    PreferenceValue result;
    result.kind = Kind::kStringArray;
    result.strings = value;
    return result;
}

bool PreferenceValue::IsIntegerType() const {
    return kind == Kind::kNumber && IsIntegerCode(typeCode);
}

// The type code counts: Integer(1, 'i') differs from Integer(1, 'q'). Two NaNs compare equal,
// unlike with the built-in operator, so a value holding NaN equals its own copy.
bool PreferenceValue::operator==(const PreferenceValue& other) const {
    if (kind != other.kind)
        return false;
    switch (kind) {
    case Kind::kString:
        return text == other.text;
    case Kind::kStringArray:
        return strings == other.strings;
    case Kind::kNumber:
        return typeCode == other.typeCode && (IsIntegerType() ? integer == other.integer
                                                              : (real == other.real ||
                                                                 (std::isnan(real) && std::isnan(other.real))));
    }
    return false;
}

// Builds the list in order of preference, without repeats. LANGUAGE "de:en_GB:de" with LANG
// "fr_FR.UTF-8" and the other two variables unset gives "de", "en-GB", "fr-FR". The list is never
// empty.
std::vector<std::string> PreferredLanguagesFromEnvironment(const std::string& option) {
    std::vector<std::string> languages;
    auto add = [&](const std::string& tag) {
        if (!tag.empty() && std::find(languages.begin(), languages.end(), tag) == languages.end())
            languages.push_back(tag);
    };
    // A given option replaces the environment entirely; if it is no plain tag, the result is just
    // "en".
    if (!option.empty()) {
        add(LocaleToLanguageTag(option));
    } else {
        const char* list = std::getenv("LANGUAGE");
        if (list != nullptr) {
            std::stringstream entries(list);
            std::string entry;
            while (std::getline(entries, entry, ':'))
                add(LocaleToLanguageTag(entry));
        }
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* value = std::getenv(name);
            if (value != nullptr && *value != '\0') {
                add(LocaleToLanguageTag(value));
                // The first variable that is set and not empty decides, even if it yields no tag;
                // the later ones are then not looked at.
                break;
            }
        }
    }
    if (languages.empty())
        languages.push_back("en");
    return languages;
}

UserDefaults& UserDefaults::Standard() {
    static UserDefaults defaults;
    return defaults;
}

// Unsaved changes are dropped, not written. The next access loads again and works out the path and
// languages anew.
void UserDefaults::Reset() {
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    m_Loaded = false;
    m_Dirty = false;
    m_Path.clear();
    m_Values.clear();
    m_Registered.clear();
}

std::string UserDefaults::FilePath() {
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    // m_Path is only set by loading.
    LoadLocked();
    return m_Path;
}

// The caller must hold m_Mutex.
void UserDefaults::LoadLocked() {
    if (m_Loaded)
        return;
    // Set before the work, so a failed read is not repeated at each access: the store then stays
    // empty until it is changed or reset.
    m_Loaded = true;
    m_Path = PreferencesDirectory() + "/" + BundleIdentifierForFileName() + ".json";
    // Put in the registered layer, so a stored language list takes precedence and the detected one
    // is not saved to the file.
    m_Registered[kLanguagesKey] =
        PreferenceValue::StringArray(PreferredLanguagesFromEnvironment(Platform::Get().Options().language));

    struct stat info;
    if (::stat(m_Path.c_str(), &info) != 0)
        return; // no file yet
    std::ifstream in(m_Path, std::ios::binary);
    std::ostringstream text;
    // Streaming an empty file sets the fail bit, so a file of zero bytes also ends here, as does a
    // directory.
    if (!S_ISREG(info.st_mode) || !in || !(text << in.rdbuf())) {
        ErrorString(("User defaults: cannot read " + m_Path + "; starting empty").c_str());
        return;
    }
    JsonValue root;
    std::string error;
    const JsonValue* values = nullptr;
    // The writer escapes every control byte, NUL included, so the reader takes NUL back too.
    JsonParseOptions options;
    options.allowNulInStrings = true;
    if (ParseJson(text.str(), root, error, options))
        values = root.Find("values");
    if (values == nullptr || values->type != JsonValue::Type::kObject) {
        // Keep the unreadable file aside rather than overwrite it at the next save.
        const std::string aside = KeepUnreadableFile(m_Path);
        ErrorString(("User defaults: " + m_Path + " is not a preferences file (" + error + "); " +
                     (aside.empty() ? std::string("it could not be moved aside") : "moved to " + aside) +
                     ", starting empty")
                        .c_str());
        return;
    }
    // A skipped entry is not kept in m_Values, so the next successful write leaves it out of the
    // file.
    for (const auto& [key, json] : values->object) {
        PreferenceValue value;
        if (ParseValue(json, value))
            m_Values[key] = value;
        else
            ErrorString(("User defaults: skipping the malformed entry '" + key + "' of " + m_Path).c_str());
    }
}

std::optional<PreferenceValue> UserDefaults::ObjectForKey(const std::string& key) {
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    LoadLocked();
    auto found = m_Values.find(key);
    if (found != m_Values.end())
        return found->second;
    auto registered = m_Registered.find(key);
    if (registered != m_Registered.end())
        return registered->second;
    return std::nullopt;
}

// Marks the store dirty even if the value is the same as before; the file changes only at
// Synchronize.
void UserDefaults::SetObject(const std::string& key, const PreferenceValue& value) {
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    LoadLocked();
    m_Values[key] = value;
    m_Dirty = true;
}

// Removes only the stored value: ObjectForKey then falls back to a registered default if there is
// one. Removing a key that is not stored causes no write.
void UserDefaults::RemoveObjectForKey(const std::string& key) {
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    LoadLocked();
    if (m_Values.erase(key) > 0)
        m_Dirty = true;
}

std::vector<std::string> UserDefaults::Keys() {
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    LoadLocked();
    std::vector<std::string> keys;
    for (const auto& entry : m_Values)
        keys.push_back(entry.first);
    // Keys in both layers were added above; skipping them here lists each key once.
    for (const auto& entry : m_Registered)
        if (m_Values.count(entry.first) == 0)
            keys.push_back(entry.first);
    return keys;
}

void UserDefaults::RegisterDefaults(const std::map<std::string, PreferenceValue>& values) {
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    // Loading must come first: done later, it would replace a language list registered here with
    // the detected one.
    LoadLocked();
    for (const auto& entry : values)
        m_Registered[entry.first] = entry.second;
}

bool UserDefaults::Synchronize() {
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    LoadLocked();
    if (!m_Dirty)
        return true;
    // After a failed write the store stays dirty, so the next call tries again.
    if (!WriteLocked())
        return false;
    m_Dirty = false;
    return true;
}

// Needs the mutex held and the path loaded, as Synchronize ensures; it leaves m_Dirty to its
// caller.
bool UserDefaults::WriteLocked() {
    if (IsFaultSet(Fault::kPreferencesUnwritable)) {
        ErrorString(("User defaults: cannot write " + m_Path + " (fault 'prefs')").c_str());
        return false;
    }
    std::string text = "{\"format\": 1, \"values\": {";
    bool first = true;
    for (const auto& [key, value] : m_Values) {
        text += first ? "\n  " : ",\n  ";
        first = false;
        AppendJsonString(text, key);
        text += ": ";
        AppendValue(text, value);
    }
    text += "\n}}\n";

    // A new file beside the old one, then one rename: a crash leaves either the old or the new contents.
    PreferencesDirectory();
    // The temporary file is in the same directory because rename replaces a file atomically only
    // within one file system.
    std::string temporary = m_Path + ".XXXXXX";
    // mkstemp puts the chosen name into the buffer, which must therefore be writable and end in
    // NUL.
    std::vector<char> name(temporary.begin(), temporary.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) {
        ErrorString(("User defaults: cannot create a file beside " + m_Path + ": " + std::strerror(errno)).c_str());
        return false;
    }
    bool ok = ::fchmod(fd, 0600) == 0;
    size_t written = 0;
    // write may take only part of the text, so the loop goes on from where it stopped. A signal's
    // EINTR is retried; a result of 0 counts as failure, or the loop could spin forever.
    while (ok && written < text.size()) {
        ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        if (ok)
            written += static_cast<size_t>(n);
    }
    // The data must reach the disk before the rename, or a power loss could leave the new name on
    // incomplete contents.
    ok = ok && ::fsync(fd) == 0;
    // Saved now because close and unlink may change errno before the message is built.
    int savedErrno = errno;
    // close stands first in the condition so that the descriptor is released even after an earlier
    // failure.
    ok = ::close(fd) == 0 && ok;
    if (ok && ::rename(name.data(), m_Path.c_str()) != 0) {
        savedErrno = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(name.data());
        ErrorString(("User defaults: writing " + m_Path + " failed: " + std::strerror(savedErrno)).c_str());
    }
    return ok;
}

// Moves the file to the first free name: "a.json" becomes "a.json.unreadable", then
// "a.json.unreadable.2", up to ".999". Returns the new path, or an empty string if the rename
// fails or all names are taken.
std::string KeepUnreadableFile(const std::string& path) {
    for (int n = 1; n < 1000; ++n) {
        const std::string aside = path + ".unreadable" + (n == 1 ? std::string() : "." + std::to_string(n));
        struct stat info {};
        // rename would silently replace an earlier kept file, hence the check. lstat does not
        // follow links, so a dangling link also counts as taken.
        if (::lstat(aside.c_str(), &info) == 0)
            continue; // an earlier one kept there
        return ::rename(path.c_str(), aside.c_str()) == 0 ? aside : std::string();
    }
    return std::string();
}

} // namespace ios
