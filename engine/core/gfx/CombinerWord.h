#pragma once

#include <cstdint>

namespace Tincture {

// Unpacks a texture-stage combiner word into an operation, three sources with their modifier bits and a scale. The
// shader runtime packs the words and the devices' fixed-function generators read them, so both use this one decoder.
// Sources and modifiers of the first two arguments, the scale in the top byte, and either a two-argument operation
// or (bit 15) a three-argument form whose sub-operation maps through 5, 8, 10, 9 (the third form stays an
// interpolation unless `lerpSwitch` is set).
void DecodeCombinerWord(uint32_t word, int* operation, int sources[3], int modifiers[3], int* scale, bool lerpSwitch);

} // namespace Tincture
