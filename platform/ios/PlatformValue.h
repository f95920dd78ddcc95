#pragma once

// A value of the platform's property-list kinds, as notification payloads and user-info dictionaries carry them:
// dictionaries (keys are values too, normally texts), arrays, texts, data, dates and numbers with their one-letter
// type code ("c" boolean, "d" double, "f" float, "i" int, "q" long long, "s" short, "C" unsigned char...). Kept
// typed so that what reaches scripts keeps the kinds the platform delivered. The special members are out of line:
// a pair holding the still-incomplete type cannot be made or destroyed inside the class (clang with the GNU library).

#include <string>
#include <utility>
#include <vector>

namespace ios {

struct PlatformValue {
    enum class Kind { kDictionary, kArray, kString, kData, kDate, kNumber, kOther };
    PlatformValue();
    PlatformValue(const PlatformValue&);
    PlatformValue(PlatformValue&&) noexcept;
    PlatformValue& operator=(const PlatformValue&);
    PlatformValue& operator=(PlatformValue&&) noexcept;
    ~PlatformValue();

    static PlatformValue Dictionary();
    static PlatformValue Array();
    static PlatformValue String(std::string text);
    static PlatformValue Number(const char* typeCode, double value);
    static PlatformValue Boolean(bool value) { return Number("c", value ? 1 : 0); }
    // Seconds since 2001-01-01 00:00 UTC.
    static PlatformValue Date(double secondsSince2001);
    static PlatformValue Data(std::string bytes);

    // Dictionary: the value of a text key, or null.
    const PlatformValue* Find(const std::string& key) const;
    // Dictionary: sets a text key (replacing its value).
    void Set(const std::string& key, PlatformValue value);

    Kind kind = Kind::kString;
    std::vector<std::pair<PlatformValue, PlatformValue>> entries; // dictionary (keys are values too)
    std::vector<PlatformValue> elements;                          // array
    std::string text;                                             // string, data bytes, number type code
    double number = 0;                                            // number value; date: seconds since 2001
};

} // namespace ios
