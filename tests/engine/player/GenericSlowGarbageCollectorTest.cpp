#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/hooks/ScriptLivenessHooks.h"
#include "engine/player/GenericSlowGarbageCollector.h"
#include "engine/player/PreloadData.h"
#include "engine/render/material/ProceduralMaterial.h"
#include "engine/render/material/ProceduralTexture.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/renderer/MeshFilter.h"
#include "engine/render/renderer/MeshRenderer.h"
#include "engine/shaders/Material.h"
#include "tests/engine/player/LevelTestClasses.h"
#include "tests/support/LogCapture.h"

namespace {

bool Alive(int32_t id) {
    return Object::IDToPointer(id) != nullptr;
}

// Records what the fake script host was asked; the walk marks the "static" ID and what each behaviour's script
// instance holds.
struct FakeScriptHost {
    static inline int32_t staticHeld = 0;
    static inline std::vector<int32_t> disabled;
    static inline bool loadDuringWalk = false;
    static inline int32_t loadedDuringWalk = 0;
    struct Walk {
        LivenessMarkFunction mark;
        void* collector;
    };
    static inline Walk walk;
    static void Install() {
        ScriptLivenessHooks hooks;
        hooks.beginWalk = [](size_t, LivenessMarkFunction mark, void* collector) -> void* {
            walk = Walk{mark, collector};
            return &walk;
        };
        hooks.walkStatics = [](void* state) {
            Walk& w = *static_cast<Walk*>(state);
            w.mark(w.collector, staticHeld);
            if (loadDuringWalk)
                loadedDuringWalk = MakeLevelTestObject<LTAsset>()->GetInstanceID();
        };
        hooks.walkFromBehaviour = [](void* state, Object& behaviour) {
            Walk& w = *static_cast<Walk*>(state);
            w.mark(w.collector, static_cast<LTScript&>(behaviour).m_InstanceHeld);
        };
        hooks.endWalk = [](void*) {};
        hooks.notifyDisableForUnload = [](Object& behaviour) {
            disabled.push_back(behaviour.GetInstanceID());
            return true;
        };
        SetScriptLivenessHooks(&hooks);
    }
};

class GenericSlowGarbageCollectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureLevelTestClasses();
        FakeScriptHost::staticHeld = 0;
        FakeScriptHost::disabled.clear();
        FakeScriptHost::loadDuringWalk = false;
    }
    void TearDown() override {
        SetScriptLivenessHooks(nullptr);
        DestroyIfAlive({m_Scene, FakeScriptHost::loadedDuringWalk});
    }

    // A scene game object with a holder component that references `asset`.
    LTHolder* SceneHolder(Object* asset) {
        GameObject* gameObject = MakeSceneGameObject("holder");
        m_Scene = gameObject->GetInstanceID();
        LTHolder* holder = AddTestComponent<LTHolder>(*gameObject);
        holder->m_Ref = asset;
        return holder;
    }

    int32_t m_Scene = 0;
};

TEST_F(GenericSlowGarbageCollectorTest, AssetsLiveWhileTheSceneReachesThem) {
    LTAsset* texture = MakeLevelTestObject<LTAsset>();
    LTAsset* material = MakeLevelTestObject<LTAsset>();
    material->m_Ref = texture;
    LTHolder* renderer = SceneHolder(material);
    const int32_t textureID = texture->GetInstanceID();
    const int32_t materialID = material->GetInstanceID();
    const int32_t gameObjectID = m_Scene;

    UnloadUnusedAssetsNow(true);
    EXPECT_TRUE(Alive(textureID));
    EXPECT_TRUE(Alive(materialID));

    DestroyObjectImmediate(renderer);
    LogCapture log;
    UnloadUnusedAssetsNow(true);
    EXPECT_FALSE(Alive(textureID));
    EXPECT_FALSE(Alive(materialID));
    // Scene game objects and transforms are never unloaded, even with nothing referencing them.
    EXPECT_TRUE(Alive(gameObjectID));
    EXPECT_TRUE(log.Contains("unused Assets to reduce memory usage. Loaded Objects now: "));
    EXPECT_TRUE(log.Contains("Total: "));
    EXPECT_TRUE(log.Contains(" ms  DeleteObjects: "));

    // Nothing left to unload: the next run reports 0 and the count stays.
    LogCapture again;
    UnloadUnusedAssetsNow(true);
    EXPECT_TRUE(again.Contains("Unloading 0 unused Assets to reduce memory usage."));
}

