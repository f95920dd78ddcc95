#pragma once

#include <cstdint>
#include <memory>

#include "engine/gfx/GPUSkinningInfo.h"
#include "engine/gfx/GfxDeviceAllocation.h"

// GPU skinning on GL ES 3: a vertex program blends each source vertex's bone matrices and writes position, normal
// and tangent into the destination buffer by transform feedback, with rasterisation off. Bone matrices reach the
// program through a uniform array, a uniform buffer or a float texture, chosen from the bone capacity and the
// limits below. Programs are shared by meshes with the same layout; the draws of a frame are queued and issued
// together at the last SkinOnGPU. Everything runs on the thread that owns the GL context.

// The method choice reads the device's limits and its uniform-buffer skinning flag (DeviceCaps), so a driver whose
// uniform buffers the device refuses for skinning gets the texture method.

enum TFMethodKind : int { kTFMethodUniform = 0, kTFMethodUniformBuffer = 1, kTFMethodTexture = 2 };

class TFMethod;
struct TFProgramEntry;

class TransformFeedbackSkinningInfo : public GPUSkinningInfo {
public:
    TAVRO_GFX_DEVICE_OBJECT
    TransformFeedbackSkinningInfo();
    ~TransformFeedbackSkinningInfo() override;

    // The GL buffer the skinned vertices are written to (until the GL ES 3 mesh buffer provides its capture buffer).
    void SetDestBuffer(uint32_t buffer) { m_DestBuffer = buffer; }

    void UpdateSourceData(const void* vertices, const void* influences, bool dirty) override;
    void UpdateBonePoses(int boneCount, const Matrix4x4f* poses) override;
    void SkinOnGPU(bool last) override;

    int GetSourceStrideFloats() const;
    int GetBoneCapacity() const { return m_BoneCapacity; }
    int GetMethodKind() const; // -1 before the first poses
    uint32_t GetProgram() const;
    bool IsReady() const { return m_VertexArray != 0; }

private:
    bool EnsureSourceBuffer();
    void WriteBoneMatrices(int boneCount, const Matrix4x4f* poses);
    void PrepareProgramAndVertexArray();
    friend void DrawTransformFeedbackSkin(TransformFeedbackSkinningInfo& info);

    uint32_t m_SourceBuffer = 0;
    int m_SourceSize = 0;
    std::unique_ptr<TFMethod> m_Method;
    int m_BoneCapacity = 0;
    uint32_t m_VertexArray = 0;
    uint32_t m_TransformFeedback = 0;
    const TFProgramEntry* m_Program = nullptr;
    uint32_t m_DestBuffer = 0;
};

// Issues every queued skinning draw now.
void FlushTransformFeedbackSkinning();
// Device teardown: deletes the cached programs and the shared fragment shader.
void ReleaseTransformFeedbackPrograms();
// Number of cached programs (for tests and statistics).
int GetTransformFeedbackProgramCount();
// SkinOnGPU calls queued since the last flush (a mesh queued twice counts twice but is drawn once).
int GetPendingTransformFeedbackSkinCount();
