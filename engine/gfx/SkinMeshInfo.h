#pragma once

#include <cstdint>

#include "engine/core/math/Matrix4x4.h"

struct BlendShapeData;
class GPUSkinningInfo;

// One skinning job: a mesh's source vertices, its influences (1, 2 or 4 bones per vertex), the bone matrices of this
// frame and the blend-shape weights, and where the deformed vertices go. The skinning pass fills one per visible
// skinned mesh and runs DeformSkinnedMesh on a worker (CPU skinning) or hands it to the device (GfxDevice::SkinMesh),
// which runs the same body into its own buffer. Positions are 3 floats at offset 0 of each vertex; normals and
// tangents sit at the given offsets; input and output share offsets and have their own strides.
struct SkinMeshInfo {
    int bonesPerVertex = 0;
    const void* compactSkin = nullptr;
    int boneCount = 0;
    const void* inVertices = nullptr;
    void* outVertices = nullptr;
    int inStride = 0;
    int outStride = 0;
    int normalOffset = 0;
    int tangentOffset = 0;
    bool skinNormals = false;
    bool skinTangents = false;
    int vertexCount = 0;
    void* allocatedBuffer = nullptr;
    Matrix4x4f* cachedPose = nullptr; // bone matrices, column-major
    float* blendshapeWeights = nullptr;
    int blendshapeCount = 0;
    const BlendShapeData* blendshapes = nullptr;
    // Done by the device's GPU skinning (the renderer's GPUSkinningInfo) rather than on the CPU.
    bool skinOnGPU = false;
    GPUSkinningInfo* gpuSkinningInfo = nullptr;

    // Defined with the skinning code (engine/render/mesh/SkinMesh.cpp): zero-fill; one 64-byte-aligned block for
    // the bone matrices and the blend-shape weights; free it.
    void Init();
    void Allocate();
    void Release();
};

