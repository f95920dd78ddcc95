/*
 * Skins meshes on the GPU by running a generated vertex program over a combined vertex and
 * influence buffer and capturing its outputs. For one mesh, UpdateSourceData creates the source
 * buffer, UpdateBonePoses then picks a bone upload method, writes the matrices and builds the
 * program and vertex array, and SkinOnGPU queues the draw. That order matters because the vertex
 * array refers to the source buffer. A flush walks the queue, binds each mesh's matrices and
 * output buffer, and draws it as points. The queue, the program cache and two scratch vectors live
 * in one static state shared by the meshes, without locking.
 */
#include "engine/gfx/gles/TransformFeedbackSkinning.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/log/Log.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxDeviceGLES.h"
#include "engine/gfx/gles/DataBufferGLES30.h"
#include "engine/gfx/gles/GlesFunctions.h"

// Declared outside the unnamed namespace because the class in the header points to it. An
// attribute location stays -1 when the linked program has no such input, and the vertex array
// setup skips it.
struct TFProgramEntry {
    GLuint program = 0;
    GLuint vertexShader = 0;
    GLint bonesLocation = -1; // uniform location, or the block index for the uniform-buffer method
    GLint inVertex = -1, inNormal = -1, inTangent = -1, inBoneIndices = -1, inBoneWeights = -1;
};

namespace {

// Bits of the channel mask: a normal adds three floats to the vertex and to the output, a tangent
// four. Bit 0 is the position, which the program computes in any case but which is captured only
// when the bit is set.
constexpr uint32_t kTFNormalBit = 1u << 1;
constexpr uint32_t kTFTangentBit = 1u << 5;

using TFProgramKey = std::tuple<uint32_t, int, int, int>; // channel mask, bones per vertex, method kind, capacity

struct TFModuleState {
    // Meshes keep raw pointers to these entries. That works because std::map leaves existing
    // entries in place when others are inserted; a container that moves its elements would break
    // it.
    std::map<TFProgramKey, TFProgramEntry> programs;
    // The program name comes first in the key, so a flush meets the draws grouped by program. The
    // second part is the mesh's own transform feedback object, so queuing a mesh again under the
    // same program replaces its entry.
    std::map<std::pair<GLuint, GLuint>, TransformFeedbackSkinningInfo*> pending;
    GLuint fragmentShader = 0;
    int pendingCount = 0; // SkinOnGPU calls since the last flush
    // Both scratch vectors are shared between meshes and only grow. Their contents count only from
    // GetBoneBuffer to the CommitBoneBuffer that follows it, so the call pairs of two meshes must
    // not interleave.
    std::vector<float> uniformBufferScratch;
    std::vector<float> textureScratch;
};

TFModuleState& TFState() {
    static TFModuleState state;
    return state;
}

} // namespace

// One way of getting bone matrices to the program. The calls run in a fixed order: GetBoneBuffer,
// fill the memory, CommitBoneBuffer, then at the flush BindForDraw, the draw, and AfterDraw.
class TFMethod {
public:
    explicit TFMethod(int kind) : m_Kind(kind) {}
    virtual ~TFMethod() = default;
    int Kind() const { return m_Kind; }
    // The memory may be mapped for writing only and may hold old or undefined values, so callers
    // write to it and do not read it back.
    virtual float* GetBoneBuffer(int floatCount) = 0;
    virtual void CommitBoneBuffer() = 0;
    // Called with the mesh's program already current, which the uniform array method relies on:
    // glUniform calls act on the current program.
    virtual void BindForDraw(GLint location) = 0;
    virtual void AfterDraw() {}
    virtual bool SupportsBoneCount(int capacity) const = 0;

private:
    int m_Kind;
};

