#pragma once

#include <cstdint>
#include <vector>

// A GL ES 3 context for the GL ES 3 device tests (this program never caps the version, unlike the GL ES 2 tests,
// which is why the two live in separate programs). Made once and kept current; false without surfaceless EGL.
bool MakeGles3TestContextCurrent();

// The pixels (RGBA8) of level 0 of a texture, a 2D texture or one cube face (`target`), read through a framebuffer
// of the caller's own; the bound framebuffer is restored.
std::vector<uint8_t> ReadGles3Texture(unsigned name, int size, unsigned target);
// Compiles and links a program of the two GLSL ES texts (no checks: a test sees a failure in what it draws).
unsigned LinkGles3Program(const char* vertex, const char* fragment);
// Draws a flat-coloured triangle list (clip-space x, y pairs) at clip depth `z` into the bound framebuffer with raw
// GL, with depth testing (less, no depth writes) when asked. Callers tell their device's state cache afterwards.
void DrawFlatGles3(const std::vector<float>& xy, float z, const float color[4], bool depthTest);
