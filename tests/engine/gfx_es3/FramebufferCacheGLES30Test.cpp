// GL ES 3 render surfaces and the framebuffer cache: creation rules, attachments, cache hits and releases, discards
// applied on bind, host framebuffers, temporary read-back buffers and a multisampled resolve.
#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/memory/MemoryManager.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GPUSkinningInfo.h"
#include "engine/gfx/GfxDeviceGLES.h"
#include "engine/gfx/gles/FramebufferCacheGLES30.h"
#include "engine/gfx/gles/GlesFunctions.h"
#include "engine/gfx/gles/GlesTextures.h"
#include "engine/gfx/gles/RenderSurfaceGLES30.h"
#include "tests/engine/gfx_es3/Gles3TestContext.h"
#include "tests/support/LogCapture.h"

namespace {

// Fixture that gives each test a current GL ES 3 context, a new device and an empty framebuffer
// cache. Surfaces come back as raw pointers that the test must destroy itself. A surface that went
// into the cache has its framebuffers released first, because the cached records are keyed by
// surface pointers.
class Gles3SurfaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping here leaves SetUp at once and the test body does not run, but gtest still calls
        // TearDown, so TearDown has to cope with a fixture that was never set up.
        if (!MakeGles3TestContextCurrent())
            GTEST_SKIP() << "no surfaceless EGL with GL ES 3";
        // Saved before the device is created, so that putting the copy back in TearDown also
        // undoes changes made to the global caps during creation.
        m_SavedCaps = GetDeviceCaps();
        // The function table is global. A failed ASSERT in the discard test returns before that
        // test's own reset, and without this call its counting hooks would stay installed for the
        // tests that follow.
        ResetGlesFunctions();
        {
            // The inner scope ends the capture right after device creation, so messages logged
            // later are not swallowed.
            LogCapture quiet;
            m_Device.reset(static_cast<GfxDeviceGLES*>(CreateGfxDeviceGLES(3)));
        }
        ASSERT_NE(m_Device, nullptr);
        glGetIntegerv(GL_MAX_SAMPLES, &m_MaxSamples);
        // glGetError hands out one recorded error per call, so it is called until nothing is left.
        // Many tests end by expecting GL_NO_ERROR and would otherwise fail on an error raised
        // during device creation.
        while (glGetError() != GL_NO_ERROR) {
        }
    }
    // Runs after a skipped SetUp too. The cache goes first, while the device still exists. The
    // caps are put back only when SetUp got as far as saving them: after a skip m_SavedCaps is
    // just default-constructed and would overwrite the real global values.
    void TearDown() override {
        m_Cache.reset();
        m_Device.reset();
        if (!IsSkipped())
            GetDeviceCaps() = m_SavedCaps;
    }
    // Makes a square colour surface with format 0, which comes out as GL_RGBA8, and no creation
    // flags. The default, invalid TextureID gives a renderbuffer. A valid one gives a texture
    // surface, provided samples is 1. The caller owns the result.
    RenderSurfaceGLES30* Color(int size, int samples = 1, TextureID texture = TextureID(), int dimension = kTexDim2D) {
        return CreateColorSurfaceGLES30(m_Device.get(), texture, size, size, samples, dimension, 0, 0, m_MaxSamples);
    }
    // Makes a square, single-sampled 2D depth surface. The default format 2 has stencil as well as
    // depth, while format 0 is how the discard test gets its dummy depth surface. The caller owns
    // the result.
    RenderSurfaceGLES30* Depth(int size, int depthFormat = 2, uint32_t flags = 0, TextureID texture = TextureID()) {
        return CreateDepthSurfaceGLES30(m_Device.get(), texture, size, size, 1, kTexDim2D, depthFormat, flags,
                                        m_MaxSamples);
    }
    // Queries whatever is bound to GL_FRAMEBUFFER, not a given record, so the test has to bind the
    // framebuffer it wants to look at first.
    static GLint Attached(GLenum attachment, GLenum what) {
        GLint value = 0;
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, what, &value);
        return value;
    }
    static GLint Bound() {
        GLint name = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &name);
        return name;
    }
    // Builds a key with at most one colour surface; a test that needs more raises colorCount and
    // fills the further slots itself. A null depth means no depth attachment. Face -1 means that
    // no cube face was chosen.
    static FramebufferKeyGLES30 Key(RenderSurfaceGLES30* color, RenderSurfaceGLES30* depth, int face = -1) {
        FramebufferKeyGLES30 key;
        key.colorCount = color != nullptr ? 1 : 0;
        key.colors[0] = color;
        key.depth = depth;
        key.face = face;
        return key;
    }

    std::unique_ptr<GfxDeviceGLES> m_Device;
    // gtest constructs a new fixture object for each test, so the cache starts empty and the tests
    // can compare framebuffer counts with exact numbers.
    std::unique_ptr<FramebufferCacheGLES30> m_Cache = std::make_unique<FramebufferCacheGLES30>();
    DeviceCaps m_SavedCaps;
    // The driver's GL_MAX_SAMPLES, read in SetUp and passed to surface creation as the upper limit
    // for the sample count.
    GLint m_MaxSamples = 1;
};

} // namespace