namespace {

// Three vec4 per bone, with ten vectors kept back from the limit. With 4096 components that is
// 1024 vectors, (1024 - 10) / 3 = 338, and since the comparison is strict and capacities are
// multiples of 8, the largest that passes is 336.
bool UniformArrayHolds(int capacity) {
    return capacity < ((GetDeviceCaps().maxVertexUniformComponents / 4) - 10) / 3;
}
bool UniformBufferHolds(int capacity) {
    const DeviceCaps& caps = GetDeviceCaps();
    // A bone takes 48 bytes, three vec4 of 16. A 16384-byte block holds 341 bones, so the largest
    // capacity that passes is 336.
    return caps.uniformBufferSkinning && capacity <= caps.maxUniformBlockSize / 48;
}

class UniformTFMethod : public TFMethod {
public:
    UniformTFMethod() : TFMethod(kTFMethodUniform) {}
    float* GetBoneBuffer(int n) override {
        // The size must match exactly, not just suffice: BindForDraw derives the number of vectors
        // to upload from it.
        if (int(m_Values.size()) != n)
            m_Values.resize(size_t(n), 0.0f);
        return m_Values.data();
    }
    // Nothing is uploaded here, because uniform values belong to the program and the program is
    // shared. Another mesh drawn in between would overwrite them, so they are set right before
    // each draw instead.
    void CommitBoneBuffer() override {}
    void BindForDraw(GLint location) override {
        glUniform4fv(location, GLsizei(m_Values.size() / 4), m_Values.data());
    }
    bool SupportsBoneCount(int capacity) const override { return UniformArrayHolds(capacity); }

private:
    std::vector<float> m_Values;
};

// Every upload takes a fresh buffer from the GL ES 3 pool, and each draw hands it back marked as used: the pool keeps
// a buffer the GPU may still read out of reuse for two frames, so an upload never waits for the GPU.
class UniformBufferTFMethod : public TFMethod {
public:
    UniformBufferTFMethod() : TFMethod(kTFMethodUniformBuffer) {}
    ~UniformBufferTFMethod() override { ReleaseDataBuffer(m_Buffer); }
    float* GetBoneBuffer(int n) override {
        m_Size = n * 4;
        // Poses set twice without a draw in between give the undrawn buffer back before a new one
        // is taken.
        ReleaseDataBuffer(m_Buffer);
        m_Buffer = AcquireDataBuffer(uint32_t(m_Size), kUniformDynamicClass);
        m_Mapped = nullptr;
        if (m_Buffer != nullptr && GetDeviceCaps().mapBuffersForDynamic)
            m_Mapped = static_cast<float*>(
                m_Buffer->MapRange(0, uint32_t(m_Size), GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT));
        // Mapped memory is filled directly. If mapping is disabled or fails, the caller fills the
        // shared scratch and CommitBoneBuffer copies it into the buffer.
        if (m_Mapped != nullptr)
            return m_Mapped;
        std::vector<float>& scratch = TFState().uniformBufferScratch;
        if (int(scratch.size()) < n)
            scratch.resize(size_t(n), 0.0f);
        return scratch.data();
    }
    void CommitBoneBuffer() override {
        if (m_Buffer == nullptr)
            return;
        if (m_Mapped != nullptr)
            m_Buffer->Unmap();
        else
            m_Buffer->Update(0, uint32_t(m_Size), TFState().uniformBufferScratch.data());
        m_Mapped = nullptr;
        m_Buffer->MarkWritten();
    }
    void BindForDraw(GLint) override {
        // Binding point 0 is the one assigned to the program's block when the program was built.
        if (m_Buffer != nullptr)
            glBindBufferBase(GL_UNIFORM_BUFFER, 0, m_Buffer->GetName());
    }
    void AfterDraw() override {
        if (m_Buffer == nullptr)
            return;
        m_Buffer->MarkUsed();
        ReleaseDataBuffer(m_Buffer);
        // Cleared so that neither the next GetBoneBuffer nor the destructor releases the same
        // buffer a second time. One upload therefore serves one draw.
        m_Buffer = nullptr;
    }
    bool SupportsBoneCount(int capacity) const override { return UniformBufferHolds(capacity); }

private:
    static constexpr int kUniformDynamicClass = 6;
    // Null before the first poses and again after each draw, until new poses arrive.
    DataBufferGLES30* m_Buffer = nullptr;
    float* m_Mapped = nullptr;
    int m_Size = 0;
};

// Stores the matrices in a float texture three texels wide, one texel per matrix row and one
// texture row per bone. Three textures take turns, so new poses are not written into the texture
// the latest draw may still be reading.
class TextureTFMethod : public TFMethod {
public:
    TextureTFMethod() : TFMethod(kTFMethodTexture) { glGenTextures(3, m_Textures); }
    ~TextureTFMethod() override { glDeleteTextures(3, m_Textures); }
    float* GetBoneBuffer(int n) override {
        // Twelve floats per bone, so the bone count is also the number of texture rows to upload.
        m_BoneCount = n / 12;
        std::vector<float>& scratch = TFState().textureScratch;
        if (int(scratch.size()) < n)
            scratch.resize(size_t(n), 0.0f);
        return scratch.data();
    }
    void CommitBoneBuffer() override {
        glBindTexture(GL_TEXTURE_2D, m_Textures[m_Current]);
        const float* data = TFState().textureScratch.data();
        if (m_Rows[m_Current] < m_BoneCount) {
            // Nearest filtering is required: GL ES 3 does not filter 32-bit float textures without
            // an extension, and the default minification filter would also expect mipmaps. With
            // either left as it is the texture would be incomplete and sample as black.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, 3, m_BoneCount, 0, GL_RGBA, GL_FLOAT, data);
            m_Rows[m_Current] = m_BoneCount;
        } else {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 3, m_BoneCount, GL_RGBA, GL_FLOAT, data);
        }
    }
    void BindForDraw(GLint) override {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, m_Textures[m_Current]);
    }
    void AfterDraw() override {
        glBindTexture(GL_TEXTURE_2D, 0);
        // The turn passes on after a draw, not after an upload, so poses set again before the draw
        // overwrite the same texture.
        m_Current = (m_Current + 1) % 3;
    }
    bool SupportsBoneCount(int capacity) const override { return capacity <= GetDeviceCaps().maxTextureSize; }

