/*
 * Checks the GLSL text generated from a fixed-function key, how such a key is built from cached
 * device state, and how keys are ordered. The text tests start from TexturedKey, change a few
 * fields and look at the generated source, in one test character for character and elsewhere by
 * substring or count, without making a GL context. The last test hands generated source to a GL ES
 * 2 compiler and is skipped when no context can be made current. Combiner words, light types and
 * unit flags are packed bits, so the constants here have to be read by bit position.
 */
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <cstring>
#include <memory>
#include <string>

#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/gles/FixedFunctionGLES.h"
#include "engine/gfx/gles/GlesCachedState.h"
#include "tests/engine/gfx/CombinerWords.h"
#include "tests/engine/gfx/GlesTestContext.h"
#include "tests/support/LogCapture.h"

namespace {

// Filling with 0xFF first gives the fields not set below a known value: lightTypes stays
// 0xFFFFFFFF, the value a state without lights also produces, and combiner slots past the unit
// count stay all ones. The slots in use get 0x01010100, texture times previous at scale 1. units
// must not exceed the length of the combiner arrays.
FixedFunctionStateGLES TexturedKey(int units = 1) {
    FixedFunctionStateGLES key;
    std::memset(&key, 0xFF, sizeof(key));
    std::memset(key.texGen, 0, sizeof(key.texGen));
    key.flags = 0;
    key.cubeUnits = 0;
    key.textureMatrixFlags = 0;
    key.unitCount = uint8_t(units);
    key.lightCount = 0;
    key.fogMode = 0;
    key.alphaTest = 0;
    for (int i = 0; i < units; ++i)
        key.colorCombiners[i] = key.alphaCombiners[i] = kModulateTexturePrev;
    return key;
}

// Searching again from at + 1 rather than past the match means overlapping occurrences count too:
// "aa" is found twice in "aaa".
size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

} // namespace

// Whitespace, declaration order and precision qualifiers all take part in the comparison, so any
// change to the generator's output for a plain key has to be repeated here.
TEST(FixedFunctionText, TexturedUnlitKeyGivesTheExactTexts) {
    const FixedFunctionStateGLES key = TexturedKey();
    // With false as the last argument the matrix is a loose uniform; the version 300 test passes
    // true and gets it inside a uniform block.
    EXPECT_EQ(GenerateFixedFunctionVertexShader(key, 200, false),
              "    uniform highp mat4 glstate_matrix_mvp;\n"
              "attribute highp vec4 _glesVertex;\n"
              "attribute mediump vec3 _glesNormal;\n"
              "attribute lowp vec4 _glesColor;\n"
              "varying lowp vec4 v_color;\n"
              "attribute mediump vec4 _glesMultiTexCoord0;\n"
              "varying mediump vec2 v_texCoord0;\n"
              "\nvoid main()\n{\n"
              "    gl_Position = glstate_matrix_mvp * _glesVertex;\n"
              "    vec4 vertexColor = _glesColor;\n"
              "    v_texCoord0 = _glesMultiTexCoord0.xy;\n"
              "    v_color = vertexColor;\n"
              "}\n");
    // Unit 0 has no earlier result, so its prev is v_color. The environment colour is declared
    // even though this combiner doesn't read it.
    EXPECT_EQ(GenerateFixedFunctionFragmentShader(key, 200),
              "varying lowp vec4 v_color;\n"
              "varying mediump vec2 v_texCoord0;\n"
              "uniform sampler2D u_sampler0;\n"
              "uniform lowp vec4 _glesTextureEnvColor0;\n"
              "\nvoid main()\n{\n"
              "    lowp vec4 color = v_color;\n"
              "    {\n        /* Combiner 0 */\n"
              "        lowp vec4 texture = texture2D(u_sampler0, v_texCoord0);\n"
              "        lowp vec4 prev = v_color;\n"
              "        color = (texture).rgba * (prev).rgba;\n"
              "    }\n"
              "    gl_FragColor = color;\n"
              "}\n");
}

