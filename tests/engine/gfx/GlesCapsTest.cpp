/*
 * Checks how the GL ES probes turn a driver's strings, limits, extensions and entry points into a
 * DeviceCaps record. The fixture points the GL function table and the entry-point lookup at
 * functions that answer from a ForcedDriver, reached through g_Forced; a test fills m_Driver, runs
 * a probe and inspects the record. The record, the table and the extension cache are global, so
 * the fixture resets them around each test. The extension list is read once and then cached, so a
 * test sets it before the first query. Tests outside the fixture cover the parsing helpers, the
 * initial record and a real context.
 */
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/utility/SystemInfo.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxDeviceGLES.h"
#include "engine/gfx/gles/GlesCaps.h"
#include "engine/gfx/gles/GlesFunctions.h"
#include "tests/engine/gfx/GlesTestContext.h"
#include "tests/support/LogCapture.h"

namespace {

// A forced driver: strings, limits and entry points come from the test, not from GL.
struct ForcedDriver {
    std::string renderer = "PowerVR SGX 543";
    std::string vendor = "Imagination Technologies";
    std::string version = "OpenGL ES 2.0 IMGSGX543-124.1";
    std::string extensions;
    // Distinct from an empty extension string, which still reaches the probe as a valid pointer.
    bool nullExtensions = false;
    int extensionReads = 0;
    // A limit missing from this map leaves the caller's variable as it was, so the probe's own
    // starting value shows through.
    std::map<GLenum, GLint> integers;
    std::set<std::string> entryPoints;
    // One answer for every framebuffer check, whatever the format or attachment under test.
    bool framebuffersComplete = true;
};
// The table holds plain function pointers, which cannot carry a test object, so the forced
// functions find their driver here. It is null outside the fixture's tests, and they must not be
// called then.
ForcedDriver* g_Forced = nullptr;

// The returned pointer belongs to the driver's string and holds only until a test changes that
// string. A name not listed here gives null.
const GLubyte* ForcedGetString(GLenum name) {
    const std::string* text = nullptr;
    switch (name) {
    case GL_RENDERER:
        text = &g_Forced->renderer;
        break;
    case GL_VENDOR:
        text = &g_Forced->vendor;
        break;
    case GL_VERSION:
        text = &g_Forced->version;
        break;
    case GL_EXTENSIONS:
        // Counted before the null check, so that a failed read counts as a read too.
        ++g_Forced->extensionReads;
        if (g_Forced->nullExtensions)
            return nullptr;
        text = &g_Forced->extensions;
        break;
    }
    return text != nullptr ? reinterpret_cast<const GLubyte*>(text->c_str()) : nullptr;
}
void ForcedGetIntegerv(GLenum name, GLint* value) {
    auto found = g_Forced->integers.find(name);
    if (found != g_Forced->integers.end())
        *value = found->second;
}
GLenum ForcedCheckFramebufferStatus(GLenum) {
    return g_Forced->framebuffersComplete ? GL_FRAMEBUFFER_COMPLETE : GL_FRAMEBUFFER_UNSUPPORTED;
}
void* ForcedLookup(const char* name) {
    // Serves only as a non-null address. It is an int, not a function, so tests may compare the
    // resulting entry points with null but must never call them.
    static int anyAddress;
    return g_Forced->entryPoints.count(name) != 0 ? &anyAddress : nullptr;
}

// Slots the probe calls that change GL objects do nothing under a forced driver.
void NoGen(GLsizei n, GLuint* names) {
    // Names start at 1 in each call, so n = 2 gives 1 and 2. Zero is avoided because GL uses it
    // for "no object".
    for (GLsizei i = 0; i < n; ++i)
        names[i] = GLuint(i + 1);
}
void NoDelete(GLsizei, const GLuint*) {}
void NoBind(GLenum, GLuint) {}
void NoStorage(GLenum, GLenum, GLsizei, GLsizei) {}
void NoTexImage(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*) {}
void NoTexParameter(GLenum, GLenum, GLint) {}
void NoAttachTexture(GLenum, GLenum, GLenum, GLuint, GLint) {}
void NoAttachRenderbuffer(GLenum, GLenum, GLenum, GLuint) {}

class GlesCapsTest : public ::testing::Test {
protected:
    // The record is saved by value before it is reset, and g_Forced is set before any slot can
    // lead to a function that reads it.
    void SetUp() override {
        m_Saved = GetDeviceCaps();
        GetDeviceCaps().ResetToInitial();
        g_Forced = &m_Driver;
        GlesFunctions& f = GetGlesFunctions();
        f.GetString = &ForcedGetString;
        f.GetIntegerv = &ForcedGetIntegerv;
        f.CheckFramebufferStatus = &ForcedCheckFramebufferStatus;
        // One function can fill three slots here because they share a signature.
        f.GenFramebuffers = f.GenRenderbuffers = f.GenTextures = &NoGen;
        f.DeleteFramebuffers = f.DeleteRenderbuffers = f.DeleteTextures = &NoDelete;
        f.BindFramebuffer = f.BindRenderbuffer = f.BindTexture = &NoBind;
        f.RenderbufferStorage = &NoStorage;
        f.TexImage2D = &NoTexImage;
        f.TexParameteri = &NoTexParameter;
        f.FramebufferTexture2D = &NoAttachTexture;
        f.FramebufferRenderbuffer = &NoAttachRenderbuffer;
        SetGlesProcLookup(&ForcedLookup);
        // Drops a list cached by an earlier test; otherwise HasGLExtension would answer from that
        // one and not from m_Driver.
        ResetGlesExtensionCache();
    }
    // Undoes SetUp, with g_Forced cleared last, once neither the table nor the lookup leads to the
    // forced functions. The extension cache goes too, as it was filled from this test's driver.
    void TearDown() override {
        ResetGlesFunctions();
        SetGlesProcLookup(nullptr);
        ResetGlesExtensionCache();
        GetDeviceCaps() = m_Saved;
        g_Forced = nullptr;
    }
    // Runs the GL ES 2 probe with its log output captured, and copies the text to m_Console before
    // the capture ends. The result is a reference to the global record, so a later reset or probe
    // changes what the caller sees.
    DeviceCaps& Probe20() {
        LogCapture quiet;
        ProbeGLES20Caps(GetDeviceCaps());
        m_Console = quiet.Text();
        return GetDeviceCaps();
    }

