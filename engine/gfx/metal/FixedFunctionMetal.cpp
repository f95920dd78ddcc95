/*
 * Turns fixed-function render state into Metal shaders and keeps the compiled programs. The
 * device's lights, fog, texture units and alpha test are packed into a state key, the key is
 * expanded into Metal source text for a vertex and a fragment stage, and the resulting programs
 * are stored in two maps, one per stage. The stages must agree on the interpolated fields, so both
 * writers derive them from the same key through the same helpers. Uniform structs and parameter
 * offsets likewise come from shared member lists, whose order is the memory layout. Clearing the
 * maps destroys the programs that earlier lookups returned.
 */
#include "engine/gfx/metal/FixedFunctionMetal.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <sstream>

#include "engine/core/gfx/CombinerWord.h"
#include "engine/core/gfx/ShaderPropertyNames.h"
#include "engine/core/log/Log.h"
#include "engine/gfx/GpuProgram.h"
#include "engine/gfx/metal/GfxDeviceMetal.h"
#include "engine/gfx/metal/GpuProgramMetal.h"

namespace {

using FFStateKey = FixedFunctionStateMetal;

// One combiner word unpacked: result = operation(arguments) * scale, where argument i is
// sources[i] seen through operands[i].
struct CombinerParts {
    int operation = 0;
    int sources[3] = {0, 0, 0};
    int operands[3] = {0, 0, 0};
    int scale = 1;
};

CombinerParts DecodeCombinerMetal(uint32_t word) {
    CombinerParts c;
    Tincture::DecodeCombinerWord(word, &c.operation, c.sources, c.operands, &c.scale, true);
    return c;
}

// Operations from 10 up are written as a constant 1.0 by WriteCombiner, so they need no texture
// even if a source field says 1, the texture source.
bool CombinerSamples(uint32_t word) {
    const CombinerParts c = DecodeCombinerMetal(word);
    return c.operation < 10 && (c.sources[0] == 1 || c.sources[1] == 1 || c.sources[2] == 1);
}

// texUnitCube holds one bit per unit: with the value 5, units 0 and 2 are cube maps.
bool IsCube(const FFStateKey& k, int unit) {
    return (k.texUnitCube >> unit) & 1u;
}

// The interpolated type of a unit's coordinate. Mode 2 keeps four components because the fragment
// stage divides by w; a cube lookup needs a three-component direction. Both stages declare their
// field through this function, which keeps the two structs in step.
const char* TexCoordType(const FFStateKey& k, int unit) {
    if (k.texGenModes[unit] == 2)
        return "float4";
    return IsCube(k, unit) ? "float3" : "float2";
}

// Writes one argument as a parenthesised expression and a swizzle. Mode 0 asks for four
// components, 1 for rgb, 2 for alpha alone. Operands 1 and 3 read alpha, 2 and 3 take one minus
// the value: source 1, operand 3 in mode 1 gives (float4(1.0) - texture).aaa.
void WriteCombinerArgument(std::ostream& out, int unit, int mode, int operand, int source) {
    out << "(";
    // The subtraction is done on the whole float4 inside the parentheses, so the swizzle written
    // afterwards applies to the complemented value.
    if (operand == 2 || operand == 3)
        out << "float4(1.0) - ";
    switch (source) {
    case 0:
        out << "prev";
        break;
    case 1:
        out << "texture";
        break;
    case 2:
        out << "mtl_u.textureEnvColor" << unit;
        break;
    case 3:
        out << "mtl_i.v_color";
        break;
    default:
        // An unknown source is logged and replaced by a constant, which keeps the generated text a
        // valid expression.
        PrintfConsole("Error: Unsupported combiner source %d\n", source);
        out << "float4(1.0)";
    }
    out << ")";
    if (operand <= 3) {
        // In mode 2 both tables give .a, since an alpha combiner has only the alpha component to
        // work with.
        static const char* const kAlpha[3] = {".aaaa", ".aaa", ".a"};
        static const char* const kColor[3] = {".rgba", ".rgb", ".a"};
        out << ((operand == 1 || operand == 3) ? kAlpha[mode] : kColor[mode]);
    }
}

// Writes one assignment to color, to its rgb or to its alpha, according to mode. The operands'
// types must match the assigned width, so constants are wrapped in the type name S.
void WriteCombiner(std::ostream& out, int unit, uint32_t word, int mode) {
    const CombinerParts c = DecodeCombinerMetal(word);
    static const char* const kType[3] = {"float4", "float3", "float"};
    static const char* const kMask[3] = {"", ".rgb", ".a"};
    const char* S = kType[mode];
    // The width m is separate from the statement's mode because some operations need another one:
    // the blend weight is always a scalar (2) and dot products always work on rgb (1).
    auto arg = [&](int i, int m) {
        std::ostringstream s;
        WriteCombinerArgument(s, unit, m, c.operands[i], c.sources[i]);
        return s.str();
    };
    out << "        color" << kMask[mode] << " = ";
    switch (c.operation) {
    case 0:
        out << arg(0, mode);
        break;
    case 1:
        out << arg(0, mode) << " * " << arg(1, mode);
        break;
    case 2:
        // Sums and differences carry their own parentheses because a scale may be appended: with
        // scale 2 this becomes (a + b) * float(2.0), where a bare sum would scale only b.
        out << "(" << arg(0, mode) << " + " << arg(1, mode) << ")";
        break;
    case 3:
        out << "(" << arg(0, mode) << " + " << arg(1, mode) << " - " << S << "(0.5)"
            << ")";
        break;
    case 4:
        out << "(" << arg(0, mode) << " - " << arg(1, mode) << ")";
        break;
    case 5:
        // mix returns its second parameter at weight 1, so the arguments are swapped: a weight of
        // 1 yields argument 0, a weight of 0 argument 1.
        out << "mix(" << arg(1, mode) << ", " << arg(0, mode) << ", " << arg(2, 2) << ")";
        break;
    case 6:
        // The dot product fills rgb only and alpha is taken from argument 0, whereas operation 7
        // spreads the product over alpha too. Inputs are unpacked from 0..1 around 0.5, and the
        // factor 4 restores the range: two inputs of (1, 0.5, 0.5) give 4 * 0.25 = 1.
        if (mode == 0)
            out << "float4"
                << "(float3(4.0 * dot(" << arg(0, 1) << " - float3(0.5), " << arg(1, 1) << " - float3(0.5))), "
                << arg(0, 2) << ")";
        else
            out << S << "(4.0* dot(" << arg(0, 1) << " - float3(0.5), " << arg(1, 1) << " - float3(0.5)))";
        break;
    case 7:
        out << S << "(4.0 * dot(" << arg(0, 1) << " - float3(0.5), " << arg(1, 1) << " - float3(0.5)))";
        break;
    case 8:
        // Argument 2 is the multiplier and argument 1 the addend: a0 * a2 + a1.
        out << "(" << arg(0, mode) << " * " << arg(2, mode) << " + " << arg(1, mode) << ")";
        break;
    case 9:
        out << "(" << arg(0, mode) << " * " << arg(2, mode) << " - " << arg(1, mode) << ")";
        break;
    default: {
        char message[64];
        std::snprintf(message, sizeof(message), "Error: Unknown combiner operation %d\n", c.operation);
        // After reporting, a constant of the right width is still written so that the statement
        // stays complete.
        ErrorString(message);
        out << S << "(1.0)";
    }
    }
    if (c.scale != 1)
        out << " * float(" << c.scale << ".0)";
    out << ";\n";
}

// One field of a uniform block: its Metal type, its name in the generated struct, and the property
// name that its value is registered under.
struct UniformMember {
    const char* type;
    std::string name;
    std::string builtin;
};

// The vertex block in memory order. This list writes the struct in the shader and computes the
// offsets in BuildParameters, so a member added or moved here changes both together. Use only
// float4x4 and float4: the offset count knows no other size.
std::vector<UniformMember> VertexUniformMembers() {
    std::vector<UniformMember> m = {{"float4x4", "mvp", "glstate_matrix_mvp"},
                                    {"float4x4", "mv", "glstate_matrix_modelview0"},
                                    {"float4x4", "mv_invt", "glstate_matrix_invtrans_modelview0"},
                                    {"float4x4", "normalMatrix", "_glesNormalMatrix"}};
    for (int i = 0; i < 8; ++i)
        m.push_back({"float4x4", "matrix_texture" + std::to_string(i), "glstate_matrix_texture" + std::to_string(i)});
    m.push_back({"float4", "fogColor", "_glesFogColor"});
    m.push_back({"float4", "fogParams", "_glesFogParams"});
    m.push_back({"float4", "lightmodel_ambient", "glstate_lightmodel_ambient"});
    m.push_back({"float4", "ff_color", "_glesFFColor"});
    for (const char* part : {"ambient", "diffuse", "specular", "shininess", "emission"})
        m.push_back({"float4", std::string("mat_") + part, std::string("_glesFrontMaterial.") + part});
    const char* const kLightParts[4][2] = {{"Diffuse", "tavro_LightColor"},
                                           {"Position", "tavro_LightPosition"},
                                           {"SpotDirection", "tavro_SpotDirection"},
                                           {"Atten", "tavro_LightAtten"}};
    // Lights are grouped by part, not by light: the eight diffuse colours come first, then eight
    // positions, and so on. Light 1's position therefore follows light 0's position, not light 1's
    // diffuse colour.
    for (const auto& part : kLightParts)
        for (int i = 0; i < 8; ++i)
            m.push_back({"float4", "light" + std::to_string(i) + part[0], part[1] + std::to_string(i)});
    return m;
}

// The fragment block, under the same rule as the vertex one: order here is layout. The alpha test
// reference follows four 16-byte colours and so sits at byte 64.
std::vector<UniformMember> FragmentUniformMembers() {
    std::vector<UniformMember> m;
    for (int i = 0; i < 4; ++i)
        m.push_back({"float4", "textureEnvColor" + std::to_string(i), "_glesTextureEnvColor" + std::to_string(i)});
    m.push_back({"float4", "alphaTestReference", "_glesAlphaTestReference"});
    return m;
}

// Writes the complete vertex stage: input and output structs, lighting helpers if needed, the
// uniform block and the main function. Blocks are left out when the key does not use them, so each
// name used further down must be declared under a condition at least as wide.
void WriteVertexProgramMetal(std::ostream& out, const FFStateKey& k) {
    const bool lighting = (k.flags & FFStateKey::kLighting) != 0;
    // The value 1 of these masked bits is the one case in which vertexColor is neither declared
    // nor fed by an attribute. The lighting code below names vertexColor only when a colour
    // material flag is set.
    const bool needColor = (k.flags & 0x61) != 1;
    // Attributes are numbered without gaps after the position: colour, normal, then sampled units.
    // With colour, no normal and units 0 and 2 sampled, colour is 1, texcoord0 is 2 and texcoord2
    // is 3. The vertex layout supplied for the draw has to count in the same order.
    int attribute = 1;
    out << "struct ffpMtlVProgInput\n{\n\tfloat4\tpos [[attribute(0)]];\n";
    if (needColor && !(k.flags & FFStateKey::kNoVertexColor))
        out << "\tfloat4 color [[attribute(" << attribute++ << ")]];\n";
    if (k.flags & FFStateKey::kHasNormal)
        out << "\tfloat3 normal [[attribute(" << attribute++ << ")]];\n";
    // Inputs are float3 whatever the output type, because a coordinate may carry a cube direction
    // or, for generated modes, a normal or position.
    for (int n = 0; n < k.texUnitCount; ++n)
        if (UnitSamplesTexture(k, n))
            out << "\tfloat3 texcoord" << n << " [[attribute(" << attribute++ << ")]];\n";
    out << "};\n";
    out << "struct ffpMtlVProgOutput\n{\n\tfloat4\tscreen_pos [[position]];\n\tfloat4\tv_color;\n";
    for (int n = 0; n < k.texUnitCount; ++n)
        if (UnitSamplesTexture(k, n))
            out << "\t" << TexCoordType(k, n) << " texcoord" << n << ";\n";
    if (k.fogMode >= 1)
        out << "    float4 fogColorPreMul;\n    float4 fogVar;\n";
    out << "\tfloat\tpoint_sz [[point_size]];\n};\n\n";
    out << "struct LightSourceParameters\n{\n\tfloat4\tdiffuse;\n\tfloat4\tposition;\n\tfloat4\tatten;\n"
           "\tfloat3\tspotDirection;\n};\n";
    out << "struct MaterialParameters\n{\n\tfloat4\tdiffuse;\n\tfloat4\tspecular;\n\tfloat\tshininess;\n};\n";
    if (lighting) {
        out << "float3 direction(float4 from, float4 to);\n"
               "float3 computeLighting(LightSourceParameters light, float3 dirToLight, float3 eyeNormal, "
               "MaterialParameters mat);\n"
               "float3 computeDirLight(LightSourceParameters light, float3 eyeNormal, MaterialParameters mat);\n"
               "float3 computePointLight(LightSourceParameters light, float4 eyePosition, float3 eyeNormal, "
               "MaterialParameters mat);\n"
               "float3 computeSpotLight(LightSourceParameters light, float4 eyePosition, float3 eyeNormal, "
               "MaterialParameters mat);\n";
        // Works on homogeneous points: with both w equal to 1 it is the plain difference, and with
        // to.w equal to 0 it becomes to.xyz * from.w, a direction independent of the vertex
        // position. The result is not normalised; the point and spot functions do that.
        out << "float3 direction(float4 from, float4 to)\n{\n\treturn (to.xyz * from.w - from.xyz * to.w);\n}\n";
        out << "float3 computeLighting(LightSourceParameters light, float3 dirToLight, float3 eyeNormal, "
               "MaterialParameters mat)\n{\n"
               "\tfloat NdotL = max(dot(eyeNormal, dirToLight), 0.0);\n"
               "\tfloat3 color = NdotL * mat.diffuse.rgb * light.diffuse.rgb;\n";
        // The half vector uses a fixed view direction of +z in eye space instead of the one to
        // each vertex, and the highlight is tinted with the light's diffuse colour.
        if (k.flags & FFStateKey::kSpecular)
            out << "\tif (NdotL > 0.0)\n\t{\n\t\tfloat3 h = normalize(dirToLight + float3(0.0, 0.0, 1.0));\n"
                   "\t\tfloat HdotN = max(dot(eyeNormal, h), 0.0);\n"
                   "\t\tcolor += pow(HdotN, mat.shininess) * mat.specular.rgb * light.diffuse.rgb;\n    }\n";
        out << "\treturn color;\n}\n";
        // For a directional light the position field is the direction towards the light. It is
        // used without normalising, so it has to arrive with unit length.
        out << "float3 computeDirLight(LightSourceParameters light, float3 eyeNormal, MaterialParameters mat)\n{\n"
               "    float3 dirToLight = light.position.xyz;\n"
               "    return clamp(computeLighting(light, dirToLight, eyeNormal, mat), 0.0, 1.0);\n}\n";
        // Shared by point and spot lights. The squared distance is taken before normalising
        // because attenuation needs it: with atten.z = 0.25 and a distance of 2, att = 1 / (1 +
        // 0.25 * 4) = 0.5.
        const char* pointBody = "    float3 dirToLight = direction(eyePosition, light.position);\n"
                                "    float distSqr = dot(dirToLight, dirToLight);\n"
                                "    float att = 1.0 / (1.0 + light.atten.z * distSqr);\n"
                                "    dirToLight *= rsqrt(distSqr);\n";
        out << "float3 computePointLight(LightSourceParameters light, float4 eyePosition, float3 eyeNormal, "
               "MaterialParameters mat)\n{\n"
            << pointBody
            << "    return clamp(att * computeLighting(light, dirToLight, eyeNormal, mat), 0.0, 1.0);\n}\n";
        // The cone falls off linearly in the cosine: atten.x is the cosine where the light ends
        // and atten.y the slope. With atten.x = 0.5 and atten.y = 4, a cosine of 0.625 gives 0.5.
        // spotDirection is compared with the direction towards the light, so it must point back
        // from the lit area to the source.
        out << "float3 computeSpotLight(LightSourceParameters light, float4 eyePosition, float3 eyeNormal, "
               "MaterialParameters mat)\n{\n"
            << pointBody
            << "    float rho = max(dot(dirToLight, light.spotDirection), 0.0);\n"
               "    float spotAtt = (rho - light.atten.x) * light.atten.y;\n"
               "    spotAtt = clamp(spotAtt, 0.0, 1.0);\n"
               "    return clamp(att * spotAtt * computeLighting(light, dirToLight, eyeNormal, mat), 0.0, 1.0);\n}\n";
    }
    out << "struct ffpMtlVProgUniform\n{\n";
    for (const UniformMember& m : VertexUniformMembers())
        out << "\t" << m.type << "\t" << m.name << ";\n";
    out << "};\n";
    out << "vertex ffpMtlVProgOutput ffpMtlVProgMain(ffpMtlVProgInput mtl_i [[stage_in]], constant "
           "ffpMtlVProgUniform& mtl_u [[buffer(0)]])\n{\n"
           "\tffpMtlVProgOutput mtl_o;\n\tmtl_o.screen_pos = mtl_u.mvp * mtl_i.pos;\n\tmtl_o.point_sz = 1.0f;\n";
    // The eye-space position is computed only if something reads it: a light that is not
    // directional, or texture generation mode 1 or 4. A new user of eyePosition has to widen this
    // condition, or the generated source names an undeclared variable.
    bool eyePosition = lighting && k.lightCount > 0 && !(k.flags & FFStateKey::kAllDirectional);
    for (int n = 0; n < k.texUnitCount; ++n)
        eyePosition = eyePosition || k.texGenModes[n] == 1 || k.texGenModes[n] == 4;
    if (eyePosition)
        out << "    float4 eyePosition  = mtl_u.mv * mtl_i.pos;\n";
    for (int n = 0; n < k.texUnitCount; ++n) {
        if (!UnitSamplesTexture(k, n))
            continue;
        const uint32_t mode = k.texGenModes[n];
        // The w of 0 drops the matrix's translation, as the coordinate is a direction. In mode 4
        // the transformed result serves as the normal of the reflection, so that first assignment
        // has to be written before the reflect line.
        if (IsCube(k, n)) {
            out << "\tmtl_o.texcoord" << n << " = (mtl_u.matrix_texture" << n << " * float4(mtl_i.texcoord" << n
                << ", 0)).xyz;\n";
            if (mode == 4)
                out << "\tmtl_o.texcoord" << n << " = reflect(eyePosition.xyz * eyePosition.w, mtl_o.texcoord" << n
                    << ");\n";
        } else if (mode == 1) {
            // Sphere mapping, with the incoming coordinate used as a normal. A surface facing the
            // viewer, with eye direction (0,0,-1) and normal (0,0,1), reflects to (0,0,1); adding
            // z gives length 2, m = 0.25, and the coordinate lands on the centre (0.5, 0.5). The
            // braces let several units declare the same local names.
            out << "{\n    float3 n = float3(mtl_u.mv_invt * float4(mtl_i.texcoord" << n << ", 0));\n"
                << "    float3 refl = reflect(normalize(eyePosition.xyz), normalize(n)) + float3(0,0,1);\n"
                << "    float m = 1.0 / (2.0 * sqrt(dot(refl, refl)));\n"
                << "    float2 texCoord = refl.xy * m + float2(0.5, 0.5);\n"
                << "    mtl_o.texcoord" << n << " = (mtl_u.matrix_texture" << n << " * float4(texCoord, 0, 0)).xy;\n"
                << "}\n";
        } else if (mode == 2) {
            // All four components are passed on undivided; the fragment stage divides by the
            // interpolated w, which keeps the projection correct across a triangle.
            out << "    mtl_o.texcoord" << n << " = mtl_u.matrix_texture" << n << " * float4(mtl_i.texcoord" << n
                << ", 1);\n";
        } else if ((k.texUnitBits >> (2 * n)) & 1u) {
            // Each unit owns two bits of texUnitBits: the low one asks for the matrix, the high
            // one for a division by w here in the vertex stage. For unit 2 these are bits 4 and 5.
            // The high bit counts only when the low one is set.
            out << "    float4 tmpTexCoord" << n << " = mtl_u.matrix_texture" << n << " * float4(mtl_i.texcoord" << n
                << ", 1);\n";
            out << "    mtl_o.texcoord" << n << " = tmpTexCoord" << n;
            if ((k.texUnitBits >> (2 * n + 1)) & 1u)
                out << ".xy / tmpTexCoord" << n << ".w;\n";
            else
                out << ".xy;\n";
        } else {
            out << "\tmtl_o.texcoord" << n << " = mtl_i.texcoord" << n << ".xy;\n";
        }
    }
    if (needColor)
        out << ((k.flags & FFStateKey::kNoVertexColor) ? "\tfloat4 vertexColor = mtl_u.ff_color;\n"
                                                       : "\tfloat4 vertexColor = mtl_i.color;\n");
    if (!lighting) {
        out << "    mtl_o.v_color = vertexColor;\n";
    } else {
        // Colour material replaces material colours by the vertex colour, either the emission or
        // both ambient and diffuse. BuildFixedFunctionStateMetal sets at most one of the two
        // flags.
        const char* E = (k.flags & FFStateKey::kColorMaterialEmission) ? "vertexColor" : "mtl_u.mat_emission";
        const char* A = (k.flags & FFStateKey::kColorMaterialAmbientDiffuse) ? "vertexColor" : "mtl_u.mat_ambient";
        const char* D = (k.flags & FFStateKey::kColorMaterialAmbientDiffuse) ? "vertexColor" : "mtl_u.mat_diffuse";
        out << "\tfloat3 color = " << E << ".rgb + " << A << ".rgb * mtl_u.lightmodel_ambient.rgb;\n";
        // Without lights or normals the colour stays at emission plus ambient, and the material
        // and eyeNormal locals are not written.
        if (k.lightCount > 0 && (k.flags & FFStateKey::kHasNormal)) {
            out << "\tMaterialParameters mat;\n\tmat.diffuse = " << D << ";\n"
                << "\tmat.specular = mtl_u.mat_specular;\n\tmat.shininess = mtl_u.mat_shininess.x;\n"
                << "\tfloat3 eyeNormal = normalize(mtl_u.normalMatrix * float4(mtl_i.normal, 0.0f)).xyz;\n";
            for (int l = 0; l < k.lightCount; ++l) {
                out << "\tLightSourceParameters light" << l << ";\n";
                out << "\tlight" << l << ".diffuse = mtl_u.light" << l << "Diffuse;\n";
                out << "\tlight" << l << ".position = mtl_u.light" << l << "Position;\n";
                out << "\tlight" << l << ".spotDirection = mtl_u.light" << l << "SpotDirection.xyz;\n";
                out << "\tlight" << l << ".atten = mtl_u.light" << l << "Atten;\n";
                // Four bits per light, light 0 lowest: 0x21 makes light 0 directional (1) and
                // light 1 a point light (2). Zero is a spot light, and values above 1 are treated
                // as point lights.
                const uint32_t type = (k.lightTypes >> (4 * l)) & 15u;
                if (type == 0)
                    out << "\tcolor += computeSpotLight(light" << l << ", eyePosition, eyeNormal, mat);\n";
                else if (type == 1)
                    out << "\tcolor += computeDirLight(light" << l << ", eyeNormal, mat);\n";
                else
                    out << "\tcolor += computePointLight(light" << l << ", eyePosition, eyeNormal, mat);\n";
            }
        }
        // Lights change rgb only; alpha comes straight from the diffuse source. Contributions are
        // clamped one by one in the helpers, but their sum is not clamped here.
        out << "    float alpha = " << D << ".a;\n    mtl_o.v_color = float4(color, alpha);\n";
    }
    // Fog is worked out per vertex from the clip-space z and interpolated. fogVar is the share of
    // the surface colour that remains: linear in mode 1, exponential in mode 2, exponential
    // squared in mode 3.
    if (k.fogMode == 1) {
        out << "\tmtl_o.fogVar = float4(clamp (mtl_u.fogParams.z * mtl_o.screen_pos.z + mtl_u.fogParams.w, 0.0, "
               "1.0));\n";
    } else if (k.fogMode == 2) {
        out << "\tfloat _patchFog = mtl_u.fogParams.y * mtl_o.screen_pos.z;\n"
               "\tmtl_o.fogVar = float4(clamp (exp2(-_patchFog), 0.0, 1.0));\n";
    } else if (k.fogMode == 3) {
        out << "\tfloat _patchFog = mtl_u.fogParams.x * mtl_o.screen_pos.z;\n\t_patchFog = _patchFog * _patchFog;\n"
               "\tmtl_o.fogVar = float4(clamp (exp2(-_patchFog), 0.0, 1.0));\n";
    }
    // Setting fogVar.a to 1 first makes the alpha of fogColorPreMul zero, so fog leaves the
    // fragment's alpha unchanged. The two statements must stay in this order.
    if (k.fogMode >= 1 && k.fogMode <= 3)
        out << "\tmtl_o.fogVar.a = 1.0;\n\tmtl_o.fogColorPreMul = mtl_u.fogColor * (float4(1.0)-mtl_o.fogVar);\n";
    out << "\treturn mtl_o;\n};\n";
}

// Writes the fragment stage: each unit's combiner in turn, then fog, then the alpha test. The
// input struct repeats the vertex output's fields under the same conditions, leaving out the
// position and point size.
void WriteFragmentShaderMetal(std::ostream& out, const FFStateKey& k) {
    out << "struct ffpMtlFShaderInput\n{\n\tfloat4 v_color;\n";
    for (int n = 0; n < k.texUnitCount; ++n)
        if (UnitSamplesTexture(k, n))
            out << "\t" << TexCoordType(k, n) << " texcoord" << n << ";\n";
    if (k.fogMode >= 1)
        out << "    float4 fogColorPreMul;\n    float4 fogVar;\n";
    out << "};\n";
    out << "struct ffpMtlFShaderOutput\n{\n\tfloat4 fragData0 [[color(0)]];\n};\n";
    out << "struct ffpMtlFShaderUniform\n{\n";
    for (const UniformMember& m : FragmentUniformMembers())
        out << "\t" << m.type << "\t" << m.name << ";\n";
    out << "};\n";
    out << "fragment ffpMtlFShaderOutput ffpMtlFShaderMain(\n\tffpMtlFShaderInput mtl_i [[stage_in]],\n";
    // Textures and samplers are declared for each unit, sampled or not, and their slot is the unit
    // number. Unlike the vertex attributes they are not packed together.
    for (int n = 0; n < k.texUnitCount; ++n)
        out << "\t" << (IsCube(k, n) ? "texturecube<float>" : "texture2d<float>") << " tex" << n << " [[texture(" << n
            << ")]], sampler smp" << n << " [[sampler(" << n << ")]],\n";
    out << "\tconstant ffpMtlFShaderUniform& mtl_u [[buffer(0)]]\n)\n{\n\tffpMtlFShaderOutput mtl_o;\n"
           "    float4 color = mtl_i.v_color;\n";
    for (int n = 0; n < k.texUnitCount; ++n) {
        out << "    {\n        /* Combiner " << n << " */\n";
        if (UnitSamplesTexture(k, n)) {
            const bool divide = !IsCube(k, n) && k.texGenModes[n] == 2;
            if (divide)
                out << "\tfloat2 texCoord" << n << " = mtl_i.texcoord" << n << ".xy / mtl_i.texcoord" << n << ".w;\n";
            out << "\t\tfloat4 texture = tex" << n << ".sample(smp" << n << ", "
                << (divide ? "texCoord" : "mtl_i.texcoord") << n << "." << (IsCube(k, n) ? "xyz" : "xy") << ");\n";
        }
        // prev is a copy taken before color is written. When rgb and alpha have separate
        // combiners, the alpha statement still sees the previous unit's result, not the rgb just
        // stored. The first unit starts from the vertex colour.
        out << "\t\tfloat4 prev = " << (n == 0 ? "mtl_i.v_color" : "color") << ";\n\t\t(void)prev;\n";
        // Equal words need one four-component statement; otherwise rgb and alpha are written one
        // after the other through masks.
        if (k.colorCombiners[n] == k.alphaCombiners[n]) {
            WriteCombiner(out, n, k.colorCombiners[n], 0);
        } else {
            WriteCombiner(out, n, k.colorCombiners[n], 1);
            WriteCombiner(out, n, k.alphaCombiners[n], 2);
        }
        out << "    }\n";
    }
    if (k.fogMode >= 1)
        out << "\tcolor = color * mtl_i.fogVar + mtl_i.fogColorPreMul;\n";
    // The comparison that discards is the opposite of the one that passes. Function 2 passes when
    // alpha is less than the reference, so the entry is >=. Index 0 means no test and 1 discards
    // without comparing, hence the null entries.
    static const char* const kInverse[8] = {nullptr, nullptr, " >= ", " != ", " > ", " <= ", " == ", " < "};
    if (k.alphaTestFunc == 1) {
        out << "        discard_fragment();\n";
    } else if (k.alphaTestFunc >= 2 && k.alphaTestFunc <= 7) {
        out << "    if(color.a" << kInverse[k.alphaTestFunc] << "mtl_u.alphaTestReference.a)\n";
        out << "        discard_fragment();\n";
    }
    out << "\tmtl_o.fragData0 = color;\n\treturn mtl_o;\n};\n";
}

const char* const kSourceHeader = "#include <metal_stdlib>\nusing namespace metal;\n";

// Orderings of the two caches: each compares only what its stage reads.
struct VertexLess {
    // The combiner words belong here although the vertex stage does not evaluate them: they decide
    // which coordinates exist in its structs. alphaTestFunc is left out, so states differing only
    // in the alpha test share a vertex program. Anything new that the vertex writer reads from the
    // key must be added.
    bool operator()(const FFStateKey& a, const FFStateKey& b) const {
        auto head = [](const FFStateKey& k) {
            return std::make_tuple(k.lightTypes, k.texUnitBits, k.texUnitCube, k.texUnitCount, k.lightCount, k.fogMode,
                                   k.flags);
        };
        if (head(a) != head(b))
            return head(a) < head(b);
        // The heads are equal at this point, so both keys have the same unit count and a's count
        // can bound the loop. Units beyond it are ignored.
        for (int i = 0; i < a.texUnitCount && i < 8; ++i) {
            auto unit = [i](const FFStateKey& k) {
                return std::make_tuple(k.texGenModes[i], k.colorCombiners[i], k.alphaCombiners[i]);
            };
            if (unit(a) != unit(b))
                return unit(a) < unit(b);
        }
        return false;
    }
};
struct FragmentLess {
    // Leaves out lights, flags and texture matrix bits, which only the vertex writer reads, so one
    // fragment program serves many lighting setups. Any key field newly used by the fragment
    // writer has to be compared here, or a program made for another state would be returned.
    bool operator()(const FFStateKey& a, const FFStateKey& b) const {
        auto head = [](const FFStateKey& k) {
            return std::make_tuple(k.texUnitCube, k.texUnitCount, k.fogMode, k.alphaTestFunc);
        };
        if (head(a) != head(b))
            return head(a) < head(b);
        for (int i = 0; i < a.texUnitCount && i < 8; ++i) {
            auto unit = [i](const FFStateKey& k) {
                return std::make_tuple(k.texGenModes[i], k.colorCombiners[i], k.alphaCombiners[i]);
            };
            if (unit(a) != unit(b))
                return unit(a) < unit(b);
        }
        return false;
    }
};

// The map owns the programs. An entry may hold null, which records a failed build.
std::map<FFStateKey, std::unique_ptr<GpuProgramMetal>, VertexLess>& VertexPrograms() {
    static std::map<FFStateKey, std::unique_ptr<GpuProgramMetal>, VertexLess> map;
    return map;
}
std::map<FFStateKey, std::unique_ptr<GpuProgramMetal>, FragmentLess>& FragmentPrograms() {
    static std::map<FFStateKey, std::unique_ptr<GpuProgramMetal>, FragmentLess> map;
    return map;
}

// Assigns byte offsets by walking the list, 64 for a matrix and 16 for a vector. As both types are
// 16-byte aligned, this running sum equals the Metal struct layout. In the vertex block twelve
// matrices take 768 bytes, so fogColor sits at 768 and fogParams at 784. The members have to fit
// within kFixedFunctionBlockSize.
void BuildParameters(GpuProgramParameters& params, const char* blockName, const std::vector<UniformMember>& members) {
    params.AddConstantBuffer(Tincture::PropertyName::Init(blockName).index, kFixedFunctionBlockSize, 0);
    int offset = 0;
    for (const UniformMember& m : members) {
        if (std::strcmp(m.type, "float4x4") == 0) {
            params.AddMatrixParam(offset, GpuProgramParameters::kFloat, m.builtin.c_str(), 4, 4, 0);
            offset += 64;
        } else {
            params.AddVectorParam(offset, 0, 4, m.builtin.c_str(), 0);
            offset += 16;
        }
    }
}

} // namespace

