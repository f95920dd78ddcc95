// Meshes uploaded and drawn on a strict GL ES 2 device (Mesa, headless): buffers follow edits, the device's
// skinning path gives the CPU skinning's result, and dynamic batching draws 500 small cubes in one call. The pass
// is the device's fixed-function state with vertex colours (materials come with the shader system).
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "engine/core/math/Matrix4x4.h"
#include "engine/core/object/base/ClassRegistration.h"
#include "engine/core/object/base/Object.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/threads/JobScheduler.h"
#include "engine/gfx/BuiltinShaderParams.h"
#include "engine/gfx/MeshDeviceHooks.h"
#include "engine/gfx/GfxDeviceGLES.h"
#include "engine/gfx/GfxDeviceStats.h"
#include "engine/gfx/VBO.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/camera/RenderManager.h"
#include "engine/render/loop/BatchCollector.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/mesh/MeshBatching.h"
#include "engine/render/mesh/SkinMesh.h"
#include "tests/engine/gfx/GlesTestContext.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RenderContent.h"

namespace {

constexpr int kMeshTarget = 64;
const float kMeshIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

struct MeshDrawDeleter {
    void operator()(Mesh* mesh) const { DestroySingleObject(mesh); }
};
using OwnedMesh = std::unique_ptr<Mesh, MeshDrawDeleter>;

OwnedMesh MakeMesh() {
    return OwnedMesh(static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject,
                                                        ObjectCreationMode::CreateDefault)));
}

// An axis-aligned cube of 8 vertices and 12 triangles around `center`, of one colour.
void FillCube(Mesh& mesh, const Vector3f& center, float half, ColorRGBA32 color) {
    std::vector<Vector3f> corners;
    for (int i = 0; i < 8; ++i)
        corners.push_back(center + Vector3f(i & 1 ? half : -half, i & 2 ? half : -half, i & 4 ? half : -half));
    mesh.SetVertices(corners.data(), corners.size());
    std::vector<ColorRGBA32> colors(8, color);
    mesh.SetColors(colors.data(), colors.size());
    const uint32_t faces[36] = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                                2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
    ASSERT_TRUE(mesh.SetTriangles(faces, 36, 0));
}

VertexChannelBindings PositionColor() {
    VertexChannelBindings bindings;
    bindings.Bind(kShaderChannelVertex, 1);
    bindings.Bind(kShaderChannelColor, 2);
    return bindings;
}