private:
    GLuint m_Textures[3] = {0, 0, 0};
    int m_Current = 0;
    int m_BoneCount = 0;
    // Rows allocated in each texture so far; 0 makes the first upload allocate storage.
    int m_Rows[3] = {0, 0, 0};
};

std::string ShaderLog(GLuint object, bool program) {
    char text[512] = {};
    GLsizei length = 0;
    if (program)
        glGetProgramInfoLog(object, sizeof(text), &length, text);
    else
        glGetShaderInfoLog(object, sizeof(text), &length, text);
    // The reported length is clamped to the array, so a log longer than 512 bytes is cut off and a
    // negative length gives an empty string.
    return std::string(text, size_t(std::max(0, std::min<GLsizei>(length, sizeof(text)))));
}

// Returns 0 on failure, after printing the failure text with the compiler log and deleting the
// shader.
GLuint CompileTFShader(GLenum type, const std::string& text, const char* failure) {
    GLuint shader = glCreateShader(type);
    const char* source = text.c_str();
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        PrintfConsole("%s%s", failure, ShaderLog(shader, false).c_str());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Generates the skinning program for one layout. GET_MATRIX places the three stored matrix rows in
// the columns of a mat4, so the vector must stand on the left of the product: each output
// component is then its dot product with one stored row. Swapping the operands would apply the
// transpose.
std::string BuildTFVertexText(uint32_t mask, int bones, int kind, int capacity) {
    std::ostringstream s;
    s << "#version 300 es\n";
    // The capacity is compiled in as the array size and the texture scale, which is why it is part
    // of the program key.
    s << "const int max_bone_count = " << capacity << ";\n";
    s << "const highp float max_bone_count_inv = 1.0 / float(max_bone_count);\n";
    s << "const highp float half_texel = 0.5 * max_bone_count_inv;\n";
    s << "in vec3 in_vertex;\n";
    if (mask & kTFNormalBit)
        s << "in vec3 in_normal;\n";
    if (mask & kTFTangentBit)
        s << "in vec4 in_tangent;\n";
    if (bones == 2)
        s << "in ivec2 in_boneIndices;\nin vec2 in_boneWeights;\n";
    else if (bones == 4)
        s << "in ivec4 in_boneIndices;\nin vec4 in_boneWeights;\n";
    else
        s << "in int in_boneIndices;\n";
    s << "out vec3 out_pos;\n";
    if (mask & kTFNormalBit)
        s << "out vec3 out_normal;\n";
    if (mask & kTFTangentBit)
        s << "out vec4 out_tangent;\n";
    if (kind == kTFMethodUniformBuffer) {
        s << "layout(std140) uniform MtxBlock {\n    vec4 bones[max_bone_count*3];\n} Matrices;\n";
        s << "#define GET_MATRIX(idx) mat4(Matrices.bones[int(idx)*3 + 0], Matrices.bones[int(idx)*3 + 1], "
             "Matrices.bones[int(idx)*3 + 2], vec4(0.0, 0.0, 0.0, 1.0))\n";
    } else if (kind == kTFMethodTexture) {
        s << "uniform highp sampler2D bones;\n";
        // Samples texel centres. Across three texels these lie at 1/6, 1/2 and 5/6. Down the
        // texture, bone 2 of 8 gives 2/8 + 1/16 = 0.3125, which is 2.5/8, the middle of the third
        // row.
        s << "#define GET_MATRIX(idx) mat4(textureLod(bones, vec2(0.166, float(idx) * max_bone_count_inv + "
             "half_texel), 0.0), textureLod(bones, vec2(0.5, float(idx) * max_bone_count_inv + half_texel), 0.0), "
             "textureLod(bones, vec2(0.833, float(idx) * max_bone_count_inv + half_texel), 0.0), "
             "vec4(0.0, 0.0, 0.0, 1.0))\n";
    } else {
        s << "uniform vec4 bones[max_bone_count*3];\n";
        s << "#define GET_MATRIX(idx) mat4(bones[int(idx)*3 + 0], bones[int(idx)*3 + 1], bones[int(idx)*3 + 2], "
             "vec4(0.0, 0.0, 0.0, 1.0))\n";
    }
    s << "void main(void) {\n";
    s << "    vec4 inpos = vec4(in_vertex.xyz, 1.0);\n";
    if (bones == 2 || bones == 4) {
        // The first influence is applied without a test; the others are fetched only when their
        // weight is above zero. Weights are not normalised here, so they must already add up to
        // one.
        s << "    mat4 localToWorldMatrix = GET_MATRIX(in_boneIndices.x) * in_boneWeights.x;\n";
        const char* further = bones == 2 ? "y" : "yzw";
        for (const char* c = further; *c != 0; ++c)
            s << "    if (in_boneWeights." << *c << " > 0.0) localToWorldMatrix += GET_MATRIX(in_boneIndices." << *c
              << ") * in_boneWeights." << *c << ";\n";
    } else {
        s << "    mat4 localToWorldMatrix = GET_MATRIX(in_boneIndices);\n";
    }
    s << "    out_pos = (inpos * localToWorldMatrix).xyz;\n";
    s << "    gl_Position = vec4(out_pos.xyz, 1.0);\n";
    // With w = 0 the translation drops out. The w of the product is 0 too, so normalising the vec4
    // gives the length of the three direction components alone.
    if (mask & kTFNormalBit)
        s << "    out_normal = normalize(vec4(in_normal.xyz, 0.0) * localToWorldMatrix).xyz;\n";
    // The tangent's w is passed through unchanged.
    if (mask & kTFTangentBit)
        s << "    out_tangent = vec4(normalize(vec4(in_tangent.xyz, 0.0) * localToWorldMatrix).xyz, in_tangent.w);\n";
    s << "}\n";
    return s.str();
}

} // namespace