    // The test framework builds a new fixture object for each test, so changes made here do not
    // leak into the next one.
    ForcedDriver m_Driver;
    DeviceCaps m_Saved;
    std::string m_Console;
};

} // namespace

namespace {
// At namespace scope because the recording lambdas must capture nothing in order to convert to
// plain function pointers.
std::vector<std::string> g_ProbeCalls;
} // namespace

// The render-format test sets the texture's filters and wraps before its storage, and leaves no texture bound.
TEST_F(GlesCapsTest, TheRenderFormatTestSetsParametersFirstAndUnbindsItsTexture) {
    g_ProbeCalls.clear();
    GlesFunctions& f = GetGlesFunctions();
    // These replace the fixture's do-nothing slots for this test only; the table reset in TearDown
    // removes them.
    f.BindTexture = [](GLenum, GLuint name) { g_ProbeCalls.push_back("bind " + std::to_string(name)); };
    f.TexParameteri = [](GLenum, GLenum, GLint) { g_ProbeCalls.push_back("parameter"); };
    f.TexImage2D = [](GLenum, GLint, GLint internalFormat, GLsizei, GLsizei, GLint, GLenum format, GLenum,
                      const void*) {
        g_ProbeCalls.push_back("image " + std::to_string(internalFormat) + " " + std::to_string(format));
    };
    EXPECT_TRUE(TestRenderFormat(RenderFormatProbe{7, 8}, 0x8058 /* GL_RGBA8 */, GL_RGBA, GL_UNSIGNED_BYTE));
    // Comparing the whole sequence pins the order and also rejects extra calls. Internal format
    // 0x8058 is 32856 in decimal, and the closing "bind 0" is the unbinding.
    EXPECT_EQ(g_ProbeCalls, (std::vector<std::string>{"bind 7", "parameter", "parameter", "parameter", "parameter",
                                                      "image 32856 " + std::to_string(GL_RGBA), "bind 0"}));
}

