// Per-draw constants of the Metal device: the ring of shared buffers and the per-draw preparation.
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "engine/core/log/Log.h"
#include "engine/gfx/BuiltinShaderParams.h"
#include "engine/gfx/GpuProgram.h"
#include "engine/gfx/MaterialPropertyBlock.h"
#include "engine/gfx/metal/GfxDeviceMetal.h"
#include "engine/gfx/metal/GpuProgramMetal.h"

using MetalConstRing = GfxDeviceMetal::ConstBufferRing;

// Feeds shader constants to the GPU draw by draw from a ring of shared buffers. BeginLayout,
// AddStage and EndLayout fix where each stage's values lie in the block at the current offset.
// PrepareDrawState writes the built-in values there, binds the block, applies the renderer's
// properties and commits, which moves the ring on to a copy of the block. These steps share
// offset, blockSize and stageOffset. BeginFrame sets the frame number before it takes a buffer,
// because NextBuffer stamps the buffer with it.
void MetalConstRing::BeginFrame(int frameNumber) {
    frame = frameNumber;
    NextBuffer();
    std::fill(stageOffset, stageOffset + kShaderTypeCount, 0);
    blockSize = 0;
}

// Moves to the next slot and starts at offset 0. A slot is reused only when its stamped frame has
// completed: with completedFrame 7, a buffer stamped 7 is taken as it is and one stamped 8 is
// replaced.
void MetalConstRing::NextBuffer() {
    current = (current + 1) % kBufferCount;
    // A buffer the GPU may still read is replaced, never waited for.
    if (!buffers[current] || bufferFrame[current] - completedFrame.load() > 0) {
        metal::Device* device = GetMetalDevice();
        if (device == nullptr)
            return;
        buffers[current] = device->newBufferWithLength(kBufferSize, 0);
        buffers[current]->setLabel("ConstBuffer_" + std::to_string(frame));
    }
    bufferFrame[current] = frame;
    contents = buffers[current]->contents();
    offset = 0;
}

// Steps past the block at the old offset, which after a Commit is a copy in the previous layout.
// This needs the old blockSize, so the reset comes last.
void MetalConstRing::BeginLayout() {
    offset += blockSize;
    std::fill(stageOffset, stageOffset + kShaderTypeCount, 0);
    blockSize = 0;
}

// Stages are packed in call order without padding: sizes 96 and 40 give stage offsets 0 and 96 and
// a blockSize of 136.
void MetalConstRing::AddStage(int stage, int size) {
    stageOffset[stage] = blockSize;
    blockSize += size;
}

void MetalConstRing::EndLayout() {
    // 136 becomes 192, which keeps block starts on multiples of 64. The room check must come
    // before values are written, because a change of buffer here carries nothing over.
    blockSize = RoundUp64(blockSize);
    if (offset + blockSize > kBufferSize)
        NextBuffer();
}

// Must run before Commit moves offset. Values written to the block after this call still reach the
// draw, as the encoder refers to the memory and does not copy it.
void MetalConstRing::Bind(int stage, metal::RenderCommandEncoder& encoder) {
    if (stage == kShaderVertex)
        encoder.setVertexBuffer(buffers[current], size_t(offset + stageOffset[kShaderVertex]), 0);
    else
        encoder.setFragmentBuffer(buffers[current], size_t(offset + stageOffset[kShaderFragment]), 0);
}

void MetalConstRing::Commit() {
    if (blockSize <= 0 || contents == nullptr)
        return;
    // The block just bound must stay unchanged for the GPU. With offset 384 and blockSize 192,
    // bytes 384 to 575 are copied to 576, or to offset 0 of the next buffer if 576 + 192 exceeds
    // kBufferSize; the old place is noted first for that case.
    const int old = offset;
    offset += blockSize;
    std::shared_ptr<metal::Buffer> oldBuffer = buffers[current];
    if (offset + blockSize > kBufferSize)
        NextBuffer();
    // The next draw starts from this draw's values: only what changes is written again.
    std::memcpy(contents + offset, oldBuffer->contents() + old, size_t(blockSize));
}

void MetalConstRing::Release() {
    for (int i = 0; i < kBufferCount; ++i) {
        buffers[i].reset();
        bufferFrame[i] = 0;
    }
    offset = blockSize = current = 0;
    std::fill(stageOffset, stageOffset + kShaderTypeCount, 0);
    contents = nullptr;
}