// The constructor and destructor are defined here because the unique_ptr member needs the complete
// TFMethod type, which the header only declares.
TransformFeedbackSkinningInfo::TransformFeedbackSkinningInfo() = default;

// Needs the GL context, as the method member also frees its textures or buffer once this body has
// run.
TransformFeedbackSkinningInfo::~TransformFeedbackSkinningInfo() {
    // A queued draw must never reach a deleted info.
    auto& pending = TFState().pending;
    for (auto it = pending.begin(); it != pending.end();)
        it = it->second == this ? pending.erase(it) : std::next(it);
    if (m_SourceBuffer != 0)
        DeleteGlesBuffers(1, &m_SourceBuffer);
    if (m_VertexArray != 0)
        glDeleteVertexArrays(1, &m_VertexArray);
    if (m_TransformFeedback != 0)
        glDeleteTransformFeedbacks(1, &m_TransformFeedback);
}

int TransformFeedbackSkinningInfo::GetSourceStrideFloats() const {
    // One bone per vertex takes a single index and no weight; two take two weights and two
    // indices, four take four of each. Position, normal and tangent (40 bytes) with four bones
    // give 10 + 8 = 18 floats, a stride of 72 bytes.
    const int skin = m_BonesPerVertex == 1 ? 1 : m_BonesPerVertex == 2 ? 4 : 8;
    return m_Stride / 4 + skin;
}

