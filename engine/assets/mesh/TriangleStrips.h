#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Conversions between triangle strips (16-bit indices; position i describes (s[i], s[i+1], s[i+2]), emitted as
// (s[i+1], s[i], s[i+2]) at odd positions so every triangle keeps one orientation, degenerate ones skipped) and
// triangle lists. Stateless.

// The non-degenerate triangles of the strip; 0 below 3 indices.
size_t CountTrianglesInStrip(const uint16_t* strip, size_t count);
// Writes 3 x CountTrianglesInStrip indices; the caller sizes `out` for them.
void Destripify(const uint16_t* strip, size_t count, uint16_t* out);
void DestripifyToUInt32(const uint16_t* strip, size_t count, uint32_t* out);
// Appends the strip's triangles to `indices`, leaving the entries already there in place.
void AppendStripTriangles(const uint16_t* strip, size_t count, std::vector<uint32_t>& indices);
// Builds one strip from `count` list indices (count / 3 triangles) into `strip`, sized and with capacity exactly
// the strip's length. False, with `strip` empty, for an empty list or when no single strip comes out.
bool Stripify(const uint32_t* indices, size_t count, std::vector<uint32_t>& strip);
