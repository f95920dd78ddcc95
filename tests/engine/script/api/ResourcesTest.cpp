/*
 * Exercises loading, searching and unloading of objects from scripts, along with scriptable
 * objects, layer names and the asynchronous unload. Most tests share a fixture that swaps its own
 * resource manager into the global slot and stores two assets under one path, so that the
 * requested type decides which one comes back. Script handles and native pointers refer to the
 * same objects here, and several tests follow an object from one side to the other. The layer and
 * unload tests stand outside the fixture.
 */
#include "engine/script/api/Resources.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/object/base/TextAsset.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/object/managers/TagManager.h"
#include "engine/player/PreloadManager.h"
#include "engine/player/ResourceManager.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/LayerMask.h"
#include "engine/script/api/Light.h"
#include "engine/script/api/ScriptableObject.h"
#include "engine/script/api/Transform.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "tests/engine/script/ScriptApiTestFixture.h"
#include "tests/support/LogCapture.h"

// In a namespace of its own: this target is compiled in unity batches (cmake/BuildSpeed.cmake).
namespace ResourcesTestCases {

namespace ResourcesApiTest {

// A data asset of the game.
class SoundTable : public TavroEngine::ScriptableObject {
    // The initial 3 lets the tests see that a created instance went through the C++ initialisers.
    TAVRO_SCRIPT_CLASS(SoundTable, TavroEngine::ScriptableObject)
    int32_t volume = 3;
};
// The namespace and the class name given here together form the Game.SoundTable that the warning
// about `new` prints.
TAVRO_REGISTER_SCRIPT_CLASS(SoundTable, "Game", "Tovrin1.dll") {
    klass.Field<&SoundTable::volume>();
}

namespace {

using TavroEngine::GameObject;
using TavroEngine::Light;
using TavroEngine::Object;
using TavroEngine::Resources;
using TavroEngine::ScriptableObject;
using TavroEngine::Transform;
using ObjectArray = Ref<System::Array<Obj<Object>>>;

// Returns a text even when nothing is thrown, so a missing exception shows up as a failed
// comparison. Exceptions of other types pass through to the test.
std::string NullMessage(const std::function<void()>& call) {
    try {
        call();
    } catch (const System::NullReferenceException& exception) {
        return exception.what();
    }
    return "no exception";
}

// A resource manager of its own in the manager slot, with a text asset and a lamp prefab (a game object with a
// light) stored under the same path, text first.
class ResourcesTest : public ScriptApiTest {
protected:
    void SetUp() override {
        ScriptApiTest::SetUp();
        // Kept so that TearDown can put the slot back as it was; the slot is shared with whatever
        // runs after this test.
        previous = GetManagerPtrFromContext(kResourceManagerSlot);
        manager = static_cast<ResourceManager*>(
            ::Object::Produce(ResourceManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        SetManagerPtrInContext(kResourceManagerSlot, manager);
        text = static_cast<TextAsset*>(
            ::Object::Produce(TextAsset::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        text->SetName("LampNotes");
        lamp = GameObject::Create(u"Lamp", {&Light::StaticClass()});
        // Inactive, so that scene searches pass over the lamp while loading and the search of all
        // objects still reach it.
        lamp->SetActive(false);
        // The order of these two calls is what the tests rely on: a load for any type takes the
        // text because it was added first.
        manager->AddAsset("items/lamp", text);
        manager->AddAsset("items/lamp", static_cast<::Object*>(lamp->GetCachedPtr()));
    }
    void TearDown() override {
        // The slot is restored before the manager is destroyed, so it never points at a freed
        // manager.
        SetManagerPtrInContext(kResourceManagerSlot, previous);
        DestroySingleObject(manager);
        // Looked up by ID rather than through the raw pointer, because a test may have unloaded
        // the text already.
        DestroySingleObject(::Object::IDToPointer(textID()));
        ScriptApiTest::TearDown();
    }
    // Gives 0 once a test has cleared the pointer, since asking a freed object for its ID would
    // read released memory.
    int32_t textID() const { return text != nullptr ? text->GetInstanceID() : 0; }

    ::Object* previous = nullptr;
    ResourceManager* manager = nullptr;
    TextAsset* text = nullptr;
    Obj<GameObject> lamp;
};

TEST_F(ResourcesTest, LoadMatchesPathsInLowerCaseAndTakesTheFirstEntryOfTheType) {
    Obj<Object> first = Resources::Load(u"Items/LAMP");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first.GetInstanceID(), text->GetInstanceID()) << "any object: the first entry";
    // Asking for the base type is the same as giving no type, so the handle equals the first one.
    EXPECT_EQ(Resources::Load(u"items/lamp", &Object::StaticClass()), first);

    EXPECT_EQ(Resources::Load<GameObject>(u"items/Lamp"), lamp) << "the text is skipped for a game object";
    Obj<Light> light = Resources::Load<Light>(u"items/lamp");
    ASSERT_NE(light, nullptr) << "a component type finds it on the stored game object, active or not";
    EXPECT_EQ(light->gameObject(), lamp);
    EXPECT_EQ(Resources::Load<Transform>(u"items/lamp"), lamp->transform());
    // The whole path has to match: items/lamps does not find items/lamp, and the empty path finds
    // nothing.
    EXPECT_EQ(Resources::Load<Light>(u"items/lamps"), nullptr);
    EXPECT_EQ(Resources::Load<Light>(u""), nullptr);

    // The path is one that does not exist, so a lookup made first would have returned null instead
    // of raising.
    EXPECT_EQ(NullMessage([] { Resources::Load(u"nothing/here", nullptr); }), "(null)")
        << "a null type raises before the path is looked at";
    // Only the slot is emptied; the manager itself stays alive in the fixture, and TearDown
    // destroys it.
    SetManagerPtrInContext(kResourceManagerSlot, nullptr);
    EXPECT_EQ(Resources::Load(u"items/lamp"), nullptr) << "no resource manager: nothing to load";
}

TEST_F(ResourcesTest, AssetPathsBuiltinResourcesAndTheirArgumentChecks) {
    // This path is stored in the manager and Load finds it, yet the lookup by asset path answers
    // null.
    EXPECT_EQ(Resources::LoadAssetAtPath(u"items/lamp", &Object::StaticClass()), nullptr);
    EXPECT_EQ(Resources::LoadAssetAtPath<GameObject>(u"Assets/Lamp.prefab"), nullptr);

    try {
        // The type is valid here and the path is valid in the null type check below, so each call
        // has one reason to raise.
        Resources::GetBuiltinResource(&Object::StaticClass(), u"");
        FAIL() << "an empty path must raise";
    } catch (const System::ArgumentException& exception) {
        EXPECT_STREQ(exception.what(), "Invalid path");
    }
    EXPECT_EQ(NullMessage([] { Resources::GetBuiltinResource(nullptr, u"x"); }), "(null)");
    // An unknown name is not an error: both arguments are valid, and the result is just null.
    EXPECT_EQ(Resources::GetBuiltinResource(&Light::StaticClass(), u"No Such Resource"), nullptr);
}

TEST_F(ResourcesTest, ObjectSearchesAndTheirTypedCopies) {
    // This light sits on an active game object, next to the one on the inactive lamp: the scene
    // search counts 1, the search of all objects counts 2.
    Obj<GameObject> lit = GameObject::Create(u"Lit", {&Light::StaticClass()});
    auto lights = Object::FindObjectsOfType<Light>();
    ASSERT_NE(lights, nullptr);
    ASSERT_EQ(lights->Length(), 1) << "the inactive prefab's light is not in the scene search";
    EXPECT_EQ((*lights)[0], lit->GetComponent<Light>());
    EXPECT_EQ(Object::FindObjectOfType<Light>(), lit->GetComponent<Light>());
    ObjectArray all = Resources::FindObjectsOfTypeAll(&Light::StaticClass());
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->Length(), 2) << "the search of all objects includes it";

    // Takes effect within the call, so the searches right after it no longer see the light.
    Object::DestroyImmediate(lit);
    EXPECT_EQ(Object::FindObjectOfType<Light>(), nullptr);
    // A valid type without matches gives an array of length 0, unlike a refused type, which gives
    // no array.
    EXPECT_EQ(Object::FindObjectsOfType<Light>()->Length(), 0);

    LogCapture log;
    EXPECT_EQ(Object::FindObjectsOfType(nullptr), nullptr) << "a refused type gives the null array";
    EXPECT_TRUE(log.Contains("FindAllObjectsOfType: Invalid Type"));
    // The search for a single object raises on a null type, where the array forms return null.
    EXPECT_THROW(Object::FindObjectOfType(nullptr), System::NullReferenceException);
    EXPECT_EQ(Resources::FindObjectsOfTypeAll(nullptr), nullptr);
}

TEST_F(ResourcesTest, ConvertObjectsCopiesNullEmptyAndFailsOnTheFirstWrongElement) {
    EXPECT_EQ(Resources::ConvertObjects<Light>(nullptr), nullptr);
    // Null stays null and empty stays empty, so a caller can still tell the two apart after the
    // conversion.
    auto empty = Resources::ConvertObjects<Light>(MakeRef<System::Array<Obj<Object>>>(0));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->Length(), 0);

    Obj<Light> light = lamp->GetComponent<Light>();
    ObjectArray mixed = MakeRef<System::Array<Obj<Object>>>(3);
    (*mixed)[0] = light;
    (*mixed)[1] = nullptr;
    (*mixed)[2] = light;
    auto typed = Resources::ConvertObjects<Light>(mixed);
    ASSERT_EQ(typed->Length(), 3);
    EXPECT_EQ((*typed)[0], light);
    EXPECT_EQ((*typed)[1], nullptr) << "null stays null";
    (*mixed)[1] = lamp->transform();
    // A transform is not a light, so one wrong element in the middle fails the whole conversion.
    EXPECT_THROW(Resources::ConvertObjects<Light>(mixed), System::InvalidCastException);
}

TEST_F(ResourcesTest, UnloadAssetFreesAssetsButRefusesSceneObjects) {
    // Taken before the unload, because the pointer is dangling afterwards.
    const int32_t id = textID();
    Resources::UnloadAsset(Obj<Object>::FromInstanceID(id));
    EXPECT_EQ(::Object::IDToPointer(id), nullptr) << "the text asset is gone from memory";
    // Cleared by hand so that textID() gives 0 in TearDown instead of reading the freed object.
    text = nullptr;
    // The text was the first entry for this path; with it gone, the same untyped load moves on to
    // the lamp.
    EXPECT_EQ(Resources::Load(u"items/lamp").GetInstanceID(), lamp.GetInstanceID())
        << "an entry that cannot be loaded is skipped";

    LogCapture log;
    Resources::UnloadAsset(lamp);
    Resources::UnloadAsset(lamp->GetComponent<Light>());
    // The light is reached through the lamp, so this shows that both refused objects are still
    // there.
    EXPECT_NE(lamp->GetComponent<Light>(), nullptr);
    EXPECT_TRUE(log.Contains("UnloadAsset may only be used on individual assets"));
    Resources::UnloadAsset(nullptr); // nothing to do
}

TEST_F(ResourcesTest, ScriptableObjectsAreMadeByTypeAndFoundWithoutAGameObject) {
    Obj<SoundTable> table = ScriptableObject::CreateInstance<SoundTable>();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->volume, 3);
    // The type is known only at run time here, so the result is a base handle that has to be cast
    // back.
    Obj<ScriptableObject> other = ScriptableObject::CreateInstanceFromType(&SoundTable::StaticClass());
    ASSERT_NE(other.As<SoundTable>(), nullptr) << "both forms make the same kind of object";
    EXPECT_EQ(ScriptableObject::CreateInstance(static_cast<const ScriptClass*>(nullptr)), nullptr);

