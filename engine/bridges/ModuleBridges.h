#pragma once

// Links between engine modules that are built apart and must not see each other: the navigation components read
// terrain heights and renderer bounds.
// Each module offers a seam its neighbour fills; this library fills them.
//
// The player calls InstallModuleBridges once at start-up, before the first frame (Classes/main.cpp); test programs
// call it before building their scene. Installing again is harmless. Nothing here holds on to a module's objects:
// each call asks the module's slot (the terrain manager), so a module that is absent or not yet
// started simply answers nothing.
void InstallModuleBridges();

// Clears the seams again (tests that want a module's default behaviour back).
void UninstallModuleBridges();