TEST(FixedFunctionText, VersionThreeHundredUsesItsQualifiersAndOneSamplingFunction) {
    FixedFunctionStateGLES key = TexturedKey(2);
    // cubeUnits is a bit mask, not a count: 2 sets bit 1, so unit 1 samples a cube map while unit
    // 0 stays 2D.
    key.cubeUnits = 2;
    const std::string vs = GenerateFixedFunctionVertexShader(key, 300, true);
    // rfind with position 0 can match only at the start, so a result of 0 means the text begins
    // with this prefix. The version line must come before everything else in GLSL ES 3.
    EXPECT_EQ(vs.rfind("#version 300 es\nuniform _ffTransform {\n     highp mat4 glstate_matrix_mvp;\n};\nin ", 0), 0u);
    const std::string fs = GenerateFixedFunctionFragmentShader(key, 300);
    EXPECT_NE(fs.find("texture(u_sampler0, v_texCoord0)"), std::string::npos);
    EXPECT_NE(fs.find("texture(u_sampler1, v_texCoord1)"), std::string::npos);
    EXPECT_NE(fs.find("uniform samplerCube u_sampler1;\n"), std::string::npos);
    EXPECT_NE(fs.find("    _glesFragColor = color;\n"), std::string::npos);
    EXPECT_NE(fs.find("        lowp vec4 prev = color;\n"), std::string::npos); // unit 1 reads the running colour
    EXPECT_EQ(fs.find("texture2D"), std::string::npos);
}

TEST(FixedFunctionText, CombinerStatements) {
    const struct {
        // Bit 15 marks a three-operand word, with C's source in bits 8-9. 0x0101A203 reads A = 1
        // (texture), C = 2 (environment colour) and B = 3 (v_color), giving A * C + B.
        uint32_t color, alpha;
        const char* expected;
    } cases[] = {
        {CombinerWord(2, 1, 0, 2, 1), CombinerWord(2, 1, 0, 2, 1),
         "        color = ((texture).rgba + (_glesTextureEnvColor0).aaaa);\n"},
        {CombinerWord(3, 3, 2, 0, 3, 2), CombinerWord(3, 3, 2, 0, 3, 2),
         "        color = ((vec4(1.0) - v_color).rgba + (vec4(1.0) - prev).aaaa - vec4(0.5)) * float(2.0);\n"},
        {kReplaceTexture, CombinerWord(4, 1, 1, 0, 1),
         "        color.rgb = (texture).rgb;\n        color.a = ((texture).a - (prev).a);\n"},
        // Dot3 writes the whole colour; as the alpha combiner it is dropped.
        {CombinerWord(6, 1, 0, 0, 0), CombinerWord(6, 1, 0, 0, 0),
         "        color = vec4(vec3(4.0 * dot((texture).rgb - vec3(0.5), (prev).rgb - vec3(0.5))), (texture).a);\n"},
        {kReplaceTexture, CombinerWord(7, 1, 0, 0, 0), "        color.rgb = (texture).rgb;\n    }\n"},
        // Three-operand forms: lerp (C = texture alpha), multiply-add, and the unsupported one becoming lerp.
        {0x8000u | (1u << 24) | (2u << 16) | (1u << 8), 0x8000u | (1u << 24) | (2u << 16) | (1u << 8),
         "        color = mix((prev).rgba, (_glesTextureEnvColor0).rgba, (texture).a);\n"},
        {0xA000u | (1u << 24) | (1u << 16) | (2u << 8) | 3u, 0xA000u | (1u << 24) | (1u << 16) | (2u << 8) | 3u,
         "        color = ((texture).rgba * (_glesTextureEnvColor0).aaaa + (v_color).rgba);\n"},
    };
    for (const auto& c : cases) {
        FixedFunctionStateGLES key = TexturedKey();
        key.colorCombiners[0] = c.color;
        key.alphaCombiners[0] = c.alpha;
        // A substring check is enough because the expected texts carry their indentation and line
        // ends. In the dropped alpha Dot3 case the closing brace right after the .rgb line shows
        // that no alpha statement follows.
        EXPECT_NE(GenerateFixedFunctionFragmentShader(key, 200).find(c.expected), std::string::npos) << c.expected;
    }

    LogCapture log;
    FixedFunctionStateGLES key = TexturedKey();
    // The high bits 0xC000 select the unsupported three-operand form, which must still yield a
    // usable mix() statement besides the message.
    key.colorCombiners[0] = key.alphaCombiners[0] = 0xC000u | (1u << 24) | (1u << 16);
    EXPECT_NE(GenerateFixedFunctionFragmentShader(key, 200).find("color = mix("), std::string::npos);
    EXPECT_TRUE(log.Contains("Combiner function not supported by OpenGLES, defaulting to LERP!"));
    // An unknown two-operand operation falls back to constant white, so the shader still assigns
    // color.
    key.colorCombiners[0] = key.alphaCombiners[0] = CombinerWord(9, 1, 0, 0, 0);
    EXPECT_NE(GenerateFixedFunctionFragmentShader(key, 200).find("        color = vec4(1.0);\n"), std::string::npos);
    EXPECT_TRUE(log.Contains("Error: Unsupported combiner operation 9"));
}

