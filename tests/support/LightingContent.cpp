/*
 * Supplies test scenes with shader texts, procedural meshes, materials and lights. A shader text
 * is written for GL ES 2 and reaches the engine through MakeMaterial, which first lets
 * WithGles3Programs add the GL ES 3 form of its sub-programs and then sets _Color. Light, ambient,
 * fog and shadow uniforms are not set here, so a picture depends on the renderer that draws with
 * the material. The mesh builders compute plain arrays, take an empty mesh from ProduceMesh and
 * fill it. Sphere and tube share one grid scheme, in which the last column repeats the first.
 */
#include "tests/support/LightingContent.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/object/gameobject/AddComponent.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/transform/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/PropertyNames.h"

namespace LightingContent {

// The normal is transformed with w = 0, so translation drops out; using _Object2World directly is
// right for rotation and uniform scale. In the add pass _WorldSpaceLightPos0.w picks the light
// kind: at 0, xyz is already a direction; at 1, it is a position and the point is subtracted. The
// base pass uses xyz as it is and so needs a unit direction. Attenuation for p of length 0.2 is 1
// / (1 + 25 * 0.04) = 0.5, and at length 1 it is 1 / 26. Ambient stays out of the add pass, or it
// would be counted again for each extra light.
const char kLitDiffuseShader[] =
    "Shader \"Content/Lit Diffuse\" {\n"
    "Properties { _Color (\"Color\", Color) = (1, 1, 1, 1) }\n"
    "SubShader {\n"
    "  Pass { Tags { \"LightMode\" = \"ForwardBase\" } Cull Off\n"
    "    Program \"vp\" { SubProgram \"gles \" { \"!!GLES\n"
    "#ifdef VERTEX\n"
    "attribute vec4 _glesVertex;\n"
    "attribute vec3 _glesNormal;\n"
    "uniform mat4 glstate_matrix_mvp;\n"
    "uniform mat4 _Object2World;\n"
    "varying highp vec3 v_normal;\n"
    "void main() {\n"
    "  gl_Position = glstate_matrix_mvp * _glesVertex;\n"
    "  v_normal = (_Object2World * vec4(_glesNormal, 0.0)).xyz;\n"
    "}\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "uniform highp vec4 _WorldSpaceLightPos0;\n"
    "uniform highp vec4 _LightColor0;\n"
    "uniform highp vec4 tavro_SHAr;\n"
    "uniform highp vec4 tavro_SHAg;\n"
    "uniform highp vec4 tavro_SHAb;\n"
    "uniform highp vec4 _Color;\n"
    "varying highp vec3 v_normal;\n"
    "void main() {\n"
    "  highp vec3 n = normalize(v_normal);\n"
    "  highp vec3 light = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));\n"
    "  highp vec3 ambient = vec3(tavro_SHAr.w, tavro_SHAg.w, tavro_SHAb.w);\n"
    "  gl_FragColor = vec4(_Color.rgb * (ambient + light), 1.0);\n"
    "}\n"
    "#endif\n"
    "\" } }\n"
    "  }\n"
    "  Pass { Tags { \"LightMode\" = \"ForwardAdd\" } Blend One One ZWrite Off Cull Off\n"
    "    Program \"vp\" { SubProgram \"gles \" { \"!!GLES\n"
    "#ifdef VERTEX\n"
    "attribute vec4 _glesVertex;\n"
    "attribute vec3 _glesNormal;\n"
    "uniform mat4 glstate_matrix_mvp;\n"
    "uniform mat4 _Object2World;\n"
    "varying highp vec3 v_normal;\n"
    "varying highp vec3 v_world;\n"
    "void main() {\n"
    "  gl_Position = glstate_matrix_mvp * _glesVertex;\n"
    "  v_normal = (_Object2World * vec4(_glesNormal, 0.0)).xyz;\n"
    "  v_world = (_Object2World * _glesVertex).xyz;\n"
    "}\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "uniform highp vec4 _WorldSpaceLightPos0;\n"
    "uniform highp vec4 _LightColor0;\n"
    "uniform highp mat4 _LightMatrix0;\n"
    "uniform highp vec4 _Color;\n"
    "varying highp vec3 v_normal;\n"
    "varying highp vec3 v_world;\n"
    "void main() {\n"
    "  highp vec3 n = normalize(v_normal);\n"
    "  highp vec3 toLight = _WorldSpaceLightPos0.xyz - v_world * _WorldSpaceLightPos0.w;\n"
    "  highp vec3 p = (_LightMatrix0 * vec4(v_world, 1.0)).xyz;\n"
    "  highp float atten = _WorldSpaceLightPos0.w > 0.5 ? 1.0 / (1.0 + 25.0 * dot(p, p)) : 1.0;\n"
    "  highp float ndl = max(0.0, dot(n, normalize(toLight)));\n"
    "  gl_FragColor = vec4(_Color.rgb * _LightColor0.rgb * ndl * atten, 1.0);\n"
    "}\n"
    "#endif\n"
    "\" } }\n"
    "  }\n"
    "}\n"
    "}\n";

// The base pass packs a signed normal into colour range: (0, 1, 0) is stored as (0.5, 1, 0.5). The
// final pass expects the light buffer to hold 2 to the power of minus light, so a texel of 1 means
// no light, 0.5 means 1 and 0.25 means 2. v_screen carries the undivided clip position because
// dividing by w must happen per fragment; a quotient taken per vertex would be interpolated
// wrongly under perspective. After the division, -1..1 maps to the 0..1 of the texture.
const char kPrePassDiffuseShader[] =
    "Shader \"Content/Pre-pass Diffuse\" {\n"
    "Properties { _Color (\"Color\", Color) = (1, 1, 1, 1) }\n"
    "SubShader {\n"
    "  Pass { Tags { \"LightMode\" = \"PrePassBase\" } Cull Off\n"
    "    Program \"vp\" { SubProgram \"gles \" { \"!!GLES\n"
    "#ifdef VERTEX\n"
    "attribute vec4 _glesVertex;\n"
    "attribute vec3 _glesNormal;\n"
    "uniform mat4 glstate_matrix_mvp;\n"
    "uniform mat4 _Object2World;\n"
    "varying highp vec3 v_normal;\n"
    "void main() {\n"
    "  gl_Position = glstate_matrix_mvp * _glesVertex;\n"
    "  v_normal = (_Object2World * vec4(_glesNormal, 0.0)).xyz;\n"
    "}\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "varying highp vec3 v_normal;\n"
    "void main() { gl_FragColor = vec4(normalize(v_normal) * 0.5 + 0.5, 0.0); }\n"
    "#endif\n"
    "\" } }\n"
    "  }\n"
    "  Pass { Tags { \"LightMode\" = \"PrePassFinal\" } Cull Off\n"
    "    Program \"vp\" { SubProgram \"gles \" { SetTexture 0 [_LightBuffer] 2D \"!!GLES\n"
    "#ifdef VERTEX\n"
    "attribute vec4 _glesVertex;\n"
    "uniform mat4 glstate_matrix_mvp;\n"
    "varying highp vec4 v_screen;\n"
    "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; v_screen = gl_Position; }\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "uniform sampler2D _LightBuffer;\n"
    "uniform highp vec4 tavro_SHAr;\n"
    "uniform highp vec4 tavro_SHAg;\n"
    "uniform highp vec4 tavro_SHAb;\n"
    "uniform highp vec4 _Color;\n"
    "varying highp vec4 v_screen;\n"
    "void main() {\n"
    "  highp vec3 light = -log2(texture2D(_LightBuffer, v_screen.xy / v_screen.w * 0.5 + 0.5).rgb);\n"
    "  highp vec3 ambient = vec3(tavro_SHAr.w, tavro_SHAg.w, tavro_SHAb.w);\n"
    "  gl_FragColor = vec4(_Color.rgb * (ambient + light), 1.0);\n"
    "}\n"
    "#endif\n"
    "\" } }\n"
    "  }\n"
    "}\n"
    "}\n";

// The receiver reads the shadow map as the device renders it: a plain depth texture compared here on GL ES 2, a
// depth texture that compares in its sampler on GL ES 3, whose twin is GLSL ES 3.00 (the macros under CONTENT_GLES3
// turn the 1.00 words into 3.00 ones; GL ES 3 contexts need not offer shadow samplers to 1.00 shaders). The base
// pass takes the main directional light, the add pass spot lights; both divide by w, as a spot light's
// projection needs. Under SHADOWS_OFF (a light without shadows: the loop sets no shadow values then) a sub-program
// without the shadow look-up is taken. A spot light lights the circle of its cone: _LightMatrix0 maps a point to
// x / w and y / w within 0.5 of the axis there.
#define CONTENT_RECEIVER_PROGRAM(HEADER, DEFINES, LIGHT_TERM)                                                   \
    "    SubProgram \"gles \" { " HEADER " \"!!GLES\n" DEFINES                                                   \
    "#ifdef VERTEX\n"                                                                                          \
    "#ifdef CONTENT_GLES3\n"                                                                                   \
    "#define attribute in\n"                                                                                   \
    "#define varying out\n"                                                                                    \
    "#endif\n"                                                                                                 \
    "attribute vec4 _glesVertex;\n"                                                                            \
    "attribute vec3 _glesNormal;\n"                                                                            \
    "uniform mat4 glstate_matrix_mvp;\n"                                                                       \
    "uniform mat4 _Object2World;\n"                                                                            \
    "varying highp vec3 v_normal;\n"                                                                           \
    "varying highp vec3 v_world;\n"                                                                            \
    "void main() {\n"                                                                                          \
    "  gl_Position = glstate_matrix_mvp * _glesVertex;\n"                                                      \
    "  v_normal = (_Object2World * vec4(_glesNormal, 0.0)).xyz;\n"                                             \
    "  v_world = (_Object2World * _glesVertex).xyz;\n"                                                         \
    "}\n"                                                                                                      \
    "#endif\n"                                                                                                 \
    "#ifdef FRAGMENT\n"                                                                                        \
    "#ifdef CONTENT_GLES3\n"                                                                                   \
    "#define varying in\n"                                                                                     \
    "#define gl_FragColor content_FragColor\n"                                                                 \
    "#endif\n"                                                                                                 \
    "uniform highp vec4 _WorldSpaceLightPos0;\n"                                                               \
    "uniform highp vec4 _LightColor0;\n"                                                                       \
    "uniform highp vec4 tavro_SHAr;\n"                                                                         \
    "uniform highp vec4 tavro_SHAg;\n"                                                                         \
    "uniform highp vec4 tavro_SHAb;\n"                                                                         \
    "uniform highp vec4 _Color;\n"                                                                             \
    "uniform highp mat4 _LightMatrix0;\n"                                                                      \
    "uniform highp mat4 _World2Shadow;\n"                                                                      \
    "uniform highp vec4 _LightShadowData;\n"                                                                   \
    "#ifdef CONTENT_GLES3\n"                                                                                   \
    "out highp vec4 content_FragColor;\n"                                                                      \
    "#endif\n"                                                                                                 \
    "varying highp vec3 v_normal;\n"                                                                           \
    "varying highp vec3 v_world;\n"                                                                            \
    "#ifdef CONTENT_NO_SHADOWS\n"                                                                              \
    "highp float Unshadowed(highp vec3 s) { return 1.0; }\n"                                                   \
    "#elif defined(CONTENT_CUBE_SHADOWS)\n"                                                                    \
    "uniform highp vec4 _LightPositionRange;\n"                                                                \
    "uniform highp samplerCube _ShadowMapTexture;\n"                                                           \
    "highp float Unshadowed(highp vec3 s) {\n"                                                                 \
    "  highp vec3 d = v_world - _LightPositionRange.xyz;\n"                                                    \
    "#ifdef CONTENT_GLES3\n"                                                                                   \
    "  highp vec4 e = texture(_ShadowMapTexture, d);\n"                                                        \
    "#else\n"                                                                                                  \
    "  highp vec4 e = textureCube(_ShadowMapTexture, d);\n"                                                    \
    "#endif\n"                                                                                                 \
    "  highp float stored = dot(e, vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));\n"                \
    "  return length(d) * _LightPositionRange.w - 0.02 > stored ? 0.0 : 1.0;\n"                                \
    "}\n"                                                                                                      \
    "#elif defined(CONTENT_GLES3)\n"                                                                           \
    "uniform lowp sampler2DShadow _ShadowMapTexture;\n"                                                        \
    "highp float Unshadowed(highp vec3 s) { return texture(_ShadowMapTexture, vec3(s.xy, s.z - 0.01)); }\n"    \
    "#else\n"                                                                                                  \
    "uniform sampler2D _ShadowMapTexture;\n"                                                                   \
    "highp float Unshadowed(highp vec3 s) { return s.z - 0.01 > texture2D(_ShadowMapTexture, s.xy).r ? 0.0 : 1.0; }\n" \
    "#endif\n"                                                                                                 \
    "void main() {\n"                                                                                          \
    "  highp vec3 n = normalize(v_normal);\n"                                                                  \
    "  highp vec4 s = _World2Shadow * vec4(v_world, 1.0);\n"                                                   \
    "  highp float lit = mix(_LightShadowData.x, 1.0, Unshadowed(s.xyz / s.w));\n"                             \
    "  highp vec3 toLight = _WorldSpaceLightPos0.xyz - v_world * _WorldSpaceLightPos0.w;\n"                    \
    "  highp vec4 c = _LightMatrix0 * vec4(v_world, 1.0);\n"                                                   \
    "  highp float cone = _WorldSpaceLightPos0.w < 0.5 || (c.w > 0.0 && length(c.xy / c.w) < 0.5) ? 1.0 : 0.0;\n" \
    "#ifdef CONTENT_CUBE_SHADOWS\n"                                                                            \
    "  cone = 1.0; // a point light lights all round\n"                                                        \
    "#endif\n"                                                                                                 \
    "  highp vec3 light = _LightColor0.rgb * max(0.0, dot(n, normalize(toLight))) * lit * cone;\n"             \
    "  gl_FragColor = vec4(_Color.rgb * (" LIGHT_TERM "), 1.0);\n"                                             \
    "}\n"                                                                                                      \
    "#endif\n"                                                                                                 \
    "\" }\n"

// Makes one pass with three sub-programs from the same text: no shadows, flat map and cube map.
// DEFINES lands right behind the program's first line, ahead of the #ifdef lines that test it.
// LIGHT_TERM is pasted into main as GLSL, so it may name the local variable light. Without shadows
// Unshadowed returns 1 and the mix gives 1 whatever _LightShadowData holds; a shadowed point with
// _LightShadowData.x = 0.3 keeps 0.3 of its light. The offsets 0.01 and 0.02 keep a surface from
// shadowing itself through rounding; the cube's 0.02 is a share of the light's range.
#define CONTENT_SHADOW_RECEIVER(PASS_TAGS, LIGHT_TERM)                                                          \
    "  Pass { " PASS_TAGS " Cull Off\n"                                                                        \
    "    Program \"vp\" {\n"                                                                                    \
    CONTENT_RECEIVER_PROGRAM("Keywords { \"SHADOWS_OFF\" }", "#define CONTENT_NO_SHADOWS 1\n", LIGHT_TERM)     \
    CONTENT_RECEIVER_PROGRAM("SetTexture 0 [_ShadowMapTexture] 2D", "", LIGHT_TERM)                             \
    CONTENT_RECEIVER_PROGRAM("Keywords { \"SHADOWS_CUBE\" } SetTexture 0 [_ShadowMapTexture] Cube",            \
                             "#define CONTENT_CUBE_SHADOWS 1\n", LIGHT_TERM)                                     \
    "    }\n"                                                                                                   \
    "  }\n"

// Ambient is in the base term alone, so blended add passes do not repeat it. In the cube caster
// the distance is capped at 0.999, because fract would turn exactly 1 into 0 and make the farthest
// caster look nearest. For v = 0.5 the four fract values are all 0.5; subtracting the next
// channel's 1 / 255 leaves 127 / 255 in red, a value that eight bits hold exactly. The receiver's
// dot product adds the channels back to about 0.5, so the factors in both places must change
// together.
const char kShadowedDiffuseShader[] =
    "Shader \"Content/Shadowed Diffuse\" {\n"
    "Properties { _Color (\"Color\", Color) = (1, 1, 1, 1) }\n"
    "SubShader {\n" CONTENT_SHADOW_RECEIVER("Tags { \"LightMode\" = \"ForwardBase\" }",
                                            "vec3(tavro_SHAr.w, tavro_SHAg.w, tavro_SHAb.w) + light")
        CONTENT_SHADOW_RECEIVER("Tags { \"LightMode\" = \"ForwardAdd\" } Blend One One ZWrite Off", "light")
    "  Pass { Tags { \"LightMode\" = \"ShadowCaster\" } Cull Off\n"
    "    Program \"vp\" { SubProgram \"gles \" { \"!!GLES\n"
    "#ifdef VERTEX\n"
    "attribute vec4 _glesVertex;\n"
    "uniform mat4 glstate_matrix_mvp;\n"
    "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "void main() { gl_FragColor = vec4(1.0); }\n"
    "#endif\n"
    "\" }\n"
    // A point light's cube holds the distance to the light over its range, spread over the four channels.
    "    SubProgram \"gles \" { Keywords { \"SHADOWS_CUBE\" } \"!!GLES\n"
    "#ifdef VERTEX\n"
    "attribute vec4 _glesVertex;\n"
    "uniform mat4 glstate_matrix_mvp;\n"
    "uniform mat4 _Object2World;\n"
    "varying highp vec3 v_world;\n"
    "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; v_world = (_Object2World * _glesVertex).xyz; }\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "uniform highp vec4 _LightPositionRange;\n"
    "varying highp vec3 v_world;\n"
    "void main() {\n"
    "  highp float v = min(length(v_world - _LightPositionRange.xyz) * _LightPositionRange.w, 0.999);\n"
    "  highp vec4 e = fract(vec4(1.0, 255.0, 65025.0, 16581375.0) * v);\n"
    "  gl_FragColor = e - e.yzww * vec4(1.0 / 255.0, 1.0 / 255.0, 1.0 / 255.0, 0.0);\n"
    "}\n"
    "#endif\n"
    "\" } }\n"
    "  }\n"
    "}\n"
    "}\n";
#undef CONTENT_SHADOW_RECEIVER
#undef CONTENT_RECEIVER_PROGRAM

// Depth is the negated view-space z, since the camera looks along -z and points ahead of it have
// negative z. The factor f is the share of lit colour that remains: with start 10 and end 30, a
// depth of 15 gives 15 / 20 = 0.75, anything nearer than 10 gives 1 and anything beyond 30 gives
// 0. Start and end must differ, because their distance is the divisor. Fog { Mode Off } keeps the
// pipeline from applying its own fog over the computed one.
const char kAmbientFogShader[] =
    "Shader \"Content/Ambient Fog\" {\n"
    "Properties { _Color (\"Color\", Color) = (1, 1, 1, 1) }\n"
    "SubShader {\n"
    "  Pass { Tags { \"LightMode\" = \"ForwardBase\" } Cull Off Fog { Mode Off }\n"
    "    Program \"vp\" { SubProgram \"gles \" { \"!!GLES\n"
    "#ifdef VERTEX\n"
    "attribute vec4 _glesVertex;\n"
    "uniform mat4 glstate_matrix_mvp;\n"
    "uniform mat4 glstate_matrix_modelview0;\n"
    "varying highp float v_depth;\n"
    "void main() {\n"
    "  gl_Position = glstate_matrix_mvp * _glesVertex;\n"
    "  v_depth = -(glstate_matrix_modelview0 * _glesVertex).z;\n"
    "}\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "uniform highp vec4 glstate_lightmodel_ambient;\n"
    "uniform highp vec4 tavro_FogStart;\n"
    "uniform highp vec4 tavro_FogEnd;\n"
    "uniform highp vec4 tavro_FogColor;\n"
    "uniform highp vec4 _Color;\n"
    "varying highp float v_depth;\n"
    "void main() {\n"
    "  highp float f = clamp((tavro_FogEnd.x - v_depth) / (tavro_FogEnd.x - tavro_FogStart.x), 0.0, 1.0);\n"
    "  highp vec3 lit = _Color.rgb * glstate_lightmodel_ambient.rgb * 2.0;\n"
    "  gl_FragColor = vec4(mix(tavro_FogColor.rgb, lit, f), 1.0);\n"
    "}\n"
    "#endif\n"
    "\" } }\n"
    "  }\n"
    "}\n"
    "}\n";

// These values are repeated as literals in kSixSidedSkyboxShader, so an edit to one list or its
// order needs the same edit in the other. Channels are just 0 or 1, which an eight-bit target
// stores exactly, and no two faces share a colour, so a read-back pixel identifies its pass.
const ColorValue kSkyboxFaceColors[6] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1},
                                         {1, 1, 0, 1}, {0, 1, 1, 1}, {1, 0, 1, 1}};

