#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/math/Vector3.h"
#include "engine/core/object/hooks/IPersistentManager.h"

class GameObject;
class TerrainData;
class Texture2D;

// Terrain data built in code, for tests and for the content builder: the same objects a load makes, filled through
// the parts' own setters, so that writing them with the engine's transfer writers gives stored terrain data.
namespace terrain_fixtures {

// Height of sample (x, z) as a raw 16-bit value.
using HeightFunction = std::function<int16_t(int x, int z)>;

// A registered terrain data with a (16 x 2^levels + 1)-sample square grid and computed patch tables, awakened as
// after a load from disk unless `awaken` is false; the other parts are empty. The caller destroys it
// (DestroyObjectImmediate).
TerrainData* MakeTerrainData(const char* name, int levels, const Vector3f& scale, const HeightFunction& height,
                             bool awaken = true);
// A game object with a transform, inactive unless asked (prefabs are inactive).
GameObject* MakeGameObject(const char* name, bool active = false);

// A registered readable RGBA32 texture of one colour.
Texture2D* MakeSolidTexture(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a);

// What the small test terrain refers to; the builder makes them when the pointers are null.
struct TestTerrainAssets {
    Texture2D* splat0 = nullptr;
    Texture2D* splat1 = nullptr;
    Texture2D* alphamap = nullptr;
    Texture2D* grass = nullptr;
    GameObject* treePrefab0 = nullptr;
    GameObject* treePrefab1 = nullptr;
};

// The content builder's small test terrain: 65 x 65 heights (a slope with a hill), two splats over one alphamap, one
// grass prototype on a 4 x 4 patch grid, two tree prototypes and five trees. Missing assets are made (and
// recorded in `assets`, so the caller can destroy them).
TerrainData* MakeTestTerrain(TestTerrainAssets& assets);

// Objects stored in files that are not loaded yet, for the reads that go through references: while it lives it is
// the persistent manager, and reading one of its IDs hands out the object given for it (an object of the test,
// standing for what the load would make).
class UnloadedFile : public IPersistentManager {
public:
    explicit UnloadedFile(std::vector<std::pair<int32_t, Object*>> objects);
    ~UnloadedFile() override;
    void MakeObjectUnpersistent(int32_t, bool) override {}
    Object* ReadObject(int32_t id) override;
    Object* ReadObjectByInstanceID(int32_t id) override { return ReadObject(id); }
    bool IsObjectAvailable(int32_t id) override { return ReadObject(id) != nullptr; }

private:
    std::vector<std::pair<int32_t, Object*>> m_Objects;
};

// Replaces the terrain drawing's prototype builder (which wants a mesh filter and a renderer on the prefab) with a
// stand-in that accepts every prefab (a unit-cube bounds, no materials), so tests of the data side, whose prefabs
// carry only colliders, see no warnings about it.
void InstallTreePrototypeStandIn();

} // namespace terrain_fixtures
