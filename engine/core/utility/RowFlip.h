#pragma once
#include <cstddef>
#include <cstdint>

// Turns a block of `height` rows upside down in place: row y trades places with row height-1-y. `stride` is the
// distance between rows in bytes, `rowLength` how many bytes of each row are pixels (the rest is left alone).
void FlipRowsInPlace(uint8_t* data, int64_t stride, size_t rowLength, int height);
