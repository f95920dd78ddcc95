#pragma once

// An in-memory preference store for the kit's tests (the test program has no platform store): Install empties and
// installs it, Remove takes it away again.

namespace UIKitTests {
void InstallMemoryPrefs();
void RemoveMemoryPrefs();
} // namespace UIKitTests
