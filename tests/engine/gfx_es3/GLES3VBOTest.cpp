// The GL ES 3 mesh buffer over the pooled data buffers: pictures, ring positions, pool reuse and the draw counters.
#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/gfx/DynamicVBO.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GPUSkinningInfo.h"
#include "engine/gfx/GfxDeviceGLES.h"
#include "engine/gfx/GfxDeviceStats.h"
#include "engine/gfx/VertexData.h"
#include "engine/gfx/gles/DataBufferGLES30.h"
#include "engine/gfx/gles/DynamicGLES3VBO.h"
#include "engine/gfx/gles/GlesFunctions.h"
#include "engine/gfx/gles/GLES3VBO.h"
#include "engine/gfx/gles/GlesVertexAttribs.h"
#include "tests/engine/gfx_es3/Gles3TestContext.h"
#include "tests/support/LogCapture.h"

namespace {

constexpr int kVboTarget = 16;
const float kVboIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

struct Es3Vertex {
    float position[3];
    uint8_t color[4];
};

// Position in stream 0 and colour in stream 1, so a draw reads two GL buffers.
VertexDataRecord TwoStreamRecord(const std::vector<uint8_t>& data, int count) {
    VertexDataRecord record;
    record.channels[kShaderChannelVertex] = {0, 0, 0, 3};
    record.channels[kShaderChannelColor] = {1, 0, 2, 1};
    record.streams[0].channelMask = 1u << kShaderChannelVertex;
    record.streams[0].stride = 12;
    record.streams[1].channelMask = 1u << kShaderChannelColor;
    record.streams[1].offset = uint32_t(12 * count);
    record.streams[1].stride = 4;
    record.data = data.data();
    record.dataSize = int(data.size());
    record.vertexCount = count;
    return record;
}

std::vector<uint8_t> FullQuadData(const uint8_t color[4]) {
    const float corners[4][3] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    std::vector<uint8_t> data(4 * 12 + 4 * 4);
    std::memcpy(data.data(), corners, sizeof(corners));
    for (int i = 0; i < 4; ++i)
        std::memcpy(data.data() + 48 + i * 4, color, 4);
    return data;
}

VertexChannelBindings Es3PositionColorBindings() {
    VertexChannelBindings bindings;
    bindings.Bind(kShaderChannelVertex, 1);
    bindings.Bind(kShaderChannelColor, 2);
    return bindings;
}

class Gles3VboTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!MakeGles3TestContextCurrent())
            GTEST_SKIP() << "no surfaceless EGL with GL ES 3";
        m_SavedCaps = GetDeviceCaps();
        {
            LogCapture quiet;
            m_Device.reset(static_cast<GfxDeviceGLES*>(CreateGfxDeviceGLES(3)));
        }
        ASSERT_NE(m_Device, nullptr);
        while (glGetError() != GL_NO_ERROR) {
        }
        glGenTextures(1, &m_Target);
        glBindTexture(GL_TEXTURE_2D, m_Target);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kVboTarget, kVboTarget, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenFramebuffers(1, &m_Framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_Target, 0);
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        m_Device->SetViewport(0, 0, kVboTarget, kVboTarget);
        m_Device->SetWorldMatrix(kVboIdentity);
        m_Device->SetViewMatrix(kVboIdentity);
        m_Device->SetProjectionMatrix(Matrix4x4f());
    }
    void TearDown() override {
        if (m_Device) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glDeleteFramebuffers(1, &m_Framebuffer);
            glDeleteTextures(1, &m_Target);
        }
        m_Device.reset();
        if (!IsSkipped())
            GetDeviceCaps() = m_SavedCaps;
    }
    std::array<uint8_t, 4> CentrePixel() {
        std::array<uint8_t, 4> pixel{};
        glReadPixels(kVboTarget / 2, kVboTarget / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
        return pixel;
    }
    void EndFrames(int count) {
        for (int i = 0; i < count; ++i)
            GetDataBufferPoolGLES30().EndFrame();
    }

    std::unique_ptr<GfxDeviceGLES> m_Device;
    DeviceCaps m_SavedCaps;
    GLuint m_Target = 0, m_Framebuffer = 0;
};

} // namespace

