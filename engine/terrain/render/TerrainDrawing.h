#pragma once

#include <vector>

class Texture2D;
struct DetailAtlasRect;

// Joins the terrain drawing to cameras: installs the renderer factory of the terrain seam (TerrainRenderers.h),
// the function that names the camera being culled, the camera's cull-start hook that culls every terrain for that
// camera, the tree prototype builder and the detail atlas packer. The player and the test programs call it once
// after the terrain module started; UninstallTerrainDrawing removes them all.
void InstallTerrainDrawing();
void UninstallTerrainDrawing();

// The detail atlas packer installed above: the textures packed by Texture2D::PackTextures.
bool PackDetailAtlas(Texture2D& atlas, const std::vector<Texture2D*>& textures, int maxSize, int padding, bool upload,
                     std::vector<DetailAtlasRect>& rects);
