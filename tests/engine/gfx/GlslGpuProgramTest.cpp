/*
 * Tests GLSL programs from text handling up to drawn pixels. The first tests work on plain strings
 * and binding tables, without a GL context: splitting a combined text into stages, adding
 * precision, rewriting calls and choosing a program class by its prefix. The others use the
 * fixture's device, and cover compile errors, attribute binding, a real draw and the GL state a
 * prepared draw leaves. Where programs are set on the device, they go in arrays indexed by shader
 * type, with the GLSL program in slot 1. Capability limits a test lowers are put back by the
 * fixture.
 */
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxDeviceGLES.h"
#include "engine/gfx/GpuProgram.h"
#include "engine/gfx/TexEnv.h"
#include "engine/gfx/TextureFormats.h"
#include "engine/gfx/gles/GlesCaps.h"
#include "engine/gfx/gles/GlesFunctions.h"
#include "engine/gfx/gles/GlslGpuProgramGLES.h"
#include "tests/engine/gfx/GlesTestContext.h"
#include "tests/support/LogCapture.h"

namespace {

// The varying is lowp in both stages, so the fragment text compiles without a default float
// precision, and values read back may be slightly rounded.
const char* const kColorProgram = "!!GLES\n"
                                  "#ifdef VERTEX\n"
                                  "attribute vec4 _glesVertex;\n"
                                  "attribute vec4 _glesColor;\n"
                                  "varying lowp vec4 v_color;\n"
                                  "void main() { gl_Position = _glesVertex; v_color = _glesColor; }\n"
                                  "#endif\n"
                                  "#ifdef FRAGMENT\n"
                                  "varying lowp vec4 v_color;\n"
                                  "void main() { gl_FragColor = v_color; }\n"
                                  "#endif\n";

using GlslProgramTest = GlesDeviceTest;

} // namespace

// The block keeps the newline after its #ifdef line, while the newline after #endif goes away with
// the directive: "A\n" and "B" join to "A\nB". An inner #if must be counted, or its #endif would
// end the block early. With no matching #endif, or no such block, the result is empty.
TEST(GlslText, ShaderBlocksAreSplitWithNestingAndCommonText) {
    const struct {
        const char* source;
        const char* block;
        const char* rest;
    } cases[] = {
        {"A\n#ifdef VERTEX\nv\n#endif\nB", "\nv\n", "A\nB"},
        {"#ifdef VERTEX\n#if X\nx\n#endif\nv\n#endif\n", "\n#if X\nx\n#endif\nv\n", ""},
        {"#ifdef VERTEX\nno end\n", "", "unchanged"},
        {"nothing here", "", "unchanged"},
    };
    for (const auto& c : cases) {
        // Preset to a marker, so that the failing cases can show the output string was left alone.
        std::string rest = "unchanged";
        EXPECT_EQ(GlslGpuProgramGLES::ExtractShaderBlock("VERTEX", c.source, &rest), c.block) << c.source;
        EXPECT_EQ(rest, c.rest) << c.source;
    }
}

// GLSL wants #version first and #extension ahead of ordinary code, so the precision line may only
// go in behind them. The flag chooses highp over mediump.
TEST(GlslText, DefaultPrecisionFollowsLeadingDirectives) {
    EXPECT_EQ(GlslGpuProgramGLES::AddDefaultPrecision("#version 100\n#extension X : enable\nvoid main(){}", false),
              "#version 100\n#extension X : enable\nprecision mediump float;\nvoid main(){}");
    EXPECT_EQ(GlslGpuProgramGLES::AddDefaultPrecision("  \nvoid main(){}", true),
              "  \nprecision highp float;\nvoid main(){}");
}

