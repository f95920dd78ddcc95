/*
 * Tests the script runtime manager: class lookup by name, the table of common classes, the mapping
 * between script classes and class IDs, the script registry, the stored form and the check of
 * bundle script records. ScriptManagerScope puts a manager in place for one block, and LogCapture
 * reads back what was logged while it is open. The manager is global, so a test must leave none
 * behind; one test asserts at its start that there is none. Objects made through Object::Produce
 * are destroyed by hand.
 */
#include "engine/script/ScriptRuntimeManager.h"

#include <gtest/gtest.h>

#include "engine/core/log/Log.h"
#include "engine/core/log/LogCallbacks.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/utility/DynamicArray.h"
#include "engine/player/AssetBundle.h"
#include "engine/player/AssetBundleLoading.h"
#include "engine/script/CommonScriptingClasses.h"
#include "engine/script/ScriptAsset.h"
#include "engine/script/ScriptingExceptions.h"
#include "engine/serialize/TransferUtility.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "tests/engine/script/ScriptTestClasses.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestClassIDs.h"

// In a namespace of its own: this target is compiled in unity batches (cmake/BuildSpeed.cmake).
namespace ScriptRuntimeManagerTestCases {

// The same class name in two script assemblies and a script class that shares a core-library name.
namespace LookupFirst {
// Has the script name Lookup.Shared, as does the class in LookupSecond; the C++ namespaces only
// keep the two apart for the compiler.
class Shared : public System::Object {
    TAVRO_SCRIPT_CLASS(Shared, System::Object)
};
TAVRO_REGISTER_SCRIPT_CLASS(Shared, "Lookup", "First.dll") {}
} // namespace LookupFirst
namespace LookupSecond {
class Shared : public System::Object {
    TAVRO_SCRIPT_CLASS(Shared, System::Object)
};
TAVRO_REGISTER_SCRIPT_CLASS(Shared, "Lookup", "Second.dll") {}
// Registered as System.String, the same full name as the core library's string class.
class String : public System::Object {
    TAVRO_SCRIPT_CLASS(String, System::Object)
};
TAVRO_REGISTER_SCRIPT_CLASS(String, "System", "Second.dll") {}
} // namespace LookupSecond

namespace {

TEST(ScriptRuntimeManagerTest, ClassLookupSearchesTheCoreLibraryThenImagesInLoadOrder) {
    // Second.dll stands before First.dll, and the empty and missing names keep their places in the
    // list. First.dll is therefore at index 4, although two entries before it load nothing.
    ScriptManagerScope manager({"TavroEngine.dll", "Second.dll", "", "Missing.dll", "First.dll"});
    EXPECT_EQ(GetScriptRuntimeManagerPtr(), manager.Get());
    EXPECT_EQ(manager->GetScriptImage(1), std::string("Second.dll"));
    EXPECT_EQ(manager->GetScriptImage(2), nullptr) << "an empty name loads nothing";
    EXPECT_EQ(manager->GetScriptImage(3), nullptr) << "an assembly without classes does not open";
    EXPECT_EQ(manager->GetScriptImageIndex("First.dll"), 4);
    EXPECT_EQ(manager->GetScriptImageIndex("Missing.dll"), -1);

    EXPECT_EQ(ScriptingClassFromName("First.dll", "Lookup", "Shared"), &LookupSecond::Shared::StaticClass())
        << "the assembly argument is not used; Second.dll loads first";
    EXPECT_EQ(ScriptingClassFromName("Second.dll", "System", "String"), &ScriptClassOf<System::String>())
        << "the core library comes before every script image";
    EXPECT_EQ(ScriptingClassFromName("", "Game", "Player"), nullptr) << "Tovrin1.dll is not loaded here";
    EXPECT_EQ(ScriptingFindEngineClass("TestThing", true), &TavroEngine::TestThing::StaticClass());
    {
        LogCapture capture;
        EXPECT_EQ(ScriptingFindEngineClass("Shared", false, "Lookup"), nullptr) << "first image only";
        EXPECT_TRUE(capture.Contains("Script Class Shared couldn't be found! This might lead to random crashes"));
        // Emptied before each further call, so the next check sees that call's message only.
        capture.Clear();
        EXPECT_EQ(RequireScriptingClass("X.dll", "No", "Such"), nullptr);
        EXPECT_TRUE(capture.Contains("Unable to find type [X.dll]No.Such"));
        capture.Clear();
        EXPECT_EQ(RequireScriptingMethod("TavroEngine.dll", "TavroEngine", "TestThing", "Nope"), nullptr);
        EXPECT_TRUE(capture.Contains("Unable to find method Nope in [TavroEngine.dll]TavroEngine.TestThing"));
    }
    // The same class with an existing method: the failure for Nope came from the method name, not
    // from the class.
    EXPECT_NE(RequireScriptingMethod("TavroEngine.dll", "TavroEngine", "TestThing", "Poke"), nullptr);
}

// The first script image is the manager's: before there is one, no engine class is found there.
TEST(ScriptRuntimeManagerTest, EngineClassesAreFoundOnlyOnceTheFirstImageIsLoaded) {
    // A manager left over from another test could make the next lookup succeed.
    ASSERT_EQ(GetScriptRuntimeManagerPtr(), nullptr);
    EXPECT_EQ(ScriptingFindEngineClass("TestThing", true), nullptr);
    ScriptManagerScope manager;
    EXPECT_EQ(ScriptingFindEngineClass("TestThing", true), &TavroEngine::TestThing::StaticClass());
}

TEST(ScriptRuntimeManagerTest, MissingRequiredCommonClassesAreReported) {
    // Has to be open before the table is filled, because the messages come out during the fill.
    LogCapture capture;
    FillCommonScriptingClasses(true);
    EXPECT_FALSE(capture.Contains("TavroEngine.WWW")) << "optional entries stay null silently";
    EXPECT_FALSE(capture.Contains("System.Int32")) << "present entries are found";
    const CommonScriptingClasses& common = GetCommonScriptingClasses();
    // Every required row is reported exactly when missing: this test program links no text or GUI module, so their
    // classes and methods are among the missing ones.
    EXPECT_EQ(capture.Contains("Unable to find type [TavroEngine.dll]TavroEngine.AsyncOperation"),
              common.GetClass("TavroEngine.AsyncOperation") == nullptr);
    EXPECT_EQ(capture.Contains("Unable to find method CallLogCallback in [TavroEngine.dll]TavroEngine.Application"),
              common.GetMethod("TavroEngine.Application", "CallLogCallback") == nullptr);
    // Stated outright, not as an either-or like the rows above: the order check below starts from
    // this message, so the class has to be missing.
    EXPECT_EQ(common.GetClass("TavroEngine.CharacterInfo"), nullptr);
    EXPECT_TRUE(capture.Contains("Unable to find type [TavroEngine.dll]TavroEngine.CharacterInfo"));
    EXPECT_EQ(capture.Contains("Unable to find method BeginGUI in [TavroEngine.dll]TavroEngine.GUIUtility"),
              common.GetMethod("TavroEngine.GUIUtility", "BeginGUI") == nullptr);
    // The core library's methods are looked up there, and found.
    EXPECT_NE(common.GetMethod("System.Collections.IEnumerator", "MoveNext"), nullptr);
    EXPECT_NE(common.GetMethod("System.Collections.IEnumerator", "get_Current"), nullptr);
    EXPECT_NE(common.GetMethod("System.IDisposable", "Dispose"), nullptr);
    // A failed core-library row would name its assembly in brackets like the messages above, so
    // this one check covers them all.
    EXPECT_FALSE(capture.Contains("[mscorlib.dll]"));
    EXPECT_EQ(capture.Contains("Unable to find method CallWindowDelegate in [TavroEngine.dll]TavroEngine.GUI"),
              common.GetMethod("TavroEngine.GUI", "CallWindowDelegate") == nullptr)
        << "windows reach their functions through it";
    EXPECT_EQ(common.int32, &ScriptClassOf<int32_t>());
    EXPECT_EQ(common.engineObject, &TavroEngine::Object::StaticClass());
    EXPECT_NE(common.GetMethod("TavroEngine.StackTraceUtility", "ExtractStringFromExceptionInternal"), nullptr)
        << "a required row of its own";
    // Classes and methods are looked up in one fixed order, interleaved: Font's method right after CharacterInfo,
    // before the classes of the next rows; GUIUtility's methods before the gradient classes.
    const std::string text = capture.Text();
    // All five must be missing in this test program for the check to pass; linking in a module
    // that supplies one of them breaks it.
    const std::vector<std::string> inOrder = {
        "Unable to find type [TavroEngine.dll]TavroEngine.CharacterInfo",
        "Unable to find method InvokeTextureRebuilt_Internal in [TavroEngine.dll]TavroEngine.Font",
        "Unable to find type [TavroEngine.dll]TavroEngine.Event",
        "Unable to find method BeginGUI in [TavroEngine.dll]TavroEngine.GUIUtility",
        "Unable to find type [TavroEngine.dll]TavroEngine.GradientColorKey",
    };
    size_t previous = 0;
    for (const std::string& message : inOrder) {
        // Searching from the previous hit makes the order count: a message logged earlier is not
        // found and gives npos. After a miss, previous stays where it was, so the remaining
        // messages are still checked from the last hit.
        const size_t at = text.find(message, previous);
        EXPECT_NE(at, std::string::npos) << message << " (after the one before it)";
        previous = at != std::string::npos ? at : previous;
    }
    FillCommonScriptingClasses(false);
}

// The tables sit in ScriptingManager, between the registered manager and GlobalGameManager; its rebuild is virtual.
TEST(ScriptRuntimeManagerTest, TheTablesAreTheScriptingManagers) {
    ScriptManagerScope manager;
    // Going through the base-class reference shows that these calls belong to ScriptingManager and
    // need no knowledge of the derived class.
    ScriptingManager& tables = *manager.Get();
    EXPECT_FALSE(tables.IsEditorScriptingManager());
    tables.RebuildClassIDToScriptingClass();
    // The two lookups are checked as inverses of each other for one class.
    EXPECT_EQ(tables.ClassIDToScriptingClass(TestClassIDs::kTestThing), &TavroEngine::TestThing::StaticClass());
    EXPECT_EQ(tables.GetClassIDForScriptingClass(&TavroEngine::TestThing::StaticClass()), TestClassIDs::kTestThing);
    EXPECT_EQ(manager->GetClassID(), 116);
    EXPECT_EQ(Object::GetSuperClassID(116), 6) << "ScriptingManager has no class ID of its own";
}

TEST(ScriptRuntimeManagerTest, ScriptClassesMapToTheScriptComponentClass) {
    ScriptManagerScope manager;
    EXPECT_EQ(ScriptingClassToClassID(&TavroEngine::TestThing::StaticClass()), TestClassIDs::kTestThing);
    // 0 and -1 are different answers: the root engine class gives 0, a class outside the engine's
    // hierarchy gives -1.
    EXPECT_EQ(ScriptingClassToClassID(&TavroEngine::Object::StaticClass()), 0);
    EXPECT_EQ(ScriptingClassToClassID(&ScriptClassOf<System::String>()), -1) << "not an engine object class";
}

TEST(ScriptRuntimeManagerTest, ScriptLookupsWalkInIDOrderAndDropDestroyedScripts) {
    ScriptManagerScope manager;
    auto make = [](const char* className, const char* namespaceName) {
        auto* script = static_cast<ScriptAsset*>(
            Object::Produce(ScriptAsset::kClassID, 0, kMemTextAsset, ObjectCreationMode::CreateDefault));
        script->Init("", className, namespaceName, "Tovrin1.dll", false);
        return script;
    };
    ScriptAsset* first = make("Player", "Game");
    ScriptAsset* second = make("Player", "Other");
    ScriptAsset* third = make("Enemy", "Game");
    // No explicit registration was needed: making the scripts under a live manager is enough for
    // all three to be listed.
    EXPECT_EQ(manager->GetScripts().size(), 3u);
    // Run-time IDs count down: the later script has the lower ID and comes first.
    EXPECT_EQ(manager->FindScriptByClassName("Player"), second);
    // Here the namespace and the assembly count, so first is found although the name alone leads
    // to second; a wrong assembly gives null.
    EXPECT_EQ(manager->FindScript("Player", "Game", "Tovrin1.dll"), first);
    EXPECT_EQ(manager->FindScript("Player", "Game", "Other.dll"), nullptr);
    // The dead entry is dropped by the next lookup, so the size is read only after it.
    DestroySingleObject(second);
    EXPECT_EQ(manager->FindScriptByClassName("Player"), first);
    EXPECT_EQ(manager->GetScripts().size(), 2u) << "the destroyed script was dropped on the way";
    // Registering a script again must not add a second entry: first and third remain, two in all.
    manager->RegisterScript(first);
    EXPECT_EQ(manager->GetScripts().size(), 2u);
    DestroySingleObject(first);
    DestroySingleObject(third);
}

TEST(ScriptRuntimeManagerTest, StoredFormKeepsScriptsAndAssemblies) {
    ScriptManagerScope manager({"TavroEngine.dll", "Tovrin1.dll"});
    auto* script = static_cast<ScriptAsset*>(
        Object::Produce(ScriptAsset::kClassID, 0, kMemTextAsset, ObjectCreationMode::CreateDefault));
    script->Init("", "Player", "Game", "Tovrin1.dll", false);
    DynamicArray<uint8_t> buffer;
    ASSERT_TRUE(WriteObjectToBuffer(*manager.Get(), buffer, 0));
    std::vector<std::string> names;
    {
        // The copy starts with an explicitly empty assembly list, so the names read later can come
        // only from the buffer.
        ScriptManagerScope copy(std::vector<std::string>{});
        ASSERT_TRUE(ReadObjectFromBuffer(*copy.Get(), buffer, 0));
        // Copied out so that the comparison can run after the copy's scope has closed.
        names = copy->GetAssemblyNames();
        ASSERT_EQ(copy->GetScripts().size(), 1u);
        // An equal ID means the copy refers to the same live script, which is why script is
        // destroyed only at the end.
        EXPECT_EQ(copy->GetScripts().begin()->GetInstanceID(), script->GetInstanceID());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"TavroEngine.dll", "Tovrin1.dll"}));
    DestroySingleObject(script);
}