// Before any probe the record holds no limits: every count is zero but the shader level, the video memory and the
// render-texture size, so nothing reads a limit a probe never gave.
TEST(GlesCaps, TheInitialRecordHoldsNoLimitsBeforeAProbe) {
    // A fresh local object, not the global record, so other tests cannot influence the result and
    // the fixture is not needed.
    const DeviceCaps caps;
    for (int32_t limit :
         {caps.maxLights, caps.maxAnisotropy, caps.maxTextureImageUnits, caps.maxTextureCoords, caps.maxTextureUnits,
          caps.maxTextureSize, caps.maxCubemapSize, caps.maxRenderTargets, caps.vendorID, caps.rendererID})
        EXPECT_EQ(limit, 0);
    EXPECT_EQ(caps.shaderLevel, 20);
    EXPECT_EQ(caps.videoMemoryMB, 16.0f);
    EXPECT_EQ(caps.maxRenderTextureSize, 128);
    EXPECT_TRUE(caps.rendererName.empty() && caps.vendorName.empty() && caps.versionText.empty() &&
                caps.versionName.empty() && caps.driverVersion.empty());
}

TEST(GlesCaps, DriverVersionIsTheTextAfterTheVersionNumber) {
    // The rows mark the edges of the parser. Text right after "ES" is tolerated, but the version
    // must start with a digit. With nothing after the number the result is "n/a", while a single
    // trailing space gives an empty version. A non-ASCII byte in the driver text also yields
    // "n/a".
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"OpenGL ES 2.0 IMGSGX543-124.1", "IMGSGX543-124.1"},
        {"OpenGL ES 3.2 Mesa 22.3.6", "Mesa 22.3.6"},
        {"OpenGL ES 2.0", "n/a"},
        {"OpenGL ES 2.0 ", ""},
        {"OpenGL ESx 2.0 driver", "driver"},
        {"OpenGL ES x2.0 driver", "n/a"},
        {"WebGL ES 2.0 driver", "n/a"},
        {"OpenGL ES 2.0 dr\xC3\xA9", "n/a"},
        {"", "n/a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseGlesDriverVersion(c.text), c.expected) << c.text;
}

TEST(GlesCaps, VideoMemoryIsAQuarterOfThePowerOfTwoAbovePhysicalMemory) {
    // An exact power of two counts as itself: 1024 / 4 = 256. Others round up first: 1000 becomes
    // 1024 and gives 256, 1536 becomes 2048 and gives 512. The quarter is a whole number, so 1 MB
    // gives 0 rather than 0.25.
    const struct {
        long long physical;
        float video;
    } cases[] = {{1024, 256.0f}, {1000, 256.0f}, {512, 128.0f}, {1536, 512.0f}, {1, 0.0f}, {0, 0.0f}};
    for (const auto& c : cases)
        EXPECT_EQ(VideoMemoryFromPhysicalMB(c.physical), c.video) << c.physical;
}

TEST_F(GlesCapsTest, ExtensionsMatchOnlyWholeWords) {
    // The middle word has a shorter extension name as its prefix, which a plain substring search
    // would wrongly report as present.
    m_Driver.extensions = "GL_OES_depth24 GL_EXT_blend_minmax_extra GL_OES_texture_npot";
    EXPECT_TRUE(HasGLExtension("GL_OES_depth24"));
    EXPECT_TRUE(HasGLExtension("GL_OES_texture_npot"));
    EXPECT_FALSE(HasGLExtension("GL_EXT_blend_minmax"));
    EXPECT_FALSE(HasGLExtension("GL_OES"));
    EXPECT_FALSE(HasGLExtension(""));
    // This text does occur in the list, but it spans two words, so it is not one extension.
    EXPECT_FALSE(HasGLExtension("GL_OES_depth24 GL_EXT_blend_minmax_extra"));
}

