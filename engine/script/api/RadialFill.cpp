/*
 * Trims a quad to the part covered by a quarter-turn sweep about one corner. Cut handles the empty
 * and full cases and turns the fill into an angle, then CutCorners moves positions and texture
 * coordinates by the same proportions.
 */
#include "engine/script/api/RadialFill.h"

#include <cmath>

#include "engine/script/api/Mathf.h"

namespace TavroEngine::RadialFill {

bool Cut(Vector2* xy, Vector2* uv, float fill, bool invert, int32_t corner) {
    if (fill < 0.001f)
        return false;
    // Along the corner order, x and y edges alternate, so odd corners flip the flag to keep one
    // turning sense for all four.
    if ((corner & 1) == 1)
        invert = !invert;
    if (!invert && fill > 0.999f)
        return true;
    float angle = Mathf::Clamp01(fill);
    if (invert)
        angle = 1.0f - angle;
    angle *= 1.5707964f;
    const float cos = std::cos(angle), sin = std::sin(angle);
    CutCorners(xy, cos, sin, invert, corner);
    CutCorners(uv, cos, sin, invert, corner);
    return true;
}

void CutCorners(Vector2* xy, float cos, float sin, bool invert, int32_t corner) {
    const int32_t i0 = corner, i1 = (corner + 1) % 4, i2 = (corner + 2) % 4, i3 = (corner + 3) % 4;
    if ((corner & 1) == 1) {
        if (sin > cos) {
            // Dividing by the larger value projects the sweep's edge onto the quad's border.
            cos /= sin;
            sin = 1;
            if (invert) {
                xy[i1].x = Mathf::Lerp(xy[i0].x, xy[i2].x, cos);
                xy[i2].x = xy[i1].x;
            }
        } else if (cos > sin) {
            sin /= cos;
            cos = 1;
            if (!invert) {
                xy[i2].y = Mathf::Lerp(xy[i0].y, xy[i2].y, sin);
                xy[i3].y = xy[i2].y;
            }
        } else {
            cos = 1;
            sin = 1;
        }
        if (invert)
            xy[i1].y = Mathf::Lerp(xy[i0].y, xy[i2].y, sin);
        else
            xy[i3].x = Mathf::Lerp(xy[i0].x, xy[i2].x, cos);
    } else {
        // For corner 0, fill 0.25 without invert, the angle is 22.5 degrees and sin / cos is about
        // 0.414. Corners 1 and 2 move to that height, then corner 1 takes corner 2's x, leaving a
        // triangle.
        if (cos > sin) {
            sin /= cos;
            cos = 1;
            if (!invert) {
                xy[i1].y = Mathf::Lerp(xy[i0].y, xy[i2].y, sin);
                xy[i2].y = xy[i1].y;
            }
        } else if (sin > cos) {
            cos /= sin;
            sin = 1;
            if (invert) {
                xy[i2].x = Mathf::Lerp(xy[i0].x, xy[i2].x, cos);
                xy[i3].x = xy[i2].x;
            }
        } else {
            cos = 1;
            sin = 1;
        }
        if (invert)
            xy[i3].y = Mathf::Lerp(xy[i0].y, xy[i2].y, sin);
        else
            xy[i1].x = Mathf::Lerp(xy[i0].x, xy[i2].x, cos);
    }
}

} // namespace TavroEngine::RadialFill
