#pragma once

// A strict GL ES 2 context for the graphics device tests: EGL's surfaceless Mesa platform, the GL ES version capped
// at 2.0 (set before the display starts, as Mesa reads it then). Made once per test program and kept current.
// False when the machine has no such EGL (the tests that need GL then skip).
bool MakeGles2TestContextCurrent();
// Puts the shared context's pipeline state back to GL's defaults, so no test sees what an earlier one left.
void ResetGlesTestState();
