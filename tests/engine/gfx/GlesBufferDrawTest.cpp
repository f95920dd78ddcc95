// The GL ES 2 device's buffer draws, uniform reflection and value cache, and software decompression, on Mesa.
#include <algorithm>
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/gfx/ShaderPropertyNames.h"
#include "engine/core/memory/MemoryManager.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxDeviceGLES.h"
#include "engine/gfx/GfxDeviceStats.h"
#include "engine/gfx/GpuProgram.h"
#include "engine/gfx/MaterialPropertyBlock.h"
#include "engine/gfx/TextureFormats.h"
#include "engine/gfx/VertexData.h"
#include "engine/gfx/gles/DynamicGLES2VBO.h"
#include "engine/gfx/gles/GLES2VBO.h"
#include "engine/gfx/gles/GlesCaps.h"
#include "engine/gfx/gles/GlesFunctions.h"
#include "engine/gfx/gles/GlesTextures.h"
#include "engine/gfx/gles/GlesVertexAttribs.h"
#include "engine/gfx/gles/GlslGpuProgramGLES.h"
#include "tests/engine/gfx/GlesCallLog.h"
#include "tests/engine/gfx/GlesTestContext.h"
#include "tests/support/LogCapture.h"

namespace {

constexpr int kBufTarget = 32;
const float kBufIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Property IDs for the test: consecutive numbers by first use.
int32_t TestPropertyID(const char* name) {
    static std::map<std::string, int32_t> ids;
    return ids.emplace(name, int32_t(ids.size()) + 1).first->second;
}

// A chunk vertex: position and colour (the chunk's default layout for channels 0 and 2).
struct ChunkVertex {
    float position[3];
    uint8_t color[4];
};
static_assert(sizeof(ChunkVertex) == 16);

VertexChannelBindings PositionColorBindings() {
    VertexChannelBindings bindings;
    bindings.Bind(kShaderChannelVertex, 1);
    bindings.Bind(kShaderChannelColor, 2);
    return bindings;
}

// A strict GL ES 2 device drawing into a 32 x 32 RGBA texture of its own.
class GlesBufferTest : public GlesDeviceTest {
protected:
    void SetUp() override {
        GlesDeviceTest::SetUp();
        if (IsSkipped())
            return;
        Tincture::SetPropertyNameInitFunction(&TestPropertyID);
        // Errors an earlier test left in the shared context are not this test's.
        while (glGetError() != GL_NO_ERROR) {
        }
        glGenTextures(1, &m_Target);
        glBindTexture(GL_TEXTURE_2D, m_Target);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kBufTarget, kBufTarget, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenFramebuffers(1, &m_Framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_Target, 0);
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
        ClearTarget();
        m_Device->SetViewport(0, 0, kBufTarget, kBufTarget);
        m_Device->SetWorldMatrix(kBufIdentity);
        m_Device->SetViewMatrix(kBufIdentity);
        m_Device->SetProjectionMatrix(Matrix4x4f());
    }
    void TearDown() override {
        if (m_Device) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glDeleteFramebuffers(1, &m_Framebuffer);
            glDeleteTextures(1, &m_Target);
        }
        Tincture::SetPropertyNameInitFunction(nullptr);
        GlesDeviceTest::TearDown();
    }
    void ClearTarget() {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    std::vector<uint8_t> ReadTarget() {
        std::vector<uint8_t> pixels(kBufTarget * kBufTarget * 4);
        glReadPixels(0, 0, kBufTarget, kBufTarget, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }
    // Draws a full-target quad of one colour through a chunk of `mode` (0 indexed triangles, 1 strip, 2 quads).
    void DrawChunkQuad(DynamicGLES2VBO& dynamic, int mode, const uint8_t color[4], int extraVertices = 0) {
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        static const int kStripOrder[4] = {0, 1, 3, 2};
        const uint32_t mask = 1u << kShaderChannelVertex | 1u << kShaderChannelColor;
        const int vertexCount = 4 + extraVertices;
        void* vertices = nullptr;
        void* indices = nullptr;
        ASSERT_TRUE(dynamic.GetChunk(mask, vertexCount, mode == 0 ? 6 : 0, mode, vertices, indices));
        auto* out = static_cast<ChunkVertex*>(vertices);
        for (int i = 0; i < vertexCount; ++i) {
            const int corner = mode == 1 ? kStripOrder[i % 4] : i % 4;
            out[i] = ChunkVertex{{corners[corner][0], corners[corner][1], 0}, {color[0], color[1], color[2], color[3]}};
        }
        if (mode == 0) {
            const uint16_t quad[6] = {0, 1, 2, 0, 2, 3};
            std::memcpy(indices, quad, sizeof(quad));
        }
        dynamic.ReleaseChunk(vertexCount, mode == 0 ? 6 : 0);
        dynamic.DrawChunk(PositionColorBindings());
    }

    // Writes a chunk of `mode` with four zeroed positions and six zero indices; `vertices` and `indices` get where.
    static void WriteZeroChunk(DynamicGLES2VBO& dynamic, int mode, void*& vertices, void*& indices) {
        ASSERT_TRUE(dynamic.GetChunk(1u << kShaderChannelVertex, 4, 6, mode, vertices, indices));
        std::memset(vertices, 0, 48);
        std::memset(indices, 0, 12);
        dynamic.ReleaseChunk(4, 6);
    }
    // Makes `program` the device's fragment program with `params` and the prepared `values`.
    void SetFragmentProgram(GpuProgram* program, const GpuProgramParameters& params, const std::vector<uint8_t>& values) {
        GpuProgram* programs[kShaderTypeCount] = {nullptr, program};
        const GpuProgramParameters* paramList[kShaderTypeCount] = {nullptr, &params};
        const uint8_t* buffers[kShaderTypeCount] = {nullptr, values.data()};
        m_Device->SetShadersThreadable(nullptr, programs, paramList, buffers);
    }

    GLuint m_Target = 0, m_Framebuffer = 0;
};

const char* const kUniformProgram = "!!GLES\n"
                                    "#ifdef VERTEX\n"
                                    "attribute vec4 _glesVertex;\n"
                                    "uniform mat4 glstate_matrix_mvp;\n"
                                    "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }\n"
                                    "#endif\n"
                                    "#ifdef FRAGMENT\n"
                                    "struct LightGLES { vec4 diffuse; };\n"
                                    "uniform LightGLES _glesLightSource[2];\n"
                                    "uniform vec4 _Color;\n"
                                    "uniform float _Gloss;\n"
                                    "uniform ivec2 _Count;\n"
                                    "uniform vec4 _Lights[3];\n"
                                    "uniform vec4 _Tint[1];\n"
                                    "uniform vec4 glstate_lightmodel_ambient;\n"
                                    "uniform sampler2D _MainTex;\n"
                                    "void main() {\n"
                                    "  gl_FragColor = _Color * _Gloss + float(_Count.x + _Count.y) * _Lights[0]\n"
                                    "    + _Lights[1] + _Lights[2] + _Tint[0] + glstate_lightmodel_ambient\n"
                                    "    + _glesLightSource[1].diffuse + texture2D(_MainTex, vec2(0.5));\n"
                                    "}\n"
                                    "#endif\n";

// Prepared values: every parameter gets the value of its own entry in the table (name ID -> 16 floats).
struct PreparedTable {
    std::map<int, std::vector<float>> values;
    static int Lookup(void* context, int nameID, int wanted, float* out) {
        auto& table = static_cast<PreparedTable*>(context)->values;
        auto found = table.find(nameID);
        if (found == table.end())
            return 0;
        std::copy(found->second.begin(), found->second.end(), out);
        return wanted;
    }
};

} // namespace

TEST_F(GlesBufferTest, ReflectionDescribesTheProgramsUniforms) {
    GpuProgramCreateInfo output;
    std::unique_ptr<GpuProgram> created(m_Device->CreateGpuProgram(kUniformProgram, output));
    ASSERT_NE(created, nullptr);
    ASSERT_TRUE(created->IsSupported());
    const GLuint gl = static_cast<GlslGpuProgramGLES&>(*created).GetGLProgram();
    const GpuProgramParameters& params = output.GetParameters();

    struct Expected {
        const char* name;   // registered name
        const char* glName; // the uniform GL knows
        int type, rows, columns;
    };
    const Expected table[] = {
        {"_Color", "_Color", 0, 1, 4},       {"_Gloss", "_Gloss", 0, 1, 1},       {"_Count", "_Count", 1, 1, 2},
        {"_Lights0", "_Lights[0]", 0, 1, 4}, {"_Lights1", "_Lights[1]", 0, 1, 4}, {"_Lights2", "_Lights[2]", 0, 1, 4},
        {"_Tint0", "_Tint[0]", 0, 1, 4},
    };
    for (const Expected& e : table) {
        SCOPED_TRACE(e.name);
        const GpuProgramParameters::ValueParameter* p = params.FindParam(TestPropertyID(e.name));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->location, glGetUniformLocation(gl, e.glName));
        EXPECT_EQ(p->type, e.type);
        EXPECT_EQ(p->rows, e.rows);
        EXPECT_EQ(p->columns, e.columns);
    }
    // Built-ins carry their table index with a flag; the fixed-function light uniform registers under the engine's
    // light colour; the per-object matrix fills its table entry instead of becoming a value parameter.
    EXPECT_NE(params.FindParam(GpuProgramParameters::kBuiltinVectorFlag | 32), nullptr);
    EXPECT_NE(params.FindParam(GpuProgramParameters::kBuiltinVectorFlag | 1), nullptr); // tavro_LightColor1
    EXPECT_EQ(params.GetBuiltinObjectParam(0).location, glGetUniformLocation(gl, "glstate_matrix_mvp"));
    EXPECT_EQ(params.GetBuiltinObjectParam(1).location, -1);
    ASSERT_EQ(params.GetTextureParams().size(), 1u);
    EXPECT_EQ(params.GetTextureParams()[0].nameID, TestPropertyID("_MainTex"));
    EXPECT_EQ(params.GetTextureParams()[0].dimension, 2);
    EXPECT_EQ(params.GetTextureParams()[0].unit, 0);
    // Single vectors of 16 bytes each (the light array may report its unused element too) and one texture of 80.
    EXPECT_GE(params.GetValueParams().size(), 9u);
    EXPECT_EQ(params.GetValuesSize(), int(params.GetValueParams().size()) * 16 + 80);
}

