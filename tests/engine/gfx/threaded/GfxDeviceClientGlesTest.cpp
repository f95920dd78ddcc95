/*
 * Draws the same scene straight on the GL ES device and through a GfxDeviceClient wrapped around
 * that device, and compares the pixels byte for byte. The fixture binds a small texture as the
 * framebuffer, so both paths write to one target and the target is cleared in between. A client
 * scene is recorded into a display list, which runs once while being recorded and again on Call,
 * and is read back after each run. The textured-stage test also swaps process-wide hook records,
 * which supply texture and tint from globals. One further test compares render-texture formats
 * instead of pixels.
 */
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <algorithm>
#include <vector>

#include "engine/core/gfx/ShaderPropertyNames.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/gfx/TexEnv.h"
#include "engine/gfx/TextureFormats.h"
#include "engine/gfx/VBO.h"
#include "engine/gfx/gles/RenderTargetsGLES.h"
#include "engine/gfx/threaded/GfxDeviceClient.h"
#include "tests/engine/gfx/GlesTestContext.h"

namespace {

// Read therefore returns 32 * 32 * 4 = 4096 bytes, and the centre pixel (16, 16) starts at byte
// (16 * 32 + 16) * 4 = 2112.
constexpr int kClientTargetSize = 32;
const float kClientTestIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// The GL ES device drawing into a texture of its own, once directly and once through the client's display list.
class ClientGlesTest : public GlesDeviceTest {
protected:
    void SetUp() override {
        GlesDeviceTest::SetUp();
        // A skip in the base SetUp only leaves that function, so it has to be checked again here
        // before the first GL call.
        if (IsSkipped())
            return;
        glGenTextures(1, &m_Target);
        glBindTexture(GL_TEXTURE_2D, m_Target);
        // The null pointer allocates the texture without filling it; its contents are undefined
        // until a test clears it.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kClientTargetSize, kClientTargetSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenFramebuffers(1, &m_Framebuffer);
        // Stays bound after SetUp, so that the tests' draws and reads go to m_Target.
        glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_Target, 0);
        // A fatal failure here keeps the test body from running, but TearDown still follows.
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
    }
    // The GL names need a current context to be deleted, so they go before the base class tears
    // down. After a skip without a device there is nothing to delete.
    void TearDown() override {
        if (m_Device) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glDeleteFramebuffers(1, &m_Framebuffer);
            glDeleteTextures(1, &m_Target);
        }
        GlesDeviceTest::TearDown();
    }

    // The whole target, identity matrices, cleared to blue.
    static void ClearTarget(GfxDevice& device) {
        // Blue appears in neither vertex colour of Draw, so background and triangle cannot be
        // confused.
        const float clearColor[4] = {0, 0, 1, 1};
        device.SetViewport(0, 0, kClientTargetSize, kClientTargetSize);
        device.SetWorldMatrix(kClientTestIdentity);
        device.SetViewMatrix(kClientTestIdentity);
        device.SetProjectionMatrix(Matrix4x4f());
        device.Clear(1, clearColor, 1.0f, 0);
    }
    // The triangle's base spans the bottom edge of clip space and its tip touches the middle of
    // the top, so it covers half the target. A colour holds for the vertices after it: the second
    // one serves both remaining corners, which makes red fade away from the first.
    static void Draw(GfxDevice& device, float green) {
        ClearTarget(device);
        device.ImmediateBegin(kPrimitiveTriangles);
        device.ImmediateColor(1, green, 0, 1);
        device.ImmediateVertex(-1, -1, 0);
        device.ImmediateColor(0, 1, 0, 1);
        device.ImmediateVertex(1, -1, 0);
        device.ImmediateVertex(0, 1, 0);
        device.ImmediateEnd();
    }
    std::vector<uint8_t> Read(GfxDevice& device) {
        std::vector<uint8_t> pixels(kClientTargetSize * kClientTargetSize * 4);
        // A failed capture is reported but does not stop the test; the comparison that follows
        // then sees whatever the zero-filled buffer holds.
        EXPECT_TRUE(device.CaptureScreenshot(0, 0, kClientTargetSize, kClientTargetSize, pixels.data()));
        return pixels;
    }

    GLuint m_Target = 0, m_Framebuffer = 0;
};

} // namespace