// "textureCubeLodEXT" has 17 characters and "textureCubeLod" 14, so three spaces fill the gap; the
// Grad names are both 18 long. Equal lengths keep offsets into the text valid after the rewrite.
// Plain textureCube calls are not touched.
TEST(GlslText, CubeLodRewriteKeepsEveryPosition) {
    std::string text = "textureCubeLodEXT(s, v, 0.0) + textureCubeGradEXT(s, v, a, b) + textureCube(s, v)";
    const size_t length = text.size();
    GlslGpuProgramGLES::RewriteCubeLodCalls(text);
    EXPECT_EQ(text, "textureCubeLod   (s, v, 0.0) + textureCubeGradARB(s, v, a, b) + textureCube(s, v)");
    EXPECT_EQ(text.size(), length);
}

TEST(GlslText, ProgramPrefixesChooseTheProgramClassByRenderer) {
    GpuProgramCreateInfo output;
    // A program for another renderer is not an error: the result is null and, as checked below, no
    // message is added.
    EXPECT_EQ(CreateGpuProgramForRenderer("!!GLES3 x", kGfxRendererOpenGLES20, output), nullptr);
    EXPECT_FALSE(IsGpuProgramSourceUsable("!!GLES3 x", kGfxRendererOpenGLES20));
    EXPECT_TRUE(IsGpuProgramSourceUsable("!!GLES x", kGfxRendererOpenGLES20Desktop));
    EXPECT_FALSE(IsGpuProgramSourceUsable("ps_2_0 x", kGfxRendererOpenGLES20));
    // The null renderer accepts a prefix that the GL ES 2 renderer turns down.
    EXPECT_TRUE(IsGpuProgramSourceUsable("ps_2_0 x", kGfxRendererNull));
    EXPECT_TRUE(output.errors.empty());
    EXPECT_EQ(CreateGpuProgramForRenderer("", kGfxRendererOpenGLES20, output), nullptr);
    EXPECT_EQ(CreateGpuProgramForRenderer("abc", kGfxRendererOpenGLES20, output), nullptr);
    // The message quotes at most the first ten characters: "0123456789abc" is cut to "0123456789",
    // while "abc" appears whole.
    EXPECT_EQ(CreateGpuProgramForRenderer("0123456789abc", kGfxRendererOpenGLES20, output), nullptr);
    EXPECT_EQ(output.errors, (std::vector<std::string>{"Empty program string", "Unrecognized program string: abc ...",
                                                       "Unrecognized program string: 0123456789 ..."}));
    LogCapture log;
    EXPECT_EQ(CreateGpuProgramForRenderer("!!error", kGfxRendererOpenGLES20, output), nullptr);
    EXPECT_TRUE(log.Contains("Shader had programs with errors, disabling subshader"));
}

TEST(VertexChannels, NamesAndDirectness) {
    EXPECT_EQ(ShaderChannelFromName("texcoord1"), kShaderChannelTexCoord1);
    // Case matters here: the lower-case "texcoord1" is known, the upper-case form is not.
    EXPECT_EQ(ShaderChannelFromName("TEXCOORD2"), kShaderChannelNone);
    EXPECT_EQ(ShaderChannelFromName("Tangent"), kShaderChannelTangent);
    VertexChannelBindings bindings;
    // Bind takes the source channel first and the target second. Targets 1 and 2 keep the table
    // direct; target 6 does not.
    bindings.Bind(0, 1);
    bindings.Bind(2, 2);
    EXPECT_TRUE(bindings.isDirect);
    bindings.Bind(3, 6);
    EXPECT_FALSE(bindings.isDirect);
    bindings.Unbind(6);
    EXPECT_TRUE(bindings.isDirect);
    // Unbinding target 6 clears it from the target mask, leaving bits 1 and 2, but source 3 stays
    // in the source mask: 0b1101 is sources 0, 2 and 3. The source mask can therefore name
    // channels that no target uses any more.
    EXPECT_EQ(bindings.sourceMask, 0b1101u);
    EXPECT_EQ(bindings.targetMask, 0b110u);
}

// "Supported" does not imply a GL program: callers must allow for the name 0, which is also GL's
// value for no program.
TEST_F(GlslProgramTest, EmptyTextIsSupportedButHasNoProgram) {
    GpuProgramCreateInfo output;
    std::unique_ptr<GpuProgram> program(m_Device->CreateGpuProgram("!!GLES", output));
    ASSERT_NE(program, nullptr);
    EXPECT_TRUE(program->IsSupported());
    EXPECT_EQ(program->GetImplType(), GpuProgram::kImplGLSL);
    EXPECT_EQ(static_cast<GlslGpuProgramGLES*>(program.get())->GetGLProgram(), 0u);
}

