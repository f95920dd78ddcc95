#pragma once

#include "engine/script/Obj.h"
#include "engine/script/api/Object.h"
#include "engine/script/api/Vector2.h"

namespace TavroEngine {
class Material;
class Texture;
}

// The few material operations the canvas script components need (stencil and colour-mask copies), on the native
// material behind a script material; a null or dead handle is no material.
namespace TavroEngine::UI::CanvasMaterials {

bool HasProperty(const Obj<Material>& material, const char* name);
float GetFloat(const Obj<Material>& material, const char* name);
void SetFloat(const Obj<Material>& material, const char* name, float value);
// A copy of the material (shader and saved properties) with the name and hide flags 13; null without a material.
Obj<Material> Copy(const Obj<Material>& material, const System::String& name);

// A texture's size in texels ((0, 0) for none); the script API has no Texture class in this build yet.
Vector2 TextureSize(const Obj<Texture>& texture);

// The alpha of the texture's bilinearly filtered colour at (u, v); raises TavroException ("Texture '...' is not
// readable, ...") for a texture whose pixels scripts may not read, as Texture2D.GetPixelBilinear does.
float TextureAlphaBilinear(const Obj<Texture>& texture, float u, float v);

} // namespace TavroEngine::UI::CanvasMaterials