TEST_F(ClientGlesTest, DisplayListThroughTheClientDrawsTheSamePixels) {
    Draw(*m_Device, 0.0f);
    const std::vector<uint8_t> direct = Read(*m_Device);
    // Compares the red byte of a corner pixel with that of the centre pixel. A flat picture would
    // let the later comparisons pass without a triangle.
    ASSERT_NE(direct[0], direct[(kClientTargetSize / 2 * kClientTargetSize + kClientTargetSize / 2) * 4]);

    GfxDeviceClient client(m_Device.get(), false, false);
    const float black[4] = {0, 0, 0, 0};
    // The target still holds the direct picture, which would match even if the client drew
    // nothing; clearing it makes the next comparison depend on the recorded commands.
    client.Clear(1, black, 1.0f, 0);
    ASSERT_TRUE(client.BeginRecording());
    Draw(client, 0.0f);
    ThreadedDisplayList* list = nullptr;
    ASSERT_TRUE(client.EndRecording(&list));
    // No Call has happened yet, so this checks the run that takes place as part of recording.
    EXPECT_EQ(Read(client), direct);

    // Wiped again, so that the match below can only come from the list's replay.
    client.Clear(1, black, 1.0f, 0);
    list->Call(client);
    EXPECT_EQ(Read(client), direct);
    list->Release();
}

// A GL ES 2 client tells the render-texture format of the real surface behind its active colour surface 0: the
// surface's own, and the back buffer's for the back buffer or a depth-only target.
TEST_F(ClientGlesTest, TheDefaultRenderTextureFormatIsThatOfTheActiveRealSurface) {
    GfxDeviceClient client(m_Device.get(), false, false);
    GetDeviceCaps().renderTextureFormatSupported[kSurfaceFormatRGB565] = true;
    RenderSurfaceHandle color =
        client.CreateRenderColorSurface(TextureID(9001), 8, 8, 1, 0, kTexDim2D, kSurfaceFormatRGB565, 0);
    RenderSurfaceHandle depth = client.CreateRenderDepthSurface(TextureID(), 8, 8, 1, kTexDim2D, 2, 0);
    RenderSurfaceHandle shadow =
        client.CreateRenderColorSurface(TextureID(9002), 8, 8, 1, 0, kTexDim2D, kSurfaceFormatShadowMap, 0);
    client.SetRenderTargets(1, &color, depth, 0, 0);
    EXPECT_EQ(client.GetDefaultRTFormat(), kSurfaceFormatRGB565);
    RenderSurfaceHandle back = client.GetBackBufferColorSurface();
    client.SetRenderTargets(1, &back, client.GetBackBufferDepthSurface(), 0, 0);
    // The back buffer's format depends on the context, so the expected value is asked of the
    // device, with null standing for no surface.
    const int backFormat = m_Device->GetRenderTextureFormatGLES(nullptr);
    EXPECT_EQ(client.GetDefaultRTFormat(), backFormat);
    // The colour surface here has the shadow-map format, which counts as a depth-only target: the
    // answer is the back buffer's format, not the surface's own.
    client.SetRenderTargets(1, &shadow, depth, 0, 0);
    EXPECT_EQ(client.GetDefaultRTFormat(), backFormat);
    // The back buffer is made active again first, so no surface is destroyed while it is a render
    // target.
    back = client.GetBackBufferColorSurface();
    client.SetRenderTargets(1, &back, client.GetBackBufferDepthSurface(), 0, 0);
    // Loops over pointers so that DestroyRenderSurface gets the handles themselves and not copies.
    for (RenderSurfaceHandle* surface : {&color, &depth, &shadow})
        client.DestroyRenderSurface(*surface);
}

namespace {
// 12 bytes of position and 4 of colour make a 16-byte vertex without padding; ClientMeshRecord
// relies on this layout.
struct ClientMeshVertex {
    float position[3];
    uint8_t color[4];
};
const ClientMeshVertex kClientMesh[3] = {
    {{-1, -1, 0}, {255, 0, 0, 255}}, {{1, -1, 0}, {0, 255, 0, 255}}, {{0, 1, 0}, {0, 0, 255, 255}}};

// Describes kClientMesh as one interleaved stream. The 12 in the colour channel is the byte offset
// of color behind three floats, and dataSize is 3 * 16 = 48. The record only points at the static
// array, so it can be returned by value.
VertexDataRecord ClientMeshRecord() {
    VertexDataRecord record;
    record.channels[kShaderChannelVertex] = {0, 0, 0, 3};
    record.channels[kShaderChannelColor] = {0, 12, 2, 1};
    record.streams[0].channelMask = 1u << kShaderChannelVertex | 1u << kShaderChannelColor;
    record.streams[0].stride = sizeof(ClientMeshVertex);
    record.data = reinterpret_cast<const uint8_t*>(kClientMesh);
    record.dataSize = int(sizeof(kClientMesh));
    record.vertexCount = 3;
    return record;
}
} // namespace

