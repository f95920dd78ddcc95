#pragma once

// What the older select's two mesh builders (cMissionPanelObj, cMissionPlaneObj) share on their texture and object
// side: their default texture "Sys/cm_win", the material each makes for its texture, and the object each generates
// for a mesh. Main thread only.

#include "engine/script/Obj.h"

namespace TavroEngine {
class GameObject;
class Material;
class Mesh;
class Texture;
} // namespace TavroEngine

namespace Tovrin1::Sys::OldSelectMeshKit {

// The resource folder of the default texture.
inline constexpr const char16_t* RES_LOCATION = u"Sys/";

// RES_LOCATION + "cm_win" from the resources; null when the resources have none.
Obj<TavroEngine::Texture> DefaultTexture();
// A material of the shader "GUI3D/Alpha Blend Back" (a missing one is asserted with "no shader" before the material
// is made), white, with `tex` as its main texture.
Obj<TavroEngine::Material> BuilderMaterial(const Obj<TavroEngine::Texture>& tex);
// A new object on the layer GUI3D, unparented at the origin, drawing `mesh` (its filter's shared mesh) with
// `material` (its renderer's shared material), casting and receiving no shadows.
Obj<TavroEngine::GameObject> BuilderObject(const Obj<TavroEngine::Mesh>& mesh,
                                           const Obj<TavroEngine::Material>& material);

} // namespace Tovrin1::Sys::OldSelectMeshKit