namespace {
// A negative location means the program lacks the parameter; others are byte offsets into the
// stage's block.
void WriteMatrixAt(uint8_t* block, int location, const Matrix4x4f& m) {
    if (location >= 0)
        std::memcpy(block + location, m.GetPtr(), 64);
}

void ScaleUpper3x3(Matrix4x4f& m, float s) {
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            m.Get(r, c) *= s;
}

Matrix4x4f Transposed(const Matrix4x4f& m) {
    Matrix4x4f t;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            t.Get(r, c) = m.Get(c, r);
    return t;
}
} // namespace

// Built-in values go in first, so a property written to the same location wins. Commit must come
// last: it moves the block, and its copy carries the property values into the next draw until they
// are overwritten.
void GfxDeviceMetal::PrepareDrawState(int) {
    Matrix4x4f worldView;
    GetWorldViewMatrix(worldView);
    EnsureRenderPassMetal();
    MetalFrameState& fs = GetMetalFrameState();
    const bool normalize = m_NormalizationMode == 1;
    const float invScale = m_BuiltinParams.GetInstanceVector().w;
    for (int stage = 1; stage < kShaderTypeCount; ++stage) {
        if (m_Programs[stage] == nullptr || m_Params[stage] == nullptr || m_ConstBuffers.contents == nullptr)
            continue;
        const GpuProgramParameters& p = *m_Params[stage];
        m_BuiltinSlotTables[stage] = &p.GetBuiltinObjectParam(0);
        uint8_t* block = m_ConstBuffers.StageBlock(stage);
        auto location = [&p](int index) { return p.GetBuiltinObjectParam(index).location; };
        const Matrix4x4f& projection = m_DeviceProjection;
        WriteMatrixAt(block, location(kShaderInstanceMatMVP), projection * worldView);
        WriteMatrixAt(block, location(kShaderInstanceMatMV), worldView);
        WriteMatrixAt(block, location(4), Transposed(worldView));
        if (location(kShaderInstanceMatInvTransMV) >= 0) {
            Matrix4x4f m = worldView, inverse;
            // The scaling must precede the inversion. With a rigid view, a uniform world scale of
            // 2 and a w of 0.5, the 3x3 part is back at unit length before it is inverted.
            if (normalize)
                ScaleUpper3x3(m, invScale);
            InvertAffineMatrix(m, inverse);
            WriteMatrixAt(block, location(kShaderInstanceMatInvTransMV), Transposed(inverse));
        }
        WriteMatrixAt(block, location(2), m_World);
        if (location(3) >= 0) {
            Matrix4x4f m = m_World, inverse;
            if (normalize)
                ScaleUpper3x3(m, invScale);
            InvertAffineMatrix(m, inverse);
            WriteMatrixAt(block, location(3), inverse);
        }
        if (location(kShaderInstanceMatNormal) >= 0) {
            Matrix4x4f m = worldView;
            if (normalize)
                ScaleUpper3x3(m, invScale);
            m.Get(0, 3) = m.Get(1, 3) = m.Get(2, 3) = 0.0f;
            WriteMatrixAt(block, location(kShaderInstanceMatNormal), m);
        }
        const GpuProgramParameters::BuiltinObjectParam& scale =
            p.GetBuiltinObjectParam(GpuProgramParameters::kBuiltinObjectScale);
        if (scale.location >= 0) {
            const BuiltinVector4& v = m_BuiltinParams.GetInstanceVector();
            const float values[4] = {v.x, v.y, v.z, v.w};
            // Copies only the declared components: 3 of them take 12 bytes and leave the next 4 to
            // whatever parameter lies there.
            std::memcpy(block + scale.location, values, size_t(std::clamp<int>(scale.Components(), 1, 4)) * 4);
        }
        for (int unit = 0; unit < 8; ++unit) {
            const int at = location(kShaderInstanceMatTexture0 + unit);
            if (at < 0)
                continue;
            // Units from m_TexUnitCount up, identity units and unknown modes write m as
            // constructed, so no matrix of an earlier draw survives in the copied block.
            Matrix4x4f m;
            if (unit < m_TexUnitCount) {
                const TexUnit& u = m_TexUnits[unit];
                // The reset value 255 (no mode set yet) is an unknown mode like any other: it is reported.
                const int texGen = u.texGen;
                if (texGen == 3) {
                    m = u.matrix * worldView;
                } else if (texGen == 4 || texGen == 5) {
                    m = worldView;
                    // The first column's length stands for the scale of all axes: (0, 2, 0) gives
                    // len 2 and inv 0.5. A zero length gives inv 1, which avoids the division.
                    const float len =
                        std::sqrt(m_World.Get(0, 0) * m_World.Get(0, 0) + m_World.Get(1, 0) * m_World.Get(1, 0) +
                                  m_World.Get(2, 0) * m_World.Get(2, 0));
                    const float inv = len > 0.0f ? 1.0f / len : 1.0f;
                    for (int c = 0; c < 3; ++c)
                        for (int r = 0; r < 4; ++r)
                            m.Get(r, c) *= inv;
                    m.Get(0, 3) = m.Get(1, 3) = m.Get(2, 3) = 0.0f;
                } else if (texGen <= 2) {
                    if (!u.identity)
                        m = u.matrix;
                } else {
                    char message[64];
                    std::snprintf(message, sizeof(message), "Unknown TexGen mode %d", texGen);
                    ErrorString(message);
                }
            }
            WriteMatrixAt(block, at, m);
        }
        if (fs.encoder)
            m_ConstBuffers.Bind(stage, *fs.encoder);
    }
    // A separate loop, because a property block's textures bind even for a stage the first loop
    // skipped for lack of a buffer.
    for (int stage = 1; stage < kShaderTypeCount; ++stage)
        if (m_Programs[stage] != nullptr && m_Params[stage] != nullptr)
            ApplyMaterialPropertiesMetal(*m_MaterialProperties, *m_Params[stage], stage, *this);
    m_MaterialProperties->Clear();
    m_ConstBuffers.Commit();
}