class MeshDrawTest : public GlesDeviceTest {
protected:
    void SetUp() override {
        GlesDeviceTest::SetUp();
        if (IsSkipped())
            return;
        while (glGetError() != GL_NO_ERROR) {
        }
        glGenTextures(1, &m_Target);
        glBindTexture(GL_TEXTURE_2D, m_Target);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kMeshTarget, kMeshTarget, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenFramebuffers(1, &m_Framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_Target, 0);
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
        Clear();
        m_Device->SetViewport(0, 0, kMeshTarget, kMeshTarget);
        m_Device->SetWorldMatrix(kMeshIdentity);
        m_Device->SetViewMatrix(kMeshIdentity);
        m_Device->SetProjectionMatrix(Matrix4x4f());
        m_Device->SetVertexColorsPresentGLES(true);
        SetGfxDevice(m_Device.get());
    }
    void TearDown() override {
        m_Meshes.clear(); // their buffers belong to the device
        if (m_Device) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glDeleteFramebuffers(1, &m_Framebuffer);
            glDeleteTextures(1, &m_Target);
            // The global slot owns what it holds: it deletes the device.
            m_Device.release();
            SetGfxDevice(nullptr);
        }
        GlesDeviceTest::TearDown();
    }
    void Clear() {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    std::vector<uint8_t> Read() {
        std::vector<uint8_t> pixels(kMeshTarget * kMeshTarget * 4);
        glReadPixels(0, 0, kMeshTarget, kMeshTarget, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }
    const uint8_t* Pixel(const std::vector<uint8_t>& pixels, int x, int y) { return &pixels[(y * kMeshTarget + x) * 4]; }
    Mesh& NewMesh() {
        m_Meshes.push_back(MakeMesh());
        return *m_Meshes.back();
    }
    GfxDeviceStats::Counters& Counters() { return m_Device->GetFrameStats().GetWritableCounters(); }

    std::vector<OwnedMesh> m_Meshes;
    GLuint m_Target = 0, m_Framebuffer = 0;
};

TEST_F(MeshDrawTest, EditedMeshesUploadOnlyWhatChangedAndDraw) {
    Mesh& mesh = NewMesh();
    FillCube(mesh, Vector3f(0, 0, 0), 0.5f, ColorRGBA32(255, 0, 0, 255));
    VBO* vbo = mesh.GetSharedVBO(kVertexChannelPosition | kVertexChannelColor);
    ASSERT_NE(vbo, nullptr);
    EXPECT_FALSE(mesh.AreVerticesDirty());
    EXPECT_EQ(mesh.GetSharedVBO(kVertexChannelPosition), vbo);
    EXPECT_EQ(mesh.GetUploadedChannels(), uint32_t(kVertexChannelPosition | kVertexChannelColor));
    DrawSubMeshVBO(*vbo, mesh, PositionColor(), 0);
    std::vector<uint8_t> pixels = Read();
    EXPECT_EQ(Pixel(pixels, 32, 32)[0], 255);
    EXPECT_EQ(Pixel(pixels, 2, 2)[3], 0) << "outside the cube";

    // Recolour: the next request uploads again and the picture follows.
    std::vector<ColorRGBA32> green(8, ColorRGBA32(0, 255, 0, 255));
    mesh.SetColors(green.data(), green.size());
    EXPECT_TRUE(mesh.AreVerticesDirty());
    Clear();
    DrawSubMeshVBO(*mesh.GetSharedVBO(kVertexChannelPosition | kVertexChannelColor), mesh, PositionColor(), 0);
    pixels = Read();
    EXPECT_EQ(Pixel(pixels, 32, 32)[0], 0);
    EXPECT_EQ(Pixel(pixels, 32, 32)[1], 255);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    // Asking for colours on a mesh without them adds white ones; without indices there is no buffer.
    Mesh& plain = NewMesh();
    const Vector3f tri[3] = {{-1, -1, 0}, {1, -1, 0}, {-1, 1, 0}};
    plain.SetVertices(tri, 3);
    EXPECT_EQ(plain.GetSharedVBO(kVertexChannelPosition), nullptr);
    const uint32_t indices[3] = {0, 1, 2};
    plain.SetTriangles(indices, 3, 0);
    plain.SetBufferFlag(true);
    Clear();
    DrawSubMeshVBO(*plain.GetSharedVBO(kVertexChannelPosition | kVertexChannelColor), plain, PositionColor(), 0);
    EXPECT_EQ(plain.GetSharedVBO(kVertexChannelPosition)->GetFlag(), 1) << "the new buffer carries the mesh's flag";
    EXPECT_EQ(vbo->GetFlag(), 0);
    EXPECT_TRUE(plain.GetVertexData().HasChannel(kShaderChannelColor));
    pixels = Read();
    EXPECT_EQ(Pixel(pixels, 4, 4)[0], 255);
    EXPECT_EQ(Pixel(pixels, 4, 4)[2], 255);
}

TEST_F(MeshDrawTest, UnreadableMeshesKeepOnlyTheirBufferAndUv2FallsBackToUv) {
    Mesh& mesh = NewMesh();
    FillCube(mesh, Vector3f(0, 0, 0), 0.5f, ColorRGBA32(0, 0, 255, 255));
    std::vector<Vector2f> uv(8, Vector2f(0.25f, 0.75f));
    mesh.SetUv(0, uv.data(), uv.size());
    VertexDataRecord record;
    mesh.GetVertexBufferData(kVertexChannelPosition | kVertexChannelUV2, record);
    EXPECT_EQ(record.channels[kShaderChannelTexCoord1].offset, record.channels[kShaderChannelTexCoord0].offset);
    EXPECT_NE(record.streams[0].channelMask & kVertexChannelUV2, 0u);
    EXPECT_FALSE(mesh.GetVertexData().HasChannel(kShaderChannelTexCoord1));

    Mesh& plain = NewMesh();
    const Vector3f tri[3] = {{-1, -1, 0}, {1, -1, 0}, {-1, 1, 0}};
    plain.SetVertices(tri, 3);
    const uint32_t indices[3] = {0, 1, 2};
    plain.SetTriangles(indices, 3, 0);
    plain.AwakeFromLoad(kDidLoadFromDisk);
    plain.PrepareForRendering(true);
    EXPECT_EQ(plain.GetVertexData().GetDataPtr(), nullptr) << "the GPU copy is all that is left";
    EXPECT_TRUE(plain.GetIndexBuffer().empty());
    VBO* vbo = plain.GetSharedVBO(kVertexChannelPosition | kVertexChannelColor | kVertexChannelUV);
    ASSERT_NE(vbo, nullptr);
    DrawSubMeshVBO(*vbo, plain, PositionColor(), 0);
    const std::vector<uint8_t> pixels = Read();
    EXPECT_EQ(Pixel(pixels, 4, 4)[1], 255) << "white colours were added before the CPU copy went";
}

TEST_F(MeshDrawTest, DrawingWithAMatrixDrawsEverySubMeshAndRestoresTheMatrices) {
    Mesh& mesh = NewMesh();
    const Vector3f positions[9] = {{-0.9f, -0.9f, 0}, {-0.6f, -0.9f, 0}, {-0.9f, -0.6f, 0},
                                   {-0.1f, -0.1f, 0}, {0.2f, -0.1f, 0},  {-0.1f, 0.2f, 0},
                                   {0.6f, 0.6f, 0},   {0.9f, 0.6f, 0},   {0.6f, 0.9f, 0}};
    mesh.SetVertices(positions, 9);
    mesh.SetSubMeshCount(3, false);
    for (uint32_t s = 0; s < 3; ++s) {
        const uint32_t tri[3] = {s * 3, s * 3 + 1, s * 3 + 2};
        ASSERT_TRUE(mesh.SetTriangles(tri, 3, s));
    }
    const float shift[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0.05f, 0.05f, 0, 1};
    const float view[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -0.5f, 1};
    m_Device->SetViewMatrix(view);
    Counters() = GfxDeviceStats::Counters();
    DrawMeshWithMatrix(PositionColor(), mesh, shift, -1, 0);
    EXPECT_EQ(Counters().drawCalls, 3);
    EXPECT_EQ(std::memcmp(m_Device->GetViewMatrix(), view, sizeof(view)), 0);
    EXPECT_EQ(std::memcmp(m_Device->GetWorldMatrix(), kMeshIdentity, sizeof(kMeshIdentity)), 0);
    // With a camera rendering, the mesh is drawn as that camera sees it, and the device's view comes back after.
    Clear();
    DrawMeshWithMatrix(PositionColor(), mesh, kMeshIdentity, 2, 0);
    const std::vector<uint8_t> withoutCamera = Read();
    Camera* camera = RenderContent::MakeCameraObject("Viewer", Vector3f(0.5f, 0.5f, 0));
    GetRenderManager().SetCurrentCamera(camera);
    Clear();
    DrawMeshWithMatrix(PositionColor(), mesh, kMeshIdentity, 2, 0);
    const std::vector<uint8_t> withCamera = Read();
    GetRenderManager().SetCurrentCamera(nullptr);
    DestroyObjectImmediate(camera->GetGameObject());
    EXPECT_NE(withCamera, withoutCamera) << "the camera's view moves the triangle";
    EXPECT_EQ(std::memcmp(m_Device->GetViewMatrix(), view, sizeof(view)), 0);
    // Indices past the end, and negative ones, draw the last sub-mesh.
    for (int index : {7, -1}) {
        Clear();
        DrawSubMeshVBO(*mesh.GetSharedVBO(kVertexChannelPosition | kVertexChannelColor), mesh, PositionColor(), index);
        const std::vector<uint8_t> pixels = Read();
        EXPECT_NE(Pixel(pixels, 54, 54)[3], 0) << index;
        EXPECT_EQ(Pixel(pixels, 5, 5)[3], 0) << index;
    }
}

TEST_F(MeshDrawTest, DeviceSkinningMatchesCpuSkinning) {
    // A strip of quads bent by two bones; the CPU result is drawn from a mesh, the device's from its own buffer.
    Mesh& source = NewMesh();
    std::vector<Vector3f> positions;
    std::vector<ColorRGBA32> colors;
    std::vector<uint32_t> indices;
    for (int i = 0; i <= 4; ++i) {
        positions.push_back(Vector3f(-0.8f + 0.4f * i, -0.2f, 0));
        positions.push_back(Vector3f(-0.8f + 0.4f * i, 0.2f, 0));
        colors.push_back(ColorRGBA32(uint8_t(50 * i), 200, 100, 255));
        colors.push_back(ColorRGBA32(uint8_t(50 * i), 100, 200, 255));
        if (i < 4)
            for (uint32_t k : {0u, 2u, 1u, 1u, 2u, 3u})
                indices.push_back(uint32_t(i * 2) + k);
    }
    source.GetSkin().resize(positions.size());
    source.GetBindPoses().resize(2);
    source.SetVertices(positions.data(), positions.size());
    source.SetColors(colors.data(), colors.size());
    ASSERT_TRUE(source.SetTriangles(indices.data(), indices.size(), 0));
    for (size_t v = 0; v < positions.size(); ++v) {
        const float t = float(v / 2) / 4.0f;
        source.GetSkin()[v] = BoneInfluence{{1 - t, t, 0, 0}, {0, 1, 0, 0}};
    }
    Matrix4x4f poses[2];
    poses[1].m_Data[13] = 0.5f; // bone 1 lifts by 0.5
    poses[1].m_Data[0] = 0.8f;

    // The skinning layout: stream 0 holds positions (split streams because the mesh is skinned).
    const VertexData& vd = source.GetVertexData();
    ASSERT_EQ(vd.GetStream(0).channelMask, uint32_t(kVertexChannelPosition));
    SkinMeshInfo info;
    info.bonesPerVertex = 4;
    info.compactSkin = source.GetSkinInfluences(4);
    info.boneCount = 2;
    info.cachedPose = poses;
    info.inVertices = vd.GetDataPtr() + vd.GetStream(0).offset;
    info.inStride = info.outStride = vd.GetStream(0).stride;
    info.vertexCount = int(vd.GetVertexCount());

    Mesh& cpu = NewMesh();
    std::vector<Vector3f> skinned(positions.size());
    info.outVertices = skinned.data();
    DeformSkinnedMesh(info);
    cpu.SetVertices(skinned.data(), skinned.size());
    cpu.SetColors(colors.data(), colors.size());
    cpu.SetTriangles(indices.data(), indices.size(), 0);
    DrawSubMeshVBO(*cpu.GetSharedVBO(kVertexChannelPosition | kVertexChannelColor), cpu, PositionColor(), 0);
    const std::vector<uint8_t> cpuPixels = Read();

    VBO* deviceBuffer = m_Device->CreateVBO();
    deviceBuffer->SetVertexStreamMode(0, 2); // rewritten every frame, as a skinned renderer's buffer is
    ASSERT_TRUE(source.UploadToVBO(kVertexChannelPosition | kVertexChannelColor, *deviceBuffer));
    InstallMeshDeviceHooks();
    // Without a destination buffer the job writes to the record's own output.
    std::vector<Vector3f> ownOutput(positions.size());
    info.outVertices = ownOutput.data();
    m_Device->BeginSkinning(2);
    ASSERT_TRUE(m_Device->SkinMesh(info, nullptr));
    ASSERT_TRUE(m_Device->SkinMesh(info, deviceBuffer));
    m_Device->EndSkinning();
    EXPECT_EQ(std::memcmp(ownOutput.data(), skinned.data(), skinned.size() * sizeof(Vector3f)), 0);
    Clear();
    DrawSubMeshVBO(*deviceBuffer, source, PositionColor(), 0);
    const std::vector<uint8_t> devicePixels = Read();
    m_Device->DeleteVBO(deviceBuffer);
    EXPECT_EQ(cpuPixels, devicePixels);
    int covered = 0;
    for (size_t p = 3; p < cpuPixels.size(); p += 4)
        covered += cpuPixels[p] != 0;
    EXPECT_GT(covered, 100);
    // The bent end is lifted: the top right has colour, the bottom right not.
    EXPECT_NE(Pixel(cpuPixels, 50, 48)[3], 0);
    EXPECT_EQ(Pixel(cpuPixels, 50, 20)[3], 0);
}

std::mutex g_SkinThreadsMutex;
std::set<std::thread::id> g_SkinThreads;

// A slow deformation that records its thread and marks the first vertex, so that jobs overlap with the workers.
int RecordingDeformHook(SkinMeshInfo* job) {
    const SkinMeshInfo& skin = *job;
    void* output = skin.outVertices;
    {
        std::lock_guard<std::mutex> lock(g_SkinThreadsMutex);
        g_SkinThreads.insert(std::this_thread::get_id());
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    const float marker[3] = {float(skin.vertexCount), 7, 7};
    std::memcpy(output, marker, sizeof(marker));
    return 0;
}

TEST_F(MeshDrawTest, DeviceSkinningJobsRunOnTheWorkersAndFinishAtTheEndOfThePass) {
    const bool ownScheduler = GetJobScheduler() == nullptr;
    if (ownScheduler)
        CreateJobScheduler();
    if (GetJobScheduler()->GetWorkerCount() == 0)
        GTEST_SKIP() << "a single processor has no workers";
    Mesh& cube = NewMesh();
    FillCube(cube, Vector3f(0, 0, 0), 0.5f, ColorRGBA32(255, 0, 0, 255));
    std::vector<VBO*> buffers;
    for (int i = 0; i < 8; ++i) {
        VBO* vbo = m_Device->CreateVBO();
        vbo->SetVertexStreamMode(0, 2);
        ASSERT_TRUE(cube.UploadToVBO(kVertexChannelPosition, *vbo));
        buffers.push_back(vbo);
    }
    InstallMeshDeviceHooks();
    // The device runs the mesh code's job entry once the mesh hooks are in.
    EXPECT_EQ(GetMeshDeviceHooks().deformSkinnedMeshJob, &DeformSkinnedMeshJob);
    GetMeshDeviceHooks().deformSkinnedMeshJob = &RecordingDeformHook;
    g_SkinThreads.clear();
    SkinMeshInfo info;
    const VertexData& vd = cube.GetVertexData();
    info.inVertices = vd.GetDataPtr() + vd.GetStream(0).offset;
    info.inStride = info.outStride = int(vd.GetStream(0).stride);
    info.vertexCount = int(vd.GetVertexCount());
    m_Device->BeginSkinning(int(buffers.size()));
    for (VBO* vbo : buffers)
        ASSERT_TRUE(m_Device->SkinMesh(info, vbo));
    m_Device->EndSkinning();
    EXPECT_GT(g_SkinThreads.size(), 1u) << "the workers took part";
    for (VBO* vbo : buffers) {
        EXPECT_FALSE(vbo->IsVertexStreamMapped(0));
        VertexStreamMapping mapping;
        ASSERT_TRUE(vbo->MapVertexStream(mapping, 0));
        float first[3];
        std::memcpy(first, mapping.data, sizeof(first));
        EXPECT_EQ(first[0], 8.0f);
        EXPECT_EQ(first[1], 7.0f);
        vbo->UnmapVertexStream(0);
        m_Device->DeleteVBO(vbo);
    }
    InstallMeshDeviceHooks();
    if (ownScheduler)
        DestroyJobScheduler();
}

TEST_F(MeshDrawTest, FiveHundredSmallCubesDrawInOneCall) {
    std::vector<BatchItem> items(500);
    std::vector<Matrix4x4f> matrices(500);
    for (int i = 0; i < 500; ++i) {
        Mesh& cube = NewMesh();
        FillCube(cube, Vector3f(0, 0, 0), 0.02f, ColorRGBA32(uint8_t(i % 256), 255, 0, 255));
        BatchItem& item = items[size_t(i)];
        float* matrix = matrices[size_t(i)].m_Data;
        std::memcpy(matrix, kMeshIdentity, sizeof(kMeshIdentity));
        matrix[12] = -0.95f + 0.0875f * float(i % 25) * 0.87f;
        matrix[13] = -0.95f + 0.1f * float(i / 25) * 0.95f;
        std::memcpy(item.matrix, matrix, sizeof(item.matrix));
        item.mesh = &cube;
    }
    Counters() = GfxDeviceStats::Counters();
    BatchRenderMeshes(items.data(), items.size(), PositionColor(), true);
    EXPECT_EQ(Counters().drawCalls, 1);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    const std::vector<uint8_t> batched = Read();

    // The same picture item by item, with batching switched off.
    Clear();
    Counters() = GfxDeviceStats::Counters();
    BatchRenderMeshes(items.data(), items.size(), PositionColor(), false);
    EXPECT_EQ(Counters().drawCalls, 500);
    EXPECT_EQ(Read(), batched);
}

TEST_F(MeshDrawTest, DynamicBatchingKeepsToItsLimits) {
    struct Case {
        const char* name;
        int vertices; // per mesh (quads of 4 vertices)
        int drawCalls;
    };
    // Two channels: 300 vertices pass (600 products); 304 do not.
    const Case cases[] = {{"small", 8, 1}, {"at the vertex limit", 300, 1}, {"past the vertex limit", 304, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BatchItem items[2];
        for (BatchItem& item : items) {
            Mesh& mesh = NewMesh();
            std::vector<Vector3f> positions;
            std::vector<uint32_t> indices;
            for (int q = 0; q < c.vertices / 4; ++q) {
                const float x = -1.0f + 0.005f * float(q);
                for (int k = 0; k < 4; ++k)
                    positions.push_back(Vector3f(x + (k & 1 ? 0.004f : 0.0f), k & 2 ? 0.1f : 0.0f, 0));
                for (uint32_t k : {0u, 1u, 3u, 0u, 3u, 2u})
                    indices.push_back(uint32_t(q * 4) + k);
            }
            mesh.SetVertices(positions.data(), positions.size());
            mesh.SetTriangles(indices.data(), indices.size(), 0);
            std::memcpy(item.matrix, kMeshIdentity, sizeof(item.matrix));
            item.mesh = &mesh;
        }
        Counters() = GfxDeviceStats::Counters();
        BatchRenderMeshes(items, 2, PositionColor(), true);
        EXPECT_EQ(Counters().drawCalls, c.drawCalls);
    }
    // A pass reading tangents stays out of dynamic batching on a device that says so.
    BatchItem items[2];
    for (BatchItem& item : items) {
        Mesh& mesh = NewMesh();
        const Vector3f positions[3] = {Vector3f(0, 0, 0), Vector3f(0.1f, 0, 0), Vector3f(0, 0.1f, 0)};
        const Vector4f tangents[3] = {Vector4f(1, 0, 0, 1), Vector4f(1, 0, 0, 1), Vector4f(1, 0, 0, 1)};
        const uint32_t indices[3] = {0, 1, 2};
        mesh.SetVertices(positions, 3);
        mesh.SetTangents(tangents, 3);
        mesh.SetTriangles(indices, 3, 0);
        std::memcpy(item.matrix, kMeshIdentity, sizeof(item.matrix));
        item.mesh = &mesh;
    }
    VertexChannelBindings withTangents;
    withTangents.Bind(kShaderChannelVertex, 1);
    withTangents.Bind(kShaderChannelTangent, 2);
    for (const bool excluded : {false, true}) {
        SCOPED_TRACE(excluded ? "tangents excluded" : "tangents batched");
        GetDeviceCaps().noDynamicBatchingWithTangents = excluded;
        Counters() = GfxDeviceStats::Counters();
        BatchRenderMeshes(items, 2, withTangents, true);
        EXPECT_EQ(Counters().drawCalls, excluded ? 2 : 1);
    }
    GetDeviceCaps().noDynamicBatchingWithTangents = false;
}

// Strips (joined by the device) and quads (turned into triangles) batch into one draw like triangles do, and give
// the picture their meshes give one by one; a line strip is drawn mesh by mesh.
TEST_F(MeshDrawTest, StripsAndQuadsBatchDynamically) {
    struct Case {
        const char* name;
        int topology;
        std::vector<uint32_t> indices;
        int batchedDrawCalls;
    };
    // Three quads of a row, as a strip of odd length (7: the join keeps the next strip's winding), as quads, and as a
    // line strip.
    const Case cases[] = {{"strip", kMeshTriangleStrip, {0, 1, 2, 3, 4, 5, 6}, 1},
                          {"quads", kMeshQuads, {0, 2, 3, 1, 2, 4, 5, 3}, 1},
                          {"line strip", kMeshLineStrip, {0, 1, 3, 2}, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BatchItem items[3];
        for (int m = 0; m < 3; ++m) {
            Mesh& mesh = NewMesh();
            std::vector<Vector3f> positions;
            std::vector<ColorRGBA32> colors;
            for (int k = 0; k < 8; ++k) {
                positions.push_back(Vector3f(-0.9f + 0.2f * float(k / 2), -0.9f + 0.5f * float(m) + 0.3f * float(k & 1), 0));
                colors.push_back(ColorRGBA32(uint8_t(80 * m + 60), 200, uint8_t(30 * k), 255));
            }
            mesh.SetVertices(positions.data(), positions.size());
            mesh.SetColors(colors.data(), colors.size());
            mesh.SetTriangles(c.indices.data(), c.indices.size(), 0, c.topology);
            std::memcpy(items[m].matrix, kMeshIdentity, sizeof(items[m].matrix));
            items[m].mesh = &mesh;
        }
        Clear();
        Counters() = GfxDeviceStats::Counters();
        BatchRenderMeshes(items, 3, PositionColor(), true);
        EXPECT_EQ(Counters().drawCalls, c.batchedDrawCalls);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        const std::vector<uint8_t> batched = Read();
        EXPECT_GT(std::count(batched.begin(), batched.end(), uint8_t(200)), 0) << "something was drawn";
        Clear();
        Counters() = GfxDeviceStats::Counters();
        BatchRenderMeshes(items, 3, PositionColor(), false);
        EXPECT_EQ(Counters().drawCalls, 3);
        EXPECT_EQ(Read(), batched);
    }
}

// A mesh renderer that draws its given mesh and counts its own draws (and the device's draw calls made before each).
class CountingMeshRenderer : public BaseRenderer {
public:
    explicit CountingMeshRenderer(Mesh* mesh) : BaseRenderer(kRendererMesh), m_Mesh(mesh) {
        m_TransformDirty = m_BoundsDirty = false;
    }
    void Render(int subsetIndex, const VertexChannelBindings& channels) override {
        callsBefore.push_back(GetGfxDevice().GetFrameStats().GetWritableCounters().drawCalls);
        DrawMeshRaw(channels, *m_Mesh, subsetIndex);
    }
    void UpdateTransformInfo() override {}
    int GetLayer() const override { return 0; }
    int GetMaterialCount() const override { return 0; }
    PPtr<Material> GetMaterial(int) const override { return PPtr<Material>(); }

    Mesh* m_Mesh;
    std::vector<int> callsBefore;
};

// A loop's batcher draws what it queued with the channel assignment it was queued with: a pass set again with
// another assignment (the pre-pass base pass re-sets its pass for the first objects of a batch) flushes first. A run
// of one mesh is its renderer's own draw.
TEST_F(MeshDrawTest, ABatcherFlushesWhenTheChannelAssignmentChanges) {
    RenderNode nodes[2];
    RenderObjectData objects[2];
    ForwardObjectFacts facts[2];
    std::vector<std::unique_ptr<CountingMeshRenderer>> renderers;
    for (int i = 0; i < 2; ++i) {
        Mesh& cube = NewMesh();
        FillCube(cube, Vector3f(-0.5f + 0.5f * float(i), 0, 0), 0.1f, ColorRGBA32(255, 255, 255, 255));
        renderers.push_back(std::make_unique<CountingMeshRenderer>(&cube));
        nodes[i].renderer = renderers.back().get();
        objects[i].node = &nodes[i];
        facts[i].mesh = &cube;
        facts[i].rendererType = kRendererMesh;
        facts[i].batchesAsMesh = true;
    }
    const VertexChannelBindings withColor = PositionColor();
    VertexChannelBindings positionOnly;
    positionOnly.Bind(kShaderChannelVertex, 1);
    const VertexChannelBindings* seconds[] = {&withColor, &positionOnly};
    for (const VertexChannelBindings* second : seconds) {
        std::vector<BatchItem> scratch;
        BatchCollector batcher(scratch);
        Counters() = GfxDeviceStats::Counters();
        renderers[0]->callsBefore.clear();
        renderers[1]->callsBefore.clear();
        batcher.Add(*renderers[0], objects[0], facts[0], withColor);
        batcher.Add(*renderers[1], objects[1], facts[1], *second);
        batcher.Flush();
        const bool batched = second == &withColor;
        EXPECT_EQ(Counters().drawCalls, batched ? 1 : 2);
        EXPECT_EQ(renderers[0]->callsBefore.size() + renderers[1]->callsBefore.size(), batched ? 0u : 2u)
            << "a run of one is drawn by its renderer";
    }
    // A new batcher's item room is 128 items, doubled whenever it is full.
    std::vector<BatchItem> scratch;
    BatchCollector batcher(scratch);
    for (int i = 0; i < 129; ++i) {
        batcher.Add(*renderers[i & 1], objects[i & 1], facts[i & 1], withColor);
        EXPECT_EQ(scratch.size(), i < 128 ? 128u : 256u) << i;
    }
    batcher.Flush();
}

// A run of items drawing one mesh takes the mesh's answers once: it must split where a run of separate but equal
// meshes splits, at the index limit, at the vertex limit and where the transform type changes.
TEST_F(MeshDrawTest, RunsOfOneMeshSplitWhereRunsOfEqualMeshesSplit) {
    struct Case {
        const char* name;
        int vertices;    // per mesh
        int quads;       // drawn quads: the first ones, and the last on the mesh's last four vertices
        int items;
        int otherTypeAt; // the item with another transform type, or -1
        int drawCalls;
    };
    const Case cases[] = {
        {"index limit", 300, 75, 120, -1, 2}, // 71 items of 450 indices fit 32000
        {"vertex limit", 300, 2, 250, -1, 2}, // 218 items spanning 300 vertices stay under 65536
        {"transform type", 8, 2, 10, 5, 3},   // 5 batched, 1 alone, 4 batched
    };
    auto fill = [](Mesh& mesh, const Case& c) {
        std::vector<Vector3f> positions;
        for (int v = 0; v < c.vertices; ++v)
            positions.push_back(
                Vector3f(-1.0f + 0.001f * float(v / 4) + (v & 1 ? 0.0005f : 0.0f), v & 2 ? 0.1f : 0.0f, 0));
        std::vector<uint32_t> indices;
        for (int q = 0; q < c.quads; ++q) {
            const uint32_t base = q == c.quads - 1 ? uint32_t(c.vertices - 4) : uint32_t(q * 4);
            for (uint32_t k : {0u, 1u, 3u, 0u, 3u, 2u})
                indices.push_back(base + k);
        }
        mesh.SetVertices(positions.data(), positions.size());
        mesh.SetTriangles(indices.data(), indices.size(), 0);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mesh& shared = NewMesh();
        fill(shared, c);
        for (bool oneMesh : {true, false}) {
            SCOPED_TRACE(oneMesh ? "one mesh" : "equal meshes");
            std::vector<BatchItem> items(size_t(c.items));
            for (int i = 0; i < c.items; ++i) {
                BatchItem& item = items[size_t(i)];
                std::memcpy(item.matrix, kMeshIdentity, sizeof(item.matrix));
                item.transformType = i == c.otherTypeAt ? 1 : 0;
                if (oneMesh) {
                    item.mesh = &shared;
                } else {
                    item.mesh = &NewMesh();
                    fill(*item.mesh, c);
                }
            }
            Counters() = GfxDeviceStats::Counters();
            BatchRenderMeshes(items.data(), items.size(), PositionColor(), true);
            EXPECT_EQ(Counters().drawCalls, c.drawCalls);
            EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        }
    }
}

} // namespace

// Parts of one combined mesh in a row are one static batch (one draw from the combined mesh's buffer, the same
// picture as item by item); a part with another transform type starts a group of its own, and one part alone is
// drawn alone.
TEST_F(MeshDrawTest, PartsOfOneCombinedMeshDrawAsOneStaticBatch) {
    Mesh& combined = NewMesh();
    std::vector<Vector3f> positions;
    for (int part = 0; part < 4; ++part)
        for (int k = 0; k < 4; ++k)
            positions.push_back(Vector3f(-0.9f + 0.45f * float(part) + (k & 1 ? 0.3f : 0.0f), k & 2 ? 0.5f : -0.5f, 0));
    combined.SetVertices(positions.data(), positions.size());
    std::vector<ColorRGBA32> colors(positions.size(), ColorRGBA32(255, 128, 0, 255));
    combined.SetColors(colors.data(), colors.size());
    combined.SetSubMeshCount(4, false);
    for (uint32_t part = 0; part < 4; ++part) {
        const uint32_t quad[6] = {part * 4, part * 4 + 1, part * 4 + 3, part * 4, part * 4 + 3, part * 4 + 2};
        ASSERT_TRUE(combined.SetTriangles(quad, 6, part));
    }
    BatchItem items[4];
    for (int i = 0; i < 4; ++i) {
        std::memcpy(items[i].matrix, kMeshIdentity, sizeof(items[i].matrix));
        items[i].mesh = &combined;
        items[i].subMeshIndex = i;
        items[i].staticBatchID = combined.GetInstanceID();
        items[i].transformType = i == 3 ? 1 : 0;
    }
    Counters() = GfxDeviceStats::Counters();
    BatchRenderMeshes(items, 4, PositionColor(), false);
    EXPECT_EQ(Counters().drawCalls, 2);
    EXPECT_EQ(Counters().batches, 1);
    EXPECT_EQ(Counters().batchedObjects, 3);
    const std::vector<uint8_t> batched = Read();

    Clear();
    for (BatchItem& item : items)
        item.staticBatchID = 0;
    BatchRenderMeshes(items, 4, PositionColor(), false);
    EXPECT_EQ(Read(), batched);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// A dynamic batch draws with inverse scale 1; an item drawn alone after it in the same run gets the caller's back.
TEST_F(MeshDrawTest, AnItemDrawnAloneAfterADynamicBatchGetsTheCallersInverseScale) {
    BatchItem items[3];
    for (int i = 0; i < 3; ++i) {
        Mesh& mesh = NewMesh();
        FillCube(mesh, Vector3f(-0.5f + 0.5f * float(i), 0, 0), 0.1f, ColorRGBA32(0, 255, 0, 255));
        std::memcpy(items[i].matrix, kMeshIdentity, sizeof(items[i].matrix));
        items[i].mesh = &mesh;
    }
    items[2].transformType = 1; // ends the dynamic group; drawn alone
    m_Device->SetInverseScale(0.5f);
    Counters() = GfxDeviceStats::Counters();
    BatchRenderMeshes(items, 3, PositionColor(), true);
    EXPECT_EQ(Counters().batches, 1);
    EXPECT_EQ(Counters().drawCalls, 2);
    EXPECT_EQ(m_Device->GetBuiltinParamValues().GetInstanceVector().w, 0.5f);
}
