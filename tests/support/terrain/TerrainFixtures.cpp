#include "tests/support/terrain/TerrainFixtures.h"

#include <cmath>

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/transform/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/terrain/TerrainData.h"

namespace terrain_fixtures {

namespace {

// The component is attached before it is awakened, so its awake code already runs with an owning
// game object.
Component* AddComponent(GameObject& gameObject, int32_t classID) {
    auto* component =
        static_cast<Component*>(Object::Produce(classID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    component->Reset();
    gameObject.AttachComponent(*component);
    component->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return component;
}

} // namespace

TerrainData* MakeTerrainData(const char* name, int levels, const Vector3f& scale, const HeightFunction& height,
                             bool awaken) {
    auto* data = static_cast<TerrainData*>(
        Object::Produce(TerrainData::kClassID, 0, kMemDefault, ObjectCreationMode::CreateDefault));
    data->Reset();
    data->SetName(name);
    // Each level doubles the 16 intervals, and one more sample closes the far edge: levels 2 gives
    // 64 intervals and 65 samples a side.
    const int side = (16 << levels) + 1;
    std::vector<int16_t> heights(size_t(side) * size_t(side));
    // z runs fastest: with 65 samples a side, (0, 1) lands at index 1 and (1, 0) at index 65. An
    // empty height function gives flat ground at 0.
    for (int x = 0; x < side; ++x)
        for (int z = 0; z < side; ++z)
            heights[size_t(z) + size_t(x) * size_t(side)] = height ? height(x, z) : int16_t(0);
    data->GetHeightmap().SetData(side, side, levels, scale, std::move(heights));
    // A caller that still has other parts to fill passes false and must make this call itself
    // afterwards.
    if (awaken)
        data->AwakeFromLoad(kDidLoadFromDisk);
    return data;
}

GameObject* MakeGameObject(const char* name, bool active) {
    auto* gameObject = static_cast<GameObject*>(
        Object::Produce(GameObject::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    gameObject->Reset();
    gameObject->SetName(name);
    gameObject->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    AddComponent(*gameObject, Transform::kClassID);
    // Activation comes last, when the transform is already attached.
    if (active)
        gameObject->Activate();
    return gameObject;
}

Texture2D* MakeSolidTexture(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    auto* texture = static_cast<Texture2D*>(
        Object::Produce(Texture2D::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
    texture->Reset();
    texture->InitTexture(width, height, kTexFormatRGBA32, 0, 1);
    uint8_t* pixels = texture->GetRawImageData(0);
    // Four bytes a pixel in RGBA order, so an 8 x 8 texture fills 256 bytes.
    for (int i = 0; i < width * height; ++i) {
        pixels[i * 4 + 0] = r;
        pixels[i * 4 + 1] = g;
        pixels[i * 4 + 2] = b;
        pixels[i * 4 + 3] = a;
    }
    return texture;
}

void InstallTreePrototypeStandIn() {
    // The builder is set on the class, not on one terrain, so it stays in force after this call.
    // The bounds are a centre and half-sizes: y runs from 0 to 1, with the base on the origin.
    TreeDatabase::SetPrototypeBuilder([](TreeDatabase::Prototype& record, GameObject&, TerrainData&) {
        record.SetBounds(AABB(Vector3f(0, 0.5f, 0), Vector3f(0.5f, 0.5f, 0.5f)));
        return true;
    });
}

TerrainData* MakeTestTerrain(TestTerrainAssets& assets) {
    if (assets.splat0 == nullptr)
        assets.splat0 = MakeSolidTexture(8, 8, 200, 40, 40, 255);
    if (assets.splat1 == nullptr)
        assets.splat1 = MakeSolidTexture(8, 8, 40, 200, 40, 255);
    if (assets.alphamap == nullptr)
        assets.alphamap = MakeSolidTexture(16, 16, 255, 0, 0, 0);
    if (assets.grass == nullptr)
        assets.grass = MakeSolidTexture(4, 4, 90, 160, 60, 255);
    // Walks the addresses of the two fields, so a new prefab is stored straight into `assets` and
    // one the caller supplied is kept untouched.
    for (GameObject** prefab : {&assets.treePrefab0, &assets.treePrefab1}) {
        if (*prefab != nullptr)
            continue;
        *prefab = MakeGameObject(prefab == &assets.treePrefab0 ? "Tree A" : "Tree B");
        auto* capsule = static_cast<CapsuleCollider*>(AddComponent(**prefab, CapsuleCollider::kClassID));
        // Height 4 centred at y = 2 puts the capsule's foot at the prefab's origin.
        capsule->SetRadius(0.5f);
        capsule->SetHeight(4);
        capsule->SetCenter(Vector3f(0, 2, 0));
    }

    // A slope along x with a hill in the middle.
    auto height = [](int x, int z) {
        // Sample (32, 32) gets 3200 from the slope plus 8000 from the hill, 11200 in all. At the
        // corner (64, 0) the hill has faded to nothing and 6400 remains, so the values stay well
        // inside 16 bits.
        const float dx = float(x - 32), dz = float(z - 32);
        return int16_t(x * 100 + int(8000.0f * std::exp(-(dx * dx + dz * dz) / 120.0f)));
    };
    // Not awakened yet, because the splats, details and trees are still empty.
    TerrainData* data = MakeTerrainData("TestTerrain", 2, Vector3f(2, 60, 2), height, false);

    SplatDatabase& splats = data->GetSplatDatabase();
    // Matches the 16 x 16 alphamap made above; a caller's own alphamap should have that size too.
    splats.SetAlphamapResolution(16);
    splats.SetBaseMapResolution(32);
    SplatPrototype first, second;
    first.texture = PPtr<Texture2D>(assets.splat0);
    second.texture = PPtr<Texture2D>(assets.splat1);
    first.tileSize = second.tileSize = Vector2f(16, 16);
    splats.GetSplatPrototypes() = {first, second};
    splats.GetAlphaTextures() = {PPtr<Texture2D>(assets.alphamap)};

    DetailDatabase& details = data->GetDetailDatabase();
    DetailPrototype grass;
    grass.prototypeTexture = PPtr<Texture2D>(assets.grass);
    grass.renderMode = kDetailModeBillboard;
    details.GetDetailPrototypes() = {grass};
    details.SetPatchGrid(4, 8);
    // Each patch has one layer, index 0, the only prototype in the list. Its 64 counts are the 8 x
    // 8 cells of a patch, with 2 objects in each.
    for (DetailPatch& patch : details.GetPatches()) {
        patch.layerIndices = {0};
        patch.numberOfObjects.assign(64, 2);
    }
    details.GetPreloadTextureAtlasData() = {PPtr<Texture2D>(assets.grass)};

    TreeDatabase& trees = data->GetTreeDatabase();
    TreePrototype treeA, treeB;
    treeA.prefab = PPtr<GameObject>(assets.treePrefab0);
    treeB.prefab = PPtr<GameObject>(assets.treePrefab1);
    treeA.bendFactor = treeB.bendFactor = 0.5f;
    trees.GetTreePrototypes() = {treeA, treeB};
    const float spots[5][2] = {{0.2f, 0.2f}, {0.4f, 0.7f}, {0.5f, 0.5f}, {0.8f, 0.3f}, {0.9f, 0.9f}};
    for (int i = 0; i < 5; ++i) {
        TreeInstance tree;
        tree.position = Vector3f(spots[i][0], 0, spots[i][1]);
        // Tree positions are fractions of the terrain's size, so the height is divided by 60, the
        // y scale given to the heightmap. This needs only the heights, which are already set
        // before the awake.
        tree.position.y = data->GetHeightmap().GetInterpolatedHeight(spots[i][0], spots[i][1]) / 60.0f;
        tree.widthScale = tree.heightScale = 1;
        tree.color = tree.lightmapColor = ColorRGBA32(255, 255, 255, 255);
        // Alternates the prototypes in list order: trees 0, 2 and 4 use the first, trees 1 and 3
        // the second.
        tree.index = i % 2;
        trees.GetInstances().push_back(tree);
    }
    // Runs once every part is filled, as after a load that has read the whole object.
    data->AwakeFromLoad(kDidLoadFromDisk);
    return data;
}

UnloadedFile::UnloadedFile(std::vector<std::pair<int32_t, Object*>> objects) : m_Objects(std::move(objects)) {
    SetIPersistentManager(this);
}

UnloadedFile::~UnloadedFile() {
    // Leaves no manager installed, whatever was set before construction, so two of these should
    // not overlap.
    SetIPersistentManager(nullptr);
}

// Returns the first entry with this ID, so a later duplicate is never reached. An unknown ID gives
// null, which the availability check reports as not available.
Object* UnloadedFile::ReadObject(int32_t id) {
    for (const auto& [stored, object] : m_Objects)
        if (stored == id)
            return object;
    return nullptr;
}

} // namespace terrain_fixtures