TEST_F(GlesCapsTest, Gles2StringsLimitsAndFamilyComeFromTheDriver) {
    m_Driver.renderer = "Adreno (TM) 320";
    m_Driver.extensions = "GL_OES_packed_depth_stencil GL_EXT_blend_minmax GL_OES_texture_npot";
    m_Driver.integers[GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS] = 64;
    m_Driver.integers[GL_MAX_TEXTURE_SIZE] = 4096;
    m_Driver.integers[GL_MAX_RENDERBUFFER_SIZE] = 2048;
    m_Driver.integers[GL_MAX_VERTEX_ATTRIBS] = 16;
    // The graphics memory estimate is the system information's memory (the phone's), not the host's.
    SystemInfo::SetPhysicalMemorySource([] { return int32_t(512); });
    const DeviceCaps& caps = Probe20();
    // The memory source is global and TearDown does not restore it, so it is put back as soon as
    // the probe has run.
    SystemInfo::SetPhysicalMemorySource(nullptr);
    // 512 is already a power of two, so the estimate is 512 / 4 = 128.
    EXPECT_EQ(caps.videoMemoryMB, 128.0f);
    EXPECT_EQ(caps.rendererName, "Adreno (TM) 320");
    // This test leaves the version string alone, so the driver version still comes from
    // ForcedDriver's default text.
    EXPECT_EQ(caps.driverVersion, "IMGSGX543-124.1");
    EXPECT_TRUE(caps.isAdreno);
    EXPECT_TRUE(caps.isPowerVR); // whatever the name says
    EXPECT_TRUE(caps.clientArraysForDynamic && caps.clientIndicesForCustomDraws);
    EXPECT_TRUE(caps.highpFragmentDefault);
    // The driver offers 64 units and the record stops at 32; the next test shows the lower end,
    // where 0 becomes 1.
    EXPECT_EQ(caps.maxTextureUnits, 32);
    EXPECT_EQ(caps.maxTextureSize, 4096);
    // Follows the renderbuffer limit of 2048, not the larger texture limit of 4096.
    EXPECT_EQ(caps.maxRenderTextureSize, 2048);
    EXPECT_EQ(caps.maxVertexAttributes, 16);
    // Fatal on failure because the next line dereferences the pointer. It points into the global
    // record itself, so it shows the probed value without a copy.
    ASSERT_EQ(g_GlesSpecificCaps, &caps.maxVertexAttributes) << "the OpenGL-specific block";
    EXPECT_EQ(*g_GlesSpecificCaps, 16);
    EXPECT_EQ(caps.shaderLevel, 30);
    EXPECT_EQ(caps.maxLights, 4);
    // The value is 2 because GL_OES_texture_npot is listed; without any extension list the next
    // test gets 1.
    EXPECT_EQ(caps.npotSupport, 2);
    EXPECT_TRUE(caps.hasBlendMinMax);
    EXPECT_TRUE(caps.hasStencil);
    EXPECT_FALSE(caps.hasDepthStencilTexture) << "packed depth-stencil without depth textures";
    // Adreno without the cube-map depth extension has no render-target stencil.
    EXPECT_FALSE(caps.hasRenderTargetStencil);
    EXPECT_TRUE(caps.renderTextureFormatSupported[4]); // RGB565 probe completed
    // The newline in the searched text makes sure nothing follows the name on its line.
    EXPECT_NE(m_Console.find("Renderer: Adreno (TM) 320\n"), std::string::npos);
    EXPECT_NE(m_Console.find("Vendor:   Imagination Technologies\n"), std::string::npos);
    EXPECT_NE(m_Console.find("GL_OES_packed_depth_stencil"), std::string::npos);
}

TEST_F(GlesCapsTest, UnknownStringsAndMissingExtensionList) {
    m_Driver.nullExtensions = true;
    m_Driver.integers[GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS] = 0;
    m_Driver.framebuffersComplete = false;
    m_Driver.entryPoints = {"glDiscardFramebufferEXT"};
    const DeviceCaps& caps = Probe20();
    EXPECT_EQ(caps.maxTextureUnits, 1);
    EXPECT_NE(m_Console.find("glGetString(GL_EXTENSIONS) - failure"), std::string::npos);
    EXPECT_FALSE(caps.hasDiscardFramebuffer); // the entry point alone is not support
    // Format 4 passed in the previous test; here every framebuffer check reports an unsupported
    // one.
    EXPECT_FALSE(caps.renderTextureFormatSupported[4]);
    EXPECT_EQ(caps.npotSupport, 1);
    // The list is asked for once, a null one too: a driver that answers later is not asked again.
    m_Driver.nullExtensions = false;
    m_Driver.extensions = "GL_OES_depth24";
    EXPECT_FALSE(HasGLExtension("GL_OES_depth24"));
    EXPECT_EQ(m_Driver.extensionReads, 1);
}

