#pragma once

#include <cstdint>

#include "engine/core/math/Vector3.h"
#include "engine/shaders/SavedProperties.h"

class Camera;
class GameObject;
class Material;
class Mesh;

// Scene content made in code for rendering tests (and for the content builder): a cube mesh, an unlit colour
// material and the game objects that show them. Everything is an ordinary engine object the caller destroys
// (DestroySingleObject for meshes and materials, DestroyObjectImmediate for game objects).
namespace RenderContent {

// The text of the unlit material's shader: one pass that writes the "_Color" property, no lighting.
extern const char kUnlitColorShader[];
// The same through a GPU program (GL ES 2 programs): a renderer's property block reaches programs, not
// fixed-function state.
extern const char kUnlitColorProgramShader[];

// An axis-aligned cube of 8 corners and 12 triangles around the origin, half size `half`, one sub-mesh.
Mesh* MakeCubeMesh(float half = 0.5f);
// A mesh with `subMeshCount` sub-meshes, sub-mesh i a unit cube centred at (2i, 0, 0).
Mesh* MakeSplitCubesMesh(int subMeshCount);
// A material of the unlit colour shader (the shader is owned by the material).
Material* MakeUnlitColorMaterial(const ColorValue& color);
// A game object with a transform, a mesh filter showing `mesh` and a mesh renderer drawing `material`.
GameObject* MakeMeshObject(const char* name, Mesh* mesh, Material* material, const Vector3f& position);
// A game object with a transform and a camera at `position`, looking along +z.
Camera* MakeCameraObject(const char* name, const Vector3f& position);

} // namespace RenderContent