// A mesh filled and drawn through the client's vertex buffer, replayed by the worker from a display list, gives
// the pixels of the same mesh drawn on the device itself.
TEST_F(ClientGlesTest, ThreadedVertexBufferDrawsTheSamePixelsAsTheDevicesOwn) {
    VertexChannelBindings bindings;
    bindings.Bind(kShaderChannelVertex, 1);
    bindings.Bind(kShaderChannelColor, 2);
    const uint16_t triangle[3] = {0, 1, 2};
    const float black[4] = {0, 0, 0, 0};
    // Gives both paths the same state, leaving the vertex buffer as the only difference. The clear
    // has alpha 0 while the mesh has alpha 255, so alpha tells whether a pixel was drawn.
    auto prepare = [&](GfxDevice& device) {
        device.SetViewport(0, 0, kClientTargetSize, kClientTargetSize);
        device.SetWorldMatrix(kClientTestIdentity);
        device.SetViewMatrix(kClientTestIdentity);
        device.SetProjectionMatrix(Matrix4x4f());
        device.Clear(1, black, 1.0f, 0);
    };
    VBO* own = m_Device->CreateVBO();
    own->UpdateVertexData(ClientMeshRecord());
    own->UpdateIndexData(IndexDataRecord{triangle, 3, 0});
    prepare(*m_Device);
    own->DrawVBO(bindings, 0, 3, kPrimitiveTriangles, 0, 3);
    const std::vector<uint8_t> direct = Read(*m_Device);
    const size_t centre = size_t(kClientTargetSize / 2 * kClientTargetSize + kClientTargetSize / 2) * 4;
    ASSERT_NE(direct[centre + 3], 0); // the mesh was drawn
    m_Device->DeleteVBO(own);

    GfxDeviceClient client(m_Device.get(), false, false);
    // Created before the recording and deleted after the list's release, so the buffer exists
    // during both runs. Its fills lie inside the recording and are thus part of what the list
    // replays.
    VBO* vbo = client.CreateVBO();
    ASSERT_TRUE(client.BeginRecording());
    prepare(client);
    vbo->UpdateVertexData(ClientMeshRecord());
    vbo->UpdateIndexData(IndexDataRecord{triangle, 3, 0});
    vbo->DrawVBO(bindings, 0, 3, kPrimitiveTriangles, 0, 3);
    ThreadedDisplayList* list = nullptr;
    ASSERT_TRUE(client.EndRecording(&list));
    EXPECT_EQ(Read(client), direct);
    client.Clear(1, black, 1.0f, 0);
    list->Call(client);
    EXPECT_EQ(Read(client), direct);
    list->Release();
    client.DeleteVBO(vbo);
}


namespace {
// The stand-in sheet of the textured stage: texture name 1 is g_StageTexture, vector name 5 the tint.
TextureID g_StageTexture;
// The hooks are plain functions that cannot capture test state, so texture and tint are passed to
// them through globals.
float g_StageTint[4] = {1, 1, 1, 1};
const void* FindStageTexture(int nameID, const Tincture::PropertySheet*) {
    return nameID == 1 ? &g_StageTexture : nullptr;
}
// A null texture, meaning the name was not found, leaves the stage data untouched.
void PrepareStageTexture(const void* texture, int, int, const Tincture::PropertySheet*, TexEnvData& out) {
    if (texture != nullptr)
        out.texture = g_StageTexture;
}
void FindStageTint(int, const Tincture::PropertySheet*, float out[4]) {
    std::copy(g_StageTint, g_StageTint + 4, out);
}
// The same for a recording: both live in the global sheet (the stage is drawn with none of its own).
const void* FindGlobalStageTexture(int nameID, int, const Tincture::PropertySheet*, int* source) {
    *source = nameID == 1 ? Tincture::DisplayListValueHooks::kFromGlobal : Tincture::DisplayListValueHooks::kNotFound;
    return FindStageTexture(nameID, nullptr);
}
// Returns the address of the global tint and not a copy, so reading through it after a change
// gives the new value.
const float* FindGlobalStageTint(const Tincture::FastPropertyName* name, const Tincture::PropertySheet*,
                                 int32_t* nameID, int* source) {
    *nameID = name->index;
    *source = Tincture::DisplayListValueHooks::kFromGlobal;
    return g_StageTint;
}
void PrepareGlobalStageTexture(const void* texture, int nameID, int matrixNameID, TexEnvData& out) {
    PrepareStageTexture(texture, nameID, matrixNameID, nullptr, out);
}
// All 16 texels are equal and opaque, so the result does not depend on filtering or on texture
// coordinates, which the draw never sets.
TextureID UploadSolid(GfxDevice& device, uint8_t r, uint8_t g, uint8_t b) {
    uint8_t texels[4 * 4 * 4];
    for (int i = 0; i < 16; ++i) {
        texels[i * 4] = r, texels[i * 4 + 1] = g, texels[i * 4 + 2] = b, texels[i * 4 + 3] = 255;
    }
    const TextureID texture = device.CreateTextureID();
    device.UploadTexture2D(texture, kTexDim2D, texels, int(sizeof(texels)), 4, 4, kTexFormatRGBA32, 1, 0, 0, 0, 0);
    device.SetTextureParams(texture, kTexDim2D, 0, 1, 1, false, 0);
    return texture;
}
} // namespace