int TransformFeedbackSkinningInfo::GetMethodKind() const {
    return m_Method ? m_Method->Kind() : -1;
}

uint32_t TransformFeedbackSkinningInfo::GetProgram() const {
    return m_Program ? m_Program->program : 0;
}

// Returns true when the buffer was created or enlarged. Its contents are then undefined, and the
// caller must upload even if the mesh is not dirty.
bool TransformFeedbackSkinningInfo::EnsureSourceBuffer() {
    bool changed = false;
    if (m_SourceBuffer == 0) {
        glGenBuffers(1, &m_SourceBuffer);
        changed = true;
    }
    const int needed = GetSourceStrideFloats() * 4 * m_VertexCount;
    if (m_SourceSize < needed) {
        // The target is just a binding point for the allocation; the vertex array later reads the
        // same buffer through GL_ARRAY_BUFFER. The name stays the same when the storage grows, so
        // an existing vertex array remains usable.
        glBindBuffer(GL_UNIFORM_BUFFER, m_SourceBuffer);
        glBufferData(GL_UNIFORM_BUFFER, needed, nullptr, GL_STATIC_DRAW);
        glBindBuffer(GL_UNIFORM_BUFFER, 0);
        m_SourceSize = needed;
        changed = true;
    }
    return changed;
}

void TransformFeedbackSkinningInfo::UpdateSourceData(const void* vertices, const void* influences, bool dirty) {
    if (vertices == nullptr || influences == nullptr || m_VertexCount <= 0)
        return;
    // EnsureSourceBuffer stands first so that it runs in every case; with the tests swapped, a
    // dirty mesh would skip the allocation.
    if (!EnsureSourceBuffer() && !dirty)
        return;
    const int strideFloats = GetSourceStrideFloats();
    const int vertexBytes = m_Stride & ~3;
    // Size of one influence record in the caller's array: 4, 16 or 32 bytes for one, two or four
    // bones.
    const int skinBytes = (strideFloats - m_Stride / 4) * 4;
    std::vector<uint8_t> staging(size_t(strideFloats) * 4 * size_t(m_VertexCount));
    const auto* from = static_cast<const uint8_t*>(vertices);
    const auto* skin = static_cast<const uint8_t*>(influences);
    for (int v = 0; v < m_VertexCount; ++v) {
        uint8_t* to = staging.data() + size_t(v) * size_t(strideFloats) * 4;
        std::memcpy(to, from + size_t(v) * size_t(m_Stride), size_t(vertexBytes));
        // The caller's influence records are already in the order the program reads them.
        std::memcpy(to + (m_Stride / 4) * 4, skin + size_t(v) * size_t(skinBytes), size_t(skinBytes));
    }
    glBindBuffer(GL_UNIFORM_BUFFER, m_SourceBuffer);
    // Where partial updates are to be avoided, the whole storage is specified again; the staging
    // data covers all vertices either way.
    if (GetDeviceCaps().avoidBufferSubData)
        glBufferData(GL_UNIFORM_BUFFER, GLsizeiptr(staging.size()), staging.data(), GL_STATIC_DRAW);
    else
        glBufferSubData(GL_UNIFORM_BUFFER, 0, GLsizeiptr(staging.size()), staging.data());
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
}