TEST_F(GlesBufferTest, ValueCacheSkipsUnchangedUploadsAcrossDraws) {
    GpuProgramCreateInfo output;
    std::unique_ptr<GpuProgram> created(m_Device->CreateGpuProgram(kUniformProgram, output));
    ASSERT_TRUE(created && created->IsSupported());
    GpuProgramParameters& params = output.GetParameters();
    PreparedTable prepared;
    prepared.values[TestPropertyID("_Color")] = {0.25f, 0.5f, 0.75f, 1.0f};
    prepared.values[TestPropertyID("_Count")] = {1.9f, -1.9f, 0, 0};
    std::vector<uint8_t> values;
    params.PrepareValues(values, &PreparedTable::Lookup, &prepared);
    GpuProgram* programs[kShaderTypeCount] = {nullptr, created.get()};
    const GpuProgramParameters* paramList[kShaderTypeCount] = {nullptr, &params};
    const uint8_t* buffers[kShaderTypeCount] = {nullptr, values.data()};
    m_Device->SetShadersThreadable(nullptr, programs, paramList, buffers);

    DynamicGLES2VBO& dynamic = m_Device->GetDynamicVBOGLES();
    const uint8_t white[4] = {255, 255, 255, 255};
    GlesCallLog log;
    DrawChunkQuad(dynamic, 0, white);
    const int firstVectors = log.Count("Uniform4fv") + log.Count("Uniform1fv") + log.Count("Uniform2iv");
    EXPECT_EQ(firstVectors, int(params.GetValueParams().size())); // every single vector once
    EXPECT_EQ(log.Count("UniformMatrix4fv"), 1);

    // The same values again: no vector upload, and only the one per-object matrix the program uses.
    log.Clear();
    m_Device->SetShadersThreadable(nullptr, programs, paramList, buffers);
    DrawChunkQuad(dynamic, 0, white);
    EXPECT_EQ(log.Count("Uniform4fv") + log.Count("Uniform1fv") + log.Count("Uniform2iv"), 0);
    EXPECT_EQ(log.Count("UniformMatrix4fv"), 1);
    EXPECT_EQ(log.Count("DrawElements"), 1);

    // One changed value: one upload.
    prepared.values[TestPropertyID("_Color")] = {1, 0, 0, 1};
    params.PrepareValues(values, &PreparedTable::Lookup, &prepared);
    buffers[1] = values.data();
    m_Device->SetShadersThreadable(nullptr, programs, paramList, buffers);
    log.Clear();
    DrawChunkQuad(dynamic, 0, white);
    EXPECT_EQ(log.Count("Uniform4fv"), 1);

    // Integers are truncated toward zero.
    GLint count[2] = {};
    glGetUniformiv(static_cast<GlslGpuProgramGLES&>(*created).GetGLProgram(),
                   params.FindParam(TestPropertyID("_Count"))->location, count);
    EXPECT_EQ(count[0], 1);
    EXPECT_EQ(count[1], -1);
}

// A built-in value parameter takes the value prepared with the shaders, not the device's value at the draw.
TEST_F(GlesBufferTest, BuiltinValuesComeAsTheyWerePrepared) {
    GpuProgramCreateInfo output;
    std::unique_ptr<GpuProgram> created(m_Device->CreateGpuProgram(kUniformProgram, output));
    ASSERT_TRUE(created && created->IsSupported());
    GpuProgramParameters& params = output.GetParameters();
    const int32_t ambientID = GpuProgramParameters::kBuiltinVectorFlag | 32; // glstate_lightmodel_ambient
    const GpuProgramParameters::ValueParameter* ambient = params.FindParam(ambientID);
    ASSERT_NE(ambient, nullptr);
    PreparedTable prepared;
    prepared.values[ambientID] = {0.25f, 0.5f, 0.75f, 1.0f};
    std::vector<uint8_t> values;
    params.PrepareValues(values, &PreparedTable::Lookup, &prepared);
    SetFragmentProgram(created.get(), params, values);
    m_Device->GetBuiltinParamValues().SetVector(32, 1.0f, 0.0f, 0.0f, 1.0f); // changed after the shaders were set
    DrawChunkQuad(m_Device->GetDynamicVBOGLES(), 0, std::array<uint8_t, 4>{0, 0, 0, 255}.data());
    GLfloat uploaded[4] = {};
    glGetUniformfv(static_cast<GlslGpuProgramGLES&>(*created).GetGLProgram(), ambient->location, uploaded);
    EXPECT_EQ(uploaded[0], 0.25f);
    EXPECT_EQ(uploaded[2], 0.75f);
}

TEST(GlesUniformConversion, FloatToIntIsDefinedForEveryInput) {
    const struct {
        float in;
        int32_t out;
    } table[] = {
        {1.9f, 1},
        {-1.9f, -1},
        {0.0f, 0},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {std::numeric_limits<float>::infinity(), std::numeric_limits<int32_t>::max()},
        {-std::numeric_limits<float>::infinity(), std::numeric_limits<int32_t>::min()},
        {3e9f, std::numeric_limits<int32_t>::max()},
        {-3e9f, std::numeric_limits<int32_t>::min()},
    };
    for (const auto& row : table)
        EXPECT_EQ(TruncateFloatToInt(row.in), row.out) << row.in;
}

