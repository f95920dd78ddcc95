/*
 * Condenses the device's cached state into a flat key, then writes GLSL ES vertex and fragment
 * shader text from that key alone. Both generators test the same key fields when they declare
 * varyings, so the names and types on the two sides agree and the program can link. Lighting,
 * texture coordinate generation and the fog factor are worked out per vertex; the texture
 * combiners, the fog blend and the alpha test run per fragment. The comparison functors at the end
 * order keys by the fields each cache cares about, so a key field that starts to influence the
 * text must also join the matching functor.
 */
#include "engine/gfx/gles/FixedFunctionGLES.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "engine/core/log/Log.h"
#include "engine/gfx/BuiltinShaderParams.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/gles/GlesCachedState.h"

// Two states that should draw with the same shaders have to produce equal keys, so settings
// without effect are folded into one value here. A fog mode of -1 becomes 0, for example, and an
// alpha function that lets everything through becomes 0.
void BuildFixedFunctionState(const GfxDeviceGLES::CachedState& state, int fogMode, FixedFunctionStateGLES& key) {
    std::memset(&key, 0xFF, sizeof(key));
    // Units past unitCount keep 0xFFFFFFFF in their combiner words and get 0 as their generation
    // mode. The two bit masks below must start at zero because the unit loop only ORs bits into
    // them.
    std::fill(key.texGen, key.texGen + kFixedFunctionMaxUnits, 0);
    key.cubeUnits = 0;
    key.textureMatrixFlags = 0;

    key.flags = state.lighting ? kFFLighting : 0;
    if (state.lighting) {
        key.lightCount = uint8_t(state.activeLightCount);
        bool allDirectional = true;
        // Each light owns four bits, and slots without a light stay 0xF. With light 0 of type 1
        // and light 1 of type 0, the word goes from 0xFFFFFFFF to 0xFFFFFFF1 and then to
        // 0xFFFFFF01.
        uint32_t types = 0xFFFFFFFFu;
        for (int i = 0; i < state.activeLightCount && i < 8; ++i) {
            types = (types & ~(0xFu << (4 * i))) | ((uint32_t(state.lightTypes[i]) & 0xFu) << (4 * i));
            allDirectional = allDirectional && state.lightTypes[i] == kLightDirectional;
        }
        if (state.activeLightCount >= 1)
            key.lightTypes = types;
        // Also set when lighting is on with no active light, since the loop then never clears
        // allDirectional. The vertex generator therefore checks lightCount as well before it
        // relies on this flag.
        if (allDirectional)
            key.flags |= kFFAllDirectional;
        if (state.separateSpecular)
            key.flags |= kFFSpecular;
        switch (state.colorMaterial) {
        case 0:
            break;
        case 1:
            key.flags |= kFFColorMaterialEmission;
            break;
        case 2:
            key.flags |= kFFColorMaterialAmbientDiffuse;
            break;
        default:
            // No flag is set here, so after the message the key equals that of mode 0 and the
            // material uniforms supply the colours.
            ErrorString("Unsupported color material mode");
            break;
        }
    } else {
        key.lightCount = 0;
    }
    if (!state.vertexColorsPresent)
        key.flags |= kFFNoVertexColor;

    // The clamp keeps the index within the key's eight-entry arrays and turns a negative count
    // into no units.
    key.unitCount = uint8_t(std::clamp(state.unitsInUse, 0, int(kFixedFunctionMaxUnits)));
    for (int i = 0; i < key.unitCount; ++i) {
        const GlesTextureUnit& unit = state.textureUnits[i];
        if (unit.dimension == kTexDimCUBE)
            key.cubeUnits |= uint8_t(1u << i);
        key.colorCombiners[i] = unit.colorCombiner;
        key.alphaCombiners[i] = unit.alphaCombiner;
        key.texGen[i] = unit.texGen;
        // Two bits per unit: the even one says a matrix is applied, the odd one that the result is
        // divided by w. Unit 1 with both sets bits 2 and 3, which is 0xC. Any generation mode
        // forces the matrix bit even for an identity matrix, because the text for modes 1 and 2
        // names the unit's matrix and needs it declared.
        if (!unit.identity || unit.texGen > 0)
            key.textureMatrixFlags |= 1u << (2 * i);
        if (unit.projected)
            key.textureMatrixFlags |= 1u << (2 * i + 1);
    }
    key.fogMode = int8_t(fogMode == -1 ? 0 : fogMode);
    const int alpha = state.alphaFunc == 255 ? -1 : state.alphaFunc;
    key.alphaTest = int8_t(alpha);
    // Zero means that the fragment text contains no discard. That holds for functions that reject
    // nothing, and for devices with the QCOM alpha test, where states that differ only in alpha
    // function then share one key.
    if (GetDeviceCaps().hasAlphaTestQCOM || alpha == -1 || alpha == kFuncDisabled || alpha == kFuncAlways)
        key.alphaTest = 0;
    if (state.topology == kPrimitivePoints)
        key.flags |= kFFPoints;
}

