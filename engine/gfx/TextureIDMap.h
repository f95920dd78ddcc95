#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/gfx/GfxDeviceTypes.h"

// The process-wide texture-ID map: an engine texture ID -> the device's record of that texture. Every device family
// keeps its records here: the GL ES devices a GL name with the bytes of its last upload, Metal a pool entry (which a
// caller that wrapped a native texture enters under its ID). A record carries the family that entered it, and each
// family finds only its own: a process that has made devices of both families (tests do) never reads one family's
// record as the other's. Touched only by the thread that owns the device.
enum class TextureRecordKind : uint8_t { kGLES = 1, kMetal = 2 };

namespace TextureIDMap {
// Frees a record the map still holds at process exit (null: the family frees its records itself).
using RecordFree = void (*)(void* record);

// The ID's record of that family, null when it has none.
void* Find(TextureID texture, TextureRecordKind kind);
// Enters (or replaces) the ID's record; an ID that holds another family's record is refused with an error (false).
bool Set(TextureID texture, TextureRecordKind kind, void* record, RecordFree free = nullptr);
// Takes the ID's record of that family out of the map and returns it (null when it had none); the caller frees it.
void* Remove(TextureID texture, TextureRecordKind kind);
// The IDs holding a record of that family, in no particular order.
std::vector<int32_t> IDs(TextureRecordKind kind);
size_t Count(TextureRecordKind kind);
} // namespace TextureIDMap