// The generated condition is the inverse of the function, since it decides what to discard:
// "greater" keeps a > ref and so discards on a <= ref. kFuncNever discards without a condition or
// a reference value. The closing brace in the expected texts pins the test to the end of main.
TEST(FixedFunctionText, AlphaTestCode) {
    const struct {
        int func;
        const char* code; // null: no alpha code at all
    } cases[] = {
        {kFuncDisabled, nullptr},
        {kFuncAlways, nullptr},
        {kFuncNever, "    gl_FragColor = color;\n        discard;\n}\n"},
        {kFuncGreater, "    if (color.a <=_glesAlphaTestReference)\n        discard;\n}\n"},
        {kFuncLess, "    if (color.a >=_glesAlphaTestReference)\n        discard;\n}\n"},
    };
    for (const auto& c : cases) {
        FixedFunctionStateGLES key = TexturedKey();
        key.alphaTest = int8_t(c.func);
        const std::string fs = GenerateFixedFunctionFragmentShader(key, 200);
        if (c.code == nullptr) {
            EXPECT_EQ(fs.find("_glesAlphaTestReference"), std::string::npos);
            EXPECT_EQ(fs.find("discard"), std::string::npos);
        } else {
            EXPECT_NE(fs.find(c.code), std::string::npos) << c.func;
        }
    }
}

TEST(FixedFunctionText, LightingDeclaresAtMostFourLights) {
    FixedFunctionStateGLES key = TexturedKey(0);
    key.flags = kFFLighting;
    key.lightCount = 6;
    key.lightTypes = 0xFF2012u; // spot, directional, point, spot, ...
    const std::string vs = GenerateFixedFunctionVertexShader(key, 200, false);
    // Six lights are requested, but both the uniforms and the per-light locals stop at four.
    EXPECT_EQ(Count(vs, "uniform vec4 tavro_LightColor"), 4u);
    EXPECT_EQ(Count(vs, "    LightSourceParameters light"), 4u);
    // Light types take four bits each from the low end. The low digits 0x012 give light 0 type 2
    // (point), light 1 type 1 (directional) and light 2 type 0 (spot).
    EXPECT_NE(vs.find("    color += computePointLight(light0, eyePosition, eyeNormal, vertexColor);\n"),
              std::string::npos);
    EXPECT_NE(vs.find("    color += computeDirLight(light1, eyeNormal, vertexColor);\n"), std::string::npos);
    EXPECT_NE(vs.find("    color += computeSpotLight(light2, eyePosition, eyeNormal, vertexColor);\n"),
              std::string::npos);
    EXPECT_NE(vs.find("    highp vec4 eyePosition  = glstate_matrix_modelview0 * _glesVertex;\n"), std::string::npos);

    // No lights: model and material only, colour = emission + ambient x model ambient.
    key.lightCount = 0;
    key.lightTypes = 0xFFFFFFFFu;
    // With ambient-and-diffuse colour material, vertexColor stands in for the material's ambient
    // and diffuse, so emission is the material term left in the sum and alpha comes from the
    // vertex.
    key.flags = kFFLighting | kFFAllDirectional | kFFColorMaterialAmbientDiffuse;
    const std::string none = GenerateFixedFunctionVertexShader(key, 200, false);
    EXPECT_EQ(none.find("LightSourceParameters"), std::string::npos);
    EXPECT_NE(none.find("uniform MaterialParameters _glesFrontMaterial;\n"), std::string::npos);
    EXPECT_NE(none.find("    vec3 color        = _glesFrontMaterial.emission.rgb + vertexColor.rgb * "
                        "_glesLightModel.ambient.rgb;\n    float alpha = vertexColor.a;\n"),
              std::string::npos);
}