TEST_F(Gles3VboTest, DeviceMakesGles3BuffersThatDrawFromTwoStreams) {
    VBO* vbo = m_Device->CreateVBO();
    ASSERT_NE(dynamic_cast<GLES3VBO*>(vbo), nullptr);
    const uint8_t green[4] = {0, 255, 0, 255};
    vbo->UpdateVertexData(TwoStreamRecord(FullQuadData(green), 4));
    const uint16_t triangles[6] = {0, 1, 2, 0, 2, 3};
    vbo->UpdateIndexData(IndexDataRecord{triangles, 6, 0});
    m_Device->GetFrameStats().ResetFrameCounters();
    vbo->DrawVBO(Es3PositionColorBindings(), 0, 6, kPrimitiveTriangles, 0, 4);
    EXPECT_EQ(CentrePixel(), (std::array<uint8_t, 4>{0, 255, 0, 255}));
    EXPECT_EQ(m_Device->GetFrameStats().GetCounters().drawCalls, 1);
    EXPECT_EQ(m_Device->GetFrameStats().GetCounters().triangles, 2);
    // Memory: two vertex streams and the indices.
    EXPECT_EQ(vbo->GetRuntimeMemorySize(), 48 + 16 + 12);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    m_Device->DeleteVBO(vbo);
}

TEST_F(Gles3VboTest, QuadsDrawWholeQuadsAndCustomIndicesDraw) {
    GLES3VBO vbo(*m_Device);
    const uint8_t red[4] = {255, 0, 0, 255};
    vbo.UpdateVertexData(TwoStreamRecord(FullQuadData(red), 4));
    const uint16_t quad[6] = {0, 1, 2, 3, 0, 1}; // one quad and two spare indices
    vbo.UpdateIndexData(IndexDataRecord{quad, 6, 0});
    m_Device->GetFrameStats().ResetFrameCounters();
    vbo.DrawVBO(Es3PositionColorBindings(), 0, 6, kPrimitiveQuads, 0, 4);
    EXPECT_EQ(CentrePixel(), (std::array<uint8_t, 4>{255, 0, 0, 255}));
    EXPECT_EQ(m_Device->GetFrameStats().GetCounters().triangles, 2);

    glClear(GL_COLOR_BUFFER_BIT);
    const uint16_t custom[6] = {0, 1, 2, 0, 2, 3};
    vbo.DrawCustomIndexed(Es3PositionColorBindings(), custom, 6, kPrimitiveTriangles, 0, 4, 4);
    EXPECT_EQ(CentrePixel(), (std::array<uint8_t, 4>{255, 0, 0, 255}));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    // An index range past the mesh's indices is refused, not read.
    LogCapture log;
    vbo.DrawVBO(Es3PositionColorBindings(), 4, 6, kPrimitiveTriangles, 0, 4);
    EXPECT_NE(log.Text().find("index range"), std::string::npos);

    // The static position stream keeps its copy: the CPU may write it (a skin with blend shapes keeps the buffer).
    VertexStreamMapping mapping;
    EXPECT_EQ(vbo.GetVertexStreamMode(0), 0);
    EXPECT_TRUE(vbo.CanMapVertexStream(0));
    EXPECT_TRUE(vbo.MapVertexStream(mapping, 0));
    vbo.UnmapVertexStream(0);
    EXPECT_FALSE(vbo.CanMapVertexStream(2)) << "no such stream";
}

namespace {
// Every glVertexAttribPointer location and every GL_ARRAY_BUFFER binding of the draws under watch, in order.
std::vector<GLuint> g_PointedLocations;
std::vector<GLuint> g_ArrayBufferBinds;
void (*g_RealBindBuffer)(GLenum, GLuint) = nullptr;
void (*g_RealVertexAttribPointer)(GLuint, GLint, GLenum, GLboolean, GLsizei, const void*) = nullptr;
void WatchedBindBuffer(GLenum target, GLuint name) {
    if (target == GL_ARRAY_BUFFER)
        g_ArrayBufferBinds.push_back(name);
    g_RealBindBuffer(target, name);
}
void WatchedVertexAttribPointer(GLuint location, GLint size, GLenum type, GLboolean normalized, GLsizei stride,
                                const void* pointer) {
    g_PointedLocations.push_back(location);
    g_RealVertexAttribPointer(location, size, type, normalized, stride, pointer);
}
} // namespace