TEST_F(GlslProgramTest, CompileErrorsAreReportedAndTheProgramIsKeptUnsupported) {
    // The name is global state that the log messages quote, so it is set before the program is
    // made and cleared at the end to keep it out of later tests' messages.
    GpuProgramShaderName() = "Broken/Shader";
    LogCapture log;
    GpuProgramCreateInfo output;
    std::unique_ptr<GpuProgram> program(
        m_Device->CreateGpuProgram("!!GLES\n#ifdef VERTEX\nvoid main() { gl_Position = nonsense; }\n#endif\n"
                                   "#ifdef FRAGMENT\nvoid main() { gl_FragColor = vec4(1.0); }\n#endif\n",
                                   output));
    // A failed compile still returns an object. Callers have to ask IsSupported(), not just test
    // for null.
    ASSERT_NE(program, nullptr);
    EXPECT_FALSE(program->IsSupported());
    EXPECT_TRUE(log.Contains("-------- Broken/Shader"));
    EXPECT_TRUE(log.Contains("-------- failed compiling vertex program:"));
    EXPECT_TRUE(log.Contains("-------- GLSL error: "));
    EXPECT_TRUE(log.Contains("Warning: Creation of shader 'Broken/Shader' failed."));
    GpuProgramShaderName().clear();
}

TEST_F(GlslProgramTest, AttributeBeyondTheDeviceLimitIsRefused) {
    GetDeviceCaps().maxVertexAttributes = 4;
    LogCapture log;
    VertexChannelBindings channels;
    // Attribute locations may be bound on a program object before any shader is attached, so an
    // empty one is enough here.
    const GLuint program = glCreateProgram();
    EXPECT_FALSE(GlslGpuProgramGLES::BindVertexAttributes("attribute vec4 _glesMultiTexCoord1;", channels, program));
    EXPECT_TRUE(log.Contains("Shader uses too many vertex attributes for this platform"));
    glDeleteProgram(program);
}

// The attributes are found by searching the text, comments included. With the word TANGENT
// repeated, the tangent channel ends up on input 7; a single mention binds nothing, so the source
// mask stays 0.
TEST_F(GlslProgramTest, TangentTakesTheFirstFreeInputWhenNamedTwice) {
    VertexChannelBindings channels;
    const GLuint program = glCreateProgram();
    EXPECT_TRUE(GlslGpuProgramGLES::BindVertexAttributes(
        "attribute vec4 _glesMultiTexCoord2; // TANGENT\nattribute vec4 _glesTANGENT; // TANGENT", channels, program));
    EXPECT_EQ(channels.sources[7], kShaderChannelTangent);
    VertexChannelBindings once;
    GlslGpuProgramGLES::BindVertexAttributes("TANGENT", once, program);
    EXPECT_EQ(once.sourceMask, 0u);
    glDeleteProgram(program);
}

