#pragma once

// Two-dimensional coherent noise: Improved Noise evaluated on the plane z = 0, with
// negative coordinates mirrored (the value is symmetric about both axes). 0 at every
// point with integer coordinates, periodic with period 256 on each axis, the same for
// the same input on every run. Not rescaled; any thread may call it.
float PerlinNoise2D(float x, float y);