namespace {

const char* InstanceMatrixName(int index) {
    return GetBuiltinInstanceMatrixParamName(index);
}
const char* kMVP = "glstate_matrix_mvp";
const char* kMV = "glstate_matrix_modelview0";
const char* kIT = "glstate_matrix_invtrans_modelview0";
// The texture matrices follow one another in the built-in instance matrix table from index 6, so
// unit 2 takes the name at index 8.
std::string TextureMatrixName(int unit) {
    return InstanceMatrixName(6 + unit);
}
std::string LightName(const char* prefix, int light) {
    return prefix + std::to_string(light);
}

// Writes the pieces back to back with no separator, so each string has to carry its own line
// break.
void EmitLine(std::ostringstream& s, std::initializer_list<const char*> lines) {
    for (const char* line : lines)
        s << line;
}

} // namespace

// Takes the choice between uniform blocks and plain uniforms from the current device, so the same
// key can give different text on different devices.
std::string GenerateFixedFunctionVertexShader(const FixedFunctionStateGLES& key, int version) {
    return GenerateFixedFunctionVertexShader(key, version, GetDeviceCaps().hasUniformBuffers);
}

// Declarations come first, then the lighting helper functions, then main, because GLSL needs a
// name declared before its use. Uniform blocks exist from GLSL ES 3.00 on, so uniformBuffers
// belongs with a version of 300 or above.
std::string GenerateFixedFunctionVertexShader(const FixedFunctionStateGLES& key, int version, bool uniformBuffers) {
    const int units = std::min<int>(key.unitCount, kFixedFunctionMaxUnits);
    const bool lighting = key.flags & kFFLighting;
    bool sphere = false, cubeReflect = false, anyTM = false;
    for (int i = 0; i < units; ++i) {
        sphere = sphere || key.texGen[i] == 1;
        cubeReflect = cubeReflect || key.texGen[i] == 4;
        anyTM = anyTM || key.UnitUsesMatrix(i);
    }
    // The eye-space position costs a matrix and a multiply, so it is written only where something
    // reads it: a light that is not directional, sphere mapping or cube reflection. A draw lit by
    // one directional light, with no generated coordinates, gets neither the modelview matrix nor
    // eyePosition.
    const bool eye = (lighting && key.lightCount > 0 && !(key.flags & kFFAllDirectional)) || sphere || cubeReflect;
    const char* in = version < 300 ? "attribute " : "in ";
    const char* out = version < 300 ? "varying " : "out ";
    // Inside a block the members carry no qualifier of their own; outside one, each matrix is a
    // separate uniform.
    const char* mp = uniformBuffers ? " " : "uniform ";

    std::ostringstream s;
    // GLSL ES 3.00 requires the version directive on the first line, so nothing may be written to
    // the stream before it. Below 300 its absence selects GLSL ES 1.00.
    if (version >= 300)
        s << "#version " << version << " es\n";
    if (uniformBuffers)
        s << "uniform "
          << "_ffTransform"
          << " {\n";
    s << "    " << mp << "highp mat4 " << kMVP << ";\n";
    if (eye)
        s << "    " << mp << "highp mat4 " << kMV << ";\n";
    if (sphere)
        s << "    " << mp << "highp mat4 " << kIT << ";\n";
    if (uniformBuffers)
        s << "};\n";
    s << in << "highp vec4 _glesVertex;\n" << in << "mediump vec3 _glesNormal;\n";
    // Without a colour stream the colour is one uniform for the whole draw. Both variants end up
    // in the local vertexColor in main, so the code after that does not care which was used.
    if (key.flags & kFFNoVertexColor)
        s << "uniform lowp vec4 _glesFFColor;\n";
    else
        s << in << "lowp vec4 _glesColor;\n";
    s << out << "lowp vec4 v_color;\n";
    if (key.fogMode > 0)
        s << "uniform highp vec4 _glesFogParams;\n"
          << "uniform lowp vec4 _glesFogColor;\n"
          << out << "lowp vec4 _glesFogColorPreMul;\n"
          << out << "lowp vec4 _glesFogVar;\n";
    for (int i = 0; i < units; ++i) {
        s << in << (key.UnitUsesMatrix(i) ? "highp" : "mediump") << " vec4 _glesMultiTexCoord" << i << ";\n";
        // The varying's type depends on what the fragment shader still has to do: three components
        // for a cube lookup, four where the division by w is left to the fragment, two otherwise.
        // A cube unit takes the first form whatever its generation mode, and the fragment
        // generator tests in the same order.
        s << out;
        if (key.UnitIsCube(i))
            s << "highp vec3 v_texCoord" << i;
        else if (key.texGen[i] == 2)
            s << "highp vec4 v_texGenObjCoord" << i;
        else
            s << "mediump vec2 v_texCoord" << i;
        s << ";\n";
    }
    // GLSL does not allow a block without members, so the block is opened only if at least one
    // unit has a matrix to put in it.
    if (anyTM) {
        if (uniformBuffers)
            s << "uniform "
              << "_ffUVTransform"
              << " {\n";
        for (int k = 0; k < units; ++k)
            if (key.UnitUsesMatrix(k))
                s << mp << "highp mat4 " << TextureMatrixName(k) << ";\n";
        if (uniformBuffers)
            s << "};\n";
    }
    // This string is pasted both into computeLighting and into main. The name vertexColor must
    // therefore exist in both places, which is why the lighting helpers pass it along as a
    // parameter.
    const char* diffuse = (key.flags & kFFColorMaterialAmbientDiffuse) ? "vertexColor" : "_glesFrontMaterial.diffuse";
    if (lighting) {
        EmitLine(s, {"struct LightModelParameters {\n", "    vec4 ambient;\n", "};\n", "struct MaterialParameters {\n",
                     "    vec4 emission;\n", "    vec4 ambient;\n", "    vec4 diffuse;\n", "    vec4 specular;\n",
                     "    float shininess;\n", "};\n", "uniform LightModelParameters _glesLightModel;\n",
                     "uniform MaterialParameters _glesFrontMaterial;\n"});
        // With lighting on but no lights, only the emission and ambient terms remain, and those
        // need just the two structures above.
        if (key.lightCount > 0) {
            EmitLine(s, {"struct LightSourceParameters {\n", "    vec4 diffuse;\n", "    vec4 position;\n",
                         "    vec3 spotDirection;\n", "    vec4 atten;\n", "};\n"});
            s << "uniform vec4 "
              << "glstate_lightmodel_ambient"
              << ";\n";
            for (int i = 0; i < kFixedFunctionMaxLights; ++i)
                for (const char* prefix :
                     {"tavro_LightColor", "tavro_LightPosition", "tavro_SpotDirection", "tavro_LightAtten"})
                    s << "uniform vec4 " << LightName(prefix, i) << ";\n";
            s << "uniform mat3 _glesNormalMatrix;\n";
            // Works on homogeneous positions without dividing. If both w are 1 the result is to
            // minus from; if to.w is 0 and from.w is 1 it is to.xyz itself, a pure direction.
            EmitLine(s, {"\nvec3 direction(vec4 from, vec4 to)\n", "{\n",
                         "    return (to.xyz * from.w - from.xyz * to.w);\n", "}\n"});
            EmitLine(s, {"\nvec3 computeLighting(LightSourceParameters light, vec3 dirToLight, vec3 eyeNormal, vec4 "
                         "vertexColor)\n",
                         "{\n", "    float NdotL = max(dot(eyeNormal, dirToLight), 0.0);\n"});
            s << "    vec3 color = NdotL * " << diffuse << ".rgb * light.diffuse.rgb;\n";
            // The half vector adds (0, 0, 1) to the light direction, so the viewer is taken to lie
            // along +z in eye space for every vertex. The NdotL test keeps highlights off surfaces
            // that face away from the light.
            if (key.flags & kFFSpecular)
                EmitLine(s, {"    if (NdotL > 0.0)\n", "    {\n",
                             "        vec3 h = normalize(dirToLight + vec3(0.0, 0.0, 1.0));\n",
                             "\t\tfloat HdotN = max(dot(eyeNormal, h), 0.0);\n",
                             "        color += pow(HdotN, _glesFrontMaterial.shininess) * "
                             "_glesFrontMaterial.specular.rgb * light.diffuse.rgb;\n",
                             "    }\n"});
            EmitLine(s, {"    return color;\n", "}\n"});
            // The position's xyz is used as the direction without normalising it, so it has to
            // arrive with unit length for NdotL to be a cosine.
            EmitLine(s, {"\nvec3 computeDirLight(LightSourceParameters light, vec3 eyeNormal, vec4 vertexColor)\n",
                         "{\n", "    vec3 dirToLight = light.position.xyz;\n",
                         "    return clamp(computeLighting(light, dirToLight, eyeNormal, vertexColor), 0.0, 1.0);\n",
                         "}\n"});
            // Point and spot lights share these four lines, and their order matters: distSqr must
            // be taken before the last line scales dirToLight to unit length. With atten.z at 0.25
            // and a light 4 units away, distSqr is 16 and att is 1 / (1 + 4) = 0.2.
            const char* l1 = "    vec3 dirToLight = direction(eyePosition, light.position);\n";
            const char* l2 = "    float distSqr = dot(dirToLight, dirToLight);\n";
            const char* l3 = "    float att = 1.0 / (1.0 + light.atten.z * distSqr);\n";
            const char* l4 = "    dirToLight *= inversesqrt(distSqr);\n";
            EmitLine(s,
                     {"\nvec3 computePointLight(LightSourceParameters light, vec4 eyePosition, vec3 eyeNormal, vec4 "
                      "vertexColor)\n",
                      "{\n", l1, l2, l3, l4,
                      "    return clamp(att * computeLighting(light, dirToLight, eyeNormal, vertexColor), 0.0, 1.0);\n",
                      "}\n"});
            // dirToLight runs from the vertex to the light, so spotDirection has to point back
            // towards the light for rho to be positive inside the cone. atten.x is the cosine at
            // which the cone ends and atten.y the slope inside it. With 0.5 and 4, a rho of 0.5
            // gives 0, 0.625 gives 0.5, and 0.75 or more gives 1.
            EmitLine(s, {"\nvec3 computeSpotLight(LightSourceParameters light, vec4 eyePosition, vec3 eyeNormal, vec4 "
                         "vertexColor)\n",
                         "{\n", l1, l2, l3, l4, "    float rho = max(dot(dirToLight, light.spotDirection), 0.0);\n",
                         "    float spotAtt = (rho - light.atten.x) * light.atten.y;\n",
                         "    spotAtt = clamp(spotAtt, 0.0, 1.0);\n",
                         "    return clamp(att * spotAtt * computeLighting(light, dirToLight, eyeNormal, vertexColor), "
                         "0.0, 1.0);\n",
                         "}\n"});
        }
    }
    s << "\nvoid main()\n"
      << "{\n"
      << "    gl_Position = " << kMVP << " * _glesVertex;\n";
    // OpenGL ES leaves the point size undefined if the vertex shader does not write it while
    // drawing points.
    if (key.flags & kFFPoints)
        s << "    gl_PointSize = 1.0;\n";
    s << ((key.flags & kFFNoVertexColor) ? "    vec4 vertexColor = _glesFFColor;\n"
                                         : "    vec4 vertexColor = _glesColor;\n");
    if (eye)
        s << "    highp vec4 eyePosition  = " << kMV << " * _glesVertex;\n";
    for (int i = 0; i < units; ++i) {
        const std::string tm = TextureMatrixName(i);
        if (key.UnitIsCube(i)) {
            s << "    v_texCoord" << i << " = "
              << "vec3(" << tm << " * _glesMultiTexCoord" << i << ");\n";
            // The transformed coordinate serves as the normal here and is then overwritten by the
            // reflected eye vector. The written braces give n its own scope, so several units can
            // use the same name.
            if (key.texGen[i] == 4)
                s << "{\n"
                  << "    vec3 n = v_texCoord" << i << ".xyz;\n"
                  << "    v_texCoord" << i << " = reflect(eyePosition.xyz * eyePosition.w, n);\n"
                  << "}\n";
        } else if (key.texGen[i] == 1) {
            // Sphere mapping reads the normal from the unit's texture coordinate input. For a
            // surface facing the viewer the reflection is (0, 0, 1), so refl becomes (0, 0, 2), m
            // is 1 / (2 * 2) = 0.25, and the coordinate is (0.5, 0.5), the centre of the map.
            s << "{\n"
              << "    vec3 n = vec3(" << kIT << " * _glesMultiTexCoord" << i << ");\n"
              << "    vec3 refl = reflect(normalize(eyePosition.xyz), normalize(n)) + vec3(0,0,1);\n"
              << "    float m = 1.0 / (2.0 * sqrt(dot(refl, refl)));\n"
              << "    vec2 texCoord = refl.xy * m + vec2(0.5, 0.5);\n"
              << "    v_texCoord" << i << " = vec2(" << tm << " * vec4(texCoord, 0,0));\n"
              << "}\n";
        } else if (key.texGen[i] == 2) {
            // All four components go to the fragment shader, which divides by w for each pixel.
            s << "    v_texGenObjCoord" << i << " = "
              << "(" << tm << " * _glesMultiTexCoord" << i << ").xyzw;\n";
        } else if (key.UnitUsesMatrix(i)) {
            s << "    vec4 tmpTexCoord" << i << " = (" << tm << " * _glesMultiTexCoord" << i << ").xyzw;\n";
            // For the remaining units the projective division happens here, per vertex, and the
            // quotient is interpolated.
            if (key.UnitProjected(i))
                s << "    v_texCoord" << i << " = tmpTexCoord" << i << ".xy / tmpTexCoord" << i << ".w;\n";
            else
                s << "    v_texCoord" << i << " = tmpTexCoord" << i << ".xy;\n";
        } else {
            s << "    v_texCoord" << i << " = _glesMultiTexCoord" << i << ".xy;\n";
        }
    }
    // The factor is 1 where there is no fog and 0 where fog hides the surface. Its alpha is forced
    // to 1, so the fog term's alpha becomes fog alpha * (1 - 1) = 0 and the fragment's own alpha
    // passes through unchanged.
    const char* fogE = "    _glesFogVar = vec4(clamp (exp2(-_patchFog), 0.0, 1.0)); _glesFogVar.a = 1.0;\n";
    // Reads _glesFogVar, so it has to follow the line that sets it, alpha included. A factor of
    // 0.25 leaves a quarter of the surface colour plus three quarters of the fog colour.
    const char* fogP = "    _glesFogColorPreMul = _glesFogColor * (vec4(1.0)-_glesFogVar);\n";
    // Mode 3 squares the scaled depth before the exponential, mode 2 uses it as it is, and mode 1
    // is linear. All three take the depth from gl_Position.z, so they must come after that
    // assignment.
    if (key.fogMode == 3)
        EmitLine(s, {"    float _patchFog = _glesFogParams.x * gl_Position.z;\n",
                     "    _patchFog = _patchFog * _patchFog;\n", fogE, fogP});
    else if (key.fogMode == 2)
        EmitLine(s, {"    float _patchFog = _glesFogParams.y * gl_Position.z;\n", fogE, fogP});
    else if (key.fogMode == 1)
        EmitLine(s, {"    _glesFogVar = vec4(clamp (_glesFogParams.z * gl_Position.z + _glesFogParams.w, 0.0, 1.0)); "
                     "_glesFogVar.a = 1.0;\n",
                     fogP});
    // The sum starts from emission plus ambient, and each light then adds a contribution already
    // clamped to the range 0 to 1.
    if (lighting) {
        s << "    vec3 color        = "
          << ((key.flags & kFFColorMaterialEmission) ? "vertexColor" : "_glesFrontMaterial.emission") << ".rgb + "
          << ((key.flags & kFFColorMaterialAmbientDiffuse) ? "vertexColor" : "_glesFrontMaterial.ambient")
          << ".rgb * _glesLightModel.ambient.rgb;\n";
        if (key.lightCount > 0) {
            s << "    vec3 eyeNormal    = normalize(_glesNormalMatrix * _glesNormal);\n";
            // lightCount can be larger than the four lights whose uniforms are declared, so the
            // loop stops at that limit.
            for (int i = 0; i < std::min<int>(key.lightCount, kFixedFunctionMaxLights); ++i) {
                s << "    LightSourceParameters light" << i << ";\n";
                s << "    light" << i << ".diffuse = " << LightName("tavro_LightColor", i) << ";\n";
                s << "    light" << i << ".position = " << LightName("tavro_LightPosition", i) << ";\n";
                s << "    light" << i << ".spotDirection = " << LightName("tavro_SpotDirection", i) << ".xyz;\n";
                s << "    light" << i << ".atten = " << LightName("tavro_LightAtten", i) << ";\n";
                // Extracts the four bits packed by BuildFixedFunctionState. A type that is neither
                // spot nor directional is handled as a point light. Both forms that read
                // eyePosition can occur only when the all-directional flag is clear, which is also
                // when that variable is declared.
                const uint32_t type = (key.lightTypes >> (4 * i)) & 0xFu;
                if (type == kLightSpot)
                    s << "    color += computeSpotLight(light" << i << ", eyePosition, eyeNormal, vertexColor);\n";
                else if (type == kLightDirectional)
                    s << "    color += computeDirLight(light" << i << ", eyeNormal, vertexColor);\n";
                else
                    s << "    color += computePointLight(light" << i << ", eyePosition, eyeNormal, vertexColor);\n";
            }
        }
        // Lights do not affect alpha; it comes straight from the diffuse source.
        s << "    float alpha = " << diffuse << ".a;\n"
          << "    v_color = vec4(color, alpha);\n";
    } else {
        s << "    v_color = vertexColor;\n";
    }
    s << "}\n";
    return s.str();
}

