// The shader-language grammar: structure, properties, render-state commands, texture stages and program blocks,
// and the error list (sorted, each message once, with lines).
#include <gtest/gtest.h>

#include <string>

#include "engine/shaders/ParsedShader.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/shaders/ShaderKeywords.h"
#include "engine/shaders/ShaderTags.h"
#include "tests/engine/shaders/ShaderTestSupport.h"

using Tincture::GetCurrentShaderName;
using Tincture::kParserPassUse;
using Tincture::kPropColor;
using Tincture::kPropRange;
using Tincture::kPropVector;
using Tincture::ParserChannelBindings;
using Tincture::ParserGrabPass;
using Tincture::ParserPass;
using Tincture::ParserProperty;
using Tincture::ParserShader;
using Tincture::ParserState;
using Tincture::ParserSubProgram;
using Tincture::ParserSubShader;
using Tincture::PropertyNameRegistry;
using Tincture::ShaderError;
using Tincture::ShaderErrors;

namespace {

using ParserTest = ShaderRuntimeTest;

// The cast is unchecked, so the first pass must be an ordinary one, not a UsePass or GrabPass. The
// reference points into the shader, which has to outlive it; at() throws when there is no
// sub-shader or pass.
const ParserState& FirstPassState(const ParserShader& shader) {
    return static_cast<const ParserPass&>(*shader.subShaders.at(0)->passes.at(0)).state;
}

std::string InPass(const std::string& body) {
    return "Shader \"S\" {\nSubShader {\nPass {\n" + body + "\n}\n}\n}";
}

} // namespace

TEST_F(ParserTest, SyntaxErrorsStopTheParseWithTheirLine) {
    struct Case {
        const char* text;
        int line;
    };
    const Case cases[] = {
        {"Shader \"A\" {\nSubShader { }\n}", 2},
        {"Shader \"A\" {\nSubShader { Pass { } ZWrite Off }\n}", 2},
        {"Shader \"A\" { }\nextra", 2},
        {"Shader \"A\" {\n Properties {\n _P (\"d\", Vector) = 5\n }\n}", 3},
        {"Shader \"A\" {\nSubShader { Tags { Queue = \"Geometry\" } Pass { } }\n}", 2},
        {"Shader \"A\" {\nSubShader {\nPass {\nSetTexture [_T]\nZWrite Off\n}\n}\n}", 5},
        {"Shader \"A\" {\nSubShader { Pass { ZTest Front } }\n}", 2},
        {"Shader \"A\" {\nSubShader { Pass { Cull Always } }\n}", 2},
        {"Shader \"A\" {\nSubShader { Pass { AlphaTest Greater } }\n}", 2},
        {"Shader \"A\" {\nSubShader { Pass { Blend SrcAlpha } }\n}", 2},
        {"Shader \"A\" {\nSubShader { Pass { BindChannels { } } }\n}", 2},
        {"Shader \"A\" {\nSubShader { Pass { Lighting [_L] } }\n}", 2},
        {"\xEF\xBB\xBF", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Parse(c.text), nullptr);
        EXPECT_TRUE(HasMessage("Parse error: syntax error", c.line));
        // One error per case also means that nothing of the previous case is left in the shared
        // list.
        EXPECT_EQ(m_Errors.Size(), 1u);
    }
}

