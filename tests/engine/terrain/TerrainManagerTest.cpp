// The terrain manager and terrain instances against recording renderers: per-camera entries, their life time,
// change flags applied in their order at the next cull, the active list, and heights for the navigation query.
#include <gtest/gtest.h>

#include <algorithm>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/hooks/ITimeManager.h"
#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/transform/Transform.h"
#include "engine/terrain/TerrainInstance.h"
#include "engine/terrain/TerrainManager.h"
#include "engine/terrain/TerrainModule.h"
#include "tests/support/terrain/TerrainFixtures.h"

namespace {

// One list shared by the recording renderers below. Each appends a short name as it is called or
// destroyed, so a test can compare the exact order across terrain, trees and details. Tests clear
// it just before the step they look at, since making and removing renderers writes to it too.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

struct RecordingTerrainRenderer : TerrainRenderer {
    ~RecordingTerrainRenderer() override { Calls().push_back("~terrain"); }
    void ReloadPrecomputedError() override { Calls().push_back("terrain.errors"); }
    void ReloadBounds() override { Calls().push_back("terrain.bounds"); }
    void ReloadAll() override { Calls().push_back("terrain.all"); }
    // Records the base-map distance as a whole number. A distance beyond 1e30 stands for no limit
    // and is written as -1, because converting so large a float to int is undefined.
    void ComputeLODs(Camera*, int, float, float basemapDistance) override {
        Calls().push_back("terrain.lods " + std::to_string(basemapDistance > 1e30f ? -1 : int(basemapDistance)));
    }
    // Just the left and right links are written, so a link to one of the other two sides would
    // leave no trace in the list.
    void SetNeighbors(TerrainRenderer* left, TerrainRenderer*, TerrainRenderer* right, TerrainRenderer*) override {
        Calls().push_back(std::string("terrain.neighbors") + (left != nullptr ? " left" : "") +
                          (right != nullptr ? " right" : ""));
    }
    void EnforceNeighborConstraints() override { Calls().push_back("terrain.enforce"); }
    void Render(Camera*, int, bool, Object*) override { Calls().push_back("terrain.render"); }
};
struct RecordingTreeRenderer : TreeRenderer {
    ~RecordingTreeRenderer() override { Calls().push_back("~trees"); }
    void ReloadTrees() override { Calls().push_back("trees.reload"); }
    void InjectTree(const TreeInstance&) override { Calls().push_back("trees.inject"); }
    void Render(Camera*, float, float, float, int) override { Calls().push_back("trees.render"); }
};
struct RecordingDetailRenderer : DetailRenderer {
    ~RecordingDetailRenderer() override { Calls().push_back("~details"); }
    void ReloadAllDetails() override { Calls().push_back("details.all"); }
    void ReloadDirtyDetails() override { Calls().push_back("details.dirty"); }
    void Render(Camera*, float, int, float, bool) override { Calls().push_back("details.render"); }
};

// Each call makes a new recorder, and the terrain instance's entry owns it: the entries written by
// the destructors show when it lets go.
const TerrainRendererFactory kRecordingFactory = {
    [](TerrainData&, const Vector3f&, int) -> TerrainRenderer* { return new RecordingTerrainRenderer(); },
    [](TreeDatabase&, const Vector3f&, int) -> TreeRenderer* { return new RecordingTreeRenderer(); },
    [](TerrainData&, const Vector3f&, int) -> DetailRenderer* { return new RecordingDetailRenderer(); },
};

// The camera being culled: an address stands for it.
TerrainCameraContext gCamera;
// A null camera means that none is being culled, and the function then reports false.
bool CurrentCamera(TerrainCameraContext& context) {
    context = gCamera;
    return gCamera.camera != nullptr;
}
// The number times 16 serves as the address: camera 1 is 16 and camera 2 is 32. It is compared and
// passed on but must never be dereferenced. Number 0 would be null, meaning no camera.
Camera* CameraNumber(uintptr_t n) {
    return reinterpret_cast<Camera*>(n * 16);
}

// The renderer cache ages its entries by the frame stamp: the frame count stands still here to show it.
struct FrameClock : ITimeManager {
    double GetCurTime() const override { return 0; }
    int32_t GetFrameCount() const override { return 0; }
    int32_t GetFrameStamp() const override { return frame; }
    // Advanced by hand in the tests, so an entry's age is exact.
    int32_t frame = 1000;
};

class TerrainManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureTerrainModuleStarted();
        terrain_fixtures::InstallTreePrototypeStandIn();
        manager = GetTerrainManager();
        ASSERT_NE(manager, nullptr);
        // The clock in use is remembered so that TearDown can put it back; the one installed here
        // dies with the fixture.
        previousClock = GetITimeManager();
        SetITimeManager(&clock);
        SetTerrainRendererFactory(&kRecordingFactory);
        SetTerrainCurrentCameraFunction(&CurrentCamera);
        Look(1, ~0u);
        // The factor 100 for z keeps the two axes apart in a height, and the height of 32766 makes
        // a raw sample equal to its world height.
        data = terrain_fixtures::MakeTerrainData("managed", 1, Vector3f(1, 32766, 1),
                                                 [](int x, int z) { return int16_t(x + 100 * z); });
        // One prototype, so trees with index 0 are accepted.
        data->GetTreeDatabase().GetTreePrototypes().resize(1);
    }
    void TearDown() override {
        for (auto& terrain : terrains) {
            // A test may have removed its terrain already, so removing one that is no longer
            // listed has to be harmless.
            manager->RemoveTerrain(terrain.get());
            terrain->OnDisable();
        }
        terrains.clear();
        for (GameObject* gameObject : gameObjects)
            DestroyObjectImmediate(gameObject);
        // The data goes after the terrains and their renderers, which were made from it.
        DestroyObjectImmediate(data);
        SetTerrainRendererFactory(nullptr);
        SetTerrainCurrentCameraFunction(nullptr);
        SetITimeManager(previousClock);
        // Cleared last, because taking the terrains down writes the destructor entries.
        Calls().clear();
    }
    static void Look(uintptr_t camera, uint32_t mask) {
        gCamera.camera = CameraNumber(camera);
        gCamera.cullingMask = mask;
    }
    // Layer and position are set before the terrain is enabled, and so is its data. The object and
    // the instance are kept by the fixture, so the returned pointer is valid until TearDown unless
    // a test erases the instance.
    TerrainInstance* Enable(int layer = 0, const Vector3f& position = Vector3f(0, 0, 0)) {
        GameObject* gameObject = terrain_fixtures::MakeGameObject("terrain", true);
        gameObject->SetLayer(layer);
        gameObject->GetTransform()->SetPosition(position);
        gameObjects.push_back(gameObject);
        terrains.push_back(std::make_unique<TerrainInstance>(gameObject));
        TerrainInstance* terrain = terrains.back().get();
        terrain->SetTerrainData(PPtr<TerrainData>(data));
        terrain->OnEnable();
        manager->AddTerrainAndSetActive(terrain);
        return terrain;
    }
    void Cull(uintptr_t camera, uint32_t mask = ~0u) {
        Look(camera, mask);
        // The mask is given twice, in the camera context and as the argument, and both have to
        // agree.
        manager->CullAllTerrains(mask);
    }

    TerrainManager* manager = nullptr;
    TerrainData* data = nullptr;
    FrameClock clock;
    ITimeManager* previousClock = nullptr;
    std::vector<GameObject*> gameObjects;
    std::vector<std::unique_ptr<TerrainInstance>> terrains;
};

