/*
 * Answers which family, style and flags a system font file's face has, from a built-in list that
 * varies with the iOS version. The first LookupSystemFont creates the shared table and fills it
 * with the rows for the current version; later calls find it filled and only search it. Records
 * are keyed by file key, then by face index. DestroySystemFontTable drops the table, and the next
 * lookup builds it again.
 */
#include "engine/text/SystemFontTable.h"

#include "engine/core/memory/Allocation.h"
#include "platform/ios/Device.h"

namespace {

// Row sets as bits: below 6.0, 6.x, 7.x, 8.0, 8.1, 8.2.
enum : uint8_t {
    // One bit per set, so a row can name several: k81 | k82 is 48. A device matches exactly one
    // bit.
    kBelow6 = 1,
    k6x = 2,
    k7x = 4,
    k80 = 8,
    k81 = 16,
    k82 = 32,
    kAllSets = 63,
};

// The flags are plain data, not derived from the style name: Arial Bold has style flags 2, while
// the San Francisco bold italic row has 0.
struct SystemFontRow {
    const char* fileKey;
    int32_t face;
    const char* family;
    const char* style;
    int32_t styleFlags;
    int32_t faceFlags;
    uint8_t sets;
};

// Rows that repeat a file key and face must have disjoint sets, as the two Kohinoor rows do;
// otherwise the later row would overwrite the earlier one.
const SystemFontRow kRows[] = {
    {"AcademyEngraved", 0, "Academy Engraved LET", "Plain", 0, 2073, kAllSets},
    {"Arial", 0, "Arial", "Regular", 0, 2137, kAllSets},
    {"ArialBold", 0, "Arial", "Bold", 2, 2137, kAllSets},
    {"ArialBoldItalic", 0, "Arial", "Bold Italic", 3, 2137, kAllSets},
    {"AppleGothic", 0, "AppleGothic", "Regular", 0, 537, kAllSets},
    {"AppleSDGothicNeo-Regular", 0, "Apple SD Gothic Neo", "Regular", 0, 57, k7x | k80 | k81 | k82},
    {"Kohinoor", 0, "Kohinoor Devanagari", "Book", 0, 601, k80},
    {"Kohinoor", 0, "Kohinoor Devanagari", "Book", 0, 537, k81 | k82},
    {"Symbol", 0, "Symbol", "Regular", 0, 2075, k6x | k7x | k80 | k81 | k82},
    {"CourierNew", 0, "Courier New", "Regular", 0, 2079, kAllSets},
    {"CourierNewBold", 0, "Courier New", "Bold", 2, 2077, kAllSets},
    {"Verdana", 0, "Verdana", "Regular", 0, 2137, kAllSets},
    {"VerdanaBold", 0, "Verdana", "Bold", 2, 2073, kAllSets},
    {"HiraginoKakuGothicProNW3", 0, "Hiragino Kaku Gothic ProN", "W3", 0, 57, kBelow6 | k6x},
    {"HiraginoKakuGothicW3", 0, "Hiragino Kaku Gothic ProN", "W3", 0, 57, k7x | k80 | k81 | k82},
    {"HiraginoKakuGothicW6", 0, "Hiragino Kaku Gothic ProN", "W6", 2, 57, k7x | k80 | k81 | k82},
    {"HiraginoKakuGothicW1", 0, ".Hiragino Kaku Gothic Interface", "W1", 0, 57, k7x | k80 | k81 | k82},
    {"Fallback", 0, ".PhoneFallback", "Regular", 0, 2073, kAllSets},
    {"LastResort", 0, ".LastResort", "Regular", 0, 2073, kAllSets},
    {"HKGPW3UI", 0, ".HKGPW3UI", "Regular", 0, 2137, kAllSets},
    {"Zapfino", 0, "Zapfino", "Regular", 1, 2073, kAllSets},
    {"PhoneKeyCaps", 0, ".PhoneKeyCaps", "Regular", 2, 2137, kBelow6 | k6x | k7x | k81 | k82},
    {"PhoneKeyCaps", 0, ".PhoneKeyCaps", "Regular", 0, 2137, k80},
    {"MarkerFeltWide", 0, "Marker Felt", "Wide", 2, 2137, k82},
    {"SanFranciscoText-BoldItalic", 0, ".San Francisco Text", "Bold Italic", 0, 537, k82},
    {"AppleColorEmoji", 0, "Apple Color Emoji", "Regular", 0, 2105, kBelow6},
    {"AppleColorEmoji@2x", 0, "Apple Color Emoji", "Regular", 0, 2105, k6x | k7x | k80 | k81},
    {"AppleColorEmoji_2x", 0, "Apple Color Emoji", "Regular", 0, 2105, k82},
    {"STFangsongCore", 0, ".STFangsongCore", "Regular", 0, 2105, kBelow6},
};

uint8_t SetForFlags(const OSVersionFlags& flags) {
    static const uint8_t kSets[] = {k6x, k7x, k80, k81, k82};
    // Searched from the top because the levels are cumulative: version 8.1 sets levels 0 to 3 and
    // must give k81, not k6x. Versions above 8.2 get k82.
    for (int level = 4; level >= 0; --level)
        if (flags.atLeast[level])
            return kSets[level];
    return kBelow6;
}

OSVersionFlagsQuery s_VersionFlagsQuery = nullptr;

OSVersionFlags CurrentOSVersionFlags() {
    if (s_VersionFlagsQuery == nullptr)
        return OSVersionFlags::FromVersion(ios::Device::Current().SystemVersion());
    OSVersionFlags flags;
    for (int level = 0; level < 5; ++level)
        flags.atLeast[level] = s_VersionFlagsQuery(level);
    return flags;
}

// A plain pointer, not a static object: the engine's clean-up may destroy the table from an exit handler queued
// before any static of this file was made.
SystemFontTable* s_Table = nullptr;

} // namespace

