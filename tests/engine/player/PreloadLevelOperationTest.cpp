#include <gtest/gtest.h>

#include "engine/core/object/base/ClassIDs.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/base/TextAsset.h"
#include "engine/core/transform/Transform.h"
#include "engine/player/BuildSettings.h"
#include "engine/player/GenericSlowGarbageCollector.h"
#include "engine/player/LoadedLevel.h"
#include "engine/player/PreloadLevelOperation.h"
#include "engine/render/material/ProceduralMaterial.h"
#include "engine/render/material/ProceduralTexture.h"
#include "engine/render/material/SubstanceSystem.h"
#include "engine/serialize/SerializedFileWriter.h"
#include "tests/engine/player/LevelDataFixture.h"
#include "tests/support/LogCapture.h"

namespace {

// The generated build: "Scenes/Garage" (index 0, in "mainData") and "Scenes/Chase" (index 1, "level0" with
// "sharedassets1.assets"); the build settings are loaded into their slot.
class PreloadLevelOperationTest : public LevelDataFixture {
protected:
    void SetUp() override {
        LevelDataFixture::SetUp();
        ASSERT_NE(LoadManager(BuildSettings::kClassID, kBuildSettingsSlot), nullptr);
        ResetLoadedLevel(0);
    }

    // Resolves and loads the level, waiting for it as the player does for a level that must load at once.
    PreloadLevelOperation* Load(const std::string& name, int32_t mode) {
        std::string levelPath, sharedPath;
        int32_t index = -2;
        if (!GetLevelAndAssetPath(name, -1, &levelPath, &sharedPath, &index))
            return nullptr;
        PreloadLevelOperation* operation = PreloadLevelOperation::LoadLevel(levelPath, sharedPath, index, mode, true);
        GetPreloadManager().UpdatePreloading();
        return operation;
    }
};

TEST_F(PreloadLevelOperationTest, LevelNamesResolveToTheirFiles) {
    std::string levelPath, sharedPath;
    int32_t index = 7;
    ASSERT_TRUE(GetLevelAndAssetPath("chase", -1, &levelPath, &sharedPath, &index));
    EXPECT_EQ(levelPath, "level0");
    EXPECT_EQ(sharedPath, "sharedassets1.assets");
    EXPECT_EQ(index, 1);
    ASSERT_TRUE(GetLevelAndAssetPath("", 1, &levelPath, &sharedPath, &index));
    EXPECT_EQ(levelPath, "level0");

    LogCapture log;
    EXPECT_FALSE(GetLevelAndAssetPath("Nowhere", -1, &levelPath, &sharedPath, &index));
    EXPECT_TRUE(levelPath.empty());
    EXPECT_EQ(index, -1);
    EXPECT_TRUE(log.Contains("Level 'Nowhere' (-1) couldn't be loaded because it has not been added to the build "
                             "settings.\nTo add a level to the build settings use the menu File->Build Settings..."));

    // A level that a loaded asset bundle provides wins without the build settings.
    ASSERT_TRUE(Manager().LoadExternalStream("BuildPlayer-Bonus", PathIn("level0")));
    ASSERT_TRUE(GetLevelAndAssetPath("Bonus", -1, &levelPath, &sharedPath, &index));
    EXPECT_EQ(levelPath, "BuildPlayer-Bonus");
    EXPECT_EQ(sharedPath, "BuildPlayer-Bonus.sharedAssets");
    EXPECT_EQ(index, -1);
    EXPECT_EQ(GetLoadedLevel().pendingStreamedName, "Bonus");
}

TEST_F(PreloadLevelOperationTest, ReplacingLoadKeepsWhatWasKeptAndReplacesTheScene) {
    GameObject* old = MakeSceneGameObject("Old");
    GameObject* kept = MakeSceneGameObject("Kept");
    GameObject* child = MakeSceneGameObject("Kept Child");
    child->GetTransform()->SetParent(kept->GetTransform(), false);
    GameObject* hidden = MakeSceneGameObject("Hidden");
    hidden->SetHideFlags(kDontSave);
    DontDestroyOnLoad(kept);
    DontDestroyOnLoad(nullptr);
    GameObject* gone = MakeSceneGameObject("Kept Then Destroyed");
    DontDestroyOnLoad(gone);
    DestroyObjectImmediate(gone);
    const int32_t oldID = old->GetInstanceID();

    LogCapture log;
    PreloadLevelOperation* operation = Load("Chase", kLoadLevelReplace);
    ASSERT_NE(operation, nullptr);
    EXPECT_TRUE(operation->IsDone());
    EXPECT_FLOAT_EQ(operation->GetProgress(), 1.0f);
    operation->Release();

    EXPECT_EQ(Object::IDToPointer(oldID), nullptr);
    EXPECT_EQ(FindGameObject("Kept"), kept);
    EXPECT_EQ(FindGameObject("Kept Child"), child);
    EXPECT_EQ(kept->GetHideFlags() & kDontSave, 0u);
    EXPECT_EQ(hidden->GetHideFlags() & kDontSave, uint32_t(kDontSave));
    EXPECT_EQ(FindGameObject("Hidden"), hidden);
    GameObject* root = FindGameObject("Arena Root");
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(root->IsPersistent());
    ASSERT_NE(FindGameObject("Arena Hand"), nullptr);
    EXPECT_EQ(FindGameObject("Arena Hand")->GetTransform()->GetParent()->GetGameObject(), FindGameObject("Arena Left"));

    EXPECT_EQ(GetLoadedLevelIndex(), 1);
    EXPECT_EQ(GetLoadedLevelName(), "Chase");
    EXPECT_EQ(GetLevelCount(), 2);
    // Entries of no object (the destroyed one, the null one) go.
    EXPECT_EQ(GetLoadedLevel().keepList, std::vector<int32_t>{kept->GetInstanceID()});
    const std::string text = log.Text();
    const size_t first = text.find("UnloadTime: ");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(text.find("UnloadTime: ", first + 1), std::string::npos);
    EXPECT_TRUE(log.Contains("Unloading "));
    // The level file is closed once integrated.
    EXPECT_FALSE(Manager().IsStreamLoaded("level0"));
    // The unused-asset unloading of a replacing load closes every file opened from disk, whether or not objects of
    // it are still loaded; they open again when something of them is read.
    std::string levelPath, sharedPath;
    int32_t index = -2;
    ASSERT_TRUE(GetLevelAndAssetPath("Chase", -1, &levelPath, &sharedPath, &index));
    {
        PersistentManagerLock lock(Manager());
        ASSERT_NE(Manager().GetSerializedFileAtPath(sharedPath), nullptr);
    }
    // One object of the file stays loaded (a root of the unloading).
    Object* held = nullptr;
    for (int32_t localID = 1; localID < 64 && held == nullptr; ++localID) {
        if (Manager().GetClassIDFromPathAndLocalID(sharedPath, localID) > 0)
            held = Manager().ReadAndActivateObject(Manager().InstanceIDFromPathAndLocalID(sharedPath, localID));
    }
    ASSERT_NE(held, nullptr);
    held->SetHideFlags(kDontSave);
    const int32_t heldID = held->GetInstanceID();
    UnloadUnusedAssetsNow(true);
    EXPECT_EQ(Object::IDToPointer(heldID), held);
    EXPECT_FALSE(Manager().IsStreamLoaded(sharedPath));
    EXPECT_EQ(FindGameObject("Arena Root"), root);
    DestroyObjectImmediate(held);
}

TEST_F(PreloadLevelOperationTest, AdditiveLoadJoinsTheScene) {
    GameObject* old = MakeSceneGameObject("Old");
    PreloadLevelOperation* operation = Load("Chase", kLoadLevelAdditive);
    ASSERT_NE(operation, nullptr);
    EXPECT_TRUE(operation->IsDone());
    operation->Release();
    EXPECT_EQ(FindGameObject("Old"), old);
    EXPECT_NE(FindGameObject("Arena Light"), nullptr);
    EXPECT_EQ(GetLoadedLevelIndex(), 0); // an additive load does not change the loaded level
}

TEST_F(PreloadLevelOperationTest, PreloadDataListsTheAssetsToLoadFirst) {
    std::string levelPath, sharedPath;
    int32_t index = 0;
    ASSERT_TRUE(GetLevelAndAssetPath("Chase", -1, &levelPath, &sharedPath, &index));
    PreloadLevelOperation* operation = PreloadLevelOperation::LoadLevel(levelPath, sharedPath, index, 1, false);
    operation->SetAllowSceneActivation(false);
    PreloadManager& manager = GetPreloadManager();
    EXPECT_TRUE(manager.IsLoadingOrQueued());
    for (int i = 0; i < 1000 && operation->GetProgress() < 0.9f; ++i) {
        manager.UpdatePreloadingSingleStep(false);
        Thread::Sleep(0.002);
    }
    EXPECT_FLOAT_EQ(operation->GetProgress(), 0.9f);
    EXPECT_FALSE(operation->IsDone());
    ASSERT_EQ(operation->GetPreloadAssets().size(), 1u);
    EXPECT_EQ(operation->GetPreloadAssets()[0], Manager().InstanceIDFromPathAndLocalID("sharedassets1.assets", 2));
    TextAsset* notes = dynamic_object_cast<TextAsset>(Object::IDToPointer(operation->GetPreloadAssets()[0]));
    ASSERT_NE(notes, nullptr);
    EXPECT_STREQ(notes->GetName(), "Level Notes");
    // Held back, nothing of the level is in the scene yet.
    EXPECT_EQ(FindGameObject("Arena Root"), nullptr);
    operation->SetAllowSceneActivation(true);
    manager.WaitForAllAsyncOperationsToComplete();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_NE(FindGameObject("Arena Root"), nullptr);
    operation->Release();
}

// With the procedural-material system running, every level load opens a batch of its own (the materials it makes
// are that batch) and waits on the loading thread until the system has processed it: with nothing queued, at once.
TEST_F(PreloadLevelOperationTest, ALoadOpensAProceduralMaterialBatchAndWaitsForIt) {
    CreateSubstanceSystem();
    const int32_t batch = GetSubstanceSystem()->GetLoadBatch();
    PreloadLevelOperation* operation = Load("Chase", kLoadLevelAdditive);
    ASSERT_NE(operation, nullptr);
    EXPECT_TRUE(operation->IsDone());
    operation->Release();
    EXPECT_EQ(GetSubstanceSystem()->GetLoadBatch(), batch + 1);
    EXPECT_TRUE(GetSubstanceSystem()->IsBatchProcessed());
    DestroySubstanceSystem();
}

// The preload manager's main-thread step drives the procedural-material system while a batch is unprocessed, so a
// load that waits for its materials on the loading thread finishes even while the main thread only waits for
// loads: here the step wakes the system's worker, which takes the queued material (it has no package, so it
// breaks) off the queue.
TEST_F(PreloadLevelOperationTest, ThePreloadStepDrivesTheProceduralMaterialSystem) {
    RegisterProceduralClasses();
    CreateSubstanceSystem();
    SubstanceSystem& system = *GetSubstanceSystem();
    system.BeginLoadBatch();
    ProceduralMaterial* material = ProceduralMaterial::CreateFromCode();
    ASSERT_NE(material, nullptr);
    material->SetFlags(0); // made in code without textures it starts broken; queued as a loaded one would be
    system.QueueLoading(material);
    ASSERT_FALSE(system.IsBatchProcessed());
    for (int i = 0; i < 2000 && !system.IsBatchProcessed(); ++i) {
        GetPreloadManager().UpdatePreloadingSingleStep(false);
        Thread::Sleep(0.002);
    }
    EXPECT_TRUE(system.IsBatchProcessed());
    DestroySingleObject(material);
    DestroySubstanceSystem();
}

int gTextureUploads = 0;

// A level's integration uploads the textures the loading thread queued before it integrates the level (one queued
// after the step's own upload would otherwise reach its level late); the steps upload too.
TEST_F(PreloadLevelOperationTest, IntegratingALevelUploadsTheQueuedTexturesFirst) {
    gTextureUploads = 0;
    SetPreloadTextureUploadFunction([] { ++gTextureUploads; });
    PreloadLevelOperation* operation = PreloadLevelOperation::LoadLevel("", "", -1, kLoadLevelReplace, false);
    GetPreloadManager().WaitForAllAsyncOperationsToComplete();
    const int uploadsOfTheSteps = gTextureUploads;
    EXPECT_GT(uploadsOfTheSteps, 0);
    operation->IntegrateMainThread();
    EXPECT_EQ(gTextureUploads, uploadsOfTheSteps + 1);
    operation->Release();
    SetPreloadTextureUploadFunction(nullptr);
}

// The load list records where its level managers stand: every level manager of the file when the load replaces the
// scene, only the lightmap settings when it adds to it (global managers are never in the list).
TEST_F(PreloadLevelOperationTest, TheLoadListRecordsItsLevelManagers) {
    constexpr int32_t kRenderSettingsClassID = 104;
    std::vector<SerializedObjectToWrite> objects;
    for (int32_t classID : {TextAsset::kClassID, kRenderSettingsClassID, BuildSettings::kClassID, TextAsset::kClassID,
                            kLightmapSettingsClassID}) {
        Object* object = Object::Produce(classID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault);
        ASSERT_NE(object, nullptr) << classID;
        object->Reset();
        objects.push_back({object, int32_t(objects.size() + 1)});
    }
    ASSERT_TRUE(WriteSerializedFileToDisk("managerLevel", objects, "managerLevel"));
    for (const SerializedObjectToWrite& entry : objects)
        DestroySingleObject(entry.object);

    const struct {
        int32_t mode;
        std::vector<int32_t> positions; // the load list: text, [render settings], text, lightmap settings
    } cases[] = {{kLoadLevelAdditive, {2}}, {kLoadLevelAdditiveAsync, {2}}, {kLoadLevelReplace, {1, 3}}};
    for (const auto& c : cases) {
        PreloadLevelOperation* operation = PreloadLevelOperation::LoadLevel("managerLevel", "", 1, c.mode, false);
        GetPreloadManager().WaitForAllAsyncOperationsToComplete();
        EXPECT_TRUE(operation->IsDone());
        EXPECT_EQ(operation->GetLevelManagerPositions(), c.positions) << "mode " << c.mode;
        operation->Release();
    }
}

TEST_F(PreloadLevelOperationTest, UnloadOperationRunsBetweenLoads) {
    TextAsset* unused = static_cast<TextAsset*>(
        Object::Produce(TextAsset::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    const int32_t id = unused->GetInstanceID();
    UnloadUnusedAssetsOperation* operation = CreateUnloadUnusedAssetsOperation();
    EXPECT_FALSE(operation->IsDone());
    GetPreloadManager().WaitForAllAsyncOperationsToComplete();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_FLOAT_EQ(operation->GetProgress(), 1.0f);
    EXPECT_EQ(Object::IDToPointer(id), nullptr);
    operation->Release();
}

} // namespace