TEST_F(GlesBufferTest, PropertyBlockValuesReachTheProgramOnceAndAreDropped) {
    GpuProgramCreateInfo output;
    std::unique_ptr<GpuProgram> created(m_Device->CreateGpuProgram(kUniformProgram, output));
    ASSERT_TRUE(created && created->IsSupported());
    GpuProgramParameters& params = output.GetParameters();
    std::vector<uint8_t> values;
    params.PrepareValues(values, nullptr, nullptr);
    GpuProgram* programs[kShaderTypeCount] = {nullptr, created.get()};
    const GpuProgramParameters* paramList[kShaderTypeCount] = {nullptr, &params};
    const uint8_t* buffers[kShaderTypeCount] = {nullptr, values.data()};
    m_Device->SetShadersThreadable(nullptr, programs, paramList, buffers);

    MaterialPropertyBlock::Property records[2];
    MaterialPropertyBlock::Property& color = records[0];
    color.nameID = TestPropertyID("_Tint0");
    color.rows = 1;
    color.columns = 4;
    color.offset = 0;
    // An entry whose values would run past the block's values is skipped, not read.
    MaterialPropertyBlock::Property& beyond = records[1];
    beyond = color;
    beyond.nameID = TestPropertyID("_Color");
    beyond.offset = 2;
    float blockValues[4] = {0.5f, 0.25f, 0.125f, 1.0f};
    m_Device->SetMaterialProperties(MaterialPropertyBlock(records, 2, blockValues, 4));
    DrawChunkQuad(m_Device->GetDynamicVBOGLES(), 0, std::array<uint8_t, 4>{0, 0, 0, 255}.data());
    EXPECT_TRUE(m_Device->GetMaterialProperties().IsEmpty());
    GLfloat tint[4] = {};
    const GLuint gl = static_cast<GlslGpuProgramGLES&>(*created).GetGLProgram();
    glGetUniformfv(gl, params.FindParam(TestPropertyID("_Tint0"))->location, tint);
    EXPECT_EQ(tint[0], 0.5f);
    GLfloat colorValue[4] = {};
    glGetUniformfv(gl, params.FindParam(TestPropertyID("_Color"))->location, colorValue);
    EXPECT_EQ(colorValue[0], 0.0f);
}

// Dynamic chunks drawn in every render mode that covers the target, through GL buffer rings and client memory,
// then read back.
TEST_F(GlesBufferTest, DynamicChunksDrawAndReadBack) {
    struct Case {
        bool clientMemory;
        int mode;
        int extraVertices; // quads: vertices past the last whole quad, never drawn
        int triangles;
        bool shared = false; // one buffer per target in map mode (mapped where the driver maps buffers)
    };
    const Case cases[] = {
        {false, 0, 0, 2}, {false, 1, 0, 2}, {false, 2, 0, 2},       {false, 2, 2, 2},
        {true, 0, 0, 2},  {true, 1, 0, 2},  {true, 2, 3, 2},        {false, 0, 0, 2, true},
        {false, 2, 0, 2, true},
    };
    DeviceCaps& caps = GetDeviceCaps();
    const DeviceCaps saved = caps;
    GlesEntryPoints* entries = const_cast<GlesEntryPoints*>(GetActiveGlesEntryPoints());
    ASSERT_NE(entries, nullptr);
    void* const realMap = entries->MapBufferOES;
    static void* s_RealMap = nullptr;
    static int s_Maps = 0;
    s_RealMap = realMap;
    if (realMap != nullptr)
        entries->MapBufferOES = reinterpret_cast<void*>(+[](GLenum target, GLenum access) -> void* {
            ++s_Maps;
            return reinterpret_cast<void* (*)(GLenum, GLenum)>(s_RealMap)(target, access);
        });
    m_Device->SetVertexColorsPresentGLES(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "client " << c.clientMemory << " mode " << c.mode << " extra "
                                        << c.extraVertices << " shared " << c.shared);
        caps.clientArraysForDynamic = caps.clientIndicesForCustomDraws = c.clientMemory;
        caps.sharedDynamicBuffers = c.shared;
        s_Maps = 0;
        DynamicGLES2VBO dynamic(*m_Device);
        EXPECT_EQ(dynamic.UsesClientMemory(), c.clientMemory);
        ClearTarget();
        GfxDeviceStats::Counters& counters = m_Device->GetFrameStats().GetWritableCounters();
        counters = GfxDeviceStats::Counters();
        const uint8_t color[4] = {uint8_t(40 * c.mode + 60), 200, uint8_t(c.clientMemory ? 30 : 120), 255};
        DrawChunkQuad(dynamic, c.mode, color, c.extraVertices);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        EXPECT_EQ(counters.drawCalls, 1);
        EXPECT_EQ(counters.triangles, c.triangles);
        const std::vector<uint8_t> pixels = ReadTarget();
        int worst = 0;
        for (size_t p = 0; p < pixels.size(); p += 4)
            for (int k = 0; k < 4; ++k)
                worst = std::max(worst, std::abs(int(pixels[p + size_t(k)]) - int(color[k])));
        EXPECT_LE(worst, 1);
        if (c.shared && caps.hasMapBuffer && realMap != nullptr)
            EXPECT_EQ(s_Maps, c.mode == 0 ? 2 : 1) << "the vertices (and indices) written in mapped buffers";
        else
            EXPECT_EQ(s_Maps, 0);
    }
    entries->MapBufferOES = realMap;
    caps = saved;
}

// A chunk's vertex colours count only where the pass feeds them to the colour location: a fixed-function pass that
// binds no colour draws the constant colour (the colour attribute would otherwise read GL's current value, black).
TEST_F(GlesBufferTest, ChunkColoursCountOnlyWhereThePassReadsThem) {
    DynamicGLES2VBO& dynamic = m_Device->GetDynamicVBOGLES();
    const float red[4] = {1, 0, 0, 1};
    m_Device->SetColor(red);
    VertexChannelBindings positionOnly;
    positionOnly.Bind(kShaderChannelVertex, 1);
    const uint8_t blue[4] = {0, 0, 255, 255};
    for (const bool passReadsColour : {false, true}) {
        SCOPED_TRACE(passReadsColour ? "colour bound" : "colour not bound");
        ClearTarget();
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        void* vertices = nullptr;
        void* indices = nullptr;
        ASSERT_TRUE(
            dynamic.GetChunk(1u << kShaderChannelVertex | 1u << kShaderChannelColor, 4, 0, 2, vertices, indices));
        auto* out = static_cast<ChunkVertex*>(vertices);
        for (int i = 0; i < 4; ++i)
            out[i] = ChunkVertex{{corners[i][0], corners[i][1], 0}, {blue[0], blue[1], blue[2], blue[3]}};
        dynamic.ReleaseChunk(4, 0);
        dynamic.DrawChunk(passReadsColour ? PositionColorBindings() : positionOnly);
        const std::vector<uint8_t> pixels = ReadTarget();
        const uint8_t* centre = &pixels[size_t((16 * kBufTarget + 16) * 4)];
        EXPECT_EQ(centre[0], passReadsColour ? 0 : 255);
        EXPECT_EQ(centre[2], passReadsColour ? 255 : 0);
    }
}

// A chunk's draw state (its matrices) is prepared before its attributes are bound.
TEST_F(GlesBufferTest, AChunkPreparesItsDrawStateBeforeBindingItsAttributes) {
    DynamicGLES2VBO& dynamic = m_Device->GetDynamicVBOGLES();
    void* vertices = nullptr;
    void* indices = nullptr;
    WriteZeroChunk(dynamic, 0, vertices, indices);
    GlesCallLog log;
    dynamic.DrawChunk(PositionColorBindings());
    const std::vector<std::string>& calls = log.Calls();
    const auto firstPointer = std::find(calls.begin(), calls.end(), "VertexAttribPointer");
    const auto lastMatrix = std::find(calls.rbegin(), calls.rend(), "UniformMatrix4fv");
    ASSERT_NE(firstPointer, calls.end());
    ASSERT_NE(lastMatrix, calls.rend());
    const auto lastMatrixIndex = calls.rend() - lastMatrix - 1;
    EXPECT_LT(lastMatrixIndex, firstPointer - calls.begin());
}