OSVersionFlags OSVersionFlags::FromVersion(const std::string& version) {
    // The order fixes what each level number means; kSets and an installed query have to follow
    // it. Version 7.1 sets levels 0 and 1 only.
    static const char* const kLevels[] = {"6.0", "7.0", "8.0", "8.1", "8.2"};
    OSVersionFlags flags;
    for (int level = 0; level < 5; ++level)
        flags.atLeast[level] = ios::Device::CompareVersions(version, kLevels[level]) >= 0;
    return flags;
}

// Takes effect only when an empty table is next filled, so install it before the first lookup or
// after DestroySystemFontTable. Null goes back to the device's own version.
void SetOSVersionFlagsQuery(OSVersionFlagsQuery query) {
    s_VersionFlagsQuery = query;
}

void AddSystemFontRecord(SystemFontTable& table, const std::string& fileKey, int32_t faceIndex, const char* family,
                         const char* style, int32_t styleFlags, int32_t faceFlags) {
    auto file = table.find(fileKey);
    if (file == table.end())
        file = table.emplace(FontString(fileKey.data(), fileKey.size()), SystemFontFaces()).first;
    // Creates the face's record or overwrites an existing one; the file's other faces stay as they
    // are.
    SystemFontRecord& record = file->second[faceIndex];
    record.family = family;
    record.style = style;
    record.styleFlags = styleFlags;
    record.faceFlags = faceFlags;
}

void BuildSystemFontTable(SystemFontTable& table, const OSVersionFlags& flags) {
    // Makes repeated calls cheap, but also means that a table already holding any record gets none
    // of the built-in rows, whatever the flags.
    if (!table.empty())
        return;
    const uint8_t set = SetForFlags(flags);
    for (const SystemFontRow& row : kRows)
        if (row.sets & set)
            AddSystemFontRecord(table, row.fileKey, row.face, row.family, row.style, row.styleFlags, row.faceFlags);
}

// There are three outcomes. An unknown file returns false and leaves the outputs alone; a known
// file without that face returns true with found false and only faceCount filled in; a hit fills
// in everything. Callers have to check both results.
bool LookupSystemFontIn(const SystemFontTable& table, const std::string& fileKey, std::string& family,
                        std::string& style, int32_t& styleFlags, int32_t& faceFlags, int32_t faceIndex,
                        int32_t& faceCount, bool& found) {
    auto file = table.find(fileKey);
    if (file == table.end() || file->second.empty())
        return false;
    // The highest index plus one, not the number of records: faces 0 and 3 give 4. This relies on
    // the map being ordered by face index.
    faceCount = file->second.rbegin()->first + 1;
    auto face = file->second.find(faceIndex);
    if (face == file->second.end()) {
        found = false;
        return true;
    }
    family = face->second.family;
    style = face->second.style;
    styleFlags = face->second.styleFlags;
    faceFlags = face->second.faceFlags;
    found = true;
    return true;
}

bool LookupSystemFont(const std::string& fileKey, std::string& family, std::string& style, int32_t& styleFlags,
                      int32_t& faceFlags, int32_t faceIndex, int32_t& faceCount, bool& found) {
    CreateSystemFontTable();
    if (s_Table == nullptr)
        return false; // out of memory: every file is opened with FreeType instead
    // The version flags are worked out on each call but matter only while the table is empty.
    BuildSystemFontTable(*s_Table, CurrentOSVersionFlags());
    return LookupSystemFontIn(*s_Table, fileKey, family, style, styleFlags, faceFlags, faceIndex, faceCount, found);
}

void CreateSystemFontTable() {
    if (s_Table == nullptr)
        s_Table = TAVRO_NEW(SystemFontTable, kMemFont)();
}

void DestroySystemFontTable() {
    TAVRO_DELETE(s_Table, kMemFont);
    // Cleared so that CreateSystemFontTable allocates anew instead of handing out the destroyed
    // table.
    s_Table = nullptr;
}