TEST_F(TerrainManagerTest, EachCameraThatSeesTheLayerGetsItsOwnRenderers) {
    TerrainInstance* terrain = Enable(3);
    Cull(1);
    Cull(2);
    Cull(3, ~(1u << 3)); // this camera does not render layer 3
    // Camera 3 leaves no entry at all, so renderers are not made for a camera that cannot see the
    // layer.
    ASSERT_EQ(terrain->GetRendererEntries().size(), 2u);
    EXPECT_EQ(terrain->GetRendererEntries()[0].camera, CameraNumber(1));
    EXPECT_NE(terrain->GetRendererEntries()[0].terrain, terrain->GetRendererEntries()[1].terrain);
    // The terrain enters its game object with the data, so the data knows whom it is used by.
    EXPECT_TRUE(data->HasUser(terrain->GetGameObject()));

    // One full pass: levels, neighbours, constraints, then the draws; render flags 1 ignore the base-map distance.
    Calls().clear();
    Cull(1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"terrain.lods 1000", "terrain.neighbors", "terrain.enforce",
                                                 "terrain.render", "details.render", "trees.render"}));
    // With the heightmap flag alone, details and trees are neither prepared nor drawn, while the
    // steps of the terrain itself stay in the same order.
    terrain->SetEditorRenderFlags(kTerrainRenderHeightmap);
    Calls().clear();
    Cull(1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"terrain.lods -1", "terrain.neighbors", "terrain.enforce",
                                                 "terrain.render"}));
}

