#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/log/Log.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/gles/DataBufferGLES30.h"
#include "engine/gfx/gles/GlesFunctions.h"
#include "engine/gfx/gles/TransformFeedbackSkinning.h"
#include "tests/engine/gfx_es3/Gles3TestContext.h"
#include "tests/support/LogCapture.h"

namespace {

int g_Flushes = 0;
void CountingFlush() {
    ++g_Flushes;
    glFlush();
}

constexpr uint32_t kSkinMask = 1u | (1u << 1) | (1u << 5); // position, normal, tangent
constexpr int kSkinStride = 40;                             // 3 + 3 + 4 floats
constexpr int kSkinVertices = 5;
constexpr int kSkinBones = 3;

struct SkinVertex {
    float pos[3], normal[3], tangent[4];
};

Matrix4x4f BoneMatrix(int b) {
    // Column-major: a scale, a shear-free rotation about z and a translation, different per bone.
    Matrix4x4f m;
    float* d = m.GetPtr();
    std::memset(d, 0, 64);
    const float angle = 0.4f * float(b + 1), scale = 1.0f + 0.25f * float(b);
    d[0] = std::cos(angle) * scale, d[1] = std::sin(angle) * scale;
    d[4] = -std::sin(angle) * scale, d[5] = std::cos(angle) * scale;
    d[10] = scale;
    d[12] = float(b), d[13] = -2.0f * float(b), d[14] = 0.5f;
    d[15] = 1;
    return m;
}

// What the program computes: the weighted bone matrices applied to the position, normal and tangent.
void SkinOnCpu(const SkinVertex& v, const int* index, const float* weight, int count, float out[10]) {
    float m[16] = {};
    for (int i = 0; i < count; ++i) {
        const Matrix4x4f bone = BoneMatrix(index[i]);
        for (int k = 0; k < 16; ++k)
            m[k] += bone.GetPtr()[k] * weight[i];
    }
    auto apply = [&](const float* in, float w, float* to) {
        for (int r = 0; r < 3; ++r)
            to[r] = m[r] * in[0] + m[4 + r] * in[1] + m[8 + r] * in[2] + m[12 + r] * w;
    };
    auto normalize = [](float* x) {
        const float l = std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]);
        for (int i = 0; i < 3; ++i)
            x[i] /= l;
    };
    apply(v.pos, 1.0f, out);
    apply(v.normal, 0.0f, out + 3);
    normalize(out + 3);
    apply(v.tangent, 0.0f, out + 6);
    normalize(out + 6);
    out[9] = v.tangent[3];
}

// Four positions skinned by one bone each, for the tests of program choice.
void SetUpPositionsOnly(TransformFeedbackSkinningInfo& info) {
    static const std::vector<float> vertices(3 * 4, 0.0f);
    static const std::vector<int> influences(4, 0);
    info.SetVertexCount(4);
    info.SetChannelMask(1);
    info.SetStride(12);
    info.SetBonesPerVertex(1);
    info.UpdateSourceData(vertices.data(), influences.data(), true);
}

struct MethodCase {
    const char* name;
    int bonesPerVertex;
    int kind;
    bool mapped = false; // the uniform-buffer method writes through a mapped buffer
};

class TFSkinningTest : public ::testing::TestWithParam<MethodCase> {
protected:
    void SetUp() override {
        if (!MakeGles3TestContextCurrent())
            GTEST_SKIP() << "no surfaceless EGL with GL ES 3";
        m_Saved = GetDeviceCaps();
        // Draws need a complete framebuffer even with rasterisation off; the device always has one bound.
        glGenRenderbuffers(1, &m_Colour);
        glBindRenderbuffer(GL_RENDERBUFFER, m_Colour);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 1, 1);
        glGenFramebuffers(1, &m_Framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_Colour);
    }
    void TearDown() override {
        if (IsSkipped())
            return;
        GetDeviceCaps() = m_Saved;
        ReleaseTransformFeedbackPrograms();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &m_Framebuffer);
        glDeleteRenderbuffers(1, &m_Colour);
    }
    // Limits that make the wanted method the first one that holds 8 bones.
    void ForceMethod(int kind) {
        DeviceCaps& caps = GetDeviceCaps();
        caps.maxVertexUniformComponents = kind == kTFMethodUniform ? 1024 : 64;
        caps.maxUniformBlockSize = 16384;
        caps.maxTextureSize = 2048;
        caps.uniformBufferSkinning = kind != kTFMethodTexture;
        caps.mapBuffersForDynamic = GetParam().mapped;
    }
    DeviceCaps m_Saved;
    GLuint m_Colour = 0, m_Framebuffer = 0;
};

} // namespace

