#pragma once

// The few object, mesh and material helpers the 2D layer's generators share: simple planes anchored by eOriginIs,
// objects on the 2D layer's engine layer, the two 2D shaders, and the clean-up of meshes and materials a built
// object owns. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/Color.h"
#include "game/sys/eOriginIs.h"

#include <string>
#include <vector>

namespace TavroEngine {
class GameObject;
class Material;
class Mesh;
class Shader;
} // namespace TavroEngine

namespace Tovrin1::Sys::gui3d {

constexpr const char* GUI_SHADER = "GUI3D/Alpha Blend Back";
constexpr const char* COLOR_SHADER = "GUI3D/Solid Color";

// Offset of the left edge (0, -wid/2, -wid) and of the top edge (0, hei/2, hei) from the anchor.
float GetLeft(float wid, eOriginIs originIs);
float GetTop(float hei, eOriginIs originIs);

// A wid x hei plane anchored by `originIs`, texture coordinates 0..1; `vertColors` gives the four corner colours
// (white when empty).
Obj<TavroEngine::Mesh> GenMeshSimplePlane(float wid, float hei, const std::vector<TavroEngine::Color>& vertColors,
                                          eOriginIs originIs);
// A game object on the 2D layer with the mesh (when given; an unnamed mesh is named after the object) and the
// material (when given).
Obj<TavroEngine::GameObject> GenerateObj(const std::string& name, const Obj<TavroEngine::Material>& mat,
                                         const Obj<TavroEngine::Mesh>& mesh);
// A white plane with a material of its own over the solid-colour shader, named "ColorPlane".
Obj<TavroEngine::GameObject> GenerateColorPlane(float wid, float hei, eOriginIs originIs);
Obj<TavroEngine::Shader> GetGUIShader();

Obj<TavroEngine::Mesh> GetSharedMesh(const Obj<TavroEngine::GameObject>& obj);
// Destroys the shared meshes of every mesh filter of the hierarchy (inactive ones too).
void DestroyMesh(const Obj<TavroEngine::GameObject>& obj);
// Destroys every shared material of every renderer of the hierarchy (inactive ones too).
void DestroyMaterial(const Obj<TavroEngine::GameObject>& obj);
// "Assets/..." from the registered bundles, anything else from the built-in resources (".prefab" cut off).
Obj<TavroEngine::GameObject> LoadPrefab(const std::string& prefabPath);
// `def` for an empty text or one that is not a whole number.
int32_t intParse(const std::string& str, int32_t def);

} // namespace Tovrin1::Sys::gui3d