    auto found = Object::FindObjectsOfType<SoundTable>();
    // The two objects made above; the search promises no order here, so the table may be in either
    // place.
    ASSERT_EQ(found->Length(), 2);
    EXPECT_TRUE((*found)[0] == table || (*found)[1] == table);

    // Made with the script `new`: the engine object comes with a warning, and it is found like the others.
    LogCapture log;
    Obj<SoundTable> made = ScriptableObject::Create<SoundTable>();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->volume, 3);
    EXPECT_TRUE(log.Contains("Game.SoundTable must be instantiated using the ScriptableObject.CreateInstance method "
                             "instead of new SoundTable."))
        << log.Text();
    EXPECT_EQ(Object::FindObjectsOfType<SoundTable>()->Length(), 3);
    // An instance that has its engine object already is left alone.
    ScriptableObject::Internal_CreateScriptableObject(table.Get());
    EXPECT_EQ(Object::FindObjectsOfType<SoundTable>()->Length(), 3);

    // The array is held in a local: a range-for over a dereferenced temporary handle would outlive the handle.
    auto all = Object::FindObjectsOfType<SoundTable>();
    // Removes all three tables, so that later searches in the same process do not count them.
    for (const Obj<SoundTable>& each : *all)
        Object::DestroyImmediate(each);
}

TEST(LayerMaskTest, NamesOfLayersAndTheirBounds) {
    using TavroEngine::LayerMask;
    // Layer names are global and this test has no fixture, so it registers the built-in ones
    // itself before it adds layer 9.
    RegisterBuiltinTagsAndLayers();
    RegisterLayer(9, "Water Surface");
    EXPECT_EQ(LayerMask::LayerToName(0).ToUTF8(), "Default");
    EXPECT_EQ(LayerMask::LayerToName(9).ToUTF8(), "Water Surface");
    EXPECT_EQ(LayerMask::LayerToName(10).ToUTF8(), "");
    EXPECT_EQ(LayerMask::NameToLayer(u"Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer(u"Water Surface"), 9);
    EXPECT_EQ(LayerMask::NameToLayer(u"No Such Layer"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(u""), -1) << "unnamed layers have no name to find";
    // Each layer found sets the bit of its index: 1 << 0 gives 0x1, 1 << 9 gives 0x200, and the
    // unknown name adds nothing.
    EXPECT_EQ(LayerMask::GetMask({u"Default", u"No Such Layer", u"Water Surface"}), 0x201);
    auto names = MakeRef<System::Array<System::String>>(std::initializer_list<System::String>{u"Water Surface"});
    EXPECT_EQ(LayerMask::GetMask(names), 0x200) << "an array a script holds";
    // An empty array selects no layers, whereas a null array raises.
    EXPECT_EQ(LayerMask::GetMask(MakeRef<System::Array<System::String>>()), 0);
    EXPECT_THROW(LayerMask::GetMask(Ref<System::Array<System::String>>()), System::NullReferenceException);
    // The nearest indices outside the valid 0 to 31 on both sides.
    for (int32_t layer : {32, -1}) {
        // A new capture for each index, so the message from 32 cannot satisfy the check for -1.
        LogCapture log;
        EXPECT_EQ(LayerMask::LayerToName(layer).ToUTF8(), "");
        EXPECT_TRUE(log.Contains("Layer index out of bounds")) << layer;
    }
    RegisterBuiltinTagsAndLayers();
}

TEST(UnloadUnusedAssetsTest, TheHandleOwnsOneReferenceToTheQueuedOperation) {
    Ref<TavroEngine::AsyncOperation> handle = Resources::UnloadUnusedAssets();
    ASSERT_NE(handle, nullptr);
    // m_Ptr holds the native address as an integer, hence the reinterpret_cast.
    auto* operation = reinterpret_cast<::AsyncOperation*>(handle->m_Ptr);
    ASSERT_NE(operation, nullptr);
    // Keeps the operation alive past InternalDestroy; without it the last count would be read from
    // freed memory.
    operation->Retain(); // the test's own
    GetPreloadManager().WaitForAllAsyncOperationsToComplete();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(operation->GetRetainCount(), 2) << "the queue let go; the handle and the test hold it";
    // Gives up the handle's reference and clears its pointer, so the count goes from 2 to 1, the
    // test's own, which the Release below returns.
    handle->InternalDestroy();
    EXPECT_EQ(handle->m_Ptr, 0);
    EXPECT_EQ(operation->GetRetainCount(), 1);
    operation->Release();
}

} // namespace
} // namespace ResourcesApiTest

} // namespace ResourcesTestCases
