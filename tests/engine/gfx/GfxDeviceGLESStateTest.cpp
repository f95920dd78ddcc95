/*
 * Drives a GLES 2 device against a real off-screen GL context and checks which GL calls its state
 * setters issue and what values GL then holds. The fixture gives each test a fresh device, so the
 * first setting of a state starts from an invalidated cache. Most tests build a description, turn
 * it into an interned state object, set it, and then read either the call log or GL itself. Later
 * tests cover values the device only stores (material, lights, matrices, colour) and the clear
 * that waits for the next target binding. The capability record is global and several tests change
 * it, so the fixture saves and restores it around them.
 */
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <memory>
#include <vector>

#include "engine/gfx/BuiltinShaderParams.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxDeviceGLES20.h"
#include "engine/gfx/gles/GlesCachedState.h"
#include "tests/engine/gfx/GlesCallLog.h"
#include "tests/engine/gfx/GlesTestContext.h"
#include "tests/support/LogCapture.h"

namespace {

class GlesStateTest : public ::testing::Test {
protected:
    // GTEST_SKIP returns from SetUp, so without a context no device is built and the test body
    // does not run.
    void SetUp() override {
        if (!MakeGles2TestContextCurrent())
            GTEST_SKIP() << "no surfaceless EGL";
        ResetGlesTestState();
        // Taken before the device is built and before a test body can alter a capability, so
        // TearDown puts back the values found here.
        m_SavedCaps = GetDeviceCaps();
        LogCapture quiet;
        m_Device.reset(new GfxDeviceGLES20());
    }
    void TearDown() override {
        m_Device.reset();
        GetDeviceCaps() = m_SavedCaps;
    }
    // The value starts at -1 because glGetIntegerv leaves it untouched on an error; a failed query
    // then matches none of the GL constants the tests expect.
    GLint GetInt(GLenum name) {
        GLint value = -1;
        glGetIntegerv(name, &value);
        return value;
    }

    // Empty after a skipped SetUp, and also after a test that releases the pointer to make the
    // device the current one; TearDown's reset accepts both.
    std::unique_ptr<GfxDeviceGLES> m_Device;
    DeviceCaps m_SavedCaps;
};

// Colour and alpha share the same factors and the other fields keep their defaults, so a test can
// change one field and know it is the only difference.
GfxBlendStateDesc AlphaBlend() {
    GfxBlendStateDesc desc;
    desc.srcBlend = desc.srcBlendAlpha = kBlendSrcAlpha;
    desc.dstBlend = desc.dstBlendAlpha = kBlendOneMinusSrcAlpha;
    return desc;
}

} // namespace

TEST_F(GlesStateTest, RepeatedIdenticalStateIssuesNoGLCall) {
    GfxDepthStateDesc depthDesc;
    depthDesc.depthFunc = kFuncLess;
    GfxRasterStateDesc rasterDesc;
    rasterDesc.cullMode = kCullBack;
    // A non-zero bias is what turns polygon offset on, which the check of GL_POLYGON_OFFSET_FILL
    // below depends on.
    rasterDesc.depthBias = 1;
    GfxStencilStateDesc stencilDesc;
    stencilDesc.stencilEnable = 1;
    const DeviceBlendState* blend = m_Device->CreateBlendState(AlphaBlend());
    const DeviceDepthState* depth = m_Device->CreateDepthState(depthDesc);
    const DeviceRasterState* raster = m_Device->CreateRasterState(rasterDesc);
    const DeviceStencilState* stencil = m_Device->CreateStencilState(stencilDesc);

    // Started after the four state objects exist, so the log holds only what the setters issue.
    GlesCallLog log;
    auto setAll = [&] {
        m_Device->SetBlendState(blend, 0.5f);
        m_Device->SetDepthState(depth);
        m_Device->SetRasterState(raster);
        m_Device->SetStencilState(stencil, 3);
        m_Device->SetFrontFaceFlip(false);
        m_Device->SetNormalizationBackface(0, false);
        m_Device->DisableScissor();
    };
    setAll();
    // Shows that the first pass really reached GL; without it, the empty log after the second pass
    // would prove nothing.
    EXPECT_GT(log.Calls().size(), 8u);
    EXPECT_EQ(GetInt(GL_BLEND_SRC_RGB), GL_SRC_ALPHA);
    EXPECT_EQ(GetInt(GL_DEPTH_FUNC), GL_LESS);
    EXPECT_EQ(GetInt(GL_CULL_FACE_MODE), GL_BACK);
    EXPECT_TRUE(glIsEnabled(GL_POLYGON_OFFSET_FILL));
    log.Clear();
    setAll();
    // The streamed message is evaluated only when the check fails, that is when the log has an
    // entry, so front() is not called on an empty list.
    EXPECT_TRUE(log.Calls().empty()) << log.Calls().front();
}