TEST_P(TFSkinningTest, SkinnedVerticesEqualTheCpuReference) {
    const MethodCase c = GetParam();
    ForceMethod(c.kind);
    std::vector<SkinVertex> vertices(kSkinVertices);
    for (int v = 0; v < kSkinVertices; ++v)
        vertices[v] = {{float(v), 1.0f - float(v) * 0.5f, 0.25f * float(v)},
                       {0.0f, 1.0f, 0.2f * float(v)},
                       {1.0f, 0.0f, 0.1f, v % 2 ? -1.0f : 1.0f}};
    // Influence records in the order the program reads them: weights then indices (one index alone for 1 bone).
    std::vector<uint8_t> influences;
    std::vector<std::vector<int>> indexOf(kSkinVertices);
    std::vector<std::vector<float>> weightOf(kSkinVertices);
    for (int v = 0; v < kSkinVertices; ++v) {
        std::vector<float> w;
        std::vector<int> idx;
        if (c.bonesPerVertex == 1) {
            idx = {v % kSkinBones};
            w = {1.0f};
        } else if (c.bonesPerVertex == 2) {
            idx = {v % kSkinBones, (v + 1) % kSkinBones};
            w = {0.75f, v == 0 ? 0.0f : 0.25f};
        } else {
            idx = {0, 1, 2, v % kSkinBones};
            w = {0.4f, 0.3f, 0.2f, 0.1f};
            if (v == 2)
                w = {1.0f, 0.0f, 0.0f, 0.0f};
        }
        indexOf[v] = idx;
        weightOf[v] = w;
        auto put = [&](const void* p) {
            const uint8_t* b = static_cast<const uint8_t*>(p);
            influences.insert(influences.end(), b, b + 4);
        };
        if (c.bonesPerVertex != 1)
            for (float x : w)
                put(&x);
        for (int x : idx)
            put(&x);
    }
    std::vector<Matrix4x4f> bones;
    for (int b = 0; b < kSkinBones; ++b)
        bones.push_back(BoneMatrix(b));

    GLuint dest = 0;
    glGenBuffers(1, &dest);
    glBindBuffer(GL_TRANSFORM_FEEDBACK_BUFFER, dest);
    glBufferData(GL_TRANSFORM_FEEDBACK_BUFFER, kSkinVertices * kSkinStride, nullptr, GL_DYNAMIC_COPY);
    glBindBuffer(GL_TRANSFORM_FEEDBACK_BUFFER, 0);
    {
        TransformFeedbackSkinningInfo info;
        info.SetVertexCount(kSkinVertices);
        info.SetChannelMask(kSkinMask);
        info.SetStride(kSkinStride);
        info.SetBonesPerVertex(c.bonesPerVertex);
        info.SetDestBuffer(dest);
        LogCapture log;
        info.UpdateSourceData(vertices.data(), influences.data(), true);
        info.UpdateBonePoses(kSkinBones, bones.data());
        EXPECT_EQ(info.GetMethodKind(), c.kind);
        EXPECT_EQ(info.GetBoneCapacity(), 8);
        ASSERT_TRUE(info.IsReady()) << log.Text();
        const size_t pending = GetDataBufferPoolGLES30().GetPendingCount();
        // The device that asks for it gets a flush before each skinning draw.
        GetDeviceCaps().flushBeforeTransformFeedback = true;
        GetGlesFunctions().Flush = &CountingFlush;
        g_Flushes = 0;
        info.SkinOnGPU(false);
        EXPECT_EQ(GetPendingTransformFeedbackSkinCount(), 1);
        info.SkinOnGPU(true); // queued twice, drawn once
        ResetGlesFunctions();
        EXPECT_EQ(g_Flushes, 1);
        EXPECT_EQ(GetPendingTransformFeedbackSkinCount(), 0);
        ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        // The bone buffer came from the pool and went back after the draw, held out of reuse while the GPU reads it.
        if (c.kind == kTFMethodUniformBuffer) {
            EXPECT_EQ(GetDataBufferPoolGLES30().GetPendingCount(), pending + 1);
        }
    }
    glBindBuffer(GL_TRANSFORM_FEEDBACK_BUFFER, dest);
    const auto* out = static_cast<const float*>(
        glMapBufferRange(GL_TRANSFORM_FEEDBACK_BUFFER, 0, kSkinVertices * kSkinStride, GL_MAP_READ_BIT));
    ASSERT_NE(out, nullptr);
    for (int v = 0; v < kSkinVertices; ++v) {
        float expected[10];
        SkinOnCpu(vertices[v], indexOf[v].data(), weightOf[v].data(), c.bonesPerVertex, expected);
        for (int k = 0; k < 10; ++k)
            EXPECT_NEAR(out[v * 10 + k], expected[k], 1e-4f) << "vertex " << v << " value " << k;
    }
    glUnmapBuffer(GL_TRANSFORM_FEEDBACK_BUFFER);
    glBindBuffer(GL_TRANSFORM_FEEDBACK_BUFFER, 0);
    glDeleteBuffers(1, &dest);
}