// The single answer to whether a unit has a texture coordinate, asked by both writers. A unit
// counts as soon as either its colour or its alpha combiner samples; units past the count never
// do.
bool UnitSamplesTexture(const FFStateKey& key, int unit) {
    if (unit >= key.texUnitCount)
        return false;
    return CombinerSamples(key.colorCombiners[unit]) || CombinerSamples(key.alphaCombiners[unit]);
}

void BuildFixedFunctionStateMetal(const GfxDeviceMetal& device, const VertexChannelBindings& channels,
                                  FFStateKey& key) {
    // The fields below are built up with OR, so they must start at zero. Clearing also gives
    // unused units a fixed value.
    std::memset(&key, 0, sizeof(key));
    const bool lighting = device.LightingOn();
    key.flags = lighting ? FFStateKey::kLighting : 0;
    if (lighting) {
        // Eight lights of four bits fill the 32 bits of lightTypes, and the uniform block has room
        // for eight.
        key.lightCount = uint8_t(std::clamp(device.LightCount(), 0, 8));
        bool allDirectional = true;
        for (int i = 0; i < key.lightCount; ++i) {
            key.lightTypes |= (uint32_t(device.LightType(i)) & 15u) << (4 * i);
            allDirectional = allDirectional && device.LightType(i) == kLightDirectional;
        }
        // This also holds with no lights at all; the vertex writer checks lightCount as well
        // before relying on it.
        if (allDirectional)
            key.flags |= FFStateKey::kAllDirectional;
        if (device.SpecularOn())
            key.flags |= FFStateKey::kSpecular;
        switch (device.ColorMaterial()) {
        case 0:
            break;
        case 1:
            key.flags |= FFStateKey::kColorMaterialEmission;
            break;
        case 2:
            key.flags |= FFStateKey::kColorMaterialAmbientDiffuse;
            break;
        default:
            // An unknown mode is reported and leaves both flags clear, so the material colours are
            // used.
            ErrorString("Unsupported color material mode");
        }
    }
    key.texUnitCount = uint8_t(std::clamp(device.GetTexUnitCount(), 0, 8));
    for (int i = 0; i < key.texUnitCount; ++i) {
        const GfxDeviceMetal::TexUnit& u = device.GetTexUnit(i);
        if (u.dimension == kTexDimCUBE)
            key.texUnitCube |= uint8_t(1u << i);
        key.colorCombiners[i] = u.colorCombiner;
        key.alphaCombiners[i] = u.alphaCombiner;
        // 255 stands for no generation and becomes 0, the mode the writers treat as plain
        // coordinates.
        key.texGenModes[i] = u.texGen == 255 ? 0 : u.texGen;
        // A generated coordinate asks for the matrix even when it is the identity. For unit 1 with
        // a matrix and projection the stored bits are (1 | 2) << 2 = 12.
        const uint32_t needsMatrix = (!u.identity || key.texGenModes[i] != 0) ? 1u : 0u;
        key.texUnitBits |= (needsMatrix | (u.projected ? 2u : 0u)) << (2 * i);
    }
    const int fog = device.GetFogParams().mode;
    key.fogMode = int8_t(fog < 0 ? 0 : fog);
    const DeviceBlendState* blend = device.CurrentBlendState();
    const int alphaTest = blend != nullptr ? blend->desc.alphaTest : 0;
    // The settings that let each fragment pass are folded into 0, so they share one fragment
    // program and no discard is generated.
    key.alphaTestFunc = alphaTest == 0 || alphaTest == -1 || alphaTest == kFuncAlways ? 0 : uint8_t(alphaTest);
    if (!device.IsVertexColorPresent())
        key.flags |= FFStateKey::kNoVertexColor;
    // The normal counts as present if any of the inputs 1 to 12 is fed from the normal channel;
    // without it the lights are skipped.
    for (int input = 1; input <= 12; ++input)
        if (channels.sources[input] == kShaderChannelNormal)
            key.flags |= FFStateKey::kHasNormal;
}