void TransformFeedbackSkinningInfo::UpdateBonePoses(int boneCount, const Matrix4x4f* poses) {
    // Rounded up to a multiple of 8, so meshes with similar bone counts share programs: 17 to 24
    // bones all give 24, and 25 gives 32.
    const int capacity = (boneCount + 7) & ~7;
    if (capacity != m_BoneCapacity && m_Method) {
        // A method that still fits is kept even if a smaller skeleton would now allow an earlier
        // choice. The vertex array goes in both cases, because its absence is what makes
        // PrepareProgramAndVertexArray look up the program for the new capacity.
        if (!m_Method->SupportsBoneCount(capacity))
            m_Method.reset();
        if (m_VertexArray != 0)
            glDeleteVertexArrays(1, &m_VertexArray);
        m_VertexArray = 0;
    }
    m_BoneCapacity = capacity;
    if (!m_Method) {
        // Tried in order of preference: uniform array, uniform buffer, texture. The texture is the
        // last resort and is taken without a check of its own.
        if (UniformArrayHolds(capacity))
            m_Method = std::make_unique<UniformTFMethod>();
        else if (UniformBufferHolds(capacity))
            m_Method = std::make_unique<UniformBufferTFMethod>();
        else
            m_Method = std::make_unique<TextureTFMethod>();
        if (m_VertexArray != 0)
            glDeleteVertexArrays(1, &m_VertexArray);
        m_VertexArray = 0;
    }
    WriteBoneMatrices(boneCount, poses);
    PrepareProgramAndVertexArray();
}

void TransformFeedbackSkinningInfo::WriteBoneMatrices(int boneCount, const Matrix4x4f* poses) {
    float* out = m_Method->GetBoneBuffer(m_BoneCapacity * 12);
    // Slots between the bone count and the capacity are not written, so vertex indices must stay
    // below the bone count. With null poses nothing is written, yet the buffer is still committed.
    const int count = std::min(m_BoneCapacity, boneCount);
    for (int b = 0; b < count && poses != nullptr; ++b) {
        const float* m = poses[b].GetPtr();
        float* rows = out + b * 12;
        for (int r = 0; r < 3; ++r) {
            // Turns the column-major matrix into three rows, each with its translation in the
            // fourth place; the bottom row is left to the shader. Bone 2, row 1 starts at float 2
            // * 12 + 4 = 28, which is vector 7, the shader's index 2 * 3 + 1.
            rows[r * 4 + 0] = m[r];
            rows[r * 4 + 1] = m[4 + r];
            rows[r * 4 + 2] = m[8 + r];
            rows[r * 4 + 3] = m[12 + r];
        }
    }
    m_Method->CommitBoneBuffer();
}