// Equal descriptions must yield the same pointer and one differing field another. Setting a state
// twice can only be recognised as a repeat if equal descriptions share one object.
TEST_F(GlesStateTest, StateObjectsAreInternedByDescriptionBytes) {
    GfxBlendStateDesc a = AlphaBlend();
    GfxBlendStateDesc b = AlphaBlend();
    EXPECT_EQ(m_Device->CreateBlendState(a), m_Device->CreateBlendState(b));
    b.alphaToMask = 1;
    EXPECT_NE(m_Device->CreateBlendState(a), m_Device->CreateBlendState(b));
}

TEST_F(GlesStateTest, OpaqueBlendDisablesBlendingWithoutFactorsAndLaterReissuesOnlyChangedFactors) {
    GlesCallLog log;
    m_Device->SetBlendState(m_Device->CreateBlendState(GfxBlendStateDesc()), 0.0f);
    EXPECT_EQ(log.Count("BlendFuncSeparate"), 0);
    // Blending off needs a single Disable; the factors have no effect then, so none are sent.
    EXPECT_EQ(log.Count("Disable"), 1);
    m_Device->SetBlendState(m_Device->CreateBlendState(AlphaBlend()), 0.0f);
    EXPECT_EQ(log.Count("BlendFuncSeparate"), 1);
    // A different object with the same factors: the device has to compare field by field, so the
    // factor count stays at 1 while the write mask still changes.
    GfxBlendStateDesc sameFactorsOtherMask = AlphaBlend();
    sameFactorsOtherMask.renderTargetWriteMask = kColorWriteR | kColorWriteG;
    m_Device->SetBlendState(m_Device->CreateBlendState(sameFactorsOtherMask), 0.0f);
    EXPECT_EQ(log.Count("BlendFuncSeparate"), 1);
    GLboolean mask[4];
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    EXPECT_TRUE(mask[0] && mask[1] && !mask[2] && !mask[3]);
}

TEST_F(GlesStateTest, MinMaxBlendNeedsTheExtensionOnGles2) {
    // Without the capability a min operation must not reach GL, since core GL ES 2 has no such
    // blend equation.
    GetDeviceCaps().hasBlendMinMax = false;
    GfxBlendStateDesc desc = AlphaBlend();
    desc.blendOp = kBlendOpMin;
    GlesCallLog log;
    m_Device->SetBlendState(m_Device->CreateBlendState(desc), 0.0f);
    EXPECT_EQ(log.Count("BlendEquationSeparate"), 0);
    GetDeviceCaps().hasBlendMinMax = true;
    desc.blendOpAlpha = kBlendOpMax; // another object, so the request reaches the device
    m_Device->SetBlendState(m_Device->CreateBlendState(desc), 0.0f);
    EXPECT_EQ(log.Count("BlendEquationSeparate"), 1);
}

// Clearing has to write all colour channels, so it changes the colour mask behind the current
// blend state. If the device still took that state as current, setting the same object again would
// be skipped and the red-only mask would be lost; hence exactly one ColorMask is expected.
TEST_F(GlesStateTest, ClearResetsColourMaskSoThePreviousBlendStateAppliesAgain) {
    GfxBlendStateDesc desc = AlphaBlend();
    desc.renderTargetWriteMask = kColorWriteR;
    const DeviceBlendState* blend = m_Device->CreateBlendState(desc);
    m_Device->SetBlendState(blend, 0.0f);
    const float color[4] = {0, 0, 0, 1};
    m_Device->Clear(kGfxClearColor | kGfxClearDepth, color, 1.0f, 0);
    GlesCallLog log;
    m_Device->SetBlendState(blend, 0.0f);
    EXPECT_EQ(log.Count("ColorMask"), 1);
}