// A chunk of a kind the device does not know draws nothing but is timed and counted as a draw of no primitives.
TEST_F(GlesBufferTest, AChunkOfAnUnknownKindCountsADrawOfNothing) {
    DynamicGLES2VBO& dynamic = m_Device->GetDynamicVBOGLES();
    void* vertices = nullptr;
    void* indices = nullptr;
    WriteZeroChunk(dynamic, 7, vertices, indices);
    GfxDeviceStats::Counters& counters = m_Device->GetFrameStats().GetWritableCounters();
    counters = GfxDeviceStats::Counters();
    GlesCallLog log;
    dynamic.DrawChunk(PositionColorBindings());
    EXPECT_EQ(log.Count("DrawElements") + log.Count("DrawArrays"), 0);
    EXPECT_EQ(counters.drawCalls, 1);
    EXPECT_EQ(counters.triangles, 0);
    EXPECT_EQ(counters.primitives, 0);
    EXPECT_EQ(counters.vertices, 4);
}

TEST_F(GlesBufferTest, ChunkCountsPastTheReservationAreCutToIt) {
    DynamicGLES2VBO& dynamic = m_Device->GetDynamicVBOGLES();
    void* vertices = nullptr;
    void* indices = nullptr;
    ASSERT_TRUE(dynamic.GetChunk(1u << kShaderChannelVertex, 4, 6, 0, vertices, indices));
    EXPECT_EQ(dynamic.GetChunkStride(), 12u);
    std::memset(vertices, 0, 4 * 12);
    std::memset(indices, 0, 6 * 2);
    dynamic.ReleaseChunk(100000, 100000);
    EXPECT_EQ(dynamic.GetChunkVertexCount(), 4);
    EXPECT_EQ(dynamic.GetChunkIndexCount(), 6);
    // Nothing written: nothing to draw.
    ASSERT_TRUE(dynamic.GetChunk(1u << kShaderChannelVertex, 4, 6, 0, vertices, indices));
    dynamic.ReleaseChunk(0, 0);
    EXPECT_EQ(dynamic.GetChunkChannelMask(), 0u);
}

namespace {

struct MeshVertexB {
    float position[3];
    uint8_t color[4];
};

VertexDataRecord MeshRecordB(const MeshVertexB* vertices, int count) {
    VertexDataRecord record;
    record.channels[kShaderChannelVertex] = {0, 0, 0, 3};
    record.channels[kShaderChannelColor] = {0, 12, 2, 1};
    record.streams[0].channelMask = 1u << kShaderChannelVertex | 1u << kShaderChannelColor;
    record.streams[0].stride = sizeof(MeshVertexB);
    record.data = reinterpret_cast<const uint8_t*>(vertices);
    record.dataSize = int(sizeof(MeshVertexB)) * count;
    record.vertexCount = count;
    return record;
}

const MeshVertexB kGreenQuad[4] = {{{-1, -1, 0}, {0, 255, 0, 255}},
                                   {{1, -1, 0}, {0, 255, 0, 255}},
                                   {{1, 1, 0}, {0, 255, 0, 255}},
                                   {{-1, 1, 0}, {0, 255, 0, 255}}};

} // namespace

TEST_F(GlesBufferTest, DynamicIndicesAreCopiedNotKeptAsTheCallersPointer) {
    GetDeviceCaps().clientArraysForDynamic = true;
    GLES2VBO vbo(*m_Device);
    vbo.SetVertexStreamMode(0, 2);
    vbo.SetIndicesDynamic(true);
    vbo.UpdateVertexData(MeshRecordB(kGreenQuad, 4));
    std::vector<uint16_t> indices = {0, 1, 2, 0, 2, 3};
    vbo.UpdateIndexData(IndexDataRecord{indices.data(), 6, 0});
    EXPECT_FALSE(vbo.AreIndicesInGL());
    EXPECT_TRUE(vbo.IsUsingSourceIndices());
    // The caller's memory goes away before the draw.
    std::fill(indices.begin(), indices.end(), uint16_t(0xFFFF));
    indices.clear();
    indices.shrink_to_fit();
    vbo.DrawVBO(PositionColorBindings(), 0, 6, kPrimitiveTriangles, 0, 4);
    const std::vector<uint8_t> pixels = ReadTarget();
    EXPECT_EQ(pixels[size_t((16 * kBufTarget + 16) * 4 + 1)], 255);
}

// "No GL buffer" answers by the GL names: a small dynamic mesh drawn from client memory has its names (and draws from
// the buffer's own copy, so the mesh may drop its data); names forgotten with the context mean no buffer, whatever
// the in-GL flags say.
TEST_F(GlesBufferTest, NoBufferAnswersByTheGLNames) {
    GetDeviceCaps().clientArraysForDynamic = true;
    const uint16_t triangles[6] = {0, 1, 2, 0, 2, 3};
    GLES2VBO small(*m_Device);
    small.SetVertexStreamMode(0, 2);
    small.SetIndicesDynamic(true);
    std::vector<MeshVertexB> vertices(kGreenQuad, kGreenQuad + 4);
    small.UpdateVertexData(MeshRecordB(vertices.data(), 4));
    small.UpdateIndexData(IndexDataRecord{triangles, 6, 0});
    ASSERT_FALSE(small.AreVerticesInGL());
    EXPECT_FALSE(small.IsUsingSourceVertices());
    EXPECT_TRUE(small.IsUsingSourceIndices());
    vertices.assign(4, MeshVertexB{}); // the mesh's copy changes (or goes): the draw does not read it
    m_Device->SetVertexColorsPresentGLES(true);
    small.DrawVBO(PositionColorBindings(), 0, 6, kPrimitiveTriangles, 0, 4);
    EXPECT_EQ(ReadTarget()[size_t((16 * kBufTarget + 16) * 4 + 1)], 255);

    GLES2VBO still(*m_Device);
    still.UpdateVertexData(MeshRecordB(kGreenQuad, 4));
    still.UpdateIndexData(IndexDataRecord{triangles, 6, 0});
    EXPECT_FALSE(still.IsUsingSourceVertices());
    EXPECT_FALSE(still.IsUsingSourceIndices());
    for (GLES2VBO* vbo : {&small, &still}) {
        vbo->ForgetGLBuffers();
        EXPECT_TRUE(vbo->IsUsingSourceVertices());
        EXPECT_TRUE(vbo->IsUsingSourceIndices());
    }
}