// The passes use a fixed colour and no program, so WithGles3Programs returns this text unchanged.
// Depth writes are off so that the sky does not hide geometry drawn after it, and culling is off
// so that the faces show from inside the box whichever way they are wound.
const char kSixSidedSkyboxShader[] =
    "Shader \"Content/Six Sided Sky\" {\n"
    "SubShader { Tags { \"Queue\" = \"Background\" }\n"
    "  Pass { ZWrite Off Cull Off Color (1, 0, 0, 1) }\n"
    "  Pass { ZWrite Off Cull Off Color (0, 1, 0, 1) }\n"
    "  Pass { ZWrite Off Cull Off Color (0, 0, 1, 1) }\n"
    "  Pass { ZWrite Off Cull Off Color (1, 1, 0, 1) }\n"
    "  Pass { ZWrite Off Cull Off Color (0, 1, 1, 1) }\n"
    "  Pass { ZWrite Off Cull Off Color (1, 0, 1, 1) }\n"
    "}\n"
    "}\n";

// The direction comes from the three components of the first texture coordinate, not from the
// vertex position, so the mesh drawn with this material has to supply it. It is normalized per
// fragment because interpolation across a flat face changes its length. A view along +z gives
// (0.5, 0.5, 1), and a test gets the direction back as colour * 2 - 1, up to the target's
// rounding.
const char kDirectionSkyboxShader[] =
    "Shader \"Content/Direction Sky\" {\n"
    "SubShader { Tags { \"Queue\" = \"Background\" }\n"
    "  Pass { ZWrite Off Cull Off\n"
    "    Program \"vp\" { SubProgram \"gles \" { \"!!GLES\n"
    "#ifdef VERTEX\n"
    "attribute vec4 _glesVertex;\n"
    "attribute vec4 _glesMultiTexCoord0;\n"
    "uniform mat4 glstate_matrix_mvp;\n"
    "varying highp vec3 v_dir;\n"
    "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; v_dir = _glesMultiTexCoord0.xyz; }\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "varying highp vec3 v_dir;\n"
    "void main() { gl_FragColor = vec4(normalize(v_dir) * 0.5 + 0.5, 1.0); }\n"
    "#endif\n"
    "\" } }\n"
    "  }\n"
    "}\n"
    "}\n";