TEST_F(GlesStateTest, DepthStateFollowsThePreviousObjectNotTheGLValue) {
    GfxDepthStateDesc less;
    less.depthFunc = kFuncLess;
    less.depthWrite = 1;
    GlesCallLog log;
    m_Device->SetDepthState(m_Device->CreateDepthState(less));
    // After invalidation the current object is (write off, test off): enable, function and mask all change.
    EXPECT_EQ(log.Calls(), (std::vector<std::string>{"Enable", "DepthFunc", "DepthMask"}));
    log.Clear();
    // Only the test switches off: both objects have writes on, so no DepthMask is issued, and a
    // disabled test needs no DepthFunc.
    GfxDepthStateDesc off;
    off.depthFunc = kFuncDisabled;
    off.depthWrite = 1;
    m_Device->SetDepthState(m_Device->CreateDepthState(off));
    EXPECT_EQ(log.Calls(), std::vector<std::string>{"Disable"});
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
}

TEST_F(GlesStateTest, StencilCompareDisabledMeansAlwaysOnGles2) {
    // With two-sided stencil available the front and back functions are separate GL values, so
    // both are queried.
    GetDeviceCaps().hasTwoSidedStencil = true;
    GfxStencilStateDesc desc;
    desc.stencilEnable = 1;
    desc.stencilFuncFront = kFuncDisabled;
    m_Device->SetStencilState(m_Device->CreateStencilState(desc), 1);
    EXPECT_EQ(GetInt(GL_STENCIL_FUNC), GL_ALWAYS);
    EXPECT_EQ(GetInt(GL_STENCIL_BACK_FUNC), GL_ALWAYS);
}

// The winding is the exclusive or of the two flags: one alone gives GL_CCW, while both together
// cancel out to GL_CW. The cases run on one device in sequence, so each setter also has to respect
// the flag the other one left behind.
TEST_F(GlesStateTest, WindingCombinesBackfaceAndFlip) {
    const struct {
        bool flip, backface;
        GLint expected;
    } cases[] = {{false, false, GL_CW}, {true, false, GL_CCW}, {false, true, GL_CCW}, {true, true, GL_CW}};
    for (const auto& c : cases) {
        m_Device->SetFrontFaceFlip(c.flip);
        m_Device->SetNormalizationBackface(1, c.backface);
        EXPECT_EQ(GetInt(GL_FRONT_FACE), c.expected) << c.flip << c.backface;
    }
}

TEST_F(GlesStateTest, RasterZeroBiasDisablesPolygonOffsetAndUnknownCullModeChangesNothing) {
    GfxRasterStateDesc desc;
    desc.depthBias = 1;
    m_Device->SetRasterState(m_Device->CreateRasterState(desc));
    EXPECT_TRUE(glIsEnabled(GL_POLYGON_OFFSET_FILL));
    EXPECT_EQ(GetInt(GL_POLYGON_OFFSET_UNITS), 1);
    // The same description is changed and interned again, giving a second object. Bias going from
    // 1 to 0 must switch the offset off, while the unrecognised cull mode must not produce a
    // CullFace call.
    desc.depthBias = 0;
    desc.cullMode = 7;
    GlesCallLog log;
    m_Device->SetRasterState(m_Device->CreateRasterState(desc));
    EXPECT_FALSE(glIsEnabled(GL_POLYGON_OFFSET_FILL));
    EXPECT_EQ(log.Count("CullFace"), 0);
}

TEST_F(GlesStateTest, ScissorDisableAfterInvalidationIssuesOnce) {
    // A new device does not know GL's scissor state, so the first disable is sent even if the test
    // is already off; the second finds it known and sends nothing.
    GlesCallLog log;
    m_Device->DisableScissor();
    m_Device->DisableScissor();
    EXPECT_EQ(log.Count("Disable"), 1);
    // Four different numbers, so a mixed-up component would show; setting a rectangle also turns
    // the scissor test on.
    m_Device->SetScissorRect(1, 2, 3, 4);
    EXPECT_TRUE(m_Device->IsScissorEnabled());
    int rect[4];
    m_Device->GetScissorRect(rect);
    EXPECT_EQ(rect[3], 4);
    EXPECT_EQ(GetInt(GL_SCISSOR_TEST), GL_TRUE);
}

