#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <vector>

#include "engine/core/math/Matrix4x4.h"
#include "engine/gfx/TextureFormats.h"
#include "engine/gfx/VBO.h"
#include "engine/gfx/threaded/GfxDeviceClient.h"
#include "tests/engine/gfx/GlesTestContext.h"

namespace {

constexpr int kClientTargetSize = 32;
const float kClientTestIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// The GL ES device drawing into a texture of its own, once directly and once through the client's display list.
class ClientGlesTest : public GlesDeviceTest {
protected:
    void SetUp() override {
        GlesDeviceTest::SetUp();
        if (IsSkipped())
            return;
        glGenTextures(1, &m_Target);
        glBindTexture(GL_TEXTURE_2D, m_Target);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kClientTargetSize, kClientTargetSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenFramebuffers(1, &m_Framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_Target, 0);
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
    }
    void TearDown() override {
        if (m_Device) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glDeleteFramebuffers(1, &m_Framebuffer);
            glDeleteTextures(1, &m_Target);
        }
        GlesDeviceTest::TearDown();
    }

    static void Draw(GfxDevice& device, float green) {
        const float clearColor[4] = {0, 0, 1, 1};
        device.SetViewport(0, 0, kClientTargetSize, kClientTargetSize);
        device.SetWorldMatrix(kClientTestIdentity);
        device.SetViewMatrix(kClientTestIdentity);
        device.SetProjectionMatrix(Matrix4x4f());
        device.Clear(1, clearColor, 1.0f, 0);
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
        EXPECT_TRUE(device.CaptureScreenshot(0, 0, kClientTargetSize, kClientTargetSize, pixels.data()));
        return pixels;
    }

    GLuint m_Target = 0, m_Framebuffer = 0;
};

} // namespace

TEST_F(ClientGlesTest, DisplayListThroughTheClientDrawsTheSamePixels) {
    Draw(*m_Device, 0.0f);
    const std::vector<uint8_t> direct = Read(*m_Device);
    ASSERT_NE(direct[0], direct[(kClientTargetSize / 2 * kClientTargetSize + kClientTargetSize / 2) * 4]);

    GfxDeviceClient client(m_Device.get(), false, false);
    const float black[4] = {0, 0, 0, 0};
    client.Clear(1, black, 1.0f, 0);
    ASSERT_TRUE(client.BeginRecording());
    Draw(client, 0.0f);
    ThreadedDisplayList* list = nullptr;
    ASSERT_TRUE(client.EndRecording(&list));
    EXPECT_EQ(Read(client), direct);

    client.Clear(1, black, 1.0f, 0);
    list->Call(client);
    EXPECT_EQ(Read(client), direct);
    list->Release();
}

namespace {
struct ClientMeshVertex {
    float position[3];
    uint8_t color[4];
};
const ClientMeshVertex kClientMesh[3] = {
    {{-1, -1, 0}, {255, 0, 0, 255}}, {{1, -1, 0}, {0, 255, 0, 255}}, {{0, 1, 0}, {0, 0, 255, 255}}};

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

