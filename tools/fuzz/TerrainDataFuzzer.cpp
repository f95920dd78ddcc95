// libFuzzer target: a terrain data asset's stored form (height map, splat, detail and tree databases) read from the
// input, checked and awakened as after a load from disk (with a physics scene, so the height field is built), then
// read the ways terrains, colliders and renderers read it: heights and normals, patch errors and bounds, splat
// weights, detail geometry of the first patches in every mode, tree placement. Built by scripts/fuzz.sh
// (see docs/fuzzing.md).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/utility/DynamicArray.h"
#include "engine/serialize/BinaryReadTransfer.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/terrain/TerrainData.h"
#include "engine/terrain/TerrainModule.h"
#include "tools/fuzz/FuzzEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzEngine();
    EnsureTerrainModuleStarted();
    auto* terrain = static_cast<TerrainData*>(
        Object::Produce(TerrainData::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    DynamicArray<uint8_t> stream(kMemTempAlloc);
    stream.assign(data, data + size);
    MemoryCacheReader cache(stream);
    BinaryReadTransfer transfer(0);
    CachedStreamReader& reader = transfer.GetCachedReader();
    reader.InitRead(cache, 0, stream.size());
    terrain->Transfer(transfer);
    const bool complete = !reader.IsOutOfBounds();
    reader.End();
    // Only what the awakening makes is destroyed below, never an object the input's references happen to name.
    std::vector<int32_t> readAlphamaps;
    for (const PPtr<Texture2D>& alphamap : terrain->GetSplatDatabase().GetAlphaTextures())
        readAlphamaps.push_back(alphamap.GetInstanceID());
    if (complete) {
        terrain->AwakeFromLoad(kDidLoadFromDisk);
        Heightmap& heightmap = terrain->GetHeightmap();
        for (int i = 0; i <= 8; ++i) {
            const float u = float(i) / 8.0f - 0.25f;
            heightmap.GetInterpolatedHeight(u, 1.0f - u);
            heightmap.GetInterpolatedNormal(u, u);
        }
        if (heightmap.IsValid()) {
            std::vector<int> recomputed;
            heightmap.RecomputeInvalidPatches(recomputed);
            for (int level = 0; level <= heightmap.GetLevels(); ++level)
                heightmap.GetPatchBounds(0, 0, level);
        }
        std::vector<uint8_t> weights;
        terrain->GetSplatDatabase().GetSplatWeights(weights);
        DetailDatabase& details = terrain->GetDetailDatabase();
        details.UpdateDetailPrototypesIfDirty();
        const int patches = std::min(details.GetPatchCount(), 4);
        DetailPatchGeometry geometry;
        for (int y = 0; y < patches; ++y)
            for (int x = 0; x < patches; ++x)
                for (int mode = 0; mode < 3; ++mode)
                    details.BuildPatchGeometry(x, y, heightmap.GetSize(), mode, 0.75f, geometry);
        TreeDatabase& trees = terrain->GetTreeDatabase();
        TreeInstance tree;
        tree.position = Vector3f(0.5f, 0, 0.5f);
        trees.AddTree(tree);
        trees.RecalculateTreePositions();
        trees.RemoveTrees(Vector2f(0.5f, 0.5f), 0.25f, -1);
    }
    // The alphamaps an awakening made are objects of their own, which the player's unloading of unused assets
    // collects; here they go with the terrain data, or every input would keep its textures.
    std::vector<int32_t> alphamaps;
    for (const PPtr<Texture2D>& alphamap : terrain->GetSplatDatabase().GetAlphaTextures())
        if (std::find(readAlphamaps.begin(), readAlphamaps.end(), alphamap.GetInstanceID()) == readAlphamaps.end())
            alphamaps.push_back(alphamap.GetInstanceID());
    DestroySingleObject(terrain);
    for (int32_t id : alphamaps)
        if (Object* texture = id != 0 ? Object::IDToPointer(id) : nullptr)
            DestroySingleObject(texture);
    return 0;
}