TEST_F(GlesStateTest, FixedFunctionValuesAreStoredAsTheDeviceUsesThem) {
    const float white[4] = {1, 1, 1, 0.5f};
    const struct {
        // Shininess is scaled by 128 and clamped to 0..128: 0.5 gives 64, 3 would give 384 and is
        // cut to 128, -1 gives 0. A NaN must end up as 0 too, which a clamp does only if its
        // comparisons are arranged for it.
        float shininess, stored;
    } cases[] = {{0.5f, 64.0f}, {3.0f, 128.0f}, {-1.0f, 0.0f}, {__builtin_nanf(""), 0.0f}};
    for (const auto& c : cases) {
        m_Device->SetMaterial(white, white, white, white, c.shininess);
        EXPECT_EQ(m_Device->GetCachedStateForTest().shininess, c.stored);
    }
    // The ambient alpha is stored as 1 although 0.5 was passed; the diffuse alpha keeps the 0.5.
    EXPECT_EQ(m_Device->GetCachedStateForTest().materialAmbient[3], 1.0f);
    EXPECT_EQ(m_Device->GetCachedStateForTest().materialDiffuse[3], 0.5f);

    GetDeviceCaps().maxLights = 4;
    GfxVertexLight light;
    light.color[0] = 1.0f;
    for (int i = 0; i < 4; ++i)
        m_Device->SetLight(i, light);
    // The argument is the first light to switch off: light 1 keeps its colour, light 2 goes black,
    // and light 3 gets a default position with z of 1.
    m_Device->DisableLights(2);
    EXPECT_EQ(m_Device->GetBuiltinParamValues().GetVector(kShaderVecLightColor0 + 1).x, 1.0f);
    EXPECT_EQ(m_Device->GetBuiltinParamValues().GetVector(kShaderVecLightColor0 + 2).x, 0.0f);
    EXPECT_EQ(m_Device->GetBuiltinParamValues().GetVector(kShaderVecLightPosition0 + 3).z, 1.0f);
    // A count beyond maxLights is cut to it, so 6 is stored as 4.
    m_Device->DisableLights(6);
    EXPECT_EQ(m_Device->GetCachedStateForTest().activeLightCount, 4);
}

TEST_F(GlesStateTest, ViewMatrixResetsWorldAndBuildsViewProjection) {
    Matrix4x4f projection;
    projection[0] = 2.0f;
    m_Device->SetProjectionMatrix(projection);
    Matrix4x4f view;
    view.SetTranslate(Vector3f(0, 0, -3));
    Matrix4x4f world;
    world.SetTranslate(Vector3f(1, 0, 0));
    // Set before the view on purpose: SetViewMatrix must throw this translation away, so callers
    // have to set the world matrix after the view matrix.
    m_Device->SetWorldMatrix(world.GetPtr());
    m_Device->SetViewMatrix(view.GetPtr());
    EXPECT_EQ(m_Device->GetWorldMatrix()[12], 0.0f);
    // Elements 12 to 14 hold the translation. The projection only scales x, so the view's z of -3
    // comes through the product unchanged.
    EXPECT_EQ(m_Device->GetBuiltinParamValues().GetMatrix(kShaderMatViewProj)[14], -3.0f);
    m_Device->SetWorldMatrix(world.GetPtr());
    Matrix4x4f worldView;
    m_Device->GetWorldViewMatrix(worldView);
    EXPECT_EQ(worldView[12], 1.0f);
    EXPECT_EQ(worldView[14], -3.0f);
}

