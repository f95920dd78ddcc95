#pragma once

#include <cstdint>

#include "engine/script/api/Vector2.h"

namespace TavroEngine::RadialFill {

// Cuts a quad (four corners, with their texture coordinates) for a radial fill of `fill` (0 to 1) turning about
// `corner`; false when nothing is left to draw. The canvas image and the UI kit's sprites fill the same way.
bool Cut(Vector2* xy, Vector2* uv, float fill, bool invert, int32_t corner);
// Moves the corners of one quad for the fill angle's cosine and sine.
void CutCorners(Vector2* xy, float cos, float sin, bool invert, int32_t corner);

} // namespace TavroEngine::RadialFill