// A bundle's script records are checked against the loaded scripts of the same assembly, namespace and class: a
// record whose hash differs is reported by the script's full name and fails the bundle; a record naming no loaded
// script is skipped. Without a script manager every record is skipped.
TEST(ScriptRuntimeManagerTest, BundleScriptRecordsAreCheckedAgainstTheLoadedScripts) {
    // Made outside the manager's block because the last check needs the bundle after the manager
    // is gone.
    auto* bundle = static_cast<AssetBundle*>(
        Object::Produce(AssetBundle::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    bundle->m_RuntimeCompatibility = 1;
    // A fresh script has hash 0, so 0x1234 conflicts and 0 agrees; 0x77 also differs but belongs
    // to a script that is never made.
    const AssetBundleScriptInfo mismatched{"Player", "Game", "Tovrin1.dll", 0x1234};
    const AssetBundleScriptInfo matching{"Enemy", "Game", "Tovrin1.dll", 0};
    const AssetBundleScriptInfo unloaded{"Ghost", "Game", "Tovrin1.dll", 0x77};
    std::string error;
    {
        ScriptManagerScope manager;
        auto make = [](const char* className) {
            auto* script = static_cast<ScriptAsset*>(
                Object::Produce(ScriptAsset::kClassID, 0, kMemTextAsset, ObjectCreationMode::CreateDefault));
            script->Init("", className, "Game", "Tovrin1.dll", false); // its serialization hash is 0
            return script;
        };
        ScriptAsset* player = make("Player");
        ScriptAsset* enemy = make("Enemy");
        // Passes with Ghost in the list: its hash does not matter, as no loaded script answers to
        // that name.
        bundle->m_ScriptCompatibility = {matching, unloaded};
        EXPECT_TRUE(TestAssetBundleCompatibility(*bundle, "kit", error)) << error;

        bundle->m_ScriptCompatibility = {mismatched, matching, unloaded};
        LogCapture capture;
        EXPECT_FALSE(TestAssetBundleCompatibility(*bundle, "kit", error));
        // Hashes are printed as eight hex digits, so 0 reads 00000000 and 0x1234 reads 00001234.
        EXPECT_TRUE(capture.Contains("AssetBundle loading failed because the Game.Player script serialization hash "
                                     "does not match. Supported: 00000000, loading: 00001234"));
        // The whole text is compared, including the name kit that was passed in. The log names the
        // script, while the error text does not.
        EXPECT_EQ(error, "The asset bundle 'kit' could not be loaded because it references scripts that are not "
                         "compatible with the currently loaded ones. Rebuild the AssetBundle to fix this error.");
        DestroySingleObject(player);
        DestroySingleObject(enemy);
    }
    // The same three records that failed above now pass.
    EXPECT_TRUE(TestAssetBundleCompatibility(*bundle, "kit", error)) << "no script manager: " << error;
    DestroySingleObject(bundle);
}

// A manager whose assemblies hold no classes finds no engine class, and says so as for any other missing row.
TEST(ScriptRuntimeManagerTest, AManagerWithoutImagesReportsTheMissingEngineClasses) {
    { ScriptManagerScope probe; } // the test classes registered
    auto* manager = static_cast<ScriptRuntimeManager*>(
        Object::Produce(ScriptRuntimeManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    // The steps are taken one by one: names first, then the log capture, then AwakeFromLoad, which
    // produces the messages checked below.
    manager->SetAssemblyNames({"Nothing.dll"});
    LogCapture capture;
    manager->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_FALSE(manager->IsEditorScriptingManager());
    EXPECT_TRUE(capture.Contains("Unable to find type [TavroEngine.dll]TavroEngine.ScriptBehaviour"));
    EXPECT_FALSE(capture.Contains("System.String")) << "the core library is always there";
    DestroySingleObject(manager);
    FillCommonScriptingClasses(false);
}

TEST(ScriptRuntimeManagerTest, DestroyedManagerLeavesTheContextAndTheLog) {
    { ScriptManagerScope manager; }
    // The global slot must not keep pointing at the destroyed manager.
    EXPECT_EQ(GetManagerPtrFromContext(kScriptRuntimeManagerSlot), nullptr);
    // Puts Update of Game.Player on the script stack: a hook that survived the manager would add
    // that frame to the log, so its absence below means something.
    ScriptStackFrameScope frame(&ScriptHostTest::Player::StaticClass(), "Update");
    LogCapture capture;
    LogString("plain");
    EXPECT_TRUE(capture.Contains("plain"));
    EXPECT_FALSE(capture.Contains("Game.Player:Update()")) << "no stack-trace hook left behind";
}

} // namespace

} // namespace ScriptRuntimeManagerTestCases
