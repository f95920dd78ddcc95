/*
 * Orders objects for the pre-pass and gives small stencil numbers to layers that some light's
 * culling mask leaves out. The comparator stands alone as a sort predicate. The LightManager
 * overload reduces the lights to one layer mask, which the mask overload turns into the table.
 */
#include "engine/render/loop/PrePassOrder.h"

#include "engine/render/Light.h"
#include "engine/render/lighting/LightManager.h"
#include "engine/render/loop/RenderLoop.h"
#include "engine/shaders/Material.h"

namespace {

int32_t PrePassInstanceID(const Object* object) {
    return object != nullptr ? object->GetInstanceID() : 0;
}

} // namespace

bool PrePassRenderObjectLess(const RenderObjectData& a, const RenderObjectData& b) {
    if (const int c = CompareSortingLayerOrderAndQueue(a, b))
        return c < 0;
    if (a.lightmapIndex != b.lightmapIndex)
        return a.lightmapIndex < b.lightmapIndex;
    if (a.staticBatchKey != b.staticBatchKey)
        return a.staticBatchKey > b.staticBatchKey;
    // Compares IDs rather than addresses; a null material counts as ID 0.
    if (a.material != b.material)
        return PrePassInstanceID(a.material) < PrePassInstanceID(b.material);
    if (a.distance != b.distance)
        return a.distance > b.distance;
    return a.sortingOrderExtra > b.sortingOrderExtra;
}

void BuildPrePassLayerStencilTable(uint32_t excludedLayers, int table[34]) {
    table[0] = int(excludedLayers);
    int next = 3, count = 0;
    for (int layer = 0; layer < 32; ++layer) {
        table[1 + layer] = -1;
        if ((excludedLayers & (1u << layer)) == 0)
            continue;
        ++count;
        // The four lowest excluded layers get 3 down to 0; later ones keep -1 but still count.
        // Mask 0x24 gives table[3] = 3, table[6] = 2 and table[33] = 2.
        if (next >= 0)
            table[1 + layer] = next--;
    }
    table[33] = count;
}

void BuildPrePassLayerStencilTable(const LightManager& lights, int table[34]) {
    uint32_t shared = 0xffffffffu;
    bool any = false;
    for (const Light* light = lights.First(); light != nullptr; light = lights.Next(light)) {
        // A zero mask would clear shared and exclude all 32 layers.
        if (light->GetCullingMask() == 0)
            continue;
        shared &= light->GetCullingMask();
        any = true;
    }
    BuildPrePassLayerStencilTable(any ? ~shared : 0u, table);
}
