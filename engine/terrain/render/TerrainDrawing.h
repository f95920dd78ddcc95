#pragma once

// Joins the terrain drawing to cameras: installs the renderer factory of the terrain seam (TerrainRenderers.h),
// the function that names the camera being culled, and the camera's cull-start hook that culls every terrain for
// that camera. The player and the test programs call it once after the terrain module started; UninstallTerrainDrawing
// removes all three.
void InstallTerrainDrawing();
void UninstallTerrainDrawing();
