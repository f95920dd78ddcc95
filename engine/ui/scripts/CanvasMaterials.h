#pragma once

#include "engine/script/Obj.h"
#include "engine/script/api/Object.h"
#include "engine/script/api/Vector2.h"

// The few material operations the canvas script components need (stencil and colour-mask copies). The script API
// has no Material class in this build yet, so these reach the native material directly; they take and return
// material wrappers and treat a null or dead wrapper as no material.
namespace TavroEngine::UI::CanvasMaterials {

bool HasProperty(const Obj<Object>& material, const char* name);
float GetFloat(const Obj<Object>& material, const char* name);
void SetFloat(const Obj<Object>& material, const char* name, float value);
// A copy of the material (shader and saved properties) with the name and hide flags 13; null without a material.
Obj<Object> Copy(const Obj<Object>& material, const System::String& name);

// A texture's size in texels ((0, 0) for none); the script API has no Texture class in this build yet.
Vector2 TextureSize(const Obj<Object>& texture);

// The alpha of the texture's bilinearly filtered colour at (u, v); raises TavroException ("Texture '...' is not
// readable, ...") for a texture whose pixels scripts may not read, as Texture2D.GetPixelBilinear does.
float TextureAlphaBilinear(const Obj<Object>& texture, float u, float v);

} // namespace TavroEngine::UI::CanvasMaterials
