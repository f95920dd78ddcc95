#pragma once

#include <cstdint>

#include "engine/gfx/GfxDeviceTypes.h"

// GL texture names of engine texture IDs, shared by both GL ES devices and the render surfaces: the GL ES records of
// the process-wide texture-ID map (TextureIDMap.h). A name is created on first need; an ID without one reads as 0.
unsigned GetTextureNameGLES(TextureID texture);
unsigned GetOrCreateTextureNameGLES(TextureID texture);
// Records a GL texture made elsewhere (the platform's) under the ID; name 0 removes the entry without deleting the
// GL texture.
void SetTextureNameGLES(TextureID texture, unsigned name);
// The bytes of the texture's last full upload (every level, skipped and dropped ones included).
int64_t GetTextureMemoryGLES(TextureID texture);
// Ends the frame's once-only finish before re-uploading a texture.
void ClearTextureReuploadFinishMarkGLES();
