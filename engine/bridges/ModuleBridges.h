#pragma once

// Links between engine modules that are built apart and must not see each other: the particle systems' world
// collisions cast their rays into the 3D physics scene, and the navigation height query reads terrain heights.
// Each module offers a seam its neighbour fills; this library fills them.
//
// The player calls InstallModuleBridges once at start-up, before the first frame (Classes/main.cpp); test programs
// call it before building their scene. Installing again is harmless. Nothing here holds on to a module's objects:
// each call asks the module's slot (the physics scene, the terrain manager), so a module that is absent or not yet
// started simply answers nothing.
void InstallModuleBridges();

// Clears the seams again (tests that want a module's default behaviour back).
void UninstallModuleBridges();