TEST_F(ParserTest, StructureFallbacksAndCaseInsensitiveKeywords) {
    auto shader = Parse("\xEF\xBB\xBF" "shader \"A\" {\n"
                        "  fallback \"First\", 2\n  FALLBACK \"Second\"\n"
                        "  Dependency \"Base\" = \"Other\"\n  CustomEditor \"Ed\"\n"
                        "  category { Lod 150.7 subshader { pass { } usepass \"X/Y\" grabpass { Name \"grab\" \"_T\" } } }\n"
                        "}");
    ASSERT_NE(shader, nullptr);
    EXPECT_EQ(shader->name, "A");
    EXPECT_EQ(GetCurrentShaderName(), "A");
    EXPECT_GE(GetCurrentShaderName().capacity(), 99u); // room kept for a usual name
    // Of two Fallback commands the later one wins; the number after the first name is accepted and
    // does not disturb the parse.
    EXPECT_EQ(shader->fallbackName, "Second");
    EXPECT_FALSE(shader->fallbackOff);
    ASSERT_EQ(shader->dependencies.size(), 1u);
    EXPECT_EQ(shader->dependencies[0].second, "Other");
    EXPECT_EQ(shader->customEditorName, "Ed");
    ASSERT_EQ(shader->subShaders.size(), 1u);
    // The LOD stands on the category and reaches the sub-shader inside it, with its fraction cut:
    // 150.7 becomes 150.
    EXPECT_EQ(shader->subShaders[0]->lod, 150);
    ASSERT_EQ(shader->subShaders[0]->passes.size(), 3u);
    EXPECT_EQ(shader->subShaders[0]->passes[1]->kind, kParserPassUse);
    const auto& grab = static_cast<const ParserGrabPass&>(*shader->subShaders[0]->passes[2]);
    // Pass names are stored in upper case, while the texture name keeps its spelling.
    EXPECT_EQ(grab.name, "GRAB");
    EXPECT_EQ(grab.textureName, "_T");

    auto off = Parse("Shader \"B\" { Fallback Off }");
    ASSERT_NE(off, nullptr);
    // Off is kept as a flag with an empty name, which tells it apart from a shader that names a
    // fallback.
    EXPECT_TRUE(off->fallbackOff);
    EXPECT_TRUE(off->fallbackName.empty());
    EXPECT_TRUE(off->properties.empty());
}

TEST_F(ParserTest, PropertiesTheirDefaultsAttributesAndFlags) {
    auto shader = Parse("Shader \"P\" {\nProperties {\n"
                        "  _Color (\"Main\", Color) = (1, 0.5, 0.25)\n"
                        "  [PerRendererData] [Header(x)] [hideininspector] _V (\"v\", Float) = (1, 2, 3)\n"
                        "  _F (\"f\", Int) = -2.5\n"
                        "  _R (\"r\", Range (0, 10)) = 3\n"
                        "  _MainTex (\"t\", 2D) = \"white\" { TexGen CubeReflect Matrix [_Rot] }\n"
                        "  _Bare (\"b\", Cube) = \"black\" {}\n"
                        "}\n}");
    ASSERT_NE(shader, nullptr);
    ASSERT_EQ(shader->properties.size(), 6u);
    const ParserProperty& color = shader->properties[0];
    EXPECT_EQ(color.type, kPropColor);
    // The colour was given three components, so the fourth is filled with 1.
    EXPECT_FLOAT_EQ(color.defaultValue[3], 1.0f);
    const ParserProperty& vector = shader->properties[1];
    // The property is declared Float, but its default has several components, and that makes it a
    // vector.
    EXPECT_EQ(vector.type, kPropVector);
    // PerRendererData and hideininspector, in whatever case, become one flag bit each (1 + 2 = 3)
    // and are not kept as attribute texts; only Header(x) stays in the list below.
    EXPECT_EQ(vector.flags, 3);
    ASSERT_EQ(vector.attributes.size(), 1u);
    EXPECT_EQ(vector.attributes[0], "Header(x)");
    // An Int property is stored as a float and keeps its fraction.
    EXPECT_FLOAT_EQ(shader->properties[2].defaultValue[0], -2.5f);
    const ParserProperty& range = shader->properties[3];
    EXPECT_EQ(range.type, kPropRange);
    // A range packs three numbers into its default value: the default first, then the lower and
    // the upper limit, here 3, 0 and 10.
    EXPECT_FLOAT_EQ(range.defaultValue[0], 3);
    EXPECT_FLOAT_EQ(range.defaultValue[1], 0);
    EXPECT_FLOAT_EQ(range.defaultValue[2], 10);
    const ParserProperty& texture = shader->properties[4];
    EXPECT_EQ(texture.textureDimension, 2);
    EXPECT_EQ(texture.texGenMode, 4);
    EXPECT_EQ(texture.textureMatrixName, "_Rot");
    EXPECT_EQ(texture.defaultTextureName, "white");
    EXPECT_EQ(shader->properties[5].textureDimension, 4);
    // Empty braces after the default texture name are allowed and leave the texture options unset.
    EXPECT_TRUE(shader->properties[5].textureMatrixName.empty());
}

