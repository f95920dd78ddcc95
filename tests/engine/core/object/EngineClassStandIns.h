#pragma once

#include <cstdint>

// The engine's component classes that the requirement table names, registered under their real names and class
// IDs for the core tests (the classes themselves belong to other modules, which the core test program does not
// link). A class already registered under its ID (the core's own Component, Transform, ...) keeps its record.
//
// Bases as the table's expansion needs them; 2 is Component, 18 EditorExtension.
void EnsureEngineClassStandInsRegistered();
