#pragma once

#include <cstdint>

class VBO;
class Matrix4x4f;

// Per-mesh GPU skinning state: what the renderer sets up, then source data, bone poses and the skin call. The
// GL ES 3 device implements it with transform feedback; devices without GPU skinning hand out none.
class GPUSkinningInfo {
public:
    virtual ~GPUSkinningInfo() = default;

    virtual int GetVertexCount() const { return m_VertexCount; }
    virtual uint32_t GetChannelMask() const { return m_ChannelMask; }
    virtual int GetStride() const { return m_Stride; }
    virtual VBO* GetDestVBO() const { return m_DestVBO; }
    virtual int GetBonesPerVertex() const { return m_BonesPerVertex; }
    virtual void SetVertexCount(int count) { m_VertexCount = count; }
    virtual void SetChannelMask(uint32_t mask) { m_ChannelMask = mask; }
    virtual void SetStride(int stride) { m_Stride = stride; }
    virtual void SetDestVBO(VBO* vbo) { m_DestVBO = vbo; }
    virtual void SetBonesPerVertex(int bones) { m_BonesPerVertex = bones; }

    virtual void UpdateSourceData(const void* vertices, const void* influences, bool dirty) = 0;
    virtual void UpdateBonePoses(int boneCount, const Matrix4x4f* poses) = 0;
    virtual void SkinOnGPU(bool last) = 0;

protected:
    int m_VertexCount = 0;
    uint32_t m_ChannelMask = 0;
    int m_Stride = 0;
    VBO* m_DestVBO = nullptr;
    int m_BonesPerVertex = 4;
};