TEST_F(ParserTest, RenderStateCommandsInheritanceAndTagMerging) {
    auto shader = Parse("Shader \"S\" {\n"
                        "Category { ZWrite Off\n"
                        "SubShader { Tags { \"Queue\" = \"Geometry\" } Material { Diffuse (1, 1, 1, 1) }\n"
                        "Pass { Tags { \"Queue\" = \"Transparent\" LightMode = Vertex } Name \"base\"\n"
                        "  Blend One One, Zero One BlendOp Sub ColorMask RGB ZTest [_ZTest] Cull Off\n"
                        "  Offset 1, [_Units] LOD 250.9 GpuProgramID -3.5 AlphaTest Greater 0.5\n"
                        "  Fog { Mode Off } Stencil { Comp Equal Pass Replace } Material { Diffuse (0, 1, 0) }\n"
                        "  Color [_Tint] ColorMaterial AmbientAndDiffuse Lighting On SeparateSpecular Off }\n"
                        "Pass { Blend SrcAlpha OneMinusSrcAlpha ColorMask Off Fog { Color (1, 0, 0, 1) } }\n"
                        "} }\n}");
    ASSERT_NE(shader, nullptr);
    const ParserSubShader& sub = *shader->subShaders[0];
    // Tag names share one ID whatever their case, so "queue" finds the tag written as "Queue".
    EXPECT_EQ(ShaderTag::GetName(sub.tags.at(ShaderTag::GetID("queue"))), std::string("Geometry"));
    const ParserState& a = static_cast<const ParserPass&>(*sub.passes[0]).state;
    const ParserState& b = static_cast<const ParserPass&>(*sub.passes[1]).state;
    // When the sub-shader and the pass both set a tag, the outer value stays: Geometry, not the
    // pass's Transparent. Render state works the other way round, as the pass's Diffuse below
    // shows.
    EXPECT_EQ(ShaderTag::GetName(a.tags.at(ShaderTag::GetID("Queue"))), std::string("Geometry"));
    EXPECT_EQ(a.name, "BASE");
    EXPECT_EQ(a.zWrite.value, 0.0f); // from the category
    // With two pairs, the first is the colour blend (One One) and the second the alpha blend (Zero
    // One).
    const float blendA[4] = {a.srcBlend.value, a.destBlend.value, a.srcBlendAlpha.value, a.destBlendAlpha.value};
    EXPECT_EQ(blendA[0], 1);
    EXPECT_EQ(blendA[1], 1);
    EXPECT_EQ(blendA[2], 0);
    EXPECT_EQ(blendA[3], 1);
    EXPECT_EQ(a.blendOp.value, 1);
    // A single BlendOp word sets the colour and the alpha operation alike.
    EXPECT_EQ(a.blendOpAlpha.value, 1);
    // RGB sets three of the four mask bits, 8 + 4 + 2 = 14, and leaves the lowest one clear for
    // alpha.
    EXPECT_EQ(a.colorMask.value, 14);
    // A value bound to a property stores the property's ID and a literal of 0; the usual depth
    // test of 4 is not kept beside it.
    EXPECT_EQ(a.zTest.value, 0);
    EXPECT_EQ(a.zTest.propertyID, PropertyNameRegistry::Init("_ZTest"));
    EXPECT_EQ(a.cull.value, 0);
    EXPECT_EQ(a.offsetUnits.propertyID, PropertyNameRegistry::Init("_Units"));
    EXPECT_EQ(a.lod, 250);
    // The number is cut toward zero, so -3.5 gives -3 and not -4.
    EXPECT_EQ(a.gpuProgramID, -3);
    EXPECT_EQ(a.alphaTestFunc.value, 5);
    EXPECT_FLOAT_EQ(a.alphaTestRef.value, 0.5f);
    EXPECT_EQ(a.fogMode, 0);
    // The pass gave a fog mode but no colour, so the colour stays bound to the global fog
    // property.
    EXPECT_EQ(a.fogColor.vectorPropertyID, PropertyNameRegistry::Init("tavro_FogColor"));
    EXPECT_EQ(a.stencil.comp.value, 3);
    EXPECT_EQ(a.stencil.pass.value, 2);
    // A plain Stencil block with Comp Equal changes the common stencil state only; the front-face
    // state keeps its 8.
    EXPECT_EQ(a.stencilFront.comp.value, 8);
    EXPECT_EQ(a.matDiffuse.r.value, 0);
    EXPECT_EQ(a.matDiffuse.g.value, 1);
    EXPECT_EQ(a.matDiffuse.a.value, 1); // three components: alpha 1
    EXPECT_EQ(a.color.vectorPropertyID, PropertyNameRegistry::Init("_Tint"));
    EXPECT_EQ(a.colorMaterial, 2);
    EXPECT_TRUE(a.lighting);
    // The second pass: its own blend, the sub-shader's material, a literal fog colour, no mode stated.
    EXPECT_EQ(b.srcBlend.value, 5);
    // Only one pair was given, so the alpha blend takes the same factors as the colour blend.
    EXPECT_EQ(b.destBlendAlpha.value, 10);
    EXPECT_EQ(b.colorMask.value, 0);
    EXPECT_EQ(b.matDiffuse.r.value, 1);
    // A literal colour removes the binding to the global property, which -1 marks. The fog start,
    // not mentioned in the block, keeps its binding.
    EXPECT_EQ(b.fogColor.vectorPropertyID, -1);
    EXPECT_EQ(b.fogMode, -1);
    EXPECT_EQ(b.name, "");
    EXPECT_EQ(b.fogStart.propertyID, PropertyNameRegistry::Init("tavro_FogStart"));
    // Mode Global stores the same -1 as no mode.
    auto global = Parse(InPass("Fog { Mode Global }"));
    ASSERT_NE(global, nullptr);
    EXPECT_EQ(FirstPassState(*global).fogMode, -1);
}