namespace {

// Common start of the mesh builders. A mesh made in code does not pass through file loading, so
// the set-up calls that follow creation are made here by hand, before any vertex data is set.
Mesh* ProduceMesh() {
    // The downcast holds because the class requested is Mesh::kClassID.
    auto* mesh =
        static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    mesh->Reset();
    // The mode tells the mesh that it was created from code and not read from stored data.
    mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return mesh;
}

} // namespace

// Makes (rings + 1) * (segments + 1) vertices: 8 rings and 16 segments give 9 * 17 = 153 vertices
// and 8 * 16 * 6 = 768 indices. Both counts are divisors and must be above zero; a closed shape
// needs at least 2 rings and 3 segments.
Mesh* MakeSphereMesh(float radius, int rings, int segments) {
    std::vector<Vector3f> positions, normals;
    for (int r = 0; r <= rings; ++r) {
        // Runs from 0 at the +y pole to pi at the -y pole. In the two end rows a whole row of
        // vertices falls on one point, so one triangle of each quad there has practically no area.
        const float theta = 3.14159265f * float(r) / float(rings);
        // The bound is inclusive: column `segments` lies on column 0 again after a full turn. The
        // index loop can then use a + 1 for the last quad without wrapping round.
        for (int s = 0; s <= segments; ++s) {
            const float phi = 2.0f * 3.14159265f * float(s) / float(segments);
            // This is already a unit vector, so it serves as the normal as it is and gives the
            // position when scaled by the radius. At r = 0 it is (0, 1, 0).
            const Vector3f n(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
            normals.push_back(n);
            positions.push_back(n * radius);
        }
    }
    std::vector<uint32_t> indices;
    // Vertices per row, one more than the quads per row because of the repeated column.
    const uint32_t stride = uint32_t(segments + 1);
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // a is a quad's corner in row r, b the one below it in the next row. With 16 segments
            // the stride is 17, so r = 1 and s = 2 give a = 19 and b = 36, and the triangles 19,
            // 20, 36 and 20, 37, 36.
            const uint32_t a = uint32_t(r) * stride + uint32_t(s), b = a + stride;
            // The winding makes (second - first) x (third - first) point outwards, in line with
            // the normals. The shader texts here switch culling off, so a reversed order would go
            // unnoticed until the mesh is drawn with a culling material.
            indices.insert(indices.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
    Mesh* mesh = ProduceMesh();
    // Positions go in first: the normals must match their count, and the indices refer to them.
    mesh->SetVertices(positions.data(), positions.size());
    mesh->SetNormals(normals.data(), normals.size());
    mesh->SetTriangles(indices.data(), indices.size(), 0);
    return mesh;
}

// half = 5 gives a square of 10 x 10 units centred on the origin. Four vertices suffice since one
// normal serves the whole face.
Mesh* MakePlaneMesh(float half) {
    const Vector3f positions[4] = {{-half, 0, -half}, {half, 0, -half}, {half, 0, half}, {-half, 0, half}};
    const Vector3f normals[4] = {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}};
    // Two triangles that share the diagonal from corner 0 to corner 2. Their cross products point
    // to +y like the normals: for 0, 2, 1 the edges (2h, 0, 2h) and (2h, 0, 0) give (0, 4h * h, 0)
    // with h = half.
    const uint32_t indices[6] = {0, 2, 1, 0, 3, 2};
    Mesh* mesh = ProduceMesh();
    mesh->SetVertices(positions, 4);
    mesh->SetNormals(normals, 4);
    mesh->SetTriangles(indices, 6, 0);
    return mesh;
}

// Builds the sphere's kind of grid with rows along x, plus one bone influence per vertex. rings,
// segments and length are divisors and must not be zero. The blend between the bones spans a
// quarter of the length, so the tube needs enough rings to bend smoothly: 8 rings put rows on both
// edges of the blend and one in its middle, while a single ring has just the two ends and no
// blended row.
Mesh* MakeSkinnedTubeMesh(float length, float radius, int rings, int segments) {
    std::vector<Vector3f> positions, normals;
    std::vector<uint32_t> indices;
    std::vector<BoneInfluence> skin;
    const uint32_t stride = uint32_t(segments) + 1;
    for (int r = 0; r <= rings; ++r) {
        // Centres the tube on the origin: for length 8 and 8 rings, x runs from -4 to 4 in steps
        // of 1.
        const float x = length * (float(r) / float(rings) - 0.5f);
        // Weight of bone 1. For length 8 this is (x + 1) / 2 clamped to 0..1: 0 at x = -1, 0.5 at
        // x = 0 and 1 at x = 1. Without the clamp the rows outside the blend would get negative
        // weights or weights above 1.
        const float toRight = std::clamp((x + length / 8.0f) / (length / 4.0f), 0.0f, 1.0f);
        for (int s = 0; s <= segments; ++s) {
            const float angle = 2.0f * 3.14159265f * float(s) / float(segments);
            // The normal has no x part, since the tube's radius is constant along its length.
            const Vector3f n(0, std::cos(angle), std::sin(angle));
            positions.push_back(Vector3f(x, 0, 0) + n * radius);
            normals.push_back(n);
            // The two weights add up to 1, so blending does not shrink or enlarge the tube. The
            // last two slots have zero weight, which makes their bone index 0 a mere filler.
            skin.push_back(BoneInfluence{{1.0f - toRight, toRight, 0, 0}, {0, 1, 0, 0}});
        }
    }
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // Same quad indexing as in MakeSphereMesh, with b one row further along +x; the
            // triangles face outwards here too.
            const uint32_t a = uint32_t(r) * stride + uint32_t(s), b = a + stride;
            indices.insert(indices.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
    Mesh* mesh = ProduceMesh();
    // The influences run parallel to the vertices, having been pushed in the same loop, so both
    // arrays have to keep the same order and count.
    mesh->GetSkin() = skin;
    // Room for both matrices must exist before they are indexed. The number of bind poses has to
    // cover the bone indices 0 and 1 used in the skin.
    mesh->GetBindPoses().resize(2);
    // A bind pose takes a mesh point into the bone's space, so it is the inverse of the bone's
    // place and has the opposite sign. For length 8, bone 0 stands at x = -2 and its matrix adds
    // 2, which moves a vertex at -2 to the bone's origin. With the bones at these places, bone
    // matrix times bind pose is the identity and the tube keeps its built shape.
    mesh->GetBindPoses()[0].SetTranslate(Vector3f(length / 4.0f, 0, 0));
    mesh->GetBindPoses()[1].SetTranslate(Vector3f(-length / 4.0f, 0, 0));
    mesh->SetVertices(positions.data(), positions.size());
    mesh->SetNormals(normals.data(), normals.size());
    mesh->SetTriangles(indices.data(), indices.size(), 0);
    // The bounds derive from the positions, so this has to follow SetVertices.
    mesh->RecalculateBounds();
    return mesh;
}

// Gives every "gles" sub-program a "gles3" twin with the same GLSL ES 1.00 text, which GL ES 3 contexts accept; a
// program that names CONTENT_GLES3 gets GLSL ES 3.00 instead, with CONTENT_GLES3 defined for the lines that differ.
std::string WithGles3Programs(const std::string& text) {
    // The match is exact, including the blank after gles: a sub-program spelled differently is
    // copied without a twin.
    const std::string open = "SubProgram \"gles \" {";
    std::string out;
    // Text before this offset has already been copied to out.
    size_t at = 0;
    for (;;) {
        const size_t start = text.find(open, at);
        if (start == std::string::npos)
            break;
        // A header such as Keywords or SetTexture may stand between the opening brace and the
        // program, so the program's own quote is searched for.
        const size_t quote = text.find("\"!!GLES\n", start);
        // The search has to begin after the program's quote and not at start, because a Keywords
        // header also contains a quote followed by a brace, which would cut the sub-program short.
        const size_t end = text.find("\" }", quote + 1); // the program text has no other quote-brace
        // The 3 counts the closing quote, blank and brace, so the piece is a complete sub-program
        // with its header, and the twin inherits the same keywords and texture bindings.
        const std::string program = text.substr(start, end + 3 - start);
        std::string twin = program;
        twin.replace(0, open.size(), "SubProgram \"gles3 \" {");
        const bool glsl300 = program.find("CONTENT_GLES3") != std::string::npos;
        // 8 is the length of the replaced marker: a quote, two exclamation marks, GLES and a
        // newline. The version directive must come before any other GLSL statement, so the define
        // goes on the line below it.
        twin.replace(twin.find("\"!!GLES\n"), 8,
                     glsl300 ? "\"!!GLES3\n#version 300 es\n#define CONTENT_GLES3 1\n" : "\"!!GLES3\n");
        // The original stays and the twin follows it inside the same Program block. at then moves
        // past the original in the source text, so the twin is not searched and the loop ends at
        // the last sub-program.
        out += text.substr(at, end + 3 - at) + " " + twin;
        at = end + 3;
    }
    // Adds what follows the last sub-program, or the entire text if none was found.
    return out + text.substr(at);
}

// Setting the colour after creation replaces the white default from the Properties block. The two
// sky texts do not read _Color, so the argument has no effect on their output.
Material* MakeMaterial(const char* shaderText, const ColorValue& color) {
    Material* material = Material::CreateMaterialFromShaderText(WithGles3Programs(shaderText), 0);
    material->SetColor(Tincture::PropertyNameRegistry::Init("_Color"), color);
    return material;
}

// Sets just the type and the placement; colour, intensity, range and shadows keep the component's
// defaults until the caller changes them. The result is the component, through which the caller
// reaches the game object that has to be destroyed.
Light* MakeLightObject(const char* name, LightType type, const Vector3f& position, const Quaternionf& rotation) {
    GameObject* gameObject = CreateGameObject(name, {"Transform", "Light"});
    Transform* transform = gameObject->GetTransform();
    transform->SetPosition(position);
    transform->SetRotation(rotation);
    Light* light = gameObject->QueryComponent<Light>();
    light->SetType(type);
    return light;
}

} // namespace LightingContent
