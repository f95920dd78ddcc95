/*
 * Swaps rows pairwise from both ends towards the middle through a one-row buffer.
 */
#include "engine/core/utility/RowFlip.h"

#include <cstring>
#include <vector>

void FlipRowsInPlace(uint8_t* data, int64_t stride, size_t rowLength, int height) {
    if (data == nullptr || height < 2 || rowLength == 0)
        return;
    std::vector<uint8_t> row(rowLength);
    // Height 5 swaps rows 0 and 4, then 1 and 3; row 2 stays where it is.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        uint8_t* a = data + int64_t(top) * stride;
        uint8_t* b = data + int64_t(bottom) * stride;
        std::memcpy(row.data(), a, rowLength);
        std::memcpy(a, b, rowLength);
        std::memcpy(b, row.data(), rowLength);
    }
}