TEST_F(ParserTest, CombinerWordsAreExact) {
    struct Case {
        const char* combine;
        uint32_t color;
        // The alpha word differs from the colour word in two cases here: when a comma gives alpha
        // its own expression, and when the block has no combine. In a source byte, 4 asks for the
        // alpha channel and 8 for one minus the value, so texture read as alpha is 05 and One -
        // texture is 09.
        uint32_t alpha;
    };
    // Read each word by bytes from the top: scale, first source, operation, second source. The
    // sources are previous 0, texture 1, constant 2 and primary 3, so texture * primary is 01 01
    // 01 03. Double and Quad only change the top byte to 02 and 04. Forms with three operands put
    // the third source in the low bits of the operation byte: in texture * constant + previous, A2
    // holds the constant and the last byte the previous stage.
    const Case cases[] = {
        {"combine texture * primary", 0x01010103u, 0x01010103u},
        {"combine previous", 0x01000000u, 0x01000000u},
        {"Combine texture * previous Double", 0x02010100u, 0x02010100u},
        {"Combine texture * primary, texture", 0x01010103u, 0x01050004u},
        {"Combine One - texture", 0x01090000u, 0x01090000u},
        {"Combine texture lerp (previous) primary", 0x01018003u, 0x01018003u},
        {"Combine texture * constant + previous", 0x0101A200u, 0x0101A200u},
        {"Combine texture * constant + - previous Quad", 0x0401C200u, 0x0401C200u},
        {"Combine texture * constant - previous", 0x0101E200u, 0x0101E200u},
        {"Combine texture + - primary", 0x01010303u, 0x01010303u},
        {"Combine texture dot3rgba primary alpha", 0x01010707u, 0x01010707u},
        {"", 0x01010000u, 0x01050004u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.combine);
        // The row with an empty text makes a block without any command, which must still give a
        // stage with the default words.
        auto shader = Parse(InPass(std::string("SetTexture [_MainTex] { ") + c.combine + " }"));
        ASSERT_NE(shader, nullptr);
        const ParserPass& pass = static_cast<const ParserPass&>(*shader->subShaders[0]->passes[0]);
        ASSERT_EQ(pass.textureStages.size(), 1u);
        EXPECT_EQ(pass.textureStages[0].colorCombiner, c.color);
        EXPECT_EQ(pass.textureStages[0].alphaCombiner, c.alpha);
        EXPECT_EQ(pass.textureStages[0].textureID, PropertyNameRegistry::Init("_MainTex"));
    }
    auto stage = Parse(InPass("SetTexture [_A] { ConstantColor [_C] Matrix [_M] } SetTexture [_B]"));
    ASSERT_NE(stage, nullptr);
    const auto& stages = static_cast<const ParserPass&>(*stage->subShaders[0]->passes[0]).textureStages;
    // The second SetTexture has no block at all and still counts as a stage.
    ASSERT_EQ(stages.size(), 2u);
    EXPECT_TRUE(stages[0].hasConstantColor);
    EXPECT_EQ(stages[0].constantColor.vectorPropertyID, PropertyNameRegistry::Init("_C"));
    EXPECT_EQ(stages[0].matrixID, PropertyNameRegistry::Init("_M"));
}