TEST_F(GlesCapsTest, FeaturesNeedTheExtensionAndItsEntryPoints) {
    // Each extension is paired below with all, or only some, of its functions: discard and draw
    // buffers are complete, while multisampling and buffer mapping each lack one, which must
    // switch the feature off.
    m_Driver.extensions = "GL_IMG_multisampled_render_to_texture GL_EXT_discard_framebuffer GL_NV_draw_buffers "
                          "GL_NV_fbo_color_attachments GL_OES_mapbuffer";
    m_Driver.entryPoints = {"glDiscardFramebufferEXT", "glDrawBuffersNV", "glMapBufferOES",
                            "glRenderbufferStorageMultisampleIMG"};
    m_Driver.integers[0x8824] = 8; // GL_MAX_DRAW_BUFFERS
    const DeviceCaps& caps = Probe20();
    EXPECT_FALSE(caps.hasMultisampledRenderToTexture); // attachment function missing
    EXPECT_FALSE(caps.hasMultisample);
    EXPECT_TRUE(caps.hasDiscardFramebuffer);
    EXPECT_TRUE(caps.hasNVDrawBuffers);
    // The driver reports 8 draw buffers, yet the record holds 4.
    EXPECT_EQ(caps.maxRenderTargets, 4);
    EXPECT_FALSE(caps.hasMapBuffer); // glUnmapBuffer missing
}

// The colour-mask workaround is the shell's answer for this device; without a shell hook it is off.
TEST_F(GlesCapsTest, ColorMaskWorkaroundIsTheShellsAnswer) {
    EXPECT_FALSE(Probe20().colorMaskWorkaround);
    for (const bool answer : {true, false}) {
        // The unary plus turns each lambda into a plain function pointer. Without it the two
        // branches would have unrelated closure types and the conditional would not compile.
        GetGfxDeviceShellHooks().needsColorMaskWorkaround = answer ? +[] { return true; } : +[] { return false; };
        // Clears the true left by the first pass, so the second pass cannot fail or succeed on an
        // old value.
        GetDeviceCaps().ResetToInitial();
        EXPECT_EQ(Probe20().colorMaskWorkaround, answer);
    }
    // The hook is global and outside what TearDown restores, so it must be cleared here.
    GetGfxDeviceShellHooks().needsColorMaskWorkaround = nullptr;
}

TEST_F(GlesCapsTest, MultisampledRenderToTextureWithBothFunctions) {
    m_Driver.extensions = "GL_IMG_multisampled_render_to_texture";
    m_Driver.entryPoints = {"glRenderbufferStorageMultisampleIMG", "glFramebufferTexture2DMultisampleIMG"};
    m_Driver.integers[0x9135] = 4;
    const DeviceCaps& caps = Probe20();
    EXPECT_TRUE(caps.hasMultisampledRenderToTexture);
    EXPECT_TRUE(caps.hasMultisampleAutoResolve);
    // The record keeps the enum used to ask for the sample limit; the 4 below is what the forced
    // driver returns for that same enum.
    EXPECT_EQ(caps.maxSamplesQuery, 0x9135u);
    EXPECT_EQ(caps.maxSamples, 4);
    // Stops the test here if no table is active, since the next line reads through the pointer.
    ASSERT_NE(GetActiveGlesEntryPoints(), nullptr);
    EXPECT_NE(GetActiveGlesEntryPoints()->FramebufferTexture2DMultisample, nullptr);
}

TEST_F(GlesCapsTest, Gles3SetsItsCoreCapabilities) {
    m_Driver.renderer = "Mali OpenGL ES Emulator";
    m_Driver.version = "OpenGL ES 3.0 Mesa";
    m_Driver.extensions = "GL_EXT_color_buffer_half_float";
    m_Driver.integers[GL_MAX_VERTEX_ATTRIBS] = 16;
    m_Driver.integers[0x8CDF] = 0; // GL_MAX_COLOR_ATTACHMENTS
    LogCapture quiet;
    // Called directly because Probe20 runs only the GL ES 2 probe; the capture above just keeps
    // the log output away from the console.
    ProbeGLES30Caps(GetDeviceCaps());
    const DeviceCaps& caps = GetDeviceCaps();
    // 16 attributes are offered but 11 recorded, whereas the 8 offered in a later test stay 8.
    EXPECT_EQ(caps.maxVertexAttributes, 11);
    // A reported zero is kept as zero, unlike the texture units, which are raised to 1.
    EXPECT_EQ(caps.maxRenderTargets, 0);
    EXPECT_TRUE(caps.isMaliEmulator && caps.isMali);
    EXPECT_FALSE(caps.programBinaryUsable);
    EXPECT_TRUE(caps.supports3DTextures);
    // Only the half-float extension is listed, so the half format is supported and the full float
    // format is not.
    EXPECT_TRUE(caps.renderTextureFormatSupported[2]);   // ARGBHalf
    EXPECT_FALSE(caps.renderTextureFormatSupported[11]); // ARGBFloat needs colour_buffer_float
    EXPECT_EQ(caps.halfFloatType, 0x140Bu);
    EXPECT_TRUE(caps.resetProgramRecordsOnBind && caps.highpFragmentDefault && caps.hasUniformBuffers);
    EXPECT_TRUE(caps.hasDepthStencilTexture);
}