// Each draw points every attribute it feeds, the same mesh drawn again too; GL_ARRAY_BUFFER is bound only where the
// next attribute reads another buffer than the one before, and left bound after the draw.
TEST_F(Gles3VboTest, EachDrawPointsItsAttributesAndBindsOnlyANewArrayBuffer) {
    GLES3VBO vbo(*m_Device);
    const uint8_t green[4] = {0, 255, 0, 255};
    vbo.UpdateVertexData(TwoStreamRecord(FullQuadData(green), 4));
    const uint16_t triangles[6] = {0, 1, 2, 0, 2, 3};
    vbo.UpdateIndexData(IndexDataRecord{triangles, 6, 0});
    GlesFunctions& gl = GetGlesFunctions();
    g_RealBindBuffer = gl.BindBuffer;
    g_RealVertexAttribPointer = gl.VertexAttribPointer;
    gl.BindBuffer = &WatchedBindBuffer;
    gl.VertexAttribPointer = &WatchedVertexAttribPointer;
    g_PointedLocations.clear();
    g_ArrayBufferBinds.clear();
    vbo.DrawVBO(Es3PositionColorBindings(), 0, 6, kPrimitiveTriangles, 0, 4);
    vbo.DrawVBO(Es3PositionColorBindings(), 0, 6, kPrimitiveTriangles, 0, 4);
    gl.BindBuffer = g_RealBindBuffer;
    gl.VertexAttribPointer = g_RealVertexAttribPointer;
    // Position (location 0) from stream 0, colour (location 1) from stream 1, in each draw.
    EXPECT_EQ(g_PointedLocations, (std::vector<GLuint>{0, 1, 0, 1}));
    const GLuint positions = vbo.GetCurrentBuffer(0)->GetName();
    const GLuint colours = vbo.GetCurrentBuffer(1)->GetName();
    EXPECT_EQ(g_ArrayBufferBinds, (std::vector<GLuint>{positions, colours, positions, colours}));
    EXPECT_EQ(CentrePixel(), (std::array<uint8_t, 4>{0, 255, 0, 255}));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(Gles3VboTest, MappingAStreamInUseMovesAlongTheRingAndWraps) {
    GLES3VBO vbo(*m_Device);
    vbo.SetVertexStreamMode(1, 2);
    const uint8_t blue[4] = {0, 0, 255, 255};
    vbo.UpdateVertexData(TwoStreamRecord(FullQuadData(blue), 4));
    const uint16_t triangles[6] = {0, 1, 2, 0, 2, 3};
    vbo.UpdateIndexData(IndexDataRecord{triangles, 6, 0});
    EndFrames(2); // the fresh buffers are past any earlier use
    VertexStreamMapping mapping;

    // Not drawn yet: mapping writes the current buffer.
    ASSERT_TRUE(vbo.MapVertexStream(mapping, 1));
    vbo.UnmapVertexStream(1);
    EXPECT_EQ(vbo.GetRingPosition(1), 0);

    std::vector<unsigned> names;
    const uint8_t colours[4][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {255, 255, 0, 255}, {0, 255, 255, 255}};
    for (int round = 0; round < 4; ++round) {
        vbo.DrawVBO(Es3PositionColorBindings(), 0, 6, kPrimitiveTriangles, 0, 4);
        names.push_back(vbo.GetCurrentBuffer(1)->GetName());
        // Drawn in this frame: the next write goes to the next ring position.
        ASSERT_TRUE(vbo.MapVertexStream(mapping, 1));
        EXPECT_EQ(vbo.GetRingPosition(1), (round + 1) % 3) << round;
        for (int v = 0; v < 4; ++v)
            std::memcpy(static_cast<uint8_t*>(mapping.data) + v * 4, colours[round], 4);
        vbo.UnmapVertexStream(1);
        glClear(GL_COLOR_BUFFER_BIT);
        vbo.DrawVBO(Es3PositionColorBindings(), 0, 6, kPrimitiveTriangles, 0, 4);
        EXPECT_EQ(CentrePixel(), (std::array<uint8_t, 4>{colours[round][0], colours[round][1], colours[round][2], 255}))
            << round;
    }
    // Three distinct buffers, then back to the first.
    EXPECT_NE(names[0], names[1]);
    EXPECT_NE(names[1], names[2]);
    EXPECT_NE(names[0], names[2]);
    EXPECT_EQ(names[3], names[0]);
    // The static stream never moved.
    EXPECT_EQ(vbo.GetRingPosition(0), 0);

    // Two frames later the current buffer is no longer in use: mapping stays where it is.
    EndFrames(2);
    const int position = vbo.GetRingPosition(1);
    ASSERT_TRUE(vbo.MapVertexStream(mapping, 1));
    vbo.UnmapVertexStream(1);
    EXPECT_EQ(vbo.GetRingPosition(1), position);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    // New vertex data goes into the current ring position, which stays, and the draw reads it there.
    ASSERT_NE(position, 0);
    const uint8_t white[4] = {255, 255, 255, 255};
    vbo.UpdateVertexData(TwoStreamRecord(FullQuadData(white), 4));
    EXPECT_EQ(vbo.GetRingPosition(1), position);
    ASSERT_NE(vbo.GetCurrentBuffer(1), nullptr);
    glClear(GL_COLOR_BUFFER_BIT);
    vbo.DrawVBO(Es3PositionColorBindings(), 0, 6, kPrimitiveTriangles, 0, 4);
    EXPECT_EQ(CentrePixel(), (std::array<uint8_t, 4>{255, 255, 255, 255}));
}

// A device that maps buffers hands out the stream's current GL buffer itself, mapped until the stream is unmapped;
// one that does not hands out the CPU copy and uploads it. Either way the draw shows what was written.
TEST_F(Gles3VboTest, MappingAStreamMapsItsGLBufferWhenTheDeviceMapsBuffers) {
    for (const bool maps : {false, true}) {
        SCOPED_TRACE(maps ? "maps" : "copies");
        GetDeviceCaps().mapBuffersForDynamic = maps;
        GLES3VBO vbo(*m_Device);
        vbo.SetVertexStreamMode(1, 2);
        const uint8_t blue[4] = {0, 0, 255, 255};
        vbo.UpdateVertexData(TwoStreamRecord(FullQuadData(blue), 4));
        const uint16_t triangles[6] = {0, 1, 2, 0, 2, 3};
        vbo.UpdateIndexData(IndexDataRecord{triangles, 6, 0});
        VertexStreamMapping mapping;
        ASSERT_TRUE(vbo.MapVertexStream(mapping, 1));
        glBindBuffer(GL_ARRAY_BUFFER, vbo.GetCurrentBuffer(1)->GetName());
        GLint mapped = -1;
        glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_MAPPED, &mapped);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        EXPECT_EQ(mapped, maps ? GL_TRUE : GL_FALSE);
        const uint8_t yellow[4] = {255, 255, 0, 255};
        for (int v = 0; v < 4; ++v)
            std::memcpy(static_cast<uint8_t*>(mapping.data) + v * 4, yellow, 4);
        vbo.UnmapVertexStream(1);
        EXPECT_FALSE(vbo.IsVertexStreamMapped(1));
        glClear(GL_COLOR_BUFFER_BIT);
        vbo.DrawVBO(Es3PositionColorBindings(), 0, 6, kPrimitiveTriangles, 0, 4);
        EXPECT_EQ(CentrePixel(), (std::array<uint8_t, 4>{255, 255, 0, 255}));
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(Gles3VboTest, NewIndicesForAnIndexBufferInUseGoToAnotherBufferAndReleasedBuffersAreReused) {
    auto vbo = std::make_unique<GLES3VBO>(*m_Device);
    const uint8_t white[4] = {255, 255, 255, 255};
    vbo->UpdateVertexData(TwoStreamRecord(FullQuadData(white), 4));
    const uint16_t triangles[6] = {0, 1, 2, 0, 2, 3};
    vbo->UpdateIndexData(IndexDataRecord{triangles, 6, 0});
    EndFrames(2);
    const DataBufferGLES30* first = vbo->GetIndexBuffer();
    // Not used: rewritten in place.
    vbo->UpdateIndexData(IndexDataRecord{triangles, 6, 0});
    EXPECT_EQ(vbo->GetIndexBuffer(), first);
    vbo->DrawVBO(Es3PositionColorBindings(), 0, 6, kPrimitiveTriangles, 0, 4);
    vbo->UpdateIndexData(IndexDataRecord{triangles, 6, 0});
    EXPECT_NE(vbo->GetIndexBuffer(), first);

    // A deleted mesh's buffers wait until the GPU is done with them, then serve the next mesh of those sizes.
    vbo->DrawVBO(Es3PositionColorBindings(), 0, 6, kPrimitiveTriangles, 0, 4);
    DataBufferPoolGLES30& pool = GetDataBufferPoolGLES30();
    const size_t freeBefore = pool.GetFreeCount(0);
    vbo.reset();
    EndFrames(1);
    EXPECT_EQ(pool.GetFreeCount(0), freeBefore); // drawn in the previous frame: still pending
    EndFrames(1);
    EXPECT_EQ(pool.GetFreeCount(0), freeBefore + 2);
    GLES3VBO next(*m_Device);
    next.UpdateVertexData(TwoStreamRecord(FullQuadData(white), 4));
    EXPECT_EQ(pool.GetFreeCount(0), freeBefore); // both streams came from the free list
}

// A mesh sends its vertices again, without its indices, when a draw wants channels it had not uploaded (the shadow
// caster takes positions, the lit pass after it normals too): the indices given before still draw.
TEST_F(Gles3VboTest, NewVertexDataKeepsTheIndices) {
    GLES3VBO vbo(*m_Device);
    const uint8_t red[4] = {255, 0, 0, 255}, green[4] = {0, 255, 0, 255};
    vbo.UpdateVertexData(TwoStreamRecord(FullQuadData(red), 4));
    const uint16_t triangles[6] = {0, 1, 2, 0, 2, 3};
    vbo.UpdateIndexData(IndexDataRecord{triangles, 6, 0});
    vbo.DrawVBO(Es3PositionColorBindings(), 0, 6, kPrimitiveTriangles, 0, 4);
    EXPECT_EQ(CentrePixel(), (std::array<uint8_t, 4>{255, 0, 0, 255}));

    vbo.UpdateVertexData(TwoStreamRecord(FullQuadData(green), 4));
    ASSERT_NE(vbo.GetIndexBuffer(), nullptr);
    glClear(GL_COLOR_BUFFER_BIT);
    m_Device->GetFrameStats().ResetFrameCounters();
    vbo.DrawVBO(Es3PositionColorBindings(), 0, 6, kPrimitiveTriangles, 0, 4);
    EXPECT_EQ(CentrePixel(), (std::array<uint8_t, 4>{0, 255, 0, 255}));
    EXPECT_EQ(m_Device->GetFrameStats().GetCounters().drawCalls, 1);
    EXPECT_EQ(vbo.GetRuntimeMemorySize(), 48 + 16 + 12);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(Gles3VboTest, RecreateAfterAContextLossUploadsFromTheCopies) {
    GLES3VBO vbo(*m_Device);
    const uint8_t magenta[4] = {255, 0, 255, 255};
    vbo.UpdateVertexData(TwoStreamRecord(FullQuadData(magenta), 4));
    const uint16_t triangles[6] = {0, 1, 2, 0, 2, 3};
    vbo.UpdateIndexData(IndexDataRecord{triangles, 6, 0});
    vbo.Recreate();
    vbo.DrawVBO(Es3PositionColorBindings(), 0, 6, kPrimitiveTriangles, 0, 4);
    EXPECT_EQ(CentrePixel(), (std::array<uint8_t, 4>{255, 0, 255, 255}));

    // Through the device: the reload after a loss makes every listed buffer again from its copies, so it draws
    // without being asked.
    VBO* listed = m_Device->CreateVBO();
    listed->UpdateVertexData(TwoStreamRecord(FullQuadData(magenta), 4));
    listed->UpdateIndexData(IndexDataRecord{triangles, 6, 0});
    m_Device->ReloadResources();
    EXPECT_FALSE(listed->IsVertexBufferLost());
    // The reload of a GL ES 2 device marks its buffers lost; on GL ES 3 that leaves a buffer as it is.
    listed->MarkBuffersLost();
    EXPECT_FALSE(listed->IsVertexBufferLost());
    EXPECT_FALSE(listed->IsIndexBufferLost());
    EXPECT_EQ(GetDataBufferPoolGLES30().GetPendingCount(), 0u);
    glClear(GL_COLOR_BUFFER_BIT);
    listed->DrawVBO(Es3PositionColorBindings(), 0, 6, kPrimitiveTriangles, 0, 4);
    EXPECT_EQ(CentrePixel(), (std::array<uint8_t, 4>{255, 0, 255, 255}));
    m_Device->DeleteVBO(listed);
}

TEST_F(Gles3VboTest, AStreamPastTheRecordsDataStaysZeroed) {
    GetDeviceCaps().mapBuffersForDynamic = false; // the copy is what a mapping hands out
    GLES3VBO vbo(*m_Device);
    const uint8_t green[4] = {0, 255, 0, 255};
    std::vector<uint8_t> data = FullQuadData(green);
    VertexDataRecord record = TwoStreamRecord(data, 4);
    record.dataSize = 48 + 8; // the colour stream is cut short
    LogCapture log;
    vbo.UpdateVertexData(record);
    EXPECT_NE(log.Text().find("passes the end"), std::string::npos);
    VertexStreamMapping mapping;
    ASSERT_TRUE(vbo.MapVertexStream(mapping, 1));
    const auto* colours = static_cast<const uint8_t*>(mapping.data);
    EXPECT_EQ(std::vector<uint8_t>(colours, colours + 16), std::vector<uint8_t>(16, 0));
    vbo.UnmapVertexStream(1);
}

namespace {
struct ChunkVertex3 {
    float position[3];
    uint8_t color[4];
};
// Writes `count` vertices of one colour at the given corners (cycled) into a chunk of `mode`.
void FillChunk(DynamicVBO& dynamic, int mode, const std::vector<std::array<float, 2>>& corners, int indexCount,
               const std::vector<uint16_t>& indices, const uint8_t color[4]) {
    void* vertices = nullptr;
    void* out = nullptr;
    const uint32_t mask = 1u << kShaderChannelVertex | 1u << kShaderChannelColor;
    ASSERT_TRUE(dynamic.GetChunk(mask, int(corners.size()), indexCount, mode, vertices, out));
    auto* v = static_cast<ChunkVertex3*>(vertices);
    for (size_t i = 0; i < corners.size(); ++i)
        v[i] = ChunkVertex3{{corners[i][0], corners[i][1], 0}, {color[0], color[1], color[2], color[3]}};
    if (!indices.empty())
        std::memcpy(out, indices.data(), indices.size() * 2);
    dynamic.ReleaseChunk(int(corners.size()), int(indices.size()));
}
} // namespace

// After a loss the device's buffer recreation takes in its dynamic buffer too: the pooled chunk buffer (a dead
// name by then) is dropped, and the next chunk is served from a new one.
TEST_F(Gles3VboTest, RecreatingTheDevicesBuffersDropsTheDynamicBuffersChunkBuffers) {
    auto& dynamic = static_cast<DynamicGLES3VBO&>(m_Device->GetDynamicVBO());
    std::vector<std::array<float, 2>> many;
    for (int q = 0; q < 100; ++q)
        for (const auto& corner : {std::array<float, 2>{-1, -1}, {1, -1}, {1, 1}, {-1, 1}})
            many.push_back(corner);
    const uint8_t magenta[4] = {255, 0, 255, 255};
    FillChunk(dynamic, 2, many, 0, {}, magenta);
    ASSERT_NE(dynamic.GetChunkVertexBuffer(), nullptr);
    m_Device->RecreateAllBuffers();
    EXPECT_EQ(dynamic.GetChunkVertexBuffer(), nullptr);
    FillChunk(dynamic, 2, many, 0, {}, magenta);
    dynamic.DrawChunk(Es3PositionColorBindings());
    EXPECT_EQ(CentrePixel(), (std::array<uint8_t, 4>{255, 0, 255, 255}));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(Gles3VboTest, ChunkDrawsCountPrimitivesByRenderMode) {
    DynamicVBO& dynamic = m_Device->GetDynamicVBO();
    ASSERT_NE(dynamic_cast<DynamicGLES3VBO*>(&dynamic), nullptr);
    const uint8_t white[4] = {255, 255, 255, 255};
    struct Case {
        int mode;
        int vertices;
        std::vector<uint16_t> indices;
        int calls;
        int primitives;
    };
    const Case cases[] = {
        {1, 10, {}, 1, 8},       // strip of 10 vertices
        {2, 8, {}, 1, 4},        // two quads
        {3, 4, {0, 1}, 1, 0},    // an indexed strip of 2 indices
        {0, 3, {0, 1, 2}, 1, 1}, // triangles
        {4, 2, {0, 1}, 1, 2},    // lines
        {0, 0, {}, 0, 0},        // nothing written: nothing drawn or counted
    };
    for (const Case& c : cases) {
        std::vector<std::array<float, 2>> corners;
        for (int i = 0; i < c.vertices; ++i)
            corners.push_back({float(i % 2), float(i / 2 % 2)});
        FillChunk(dynamic, c.mode, corners, int(c.indices.size()), c.indices, white);
        m_Device->GetFrameStats().ResetFrameCounters();
        dynamic.DrawChunk(Es3PositionColorBindings());
        EXPECT_EQ(m_Device->GetFrameStats().GetCounters().drawCalls, c.calls) << c.mode << " " << c.vertices;
        EXPECT_EQ(m_Device->GetFrameStats().GetCounters().triangles, c.primitives) << c.mode << " " << c.vertices;
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// After a chunk draw leaves attribute arrays enabled, the dynamic buffer's reset disables every one and forgets the
// mask, so the next draw enables what it needs again.
TEST_F(Gles3VboTest, ResettingTheVertexAttribStateDisablesEveryArray) {
    auto& dynamic = static_cast<DynamicGLES3VBO&>(m_Device->GetDynamicVBO());
    const uint8_t white[4] = {255, 255, 255, 255};
    FillChunk(dynamic, 0, {{0, 0}, {1, 0}, {0, 1}}, 3, {0, 1, 2}, white);
    dynamic.DrawChunk(Es3PositionColorBindings());
    ASSERT_NE(m_Device->VertexAttribRecord().enabled, 0u);
    dynamic.ResetVertexAttribState();
    EXPECT_EQ(m_Device->VertexAttribRecord().enabled, 0u);
    EXPECT_EQ(m_Device->VertexAttribRecord().known, 0u);
    GLint count = 0;
    glGetIntegerv(GL_MAX_VERTEX_ATTRIBS, &count);
    for (GLuint location = 0; location < GLuint(std::min(count, 11)); ++location) {
        GLint on = 1;
        glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &on);
        EXPECT_EQ(on, 0) << location;
    }
}

TEST_F(Gles3VboTest, QuadChunksDrawEveryQuadAndLargeChunksUsePooledBuffers) {
    DynamicVBO& dynamic = m_Device->GetDynamicVBO();
    auto& gles3 = static_cast<DynamicGLES3VBO&>(dynamic);
    const uint8_t green[4] = {0, 255, 0, 255};
    // Two quads: the left and the right half of the target.
    const std::vector<std::array<float, 2>> halves = {{-1, -1}, {0, -1}, {0, 1}, {-1, 1},
                                                      {0, -1},  {1, -1}, {1, 1}, {0, 1}};
    FillChunk(dynamic, 2, halves, 0, {}, green);
    EXPECT_EQ(gles3.GetChunkVertexBuffer(), nullptr); // 128 bytes: client memory
    dynamic.DrawChunk(Es3PositionColorBindings());
    std::array<uint8_t, 4> left{}, right{};
    glReadPixels(2, kVboTarget / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, left.data());
    glReadPixels(kVboTarget - 3, kVboTarget / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, right.data());
    EXPECT_EQ(left, (std::array<uint8_t, 4>{0, 255, 0, 255}));
    EXPECT_EQ(right, (std::array<uint8_t, 4>{0, 255, 0, 255}));

    // 100 quads (6400 bytes) go through a pool buffer and still draw.
    glClear(GL_COLOR_BUFFER_BIT);
    std::vector<std::array<float, 2>> many;
    for (int q = 0; q < 100; ++q)
        for (const auto& corner : {std::array<float, 2>{-1, -1}, {1, -1}, {1, 1}, {-1, 1}})
            many.push_back(corner);
    const uint8_t red[4] = {255, 0, 0, 255};
    FillChunk(dynamic, 2, many, 0, {}, red);
    EXPECT_NE(gles3.GetChunkVertexBuffer(), nullptr);
    dynamic.DrawChunk(Es3PositionColorBindings());
    EXPECT_EQ(CentrePixel(), (std::array<uint8_t, 4>{255, 0, 0, 255}));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// On a device that maps buffers, a chunk of 1024 bytes or more is written straight into a mapped pool buffer (small
// ones too with the map-small-buffers flag; none with the flag that refuses mapped chunks); elsewhere the chunk is
// written into the CPU arrays. Every way draws what was written.
TEST_F(Gles3VboTest, LargeChunksAreWrittenIntoAMappedBufferWhereTheDeviceMapsBuffers) {
    DynamicVBO& dynamic = m_Device->GetDynamicVBO();
    auto& gles3 = static_cast<DynamicGLES3VBO&>(dynamic);
    std::vector<std::array<float, 2>> many;
    for (int q = 0; q < 100; ++q) // 400 vertices, 6400 bytes
        for (const auto& corner : {std::array<float, 2>{-1, -1}, {1, -1}, {1, 1}, {-1, 1}})
            many.push_back(corner);
    const std::vector<std::array<float, 2>> one = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}; // 64 bytes
    const struct {
        bool maps, small, refused;
        const std::vector<std::array<float, 2>>* corners;
        bool mapped;
    } cases[] = {
        {true, false, false, &many, true}, {false, false, false, &many, false}, {true, false, true, &many, false},
        {true, false, false, &one, false}, {true, true, false, &one, true},
    };
    const uint8_t blue[4] = {0, 0, 255, 255};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.corners->size()) + " vertices, maps " + std::to_string(c.maps) + " small " +
                     std::to_string(c.small) + " refused " + std::to_string(c.refused));
        GetDeviceCaps().mapBuffersForDynamic = c.maps;
        GetDeviceCaps().dynamicBufferFlagA = c.small;
        GetDeviceCaps().dynamicBufferFlagB = c.refused;
        void* vertices = nullptr;
        void* indices = nullptr;
        const uint32_t mask = 1u << kShaderChannelVertex | 1u << kShaderChannelColor;
        ASSERT_TRUE(dynamic.GetChunk(mask, int(c.corners->size()), 0, 2, vertices, indices));
        const DataBufferGLES30* buffer = gles3.GetChunkVertexBuffer();
        GLint mapped = GL_FALSE;
        if (buffer != nullptr) {
            glBindBuffer(GL_ARRAY_BUFFER, buffer->GetName());
            glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_MAPPED, &mapped);
            glBindBuffer(GL_ARRAY_BUFFER, 0);
        }
        EXPECT_EQ(mapped == GL_TRUE, c.mapped);
        auto* v = static_cast<ChunkVertex3*>(vertices);
        for (size_t i = 0; i < c.corners->size(); ++i)
            v[i] = ChunkVertex3{{(*c.corners)[i][0], (*c.corners)[i][1], 0}, {blue[0], blue[1], blue[2], blue[3]}};
        dynamic.ReleaseChunk(int(c.corners->size()), 0);
        glClear(GL_COLOR_BUFFER_BIT);
        dynamic.DrawChunk(Es3PositionColorBindings());
        EXPECT_EQ(CentrePixel(), (std::array<uint8_t, 4>{0, 0, 255, 255}));
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// GPU skinning with a mesh buffer as destination writes the stream's transform-feedback buffer; skinning again
// after the buffer was drawn in this frame writes the next ring buffer instead.
TEST_F(Gles3VboTest, SkinningIntoAMeshBufferWritesItsTransformFeedbackRing) {
    constexpr int kVerts = 3;
    struct SkinnedVertex {
        float pos[3], normal[3], tangent[4];
    };
    std::vector<SkinnedVertex> source(kVerts);
    for (int v = 0; v < kVerts; ++v)
        source[v] = {{float(v), 2.0f * float(v), 0.5f}, {0, 1, 0}, {1, 0, 0, 1}};
    VertexDataRecord record;
    record.channels[kShaderChannelVertex] = {0, 0, 0, 3};
    record.channels[kShaderChannelNormal] = {0, 12, 0, 3};
    record.channels[kShaderChannelTangent] = {0, 24, 0, 4};
    record.streams[0].channelMask = 1u | 1u << 1 | 1u << 5;
    record.streams[0].stride = sizeof(SkinnedVertex);
    record.vertexCount = kVerts; // no data: the skinning fills it
    VBO* vbo = m_Device->CreateVBO();
    vbo->SetVertexStreamMode(0, 2);
    vbo->UpdateVertexData(record);
    auto* mesh = static_cast<GLES3VBO*>(vbo);

    GPUSkinningInfo* info = m_Device->CreateGPUSkinningInfo();
    ASSERT_NE(info, nullptr);
    info->SetVertexCount(kVerts);
    info->SetChannelMask(record.streams[0].channelMask);
    info->SetStride(int(sizeof(SkinnedVertex)));
    info->SetBonesPerVertex(1);
    info->SetDestVBO(vbo);
    const int32_t boneOfVertex[kVerts] = {0, 0, 0};
    m_Device->UpdateSkinSourceData(info, source.data(), boneOfVertex, true);
    Matrix4x4f bone;
    float* m = bone.GetPtr();
    std::memset(m, 0, 64);
    m[0] = m[5] = m[10] = m[15] = 1;
    m[12] = 10, m[13] = 20, m[14] = 30;
    m_Device->UpdateSkinBonePoses(info, 1, &bone);
    m_Device->SkinOnGPU(info, true);
    const DataBufferGLES30* first = mesh->GetCurrentBuffer(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetBindingClass(), 2);

    auto readPositions = [&](const DataBufferGLES30* buffer) {
        std::vector<float> values(kVerts * 10);
        glBindBuffer(GL_COPY_READ_BUFFER, buffer->GetName());
        const void* mapped = glMapBufferRange(GL_COPY_READ_BUFFER, 0, GLsizeiptr(values.size() * 4), GL_MAP_READ_BIT);
        if (mapped != nullptr)
            std::memcpy(values.data(), mapped, values.size() * 4);
        glUnmapBuffer(GL_COPY_READ_BUFFER);
        glBindBuffer(GL_COPY_READ_BUFFER, 0);
        return values;
    };
    std::vector<float> out = readPositions(first);
    for (int v = 0; v < kVerts; ++v) {
        EXPECT_NEAR(out[v * 10 + 0], float(v) + 10, 1e-4f) << v;
        EXPECT_NEAR(out[v * 10 + 1], 2.0f * float(v) + 20, 1e-4f) << v;
        EXPECT_NEAR(out[v * 10 + 2], 30.5f, 1e-4f) << v;
    }

    // Drawn this frame: the next skin goes to another buffer of the ring.
    const uint16_t triangle[3] = {0, 1, 2};
    vbo->UpdateIndexData(IndexDataRecord{triangle, 3, 0});
    VertexChannelBindings bindings;
    bindings.Bind(kShaderChannelVertex, 1);
    vbo->DrawVBO(bindings, 0, 3, kPrimitiveTriangles, 0, 3);
    m_Device->SkinOnGPU(info, true);
    EXPECT_EQ(mesh->GetRingPosition(0), 1);
    EXPECT_NE(mesh->GetCurrentBuffer(0), first);
    out = readPositions(mesh->GetCurrentBuffer(0));
    EXPECT_NEAR(out[10], 11.0f, 1e-4f);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    m_Device->DeleteGPUSkinningInfo(info);
    m_Device->DeleteVBO(vbo);
}