TEST_F(TerrainManagerTest, EntriesGoAfterAHundredIdleFramesAndWhenTheTerrainMoves) {
    TerrainInstance* terrain = Enable();
    Cull(1);
    Cull(2);
    // Both entries were used at frame 1000. At 1100 camera 2 has idled for 100 frames and stays;
    // at 1101 it has idled for 101 and goes, while camera 1 was used in between.
    clock.frame += 100;
    Cull(1); // camera 2 idled exactly 100 frames: kept
    EXPECT_EQ(terrain->GetRendererEntries().size(), 2u);
    clock.frame += 1;
    Cull(1); // now 101
    ASSERT_EQ(terrain->GetRendererEntries().size(), 1u);
    EXPECT_EQ(terrain->GetRendererEntries()[0].camera, CameraNumber(1));

    // Any change of position counts, however small, since the renderers are made for a fixed
    // position.
    terrain->GetGameObject()->GetTransform()->SetPosition(Vector3f(0, 0.001f, 0));
    Calls().clear();
    Cull(1);
    ASSERT_EQ(terrain->GetRendererEntries().size(), 1u);
    EXPECT_EQ(Calls()[0], "~trees"); // the flush destroys trees, terrain, details, then new ones are made
    // A new renderer may take the freed one's address, so its making is told by the old one's end.
    EXPECT_NE(std::find(Calls().begin(), Calls().end(), "~terrain"), Calls().end());
}

TEST_F(TerrainManagerTest, ChangeFlagsReachTheRenderersInTheirOrder) {
    TerrainInstance* terrain = Enable();
    Cull(1);
    Cull(2);
    // With no render flags a cull draws nothing, so the list holds just the calls made for
    // changes.
    terrain->SetEditorRenderFlags(0); // only the change handling is of interest
    Calls().clear();
    terrain->OnTerrainChanged(kTerrainHeightmap);
    EXPECT_TRUE(Calls().empty());
    Cull(1);
    // Two calls of each kind: the flags are handed to the renderers of both cameras, though one
    // camera is culled. Waiting for the next cull also lets several changes be applied together.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"trees.reload", "trees.reload", "details.all", "details.all",
                                                 "terrain.all", "terrain.all"}));

    Calls().clear();
    // The two flags are split: the detail part acts within this call, the delayed heightmap part
    // waits for the next cull.
    terrain->OnTerrainChanged(kTerrainRemoveDirtyDetailsImmediately | kTerrainDelayedHeightmapUpdate);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"details.dirty", "details.dirty"}));
    Calls().clear();
    Cull(1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"terrain.errors", "terrain.errors"}));

    terrain->OnTerrainChanged(kTerrainFlushEverythingImmediately | kTerrainHeightmap);
    EXPECT_TRUE(terrain->GetRendererEntries().empty());
    // The heightmap flag passed along is dropped, as no renderer is left that would need to be
    // told.
    EXPECT_EQ(terrain->GetPendingChangeFlags(), 0);
}

TEST_F(TerrainManagerTest, RenderersKeepTheirDataUntilItIsGone) {
    TerrainData* first = terrain_fixtures::MakeTerrainData("first", 0, Vector3f(1, 1, 1), nullptr);
    TerrainInstance* terrain = Enable();
    // Changed before the first cull, so the renderers are made from this data and not from the one
    // Enable set.
    terrain->SetTerrainData(PPtr<TerrainData>(first));
    Cull(1);
    const TerrainRenderer* before = terrain->GetRendererEntries()[0].terrain;
    terrain->SetTerrainData(PPtr<TerrainData>(data));
    Cull(1);
    EXPECT_EQ(terrain->GetRendererEntries()[0].terrain, before); // a change of data waits for the next flush
    Calls().clear();
    // The test destroys this data itself, which is why it is not handed to the fixture.
    DestroyObjectImmediate(first);
    Cull(1);
    ASSERT_EQ(terrain->GetRendererEntries().size(), 1u);
    EXPECT_NE(std::find(Calls().begin(), Calls().end(), "~terrain"), Calls().end()) << "renderers made again";
    // The entry remembers the ID of the data it was made from. That is how destroyed data can be
    // told without touching the freed object.
    EXPECT_EQ(terrain->GetRendererEntries()[0].terrainDataID, data->GetInstanceID());
}

TEST_F(TerrainManagerTest, DetailDensityIsClampedAndReloadsOnlyOnChange) {
    TerrainInstance* terrain = Enable();
    Cull(1);
    const struct {
        float set, stored;
        size_t reloads;
    } rows[] = {{-3, 0, 1}, {7, 1, 1}, {1, 1, 0}, {0.25f, 0.25f, 1}};
    for (const auto& row : rows) {
        Calls().clear();
        terrain->SetDetailObjectDensity(row.set);
        EXPECT_EQ(terrain->GetDetailObjectDensity(), row.stored) << row.set;
        EXPECT_EQ(Calls().size(), row.reloads) << row.set;
    }
}