// The first real draw: a program made through the device, its attributes at the standard locations, drawn into
// a framebuffer and read back.
TEST_F(GlslProgramTest, ProgramDrawsAtTheStandardAttributeLocations) {
    GpuProgramCreateInfo output;
    std::unique_ptr<GpuProgram> created(m_Device->CreateGpuProgram(kColorProgram, output));
    ASSERT_NE(created, nullptr);
    ASSERT_TRUE(created->IsSupported());
    GlslGpuProgramGLES& program = static_cast<GlslGpuProgramGLES&>(*created);
    // The draw below feeds arrays 0 and 1 by number, so these locations must hold for the picture
    // to mean anything.
    EXPECT_EQ(glGetAttribLocation(program.GetGLProgram(), "_glesVertex"), 0);
    EXPECT_EQ(glGetAttribLocation(program.GetGLProgram(), "_glesColor"), 1);
    ASSERT_TRUE(output.channels);
    EXPECT_TRUE(output.channels->isDirect);
    EXPECT_EQ(output.channels->sourceMask, (1u << kShaderChannelVertex) | (1u << kShaderChannelColor));
    EXPECT_EQ(program.GetFragmentText().find("precision"), std::string::npos); // added only for compiling

    const int size = 32;
    GLuint texture = 0, framebuffer = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Null data allocates storage only; the contents are undefined until the clear below fills
    // them.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));

    m_Device->SetViewport(0, 0, size, size);
    const float clear[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    // The blue clear supplies the expected colour of the right half, which the strip leaves
    // uncovered. The framebuffer has no depth attachment, so the depth part of the clear has no
    // effect.
    m_Device->Clear(kGfxClearColor | kGfxClearDepth, clear, 1.0f, 0);
    // The left half, in a colour that shows the channels' order.
    const float positions[] = {-1, -1, 0, 1, 0, -1, 0, 1, -1, 1, 0, 1, 0, 1, 0, 1};
    const unsigned char colors[] = {255, 128, 0, 255, 255, 128, 0, 255, 255, 128, 0, 255, 255, 128, 0, 255};
    glUseProgram(program.GetGLProgram());
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    // No vertex buffer is bound, so GL reads straight from these arrays and they must stay alive
    // until the draw call. Stride 0 means tightly packed, and GL_TRUE on the colours scales 0..255
    // to 0..1.
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 0, positions);
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, 0, colors);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    // The state reset in the fixture does not cover vertex arrays; left enabled, they would point
    // at this test's dead stack memory in later draws.
    glDisableVertexAttribArray(0);
    glDisableVertexAttribArray(1);

    std::vector<unsigned char> pixels(size * size * 4);
    glReadPixels(0, 0, size, size, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    int worst = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const unsigned char* p = &pixels[(y * size + x) * 4];
            // The strip ends at x = 0 in clip space, which is pixel edge 16 of 32. Pixel centres
            // 15.5 and 16.5 lie on either side of it, so no pixel is ambiguous: column 15 is (255,
            // 128, 0) and column 16 is blue.
            const int expected[4] = {x < size / 2 ? 255 : 0, x < size / 2 ? 128 : 0, x < size / 2 ? 0 : 255, 255};
            for (int c = 0; c < 4; ++c)
                worst = std::max(worst, std::abs(int(p[c]) - expected[c]));
        }
    }
    // Two steps of slack out of 255 allow for rounding of the interpolated lowp colour.
    EXPECT_LE(worst, 2);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &texture);
}

TEST_F(GlslProgramTest, ShadersThreadableTakesTheVertexSlotsGlslProgramAndCopiesItsValues) {
    GpuProgramCreateInfo output;
    std::unique_ptr<GpuProgram> program(m_Device->CreateGpuProgram(kColorProgram, output));
    GpuProgramParameters params;
    params.AddTextureParam(0, 0, 7, kTexDim2D); // 80 bytes of prepared values
    // A filled pattern of exactly the size the parameters call for, so a short or missing copy
    // shows in the comparison.
    std::vector<uint8_t> values(80, 0xAB);
    GpuProgram* programs[kShaderTypeCount] = {nullptr, program.get()};
    const GpuProgramParameters* paramList[kShaderTypeCount] = {nullptr, &params};
    const uint8_t* buffers[kShaderTypeCount] = {nullptr, values.data()};
    m_Device->SetShadersThreadable(nullptr, programs, paramList, buffers);
    // Only slot 1 was filled, yet the fragment stage counts as active, because one linked GLSL
    // program serves both stages.
    EXPECT_TRUE(m_Device->IsShaderActive(kShaderFragment));
    EXPECT_EQ(m_Device->GetPendingValues(), values);

    // No buffer: nothing is read.
    buffers[1] = nullptr;
    m_Device->SetShadersThreadable(nullptr, programs, paramList, buffers);
    EXPECT_TRUE(m_Device->GetPendingValues().empty());

    // Clearing the program is enough to drop the parameters too: the parameter list still points
    // at params, but the device reports none active.
    programs[1] = nullptr;
    m_Device->SetShadersThreadable(nullptr, programs, paramList, buffers);
    EXPECT_FALSE(m_Device->IsShaderActive(kShaderVertex));
    EXPECT_EQ(m_Device->GetActiveParameters(), nullptr);
}