// With client memory, temporary space is the chunk's own CPU block grown to the request (taking it ends the last
// chunk); a quad mesh expands its indices into a block of its own and leaves the chunk alone.
TEST_F(GlesBufferTest, ClientTemporarySpaceIsTheChunksBlock) {
    GetDeviceCaps().clientArraysForDynamic = true;
    GetDeviceCaps().clientIndicesForCustomDraws = true;
    DynamicGLES2VBO dynamic(*m_Device);
    void* vertices = nullptr;
    void* indices = nullptr;
    WriteZeroChunk(dynamic, 0, vertices, indices);
    ASSERT_NE(dynamic.GetChunkChannelMask(), 0u);
    EXPECT_EQ(dynamic.BeginTempBuffer(GL_ARRAY_BUFFER, 100, false), vertices);
    EXPECT_EQ(dynamic.EndTempBuffer(0, false), 0u);
    EXPECT_EQ(dynamic.GetChunkChannelMask(), 0u) << "its vertices were overwritten: nothing left to draw";
    EXPECT_EQ(dynamic.BeginTempBuffer(GL_ELEMENT_ARRAY_BUFFER, 100, false), indices);
    EXPECT_EQ(dynamic.EndTempBuffer(0, false), 0u);
    // Grown to the count: a request past the block's capacity gets room for all of it.
    auto* grown = static_cast<uint8_t*>(dynamic.BeginTempBuffer(GL_ARRAY_BUFFER, 40000, false));
    std::memset(grown, 1, 40000);
    dynamic.EndTempBuffer(0, false);

    GLES2VBO quads(*m_Device);
    quads.UpdateVertexData(MeshRecordB(kGreenQuad, 4));
    const uint16_t quad[4] = {0, 1, 2, 3};
    quads.UpdateIndexData(IndexDataRecord{quad, 4, 0});
    m_Device->SetVertexColorsPresentGLES(true);
    quads.DrawVBO(PositionColorBindings(), 0, 4, kPrimitiveQuads, 0, 4);
    EXPECT_EQ(ReadTarget()[size_t((16 * kBufTarget + 16) * 4 + 1)], 255);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(GlesBufferTest, RepeatedDrawsChangeNoAttributeStateAndAllocateNothing) {
    VBO* vbo = m_Device->CreateVBO();
    vbo->UpdateVertexData(MeshRecordB(kGreenQuad, 4));
    const uint16_t quad[4] = {0, 1, 2, 3};
    const uint16_t triangles[6] = {0, 1, 2, 0, 2, 3};
    VBO* quads = m_Device->CreateVBO();
    quads->UpdateVertexData(MeshRecordB(kGreenQuad, 4));
    quads->UpdateIndexData(IndexDataRecord{quad, 4, 0});
    vbo->UpdateIndexData(IndexDataRecord{triangles, 6, 0});
    DynamicGLES2VBO& dynamic = m_Device->GetDynamicVBOGLES();
    const VertexChannelBindings bindings = PositionColorBindings();
    const uint8_t red[4] = {255, 0, 0, 255};
    auto drawAll = [&] {
        vbo->DrawVBO(bindings, 0, 6, kPrimitiveTriangles, 0, 4);
        quads->DrawVBO(bindings, 0, 4, kPrimitiveQuads, 0, 4);
        DrawChunkQuad(dynamic, 2, red);
    };
    drawAll();
    drawAll();
    {
        GlesCallLog log;
        vbo->DrawVBO(bindings, 0, 6, kPrimitiveTriangles, 0, 4);
        vbo->DrawVBO(bindings, 0, 6, kPrimitiveTriangles, 0, 4);
        EXPECT_EQ(log.Count("EnableVertexAttribArray"), 0);
        EXPECT_EQ(log.Count("DisableVertexAttribArray"), 0);
        EXPECT_EQ(log.Count("DrawElements"), 2);
    }
    const uint64_t before = GetThreadHeapAllocationCount();
    for (int i = 0; i < 10; ++i)
        drawAll();
    EXPECT_EQ(GetThreadHeapAllocationCount() - before, 0u);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    m_Device->DeleteVBO(vbo);
    m_Device->DeleteVBO(quads);
}

namespace {
const MeshVertexB kRedQuad[4] = {{{-1, -1, 0}, {255, 0, 0, 255}},
                                 {{1, -1, 0}, {255, 0, 0, 255}},
                                 {{1, 1, 0}, {255, 0, 0, 255}},
                                 {{-1, 1, 0}, {255, 0, 0, 255}}};
} // namespace

// A draw of the mesh drawn just before points no attribute again (nor binds its vertex buffer); whatever may have
// changed what a location reads (another mesh, a deleted buffer: GL resets the locations that read it and a driver may
// give its name to the next buffer; state set behind the device; immediate mode) makes the next draw point its
// locations again, and the picture is the new mesh's.
TEST_F(GlesBufferTest, AttributesArePointedAgainOnlyWhenWhatTheyReadMayHaveChanged) {
    const uint16_t triangles[6] = {0, 1, 2, 0, 2, 3};
    const VertexChannelBindings bindings = PositionColorBindings();
    m_Device->SetVertexColorsPresentGLES(true);
    auto makeMesh = [&](const MeshVertexB* vertices) {
        auto mesh = std::make_unique<GLES2VBO>(*m_Device);
        mesh->UpdateVertexData(MeshRecordB(vertices, 4));
        mesh->UpdateIndexData(IndexDataRecord{triangles, 6, 0});
        return mesh;
    };
    auto centre = [&] {
        const std::vector<uint8_t> pixels = ReadTarget();
        const auto first = pixels.begin() + (16 * kBufTarget + 16) * 4;
        return std::vector<uint8_t>(first, first + 3);
    };
    std::unique_ptr<GLES2VBO> green = makeMesh(kGreenQuad);
    std::unique_ptr<GLES2VBO> red = makeMesh(kRedQuad);
    ASSERT_TRUE(green->AreVerticesInGL());
    GetDeviceCaps().clientArraysForDynamic = true;
    auto client = std::make_unique<GLES2VBO>(*m_Device);
    client->SetVertexStreamMode(0, 2);
    client->UpdateVertexData(MeshRecordB(kRedQuad, 4));
    client->UpdateIndexData(IndexDataRecord{triangles, 6, 0});
    ASSERT_FALSE(client->AreVerticesInGL());
    green->DrawVBO(bindings, 0, 6, kPrimitiveTriangles, 0, 4);

    const std::vector<uint8_t> kGreen = {0, 255, 0}, kRed = {255, 0, 0};
    struct Case {
        const char* what;
        std::function<GLES2VBO*()> before; // returns the mesh to draw
        int pointers;
        std::vector<uint8_t> colour;
    } cases[] = {
        {"the same mesh again", [&] { return green.get(); }, 0, kGreen},
        {"another mesh", [&] { return red.get(); }, 2, kRed},
        {"that mesh again", [&] { return red.get(); }, 0, kRed},
        {"a mesh in client memory", [&] { return client.get(); }, 2, kRed},
        {"that mesh again", [&] { return client.get(); }, 0, kRed},
        {"after another buffer was deleted",
         [&] {
             client->DrawVBO(bindings, 0, 6, kPrimitiveTriangles, 0, 4);
             makeMesh(kGreenQuad).reset();
             return client.get();
         },
         2, kRed},
        {"after InvalidateState",
         [&] {
             red->DrawVBO(bindings, 0, 6, kPrimitiveTriangles, 0, 4);
             m_Device->InvalidateState();
             m_Device->SetVertexColorsPresentGLES(true);
             return red.get();
         },
         2, kRed},
        {"after an immediate-mode draw",
         [&] {
             red->DrawVBO(bindings, 0, 6, kPrimitiveTriangles, 0, 4);
             m_Device->ImmediateBegin(kPrimitiveTriangles);
             for (int i = 0; i < 3; ++i)
                 m_Device->ImmediateVertex(0.01f * float(i % 2), 0.01f * float(i / 2), 0);
             m_Device->ImmediateEnd();
             m_Device->SetVertexColorsPresentGLES(true);
             return red.get();
         },
         2, kRed},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        GLES2VBO* mesh = c.before();
        ClearTarget();
        GlesCallLog log;
        mesh->DrawVBO(bindings, 0, 6, kPrimitiveTriangles, 0, 4);
        EXPECT_EQ(log.Count("VertexAttribPointer"), c.pointers);
        // The index buffer always; the vertex buffer only to point locations into it.
        EXPECT_EQ(log.Count("BindBuffer"), c.pointers > 0 ? 2 : 1);
        EXPECT_EQ(log.Count("DrawElements"), 1);
        EXPECT_EQ(centre(), c.colour);
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

namespace {
int g_BufferUploads = 0;
void (*g_RealBufferSubData)(GLenum, GLintptr, GLsizeiptr, const void*) = nullptr;
void (*g_RealBufferData)(GLenum, GLsizeiptr, const void*, GLenum) = nullptr;
} // namespace

namespace {
std::vector<std::pair<GLintptr, GLsizeiptr>> g_MappedRanges;
std::vector<GLbitfield> g_MapAccess;
void* (*g_RealMapRange)(GLenum, GLintptr, GLsizeiptr, GLbitfield) = nullptr;
void* RecordingMapRange(GLenum target, GLintptr offset, GLsizeiptr length, GLbitfield access) {
    g_MappedRanges.emplace_back(offset, length);
    g_MapAccess.push_back(access);
    return g_RealMapRange(target, offset, length, access);
}
} // namespace

// A stream whose data is in GL is mapped straight into the GL buffer when the driver maps buffers: the stream's own
// range (invalidating the range, or the whole buffer when the stream is all of it), unmapped with UnmapBuffer, and
// the CPU copy is freed. Without buffer mapping the stream is written in the CPU copy, uploaded whole at unmap.
TEST_F(GlesBufferTest, MappedStreamsAreWrittenInTheGLBufferOrTheCopy) {
    GlesFunctions& gl = GetGlesFunctions();
    g_RealBufferSubData = gl.BufferSubData;
    g_RealBufferData = gl.BufferData;
    gl.BufferSubData = [](GLenum t, GLintptr o, GLsizeiptr n, const void* d) {
        ++g_BufferUploads;
        g_RealBufferSubData(t, o, n, d);
    };
    gl.BufferData = [](GLenum t, GLsizeiptr n, const void* d, GLenum u) {
        ++g_BufferUploads;
        g_RealBufferData(t, n, d, u);
    };
    GlesEntryPoints* entries = const_cast<GlesEntryPoints*>(GetActiveGlesEntryPoints());
    const bool driverMapsRanges = GetDeviceCaps().hasMapBufferRange && entries != nullptr &&
                                  entries->MapBufferRange != nullptr && entries->UnmapBuffer != nullptr;
    if (driverMapsRanges) {
        g_RealMapRange = reinterpret_cast<void* (*)(GLenum, GLintptr, GLsizeiptr, GLbitfield)>(entries->MapBufferRange);
        entries->MapBufferRange = reinterpret_cast<void*>(&RecordingMapRange);
    }
    for (const bool mapping : {true, false}) {
        SCOPED_TRACE(mapping ? "driver mapping" : "no mapping");
        if (mapping && !driverMapsRanges)
            continue;
        if (!mapping)
            GetDeviceCaps().hasMapBuffer = GetDeviceCaps().hasMapBufferRange = false;
        GLES2VBO vbo(*m_Device);
        vbo.SetVertexStreamMode(0, 1);
        vbo.UpdateVertexData(MeshRecordB(kGreenQuad, 4));
        vbo.UpdateIndexData(IndexDataRecord{std::array<uint16_t, 6>{0, 1, 2, 0, 2, 3}.data(), 6, 0});
        ASSERT_TRUE(vbo.AreVerticesInGL());
        g_MappedRanges.clear();
        g_MapAccess.clear();
        VertexStreamMapping map;
        ASSERT_TRUE(vbo.MapVertexStream(map, 0));
        EXPECT_TRUE(vbo.IsVertexStreamMapped(0));
        EXPECT_EQ(map.stride, sizeof(MeshVertexB));
        EXPECT_EQ(map.vertexCount, 4u);
        if (mapping) {
            ASSERT_EQ(g_MappedRanges.size(), 1u);
            EXPECT_EQ(g_MappedRanges[0], (std::pair<GLintptr, GLsizeiptr>{0, GLsizeiptr(4 * sizeof(MeshVertexB))}));
            EXPECT_EQ(g_MapAccess[0], GLbitfield(0x0002 | 0x0008)) << "write, invalidating the whole buffer";
            EXPECT_EQ(vbo.GetStreamPointer(0), nullptr) << "the CPU copy is freed";
        } else {
            EXPECT_EQ(map.data, vbo.GetStreamPointer(0)) << "the CPU copy";
        }
        auto* vertices = static_cast<MeshVertexB*>(map.data);
        for (int i = 0; i < 4; ++i) {
            vertices[i] = kGreenQuad[i];
            vertices[i].color[0] = 255, vertices[i].color[1] = 0;
        }
        g_BufferUploads = 0;
        vbo.UnmapVertexStream(0);
        EXPECT_FALSE(vbo.IsVertexStreamMapped(0));
        EXPECT_EQ(g_BufferUploads, mapping ? 0 : 1);
        vbo.DrawVBO(PositionColorBindings(), 0, 6, kPrimitiveTriangles, 0, 4);
        const std::vector<uint8_t> pixels = ReadTarget();
        EXPECT_EQ(pixels[size_t((16 * kBufTarget + 16) * 4)], 255);
        EXPECT_EQ(pixels[size_t((16 * kBufTarget + 16) * 4 + 1)], 0);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
    if (driverMapsRanges) {
        // The second of two streams: its own range, invalidating only that range; the mapping starts there.
        GetDeviceCaps().hasMapBufferRange = true;
        GLES2VBO two(*m_Device);
        two.SetVertexStreamMode(1, 1);
        VertexDataRecord record;
        record.channels[kShaderChannelVertex] = {0, 0, 0, 3};
        record.channels[kShaderChannelTexCoord0] = {1, 0, 0, 2};
        record.streams[0] = VertexStreamDesc{1u << kShaderChannelVertex, 0, {0, 0}, 12, 0};
        record.streams[1] = VertexStreamDesc{1u << kShaderChannelTexCoord0, 48, {0, 0}, 8, 0};
        std::vector<uint8_t> data(80, 1);
        record.data = data.data();
        record.dataSize = 80;
        record.vertexCount = 4;
        two.UpdateVertexData(record);
        ASSERT_TRUE(two.AreVerticesInGL());
        g_MappedRanges.clear();
        g_MapAccess.clear();
        VertexStreamMapping second;
        ASSERT_TRUE(two.MapVertexStream(second, 1));
        ASSERT_EQ(g_MappedRanges.size(), 1u);
        EXPECT_EQ(g_MappedRanges[0], (std::pair<GLintptr, GLsizeiptr>{48, 32}));
        EXPECT_EQ(g_MapAccess[0], GLbitfield(0x0002 | 0x0004)) << "write, invalidating the range";
        EXPECT_EQ(second.stride, 8u);
        std::memset(second.data, 0, 32); // the range's own start: 32 bytes are there to write
        two.UnmapVertexStream(1);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        entries->MapBufferRange = reinterpret_cast<void*>(g_RealMapRange);
    }
    gl.BufferSubData = g_RealBufferSubData;
    gl.BufferData = g_RealBufferData;
    // A static stream (mode 0) maps straight into its GL buffer where the driver maps buffers; without that it
    // has no copy to map, and the buffer says so before anyone maps.
    VertexStreamMapping map;
    if (driverMapsRanges) {
        GetDeviceCaps().hasMapBufferRange = true;
        GLES2VBO mapped(*m_Device);
        mapped.UpdateVertexData(MeshRecordB(kGreenQuad, 4));
        EXPECT_TRUE(mapped.CanMapVertexStream(0));
        EXPECT_TRUE(mapped.MapVertexStream(map, 0));
        mapped.UnmapVertexStream(0);
    }
    GetDeviceCaps().hasMapBuffer = GetDeviceCaps().hasMapBufferRange = false;
    GLES2VBO still(*m_Device);
    still.UpdateVertexData(MeshRecordB(kGreenQuad, 4));
    EXPECT_FALSE(still.CanMapVertexStream(0));
    EXPECT_FALSE(still.MapVertexStream(map, 0));
}

TEST(BufferedVBO, StreamsAreLaidOutOnSixteenByteBoundaries) {
    struct Probe : BufferedVBO {
        void UpdateVertexData(const VertexDataRecord&) override {}
        void UpdateIndexData(const IndexDataRecord&) override {}
        void DrawVBO(const VertexChannelBindings&, uint32_t, uint32_t, GfxPrimitiveType, uint32_t, uint32_t) override {}
        void DrawCustomIndexed(const VertexChannelBindings&, const uint16_t*, uint32_t, GfxPrimitiveType, uint32_t,
                               uint32_t, uint32_t) override {}
        bool IsVertexBufferLost() const override { return false; }
    } probe;
    VertexDataRecord record;
    record.channels[kShaderChannelVertex] = {0, 0, 0, 3};
    record.channels[kShaderChannelNormal] = {0, 12, 0, 3};
    record.channels[kShaderChannelTexCoord0] = {1, 0, 0, 2};
    record.streams[0] = VertexStreamDesc{1u << 0 | 1u << 1, 0, {0, 0}, 24, 0};
    record.streams[1] = VertexStreamDesc{1u << 3, 72, {0, 0}, 8, 0};
    std::vector<uint8_t> data(96);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = uint8_t(i);
    record.data = data.data();
    record.dataSize = 96;
    record.vertexCount = 3;
    probe.BufferVertexData(record);
    EXPECT_EQ(probe.GetStream(1).offset, 80u);
    EXPECT_EQ(probe.GetDataSize(), 112);
    EXPECT_EQ(probe.GetRuntimeMemorySize(), 128);
    EXPECT_EQ(probe.GetStreamPointer(1)[0], 72);
    int stride = -1;
    EXPECT_EQ(probe.GetChannelPointer(kShaderChannelTangent, stride), nullptr);
    EXPECT_EQ(stride, 0);
    // Dynamic buffering copies modes 1 and 2 only; a layout without data still sets the sizes.
    probe.SetVertexStreamMode(1, 2);
    record.data = nullptr;
    probe.BufferDynamicVertexData(record);
    EXPECT_EQ(probe.GetStream(0).channelMask, 0u);
    EXPECT_EQ(probe.GetStream(1).offset, 0u);
    EXPECT_EQ(probe.GetDataSize(), 32);
}

namespace {

// DXT blocks built here, with the pixels each must give. Colour endpoints: red 0xF800 and blue 0x001F.
void PutBlockColors(uint8_t* block, uint16_t c0, uint16_t c1, uint32_t indices) {
    block[0] = uint8_t(c0), block[1] = uint8_t(c0 >> 8), block[2] = uint8_t(c1), block[3] = uint8_t(c1 >> 8);
    for (int i = 0; i < 4; ++i)
        block[4 + i] = uint8_t(indices >> (8 * i));
}

// Index of pixel p (0-15) in a pattern where every row uses indices 0, 1, 2, 3 from left to right.
constexpr uint32_t kRowPattern = 0xE4E4E4E4u;

// Level 0 of a width x height RGBA texture, read through a framebuffer of its own; `restore` is bound again
// afterwards.
std::vector<uint8_t> ReadTexture8x4(TextureID texture, GLuint restore, int width = 8, int height = 4) {
    std::vector<uint8_t> texels(size_t(width) * height * 4, 0xCD);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, GetTextureNameGLES(texture), 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        texels.clear();
    else
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, restore);
    glDeleteFramebuffers(1, &framebuffer);
    return texels;
}

} // namespace

TEST_F(GlesBufferTest, DxtTexturesAreDecompressedWhenTheFormatIsMissing) {
    // Reference palette of red/blue endpoints in four-colour mode: red, blue, 2/3 red, 1/3 red.
    const uint8_t palette4[4][3] = {{255, 0, 0}, {0, 0, 255}, {170, 0, 85}, {85, 0, 170}};
    // Three-colour mode (c0 <= c1): blue, red, half, transparent black.
    const uint8_t palette3[4][4] = {{0, 0, 255, 255}, {255, 0, 0, 255}, {127, 0, 127, 255}, {0, 0, 0, 0}};
    // DXT5 alpha endpoints 255 and 0: codes 0 -> 255, 1 -> 0, 2..7 -> (7 - k) * 255 / 7 ... by the 8-value rule.
    const uint8_t alpha8[8] = {255, 0, 218, 182, 145, 109, 72, 36};

    struct Case {
        int format;
        int blockBytes;
    };
    for (const Case c : {Case{kTexFormatDXT1, 8}, Case{kTexFormatDXT3, 16}, Case{kTexFormatDXT5, 16}}) {
        SCOPED_TRACE(c.format);
        // An 8 x 4 image: two blocks side by side.
        std::vector<uint8_t> data(size_t(2 * c.blockBytes), 0);
        std::vector<uint8_t> expected(8 * 4 * 4);
        for (int b = 0; b < 2; ++b) {
            uint8_t* block = &data[size_t(b * c.blockBytes)];
            uint8_t* colors = c.format == kTexFormatDXT1 ? block : block + 8;
            // DXT1 block 1 uses three-colour mode (endpoints swapped).
            const bool threeColor = c.format == kTexFormatDXT1 && b == 1;
            PutBlockColors(colors, threeColor ? 0x001F : 0xF800, threeColor ? 0xF800 : 0x001F, kRowPattern);
            if (c.format == kTexFormatDXT3)
                for (int i = 0; i < 8; ++i)
                    block[i] = uint8_t(b == 0 ? 0xF8 : 0x3C); // nibbles 8, F (block 0); C, 3 (block 1)
            if (c.format == kTexFormatDXT5) {
                block[0] = 255, block[1] = 0;
                // Codes by pixel: p % 8 (3 bits each, 48 bits).
                uint64_t bits = 0;
                for (int p = 0; p < 16; ++p)
                    bits |= uint64_t(p % 8) << (3 * p);
                for (int i = 0; i < 6; ++i)
                    block[2 + i] = uint8_t(bits >> (8 * i));
            }
            for (int p = 0; p < 16; ++p) {
                const int x = b * 4 + p % 4, y = p / 4;
                uint8_t* e = &expected[size_t((y * 8 + x) * 4)];
                const int index = p % 4;
                if (threeColor) {
                    std::copy(palette3[index], palette3[index] + 4, e);
                    continue;
                }
                std::copy(palette4[index], palette4[index] + 3, e);
                e[3] = 255;
                if (c.format == kTexFormatDXT3) {
                    const int nibble = b == 0 ? (p % 2 == 0 ? 8 : 15) : (p % 2 == 0 ? 12 : 3);
                    e[3] = uint8_t(nibble * 17);
                }
                if (c.format == kTexFormatDXT5)
                    e[3] = alpha8[p % 8];
            }
        }

        // The decoder alone.
        std::vector<uint8_t> decoded(8 * 4 * 4, 0xCD);
        ASSERT_TRUE(DecompressNativeTextureFormat(c.format, 8, 4, data.data(), 8, 4, decoded.data()));
        for (size_t i = 0; i < decoded.size(); ++i)
            ASSERT_NEAR(decoded[i], expected[i], 1) << "byte " << i;

        // Through the device with the format forced missing: uploaded as RGBA32 and read back.
        GetDeviceCaps().textureFormatSupported[c.format] = false;
        const TextureID texture(9100 + c.format);
        LogCapture log;
        m_Device->UploadTexture2D(texture, kTexDim2D, data.data(), int(data.size()), 8, 4, c.format, 1, 0, 0, 0, 0);
        EXPECT_TRUE(log.Contains("WARNING: DXT texture format is not supported, decompressing texture"));
        const std::vector<uint8_t> texels = ReadTexture8x4(texture, m_Framebuffer);
        ASSERT_EQ(texels.size(), expected.size());
        for (size_t i = 0; i < texels.size(); ++i)
            ASSERT_NEAR(texels[i], expected[i], 1) << "byte " << i;
        m_Device->DeleteTexture(texture);
    }
    // A level smaller than its block (2 x 2) is uploaded as its own 2 x 2 pixels, not as part of the block's rows.
    uint8_t small[8];
    PutBlockColors(small, 0xF800, 0x001F, 0x0000'0E04u); // row 0: red, blue; row 1: 2/3 red, 1/3 red
    const TextureID texture(9200);
    m_Device->UploadTexture2D(texture, kTexDim2D, small, 8, 2, 2, kTexFormatDXT1, 1, 0, 0, 0, 0);
    const std::vector<uint8_t> texels = ReadTexture8x4(texture, m_Framebuffer, 2, 2);
    const uint8_t expectedSmall[4][3] = {{255, 0, 0}, {0, 0, 255}, {170, 0, 85}, {85, 0, 170}};
    ASSERT_EQ(texels.size(), 16u);
    for (int p = 0; p < 4; ++p)
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(texels[size_t(p) * 4 + k], expectedSmall[p][k], 1) << "pixel " << p;
    m_Device->DeleteTexture(texture);
}

// The prepared values: value units, then the texture bindings (left zero), then one 32-bit value per handle.
TEST(GpuProgramParameters, HandlesAreKeptAfterTheTexturesWithFourBytesEach) {
    GpuProgramParameters params;
    params.AddVectorParam(0, GpuProgramParameters::kFloat, 4, "_Color", -1);
    params.AddMatrixParam(1, GpuProgramParameters::kFloat, "_Turn", 4, 4, -1);
    params.AddTextureParam(0, 0, TestPropertyID("_MainTex"), 2);
    params.AddHandleParam(3, TestPropertyID("_Points"));
    params.AddHandleParam(5, TestPropertyID("_Lines"));
    ASSERT_EQ(params.GetHandleParams().size(), 2u);
    EXPECT_EQ(params.GetHandleParams()[1].index, 5);
    EXPECT_EQ(params.GetValuesSize(), 16 + 68 + 80 + 2 * 4);
    std::vector<uint8_t> values;
    params.PrepareValues(
        values, [](void*, int, int wanted, float* out) { return out[0] = 1, wanted; }, nullptr,
        [](void*, int nameID) { return uint32_t(nameID == TestPropertyID("_Lines") ? 0xBEEF : 7); });
    ASSERT_EQ(values.size(), size_t(params.GetValuesSize()));
    uint32_t first = 0, second = 0;
    std::memcpy(&first, values.data() + 16 + 68 + 80, 4);
    std::memcpy(&second, values.data() + 16 + 68 + 80 + 4, 4);
    EXPECT_EQ(first, 7u);
    EXPECT_EQ(second, 0xBEEFu);
    params.PrepareValues(values, nullptr, nullptr);
    std::memcpy(&first, values.data() + 16 + 68 + 80, 4);
    EXPECT_EQ(first, 0u) << "no handle look-up: zero";
}

TEST(TextureDecompression, LevelsSmallerThanABlockKeepTheDestinationsRows) {
    // A 2 x 2 DXT1 level: one block, index = x + 2y of the 4 x 4 grid (0, 1 / 2, 3 in the top-left corner).
    uint8_t block[8];
    PutBlockColors(block, 0xF800, 0x001F, 0x0000'0E04u); // row 0: 0, 1; row 1: 2, 3
    uint8_t out[4 * 4 * 4];
    std::fill(out, out + sizeof(out), 0xCD);
    ASSERT_TRUE(DecompressNativeTextureFormat(kTexFormatDXT1, 2, 2, block, 4, 4, out));
    const uint8_t expected[4][3] = {{255, 0, 0}, {0, 0, 255}, {170, 0, 85}, {85, 0, 170}};
    // Rows of the destination's 4 pixels; only the level's 2 x 2 pixels are written.
    for (int p = 0; p < 4; ++p)
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(out[((p / 2) * 4 + p % 2) * 4 + k], expected[p][k], 1) << p;
    EXPECT_EQ(out[2 * 4], 0xCD) << "pixel (2, 0) lies right of the level";
    EXPECT_EQ(out[2 * 4 * 4], 0xCD) << "row 2 lies below it";
    const ExtraTextureDecoder installed = GetExtraTextureDecoder();
    SetExtraTextureDecoder(nullptr);
    EXPECT_FALSE(DecompressNativeTextureFormat(kTexFormatPVRTC_RGBA4, 8, 8, block, 8, 8, out)); // no decoder left
    SetExtraTextureDecoder(installed);
    // A destination narrower than the block keeps its left columns, in rows of its own width.
    std::fill(out, out + sizeof(out), 0xCD);
    EXPECT_TRUE(DecompressNativeTextureFormat(kTexFormatDXT1, 4, 4, block, 2, 4, out));
    EXPECT_NEAR(out[1 * 4 + 2], expected[1][2], 1) << "pixel (1, 0)";
    EXPECT_NEAR(out[2 * 4 + 0], expected[2][0], 1) << "pixel (0, 1) starts the second row of two";
    EXPECT_EQ(out[2 * 4 * 4], 0xCD) << "nothing past the 2 x 4 pixels";
}

// ATC colour blocks: colour 0 is RGB555 with the mode bit on top, colour 1 RGB565. Mode 0 interpolates at 3/8 and
// 5/8; mode 1 gives black, colour 0 less a quarter of colour 1, colour 0 and colour 1. The RGBA format puts a DXT5
// alpha block first.
TEST_F(GlesBufferTest, AtcTexturesAreDecompressedWhenTheFormatIsMissing) {
    // Colour 0: red 16 of 31 (132), green 31 (255); colour 1: blue 31 (255), green 8 of 63 (32).
    const uint16_t c0 = uint16_t(16 << 10 | 31 << 5), c1 = uint16_t(8 << 5 | 31);
    const uint8_t mode0[4][3] = {{132, 255, 0},
                                 {(5 * 132) / 8, (5 * 255 + 3 * 32) / 8, (3 * 255) / 8},
                                 {(3 * 132) / 8, (3 * 255 + 5 * 32) / 8, (5 * 255) / 8},
                                 {0, 32, 255}};
    const uint8_t mode1[4][3] = {{0, 0, 0}, {132, 255 - 8, 0}, {132, 255, 0}, {0, 32, 255}};
    std::vector<uint8_t> rgb(16), rgba(32);
    PutBlockColors(rgb.data(), c0, c1, kRowPattern);
    PutBlockColors(rgb.data() + 8, uint16_t(c0 | 0x8000), c1, kRowPattern);
    for (int b = 0; b < 2; ++b) {
        uint8_t* alpha = rgba.data() + 16 * b;
        alpha[0] = 255, alpha[1] = 0; // every pixel takes index 0: opaque
        std::fill(alpha + 2, alpha + 8, uint8_t(0));
        std::memcpy(rgba.data() + 16 * b + 8, rgb.data() + 8 * b, 8);
    }
    for (int format : {kTexFormatATC_RGB4, kTexFormatATC_RGBA8}) {
        SCOPED_TRACE(format);
        const std::vector<uint8_t>& data = format == kTexFormatATC_RGB4 ? rgb : rgba;
        std::vector<uint8_t> expected(8 * 4 * 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x) {
                const uint8_t* e = x < 4 ? mode0[x % 4] : mode1[x % 4];
                uint8_t* out = &expected[size_t((y * 8 + x) * 4)];
                std::copy(e, e + 3, out);
                out[3] = 255;
            }
        std::vector<uint8_t> decoded(8 * 4 * 4, 0xCD);
        ASSERT_TRUE(DecompressNativeTextureFormat(format, 8, 4, data.data(), 8, 4, decoded.data()));
        EXPECT_EQ(decoded, expected);

        GetDeviceCaps().textureFormatSupported[format] = false;
        const TextureID texture(9200 + format);
        LogCapture log;
        m_Device->UploadTexture2D(texture, kTexDim2D, data.data(), int(data.size()), 8, 4, format, 1, 0, 0, 0, 0);
        EXPECT_TRUE(log.Contains("WARNING: ATC texture format is not supported, decompressing texture"));
        EXPECT_FALSE(log.Contains("could not be decompressed"));
        const std::vector<uint8_t> texels = ReadTexture8x4(texture, m_Framebuffer);
        EXPECT_EQ(texels, expected);
        m_Device->DeleteTexture(texture);
    }
}

TEST_F(GlesBufferTest, AfterAFlushBuffersAreLostAndRecreatedFromTheirCopies) {
    VBO* vbo = m_Device->CreateVBO();
    vbo->SetVertexStreamMode(0, 1); // keeps its copy
    vbo->UpdateVertexData(MeshRecordB(kGreenQuad, 4));
    const uint16_t triangles[6] = {0, 1, 2, 0, 2, 3};
    vbo->UpdateIndexData(IndexDataRecord{triangles, 6, 0});
    m_Device->ReloadResources();
    EXPECT_TRUE(vbo->IsVertexBufferLost());
    EXPECT_TRUE(vbo->IsIndexBufferLost());
    vbo->Recreate();
    EXPECT_FALSE(vbo->IsVertexBufferLost());
    EXPECT_FALSE(vbo->IsIndexBufferLost());
    m_Device->SetVertexColorsPresentGLES(true);
    vbo->DrawVBO(PositionColorBindings(), 0, 6, kPrimitiveTriangles, 0, 4);
    EXPECT_EQ(ReadTarget()[size_t((16 * kBufTarget + 16) * 4 + 1)], 255);
    m_Device->DeleteVBO(vbo);
}