namespace {

// Selects which channels of color a combiner statement writes, and with that the swizzle and the
// GLSL type of its operands.
enum CombinerMode { kCombineRGBA = 0, kCombineRGB = 1, kCombineAlpha = 2 };

// Modifier bit 1 asks for one minus the source, and bit 0 for its alpha in place of its colour.
// Source 1 with modifier 3 in RGB mode gives (vec4(1.0) - texture).aaa. The parentheses make the
// swizzle apply to the whole difference.
void EmitCombinerOperand(std::ostringstream& s, int unit, int type, unsigned modifier, unsigned source) {
    s << "(";
    if (modifier == 2 || modifier == 3)
        s << "vec4(1.0) - ";
    switch (source) {
    case 0:
        s << "prev";
        break;
    case 1:
        s << "texture";
        break;
    case 2:
        s << "_glesTextureEnvColor" << unit;
        break;
    case 3:
        s << "v_color";
        break;
    default:
        PrintfConsole("Error: Unsupported combiner source %d\n", int(source));
        s << "vec4(1.0)";
        break;
    }
    s << ")";
    if (modifier == 1 || modifier == 3)
        s << (type == kCombineRGBA ? ".aaaa" : type == kCombineRGB ? ".aaa" : ".a");
    else if (modifier == 0 || modifier == 2)
        s << (type == kCombineRGBA ? ".rgba" : type == kCombineRGB ? ".rgb" : ".a");
}

std::string Operand(int unit, int type, unsigned modifier, unsigned source) {
    std::ostringstream s;
    EmitCombinerOperand(s, unit, type, modifier, source);
    return s.str();
}

// Operand B sits in bits 0 to 7, the operation or operand C in bits 8 to 14, the three-operand
// flag in bit 15, operand A in bits 16 to 23 and the scale in bits 24 to 31. In each operand the
// low two bits are the source. For example, 0x01010103 has B = v_color, operation 1, A = texture
// and scale 1, which gives color = (texture).rgba * (v_color).rgba.
void EmitCombiner(std::ostringstream& s, int unit, uint32_t word, int mode) {
    const unsigned sourceB = word & 3u, modifierB = (word >> 2) & 0x3Fu;
    const unsigned sourceA = (word >> 16) & 3u, modifierA = (word >> 18) & 0x3Fu;
    const unsigned scale = word >> 24;
    const bool threeOperands = (word >> 15) & 1u;
    // Operations: 0..7 two-operand; 100 lerp, 101 multiply-add, 103 multiply-subtract in the three-operand form.
    int operation;
    unsigned sourceC = 0, modifierC = 0;
    if (threeOperands) {
        sourceC = (word >> 8) & 3u;
        // The forced low bit makes operand C an alpha value in every case; the remaining bits
        // decide whether it is inverted.
        modifierC = ((word >> 10) & 6u) | 1u;
        operation = int((word >> 13) & 3u);
        if (operation == 2) {
            ErrorString("Combiner function not supported by OpenGLES, defaulting to LERP!");
            operation = 0;
        }
        // Selector 0 joins the two-operand lerp as operation 5, while 1 and 3 become 101 and 103,
        // clear of the two-operand numbers.
        operation = operation == 0 ? 5 : 100 + operation;
    } else {
        operation = int((word >> 8) & 0x7Fu);
        // The dot products yield a full four-component result, so they are written once, in the
        // colour pass, and the alpha pass adds nothing for such a word. If the alpha word holds
        // another operation, its statement comes later and replaces the alpha written here.
        if (operation == 6 || operation == 7) {
            if (mode == kCombineAlpha)
                return;
            mode = kCombineRGBA;
        }
    }
    const char* t = mode == kCombineRGBA ? "vec4" : mode == kCombineRGB ? "vec3" : "float";
    const std::string a = Operand(unit, mode, modifierA, sourceA);
    const std::string b = Operand(unit, mode, modifierB, sourceB);
    s << "        color" << (mode == kCombineRGBA ? "" : mode == kCombineRGB ? ".rgb" : ".a") << " = ";
    switch (operation) {
    case 0:
        s << a;
        break;
    case 1:
        s << a << " * " << b;
        break;
    case 2:
        s << "(" << a << " + " << b << ")";
        break;
    case 3:
        s << "(" << a << " + " << b << " - " << t << "(0.5)"
          << ")";
        break;
    case 4:
        s << "(" << a << " - " << b << ")";
        break;
    case 5: {
        // The two-operand lerp reads C from bits 8-14 as well; its source is the low two bits there.
        const unsigned cs = threeOperands ? sourceC : (word >> 8) & 3u;
        const unsigned cm = threeOperands ? modifierC : (((word >> 10) & 6u) | 1u);
        // The operands are swapped because mix returns its second argument at factor 1, so A is
        // the result when C is 1 and B when C is 0.
        s << "mix(" << b << ", " << a << ", " << Operand(unit, kCombineAlpha, cm, cs) << ")";
        break;
    }
    case 6:
        // Subtracting 0.5 from both sides and multiplying by 4 treats the colours as vectors
        // packed into 0 to 1. If both are (1, 0.5, 0.5), the dot product is 0.25 and the result 1.
        // Alpha comes from operand A here, whereas operation 7 puts the dot product there too.
        s << "vec4"
          << "(vec3(4.0 * dot(" << Operand(unit, kCombineRGB, modifierA, sourceA) << " - vec3(0.5), "
          << Operand(unit, kCombineRGB, modifierB, sourceB) << " - vec3(0.5))), "
          << Operand(unit, kCombineAlpha, modifierA, sourceA) << ")";
        break;
    case 7:
        s << "vec4"
          << "(4.0 * dot(" << Operand(unit, kCombineRGB, modifierA, sourceA) << " - vec3(0.5), "
          << Operand(unit, kCombineRGB, modifierB, sourceB) << " - vec3(0.5)))";
        break;
    case 101:
        s << "(" << a << " * " << Operand(unit, mode, modifierC, sourceC) << " + " << b << ")";
        break;
    case 103:
        s << "(" << a << " * " << Operand(unit, mode, modifierC, sourceC) << " - " << b << ")";
        break;
    default: {
        char message[64];
        std::snprintf(message, sizeof(message), "Error: Unsupported combiner operation %d\n", operation);
        ErrorString(message);
    }
        s << t << "(1.0)";
        break;
    }
    // The factor is appended to the end of the expression, which is why the sums and differences
    // above carry their own parentheses.
    if (scale != 1)
        s << " * float(" << scale << ".0)";
    s << ";\n";
}

} // namespace