TEST_F(TerrainManagerTest, TheActiveTerrainIsTheLastEnabledAndListedOnce) {
    TerrainInstance* a = Enable();
    TerrainInstance* b = Enable();
    // Adding a terrain that is already listed makes it the active one but keeps its place, so the
    // list stays a, b.
    manager->AddTerrainAndSetActive(a);
    EXPECT_EQ(manager->GetActiveTerrain(), a);
    EXPECT_EQ(std::vector<TerrainInstance*>(manager->GetActiveTerrains().begin(), manager->GetActiveTerrains().end()),
              (std::vector<TerrainInstance*>{a, b}));
    manager->RemoveTerrain(a);
    EXPECT_EQ(manager->GetActiveTerrain(), nullptr); // even though b stays listed
    EXPECT_EQ(manager->GetActiveTerrains().size(), 1u);
}

TEST_F(TerrainManagerTest, NeighboursLinkTheirRenderersAndAFreedNeighbourIsUnlinked) {
    TerrainInstance* centre = Enable();
    // The terrain is 32 wide, so this one ends where the centre begins.
    TerrainInstance* left = Enable(0, Vector3f(-32, 0, 0));
    centre->SetNeighbors(left, nullptr, nullptr, nullptr);
    Calls().clear();
    Cull(1);
    // Exactly one terrain reports a left neighbour. Links go one way: the left terrain was given
    // none, so it reports no right one.
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "terrain.neighbors left"), 1);

    manager->RemoveTerrain(left);
    left->OnDisable();
    // Frees the left terrain while the centre still has it set as its neighbour. Disabling it
    // first is what clears the link.
    terrains.erase(terrains.begin() + 1);
    EXPECT_EQ(centre->GetLeftNeighbor(), nullptr);
    // A link left behind would make this cull reach into the freed terrain.
    Cull(1);
}

TEST_F(TerrainManagerTest, HeightsAreAnsweredInsideTheTerrainRectangleOnly) {
    const Vector3f at(10, 5, 20);
    float height = 0;
    // Size 32 x 32; sample (x, z) is x + 100 z.
    EXPECT_TRUE(manager->GetInterpolatedHeight(data, at, Vector3f(10 + 32, 0, 20 + 32), height));
    EXPECT_FLOAT_EQ(height, 5 + 32 + 100 * 32);
    // Relative to the terrain this is sample (1, 2), so 5 + 1 + 200 = 206. The y of the point
    // plays no part.
    EXPECT_TRUE(manager->GetInterpolatedHeight(data, at, Vector3f(11, 0, 22), height));
    EXPECT_FLOAT_EQ(height, 5 + 1 + 200);
    EXPECT_FALSE(manager->GetInterpolatedHeight(data, at, Vector3f(9.9f, 0, 22), height));
    EXPECT_FALSE(manager->GetInterpolatedHeight(data, at, Vector3f(11, 0, 52.5f), height));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Any ordered comparison with NaN is false, so a check that looks for points outside would let
    // it pass as inside. The range has to be tested so that NaN fails it.
    EXPECT_FALSE(manager->GetInterpolatedHeight(data, at, Vector3f(nan, 0, 22), height));
    EXPECT_FALSE(manager->GetInterpolatedHeight(data, at, Vector3f(11, 0, nan), height));
    gameObjects.push_back(terrain_fixtures::MakeGameObject("not data"));
    // The query takes any object, so one of another type is answered with false, as null is.
    EXPECT_FALSE(manager->GetInterpolatedHeight(gameObjects.back(), at, at, height));
    EXPECT_FALSE(manager->GetInterpolatedHeight(nullptr, at, at, height));

    TerrainInstance* terrain = Enable(0, at);
    // Unlike the manager's query this leaves out the terrain's own height: 201, not 206.
    EXPECT_FLOAT_EQ(terrain->SampleHeight(Vector3f(11, 1000, 22)), 201);
}

TEST_F(TerrainManagerTest, TreesAddedThroughTheTerrainReachItsRenderers) {
    TerrainInstance* terrain = Enable();
    Cull(1);
    TreeInstance tree;
    tree.position = Vector3f(0.5f, 0, 0.5f);
    Calls().clear();
    terrain->AddTreeInstance(tree); // the first tree: the tree renderer is made anew
    EXPECT_EQ(Calls(), (std::vector<std::string>{"~trees"}));
    Calls().clear();
    terrain->AddTreeInstance(tree);
    // Once a tree exists, a further one is handed to the present renderer, which avoids a full
    // reload.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"trees.inject"}));
    Calls().clear();
    // Both trees stand at the same point and are removed together, which takes a single reload.
    terrain->RemoveTrees(Vector2f(0.5f, 0.5f), 0.1f, -1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"trees.reload"}));
    EXPECT_TRUE(data->GetTreeDatabase().GetInstances().empty());
}

} // namespace