void TransformFeedbackSkinningInfo::PrepareProgramAndVertexArray() {
    // An existing vertex array means the program is ready too. Whatever changes the program key
    // must therefore delete the vertex array first.
    if (m_VertexArray != 0)
        return;
    TFModuleState& state = TFState();
    const int kind = m_Method->Kind();
    const TFProgramKey key{m_ChannelMask, m_BonesPerVertex, kind, m_BoneCapacity};
    auto found = state.programs.find(key);
    if (found == state.programs.end()) {
        // One fragment shader serves all programs, since GL ES needs one to link even though
        // rasterisation is off while they run.
        if (state.fragmentShader == 0)
            state.fragmentShader = CompileTFShader(GL_FRAGMENT_SHADER,
                                                   "#version 300 es\n\nprecision lowp float;\nout vec4 outcol;\n"
                                                   "void main(void) { outcol = vec4(1.0, 1.0, 1.0, 1.0); }\n",
                                                   "ERROR: Unable to compile Transform Feedback fragment shader!\n "
                                                   "Error log:\n");
        const GLuint vertex = CompileTFShader(
            GL_VERTEX_SHADER, BuildTFVertexText(m_ChannelMask, m_BonesPerVertex, kind, m_BoneCapacity),
            "ERROR: Unable to compile Transform Feedback vertex shader!\n Error log:\n");
        // Without a program the mesh is neither prepared nor drawn.
        if (state.fragmentShader == 0 || vertex == 0) {
            m_Program = nullptr;
            return;
        }
        TFProgramEntry entry;
        entry.program = glCreateProgram();
        entry.vertexShader = vertex;
        glAttachShader(entry.program, vertex);
        glAttachShader(entry.program, state.fragmentShader);
        // This order is the layout of the destination vertex: position at byte 0, normal at 12 and
        // tangent at 24 when all three are present.
        const char* varyings[3];
        int count = 0;
        if (m_ChannelMask & 1u)
            varyings[count++] = "out_pos";
        if (m_ChannelMask & kTFNormalBit)
            varyings[count++] = "out_normal";
        if (m_ChannelMask & kTFTangentBit)
            varyings[count++] = "out_tangent";
        // Must come before linking, as the captured outputs take effect only at link time.
        glTransformFeedbackVaryings(entry.program, count, varyings, GL_INTERLEAVED_ATTRIBS);
        glLinkProgram(entry.program);
        GLint linked = GL_FALSE;
        glGetProgramiv(entry.program, GL_LINK_STATUS, &linked);
        if (linked != GL_TRUE) {
            PrintfConsole("ERROR: Unable to link Transform Feedback shader! Error: \n%s",
                          ShaderLog(entry.program, true).c_str());
            // The failed program is not cached and no vertex array is made, so the next
            // UpdateBonePoses tries the build again.
            glDeleteProgram(entry.program);
            glDeleteShader(vertex);
            m_Program = nullptr;
            return;
        }
        if (kind == kTFMethodUniformBuffer) {
            entry.bonesLocation = GLint(glGetUniformBlockIndex(entry.program, "MtxBlock"));
            glUniformBlockBinding(entry.program, GLuint(entry.bonesLocation), 0);
        } else if (kind == kTFMethodTexture) {
            entry.bonesLocation = glGetUniformLocation(entry.program, "bones");
            // The sampler's unit is stored in the program, so setting it once is enough, but the
            // program has to be current for that.
            SetActiveProgramGLES30(entry.program);
            glUniform1i(entry.bonesLocation, 0);
        } else {
            entry.bonesLocation = glGetUniformLocation(entry.program, "bones");
        }
        entry.inVertex = glGetAttribLocation(entry.program, "in_vertex");
        entry.inNormal = glGetAttribLocation(entry.program, "in_normal");
        entry.inTangent = glGetAttribLocation(entry.program, "in_tangent");
        entry.inBoneIndices = glGetAttribLocation(entry.program, "in_boneIndices");
        entry.inBoneWeights = glGetAttribLocation(entry.program, "in_boneWeights");
        glGetError();
        found = state.programs.emplace(key, entry).first;
    }
    m_Program = &found->second;
    const TFProgramEntry& entry = found->second;
    glGenVertexArrays(1, &m_VertexArray);
    glBindVertexArray(m_VertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_SourceBuffer);
    const GLsizei stride = GLsizei(GetSourceStrideFloats() * 4);
    uintptr_t offset = 0;
    // The offset advances even when the program has no such input, so the attributes after it keep
    // their places in the source vertex.
    auto floats = [&](GLint location, int components) {
        if (location >= 0) {
            glVertexAttribPointer(GLuint(location), components, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(offset));
            glEnableVertexAttribArray(GLuint(location));
        }
        offset += uintptr_t(components) * 4;
    };
    floats(entry.inVertex, 3);
    if (m_ChannelMask & kTFNormalBit)
        floats(entry.inNormal, 3);
    if (m_ChannelMask & kTFTangentBit)
        floats(entry.inTangent, 4);
    // Skin data starts after the whole vertex, whatever of it the program reads.
    offset = uintptr_t(m_Stride / 4) * 4;
    const int indices = m_BonesPerVertex == 2 ? 2 : m_BonesPerVertex == 4 ? 4 : 1;
    // Weights come before indices, and the offset then points at the indices. For a 40-byte vertex
    // with four bones the weights start at 40 and the indices at 56.
    if (m_BonesPerVertex == 2 || m_BonesPerVertex == 4)
        floats(entry.inBoneWeights, indices);
    if (entry.inBoneIndices >= 0) {
        // The integer variant passes the values unconverted, as the shader's int and ivec inputs
        // require.
        glVertexAttribIPointer(GLuint(entry.inBoneIndices), indices, GL_INT, stride,
                               reinterpret_cast<const void*>(offset));
        glEnableVertexAttribArray(GLuint(entry.inBoneIndices));
    }
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void TransformFeedbackSkinningInfo::SkinOnGPU(bool last) {
    // A mesh without a program, vertex array or destination is left out, but a last call still
    // flushes what the others queued.
    if (m_Program != nullptr && m_VertexArray != 0 && m_DestBuffer != 0) {
        if (m_TransformFeedback == 0)
            glGenTransformFeedbacks(1, &m_TransformFeedback);
        TFState().pending[{m_Program->program, m_TransformFeedback}] = this;
        TFState().pendingCount += 1;
    }
    if (last)
        FlushTransformFeedbackSkinning();
}

void DrawTransformFeedbackSkin(TransformFeedbackSkinningInfo& info) {
    if (GetDeviceCaps().flushBeforeTransformFeedback)
        GetGlesFunctions().Flush();
    glBindTransformFeedback(GL_TRANSFORM_FEEDBACK, info.m_TransformFeedback);
    // Follows the transform feedback bind because the indexed buffer binding is stored in the
    // bound transform feedback object.
    glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, info.m_DestBuffer);
    SetActiveProgramGLES30(info.m_Program->program);
    info.m_Method->BindForDraw(info.m_Program->bonesLocation);
    glBindVertexArray(info.m_VertexArray);
    glBeginTransformFeedback(GL_POINTS);
    // One point per vertex writes one output record per source vertex, in the same order. The
    // primitive mode must match the one given to glBeginTransformFeedback.
    glDrawArrays(GL_POINTS, 0, info.m_VertexCount);
    glEndTransformFeedback();
    glBindTransformFeedback(GL_TRANSFORM_FEEDBACK, 0);
    // Runs once the draw is issued: the uniform buffer method hands its buffer back here and the
    // texture method moves on to its next texture.
    info.m_Method->AfterDraw();
    glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, 0);
}

