#pragma once

#include "engine/core/math/ColorRGBAf.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/gfx/GfxDeviceTypes.h"
#include "engine/shaders/SavedProperties.h"

class GameObject;
class Light;
class Material;
class Mesh;

// Content for lighting, fog and skybox tests (and the content builder), made in code: meshes with normals, a lit
// diffuse material whose base and additive passes light per pixel from the forward loop's built-in values, a
// material that shows ambient and linear fog, skybox materials, and light objects. Objects are ordinary engine
// objects the caller destroys (DestroySingleObject for meshes and materials, DestroyObjectImmediate for game
// objects).
namespace LightingContent {

// Per-pixel diffuse: base pass = _Color x (ambient from the constant spherical-harmonics term + main light),
// additive pass = _Color x light colour x N.L x 1 / (1 + 25 |p_light|^2) with p_light = _LightMatrix0 x position
// (the light's texture space, 1 at the range). Directional additive lights skip the attenuation.
extern const char kLitDiffuseShader[];
// The pre-pass form of per-pixel diffuse: the base pass writes the world normal (n * 0.5 + 0.5), the final pass
// _Color x (ambient + -log2 of "_LightBuffer" at the pixel).
extern const char kPrePassDiffuseShader[];
// kLitDiffuseShader's passes with the light's shadow (the base pass for the main directional light, the add pass for
// spot lights, lit within the circle of the cone, without distance attenuation): _ShadowMapTexture looked up at
// _World2Shadow x position (a plain depth map on GL ES 2, a comparing shadow sampler on GL ES 3), shadowed texels
// keep _LightShadowData.x of the light; under SHADOWS_OFF no look-up. Plus a shadow-caster pass.
extern const char kShadowedDiffuseShader[];
// _Color x 2 x the fixed-function ambient, blended to tavro_FogColor by linear fog over the view depth.
extern const char kAmbientFogShader[];
// Six passes, pass i writes kSkyboxFaceColors[i].
extern const char kSixSidedSkyboxShader[];
extern const ColorValue kSkyboxFaceColors[6];
// One pass writing the cube-map direction as a colour: normalize(d) * 0.5 + 0.5.
extern const char kDirectionSkyboxShader[];

// A UV sphere of `rings` x `segments` quads with outward normals.
Mesh* MakeSphereMesh(float radius, int rings, int segments);
// A square in the x-z plane (normal +y), half size `half`.
Mesh* MakePlaneMesh(float half);
// A tube along x from -length/2 to length/2 (`rings` x `segments` quads, outward normals), open at its ends, skinned
// to two bones at x = -length/4 and +length/4 (bind poses for those places): vertices left of -length/8 follow bone
// 0 alone, right of +length/8 bone 1 alone, blended linearly between.
Mesh* MakeSkinnedTubeMesh(float length, float radius, int rings, int segments);
Material* MakeMaterial(const char* shaderText, const ColorValue& color);
// A game object with a transform and an enabled light.
Light* MakeLightObject(const char* name, LightType type, const Vector3f& position,
                       const Quaternionf& rotation = Quaternionf::identity());

} // namespace LightingContent