// A display list that sets a textured stage whose texture and tint come from the global sheet is reusable: every
// call binds the texture and the tint the global sheet has at that call, giving the pixels of the same stage set
// directly then.
TEST_F(ClientGlesTest, ADisplayListWithATexturedStageBindsTheGlobalTextureOfEachCall) {
    Tincture::TexEnvHooks& hooks = Tincture::GetTexEnvHooks();
    // A copy, whereas hooks is a reference to the process-wide record that the next lines
    // overwrite.
    const Tincture::TexEnvHooks saved = hooks;
    Tincture::DisplayListValueHooks& listHooks = Tincture::GetDisplayListValueHooks();
    const Tincture::DisplayListValueHooks savedListHooks = listHooks;
    hooks.findTextureAnyDimension = FindStageTexture;
    hooks.findTexture = FindGlobalStageTexture;
    hooks.prepareData = PrepareStageTexture;
    hooks.findVector = FindStageTint;
    listHooks.findVector = FindGlobalStageTint;
    listHooks.prepareTexture = PrepareGlobalStageTexture;
    const TextureID red = UploadSolid(*m_Device, 255, 0, 0);
    const TextureID green = UploadSolid(*m_Device, 0, 255, 0);
    TextureCombinerStage stage;
    stage.textureNameID = 1;
    stage.colorNameID = 5;
    stage.colorCombiner = stage.alphaCombiner = (1u << 24) | (1u << 16) | (1u << 8) | 2u; // texture * constant
    // The triangle reaches past the target: its long edge runs along x + y = 2, through the corner
    // (1, 1). Every pixel, including the first, therefore shows the stage's output, and white
    // vertices add no tint.
    auto draw = [](GfxDevice& device, TextureCombinersHandle* combiners) {
        ClearTarget(device);
        device.SetTextureCombiners(combiners, nullptr);
        device.ImmediateBegin(kPrimitiveTriangles);
        device.ImmediateColor(1, 1, 1, 1);
        device.ImmediateVertex(-1, -1, 0);
        device.ImmediateVertex(3, -1, 0);
        device.ImmediateVertex(-1, 3, 0);
        device.ImmediateEnd();
    };
    // Changes only the red and green parts of the tint; blue and alpha stay 1. Green at 0.5 gives
    // a green byte of about 128.
    auto setSheet = [](TextureID texture, float tint) {
        g_StageTexture = texture;
        g_StageTint[0] = g_StageTint[1] = tint;
    };

    TextureCombinersHandle* own = m_Device->CreateTextureCombiners(1, &stage, nullptr, false, false);
    ASSERT_NE(own, nullptr);
    setSheet(red, 1.0f);
    draw(*m_Device, own);
    const std::vector<uint8_t> redDirect = Read(*m_Device);
    setSheet(green, 0.5f);
    draw(*m_Device, own);
    const std::vector<uint8_t> greenDirect = Read(*m_Device);
    // If the two pictures were equal, a list that kept the values of its recording would pass as
    // well.
    ASSERT_NE(redDirect, greenDirect);
    EXPECT_EQ(redDirect[0], 255);
    m_Device->DeleteTextureCombiners(own);

    {
        // The inner scope ends the client before the textures it draws with are deleted from the
        // device.
        GfxDeviceClient client(m_Device.get(), false, false);
        TextureCombinersHandle* combiners = client.CreateTextureCombiners(1, &stage, nullptr, false, false);
        ASSERT_NE(combiners, nullptr);
        setSheet(red, 1.0f);
        ASSERT_TRUE(client.BeginRecording());
        draw(client, combiners);
        ThreadedDisplayList* list = nullptr;
        ASSERT_TRUE(client.EndRecording(&list));
        EXPECT_EQ(Read(client), redDirect);
        // Changes the globals after recording ended; the same list must now give the green picture
        // without being recorded again.
        setSheet(green, 0.5f);
        list->Call(client);
        EXPECT_EQ(Read(client), greenDirect);
        list->Release();
        client.DeleteTextureCombiners(combiners);
    }
    m_Device->DeleteTexture(red);
    m_Device->DeleteTexture(green);
    // Writes the saved records back through the references, so later tests in the process find the
    // original hooks.
    hooks = saved;
    listHooks = savedListHooks;
}