void FlushTransformFeedbackSkinning() {
    TFModuleState& state = TFState();
    if (state.pending.empty())
        return;
    // Switched on once around the whole queue, so the points produce no fragments, and off again
    // afterwards so that normal drawing works.
    glEnable(GL_RASTERIZER_DISCARD);
    for (auto& [key, info] : state.pending)
        DrawTransformFeedbackSkin(*info);
    state.pending.clear();
    state.pendingCount = 0;
    glDisable(GL_RASTERIZER_DISCARD);
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, 0);
    glBindVertexArray(0);
    glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, 0);
    glBindTransformFeedback(GL_TRANSFORM_FEEDBACK, 0);
    // No skinning program stays current (the device's program shadow is told).
    SetActiveProgramGLES30(0);
}

void ReleaseTransformFeedbackPrograms() {
    TFModuleState& state = TFState();
    for (auto& [key, entry] : state.programs) {
        glDeleteProgram(entry.program);
        glDeleteShader(entry.vertexShader);
    }
    state.programs.clear();
    if (state.fragmentShader != 0)
        glDeleteShader(state.fragmentShader);
    // Zero makes the next program build compile the fragment shader again.
    state.fragmentShader = 0;
}

int GetPendingTransformFeedbackSkinCount() {
    return TFState().pendingCount;
}

int GetTransformFeedbackProgramCount() {
    return int(TFState().programs.size());
}
