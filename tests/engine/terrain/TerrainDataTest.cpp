// The terrain data asset's users and notifications: what a load, a tree change and the asset's end tell the game
// objects that use it, and the delayed height change that puts trees back on the ground.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/object/base/ClassRegistration.h"
#include "engine/core/object/messages/MessageArgument.h"
#include "engine/core/object/messages/MessageHandler.h"
#include "engine/core/object/messages/Messages.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/render/texture/Texture2D.h"
#include "tests/support/LogCapture.h"
#include "engine/terrain/TerrainData.h"
#include "engine/terrain/TerrainInstance.h"
#include "engine/terrain/TerrainModule.h"
#include "tests/support/terrain/TerrainFixtures.h"
#include "tests/support/TestClassIDs.h"

namespace {

// Records the "OnTerrainChanged" flags its game object receives.
class TerrainChangeRecorder : public Component {
    // Uses an ID from the tests' own list, which the message handler is registered under as well.
    TAVRO_DECLARE_OBJECT_CLASS(TerrainChangeRecorder, Component, TestClassIDs::kTerrainChangeRecorder, false)
    TerrainChangeRecorder(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
    ~TerrainChangeRecorder() override = default;
    // Kept in order of arrival and never cleared, so a test compares the full history since the
    // recorder was made.
    std::vector<int32_t> flags;
};

void RecordTerrainChange(Object* receiver, int32_t, MessageArgument& argument) {
    // The cast holds because the handler is registered for the recorder's class ID. GetInt matches
    // the kIntParameter given at that registration.
    static_cast<TerrainChangeRecorder*>(receiver)->flags.push_back(argument.GetInt());
}

class TerrainDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureTerrainModuleStarted();
        terrain_fixtures::InstallTreePrototypeStandIn();
        // Class and handler registration outlives a single test, while SetUp runs before each one,
        // so a static flag lets it happen once. The class is registered first, then its handler,
        // and the handler list is closed last.
        static bool registered = false;
        if (!registered) {
            registered = true;
            RegisterClassCallbacksFor<TerrainChangeRecorder>();
            Object::RegisterClassesFromCallbacks();
            RegisterMessageHandler(TerrainChangeRecorder::kClassID, kOnTerrainChanged, &RecordTerrainChange,
                                   kIntParameter);
            CloseMessageHandlers();
        }
        // Heights rise by 100 per sample along x and do not depend on z. With a y scale of 32766,
        // one sample unit is one world unit.
        data = terrain_fixtures::MakeTerrainData("users", 0, Vector3f(1, 32766, 1),
                                                 [](int x, int) { return int16_t(100 * x); });
        // A new TreeInstance names prototype 0, so one prototype must exist for the tests to add
        // trees.
        data->GetTreeDatabase().GetTreePrototypes().resize(1);
    }
    void TearDown() override {
        // Null when the test destroyed the data itself. The data goes before the game objects, so
        // its users are still alive when it announces its end.
        if (data != nullptr)
            DestroyObjectImmediate(data);
        for (GameObject* gameObject : gameObjects)
            DestroyObjectImmediate(gameObject);
    }
    // Makes a game object that records the changes it is told of and enters it as a user of the
    // data. Only the game object is listed for TearDown, not the recorder attached to it.
    TerrainChangeRecorder* User(const char* name) {
        GameObject* gameObject = terrain_fixtures::MakeGameObject(name, true);
        gameObjects.push_back(gameObject);
        auto* recorder = static_cast<TerrainChangeRecorder*>(
            Object::Produce(TerrainChangeRecorder::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        recorder->Reset();
        gameObject->AttachComponent(*recorder);
        recorder->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        data->AddUser(gameObject);
        return recorder;
    }

    TerrainData* data = nullptr;
    std::vector<GameObject*> gameObjects;
};

TEST_F(TerrainDataTest, UsersAreASetOfInstanceIDsWhereNullCountsAsZero) {
    GameObject* gameObject = terrain_fixtures::MakeGameObject("user");
    gameObjects.push_back(gameObject);
    data->AddUser(gameObject);
    data->AddUser(gameObject);
    // The second AddUser finds the same instance ID and adds nothing, so a single RemoveUser is
    // enough to take the object out.
    EXPECT_EQ(data->GetUsers().size(), 1u);
    data->RemoveUser(gameObject);
    EXPECT_FALSE(data->HasUser(gameObject));
    data->RemoveUser(gameObject); // never added any more: nothing happens
    data->AddUser(nullptr);
    EXPECT_TRUE(data->HasUser(nullptr));
    EXPECT_EQ(*data->GetUsers().begin(), 0);
    data->UpdateUsers(kTerrainTreeInstances); // ID 0 receives nothing and stays
    EXPECT_EQ(data->GetUsers().size(), 1u);
}

TEST_F(TerrainDataTest, ALoadTreeChangesAndTheEndReachEveryUser) {
    TerrainChangeRecorder* first = User("first");
    TerrainChangeRecorder* second = User("second");
    data->AwakeFromLoad(kDidLoadFromDisk);
    // Twice: the tree database's rebuild, then the data's own notification.
    EXPECT_EQ(first->flags, (std::vector<int32_t>{8, 8}));

    TreeInstance tree;
    tree.position = Vector3f(0.5f, 0, 0.5f);
    ASSERT_TRUE(data->GetTreeDatabase().AddTree(tree));
    // The load's two entries stay in the history; adding the tree appends one 2.
    EXPECT_EQ(second->flags, (std::vector<int32_t>{8, 8, 2}));

    // A user that is gone is skipped and stays recorded.
    GameObject* gone = terrain_fixtures::MakeGameObject("gone");
    // Added while alive and destroyed afterwards, so the set holds an ID that no longer leads to
    // an object when the data announces its end.
    data->AddUser(gone);
    DestroyObjectImmediate(gone);
    DestroyObjectImmediate(data);
    // Keeps TearDown from destroying the data a second time.
    data = nullptr;
    // Destroying the data sends 256 once. Both living users get it, so the dead ID does not stop
    // the round.
    EXPECT_EQ(first->flags, (std::vector<int32_t>{8, 8, 2, 256}));
    EXPECT_EQ(second->flags.back(), 256);
}

TEST_F(TerrainDataTest, ALoadingThreadReadBuildsTheBaseMapThereAndTheMainThreadOnlyRegistersIt) {
    TerrainData* read = terrain_fixtures::MakeTerrainData("read", 0, Vector3f(1, 1, 1), nullptr, false);
    SplatDatabase& splats = read->GetSplatDatabase();
    splats.SetBaseMapResolution(4);
    splats.GetSplatPrototypes().resize(1); // no texture, no alphamap: a white splat weighing nothing
    LogCapture quiet;
    // Called directly, so the test plays the loading thread's part before the main thread's step
    // in AwakeFromLoad.
    read->AfterLoadOnLoadingThread();
    Texture2D* basemap = splats.GetBasemap();
    ASSERT_NE(basemap, nullptr);
    // ID 0 means the texture is built but not yet registered as an object; that is left to the
    // awakening.
    EXPECT_EQ(basemap->GetInstanceID(), 0);
    // With the dirty mark cleared, the awakening has no reason to build the base map again, and
    // the pointer stays the same below.
    EXPECT_FALSE(splats.IsBasemapDirty());
    read->AwakeFromLoad(kPersistentManagerAwakeFromLoadMode);
    EXPECT_EQ(splats.GetBasemap(), basemap);
    EXPECT_NE(basemap->GetInstanceID(), 0);
    EXPECT_TRUE(splats.GetAlphaTextures().empty()); // missing alphamaps are made only on a main-thread load
    // This data is local to the test and not in the fixture's data field, so TearDown would not
    // destroy it.
    DestroyObjectImmediate(read);
}

TEST_F(TerrainDataTest, ADelayedHeightChangePutsTreesBackOnTheGround) {
    TreeDatabase& trees = data->GetTreeDatabase();
    TreeInstance tree;
    // Tree positions are fractions of the terrain's size: x 0.25 of 16 sample steps is sample 4,
    // whose height is 4 x 100 = 400.
    tree.position = Vector3f(0.25f, 0, 0.5f);
    ASSERT_TRUE(trees.AddTree(tree));
    // Written after AddTree, straight into the stored instance, so no notification or height
    // lookup follows from it.
    trees.GetInstances()[0].position.y = 0.9f; // as if the ground had moved under it

    GameObject* gameObject = terrain_fixtures::MakeGameObject("terrain", true);
    gameObjects.push_back(gameObject);
    // Lives on the stack and ends with the test body, before TearDown destroys the data and the
    // game object it refers to.
    TerrainInstance terrain(gameObject);
    terrain.SetTerrainData(PPtr<TerrainData>(data));
    terrain.ApplyDelayedHeightmapModification(); // nothing marked: nothing moves
    EXPECT_FLOAT_EQ(trees.GetInstances()[0].position.y, 0.9f);
    // The mark is what makes the next call act: the same call without it, just above, left the
    // tree at 0.9.
    data->GetHeightmap().InvalidatePatch(0);
    terrain.ApplyDelayedHeightmapModification();
    // Sample 4 of 16 is 400 high on a 32766-high terrain.
    EXPECT_FLOAT_EQ(trees.GetInstances()[0].position.y, 400.0f / 32766.0f);
}

} // namespace
