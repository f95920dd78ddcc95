// libFuzzer target: a mesh's stored form (raw or compressed, with its vertex data, skin, blend shapes and packed
// vectors) read from the input, checked and prepared as after loading, then read the ways renderers and skinning
// read it: triangles, bounds, bone bounds, skin influences and a CPU skinning pass with blend shapes.
// Built by scripts/fuzz.sh (see docs/fuzzing.md).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/object/base/ClassRegistration.h"
#include "engine/core/object/base/Object.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/utility/DynamicArray.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/mesh/MeshTransfer.h"
#include "engine/render/mesh/SkinMesh.h"
#include "engine/serialize/BinaryReadTransfer.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/ObjectTransferRegistry.h"
#include "tools/fuzz/FuzzEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzEngine();
    Mesh* mesh = static_cast<Mesh*>(
        Object::Produce(Mesh::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    DynamicArray<uint8_t> stream(kMemTempAlloc);
    stream.assign(data, data + size);
    MemoryCacheReader cache(stream);
    BinaryReadTransfer transfer(0);
    CachedStreamReader& reader = transfer.GetCachedReader();
    reader.InitRead(cache, 0, stream.size());
    mesh->Transfer(transfer);
    reader.End();
    mesh->AwakeFromLoad(kDidLoadFromDisk);

    std::vector<uint32_t> triangles;
    mesh->GetTriangles(triangles);
    mesh->RecalculateBounds();
    mesh->GetBonesBounds();
    mesh->GetMaxBoneIndex();
    const VertexData& vd = mesh->GetVertexData();
    if (vd.GetDataPtr() != nullptr && vd.HasChannel(kShaderChannelVertex) && vd.GetChannel(0).format == 0 &&
        vd.GetVertexCount() > 0) {
        std::vector<Matrix4x4f> poses(std::max<size_t>(mesh->GetBindPoses().size(), 1));
        std::vector<float> weights(mesh->GetBlendShapeData().channels.size(), 60.0f);
        const StreamInfo& stream0 = vd.GetStream(vd.GetChannel(0).stream);
        std::vector<uint8_t> out(size_t(stream0.stride) * vd.GetVertexCount());
        for (int bones : {1, 2, 4}) {
            SkinMeshInfo info;
            info.bonesPerVertex = bones;
            info.compactSkin = mesh->GetSkinInfluences(bones);
            info.boneCount = info.compactSkin != nullptr ? int(poses.size()) : 0;
            info.cachedPose = poses.data();
            info.inVertices = vd.GetDataPtr() + stream0.offset;
            info.outVertices = out.data();
            info.inStride = info.outStride = stream0.stride;
            info.vertexCount = int(vd.GetVertexCount());
            info.blendshapes = &mesh->GetBlendShapeData();
            info.blendshapeCount = int(weights.size());
            info.blendshapeWeights = weights.data();
            DeformSkinnedMesh(info);
        }
    }
    DestroySingleObject(mesh);
    return 0;
}