// The text depends only on units, cube bits, generation modes, combiners, fog and alpha test.
// Anything further read from the key here must also be compared in FixedFunctionFragmentKeyLess,
// or two states would share the wrong shader.
std::string GenerateFixedFunctionFragmentShader(const FixedFunctionStateGLES& key, int version) {
    const int units = std::min<int>(key.unitCount, kFixedFunctionMaxUnits);
    const char* vin = version < 300 ? "varying " : "in ";
    const char* outColor = version < 300 ? "gl_FragColor" : "_glesFragColor";
    const bool alpha = key.alphaTest != 0 && key.alphaTest != kFuncAlways;

    std::ostringstream s;
    if (version >= 300)
        s << "#version " << version << " es\n";
    s << vin << "lowp vec4 v_color;\n";
    if (alpha)
        s << "uniform lowp float _glesAlphaTestReference;\n";
    if (key.fogMode > 0)
        s << vin << "lowp vec4 _glesFogColorPreMul;\n" << vin << "lowp vec4 _glesFogVar;\n";
    for (int i = 0; i < units; ++i) {
        if (key.UnitIsCube(i))
            s << vin << "highp vec3 v_texCoord" << i << ";\n"
              << "uniform samplerCube u_sampler" << i << ";\n";
        else
            s << vin << (key.texGen[i] == 2 ? "highp vec4 v_texGenObjCoord" : "mediump vec2 v_texCoord") << i << ";\n"
              << "uniform sampler2D u_sampler" << i << ";\n";
        s << "uniform lowp vec4 _glesTextureEnvColor" << i << ";\n";
    }
    // GLSL ES 3.00 has no gl_FragColor, so the shader declares its own output.
    if (version >= 300)
        s << "out lowp vec4 _glesFragColor;\n";
    s << "\nvoid main()\n"
      << "{\n"
      << "    lowp vec4 color = v_color;\n";
    // Defines a local v_texCoord for units whose coordinate arrives with four components, so the
    // sampling code below can use the same name for each unit.
    for (int i = 0; i < units; ++i)
        if (!key.UnitIsCube(i) && key.texGen[i] == 2)
            s << "\thighp vec2 v_texCoord" << i << " = v_texGenObjCoord" << i << ".xy / v_texGenObjCoord" << i
              << ".w;\n";
    for (int i = 0; i < units; ++i) {
        const char* sample = version >= 300 ? "texture" : key.UnitIsCube(i) ? "textureCube" : "texture2D";
        // Every combiner needs its own block. The local named texture hides the built-in function
        // of that name once its initializer ends, so in a shared scope the next unit could no
        // longer call it.
        s << "    {\n        /* Combiner " << i << " */\n";
        s << "        lowp vec4 texture = " << sample << "(u_sampler" << i << ", v_texCoord" << i << ");\n";
        // A copy of the result so far. When colour and alpha are written by two statements, the
        // alpha statement still reads the input of the unit and not the colour just computed.
        s << "        lowp vec4 prev = " << (i == 0 ? "v_color" : "color") << ";\n";
        // Equal words mean the same operation on all channels, so one four-component statement is
        // enough.
        if (key.colorCombiners[i] == key.alphaCombiners[i]) {
            EmitCombiner(s, i, key.colorCombiners[i], kCombineRGBA);
        } else {
            EmitCombiner(s, i, key.colorCombiners[i], kCombineRGB);
            EmitCombiner(s, i, key.alphaCombiners[i], kCombineAlpha);
        }
        s << "    }\n";
    }
    if (key.fogMode > 0)
        s << "    " << outColor << " = color * _glesFogVar + _glesFogColorPreMul;\n";
    else
        s << "    " << outColor << " = color;\n";
    // The generated condition is the opposite of the test: Less passes when alpha is below the
    // reference, so the fragment is dropped when it is at or above it. It reads color.a, which fog
    // leaves unchanged.
    if (alpha) {
        const char* reject = nullptr;
        switch (key.alphaTest) {
        case kFuncLess:
            reject = ">=";
            break;
        case kFuncEqual:
            reject = "!=";
            break;
        case kFuncLEqual:
            reject = ">";
            break;
        case kFuncGreater:
            reject = "<=";
            break;
        case kFuncNotEqual:
            reject = "==";
            break;
        case kFuncGEqual:
            reject = "<";
            break;
        default:
            break;
        }
        // A function with no comparison in the switch leaves reject null. The discard then stands
        // without a condition and drops every fragment.
        if (reject != nullptr)
            s << "    if (color.a " << reject << "_glesAlphaTestReference)\n";
        s << "        discard;\n";
    }
    s << "}\n";
    return s.str();
}