// The key asks for both a cube map and generated coordinates on unit 0. The cube case wins: the
// supplied coordinate goes through the texture matrix, and no reflection code is written.
TEST(FixedFunctionText, CubeUnitWithSphereGenerationTakesTheCubeCase) {
    FixedFunctionStateGLES key = TexturedKey();
    key.cubeUnits = 1;
    key.texGen[0] = 1;
    key.textureMatrixFlags = 1;
    const std::string vs = GenerateFixedFunctionVertexShader(key, 200, false);
    EXPECT_NE(vs.find("    v_texCoord0 = vec3(glstate_matrix_texture0 * _glesMultiTexCoord0);\n"), std::string::npos);
    EXPECT_EQ(vs.find("refl"), std::string::npos);
}

TEST(FixedFunctionState, BuiltFromTheCachedState) {
    auto state = std::make_unique<GfxDeviceGLES::CachedState>();
    state->lighting = true;
    state->activeLightCount = 2;
    state->lightTypes[0] = kLightDirectional;
    state->lightTypes[1] = kLightPoint;
    state->colorMaterial = 2;
    state->separateSpecular = true;
    state->vertexColorsPresent = false;
    state->unitsInUse = 10;
    state->textureUnits[1].dimension = kTexDimCUBE;
    state->textureUnits[2].identity = false;
    state->textureUnits[2].projected = true;
    state->textureUnits[3].texGen = 1;
    state->alphaFunc = kFuncGreater;
    state->topology = kPrimitivePoints;

    FixedFunctionStateGLES key;
    // The fog argument -1 becomes fogMode 0, while 2 is stored unchanged further down.
    BuildFixedFunctionState(*state, -1, key);
    // Light 0 is directional (1) and light 1 is a point light (2), filling the two lowest digits;
    // unused slots stay 0xF. The point light also keeps kFFAllDirectional out of the flags.
    EXPECT_EQ(key.lightTypes, 0xFFFFFF21u);
    EXPECT_EQ(key.lightCount, 2);
    EXPECT_EQ(key.flags, kFFLighting | kFFSpecular | kFFColorMaterialAmbientDiffuse | kFFNoVertexColor | kFFPoints);
    // Ten units in use are clamped to eight.
    EXPECT_EQ(key.unitCount, 8);
    EXPECT_EQ(key.cubeUnits, 2);
    // Each unit has two bits: the lower applies the texture matrix, the upper marks projection.
    // Unit 2 sets both, 3 << 4 = 0x30. Unit 3 gets its lower bit, 1 << 6 = 0x40, from texGen
    // alone.
    EXPECT_EQ(key.textureMatrixFlags, 0x30u | 0x40u);
    EXPECT_EQ(key.fogMode, 0);
    EXPECT_EQ(key.alphaTest, kFuncGreater);

    // Lighting without lights; always-pass alpha; unknown colour material is reported and sets nothing.
    state->activeLightCount = 0;
    state->colorMaterial = 7;
    state->alphaFunc = kFuncAlways;
    LogCapture log;
    // The key still holds the first build's values, so this also shows that lights, flags and
    // alpha test are overwritten, not merged.
    BuildFixedFunctionState(*state, 2, key);
    EXPECT_TRUE(log.Contains("Unsupported color material mode"));
    EXPECT_EQ(key.lightTypes, 0xFFFFFFFFu);
    // With no lights there is none that isn't directional, so kFFAllDirectional is set.
    EXPECT_EQ(key.flags & (kFFAllDirectional | kFFColorMaterialAmbientDiffuse | kFFColorMaterialEmission),
              kFFAllDirectional);
    EXPECT_EQ(key.alphaTest, 0);
    EXPECT_EQ(key.fogMode, 2);

    // The device's own alpha test leaves none in the key.
    const DeviceCaps saved = GetDeviceCaps();
    GetDeviceCaps().hasAlphaTestQCOM = true;
    state->alphaFunc = kFuncLess;
    BuildFixedFunctionState(*state, 0, key);
    // The caps are shared global state, so they are put back before the check and later tests see
    // the original values.
    GetDeviceCaps() = saved;
    EXPECT_EQ(key.alphaTest, 0);
}

