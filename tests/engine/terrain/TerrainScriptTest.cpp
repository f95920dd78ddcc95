// The terrain script API over its bindings: a Terrain component pushes its settings into the native instance and
// wins over native drift, the active list follows enabling, and terrain data and colliders are reached by scripts.
#include <gtest/gtest.h>

#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/script/InternalCalls.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/ScriptingObjectWrapper.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/ShaderAsset.h"
#include "engine/terrain/TerrainCollider.h"
#include "engine/terrain/TerrainInstance.h"
#include "engine/terrain/TerrainModule.h"
#include "engine/terrain/api/Terrain.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptHostTestSetup.h"
#include "tests/support/terrain/TerrainFixtures.h"

namespace TavroEngine {
namespace {

// Checks that script-side terrains and their native instances stay in step, with the managed
// fields as the source of truth. Tests build game objects through Make, change settings through
// the script API or directly on the native instance, and then compare both sides. The order of
// those reads matters, since a script getter also pushes its managed value down again. The fixture
// owns one native terrain data object, which scripts reach through DataWrapper. The script host is
// started once, during static initialisation and so before the first test runs.
const bool s_ScriptHostStarts = StartScriptHostForTestProgram();

// Reads the handle field directly instead of calling a script getter, so looking at the native
// side does not itself push managed values. The handle must be non-zero, which holds once Make has
// added the component.
TerrainInstance& Native(Obj<Terrain>& terrain) {
    return *static_cast<TerrainInstance*>(terrain->m_TerrainInstance.value);
}

class TerrainScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here ends SetUp, and gtest then skips the test body, so no test body
        // runs without a script host.
        ASSERT_TRUE(s_ScriptHostStarts);
        EnsureTerrainModuleStarted();
        terrain_fixtures::InstallTreePrototypeStandIn();
        scripts = static_cast<ScriptRuntimeManager*>(
            ::Object::Produce(ScriptRuntimeManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        scripts->SetAssemblyNames({"TavroEngine.dll"});
        LogCapture quiet; // script API classes of modules not built yet are reported missing
        scripts->AwakeFromLoad(kDefaultAwakeFromLoad);
        // Raw heights rise by 10 per sample in x. With samples 1 unit apart and a vertical scale
        // of 32766, one raw step is one world unit, so the height at x = 8 is 80, as the
        // SampleHeight check expects.
        data = terrain_fixtures::MakeTerrainData("scripted", 0, ::Vector3f(1, 32766, 1),
                                                 [](int x, int) { return int16_t(10 * x); });
    }
    // Game objects go before the terrain data they use, and the script manager goes after both.
    // Script releases deferred along the way are flushed last.
    void TearDown() override {
        // A test may have destroyed an object already, as the active list test does with
        // objects[0]; such an entry compares equal to null and is skipped.
        for (Obj<GameObject>& gameObject : objects)
            if (gameObject != nullptr)
                DestroyObjectImmediate(static_cast<::GameObject*>(gameObject->GetCachedPtr()), true);
        objects.clear();
        if (data != nullptr)
            DestroyObjectImmediate(data);
        DestroySingleObject(scripts);
        FlushDeferredScriptReleases();
    }
    // Inside this namespace the plain TerrainData is the script class and ::TerrainData the native
    // one, so this yields the script wrapper of the fixture's native object.
    Obj<TerrainData> DataWrapper() { return Obj<TerrainData>(static_cast<TerrainData*>(GetScriptingWrapper(data))); }
    // Adding the component also enables the terrain, so it is listed as active on return. The game
    // object is kept in objects for TearDown, in creation order.
    Obj<Terrain> Make(const char16_t* name) {
        Obj<GameObject> gameObject = GameObject::Create(System::String(name));
        objects.push_back(gameObject);
        return gameObject->AddComponent<Terrain>();
    }

    ScriptRuntimeManager* scripts = nullptr;
    ::TerrainData* data = nullptr;
    std::vector<Obj<GameObject>> objects;
};

TEST_F(TerrainScriptTest, ANewTerrainPushesItsDefaultsAndTheManagedValueWins) {
    Obj<Terrain> terrain = Make(u"terrain");
    EXPECT_EQ(terrain->treeDistance(), 5000);
    EXPECT_EQ(terrain->basemapDistance(), 1000);
    EXPECT_EQ(terrain->lightmapIndex(), -1);
    ASSERT_NE(terrain->m_TerrainInstance.value, nullptr);
    TerrainInstance& native = Native(terrain);
    EXPECT_EQ(native.GetTreeDistance(), 5000);
    EXPECT_EQ(native.GetBasemapDistance(), 1000);
    EXPECT_EQ(native.GetLightmapIndex(), -1);

    // The native value changes without the managed field knowing. The script getter still answers
    // 5000 and writes it back, so the native check has to come after the getter call.
    native.SetTreeDistance(12);
    EXPECT_EQ(terrain->treeDistance(), 5000);
    EXPECT_EQ(native.GetTreeDistance(), 5000);

    // This is another name for the base map setting: the value written here is read back through
    // basemapDistance.
    terrain->set_splatmapDistance(250);
    EXPECT_EQ(terrain->basemapDistance(), 250);
    EXPECT_EQ(native.GetBasemapDistance(), 250);
    // The shift is relative to the default of -1, so the index becomes -1 + 2 = 1.
    terrain->ShiftLightmapIndex(2);
    EXPECT_EQ(terrain->lightmapIndex(), 1);
    terrain->set_detailObjectDensity(3); // the native side clamps; the managed field keeps 3 and is pushed again
    EXPECT_EQ(native.GetDetailObjectDensity(), 1);

    terrain->set_terrainData(DataWrapper());
    EXPECT_EQ(native.GetTerrainData().GetInstanceID(), data->GetInstanceID());
    EXPECT_EQ(terrain->terrainData(), DataWrapper());
    EXPECT_FLOAT_EQ(terrain->SampleHeight(Vector3(8, 0, 3)), 80);
}

TEST_F(TerrainScriptTest, TheMaterialTemplateIsAMaterialAndWinsOverNativeDrift) {
    Obj<Terrain> terrain = Make(u"terrain");
    EXPECT_EQ(terrain->materialTemplate(), nullptr);
    ::Shader* shader = ::Shader::CreateShaderFromText("Shader \"Test/Terrain Template\" { SubShader { Pass { } } }");
    ::Material* native = ::Material::CreateMaterial(shader, 0);
    Obj<Material> material = Obj<Material>::FromInstanceID(native->GetInstanceID());
    ASSERT_NE(material, nullptr);
    terrain->set_materialTemplate(material);
    EXPECT_EQ(Native(terrain).GetMaterialTemplate(), native->GetInstanceID());
    // Wipes the native ID behind the script's back. The single getter call that follows has to
    // return the managed material and restore the ID as well.
    Native(terrain).SetMaterialTemplate(0);
    const Obj<Material> read = terrain->materialTemplate();
    EXPECT_EQ(read, material);
    EXPECT_EQ(read->shader(), Obj<Shader>::FromInstanceID(shader->GetInstanceID())) << "read as a material";
    EXPECT_EQ(Native(terrain).GetMaterialTemplate(), native->GetInstanceID()) << "pushed back";
    // The fixture does not know these two objects, so the test destroys them itself, the material
    // before the shader it uses.
    DestroySingleObject(native);
    DestroySingleObject(shader);
}

// The list keeps the order of first enabling, while the active terrain is the one enabled last.
// After a and then b, enabling a again leaves the list at a, b but makes a active.
TEST_F(TerrainScriptTest, TheActiveListFollowsEnablingInFirstEnableOrder) {
    EXPECT_EQ(Terrain::activeTerrain(), nullptr);
    ASSERT_NE(Terrain::activeTerrains(), nullptr);
    EXPECT_EQ(Terrain::activeTerrains()->Length(), 0);

    Obj<Terrain> a = Make(u"a");
    Obj<Terrain> b = Make(u"b");
    EXPECT_EQ(Terrain::activeTerrain(), b);
    a->OnEnable(); // enabled twice: listed once, and active again
    EXPECT_EQ(Terrain::activeTerrain(), a);
    Ref<System::Array<Obj<Terrain>>> listed = Terrain::activeTerrains();
    ASSERT_EQ(listed->Length(), 2);
    EXPECT_EQ((*listed)[0], a);
    EXPECT_EQ((*listed)[1], b);
    b->set_enabled(false);
    a->OnEnable();
    b->set_enabled(true);
    // As the terrain enabled last, b is the active one when it is disabled. The active terrain
    // then becomes null instead of falling back to a, although a is still listed.
    b->set_enabled(false);
    EXPECT_EQ(Terrain::activeTerrain(), nullptr);
    EXPECT_EQ(Terrain::activeTerrains()->Length(), 1);

    // A destroyed terrain leaves the list.
    DestroyObjectImmediate(static_cast<::GameObject*>(objects[0]->GetCachedPtr()), true);
    EXPECT_EQ(Terrain::activeTerrains()->Length(), 0);
}

TEST_F(TerrainScriptTest, NeighboursAndUsersAreReachedFromScripts) {
    Obj<Terrain> centre = Make(u"centre");
    Obj<Terrain> top = Make(u"top");
    // The second argument is the top neighbour. Script terrains are passed in, but it is their
    // native instances that get linked, hence the comparison of native addresses.
    centre->SetNeighbors(nullptr, top, nullptr, nullptr);
    EXPECT_EQ(Native(centre).GetTopNeighbor(), &Native(top));
    EXPECT_EQ(Native(centre).GetLeftNeighbor(), nullptr);
    EXPECT_EQ(Native(centre).GetRightNeighbor(), nullptr);
    // Null clears a link made earlier; it does not mean "leave unchanged".
    centre->SetNeighbors(nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(Native(centre).GetTopNeighbor(), nullptr);

    centre->set_terrainData(DataWrapper());
    centre->OnEnable();
    Obj<TerrainData> wrapper = DataWrapper();
    EXPECT_TRUE(wrapper->HasUser(centre->gameObject()));
    EXPECT_FALSE(wrapper->HasUser(top->gameObject()));
    // A null game object is answered with false and raises nothing.
    EXPECT_FALSE(wrapper->HasUser(nullptr));

    // The data forgot the user: reconnecting enables the terrain again, which registers it once more.
    data->RemoveUser(static_cast<::GameObject*>(centre->gameObject()->GetCachedPtr()));
    Terrain::ReconnectTerrainData();
    EXPECT_TRUE(wrapper->HasUser(centre->gameObject()));
    // Without data a terrain is only disabled.
    top->set_terrainData(nullptr);
    // Both terrains were listed until now. Only centre is enabled again, so the length drops from
    // 2 to 1.
    Terrain::ReconnectTerrainData();
    EXPECT_EQ(Terrain::activeTerrains()->Length(), 1);
}

TEST_F(TerrainScriptTest, DataChangesReachTheComponentAndTheColliderFollowsItsData) {
    // Creates one game object carrying both components, already enabled. It bypasses Make, so it
    // has to be added to objects by hand for TearDown.
    Obj<GameObject> gameObject = Terrain::CreateTerrainGameObject(DataWrapper());
    objects.push_back(gameObject);
    Obj<Terrain> terrain = gameObject->GetComponent<Terrain>();
    Obj<TerrainCollider> collider = gameObject->GetComponent<TerrainCollider>();
    ASSERT_NE(terrain, nullptr);
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(Terrain::activeTerrain(), terrain);
    auto* native = static_cast<::TerrainCollider*>(collider->GetCachedPtr());
    EXPECT_NE(native->GetShape(), nullptr);

    // Pending flags are combined, not replaced: the heightmap bit set here is still there when the
    // tree bit arrives through the data's users.
    Native(terrain).OnTerrainChanged(kTerrainHeightmap);
    EXPECT_EQ(Native(terrain).GetPendingChangeFlags(), kTerrainHeightmap);
    data->UpdateUsers(kTerrainTreeInstances); // delivered as "OnTerrainChanged" to the component
    EXPECT_EQ(Native(terrain).GetPendingChangeFlags(), kTerrainHeightmap | kTerrainTreeInstances);

    // The shape exists only while the collider has data: null removes it, and setting the data
    // again brings one back.
    collider->set_terrainData(nullptr);
    EXPECT_EQ(native->GetShape(), nullptr);
    collider->set_terrainData(DataWrapper());
    EXPECT_NE(native->GetShape(), nullptr);

    // The data's end reaches both: the collider drops its shape.
    DestroyObjectImmediate(data);
    // TearDown destroys data unless it is null, so clearing the pointer prevents a second
    // destruction.
    data = nullptr;
    EXPECT_EQ(native->GetShape(), nullptr);
    EXPECT_EQ(terrain->terrainData(), nullptr);
}

TEST_F(TerrainScriptTest, ACallWithoutANativeInstanceRaisesInsteadOfReachingNullMemory) {
    // A terrain from Make has a native instance, so the test resolves the bound functions by name
    // and passes the zero handle itself.
    Obj<Terrain> terrain = Make(u"terrain");
    using Flush = void (*)(Terrain*, System::IntPtr);
    const std::type_info* type = nullptr;
    // The cast checks nothing, so Flush has to match the signature of the registered function: the
    // terrain first, then its native handle.
    auto flush = reinterpret_cast<Flush>(ResolveInternalCall("TavroEngine.Terrain::Internal_Flush", &type));
    ASSERT_NE(flush, nullptr);
    EXPECT_THROW(flush(terrain.Get(), System::IntPtr()), System::NullReferenceException);
    using Cleanup = void (*)(Terrain*, System::IntPtr);
    auto cleanup = reinterpret_cast<Cleanup>(ResolveInternalCall("TavroEngine.Terrain::Cleanup", &type));
    cleanup(terrain.Get(), System::IntPtr()); // a zero instance is ignored
}

} // namespace
} // namespace TavroEngine