// Both stages in one source, for a single compilation. The header is written once, and the struct
// and function names of the two stages differ, so they can share a library.
std::string GenerateFixedFunctionSource(const FFStateKey& key) {
    std::ostringstream out;
    out << kSourceHeader << "\n\n/* Vertex Program */\n\n";
    WriteVertexProgramMetal(out, key);
    out << "\n\n/* Fragment Shader */\n\n";
    WriteFragmentShaderMetal(out, key);
    return out.str();
}

std::string GenerateVertexProgramSource(const FFStateKey& key) {
    std::ostringstream out;
    out << kSourceHeader;
    WriteVertexProgramMetal(out, key);
    return out.str();
}

std::string GenerateFragmentShaderSource(const FFStateKey& key) {
    std::ostringstream out;
    out << kSourceHeader;
    WriteFragmentShaderMetal(out, key);
    return out.str();
}

// Built on the first call and kept until exit. The layout does not depend on the key, because the
// uniform block is written in full for each program, so one description serves every vertex
// program made here.
const GpuProgramParameters& FixedFunctionVertexParams() {
    static const std::unique_ptr<GpuProgramParameters> params = [] {
        auto p = std::make_unique<GpuProgramParameters>();
        BuildParameters(*p, "ffpMtlVProgUniform", VertexUniformMembers());
        return p;
    }();
    return *params;
}