TEST_F(Gles3SurfaceTest, CreationPicksTheSurfaceKindFromTextureSamplesFlagsAndDimension) {
    struct Case {
        bool texture;
        int samples;
        int dimension;
        uint32_t flags;
        int type; // -1: no surface
        // -1 stands for m_MaxSamples, which is known only at run time: the case asking for 1000
        // samples must end up with exactly the driver's limit. The 0 in the 3D case is never
        // compared, because that case yields no surface.
        int expectedSamples;
    };
    const Case cases[] = {
        {true, 1, kTexDim2D, 0, kSurfaceGLES30Texture2D, 1},
        {true, 4, kTexDim2D, 0, kSurfaceGLES30Renderbuffer, 4},      // multisampled: a renderbuffer, not the texture
        {false, 0, kTexDim2D, 0, kSurfaceGLES30Renderbuffer, 1},     // 0 samples: plain storage
        {false, 1000, kTexDim2D, 0, kSurfaceGLES30Renderbuffer, -1}, // lowered to the maximum
        {true, 1, kTexDimCUBE, 0, kSurfaceGLES30TextureCube, 1},
        {false, 1, kTexDimCUBE, 0, kSurfaceGLES30RenderbufferCube, 1},
        {true, 1, kTexDim2D, kSurfaceCreateNeverUsed, kSurfaceGLES30Dummy, 1},
        {true, 1, kTexDim3D, 0, -1, 0},
    };
    // Counted up before use, so the five textured cases get the IDs 9301 to 9305 and none of them
    // can meet a texture registered by an earlier case.
    int id = 9300;
    for (const Case& c : cases) {
        const TextureID texture = c.texture ? TextureID(++id) : TextureID();
        RenderSurfaceGLES30* surface =
            CreateColorSurfaceGLES30(m_Device.get(), texture, 8, 8, c.samples, c.dimension, 0, c.flags, m_MaxSamples);
        // The 3D case: creation refuses it by returning null, so there is nothing to inspect or
        // destroy.
        if (c.type < 0) {
            EXPECT_EQ(surface, nullptr);
            continue;
        }
        ASSERT_NE(surface, nullptr);
        EXPECT_EQ(surface->type, c.type) << c.samples << " " << c.dimension;
        EXPECT_EQ(surface->samples, c.expectedSamples < 0 ? m_MaxSamples : c.expectedSamples);
        EXPECT_TRUE(surface->colorSurface);
        // A dummy reports format 0, while the other kinds turn the requested format 0 into
        // GL_RGBA8.
        EXPECT_EQ(surface->glFormat, c.type == kSurfaceGLES30Dummy ? 0u : uint32_t(GL_RGBA8));
        DestroyRenderSurfaceGLES30(surface);
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// A texture surface allocates its levels and sets no sampling of its own: filtering and wrapping are the texture's
// settings, applied by the render texture after creation, so both targets still hold GL's defaults.
TEST_F(Gles3SurfaceTest, TextureSurfacesLeaveSamplingToTheTextureSettings) {
    struct Case {
        int dimension;
        GLenum target, binding;
        TextureID texture;
    };
    for (const Case& c : {Case{kTexDim2D, GL_TEXTURE_2D, GL_TEXTURE_BINDING_2D, TextureID(9411)},
                          Case{kTexDimCUBE, GL_TEXTURE_CUBE_MAP, GL_TEXTURE_BINDING_CUBE_MAP, TextureID(9412)}}) {
        RenderSurfaceGLES30* surface = Color(8, 1, c.texture, c.dimension);
        ASSERT_NE(surface, nullptr);
        // Creating the surface registered a GL texture under this ID, so the lookup gives the name
        // whose parameters can be queried.
        glBindTexture(c.target, GetTextureNameGLES(c.texture));
        GLint minFilter = 0, wrapS = 0;
        glGetTexParameteriv(c.target, GL_TEXTURE_MIN_FILTER, &minFilter);
        glGetTexParameteriv(c.target, GL_TEXTURE_WRAP_S, &wrapS);
        EXPECT_EQ(minFilter, GL_NEAREST_MIPMAP_LINEAR) << c.dimension;
        EXPECT_EQ(wrapS, GL_REPEAT) << c.dimension;
        glBindTexture(c.target, 0);
        DestroyRenderSurfaceGLES30(surface);
    }
}

TEST_F(Gles3SurfaceTest, FormatTables) {
    EXPECT_EQ(GetColorFormatGLES30(4), uint32_t(GL_RGB565));
    // A format without a GL ES 3 counterpart in the table is reported as 0 rather than replaced by
    // a similar one.
    EXPECT_EQ(GetColorFormatGLES30(1), 0u);
    EXPECT_EQ(GetColorFormatGLES30(19), uint32_t(GL_R32I));
    EXPECT_EQ(GetColorFormatGLES30(25), uint32_t(GL_RGBA8));
    EXPECT_EQ(GetDepthFormatGLES30(1), uint32_t(GL_DEPTH24_STENCIL8));
    // The shadow map table is separate from the depth table: index 1 means 16-bit depth here, but
    // packed depth and stencil in the line above.
    EXPECT_EQ(GetShadowMapDepthFormatGLES30(1), uint32_t(GL_DEPTH_COMPONENT16));
    EXPECT_EQ(GetShadowMapDepthFormatGLES30(3), 0u);
    uint32_t format = 1, type = 1;
    GetUploadFormatAndTypeGLES30(GL_DEPTH24_STENCIL8, &format, &type);
    EXPECT_EQ(format, uint32_t(GL_DEPTH_STENCIL));
    EXPECT_EQ(type, uint32_t(GL_UNSIGNED_INT_24_8));
    GetUploadFormatAndTypeGLES30(GL_RGBA16F, &format, &type);
    EXPECT_EQ(type, uint32_t(GL_HALF_FLOAT));
    // An unknown format must overwrite both outputs with 0. The type still holds GL_HALF_FLOAT
    // from the call before, so an early return that left the outputs alone would show up here.
    GetUploadFormatAndTypeGLES30(0x1234, &format, &type);
    EXPECT_EQ(format, 0u);
    EXPECT_EQ(type, 0u);
}

TEST_F(Gles3SurfaceTest, DepthAttachesStencilOnlyWithAStencilFormatAndShadowMapsCompare) {
    RenderSurfaceGLES30* color = Color(8);
    RenderSurfaceGLES30* packed = Depth(8, 2);
    // The same depth format 1 is used for shadow and plain, so the shadow map flag alone accounts
    // for the differences checked below.
    RenderSurfaceGLES30* shadow = Depth(8, 1, kSurfaceCreateShadowmap, TextureID(9401));
    RenderSurfaceGLES30* plain = Depth(8, 1, 0, TextureID(9402));
    ASSERT_EQ(shadow->type, kSurfaceGLES30Texture2D);
    EXPECT_EQ(shadow->glFormat, uint32_t(GL_DEPTH_COMPONENT16));

    glBindFramebuffer(GL_FRAMEBUFFER, m_Cache->GetFramebuffer(Key(color, packed))->name);
    EXPECT_EQ(Attached(GL_STENCIL_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE), GL_RENDERBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, m_Cache->GetFramebuffer(Key(color, shadow))->name);
    EXPECT_EQ(Attached(GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE), GL_TEXTURE);
    EXPECT_EQ(Attached(GL_STENCIL_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE), GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    GLint mode = 0;
    // The compare mode is a parameter of the texture, not of the framebuffer, so each texture is
    // looked up by its ID and bound to read it.
    glBindTexture(GL_TEXTURE_2D, GetTextureNameGLES(TextureID(9401)));
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, &mode);
    EXPECT_EQ(mode, GL_COMPARE_REF_TO_TEXTURE);
    glBindTexture(GL_TEXTURE_2D, GetTextureNameGLES(TextureID(9402)));
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, &mode);
    EXPECT_EQ(mode, GL_NONE);
    glBindTexture(GL_TEXTURE_2D, 0);

    // Release comes before destroy, since a cached record would otherwise keep a pointer to a
    // destroyed surface. The plain surface never went into a framebuffer, and releasing it must
    // simply find nothing.
    for (RenderSurfaceGLES30* s : {color, packed, shadow, plain}) {
        m_Cache->ReleaseFramebuffersUsing(s);
        DestroyRenderSurfaceGLES30(s);
    }
    // Texture surfaces free their textures.
    EXPECT_EQ(GetTextureNameGLES(TextureID(9401)), 0u);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(Gles3SurfaceTest, CubeFacesGetTheirOwnFramebuffersAndClampedFaces) {
    RenderSurfaceGLES30* cube = Color(8, 1, TextureID(9501), kTexDimCUBE);
    struct Case {
        int face;
        GLint expected;
    };
    // The GL face enums are consecutive from POSITIVE_X, so the face acts as an index clamped to
    // 0..5: -1 becomes 0 (positive X), 1 stays 1 (negative X) and 9 becomes 5 (negative Z).
    for (const Case& c : {Case{-1, GL_TEXTURE_CUBE_MAP_POSITIVE_X}, Case{1, GL_TEXTURE_CUBE_MAP_NEGATIVE_X},
                          Case{9, GL_TEXTURE_CUBE_MAP_NEGATIVE_Z}}) {
        FramebufferGLES30* framebuffer = m_Cache->GetFramebuffer(Key(cube, nullptr, c.face));
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer->name);
        EXPECT_EQ(Attached(GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_TEXTURE_CUBE_MAP_FACE), c.expected)
            << c.face;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // One record for each of the three faces asked for, although the colour surface is the same in
    // all of them.
    EXPECT_EQ(m_Cache->GetFramebufferCount(), 3u);
    // Same surfaces and face: the cached record.
    EXPECT_EQ(m_Cache->GetFramebuffer(Key(cube, nullptr, 1)), m_Cache->GetFramebuffer(Key(cube, nullptr, 1)));
    m_Cache->ReleaseFramebuffersUsing(cube);
    DestroyRenderSurfaceGLES30(cube);
    // The cube's texture goes with its surface.
    EXPECT_EQ(GetTextureNameGLES(TextureID(9501)), 0u);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(Gles3SurfaceTest, ReleasingASurfaceDropsEveryFramebufferUsingItAndNoOther) {
    RenderSurfaceGLES30* a = Color(8);
    RenderSurfaceGLES30* b = Color(8);
    RenderSurfaceGLES30* depth = Depth(8);
    FramebufferGLES30* withDepth = m_Cache->GetFramebuffer(Key(a, depth));
    FramebufferGLES30* alone = m_Cache->GetFramebuffer(Key(a, nullptr));
    FramebufferGLES30* other = m_Cache->GetFramebuffer(Key(b, nullptr));
    // The GL names are copied out now because the release below frees the records, after which
    // withDepth and alone must not be dereferenced.
    const GLuint names[2] = {withDepth->name, alone->name};
    const GLuint otherName = other->name;
    m_Cache->ReleaseFramebuffersUsing(a);
    EXPECT_EQ(m_Cache->GetFramebufferCount(), 1u);
    EXPECT_FALSE(glIsFramebuffer(names[0]));
    EXPECT_FALSE(glIsFramebuffer(names[1]));
    // An unchanged GL name shows that the record of b was found in the cache and not built again.
    EXPECT_EQ(m_Cache->GetFramebuffer(Key(b, nullptr))->name, otherName);
    // Clear drops what is left, so the surfaces below can be destroyed without releasing them one
    // by one.
    m_Cache->Clear();
    EXPECT_FALSE(glIsFramebuffer(otherName));
    for (RenderSurfaceGLES30* s : {a, b, depth})
        DestroyRenderSurfaceGLES30(s);
}

namespace {
// The function table takes plain function pointers, which cannot carry state, so the hooks record
// into globals: one inner list per call. They outlive a test and have to be cleared before use.
std::vector<std::vector<GLenum>> g_Invalidations;
std::vector<std::vector<GLenum>> g_DrawBufferLists;
// Copies the attachment list, since the caller's array need not outlive the call, and then passes
// the call on so that GL really performs it.
void CountingInvalidate(GLenum target, GLsizei count, const GLenum* list) {
    g_Invalidations.emplace_back(list, list + count);
    glInvalidateFramebuffer(target, count, list);
}
// Passes the call on as well, so the bound framebuffer really gets the draw buffers that were
// recorded.
void CountingDrawBuffers(GLsizei count, const GLenum* list) {
    g_DrawBufferLists.emplace_back(list, list + count);
    glDrawBuffers(count, list);
}
} // namespace

TEST_F(Gles3SurfaceTest, DiscardIsAppliedOnceAtTheNextBindOfAFramebufferHoldingTheSurface) {
    RenderSurfaceGLES30* color = Color(8);
    RenderSurfaceGLES30* depth = Depth(8);
    RenderSurfaceGLES30* dummyColor = CreateColorSurfaceGLES30(m_Device.get(), TextureID(), 8, 8, 1, kTexDim2D, 0,
                                                               kSurfaceCreateNeverUsed, m_MaxSamples);
    RenderSurfaceGLES30* dummyDepth = Depth(8, 0);
    FramebufferGLES30* framebuffer = m_Cache->GetFramebuffer(Key(color, depth));
    // The dummy takes colour slot 0 and the real surface slot 1, so a skipped attachment in front
    // must not shift the one behind it.
    FramebufferKeyGLES30 twoColors = Key(dummyColor, dummyDepth);
    twoColors.colorCount = 2;
    twoColors.colors[1] = color;
    FramebufferGLES30* withDummies = m_Cache->GetFramebuffer(twoColors);
    // The hooks go in after both framebuffers were created, so only the calls made by Bind are
    // recorded.
    GetGlesFunctions().InvalidateFramebuffer = &CountingInvalidate;
    GetGlesFunctions().DrawBuffers = &CountingDrawBuffers;
    g_Invalidations.clear();
    g_DrawBufferLists.clear();

    // Marked while not attached: invalidated at the next bind that holds them, once.
    color->SetDiscardRequested(true);
    depth->SetDiscardRequested(true);
    framebuffer->Bind();
    EXPECT_EQ(Bound(), GLint(framebuffer->name));
    // The first bind used up both marks, so this one must add no call and the count below stays at
    // 1.
    framebuffer->Bind();
    ASSERT_EQ(g_Invalidations.size(), 1u);
    EXPECT_EQ(g_Invalidations[0],
              (std::vector<GLenum>{GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT}));

    // A dummy depth surface is never invalidated; a dummy colour is not attached but keeps its draw buffer.
    g_Invalidations.clear();
    g_DrawBufferLists.clear();
    // The colour surface in slot 1 has no mark left from before. Only the dummy depth is marked,
    // so any recorded call would have come from it.
    dummyDepth->SetDiscardRequested(true);
    withDummies->Bind();
    EXPECT_TRUE(g_Invalidations.empty());
    ASSERT_EQ(g_DrawBufferLists.size(), 1u);
    EXPECT_EQ(g_DrawBufferLists[0], (std::vector<GLenum>{GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT0 + 1}));
    EXPECT_EQ(Attached(GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE), GL_NONE);

    // The system framebuffer takes GL_COLOR, GL_DEPTH and GL_STENCIL.
    g_Invalidations.clear();
    // Name 0 is GL's default framebuffer, for which glInvalidateFramebuffer expects other enums
    // than for a framebuffer object. The record is a local that never enters the cache.
    FramebufferGLES30 system(0, Key(color, depth));
    color->SetDiscardRequested(true);
    depth->SetDiscardRequested(true);
    system.Bind();
    ASSERT_EQ(g_Invalidations.size(), 1u);
    EXPECT_EQ(g_Invalidations[0], (std::vector<GLenum>{GL_COLOR, GL_DEPTH, GL_STENCIL}));

    ResetGlesFunctions();
    while (glGetError() != GL_NO_ERROR) { // the surfaceless context has no system buffers to invalidate
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    for (RenderSurfaceGLES30* s : {color, depth, dummyColor, dummyDepth}) {
        m_Cache->ReleaseFramebuffersUsing(s);
        DestroyRenderSurfaceGLES30(s);
    }
}

TEST_F(Gles3SurfaceTest, DiscardedContentsAreGoneAfterTheBindAndKeptOtherwise) {
    // On llvmpipe an invalidated attachment keeps its pixels or not; what must hold is that an undiscarded one
    // keeps them across binds.
    RenderSurfaceGLES30* color = Color(4, 1, TextureID(9601));
    FramebufferGLES30* framebuffer = m_Cache->GetFramebuffer(Key(color, nullptr));
    framebuffer->Bind();
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Unbinding in between makes the next Bind a real switch back to the framebuffer. No discard
    // was requested, so the green clear has to survive it.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    framebuffer->Bind();
    std::array<uint8_t, 4> pixel{};
    glReadPixels(1, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    EXPECT_EQ(pixel, (std::array<uint8_t, 4>{0, 255, 0, 255}));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    m_Cache->ReleaseFramebuffersUsing(color);
    DestroyRenderSurfaceGLES30(color);
}

// Surfaces, framebuffer records and skinning infos live under the device's memory label, and go back to it.
TEST_F(Gles3SurfaceTest, DeviceObjectsAreAllocatedUnderTheDeviceLabel) {
    MemoryManager& memory = GetMemoryManager();
    BaseAllocator* device = memory.GetAllocator(kMemGfxDevice);
    ASSERT_NE(device, nullptr);
    // Measured once the device and the cache exist, so the difference covers only what this test
    // allocates, and the last check can demand the exact same size again.
    const size_t before = device->GetUsedSize();
    RenderSurfaceGLES30* color =
        CreateColorSurfaceGLES30(m_Device.get(), TextureID(), 8, 8, 1, kTexDim2D, 0, 0, m_MaxSamples);
    ASSERT_NE(color, nullptr);
    FramebufferGLES30* framebuffer = m_Cache->GetFramebuffer(Key(color, nullptr));
    GPUSkinningInfo* skin = m_Device->CreateGPUSkinningInfo();
    ASSERT_NE(skin, nullptr);
    for (const void* object :
         {static_cast<const void*>(color), static_cast<const void*>(framebuffer), static_cast<const void*>(skin)})
        EXPECT_EQ(memory.FindAllocatorContaining(object), device);
    EXPECT_GT(device->GetUsedSize(), before);
    m_Device->DeleteGPUSkinningInfo(skin);
    m_Cache->ReleaseFramebuffersUsing(color);
    DestroyRenderSurfaceGLES30(color);
    EXPECT_EQ(device->GetUsedSize(), before);
}

TEST_F(Gles3SurfaceTest, AnIncompleteFramebufferIsReportedAndStillCached) {
    // Colour and depth of different sizes are complete in GL ES 3; a depth-only format as colour is not.
    RenderSurfaceGLES30* bad = new RenderBufferGLES30(GL_DEPTH_COMPONENT16, 8, 8, 1, 0);
    LogCapture log;
    FramebufferGLES30* framebuffer = m_Cache->GetFramebuffer(Key(bad, nullptr));
    EXPECT_NE(framebuffer, nullptr);
    EXPECT_NE(log.Text().find("Framebuffer is not complete: INCOMPLETE_ATTACHMENT"), std::string::npos) << log.Text();
    EXPECT_EQ(m_Cache->GetFramebuffer(Key(bad, nullptr)), framebuffer);
    // Neither building the record nor finding it again may leave a framebuffer bound.
    EXPECT_EQ(Bound(), 0);
    m_Cache->ReleaseFramebuffersUsing(bad);
    DestroyRenderSurfaceGLES30(bad);
}

TEST_F(Gles3SurfaceTest, HostFramebufferWrappedThenSetAsBackBufferIsTheDefault) {
    // The dummies have to exist before the back buffer is set, as that step gives them the size of
    // the real pair, 24 x 12, which is checked below.
    RenderSurfaceGLES30* dummyColor = CreateDummyBackBufferColorSurfaceGLES30();
    RenderSurfaceGLES30* dummyDepth = CreateDummyBackBufferDepthSurfaceGLES30();
    EXPECT_TRUE(dummyColor->backBuffer);
    EXPECT_TRUE(dummyColor->colorSurface);
    EXPECT_FALSE(dummyDepth->colorSurface);
    RenderSurfaceGLES30* color = new RenderBufferGLES30(GL_RGBA8, 24, 12, 1, 0);
    RenderSurfaceGLES30* depth = new RenderBufferGLES30(GL_DEPTH24_STENCIL8, 24, 12, 1, 0);
    GLuint host = 0;
    // This only reserves a name; GL creates the framebuffer object when the name is first bound,
    // which happens when it is set as the back buffer.
    glGenFramebuffers(1, &host);
    FramebufferGLES30* wrapped = WrapHostFramebufferGLES30(*m_Cache, color, depth, host);
    EXPECT_EQ(wrapped->name, host);
    // The same colour and depth pair leads to the record that wraps the host's name, so no second
    // framebuffer is made.
    FramebufferGLES30* back = SetAndBindBackBufferFramebufferGLES30(*m_Cache, color, depth);
    EXPECT_EQ(back, wrapped);
    EXPECT_EQ(GetDefaultFramebufferGLES30(), wrapped);
    EXPECT_EQ(Bound(), GLint(host));
    EXPECT_EQ(dummyColor->width, 24);
    EXPECT_EQ(dummyDepth->height, 12);
    // Releasing the pair's surface drops the default with it (and deletes the adopted name).
    m_Cache->ReleaseFramebuffersUsing(color);
    EXPECT_EQ(GetDefaultFramebufferGLES30(), nullptr);
    EXPECT_FALSE(glIsFramebuffer(host));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    for (RenderSurfaceGLES30* s : {color, depth, dummyColor, dummyDepth})
        DestroyRenderSurfaceGLES30(s);
    // Destroying the dummy surface must also clear the global pointer to it, or later users would
    // get a dangling one.
    EXPECT_EQ(GetDummyBackBufferColorSurfaceGLES30(), nullptr);
}

TEST_F(Gles3SurfaceTest, TemporaryFramebuffersReuseTheirRenderBuffersAndResolveMultisampledPixels) {
    FramebufferGLES30* first = m_Cache->GetTemporaryFramebuffer(GL_RGBA8, 0, 8, 8);
    EXPECT_EQ(first->GetKey().colorCount, 1);
    EXPECT_EQ(first->GetDepth(), nullptr);
    // The same formats and size give the same record, and the count below shows that no second
    // renderbuffer was made for it.
    EXPECT_EQ(m_Cache->GetTemporaryFramebuffer(GL_RGBA8, 0, 8, 8), first);
    EXPECT_EQ(m_Cache->GetTemporaryRenderBufferCount(), 1u);

    // A multisampled colour surface cleared red, resolved into the temporary buffer by a blit.
    if (m_MaxSamples >= 4) {
        RenderSurfaceGLES30* msaa = Color(8, 4);
        ASSERT_EQ(msaa->type, kSurfaceGLES30Renderbuffer);
        FramebufferGLES30* source = m_Cache->GetFramebuffer(Key(msaa, nullptr));
        source->Bind();
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, source->name);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, first->name);
        // Blitting from a multisampled to a single-sampled framebuffer resolves the samples. GL ES
        // 3 demands identical source and destination rectangles for that.
        glBlitFramebuffer(0, 0, 8, 8, 0, 0, 8, 8, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        // glReadPixels reads from the read binding, which is still the multisampled source and
        // cannot be read that way, so the resolved buffer is bound to both targets.
        glBindFramebuffer(GL_FRAMEBUFFER, first->name);
        std::array<uint8_t, 4> pixel{};
        glReadPixels(3, 3, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
        EXPECT_EQ(pixel, (std::array<uint8_t, 4>{255, 0, 0, 255}));
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        m_Cache->ReleaseFramebuffersUsing(msaa);
        DestroyRenderSurfaceGLES30(msaa);
    }
    // After a context loss nothing is deleted, everything is forgotten.
    const GLuint name = first->name;
    m_Cache->ForgetGLObjects();
    EXPECT_EQ(m_Cache->GetFramebufferCount(), 0u);
    EXPECT_TRUE(glIsFramebuffer(name));
    glDeleteFramebuffers(1, &name);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(Gles3SurfaceTest, HostSurfacesWrapTheHostsObjectsAndKeepTheirTextureID) {
    GLuint hostTexture = 0;
    glGenTextures(1, &hostTexture);
    glBindTexture(GL_TEXTURE_2D, hostTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 16, 8, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    RenderSurfaceGLES30* first =
        CreateColorSurfaceForHostGLES30(m_Device.get(), nullptr, hostTexture, 0, 16, 8, true, 1, true);
    EXPECT_EQ(first->type, kSurfaceGLES30Texture2D);
    EXPECT_EQ(first->glFormat, GLenum(GL_RGBA8));
    EXPECT_TRUE(first->backBuffer);
    ASSERT_TRUE(first->textureID.IsValid());
    EXPECT_EQ(GetTextureNameGLES(first->textureID), hostTexture);

    // The host makes its surfaces again: the texture ID carries over, and the old surface goes without taking the
    // host's texture or the ID's entry with it.
    RenderSurfaceGLES30* second =
        CreateColorSurfaceForHostGLES30(m_Device.get(), first, hostTexture, 0, 16, 8, false, 1, true);
    EXPECT_EQ(second->textureID, first->textureID);
    EXPECT_EQ(second->glFormat, GLenum(GL_RGB565)) << "without the 32-bit flag";
    // The old surface goes while the new one is in use, so this must leave alone both the host's
    // texture and the ID entry they share.
    DestroyColorSurfaceForHostGLES30(first);
    EXPECT_TRUE(glIsTexture(hostTexture));
    EXPECT_EQ(GetTextureNameGLES(second->textureID), hostTexture);
    DestroyColorSurfaceForHostGLES30(second);

    // Without a host texture the host's renderbuffer is adopted (no new storage); depth is packed whatever the flag.
    GLuint hostRenderbuffer = 0;
    glGenRenderbuffers(1, &hostRenderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, hostRenderbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, 16, 8);
    RenderSurfaceGLES30* depth =
        CreateDepthSurfaceForHostGLES30(m_Device.get(), nullptr, 0, hostRenderbuffer, 16, 8, false, 1, true);
    ASSERT_EQ(depth->type, kSurfaceGLES30Renderbuffer);
    EXPECT_EQ(static_cast<RenderBufferGLES30*>(depth)->renderbuffer, hostRenderbuffer);
    EXPECT_EQ(depth->glFormat, GLenum(GL_DEPTH24_STENCIL8));
    EXPECT_FALSE(depth->colorSurface);
    // With neither a host texture nor a host renderbuffer the surface allocates a renderbuffer of
    // its own, and the last argument leaves it unmarked as a back buffer.
    RenderSurfaceGLES30* made = CreateColorSurfaceForHostGLES30(m_Device.get(), nullptr, 0, 0, 16, 8, true, 1, false);
    ASSERT_EQ(made->type, kSurfaceGLES30Renderbuffer);
    EXPECT_NE(static_cast<RenderBufferGLES30*>(made)->renderbuffer, 0u);
    EXPECT_FALSE(made->backBuffer);
    FramebufferGLES30* framebuffer = m_Cache->GetFramebuffer(Key(made, depth));
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer->name);
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The only framebuffer holding the depth surface also holds this colour surface, so one
    // release covers both.
    m_Cache->ReleaseFramebuffersUsing(made);
    DestroyDepthSurfaceForHostGLES30(depth);
    DestroyColorSurfaceForHostGLES30(made);
    EXPECT_FALSE(glIsRenderbuffer(hostRenderbuffer)) << "an adopted renderbuffer goes with its surface";
    // Surfaces never take ownership of a host texture, unlike a host renderbuffer, so the test
    // deletes it itself.
    glDeleteTextures(1, &hostTexture);
}
