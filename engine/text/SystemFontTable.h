#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/text/FontMemory.h"

// A built-in catalogue of the font files the phone's OS ships: per file key (file name without folder and
// extension) and face index, the family, style and FreeType's style and face flags. The OS font index asks it
// before opening a file, so known files are answered from memory. The row set follows the device's OS version
// (below 6.0, 6.x, 7.x, 8.0, 8.1, 8.2 and later) and is chosen once, on the first lookup. Main thread only.
//
// Only files whose every face is known are listed (a file listed with too few faces would hide its others); the
// rest are opened with FreeType like any other font file.

struct SystemFontRecord {
    const char* family = "";
    const char* style = "";
    int32_t styleFlags = 0;
    int32_t faceFlags = 0;
};

// File key (its own copy) to face index to record, under the font label.
using SystemFontFaces =
    std::map<int32_t, SystemFontRecord, std::less<int32_t>, FontAllocator<std::pair<const int32_t, SystemFontRecord>>>;
using SystemFontTable =
    std::map<FontString, SystemFontFaces, FontStringLess, FontAllocator<std::pair<const FontString, SystemFontFaces>>>;

// Whether the OS is at least 6.0, 7.0, 8.0, 8.1 and 8.2, in that order: the flags the shell computes once at program
// entry (the version compared numerically, so 10.0 is at least 8.2).
struct OSVersionFlags {
    bool atLeast[5] = {};
    static OSVersionFlags FromVersion(const std::string& version);
};
// The shell's flags (level 0 is 6.0, 4 is 8.2), installed with its services; without it the platform's reported
// version is read.
using OSVersionFlagsQuery = bool (*)(int level);
void SetOSVersionFlagsQuery(OSVersionFlagsQuery query);

// Fills the table with the row set the flags choose when it is empty.
void BuildSystemFontTable(SystemFontTable& table, const OSVersionFlags& flags);
void AddSystemFontRecord(SystemFontTable& table, const std::string& fileKey, int32_t faceIndex, const char* family,
                         const char* style, int32_t styleFlags, int32_t faceFlags);
// On the process-wide table (built with the OS version flags): true when the file is known, with its face
// count; `found` tells whether the face index is among its faces (the texts and flags are written only then).
bool LookupSystemFont(const std::string& fileKey, std::string& family, std::string& style, int32_t& styleFlags,
                      int32_t& faceFlags, int32_t faceIndex, int32_t& faceCount, bool& found);
// The same on a given table (already built).
bool LookupSystemFontIn(const SystemFontTable& table, const std::string& fileKey, std::string& family,
                        std::string& style, int32_t& styleFlags, int32_t& faceFlags, int32_t faceIndex,
                        int32_t& faceCount, bool& found);
// The process-wide table is created empty by the font module's start (a lookup before it creates it) and destroyed
// by the module's clean-up.
void CreateSystemFontTable();
void DestroySystemFontTable();
