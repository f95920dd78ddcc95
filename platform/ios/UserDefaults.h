#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace ios {

// One stored value. Numbers keep the one-letter type code the system gives them ('c' char/bool, 'i' int, 's' short,
// 'l' long, 'q' long long, upper case for unsigned, 'f' float, 'd' double).
struct PreferenceValue {
    enum class Kind : int { kNumber, kString, kStringArray };

    Kind kind = Kind::kNumber;
    char typeCode = 'q';
    int64_t integer = 0; // integer type codes
    double real = 0.0;   // 'f' and 'd'
    std::string text;
    std::vector<std::string> strings;

    static PreferenceValue Integer(int64_t value, char typeCode = 'q');
    static PreferenceValue Float(float value);
    static PreferenceValue Double(double value);
    static PreferenceValue Bool(bool value) { return Integer(value ? 1 : 0, 'c'); }
    static PreferenceValue String(const std::string& value);
    static PreferenceValue StringArray(const std::vector<std::string>& value);

    bool IsIntegerType() const;
    bool IsFloatType() const { return kind == Kind::kNumber && (typeCode == 'f' || typeCode == 'd'); }
    bool operator==(const PreferenceValue& other) const;
};

// The application's user-defaults database: typed values under text keys, kept in memory and written to
// "Library/Preferences/<bundle identifier>.json" in the home folder (user-only, written whole to a new file and
// renamed, so a failed write never leaves a half file). Values are visible at once; they reach the disk at
// `Synchronize`, when the application enters the background and when it terminates.
//
// The system's own registered values (the preferred languages "AppleLanguages", ...) sit in a lower domain: they are
// read through the same lookups and listed by `Keys`, but never written to the file and never removed.
// While the fault 'prefs' is set, `Synchronize` fails (logged) and the values stay in memory only.
class UserDefaults {
public:
    static UserDefaults& Standard();

    // Copy of the value, the application's own first, then the registered one.
    std::optional<PreferenceValue> ObjectForKey(const std::string& key);
    void SetObject(const std::string& key, const PreferenceValue& value);
    void SetInteger(const std::string& key, int64_t value) { SetObject(key, PreferenceValue::Integer(value)); }
    void SetFloat(const std::string& key, float value) { SetObject(key, PreferenceValue::Float(value)); }
    void SetDouble(const std::string& key, double value) { SetObject(key, PreferenceValue::Double(value)); }
    void SetBool(const std::string& key, bool value) { SetObject(key, PreferenceValue::Bool(value)); }
    void SetString(const std::string& key, const std::string& value) { SetObject(key, PreferenceValue::String(value)); }
    // Removes the application's value; a registered value of that key stays.
    void RemoveObjectForKey(const std::string& key);
    // Every key of the current representation: the application's and the registered ones.
    std::vector<std::string> Keys();

    // Registered values (not persisted); replaces those keys.
    void RegisterDefaults(const std::map<std::string, PreferenceValue>& values);

    // Writes unsaved changes; false (logged) when the file cannot be written.
    bool Synchronize();
    // The file the database lives in.
    std::string FilePath();

    // Platform start and shutdown: forgets everything in memory (unsaved changes are lost); the next use reads
    // the file again and registers the system values from the platform options.
    void Reset();

private:
    void LoadLocked();
    bool WriteLocked();

    std::recursive_mutex m_Mutex;
    bool m_Loaded = false;
    bool m_Dirty = false;
    std::string m_Path;
    std::map<std::string, PreferenceValue> m_Values;
    std::map<std::string, PreferenceValue> m_Registered;
};

// The preferred languages from the platform options or the environment (LANGUAGE, LC_ALL, LC_MESSAGES, LANG),
// as language tags ("de-DE"); "en" when nothing is set.
std::vector<std::string> PreferredLanguagesFromEnvironment(const std::string& option);

// Moves an unreadable file aside so that the next save does not overwrite it: to "<path>.unreadable", or, when an
// earlier one is kept there, "<path>.unreadable.2", ".3" and so on (each corrupt file kept, none overwritten). The
// name used, or "" when the file could not be moved.
std::string KeepUnreadableFile(const std::string& path);

} // namespace ios