// A module's hand-written scan stands in for its class's generic transfer, until it is removed.
TEST_F(GenericSlowGarbageCollectorTest, AHandWrittenScanReplacesTheClasssTransfer) {
    LTAsset* asset = MakeLevelTestObject<LTAsset>();
    LTHolder* holder = SceneHolder(asset);
    const int32_t assetID = asset->GetInstanceID();
    // This scan marks the game object only, so what the holder's field names is not reached.
    SetGarbageCollectorScan(holder->GetClassID(), [](Object& object, GenericSlowGarbageCollector& collector) {
        collector.MarkInstanceID(static_cast<Component&>(object).GetGameObjectImmediateRef().GetInstanceID());
    });
    UnloadUnusedAssetsNow(true);
    SetGarbageCollectorScan(holder->GetClassID(), nullptr);
    EXPECT_FALSE(Alive(assetID));

    LTAsset* kept = MakeLevelTestObject<LTAsset>();
    holder->m_Ref = kept;
    UnloadUnusedAssetsNow(true);
    EXPECT_TRUE(Alive(kept->GetInstanceID()));
    DestroySingleObject(kept);
}

TEST_F(GenericSlowGarbageCollectorTest, DontSaveObjectsAreRootsAndLeavesAreNotScanned) {
    LTAsset* kept = MakeLevelTestObject<LTAsset>();
    kept->SetHideFlags(kDontSave);
    LTAsset* keptReference = MakeLevelTestObject<LTAsset>();
    kept->m_Ref = keptReference;
    LTAsset* plain = MakeLevelTestObject<LTAsset>();
    // A list that only names assets (a leaf of the scan) keeps none of them alive.
    PreloadData* list = MakeLevelTestObject<PreloadData>();
    list->SetHideFlags(kDontSave);
    LTAsset* listed = MakeLevelTestObject<LTAsset>();
    list->m_Assets.push_back(PPtr<Object>(listed));
    const int32_t ids[] = {kept->GetInstanceID(), keptReference->GetInstanceID(), plain->GetInstanceID(),
                           list->GetInstanceID(), listed->GetInstanceID()};

    UnloadUnusedAssetsNow(true);
    EXPECT_TRUE(Alive(ids[0]));
    EXPECT_TRUE(Alive(ids[1]));
    EXPECT_FALSE(Alive(ids[2]));
    EXPECT_TRUE(Alive(ids[3]));
    EXPECT_FALSE(Alive(ids[4]));
    DestroySingleObject(Object::IDToPointer(ids[0]));
    DestroySingleObject(Object::IDToPointer(ids[3]));
    UnloadUnusedAssetsNow(true);
    EXPECT_FALSE(Alive(ids[1]));
}

TEST_F(GenericSlowGarbageCollectorTest, ScriptInstancesDecideWhatScriptBehavioursKeep) {
    FakeScriptHost::Install();
    LTAsset* heldByInstance = MakeLevelTestObject<LTAsset>();
    LTAsset* heldBySerializedField = MakeLevelTestObject<LTAsset>();
    LTAsset* heldByStatic = MakeLevelTestObject<LTAsset>();
    GameObject* gameObject = MakeSceneGameObject("scripted");
    m_Scene = gameObject->GetInstanceID();
    LTScript* behaviour = AddTestComponent<LTScript>(*gameObject);
    behaviour->m_InstanceHeld = heldByInstance->GetInstanceID();
    behaviour->m_Field = heldBySerializedField;
    FakeScriptHost::staticHeld = heldByStatic->GetInstanceID();
    // A behaviour on no game object is not part of the scene: it is told and unloaded.
    LTScript* orphan = MakeLevelTestObject<LTScript>();
    const int32_t orphanID = orphan->GetInstanceID();
    const int32_t ids[] = {heldByInstance->GetInstanceID(), heldBySerializedField->GetInstanceID(),
                           heldByStatic->GetInstanceID(), behaviour->GetInstanceID()};

    UnloadUnusedAssetsNow(true);
    EXPECT_TRUE(Alive(ids[0]));
    EXPECT_FALSE(Alive(ids[1]));
    EXPECT_TRUE(Alive(ids[2]));
    EXPECT_TRUE(Alive(ids[3]));
    EXPECT_FALSE(Alive(orphanID));
    EXPECT_EQ(FakeScriptHost::disabled, std::vector<int32_t>{orphanID});

    // Without a script host the serialized fields are what a behaviour holds.
    SetScriptLivenessHooks(nullptr);
    LTAsset* field = MakeLevelTestObject<LTAsset>();
    behaviour->m_Field = field;
    const int32_t fieldID = field->GetInstanceID();
    UnloadUnusedAssetsNow(true);
    EXPECT_TRUE(Alive(fieldID));
    EXPECT_FALSE(Alive(ids[0]));
}