const GpuProgramParameters& FixedFunctionFragmentParams() {
    static const std::unique_ptr<GpuProgramParameters> params = [] {
        auto p = std::make_unique<GpuProgramParameters>();
        BuildParameters(*p, "ffpMtlFShaderUniform", FragmentUniformMembers());
        return p;
    }();
    return *params;
}

// Returns the two programs for a key, building what is missing. Either pointer may be null after a
// failed build. The maps keep ownership, and as they are used without a lock here, calls must not
// overlap with each other or with the clear.
FixedFunctionPrograms GetFixedFunctionPrograms(const FFStateKey& key) {
    auto& vertexMap = VertexPrograms();
    auto& fragmentMap = FragmentPrograms();
    auto v = vertexMap.find(key);
    auto f = fragmentMap.find(key);
    // With neither stage present, both come from one library and one compilation. If only one is
    // missing, that stage is compiled alone: a key that differs from an earlier one just in its
    // alpha test finds its vertex program and needs only a new fragment program.
    if (v == vertexMap.end() && f == fragmentMap.end()) {
        std::shared_ptr<metal::Library> library = CompileMetalLibrary(GenerateFixedFunctionSource(key));
        GpuProgramMetal* vp = library ? CreateGpuProgramMetalFromLibrary(1, *library, "ffpMtlVProgMain") : nullptr;
        GpuProgramMetal* fp = library ? CreateGpuProgramMetalFromLibrary(2, *library, "ffpMtlFShaderMain") : nullptr;
        // A null program is stored too, so a state whose source failed to compile is not compiled
        // again at each lookup, only after the maps have been cleared.
        v = vertexMap.emplace(key, std::unique_ptr<GpuProgramMetal>(vp)).first;
        f = fragmentMap.emplace(key, std::unique_ptr<GpuProgramMetal>(fp)).first;
    } else if (f == fragmentMap.end()) {
        f = fragmentMap
                .emplace(key, std::unique_ptr<GpuProgramMetal>(CreateGpuProgramMetalFromSource(
                                  2, GenerateFragmentShaderSource(key), "ffpMtlFShaderMain")))
                .first;
    } else if (v == vertexMap.end()) {
        v = vertexMap
                .emplace(key, std::unique_ptr<GpuProgramMetal>(CreateGpuProgramMetalFromSource(
                                  1, GenerateVertexProgramSource(key), "ffpMtlVProgMain")))
                .first;
    }
    return FixedFunctionPrograms{v->second.get(), f->second.get()};
}

// Counts entries, including those that hold null after a failed build.
int FixedFunctionVertexProgramCount() {
    return int(VertexPrograms().size());
}
int FixedFunctionFragmentProgramCount() {
    return int(FragmentPrograms().size());
}
// Destroys the programs, so pointers from GetFixedFunctionPrograms must no longer be in use. Later
// lookups compile afresh; the parameter descriptions are kept.
void ClearFixedFunctionProgramsMetal() {
    VertexPrograms().clear();
    FragmentPrograms().clear();
}
