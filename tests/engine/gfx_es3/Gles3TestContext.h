#pragma once

// A GL ES 3 context for the GL ES 3 device tests (this program never caps the version, unlike the GL ES 2 tests,
// which is why the two live in separate programs). Made once and kept current; false without surfaceless EGL.
bool MakeGles3TestContextCurrent();