namespace {

// Compares the per-unit triple (generation, colour combiner, alpha combiner) of the units in use; both keys have
// the same unit count when this is reached.
int CompareUnits(const FixedFunctionStateGLES& a, const FixedFunctionStateGLES& b) {
    const int units = std::min<int>(a.unitCount, kFixedFunctionMaxUnits);
    for (int i = 0; i < units; ++i) {
        if (a.texGen[i] != b.texGen[i])
            return a.texGen[i] < b.texGen[i] ? -1 : 1;
        if (a.colorCombiners[i] != b.colorCombiners[i])
            return a.colorCombiners[i] < b.colorCombiners[i] ? -1 : 1;
        if (a.alphaCombiners[i] != b.alphaCombiners[i])
            return a.alphaCombiners[i] < b.alphaCombiners[i] ? -1 : 1;
    }
    return 0;
}

// Returns from the enclosing functor at the first field that differs and falls through when the
// values are equal, so a list of these lines forms a lexicographic order.
#define TAVRO_FF_COMPARE(field)                                                                                        \
    if (a.field != b.field)                                                                                            \
        return a.field < b.field;

} // namespace

// unitCount has to be compared before CompareUnits runs, because that function takes its loop
// bound from the first key only.
bool FixedFunctionKeyLess::operator()(const FixedFunctionStateGLES& a, const FixedFunctionStateGLES& b) const {
    TAVRO_FF_COMPARE(lightTypes)
    TAVRO_FF_COMPARE(textureMatrixFlags)
    TAVRO_FF_COMPARE(cubeUnits)
    TAVRO_FF_COMPARE(unitCount)
    TAVRO_FF_COMPARE(lightCount)
    TAVRO_FF_COMPARE(fogMode)
    TAVRO_FF_COMPARE(alphaTest)
    TAVRO_FF_COMPARE(flags)
    return CompareUnits(a, b) < 0;
}

// Leaves out alphaTest, so states that differ only in their alpha function share one vertex
// shader.
bool FixedFunctionVertexKeyLess::operator()(const FixedFunctionStateGLES& a, const FixedFunctionStateGLES& b) const {
    TAVRO_FF_COMPARE(lightTypes)
    TAVRO_FF_COMPARE(textureMatrixFlags)
    TAVRO_FF_COMPARE(cubeUnits)
    TAVRO_FF_COMPARE(unitCount)
    TAVRO_FF_COMPARE(lightCount)
    TAVRO_FF_COMPARE(fogMode)
    TAVRO_FF_COMPARE(flags)
    return CompareUnits(a, b) < 0;
}

// Leaves out the light fields and the flags because lighting reaches the fragment shader only as
// v_color. Lit and unlit draws with the same units, fog and alpha test therefore share a shader.
bool FixedFunctionFragmentKeyLess::operator()(const FixedFunctionStateGLES& a, const FixedFunctionStateGLES& b) const {
    TAVRO_FF_COMPARE(cubeUnits)
    TAVRO_FF_COMPARE(unitCount)
    TAVRO_FF_COMPARE(fogMode)
    TAVRO_FF_COMPARE(alphaTest)
    return CompareUnits(a, b) < 0;
}