TEST_F(ParserTest, ProgramBlocksKeepTheirApiAndReportTheirErrors) {
    const std::string text = "Shader \"G\" {\nSubShader {\nPass {\n"
                             "Program \"vp\" { SubProgram \"gles \" { Keywords { \"A\" \"B\" }\n"
                             "  Bind \"vertex\" Vertex Bind \"bogus\" Attr2\n"
                             "  Vector 3 [_Color] Vector 4 [_Two] 2.9 Matrix 0 [_M] ConstBuffer \"cb\" 20\n"
                             "  Vector 5 [_InBuffer] SetTexture [_T0] 2D SetTexture [_T1] Cube \"text\" }\n"
                             "  SubProgram \"d3d9 \" { \"other\" } }\n"
                             "Program \"xp\" { }\n"
                             "Program \"fp\" { SubProgram { \"first\" } }\n"
                             "Program \"fp\" { SubProgram { \"t\" } }\n"
                             "}\n}\n}";
    // The second argument is the renderer whose sub-programs are kept. With 8 the "gles " one
    // stays and the "d3d9 " one is left out; a sub-program without an API name, as in the fp
    // blocks, stays too.
    auto shader = Parse(text, 8);
    ASSERT_NE(shader, nullptr);
    const ParserPass& pass = static_cast<const ParserPass&>(*shader->subShaders[0]->passes[0]);
    ASSERT_NE(pass.programs[1], nullptr);
    // The program of unknown type is reported as an error and takes no slot.
    EXPECT_EQ(pass.programs[0], nullptr);
    ASSERT_EQ(pass.programs[1]->subPrograms.size(), 1u);
    const ParserSubProgram& sub = *pass.programs[1]->subPrograms[0];
    EXPECT_EQ(sub.programText, "text");
    // Each keyword owns the bit of its registry index. Create on a name the parse has registered
    // returns that same index, so the mask can be rebuilt here.
    EXPECT_EQ(sub.keywordMask, (uint64_t(1) << ShaderKeyword::Create("A")) | (uint64_t(1) << ShaderKeyword::Create("B")));
    EXPECT_EQ(sub.channels.targets[1], 0);
    EXPECT_EQ(sub.channels.targets[15], -1); // an unknown channel bound without validation
    EXPECT_TRUE(sub.channels.targetMask & (1u << 15));
    // The matrix is not listed here, and _InBuffer belongs to the constant buffer, which leaves
    // _Color and _Two.
    ASSERT_EQ(sub.valueParams.size(), 2u);
    EXPECT_EQ(sub.valueParams[0].index, 3);
    EXPECT_EQ(sub.valueParams[0].count, 4);
    // The component count is 4 when left out, and a written one loses its fraction: 2.9 becomes 2.
    EXPECT_EQ(sub.valueParams[1].count, 2);
    ASSERT_EQ(sub.constantBuffers.size(), 1u);
    // Parameters that follow a ConstBuffer item go into that buffer and not into the sub-program's
    // own list.
    EXPECT_EQ(sub.constantBuffers[0].valueParams.size(), 1u);
    ASSERT_EQ(sub.textureParams.size(), 2u);
    // SetTexture gives no number here, so the texture and its sampler take the next free index:
    // the second texture gets 1.
    EXPECT_EQ(sub.textureParams[1].index, 1);
    EXPECT_EQ(sub.textureParams[1].samplerIndex, 1);
    EXPECT_EQ(sub.textureParams[1].dimension, 4);
    ASSERT_NE(pass.programs[2], nullptr);
    // The second fp program is reported as a duplicate, yet it replaces the first one, whose text
    // was "first".
    EXPECT_EQ(pass.programs[2]->subPrograms[0]->programText, "t");
    // Errors sorted by line, each once; the parse went on.
    ASSERT_EQ(m_Errors.Size(), 2u);
    auto it = m_Errors.GetErrors().begin();
    EXPECT_EQ(it->message, "Shader program had errors");
    EXPECT_EQ(it->line, 9);
    ++it;
    EXPECT_EQ(it->message, "Shader program of type 'fp' already exists");
    EXPECT_EQ(it->line, 11);

    // Another renderer keeps no gles sub-program, and the skipped one's keywords take no slot of the registry.
    const std::string skipped = "Shader \"S\" { SubShader { Pass { Program \"vp\" { SubProgram \"gles \" {\n"
                                "  Keywords { \"SKIPPED_ONLY_A\" \"SKIPPED_ONLY_B\" } Vector 1 [_V] ConstBuffer \"cb\" 16\n"
                                "  BindCB \"cb\" 0 SetBuffer 2 [_B] Float 0 [_F] \"text\" } } } } }";
    // Taken before the parse, because the registry is shared and already holds keywords such as A
    // and B from the text above.
    const int registered = ShaderKeyword::GetRegisteredCount();
    auto other = Parse(skipped, 0);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(m_Errors.Size(), 0u); // every item of the skipped block was read
    EXPECT_TRUE(static_cast<const ParserPass&>(*other->subShaders[0]->passes[0]).programs[1]->subPrograms.empty());
    EXPECT_EQ(ShaderKeyword::GetRegisteredCount(), registered);
}