TEST_F(GenericSlowGarbageCollectorTest, LoadingWhileMarkingIsReportedAndTheRunGoesOn) {
    FakeScriptHost::Install();
    FakeScriptHost::loadDuringWalk = true;
    LTAsset* unused = MakeLevelTestObject<LTAsset>();
    const int32_t id = unused->GetInstanceID();
    LogCapture log;
    UnloadUnusedAssetsNow(true);
    EXPECT_TRUE(log.Contains("UnloadUnusedAssets incorrect caused some assets to load. This can easily cause "
                             "deadlocks or crashes."));
    // The unmarked objects are deleted all the same; the one loaded meanwhile was not in the table and stays.
    EXPECT_FALSE(Alive(id));
    EXPECT_TRUE(Alive(FakeScriptHost::loadedDuringWalk));
}

// The hand-written scans: a mesh renderer keeps its materials and its light-probe anchor, not its static-batch
// root; a mesh filter its mesh; a persistent game object its components and a persistent transform its game object
// and hierarchy. A transform of a derived class (a RectTransform) in the scene is a component like any other.
// Textures are leaves of the scan, except the procedural one: it names its material, which stays loaded while a
// scene reaches only the texture.
TEST_F(GenericSlowGarbageCollectorTest, AProceduralTextureKeepsItsMaterialLoaded) {
    RegisterProceduralClasses();
    ProceduralMaterial* material = ProceduralMaterial::CreateFromCode();
    ProceduralTexture* texture = ProceduralTexture::CreateFromCode();
    ASSERT_NE(material, nullptr);
    ASSERT_NE(texture, nullptr);
    texture->GetSubstanceMaterialPPtr() = PPtr<ProceduralMaterial>(material);
    LTHolder* holder = SceneHolder(texture);
    const int32_t materialID = material->GetInstanceID();
    const int32_t textureID = texture->GetInstanceID();
    UnloadUnusedAssetsNow(true);
    EXPECT_TRUE(Alive(textureID));
    EXPECT_TRUE(Alive(materialID));
    DestroyObjectImmediate(holder);
    UnloadUnusedAssetsNow(true);
    EXPECT_FALSE(Alive(textureID));
    EXPECT_FALSE(Alive(materialID));
    DestroyIfAlive({textureID, materialID});
}

TEST_F(GenericSlowGarbageCollectorTest, SceneClassesKeepWhatTheirReferencesName) {
    GameObject* gameObject = MakeSceneGameObject("shown");
    m_Scene = gameObject->GetInstanceID();
    auto make = [](int32_t classID) {
        return Object::Produce(classID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault);
    };
    auto* renderer = static_cast<MeshRenderer*>(make(MeshRenderer::kClassID));
    auto* filter = static_cast<MeshFilter*>(make(MeshFilter::kClassID));
    gameObject->AttachComponent(*filter);
    gameObject->AttachComponent(*renderer);
    Object* material = make(Material::kClassID);
    Object* mesh = make(Mesh::kClassID);
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(PPtr<Material>(static_cast<Material*>(material)), 0);
    filter->SetSharedMesh(PPtr<Mesh>(static_cast<Mesh*>(mesh)));
    // A prefab's game object with its transform (both from a file): the one as the anchor, the other as the root.
    auto prefab = [&](const char* name) {
        GameObject* object = MakeSceneGameObject(name);
        object->SetIsPersistent(true);
        object->QueryComponent<Transform>()->SetIsPersistent(true);
        return object;
    };
    GameObject* anchorObject = prefab("anchor");
    GameObject* batchObject = prefab("batch root");
    renderer->SetLightProbeAnchor(PPtr<Transform>(anchorObject->QueryComponent<Transform>()));
    renderer->SetStaticBatchRoot(PPtr<Transform>(batchObject->QueryComponent<Transform>()));
    const int32_t anchorID = anchorObject->GetInstanceID();
    const int32_t anchorTransformID = anchorObject->QueryComponent<Transform>()->GetInstanceID();
    const int32_t batchID = batchObject->GetInstanceID();
    const int32_t batchTransformID = batchObject->QueryComponent<Transform>()->GetInstanceID();
    LTRectTransform* rect = MakeLevelTestObject<LTRectTransform>();
    LTAsset* heldByRect = MakeLevelTestObject<LTAsset>();
    rect->m_Ref = heldByRect;
    const int32_t ids[] = {material->GetInstanceID(), mesh->GetInstanceID(), heldByRect->GetInstanceID(),
                           rect->GetInstanceID()};

    UnloadUnusedAssetsNow(true);
    EXPECT_TRUE(Alive(ids[0]));
    EXPECT_TRUE(Alive(ids[1]));
    EXPECT_TRUE(Alive(anchorID));
    EXPECT_TRUE(Alive(anchorTransformID));
    EXPECT_FALSE(Alive(batchID));
    EXPECT_FALSE(Alive(batchTransformID));
    EXPECT_TRUE(Alive(ids[2]));
    DestroyIfAlive({anchorID, ids[3], m_Scene});
    for (int32_t id : {ids[0], ids[1], ids[2]})
        DestroySingleObject(Object::IDToPointer(id));
}