// The grab flag is one the GL ES probes leave alone: set from the start, never written by either fill.
TEST_F(GlesCapsTest, TheGrabFlagKeepsItsInitialValue) {
    EXPECT_TRUE(DeviceCaps().hasGrabScreen);
    LogCapture quiet;
    for (int api : {2, 3}) {
        // Set to the opposite of the initial value, so that a probe writing the default back would
        // be noticed.
        GetDeviceCaps().hasGrabScreen = false;
        if (api == 3)
            ProbeGLES30Caps(GetDeviceCaps());
        else
            ProbeGLES20Caps(GetDeviceCaps());
        EXPECT_FALSE(GetDeviceCaps().hasGrabScreen) << "GL ES " << api;
    }
}

TEST_F(GlesCapsTest, Gles3EntryPointsAreTheCoreFunctionsOverTheExtensionOnes) {
    m_Driver.integers[GL_MAX_VERTEX_ATTRIBS] = 8;
    // Two pairs are left incomplete on purpose: the map function exists only under its EXT name,
    // and the program-binary getter comes without its loader. Each slot is therefore shown to be
    // filled, or left null, by its own name.
    m_Driver.entryPoints = {"glMapBufferRangeEXT", "glDiscardFramebufferEXT", "glGetProgramBinary"};
    LogCapture quiet;
    ProbeGLES30Caps(GetDeviceCaps());
    EXPECT_EQ(GetDeviceCaps().maxVertexAttributes, 8);
    const GlesEntryPoints* entries = GetActiveGlesEntryPoints();
    ASSERT_NE(entries, nullptr);
    EXPECT_EQ(entries->MapBufferRange, nullptr); // the core name only
    EXPECT_NE(entries->DiscardFramebufferEXT, nullptr);
    EXPECT_NE(entries->GetProgramBinary, nullptr);
    EXPECT_EQ(entries->ProgramBinary, nullptr);
}

// Stands outside the fixture because it needs the real GL functions, so it saves and restores the
// record by itself.
TEST(GlesCapsMesa, StrictGles2ContextIsProbedFromTheRealDriver) {
    if (!MakeGles2TestContextCurrent())
        GTEST_SKIP() << "no surfaceless EGL";
    DeviceCaps saved = GetDeviceCaps();
    GetDeviceCaps().ResetToInitial();
    // Runs once the context is current, so the probe below talks to the driver and not to forced
    // functions.
    ResetGlesFunctions();
    LogCapture quiet;
    ProbeGLES20Caps(GetDeviceCaps());
    const DeviceCaps& caps = GetDeviceCaps();
    // rfind with position 0 matches only at the start, which makes this a prefix check.
    EXPECT_EQ(caps.versionText.rfind("OpenGL ES 2.0", 0), 0u) << caps.versionText;
    EXPECT_NE(caps.rendererName, "<unknown>");
    // Lower bounds rather than exact numbers, because the real limits depend on the driver
    // installed.
    EXPECT_GE(caps.maxTextureSize, 2048);
    EXPECT_GE(caps.maxVertexAttributes, 8);
    EXPECT_TRUE(caps.renderTextureFormatSupported[0]);
    // Mesa lists these for GL ES 2; the probe must find them in the real string.
    EXPECT_EQ(caps.hasStencil, HasGLExtension("GL_OES_packed_depth_stencil"));
    // Compared with the extension query instead of a fixed true, so the check holds whether or not
    // the driver lists the extension.
    EXPECT_EQ(caps.hasDepth24, HasGLExtension("GL_OES_depth24"));
    EXPECT_TRUE(quiet.Contains("Renderer: "));
    GetDeviceCaps() = saved;
}