TEST_F(ParserTest, ChannelBindingsAreValidatedAndMerged) {
    auto shader = Parse(InPass("BindChannels { Bind \"VERTEX\", vertex Bind \"normal\", TexCoord0\n"
                               "Bind \"texcoord1\", texcoord3 Bind \"nothing\", Attr1 }"));
    ASSERT_NE(shader, nullptr);
    const ParserChannelBindings& channels = FirstPassState(*shader).channels;
    // The array is indexed by input and holds the channel bound to it: input 1 is the position,
    // and the texture coordinates start at 5, so texcoord3 is input 8 and gets channel 4, the
    // second UV set.
    EXPECT_EQ(channels.targets[1], 0);
    // The normal cannot feed a texture coordinate input, so that binding is refused and the input
    // stays at -1. The pass itself still parses.
    EXPECT_EQ(channels.targets[5], -1);
    EXPECT_EQ(channels.targets[8], 4);
    ASSERT_EQ(m_Errors.Size(), 1u);
    // The message names channel 1 and input 5, and it carries 0 instead of a line of the text.
    EXPECT_TRUE(HasMessage("Invalid channel binding (1 to 5)", 0));
    // An unknown channel may go to an attribute input: -1 is stored and the input still counts as bound (merging
    // the block into the pass then leaves it out).
    ParserChannelBindings direct;
    // Input 14 is Attr1, one below the 15 that Attr2 has in the program block test. Validation is
    // on here and still adds no error, so the list keeps only the one from the parse.
    direct.Bind(-1, 14, true, &m_Errors);
    EXPECT_EQ(direct.targets[14], -1);
    EXPECT_TRUE(direct.targetMask & (1u << 14));
    EXPECT_EQ(m_Errors.Size(), 1u);
}

TEST_F(ParserTest, ErrorListIsSortedAndHoldsEachMessageOnce) {
    ShaderErrors errors;
    errors.Add("b", 7, false);
    errors.Add("a", 7, false);
    errors.Add("b", 7, false);
    errors.Add("b", 7, true);
    errors.Add("z", -1, false);
    ASSERT_EQ(errors.Size(), 4u);
    std::vector<std::pair<std::string, bool>> order;
    for (const ShaderError& e : errors.GetErrors())
        order.emplace_back(e.message, e.warning);
    // Entries are ordered by line, then by text, then errors before warnings, so "z" with line -1
    // comes first.
    const std::vector<std::pair<std::string, bool>> expected = {{"z", false}, {"a", false}, {"b", false}, {"b", true}};
    EXPECT_EQ(order, expected);
    EXPECT_TRUE(errors.HasErrors());
    errors.Add("kept", 1, true, true);
    errors.ClearNonPersistent();
    ASSERT_EQ(errors.Size(), 1u);
    // The entry that survives was added as persistent but is a warning, and warnings alone do not
    // count as errors.
    EXPECT_FALSE(errors.HasErrors());
}

TEST_F(ParserTest, DeepNestingFailsAsMemoryExhaustedAndTheNextParseStartsClean) {
    std::string text = "Shader \"D\" {";
    for (int i = 0; i < 3000; ++i)
        text += " Category {";
    EXPECT_EQ(Parse(text), nullptr);
    EXPECT_TRUE(HasMessage("Parse error: memory exhausted", 1));
    auto clean = Parse(InPass(""));
    ASSERT_NE(clean, nullptr);
    // An empty pass must show the plain defaults, depth writing 1 and depth test 4, with no state
    // left over from the thousands of categories the failed parse had opened.
    EXPECT_EQ(FirstPassState(*clean).zWrite.value, 1.0f);
    EXPECT_EQ(FirstPassState(*clean).zTest.value, 4.0f);
}