// Two keys count as the same when neither orders before the other. Alpha test touches fragment
// text and lighting touches vertex text, so each partial order must treat the other's field as
// equal; otherwise identical shader text would be filed under separate keys.
TEST(FixedFunctionState, CacheOrdersIgnoreWhatTheirTextIgnores) {
    FixedFunctionStateGLES a = TexturedKey(), b = TexturedKey();
    b.alphaTest = kFuncLess;
    EXPECT_TRUE(FixedFunctionKeyLess()(a, b) || FixedFunctionKeyLess()(b, a));
    EXPECT_FALSE(FixedFunctionVertexKeyLess()(a, b) || FixedFunctionVertexKeyLess()(b, a));
    b = TexturedKey();
    b.flags = kFFLighting;
    EXPECT_TRUE(FixedFunctionVertexKeyLess()(a, b) || FixedFunctionVertexKeyLess()(b, a));
    EXPECT_FALSE(FixedFunctionFragmentKeyLess()(a, b) || FixedFunctionFragmentKeyLess()(b, a));
    b = TexturedKey();
    b.colorCombiners[3] = 7; // past the unit count
    EXPECT_FALSE(FixedFunctionKeyLess()(a, b) || FixedFunctionKeyLess()(b, a));
}

TEST(FixedFunctionText, GeneratedTextsCompileOnStrictGles2) {
    if (!MakeGles2TestContextCurrent())
        GTEST_SKIP() << "no surfaceless EGL";
    // A failed compile is reported with the driver's log and the full source, but doesn't stop the
    // test, so the remaining shaders are still tried and the shader object is deleted.
    auto compiles = [](GLenum kind, const std::string& text) {
        GLuint shader = glCreateShader(kind);
        const char* source = text.c_str();
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        GLint ok = 0;
        glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            char log[2048] = {};
            glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
            ADD_FAILURE() << log << "\n" << text;
        }
        glDeleteShader(shader);
    };
    FixedFunctionStateGLES keys[4] = {TexturedKey(), TexturedKey(3), TexturedKey(2), TexturedKey(1)};
    // This key piles up features: 0x210 gives one spot, one directional and one point light, and
    // 0x3F sets matrix and projection on all three units.
    keys[1].flags = kFFLighting | kFFSpecular | kFFNoVertexColor;
    keys[1].lightCount = 3;
    keys[1].lightTypes = 0xFFFFF210u;
    keys[1].fogMode = 3;
    keys[1].texGen[0] = 1;
    keys[1].texGen[1] = 2;
    keys[1].textureMatrixFlags = 0x3Fu;
    keys[1].alphaTest = kFuncGreater;
    keys[2].cubeUnits = 1;
    keys[2].texGen[0] = 4;
    keys[2].textureMatrixFlags = 1;
    // Dot3 as an alpha combiner writes no statement, so unit 1 must still compile with its colour
    // part alone.
    keys[2].alphaCombiners[1] = CombinerWord(6, 1, 0, 0, 0);
    keys[2].fogMode = 1;
    // Lighting with no lights takes the material-only path, here combined with point output,
    // emission colour material and a multiply-add combiner.
    keys[3].flags = kFFLighting | kFFPoints | kFFColorMaterialEmission;
    keys[3].lightCount = 0;
    keys[3].colorCombiners[0] = 0xA000u | (1u << 24) | (1u << 16) | (2u << 8) | 3u;
    for (const FixedFunctionStateGLES& key : keys) {
        compiles(GL_VERTEX_SHADER, GenerateFixedFunctionVertexShader(key, 200, false));
        compiles(GL_FRAGMENT_SHADER, GenerateFixedFunctionFragmentShader(key, 200));
    }
}