// A draw with a program that has no GL program (an empty text) does nothing of its own: the program in use stays.
// A draw with a real one binds every sampler's prepared texture on the sampler's unit, a binding without a texture
// included (the unit then holds none, not what an earlier draw left there).
TEST_F(GlslProgramTest, DrawsApplyTheProgramAndEverySamplerBinding) {
    // The sampler has to be used in main; a linker may drop an unused uniform, and then there
    // would be no texture parameter to bind.
    const char* const sampled = "!!GLES\n"
                                "#ifdef VERTEX\n"
                                "attribute vec4 _glesVertex;\n"
                                "void main() { gl_Position = _glesVertex; }\n"
                                "#endif\n"
                                "#ifdef FRAGMENT\n"
                                "uniform sampler2D _MainTex;\n"
                                "void main() { gl_FragColor = texture2D(_MainTex, vec2(0.5)); }\n"
                                "#endif\n";
    GpuProgramCreateInfo output, emptyOutput;
    std::unique_ptr<GpuProgram> program(m_Device->CreateGpuProgram(sampled, output));
    std::unique_ptr<GpuProgram> empty(m_Device->CreateGpuProgram("!!GLES", emptyOutput));
    ASSERT_TRUE(program->IsSupported());
    const GpuProgramParameters& params = output.GetParameters();
    ASSERT_EQ(params.GetTextureParams().size(), 1u);
    const int unit = params.GetTextureParams()[0].unit;
    const TexEnvData none; // no texture
    std::vector<uint8_t> values(size_t(params.GetValuesSize()), 0);
    // Guards the copy below: with fewer bytes than one entry the size_t subtraction would wrap
    // around and the write would land outside the vector.
    ASSERT_GE(values.size(), sizeof(none));
    // The program has a single texture parameter, and its entry takes the last bytes of the
    // prepared values, so the "no texture" entry is written there.
    std::memcpy(values.data() + values.size() - sizeof(none), &none, sizeof(none));

    const TextureID earlier = m_Device->CreateTextureID();
    const uint8_t pixel[4] = {255, 255, 255, 255};
    m_Device->UploadTexture2D(earlier, kTexDim2D, pixel, 4, 1, 1, kTexFormatRGBA32, 1, 0, 0, 0, 0);
    // Puts a real texture on the very unit the sampler uses, so a binding of 0 found after the
    // draw must come from the draw itself.
    m_Device->SetTexture(kShaderFragment, unit, unit, earlier, kTexDim2D, 0.0f);
    // No geometry is drawn; the test reads the GL state that the two calls leave. The values
    // buffer is captured by reference and shared by both uses.
    auto draw = [&](GpuProgram* p, const GpuProgramParameters* pp) {
        GpuProgram* programs[kShaderTypeCount] = {nullptr, p};
        const GpuProgramParameters* paramList[kShaderTypeCount] = {nullptr, pp};
        const uint8_t* buffers[kShaderTypeCount] = {nullptr, values.data()};
        m_Device->SetShadersThreadable(nullptr, programs, paramList, buffers);
        m_Device->PrepareDrawState(0);
    };
    draw(program.get(), &params);
    const GLuint glsl = static_cast<GlslGpuProgramGLES*>(program.get())->GetGLProgram();
    // Starts at -1, which is no texture name, so a query that wrote nothing could not pass for the
    // expected 0.
    GLint current = 0, bound = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(GLuint(current), glsl);
    // GL reports the 2D binding of the active unit only, so the sampler's unit is selected before
    // asking.
    glActiveTexture(GLenum(GL_TEXTURE0 + unit));
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0);

    draw(empty.get(), &emptyOutput.GetParameters());
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(GLuint(current), glsl) << "GL is not touched";
    m_Device->DeleteTexture(earlier);
}