INSTANTIATE_TEST_SUITE_P(
    Methods, TFSkinningTest,
    ::testing::Values(MethodCase{"OneBoneUniform", 1, kTFMethodUniform}, MethodCase{"TwoBonesUniform", 2, 0},
                      MethodCase{"FourBonesUniform", 4, 0}, MethodCase{"OneBoneBuffer", 1, kTFMethodUniformBuffer},
                      MethodCase{"TwoBonesBuffer", 2, 1}, MethodCase{"FourBonesBuffer", 4, 1},
                      MethodCase{"FourBonesBufferMapped", 4, 1, true},
                      MethodCase{"OneBoneTexture", 1, kTFMethodTexture}, MethodCase{"TwoBonesTexture", 2, 2},
                      MethodCase{"FourBonesTexture", 4, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Capacity rounds up to multiples of 8; meshes of one layout and capacity share a program, a new capacity gets its
// own, and a capacity the uniform array cannot hold moves the mesh to the next method.
TEST(TFSkinningProgramsTest, CapacityRoundingProgramSharingAndMethodChange) {
    if (!MakeGles3TestContextCurrent())
        GTEST_SKIP() << "no surfaceless EGL with GL ES 3";
    const DeviceCaps saved = GetDeviceCaps();
    GetDeviceCaps().maxVertexUniformComponents = 1024; // the uniform array holds capacities below 82
    GetDeviceCaps().maxUniformBlockSize = 16384;
    GetDeviceCaps().uniformBufferSkinning = true;
    std::vector<Matrix4x4f> bones(100);
    const int before = GetTransformFeedbackProgramCount();
    TransformFeedbackSkinningInfo a, b;
    SetUpPositionsOnly(a);
    SetUpPositionsOnly(b);
    a.UpdateBonePoses(1, bones.data());
    EXPECT_EQ(a.GetBoneCapacity(), 8);
    b.UpdateBonePoses(8, bones.data());
    EXPECT_EQ(b.GetBoneCapacity(), 8);
    EXPECT_EQ(a.GetProgram(), b.GetProgram());
    EXPECT_EQ(GetTransformFeedbackProgramCount(), before + 1);
    b.UpdateBonePoses(9, bones.data());
    EXPECT_EQ(b.GetBoneCapacity(), 16);
    EXPECT_NE(a.GetProgram(), b.GetProgram());
    b.UpdateBonePoses(80, bones.data());
    EXPECT_EQ(b.GetMethodKind(), kTFMethodUniform);
    b.UpdateBonePoses(81, bones.data()); // capacity 88
    EXPECT_NE(b.GetMethodKind(), kTFMethodUniform);
    EXPECT_TRUE(b.IsReady());
    EXPECT_EQ(b.GetMethodKind(), kTFMethodUniformBuffer);
    GetDeviceCaps() = saved;
    ReleaseTransformFeedbackPrograms();
}

// The method choice follows the device: with its uniform-buffer skinning flag off, a capacity the uniform array
// cannot hold goes to the texture even where uniform blocks are large enough; the limits are the device's.
TEST(TFSkinningProgramsTest, MethodChoiceReadsTheDeviceLimitsAndFlag) {
    if (!MakeGles3TestContextCurrent())
        GTEST_SKIP() << "no surfaceless EGL with GL ES 3";
    const DeviceCaps saved = GetDeviceCaps();
    std::vector<Matrix4x4f> bones(400);
    struct Case {
        int components, blockSize;
        bool uniformBuffers;
        int boneCount, kind;
    } cases[] = {
        {1024, 16384, true, 80, kTFMethodUniform},       // below (1024 / 4 - 10) / 3 = 82
        {1024, 16384, true, 88, kTFMethodUniformBuffer}, // up to 16384 / 48 = 341
        {1024, 16384, true, 344, kTFMethodTexture},
        {1024, 16384, false, 88, kTFMethodTexture},
        {64, 16384, true, 8, kTFMethodUniformBuffer},
    };
    for (const Case& c : cases) {
        DeviceCaps& caps = GetDeviceCaps();
        caps.maxVertexUniformComponents = c.components;
        caps.maxUniformBlockSize = c.blockSize;
        caps.uniformBufferSkinning = c.uniformBuffers;
        caps.maxTextureSize = 2048;
        TransformFeedbackSkinningInfo info;
        SetUpPositionsOnly(info);
        info.UpdateBonePoses(c.boneCount, bones.data());
        EXPECT_EQ(info.GetMethodKind(), c.kind) << c.components << " " << c.blockSize << " " << c.boneCount;
    }
    GetDeviceCaps() = saved;
    ReleaseTransformFeedbackPrograms();
}

// A program the driver refuses (a bone array past the vertex uniform limit) is reported on the console, as the plain
// print of the driver's log, and the mesh is not set up.
TEST(TFSkinningProgramsTest, ARefusedProgramIsPrintedOnTheConsoleAndNotSetUp) {
    if (!MakeGles3TestContextCurrent())
        GTEST_SKIP() << "no surfaceless EGL with GL ES 3";
    const DeviceCaps saved = GetDeviceCaps();
    // Claimed limits far beyond the driver's own make the uniform-array method take a capacity it cannot hold.
    GetDeviceCaps().maxVertexUniformComponents = 1 << 22;
    std::vector<Matrix4x4f> bones(40000);
    TransformFeedbackSkinningInfo info;
    SetUpPositionsOnly(info);
    const int before = GetTransformFeedbackProgramCount();
    LogCapture log;
    info.UpdateBonePoses(40000, bones.data());
    EXPECT_EQ(info.GetMethodKind(), kTFMethodUniform);
    EXPECT_FALSE(info.IsReady());
    EXPECT_EQ(GetTransformFeedbackProgramCount(), before);
    bool printed = false;
    for (const LogCapture::Entry& e : log.Entries())
        if (e.text.rfind("ERROR: Unable to ", 0) == 0 && e.text.find("Transform Feedback") != std::string::npos)
            printed = printed || e.consoleType == kConsolePlain;
    EXPECT_TRUE(printed) << log.Text();
    GetDeviceCaps() = saved;
    ReleaseTransformFeedbackPrograms();
    glGetError();
}