// Small positive instance IDs use the direct array, 64000 and above the hash map; both find the same objects.
TEST_F(GenericSlowGarbageCollectorTest, DirectAndHashedMappingAgree) {
    for (int32_t largest : {63998, 64000}) {
        SCOPED_TRACE(largest);
        LTAsset* referenced = static_cast<LTAsset*>(
            Object::Produce(LTAsset::kClassID, largest, kMemBaseObject, ObjectCreationMode::CreateDefault));
        ASSERT_NE(referenced, nullptr);
        LTAsset* unused = static_cast<LTAsset*>(
            Object::Produce(LTAsset::kClassID, largest - 2, kMemBaseObject, ObjectCreationMode::CreateDefault));
        LTHolder* holder = SceneHolder(referenced);

        std::vector<Object*> objects;
        Object::FindObjectsOfType(Object::kClassID, &objects, false);
        GenericSlowGarbageCollector collector(true);
        collector.BuildObjectTable(objects);
        collector.SelectRoots();
        collector.CreateObjectMapping();
        EXPECT_EQ(collector.UsesDirectMapping(), largest < GenericSlowGarbageCollector::kDirectMappingLimit);
        collector.MarkManagerRoots();
        collector.MarkReachable();
        std::vector<int32_t> unmarked, behaviours;
        collector.CollectUnmarked(unmarked, behaviours);
        EXPECT_NE(std::find(unmarked.begin(), unmarked.end(), largest - 2), unmarked.end());
        EXPECT_EQ(std::find(unmarked.begin(), unmarked.end(), largest), unmarked.end());

        UnloadUnusedAssetsNow(true);
        EXPECT_TRUE(Alive(largest));
        EXPECT_FALSE(Alive(unused == nullptr ? 0 : largest - 2));
        DestroyObjectImmediate(holder);
        DestroyIfAlive({m_Scene});
        UnloadUnusedAssetsNow(true);
        EXPECT_FALSE(Alive(largest));
    }
}

TEST_F(GenericSlowGarbageCollectorTest, SceneGameObjectsExcludeFileAndDontSaveObjects) {
    GameObject* scene = MakeSceneGameObject("scene");
    GameObject* dontSave = MakeSceneGameObject("dont save");
    dontSave->SetHideFlags(kDontSave);
    GameObject* persistent = MakeSceneGameObject("prefab");
    persistent->SetIsPersistent(true);
    std::vector<int32_t> ids;
    CollectSceneGameObjectIDs(ids);
    EXPECT_NE(std::find(ids.begin(), ids.end(), scene->GetInstanceID()), ids.end());
    EXPECT_EQ(std::find(ids.begin(), ids.end(), dontSave->GetInstanceID()), ids.end());
    EXPECT_EQ(std::find(ids.begin(), ids.end(), persistent->GetInstanceID()), ids.end());
    persistent->SetIsPersistent(false);
    DestroyIfAlive({scene->GetInstanceID(), dontSave->GetInstanceID(), persistent->GetInstanceID()});
}

} // namespace