// GL ES 2: the frame start leaves both back-buffer surfaces to be cleared when they are next bound (black, depth 1,
// stencil 0), over the whole buffer whatever scissor is in force; the scissor and the viewport stay as they were.
TEST_F(GlesStateTest, FrameStartClearsTheWholeBackBufferBlackWhenItIsNextBound) {
    // A 16 by 8 renderbuffer plays the back buffer, as the test context has no window surface.
    // RGB565 stores no alpha, so pixels read back with alpha 255.
    GLuint renderbuffer = 0;
    glGenRenderbuffers(1, &renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGB565, 16, 8);
    RenderSurfaceGLES* color = m_Device->CreateColorSurfaceFromPlatform(nullptr, 0, renderbuffer, 16, 8, false, 1, true);
    m_Device->SetBackBufferSurfaces(color, nullptr);
    GetDeviceCaps().clearTargetsAtStart = true; // as every probe sets it
    m_Device->SetViewport(0, 0, 4, 4);
    const float red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    // Filled red before the small scissor is set, so the far corner is red too.
    m_Device->Clear(kGfxClearColor, red, 1.0f, 0);
    // The corner pixel lies outside this 2 by 2 rectangle, so only a clear that ignores the
    // scissor can blacken it.
    m_Device->SetScissorRect(0, 0, 2, 2);
    // Reads the last pixel of the buffer, (15, 7), and widens the bytes to int so that a failure
    // prints numbers and not characters.
    auto corner = [] {
        std::vector<int> rgba(4);
        unsigned char pixel[4] = {};
        glReadPixels(15, 7, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        for (int i = 0; i < 4; ++i)
            rgba[i] = pixel[i];
        return rgba;
    };
    m_Device->BeginFrame();
    EXPECT_TRUE(m_Device->IsInsideFrame());
    EXPECT_EQ(corner(), (std::vector<int>{255, 0, 0, 255})) << "nothing is cleared before the back buffer is bound";
    // Binding the target is what carries out the clear left waiting by BeginFrame.
    m_Device->ApplyRenderTargets();
    EXPECT_EQ(corner(), (std::vector<int>{0, 0, 0, 255}));
    // The device's own record and GL are both checked, here and for the viewport: if the clear
    // changed one without the other, later settings would be wrongly skipped.
    EXPECT_TRUE(m_Device->IsScissorEnabled());
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    int viewport[4];
    m_Device->GetViewport(viewport);
    EXPECT_EQ(viewport[2], 4);
    GLint glViewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, glViewport);
    EXPECT_EQ(glViewport[2], 4);
    m_Device->EndFrame();
    EXPECT_FALSE(m_Device->IsInsideFrame());
    m_Device->DeletePlatformSurface(color);
    glDeleteRenderbuffers(1, &renderbuffer);
}

// Shader passes hand the GL ES devices the program variant of the current fog mode through the threadable slot.
TEST_F(GlesStateTest, TheDeviceIsAThreadableDevice) {
    EXPECT_TRUE(m_Device->IsThreadableDevice());
    EXPECT_EQ(m_Device->GetRenderer(), kGfxRendererOpenGLES20);
}

// Invalidation makes the next draw assume a mesh with colours; the current colour reaches the built-in
// "_glesFFColor" with the next fixed-function draw, not when it is set.
TEST_F(GlesStateTest, InvalidationAssumesVertexColoursAndTheColourWaitsForTheDraw) {
    // Set to false first, so the true seen after the invalidation can only come from
    // InvalidateState.
    m_Device->SetVertexColorsPresentGLES(false);
    m_Device->InvalidateState();
    EXPECT_TRUE(m_Device->GetCachedStateForTest().vertexColorsPresent);
    const float half[4] = {0.5f, 0.25f, 0.125f, 1.0f};
    m_Device->SetColor(half);
    EXPECT_EQ(m_Device->GetBuiltinParamValues().GetVector(kShaderVecGlesFFColor).x, 1.0f);
    {
        // Captures what the draw preparation logs, and only for this scope.
        LogCapture quiet;
        m_Device->PrepareDrawState(0);
    }
    EXPECT_EQ(m_Device->GetBuiltinParamValues().GetVector(kShaderVecGlesFFColor).x, 0.5f);
}

// GL ES 2 binds its target again within an invalidation, before it forgets the depth state: the clear that binding
// carries out (the back buffer's at a frame's start) leaves the invalidation's depth state, writes off, in force.
TEST_F(GlesStateTest, AnInvalidationBindsTheTargetBeforeItForgetsTheDepthState) {
    GetDeviceCaps().clearTargetsAtStart = true;
    // The fixture gives up its pointer, so TearDown does not delete the device while it is
    // registered as the current one.
    GfxDeviceGLES* device = m_Device.release();
    SetGfxDevice(device); // the device in use: its invalidations bind
    device->BeginFrame();
    // The clear waiting since BeginFrame runs in here and needs depth writes on. Were the depth
    // state forgotten before the binding, that clear would leave writes enabled and both checks
    // below would fail.
    device->InvalidateState();
    EXPECT_EQ(device->GetCachedStateForTest().currentDepth->desc.depthWrite, 0);
    // Starts as GL_TRUE so that a query which writes nothing fails the check.
    GLboolean depthWrites = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    EXPECT_FALSE(depthWrites);
    device->EndFrame();
    SetGfxDevice(nullptr);
    // Takes a pending error out of the context so that it is not left for later GL code to find.
    glGetError();
}
