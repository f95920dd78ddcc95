#pragma once

#include <cstddef>
#include <cstdint>

// The checksum behind every name ID of the animation system (parameters, states, paths, curve and property names,
// StringToHash): the standard reflected CRC-32 (polynomial 0xEDB88320, register starting and ending complemented),
// computed byte by byte through a 256-entry table.
namespace kinetra {

// Builds the table; the Animator's class initialisation calls it. IDs are also worked out before that (constants
// initialised at start-up), so the hashing makes sure of the table itself: building it twice is harmless.
void InitCrc32Table();
const uint32_t* GetCrc32Table();

// Continues a finished checksum over more bytes (0 to start), as zlib's crc32 does: the running value passed and
// returned is the complemented register.
uint32_t Crc32(uint32_t crc, const void* bytes, size_t length);

} // namespace kinetra
