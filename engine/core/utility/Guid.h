#pragma once

#include <array>
#include <cstdint>
#include <string>

// Random 16-byte identifiers and their text form. The download cache names its temporary entries with them.
using Guid = std::array<uint8_t, 16>;

// A random (version 4) identifier from the system's random source.
Guid CreateGUID();
// 32 lower-case hex digits: the bytes as four little-endian words, each written from its lowest 4 bits up, so
// every byte in order gives its low digit and then its high digit.
std::string GUIDToString(const Guid& guid);
