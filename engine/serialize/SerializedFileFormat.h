#pragma once

#include <cstdint>

#include "engine/core/utility/EngineVersion.h"

// Fixed facts of the serialized file format as this engine reads and writes it.

// The layout of the current writer: header, metadata right after it, data region at the data offset.
inline constexpr uint32_t kCurrentSerializedFileVersion = 9;
// The engine version a file's objects must have been written by (unless it is a built-in resource file).
inline constexpr const char* kSerializedFileEngineVersion = kEngineVersionNumber;
// The only build target this player loads.
inline constexpr int32_t kSerializedFileTargetPlatform = 9;
inline constexpr uint32_t kSerializedFileHeaderSize = 20;
// Every object's data starts on this boundary of the stream (the header sits at a multiple of it), so that the
// reader's 4-byte alignment, which it takes from the absolute stream position, matches the writer's.
inline constexpr uint32_t kSerializedFileObjectAlignment = 16;
// Class ID that old files use for the class now stored under 1011.
inline constexpr int32_t kObsoleteClassID1012 = 1012;
inline constexpr int32_t kReplacementClassID1011 = 1011;

// Options a SerializedFile is opened with; they are ORed into the transfer flags of every object read from it.
enum SerializedFileOptions : uint32_t {
    kSerializedFileOptionsNone = 0,
    // Always given by the opener.
    kSerializedFileOptionAlways = 0x100,
    // The file's metadata is big-endian until its header says otherwise.
    kSerializedFileOptionBigEndian = 0x200,
    // The three built-in resource files: no engine-version check, every object read gets all four hide flags.
    kSerializedFileOptionBuiltinResources = 0x1000000,
};

// Block sizes of the readers the persistent manager opens files with.
inline constexpr uint32_t kSerializedFileCacheBlockSize = 7168;
inline constexpr uint32_t kSerializedFileMemoryBlockSize = 102400;
