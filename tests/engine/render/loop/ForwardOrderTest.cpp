// The forward loop sorts its pass items through copied keys: the order must be exactly the comparisons' order, for
// opaque and transparent queues, over items that tie on most fields, with sorting-order extras that differ and with
// one extra for all (the opaque sort then orders runs by plain distance-and-item keys).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/render/loop/RenderLoop.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/ShaderAsset.h"

namespace {

void ExpectKeyedSortMatchesTheComparisons(bool oneExtraForAll) {
    std::vector<Object*> assets;
    for (int i = 0; i < 3; ++i) {
        assets.push_back(Object::Produce(Shader::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        assets.push_back(Object::Produce(Material::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    }
    uint32_t seed = 3;
    auto next = [&seed](uint32_t range) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % range;
    };
    std::vector<RenderObjectData> objects(400);
    for (RenderObjectData& o : objects) {
        // Few values per field, negative sorting halves and static keys included, so most keys tie.
        const uint32_t layer = uint16_t(int16_t(int(next(3)) - 1)), order = uint16_t(int16_t(int(next(3)) - 1));
        o.sortingKey = layer | order << 16;
        o.queue = int16_t(next(2) == 0 ? 2000 : 3000);
        o.lightmapIndex = uint16_t(next(2) == 0 ? 255 : next(3));
        o.staticBatchKey = int32_t(next(3)) - 1;
        o.materialIndex = uint16_t(next(2));
        o.shader = static_cast<Shader*>(assets[size_t(next(3)) * 2]);
        o.material = static_cast<Material*>(assets[size_t(next(3)) * 2 + 1]);
        // Queue distances are negative squared distances; -0 and 0 tie.
        const float distances[] = {-2.0f, -1.0f, -0.0f, 0.0f, 1.5f};
        o.distance = distances[next(5)];
        o.sortingOrderExtra = oneExtraForAll ? uint16_t(7) : uint16_t(next(2));
    }
    std::vector<ForwardPassItem> items;
    for (size_t i = 0; i < objects.size(); ++i)
        for (uint32_t pass = 0; pass < 1 + next(2); ++pass) {
            ForwardPassItem item;
            item.object = &objects[i];
            item.objectIndex = int(i);
            item.passWord = pass | (pass == 0 ? 1u << 24 : 0u);
            items.push_back(item);
        }
    for (bool opaque : {true, false}) {
        std::vector<ForwardPassItem> expected = items, keyed = items;
        std::sort(expected.begin(), expected.end(), opaque ? &CompareOpaqueForward : &CompareTransparentForward);
        SortForwardPassItems(keyed, opaque);
        ASSERT_EQ(keyed.size(), expected.size());
        for (size_t i = 0; i < keyed.size(); ++i) {
            ASSERT_EQ(keyed[i].objectIndex, expected[i].objectIndex)
                << (opaque ? "opaque " : "transparent ") << (oneExtraForAll ? "one extra " : "") << i;
            ASSERT_EQ(keyed[i].passWord, expected[i].passWord) << i;
        }
    }
    for (Object* asset : assets)
        DestroySingleObject(asset);
}

TEST(ForwardOrderTest, KeyedSortMatchesTheComparisons) {
    for (bool oneExtraForAll : {false, true})
        ExpectKeyedSortMatchesTheComparisons(oneExtraForAll);
}

} // namespace
