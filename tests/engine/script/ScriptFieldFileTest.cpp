/*
 * Checks that the fields of a script component survive being written to a serialized file and
 * loaded back through the persistent manager. The script classes are declared and registered
 * first; the fixtures then set up serialization and a temporary base directory, and destroy what
 * was loaded. A round trip builds the objects, writes them under fixed local IDs, destroys them,
 * replaces the persistent manager, loads by path and local ID, and compares. Loading goes either
 * object by object on the main thread or through the threaded entry points, whose pending records
 * must be integrated before the objects are looked up. Test parameters choose the route and, for
 * the loading-thread fixture, the position of the script asset in the file.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/files/PathNames.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/script/ScriptAsset.h"
#include "engine/script/ScriptBehaviour.h"
#include "engine/script/ScriptFieldSerialization.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/events/PersistentCall.h"
#include "engine/script/api/events/TavroEvent.h"
#include "engine/serialize/PersistentManager.h"
#include "engine/serialize/SerializationSetup.h"
#include "engine/serialize/SerializedFileWriter.h"
#include "engine/serialize/TransferUtility.h"
#include "engine/serialize/TypeTree.h"
#include "platform/runtime/List.h"
#include "tests/engine/script/ScriptFieldTestClasses.h"
#include "tests/engine/script/ScriptLoopFixture.h"
#include "tests/engine/script/ScriptTestClasses.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDirectory.h"

// In a namespace of its own: this target is compiled in unity batches (cmake/BuildSpeed.cmake).
namespace ScriptFieldFileTestCases {

// A script component's fields saved in a serialized file and loaded back through the persistent manager.
namespace FieldFileTest {

// A nested class stored inside its holder's data, as a single field of Saved and as an array
// element of Containers. It carries a reference of its own, so the round trip also covers a handle
// that sits one level below the component.
class Part : public System::Object {
    TAVRO_SCRIPT_CLASS(Part, System::Object)
    float weight = 0;
    Obj<TavroEngine::Object> owner;
};

// The main subject of the round trips, with one field each of several kinds: number, string,
// object handle, list, struct and nested class. A field takes part in serialization through its
// registration below, so a member added here alone is not stored.
class Saved : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Saved, TavroEngine::ScriptBehaviour)
    int32_t health = 0;
    System::String title;
    Obj<TavroEngine::Object> other;
    Ref<ScriptFieldTest::List<int32_t>> scores;
    ScriptFieldTest::Vector3 spot{};
    Ref<Part> part;
    // Not registered as a field, so no load can fill it in. Starting at -1 keeps "Awake did not
    // run" apart from "Awake ran while health was still 0".
    int32_t awakeHealth = -1; // what Awake saw

    void Awake() { awakeHealth = health; }
};

TAVRO_REGISTER_SCRIPT_CLASS(Part, "FileTest", "Tovrin1.dll") {
    // Nested classes are embedded in their holder's data when they carry this flag; without it the
    // part and parts fields below would not be serialized.
    klass.Flags(kClassSerializable);
    klass.Field<&Part::weight>();
    klass.Field<&Part::owner>();
}
// The order of the Field calls is the order in which the fields appear in the component's type
// tree, and the round-trip test compares that order by name. Reordering or adding a field here
// means changing the expected list there.
TAVRO_REGISTER_SCRIPT_CLASS(Saved, "FileTest", "Tovrin1.dll") {
    klass.Field<&Saved::health>();
    // Registered as private, so it is the attribute that makes this field eligible for
    // serialization. The test thereby covers a private field next to the public ones.
    klass.Field<&Saved::title>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field<&Saved::other>();
    klass.Field<&Saved::scores>();
    klass.Field<&Saved::spot>();
    klass.Field<&Saved::part>();
    klass.Method<&Saved::Awake>();
}

// Fields of the base class library's own containers.
class Containers : public TavroEngine::ScriptBehaviour {
    // The references start out null; the test fills in all four. Between them they cover a list
    // and an array, with elements that are numbers, strings and nested class instances.
    TAVRO_SCRIPT_CLASS(Containers, TavroEngine::ScriptBehaviour)
    Ref<System::Collections::Generic::List<int32_t>> scores;
    Ref<System::Collections::Generic::List<System::String>> names;
    Ref<System::Array<float>> weights;
    Ref<System::Array<Ref<Part>>> parts;
};

TAVRO_REGISTER_SCRIPT_CLASS(Containers, "FileTest", "Tovrin1.dll") {
    klass.Field<&Containers::scores>();
    klass.Field<&Containers::names>();
    klass.Field<&Containers::weights>();
    klass.Field<&Containers::parts>();
}

// An event field whose stored listener calls back into its holder.
class Clicker : public TavroEngine::ScriptBehaviour {
    // The event is created together with the instance, so a test can add a stored call to it at
    // once. The counter is not a registered field: a reloaded instance starts at 0, and any count
    // seen on it comes from calls made after the load. Ping has to be registered as a method
    // because the stored listener names it by string.
    TAVRO_SCRIPT_CLASS(Clicker, TavroEngine::ScriptBehaviour)
    Ref<TavroEngine::Events::TavroEvent<>> clicked = MakeRef<TavroEngine::Events::TavroEvent<>>();
    int32_t pings = 0;
    void Ping() { ++pings; }
};

TAVRO_REGISTER_SCRIPT_CLASS(Clicker, "FileTest", "Tovrin1.dll") {
    klass.Field<&Clicker::clicked>();
    klass.Method<&Clicker::Ping>();
}

} // namespace FieldFileTest

namespace {

using FieldFileTest::Saved;

// The parameter: loaded on the loading thread (references then resolve only through the thread-safe lookups).
template <class Param> class ScriptFileFixture : public ScriptLoopTest, public ::testing::WithParamInterface<Param> {
protected:
    // The tests pass bare file names, so the base directory is pointed at the fixture's temporary
    // folder before the persistent manager is created. TearDown undoes these steps in reverse:
    // loaded objects first, then the manager, the base directory and finally the base fixture.
    void SetUp() override {
        ScriptLoopTest::SetUp();
        InitializeEngineSerialization();
        SetBaseDirectory(m_Folder.Path());
        InitPersistentManager();
        InstallScriptFieldSerialization();
    }
    void TearDown() override {
        // Goes by instance ID and not by pointer, because an entry may have no object: the handle
        // test lists every ID of its file before loading a single component. Such IDs are skipped.
        for (int32_t id : m_Loaded)
            if (Object* object = Object::IDToPointer(id))
                DestroySingleObject(object);
        CleanupPersistentManager();
        ClearBaseDirectory();
        ScriptLoopTest::TearDown();
    }

    // Loads the objects of the file on the main thread, in local-ID order.
    std::vector<SerializedObjectToWrite> Load(const std::string& path, const std::vector<int32_t>& localIDs) {
        std::vector<SerializedObjectToWrite> objects;
        for (int32_t localID : localIDs) {
            const int32_t id = GetPersistentManager()->InstanceIDFromPathAndLocalID(path, localID);
            Object* object = GetPersistentManager()->ReadAndActivateObject(id);
            // A fatal assertion cannot be used in a function that returns a value, so a failed
            // load is recorded and the object left out. The result is then shorter than localIDs
            // and its positions shift, which is why callers check the size before indexing.
            EXPECT_NE(object, nullptr) << localID;
            if (object != nullptr) {
                objects.push_back({object, localID});
                m_Loaded.push_back(id);
            }
        }
        return objects;
    }

    // Takes the threaded load path but calls it from the test's own thread. The null ID lists and
    // the count of -1 ask for the whole file; the load returns true on failure, hence the
    // EXPECT_FALSE. The lookups after integration read nothing: an object that the load did not
    // produce shows up as null.
    std::vector<SerializedObjectToWrite> LoadThreaded(const std::string& path, const std::vector<int32_t>& localIDs) {
        PersistentManager& manager = *GetPersistentManager();
        EXPECT_FALSE(manager.LoadFileCompletelyThreaded(path, nullptr, nullptr, -1, false, nullptr));
        manager.IntegrateThreadedObjects();
        std::vector<SerializedObjectToWrite> objects;
        for (int32_t localID : localIDs) {
            const int32_t id = manager.InstanceIDFromPathAndLocalID(path, localID);
            Object* object = Object::IDToPointer(id);
            EXPECT_NE(object, nullptr) << localID;
            if (object != nullptr) {
                objects.push_back({object, localID});
                m_Loaded.push_back(id);
            }
        }
        return objects;
    }

    TempDirectory m_Folder;
    // Instance IDs of everything the test loaded, for TearDown to destroy. A test that loads
    // objects without the helpers above has to add their IDs itself.
    std::vector<int32_t> m_Loaded;
};

// The parameter is false for loading on the main thread and true for the threaded path.
class ScriptFieldFileTest : public ScriptFileFixture<bool> {
protected:
    // Writes the script component with its game object, transform and script asset, destroys them and reads the
    // file back (on the loading thread when the parameter says so): the loaded component's script instance, or null.
    System::Object* ReloadScript(::ScriptBehaviour* behaviour, ScriptAsset* asset, const std::string& path) {
        // Fetched first because the later steps need the game object and not the component.
        // Destroying it takes the component along, so the behaviour pointer, the asset pointer and
        // any instance pointer the caller still holds are dangling once this function returns.
        GameObject* gameObject = behaviour->GetGameObject();
        std::vector<SerializedObjectToWrite> objects = {
            {gameObject, 1}, {gameObject->GetComponentAt(0), 2}, {behaviour, 3}, {asset, 4}};
        EXPECT_TRUE(WriteSerializedFileToDisk(path, objects, path));
        DestroyObjectImmediate(gameObject);
        DestroySingleObject(asset);
        // A new manager starts without the old one's records, so what is found afterwards has to
        // come from the file.
        CleanupPersistentManager();
        InitPersistentManager();

        std::vector<SerializedObjectToWrite> loaded =
            GetParam() ? LoadThreaded(path, {1, 2, 3, 4}) : Load(path, {1, 2, 3, 4});
        // Index 2 stands for local ID 3 only when all four objects loaded. If local ID 1 failed,
        // the result would hold 2, 3 and 4, and index 2 would be the script asset.
        if (loaded.size() != 4u)
            return nullptr;
        auto* copy = dynamic_object_cast<::ScriptBehaviour>(loaded[2].object);
        return copy != nullptr ? copy->GetInstance() : nullptr;
    }
};

TEST_P(ScriptFieldFileTest, ScriptComponentFieldsRoundTripThroughASerializedFile) {
    ScriptManagerScope manager;
    ScriptAsset* asset = CreateScriptAssetForClass(&Saved::StaticClass());
    ASSERT_NE(asset, nullptr);
    ::ScriptBehaviour* behaviour = AddScript(Saved::StaticClass(), "Saver");
    ASSERT_NE(behaviour, nullptr);
    GameObject* gameObject = behaviour->GetGameObject();
    auto* saved = static_cast<Saved*>(behaviour->GetInstance());
    ASSERT_NE(saved, nullptr);
    saved->health = 42;
    saved->title = System::String(u"t\u00eftle");
    // The handle points at the component's own game object, which is written as local ID 1. The
    // loaded handle must therefore name the first loaded object, whatever instance ID that one
    // received.
    saved->other = Obj<TavroEngine::Object>::FromInstanceID(gameObject->GetInstanceID());
    saved->scores = MakeRef<ScriptFieldTest::List<int32_t>>();
    saved->scores->Add(7);
    saved->scores->Add(-9);
    saved->spot = {1, 2, 3};
    saved->part = MakeRef<FieldFileTest::Part>();
    saved->part->weight = 2.5f;
    // A reference from inside the nested object back to the component that holds it, so the file
    // contains a cycle that loading has to resolve.
    saved->part->owner = Obj<TavroEngine::Object>::FromInstanceID(behaviour->GetInstanceID());

    // In the component's type tree the script's fields follow its own fields inside "Base".
    TypeTree tree;
    BuildTypeTreeOfObject(*behaviour, tree, 0);
    std::vector<std::string> names;
    for (size_t i = 0; i < tree.ChildCount(); ++i)
        names.push_back(tree.Child(i).m_FieldName.c_str());
    // Guards the iterator arithmetic below, which would step before the start of a shorter list.
    ASSERT_GE(names.size(), 7u);
    // Only the tail is compared: m_Name is the last of the component's own fields, and the six
    // registered script fields follow in registration order. awakeHealth is absent because it is
    // not registered.
    EXPECT_EQ(std::vector<std::string>(names.end() - 7, names.end()),
              (std::vector<std::string>{"m_Name", "health", "title", "other", "scores", "spot", "part"}));

    const std::string path = "scripts.assets";
    std::vector<SerializedObjectToWrite> objects = {
        {gameObject, 1}, {gameObject->GetComponentAt(0), 2}, {behaviour, 3}, {asset, 4}};
    // The same objects are written twice, to memory as the reference for the final comparison and
    // to disk for the load.
    std::vector<uint8_t> first;
    ASSERT_TRUE(WriteSerializedFile(path, objects, first));
    ASSERT_TRUE(WriteSerializedFileToDisk(path, objects, path));

    DestroyObjectImmediate(gameObject);
    DestroySingleObject(asset);
    CleanupPersistentManager();
    InitPersistentManager();

    std::vector<SerializedObjectToWrite> loaded =
        GetParam() ? LoadThreaded(path, {1, 2, 3, 4}) : Load(path, {1, 2, 3, 4});
    ASSERT_EQ(loaded.size(), 4u);
    auto* copy = dynamic_object_cast<::ScriptBehaviour>(loaded[2].object);
    ASSERT_NE(copy, nullptr);
    auto* back = dynamic_cast<Saved*>(copy->GetInstance());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->health, 42);
    EXPECT_EQ(back->title, System::String(u"t\u00eftle"));
    // Compared with the loaded game object's ID and not with the one assigned before the write,
    // since the file stores references by local ID and the load hands out instance IDs of its own.
    EXPECT_EQ(back->other.GetInstanceID(), loaded[0].object->GetInstanceID());
    ASSERT_NE(back->scores, nullptr);
    ASSERT_EQ(back->scores->Count(), 2);
    EXPECT_EQ((*back->scores)[1], -9);
    EXPECT_EQ(back->spot.z, 3.0f);
    ASSERT_NE(back->part, nullptr);
    EXPECT_EQ(back->part->weight, 2.5f);
    EXPECT_EQ(back->part->owner.GetInstanceID(), copy->GetInstanceID());

    std::vector<uint8_t> second;
    // The loaded objects are paired with the same local IDs in the same order and written under
    // the same path, so any value changed or lost on the way shows up as a byte difference,
    // including in fields not compared one by one above.
    ASSERT_TRUE(WriteSerializedFile(path, loaded, second));
    EXPECT_EQ(first, second);
}

// A handle field's reference is resolved as the component is read: on the loading thread the target is read into
// the batch (a pending record of its own), on the main thread it is loaded; neither waits for first use.
TEST_P(ScriptFieldFileTest, AHandleFieldsTargetIsReadWithTheComponent) {
    ScriptManagerScope manager;
    ScriptAsset* asset = CreateScriptAssetForClass(&Saved::StaticClass());
    ::ScriptBehaviour* behaviour = AddScript(Saved::StaticClass(), "Holder");
    ASSERT_TRUE(asset != nullptr && behaviour != nullptr);
    GameObject* holder = behaviour->GetGameObject();
    GameObject* target = NewGameObject("Target");
    static_cast<Saved*>(behaviour->GetInstance())->other =
        Obj<TavroEngine::Object>::FromInstanceID(target->GetInstanceID());
    const std::string path = "handles.assets";
    // The target and its transform go into the same file as the holder, but nothing except the
    // script field refers to them. If the target turns up after the component was loaded, the
    // handle brought it in.
    ASSERT_TRUE(WriteSerializedFileToDisk(path,
                                          {{holder, 1},
                                           {holder->GetComponentAt(0), 2},
                                           {behaviour, 3},
                                           {asset, 4},
                                           {target, 5},
                                           {target->GetComponentAt(0), 6}},
                                          path));
    DestroyObjectImmediate(holder);
    DestroyObjectImmediate(target);
    DestroySingleObject(asset);
    CleanupPersistentManager();
    InitPersistentManager();

    PersistentManager& persistent = *GetPersistentManager();
    const int32_t behaviourID = persistent.InstanceIDFromPathAndLocalID(path, 3);
    const int32_t targetID = persistent.InstanceIDFromPathAndLocalID(path, 5);
    // All six are listed for cleanup although a single component is requested below, because the
    // load may bring in the others through references.
    for (int32_t localID = 1; localID <= 6; ++localID)
        m_Loaded.push_back(persistent.InstanceIDFromPathAndLocalID(path, localID));
    if (GetParam()) {
        // Asks for the component alone, on a thread of its own. Joining before the check means the
        // pending record seen next was created by the read itself and not by integration.
        std::thread loader([&] { persistent.LoadObjectsThreaded(&behaviourID, 1, nullptr); });
        loader.join();
        EXPECT_TRUE(persistent.IsPendingOrRequested(targetID));
        persistent.IntegrateThreadedObjects();
    } else {
        ASSERT_NE(persistent.ReadAndActivateObject(behaviourID), nullptr);
    }
    // The test has not touched the handle up to here, so the target exists because the load
    // resolved it.
    EXPECT_NE(Object::IDToPointer(targetID), nullptr);
}

// A file read on a real loading thread: the script component's script asset is read once, into a pending record
// like the rest of the file, whether it comes before or after the component, and the component's instance still
// gets its fields. Read as assets (persistent) and as a level (reserved IDs, scene objects awakened at integration).
struct LoadingThreadCase {
    // Selects the asset's local ID: 1, ahead of the three other objects, or 5, behind them.
    bool assetFirst;
    // When set, the load receives the local IDs and an array that it fills with instance IDs;
    // otherwise the IDs are looked up by path afterwards.
    bool reserve;
};

class ScriptLoadingThreadTest : public ScriptFileFixture<LoadingThreadCase> {
protected:
    // Writes the script asset and a game object with its transform and script component, then reads them back on
    // a loading thread and integrates them; the instance IDs in local-ID order (asset first or last) and what the
    // load logged.
    std::vector<int32_t> WriteAndLoadThreaded(const LoadingThreadCase& param, int32_t health, std::string& log) {
        // Covers the write, the load and the integration, during which scene objects are awakened.
        // It ends on return, so callers inspect objects whose loading is already finished.
        ScriptManagerScope manager;
        ScriptAsset* asset = CreateScriptAssetForClass(&Saved::StaticClass());
        ::ScriptBehaviour* behaviour = AddScript(Saved::StaticClass(), "Loaded");
        if (asset == nullptr || behaviour == nullptr)
            return {};
        GameObject* gameObject = behaviour->GetGameObject();
        static_cast<Saved*>(behaviour->GetInstance())->health = health;
        // Objects are read in local-ID order.
        const std::string path = "threaded.assets";
        // Listed as asset, game object, transform, component in both cases, so ids[0] is the asset
        // and ids[3] the component for every parameter. With the asset first they are 1, 2, 3, 4;
        // with it last they are 5, 1, 2, 3.
        std::vector<int32_t> localIDs =
            param.assetFirst ? std::vector<int32_t>{1, 2, 3, 4} : std::vector<int32_t>{5, 1, 2, 3};
        std::vector<SerializedObjectToWrite> objects = {{asset, localIDs[0]},
                                                        {gameObject, localIDs[1]},
                                                        {gameObject->GetComponentAt(0), localIDs[2]},
                                                        {behaviour, localIDs[3]}};
        EXPECT_TRUE(WriteSerializedFileToDisk(path, objects, path));
        DestroyObjectImmediate(gameObject);
        DestroySingleObject(asset);
        CleanupPersistentManager();
        InitPersistentManager();

        LogCapture capture; // after the script manager's own
        PersistentManager& persistent = *GetPersistentManager();
        std::vector<int32_t> ids(4, 0);
        // Starts as true so that the check below cannot pass unless the thread stored a result.
        // The thread writes this flag and ids by reference, and both are read only after the join.
        bool failed = true;
        std::thread loader([&] {
            failed = param.reserve
                         ? persistent.LoadFileCompletelyThreaded(path, localIDs.data(), ids.data(), 4, true, nullptr)
                         : persistent.LoadFileCompletelyThreaded(path, nullptr, nullptr, -1, false, nullptr);
        });
        loader.join();
        if (!param.reserve) {
            for (size_t i = 0; i < ids.size(); ++i)
                ids[i] = persistent.InstanceIDFromPathAndLocalID(path, localIDs[i]);
        }
        EXPECT_FALSE(failed);
        persistent.IntegrateThreadedObjects();
        m_Loaded = ids;
        // Taken after integration, so messages from the threaded read and from the main-thread
        // step are both included.
        log = capture.Text();
        return ids;
    }
};

TEST_P(ScriptLoadingThreadTest, ScriptAssetIsReadOnceAndTheInstanceKeepsItsFields) {
    std::string log;
    const std::vector<int32_t> ids = WriteAndLoadThreaded(GetParam(), 17, log);
    ASSERT_EQ(ids.size(), 4u);
    EXPECT_EQ(log, "");
    auto* loadedAsset = dynamic_object_cast<ScriptAsset>(Object::IDToPointer(ids[0]));
    auto* copy = dynamic_object_cast<::ScriptBehaviour>(Object::IDToPointer(ids[3]));
    ASSERT_NE(loadedAsset, nullptr);
    ASSERT_NE(copy, nullptr);
    // The component must refer to the asset from the file itself; a second copy of the asset would
    // have another instance ID.
    EXPECT_EQ(copy->GetScript().GetInstanceID(), ids[0]);
    EXPECT_EQ(loadedAsset->GetClass(), &Saved::StaticClass());
    auto* back = dynamic_cast<Saved*>(copy->GetInstance());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->health, 17);
    // Scene objects are awakened on the main thread at integration, after their fields were read.
    if (GetParam().reserve) {
        EXPECT_TRUE(copy->DidAwake());
        // The value tells the order of events: -1 would mean that Awake did not run, 0 that it ran
        // before the fields were read, and 17 that it saw the stored value.
        EXPECT_EQ(back->awakeHealth, 17);
    }
}

INSTANTIATE_TEST_SUITE_P(AssetBeforeAndAfter, ScriptLoadingThreadTest,
                         ::testing::Values(LoadingThreadCase{true, false}, LoadingThreadCase{false, false},
                                           LoadingThreadCase{true, true}, LoadingThreadCase{false, true}));

TEST_P(ScriptFieldFileTest, BaseLibraryListsAndArraysAreSerializedFields) {
    using System::Collections::Generic::List;
    EXPECT_EQ(List<int32_t>::StaticClass().fullName, "System.Collections.Generic.List`1[System.Int32]");
    EXPECT_EQ(System::Array<float>::StaticClass().fullName, "System.Single[]");
    // Compares addresses: an instance must report the very class object that StaticClass returns,
    // not an equal description of it.
    EXPECT_EQ(&MakeRef<List<int32_t>>()->GetScriptClass(), &List<int32_t>::StaticClass());

    ScriptManagerScope manager;
    ScriptAsset* asset = CreateScriptAssetForClass(&FieldFileTest::Containers::StaticClass());
    ::ScriptBehaviour* behaviour = AddScript(FieldFileTest::Containers::StaticClass(), "Holder");
    ASSERT_NE(asset, nullptr);
    ASSERT_NE(behaviour, nullptr);
    auto* held = static_cast<FieldFileTest::Containers*>(behaviour->GetInstance());
    held->scores = MakeRef<List<int32_t>>(std::initializer_list<int32_t>{3, -4, 5});
    held->names = MakeRef<List<System::String>>(std::initializer_list<System::String>{System::String(u"aé")});
    held->weights = MakeRef<System::Array<float>>(std::initializer_list<float>{0.5f, 2.0f});
    // Element 0 is left null on purpose and element 1 is filled, so the array has to keep its
    // length and the position of its one set element.
    held->parts = MakeRef<System::Array<Ref<FieldFileTest::Part>>>(2);
    (*held->parts)[1] = MakeRef<FieldFileTest::Part>();
    (*held->parts)[1]->weight = 7.5f;

    // Destroys the component, so held must not be used after this call.
    auto* back = dynamic_cast<FieldFileTest::Containers*>(ReloadScript(behaviour, asset, "containers.assets"));
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->scores, nullptr);
    ASSERT_EQ(back->scores->Count(), 3);
    EXPECT_EQ((*back->scores)[1], -4);
    ASSERT_NE(back->names, nullptr);
    ASSERT_EQ(back->names->Count(), 1);
    EXPECT_EQ((*back->names)[0], System::String(u"aé"));
    ASSERT_NE(back->weights, nullptr);
    ASSERT_EQ(back->weights->Length(), 2);
    EXPECT_EQ((*back->weights)[1], 2.0f);
    ASSERT_NE(back->parts, nullptr);
    ASSERT_EQ(back->parts->Length(), 2);
    ASSERT_NE((*back->parts)[1], nullptr);
    EXPECT_EQ((*back->parts)[1]->weight, 7.5f);
}

TEST_P(ScriptFieldFileTest, EventFieldsKeepTheirStoredListeners) {
    using namespace TavroEngine::Events;
    ScriptManagerScope manager;
    ScriptAsset* asset = CreateScriptAssetForClass(&FieldFileTest::Clicker::StaticClass());
    ::ScriptBehaviour* behaviour = AddScript(FieldFileTest::Clicker::StaticClass(), "Button");
    ASSERT_NE(asset, nullptr);
    ASSERT_NE(behaviour, nullptr);
    auto* held = static_cast<FieldFileTest::Clicker*>(behaviour->GetInstance());
    Ref<PersistentCall> call = MakeRef<PersistentCall>();
    // The target is the script instance itself, not its game object. After the reload the
    // reference has to lead to the new instance for the final count to be right.
    call->m_Target = Obj<TavroEngine::Object>(held);
    call->m_MethodName = System::String(u"Ping");
    call->m_Mode = PersistentListenerMode::Void;
    held->clicked->m_PersistentCalls->m_Calls->Add(call);

    auto* back = dynamic_cast<FieldFileTest::Clicker*>(ReloadScript(behaviour, asset, "events.assets"));
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->clicked, nullptr);
    ASSERT_EQ(back->clicked->m_PersistentCalls->m_Calls->Count(), 1);
    EXPECT_EQ((*back->clicked->m_PersistentCalls->m_Calls)[0]->m_MethodName, System::String(u"Ping"));
    // Invoking ends in Ping on the loaded instance only if the target reference was resolved and
    // the method was found by its stored name. The counter started at 0 on this instance, so 1
    // also rules out a double call.
    back->clicked->Invoke();
    EXPECT_EQ(back->pings, 1) << "the stored listener targets the loaded component";
}

INSTANTIATE_TEST_SUITE_P(MainAndLoadingThread, ScriptFieldFileTest, ::testing::Bool());

} // namespace

} // namespace ScriptFieldFileTestCases