void ApplyMaterialPropertiesMetal(const MaterialPropertyBlock& block, const GpuProgramParameters& params, int stage,
                                  GfxDeviceMetal& device) {
    if (block.IsEmpty())
        return;
    // Textures bind whether or not the program has uniforms; only the values need the constant block.
    const bool hasValues = !params.GetConstantBuffers().empty();
    GfxDeviceMetal::ConstBufferRing& ring = device.ConstBuffers();
    uint8_t* base = hasValues && ring.contents != nullptr ? ring.StageBlock(stage) : nullptr;
    for (const MaterialPropertyBlock::Property& prop : block.GetProperties()) {
        const size_t count = prop.textureDimension != 0 ? 1 : size_t(prop.rows) * prop.columns;
        // An entry that points outside the values is skipped rather than read past the block.
        if (prop.offset < 0 || size_t(prop.offset) + count > block.GetValues().size())
            continue;
        const float* v = block.GetValues().data() + prop.offset;
        if (prop.textureDimension != 0) {
            const GpuProgramParameters::TextureParam* t = params.FindTextureParam(prop.nameID, prop.textureDimension);
            if (t == nullptr)
                continue;
            int32_t id = 0;
            // The float slot holds the bits of an integer ID, so they are copied, not converted.
            std::memcpy(&id, v, 4);
            device.SetTexture(ShaderType(stage), t->unit, t->samplerUnit, TextureID(id), t->dimension,
                              std::numeric_limits<float>::infinity());
            continue;
        }
        if (!hasValues || base == nullptr)
            continue;
        int buffer = -1;
        const GpuProgramParameters::ValueParameter* found = params.FindParam(prop.nameID, &buffer);
        // The block holds the first constant buffer; other values are not this stage's to write.
        if (found == nullptr || buffer != 0)
            continue;
        const GpuProgramParameters::ValueParameter& p = *found;
        float values[16] = {};
        // A matrix is always stored as 16 values: a 3 by 4 property fills 12 and the last 4 are
        // zero. Any parameter type but float is written as half.
        if (prop.rows > 1) {
            std::copy(v, v + std::min<size_t>(count, 16), values);
            WriteConstantValue(base + p.location, p.type == 0 ? 0 : 3, 16, values);
        } else {
            // Without four columns only the first value is taken, while p.columns sets how many
            // are stored: a single 5 for a four-column parameter becomes (5, 0, 0, 0).
            if (prop.columns == 4)
                std::copy(v, v + 4, values);
            else
                values[0] = v[0];
            // Floats, halves and shorts keep their type; every other type (a bool too) takes 32-bit
            // integers here, unlike a prepared value, where a bool is one byte.
            const int type = p.type == 0 || p.type == 3 || p.type == 4 ? p.type : 1;
            WriteConstantValue(base + p.location, type, p.columns, values);
        }
    }
}
