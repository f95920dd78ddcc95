// Field descriptions written through each class's own transfer: every value form set on an engine component and a
// script component, read back from the built bundle and the built level; every mistake refused with the file, the
// object path and the field named, and nothing written.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "engine/audio/AudioSource.h"
#include "engine/bundles/WebStream.h"
#include "engine/core/files/PathNames.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/base/PPtr.h"
#include "engine/core/object/base/TextAsset.h"
#include "engine/core/object/gameobject/AddComponent.h"
#include "engine/core/object/gameobject/Component.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/transform/Transform.h"
#include "engine/player/AssetBundle.h"
#include "engine/player/AssetBundleLoading.h"
#include "engine/script/ScriptBehaviour.h"
#include "engine/script/api/Color.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Rect.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/ScriptableObject.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/Vector2.h"
#include "engine/script/api/Vector3.h"
#include "engine/script/api/Vector4.h"
#include "engine/serialize/PersistentManager.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/List.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "platform/runtime/String.h"
#include "tests/engine/bundles/BundleTestSupport.h"
#include "tests/support/BuiltContentWorld.h"
#include "tests/support/ScriptHostTestSetup.h"
#include "tests/support/playerdata/PlayerDataGenerator.h"
#include "tools/contentbuilder/ContentBuilder.h"
#include "tools/contentbuilder/ObjectDescription.h"

namespace fs = std::filesystem;

// Script components and scriptable objects need the script host.
const bool g_DescriptionScriptHost = StartScriptHostForTestProgram();

namespace DescTest {
// The jump from 1 to 5 keeps a value apart from its position in the list. The probe description
// writes Fly once by name and once as 5, and both must arrive as the same value; reading the third
// entry by position would give 2 instead.
enum class eGait : int32_t { Walk = 0, Ride = 1, Fly = 5 };
}
TAVRO_DECLARE_SCRIPT_TYPE(DescTest::eGait)

namespace DescTest {

// A record that is stored inside its owner. It appears as an array element in mbProbe and cTable
// and as a single value in mbProbe::lead, so a change to its fields touches all three uses and the
// data file of the level test.
class cRow : public System::Object {
    TAVRO_SCRIPT_CLASS(cRow, System::Object)
public:
    System::String name;
    float speed = 0;
    eGait gait = eGait::Walk;
};

// The defaults of the first five fields differ from what kProbe writes (3 against 42, 1.5 against
// -2.5, false against true, "default" against "hello", Walk against Fly), so a value that never
// got through shows up as a failed check. Keep them different when editing either side.
class mbProbe : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbProbe, TavroEngine::ScriptBehaviour)
public:
    int32_t count = 3;
    float speed = 1.5f;
    bool on = false;
    System::String label = System::String(u"default");
    eGait gait = eGait::Walk;
    TavroEngine::Vector3 offset;
    TavroEngine::Color tint;
    TavroEngine::Rect area;
    Ref<System::Array<Ref<cRow>>> rows;
    Ref<System::Collections::Generic::List<int32_t>> steps;
    Ref<cRow> lead;
    // The declared type decides what a described object path turns into: a path to a game object
    // becomes its Transform here, the game object itself in arm, and a script component in
    // partner. The base type of data lets it take a text asset in one test and a script object
    // resource in another.
    Obj<TavroEngine::Transform> hand;
    Obj<TavroEngine::GameObject> arm;
    Obj<mbProbe> partner;
    Obj<TavroEngine::Object> data;
    // The builder compares this string with the registered method names, so "Tap" builds and
    // "Tapp" is refused, while label accepts "hello" although it is just as much a string.
    System::String m_callbackMethod;
    // The body stays empty because the tests compare the registered name and do not call the
    // method.
    void Tap() {}
};

// The shapes a UI kit's settings take: a glyph set (a record holding a list of records that hold lists), a callback
// list (records holding a reference and a method name), colours, vectors, and a component of another prefab.
class cGlyph : public System::Object {
    TAVRO_SCRIPT_CLASS(cGlyph, System::Object)
public:
    int32_t index = 0;
    // Lists inside a record inside a list: the first described glyph carries four numbers here,
    // and the second leaves the field out altogether.
    Ref<System::Collections::Generic::List<int32_t>> kerning;
};

class cGlyphSet : public System::Object {
    TAVRO_SCRIPT_CLASS(cGlyphSet, System::Object)
public:
    int32_t size = 16;
    Ref<System::Collections::Generic::List<Ref<cGlyph>>> glyphs;
};

// One entry of a callback list. The kit test fills one entry completely and gives another an empty
// method name and no target, which must build as well and read back with a null reference.
class cCall : public System::Object {
    TAVRO_SCRIPT_CLASS(cCall, System::Object)
public:
    // Declared with the script base class, so a path to a game object can match whatever script it
    // carries. For "Kit/Button" that is the mbProbe on the button.
    Obj<TavroEngine::ScriptBehaviour> mTarget;
    System::String mMethodName;
};

class mbKitProbe : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbKitProbe, TavroEngine::ScriptBehaviour)
public:
    // Holds channels as floats, so the text "#FF800040" reads back as 1, 128/255, 0 and 64/255.
    TavroEngine::Color mColor;
    // Holds channels as bytes, so "#b7a37b" reads back as 183, 163, 123, with 255 for the alpha
    // the text does not give.
    TavroEngine::Color32 mMark;
    TavroEngine::Vector2 mSpacing;
    TavroEngine::Vector4 mRange;
    eGait mGait = eGait::Walk;
    Ref<cGlyphSet> mFont;
    Ref<System::Collections::Generic::List<Ref<cCall>>> onClick;
    // The description names a prefab and no component for this field, so the class declared here
    // is what selects the component inside that prefab.
    Obj<mbProbe> mShared;
    Obj<TavroEngine::Transform> mAnchor;
};

// A script object that is no component of a game object. It is still read back through the
// engine's ::ScriptBehaviour, whose GetInstance gives the cTable.
class cTable : public TavroEngine::ScriptableObject {
    TAVRO_SCRIPT_CLASS(cTable, TavroEngine::ScriptableObject)
public:
    Ref<System::Array<Ref<cRow>>> m_rows;
};

} // namespace DescTest

TAVRO_REGISTER_SCRIPT_TYPE(DescTest::eGait, "DescTest", "eGait", "DescTest.dll") {
    // These names are the words a description may use for the enum. The refusal of "Run" lists
    // them as (Walk, Ride, Fly), so adding or renaming one also changes the message expected in
    // the table of mistakes.
    klass.EnumValue("Walk", DescTest::eGait::Walk);
    klass.EnumValue("Ride", DescTest::eGait::Ride);
    klass.EnumValue("Fly", DescTest::eGait::Fly);
}

namespace DescTest {
TAVRO_REGISTER_SCRIPT_CLASS(cRow, "DescTest", "DescTest.dll") {
    // The flag is set on the record classes that are held as values inside other objects. The two
    // behaviours and the script object are registered without it.
    klass.Flags(kClassSerializable);
    // Descriptions address fields by the member's own name, so renaming a member means changing
    // the JSON keys and the expected messages in the tests too.
    klass.Field<&cRow::name>();
    klass.Field<&cRow::speed>();
    klass.Field<&cRow::gait>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbProbe, "DescTest", "DescTest.dll") {
    klass.Field<&mbProbe::count>();
    klass.Field<&mbProbe::speed>();
    klass.Field<&mbProbe::on>();
    klass.Field<&mbProbe::label>();
    klass.Field<&mbProbe::gait>();
    klass.Field<&mbProbe::offset>();
    klass.Field<&mbProbe::tint>();
    klass.Field<&mbProbe::area>();
    klass.Field<&mbProbe::rows>();
    klass.Field<&mbProbe::steps>();
    klass.Field<&mbProbe::lead>();
    klass.Field<&mbProbe::hand>();
    klass.Field<&mbProbe::arm>();
    klass.Field<&mbProbe::partner>();
    klass.Field<&mbProbe::data>();
    klass.Field<&mbProbe::m_callbackMethod>();
    // This registration is what makes "Tap" a known method name. The check asks whether some
    // registered class has the method, not whether the object holding the name has it, so the
    // kit's callback record relies on this line as well.
    klass.Method<&mbProbe::Tap>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cGlyph, "DescTest", "DescTest.dll") {
    klass.Flags(kClassSerializable);
    klass.Field<&cGlyph::index>();
    klass.Field<&cGlyph::kerning>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cGlyphSet, "DescTest", "DescTest.dll") {
    klass.Flags(kClassSerializable);
    klass.Field<&cGlyphSet::size>();
    klass.Field<&cGlyphSet::glyphs>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cCall, "DescTest", "DescTest.dll") {
    klass.Flags(kClassSerializable);
    klass.Field<&cCall::mTarget>();
    klass.Field<&cCall::mMethodName>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbKitProbe, "DescTest", "DescTest.dll") {
    // The kit's fields repeat the forms of the probe in other shapes: colours as text, vectors as
    // arrays, records nested two deep, and references picked by the type of the field.
    klass.Field<&mbKitProbe::mColor>();
    klass.Field<&mbKitProbe::mMark>();
    klass.Field<&mbKitProbe::mSpacing>();
    klass.Field<&mbKitProbe::mRange>();
    klass.Field<&mbKitProbe::mGait>();
    klass.Field<&mbKitProbe::mFont>();
    klass.Field<&mbKitProbe::onClick>();
    klass.Field<&mbKitProbe::mShared>();
    klass.Field<&mbKitProbe::mAnchor>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cTable, "DescTest", "DescTest.dll") {
    klass.Field<&cTable::m_rows>();
}
} // namespace DescTest

namespace {

using DescTest::mbProbe;

void WriteDescription(const fs::path& path, const std::string& text) {
    // An output stream does not create missing folders, so they are made first, as for "src/data"
    // in the level test.
    fs::create_directories(path.parent_path());
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before a build reads it. An existing file is replaced, which lets a test write content.json
    // several times.
    std::ofstream(path, std::ios::binary) << text;
}

std::vector<uint8_t> ReadBuiltBundle(const fs::path& path) {
    // Binary mode and stream buffer iterators keep each byte, whitespace included. A file that
    // cannot be opened gives an empty vector and no error.
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The probe prefab: a root with an arm and a hand below it, an audio source (engine fields: numbers, a boolean, a
// curve) and the probe script (every script field form), a second probe on the arm, and a text asset beside it.
const char* kProbe = R"({"name": "Probe", "tag": "Player", "layer": 5, "position": [1, 2, 3], "rotation": [0, 90, 0],
  "components": [
    {"class": "AudioSource", "fields": {"m_Volume": 0.25, "Loop": true,
      "rolloffCustomCurve": {"m_Curve": [[0, 1, 0, 0], {"time": 2, "value": 0.5, "inSlope": 0, "outSlope": 0}]}}},
    {"class": "DescTest.mbProbe", "fields": {
      "count": 42, "speed": -2.5, "on": true, "label": "hello", "gait": "Fly",
      "offset": [1, 2, 3], "tint": {"r": 1, "g": 0.5, "b": 0.25, "a": 1}, "area": [10, 20, 30, 40],
      "rows": [{"name": "a", "speed": 1, "gait": "Ride"}, {"name": "b"}],
      "steps": [7, 8, 9], "lead": {"name": "leader", "gait": 5},
      "hand": {"object": "Probe/Arm/Hand"}, "arm": {"object": "Probe/Arm"},
      "partner": {"object": "Probe/Arm", "component": "DescTest.mbProbe"},
      "data": {"asset": "Assets/Note.txt"}, "m_callbackMethod": "Tap"}}],
  "children": [{"name": "Arm", "active": false, "components": ["DescTest.mbProbe"],
                "children": [{"name": "Hand", "scale": [2, 2, 2]}]}]})";

class ObjectDescriptionTest : public BundleFixture {
protected:
    // Sources and outputs are siblings below one folder: descriptions go to "src", and a build
    // goes to whatever name the test picks, so several builds can be compared side by side.
    fs::path Folder(const std::string& name) const { return fs::path(m_Folder.Path()) / name; }

    bool Build(const std::string& json, const std::string& out, std::string& error) {
        // Each call overwrites content.json but leaves other files in "src" alone, so a data file
        // written beforehand is still there for the build. The report is dropped; tests that need
        // it call BuildContent themselves.
        WriteDescription(Folder("src") / "content.json", json);
        ContentBuildReport report;
        return BuildContent(Folder("src").string(), Folder(out).string(), report, error);
    }

    static std::string Bundle(const std::string& prefab, const std::string& more = "") {
        // The text in more is placed inside the asset array, right after the brace that closes the
        // probe's entry, so it has to begin with a comma. The prefab is marked as the main asset
        // because the tests fetch it with GetMainAsset.
        return R"({"appVersion": 10700, "bundles": [{"name": "Probe", "assets": [
            {"path": "Assets/Note.txt", "text": "note"},
            {"path": "Assets/Probe.prefab", "main": true, "prefab": )" +
               prefab + "}" + more + "]}]}";
    }

    // Checks what the probe description sets, on objects read back by the engine.
    static void ExpectProbe(GameObject& root) {
        EXPECT_STREQ(root.GetName(), "Probe");
        EXPECT_EQ(root.GetLayer(), 5);
        Transform* transform = root.QueryComponent<Transform>();
        // A fatal check in this helper returns from the helper alone. The calling test carries on
        // and still unloads its bundle.
        ASSERT_NE(transform, nullptr);
        EXPECT_EQ(transform->GetLocalPosition(), Vector3f(1, 2, 3));
        ASSERT_EQ(transform->GetChildrenCount(), 1);
        GameObject* arm = transform->GetChild(0)->GetGameObject();
        ASSERT_NE(arm, nullptr);
        EXPECT_STREQ(arm->GetName(), "Arm");
        EXPECT_FALSE(arm->IsSelfActive());
        Transform* hand = arm->QueryComponent<Transform>()->GetChild(0);
        ASSERT_NE(hand, nullptr);
        EXPECT_EQ(hand->GetLocalScale(), Vector3f(2, 2, 2));

        auto* source = root.QueryComponent<AudioSource>();
        ASSERT_NE(source, nullptr);
        EXPECT_FLOAT_EQ(source->GetVolume(), 0.25f);
        EXPECT_TRUE(source->GetLoop());
        const AnimationCurve& curve = source->m_RolloffCustomCurve;
        // The description writes the first key as an array and the second as an object with named
        // fields, so two keys show that both spellings are accepted. The second key's time and
        // value are then compared.
        ASSERT_EQ(curve.GetKeyCount(), 2);
        EXPECT_FLOAT_EQ(curve.GetKey(1).time, 2.0f);
        EXPECT_FLOAT_EQ(curve.GetKey(1).value, 0.5f);

        // Two classes share this name: ::ScriptBehaviour is the engine component stored on the
        // game object, and mbProbe derives from the one in TavroEngine. GetInstance leads from the
        // component to the script object that holds the fields.
        auto* behaviour = dynamic_object_cast<::ScriptBehaviour>(FindScript(root));
        ASSERT_NE(behaviour, nullptr);
        auto* probe = static_cast<mbProbe*>(behaviour->GetInstance());
        ASSERT_NE(probe, nullptr);
        EXPECT_EQ(probe->count, 42);
        EXPECT_FLOAT_EQ(probe->speed, -2.5f);
        EXPECT_TRUE(probe->on);
        EXPECT_EQ(probe->label.ToUTF8(), "hello");
        EXPECT_EQ(probe->gait, DescTest::eGait::Fly);
        // The last element is compared because it would be wrong if the array were cut short or
        // shifted: [1, 2, 3] must put 3 in z. The rectangle works the same way, where [10, 20, 30,
        // 40] must give a height of 40.
        EXPECT_FLOAT_EQ(probe->offset.z, 3.0f);
        EXPECT_FLOAT_EQ(probe->tint.g, 0.5f);
        EXPECT_FLOAT_EQ(probe->area.height(), 40.0f);
        ASSERT_NE(probe->rows, nullptr);
        ASSERT_EQ(probe->rows->Length(), 2);
        EXPECT_EQ((*probe->rows)[0]->gait, DescTest::eGait::Ride);
        EXPECT_EQ((*probe->rows)[1]->name.ToUTF8(), "b");
        EXPECT_FLOAT_EQ((*probe->rows)[1]->speed, 0.0f) << "a field an element leaves out is zero";
        ASSERT_NE(probe->steps, nullptr);
        ASSERT_EQ(probe->steps->Count(), 3);
        EXPECT_EQ((*probe->steps)[2], 9);
        ASSERT_NE(probe->lead, nullptr);
        EXPECT_EQ(probe->lead->name.ToUTF8(), "leader");
        // The description gives this one as the number 5, unlike the probe's own gait, which is
        // written as "Fly".
        EXPECT_EQ(probe->lead->gait, DescTest::eGait::Fly);
        // References are compared by instance ID. The path "Probe/Arm/Hand" leads to a game
        // object, yet the stored ID must be that of its Transform, since that is the type of the
        // field.
        EXPECT_EQ(probe->hand.GetInstanceID(), hand->GetInstanceID());
        EXPECT_EQ(probe->arm.GetInstanceID(), arm->GetInstanceID());
        // The root carries an mbProbe too, so comparing with the arm's script shows that the
        // object path was followed and that the reference did not settle on the first component of
        // that class.
        EXPECT_EQ(probe->partner.GetInstanceID(), FindScript(*arm)->GetInstanceID()) << "the component by class";
        auto* note = dynamic_object_cast<TextAsset>(PPtrResolve(probe->data.GetInstanceID()));
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->GetScript(), "note");
        EXPECT_EQ(probe->m_callbackMethod.ToUTF8(), "Tap");
    }

    // The player's file names are the same in every build: objects another build's files left loaded, and the
    // instance IDs given to their places, are let go so this build's files are read.
    static void ForgetPlayerFiles() {
        PersistentManager& manager = *GetPersistentManager();
        for (const char* path : {"mainData", "resources.assets"}) {
            std::vector<int32_t> loaded;
            // Walks local IDs 1 to 511 and keeps those whose instance ID currently has an object
            // in memory. Anything stored at a higher local ID would stay loaded, so content that
            // grows past this range needs a larger bound here.
            for (int32_t localID = 1; localID < 512; ++localID)
                if (const int32_t id = manager.InstanceIDFromPathAndLocalID(path, localID); Object::IDToPointer(id))
                    loaded.push_back(id);
            // The order matters. Objects are found through the path's instance IDs, so those IDs
            // are forgotten last. The whole list is gathered before anything is destroyed and is
            // passed as IDs, because destroying one hierarchy can take other listed objects with
            // it.
            DestroyObjectsWithHierarchies(loaded);
            manager.UnloadStream(path);
            manager.ForgetInstanceIDsAtPath(path);
        }
    }

    static Object* FindScript(GameObject& go) {
        // Returns the first script component in component order, or null when there is none.
        // Several callers use the result without a null check, so they rely on the described
        // object having a script.
        for (int i = 0; i < go.GetComponentCount(); ++i)
            if (auto* b = dynamic_object_cast<::ScriptBehaviour>(go.GetComponentAt(i)))
                return b;
        return nullptr;
    }
};

} // namespace

TEST_F(ObjectDescriptionTest, EveryFieldFormReachesTheObjectsTheBundleLoads) {
    std::string error;
    ASSERT_TRUE(Build(Bundle(kProbe), "out", error)) << error;
    // The same description is built a second time into another folder so that the two outputs can
    // be compared byte for byte. Anything that varies between runs, such as a time or an unordered
    // walk, would show up here.
    ASSERT_TRUE(Build(Bundle(kProbe), "again", error)) << error;
    for (const auto& file : fs::recursive_directory_iterator(Folder("out"))) {
        if (file.is_regular_file()) {
            // Comparing inside EXPECT_TRUE keeps a failure down to the file's path, where
            // EXPECT_EQ would print the bytes of both vectors. A file with content that is missing
            // from the second build reads as empty and so counts as a difference.
            EXPECT_TRUE(ReadBuiltBundle(file.path()) ==
                        ReadBuiltBundle(Folder("again") / fs::relative(file.path(), Folder("out"))))
                << file.path() << " differs between two builds of the same description";
        }
    }
    ContentManifest manifest;
    ASSERT_TRUE(ReadContentManifest((Folder("out") / "server" / "manifest.json").string(), manifest, error));
    const ContentManifestEntry* entry = manifest.FindByName("Probe");
    ASSERT_NE(entry, nullptr);
    // Built bundles are stored under their md5, not their name, so the manifest has to be read
    // first to get from "Probe" to a file.
    WebStream* stream = LoadStream(ReadBuiltBundle(Folder("out") / "server" / "iOS" / entry->md5));
    ASSERT_FALSE(stream->IsFailed()) << stream->GetError();
    AssetBundle* bundle = ExtractAssetBundle(stream, "http://127.0.0.1/iOS/" + entry->md5, true);
    ASSERT_NE(bundle, nullptr);
    auto* root = dynamic_object_cast<GameObject>(bundle->GetMainAsset());
    ASSERT_NE(root, nullptr);
    ExpectProbe(*root);
    // All reads of root come before this point. The bundle is unloaded first and the stream it was
    // extracted from is released after it; the other bundle tests keep the same order.
    UnloadAssetBundle(*bundle, true);
    stream->Release();
}

// The forms a UI kit's settings need, on one prefab that names another: colours written as in texture descriptions
// (floats and bytes), vectors, an enum by name, a glyph set (records in a list in a record, each with its own list),
// a callback list whose records name a component of the same prefab and a method, an anchor naming a transform of
// the same prefab, and a component of another prefab of the bundle picked by the field's class.
TEST_F(ObjectDescriptionTest, KitShapedFieldsReachTheObjectsTheBundleLoads) {
    // "Kit/Button" is used for two fields of different types, and the second callback record
    // leaves its target out. The child Button carries a probe script so that the callback target
    // has something to match.
    const std::string kit = R"({"name": "Kit", "components": [{"class": "DescTest.mbKitProbe", "fields": {
        "mColor": "#FF800040", "mMark": "#b7a37b", "mSpacing": [3, -2], "mRange": [1, 2, 3, 4], "mGait": "Ride",
        "mFont": {"size": 7, "glyphs": [{"index": 65, "kerning": [66, -1, 67, 2]}, {"index": 66}]},
        "onClick": [{"mTarget": {"object": "Kit/Button"}, "mMethodName": "Tap"}, {"mMethodName": ""}],
        "mShared": {"asset": "Assets/Probe.prefab"}, "mAnchor": {"object": "Kit/Button"}}}],
      "children": [{"name": "Button", "components": ["DescTest.mbProbe"]}]})";
    std::string error;
    ASSERT_TRUE(Build(Bundle(kProbe, R"(, {"path": "Assets/Kit.prefab", "prefab": )" + kit + "}"), "out", error))
        << error;
    ContentManifest manifest;
    ASSERT_TRUE(ReadContentManifest((Folder("out") / "server" / "manifest.json").string(), manifest, error));
    const ContentManifestEntry* entry = manifest.FindByName("Probe");
    ASSERT_NE(entry, nullptr);
    WebStream* stream = LoadStream(ReadBuiltBundle(Folder("out") / "server" / "iOS" / entry->md5));
    ASSERT_FALSE(stream->IsFailed()) << stream->GetError();
    AssetBundle* bundle = ExtractAssetBundle(stream, "http://127.0.0.1/iOS/" + entry->md5, true);
    ASSERT_NE(bundle, nullptr);
    auto* probeRoot = dynamic_object_cast<GameObject>(bundle->GetMainAsset());
    GameObject* root = nullptr;
    // The bundle is asked with the path in lower case although the description writes
    // "Assets/Kit.prefab". The result is a list, so the loop keeps the game object named Kit and
    // passes over anything else, such as its child Button.
    for (Object* o : bundle->LoadAssets("assets/kit.prefab"))
        if (auto* go = dynamic_object_cast<GameObject>(o); go != nullptr && std::string(go->GetName()) == "Kit")
            root = go;
    ASSERT_NE(probeRoot, nullptr);
    ASSERT_NE(root, nullptr);
    auto* kitProbe =
        static_cast<DescTest::mbKitProbe*>(static_cast<::ScriptBehaviour*>(FindScript(*root))->GetInstance());
    ASSERT_NE(kitProbe, nullptr);
    // The pairs of hex digits in "#FF800040" are FF = 255, 80 = 128, 00 = 0 and 40 = 64, each
    // divided by 255 for a float channel.
    EXPECT_FLOAT_EQ(kitProbe->mColor.r, 1.0f);
    EXPECT_FLOAT_EQ(kitProbe->mColor.g, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(kitProbe->mColor.b, 0.0f);
    EXPECT_FLOAT_EQ(kitProbe->mColor.a, 64.0f / 255.0f);
    EXPECT_EQ(kitProbe->mMark, TavroEngine::Color32(183, 163, 123, 255)) << "alpha is opaque when left out";
    EXPECT_FLOAT_EQ(kitProbe->mSpacing.y, -2.0f);
    EXPECT_FLOAT_EQ(kitProbe->mRange.w, 4.0f);
    EXPECT_EQ(kitProbe->mGait, DescTest::eGait::Ride);
    ASSERT_NE(kitProbe->mFont, nullptr);
    EXPECT_EQ(kitProbe->mFont->size, 7);
    ASSERT_NE(kitProbe->mFont->glyphs, nullptr);
    ASSERT_EQ(kitProbe->mFont->glyphs->Count(), 2);
    const Ref<DescTest::cGlyph> a = (*kitProbe->mFont->glyphs)[0];
    ASSERT_NE(a->kerning, nullptr);
    ASSERT_EQ(a->kerning->Count(), 4);
    // The second number is negative in the description, so this also shows that the sign survives
    // inside a nested list.
    EXPECT_EQ((*a->kerning)[1], -1);
    EXPECT_EQ((*kitProbe->mFont->glyphs)[1]->index, 66);
    Transform* button = root->QueryComponent<Transform>()->GetChild(0);
    ASSERT_NE(button, nullptr);
    ASSERT_NE(kitProbe->onClick, nullptr);
    ASSERT_EQ(kitProbe->onClick->Count(), 2);
    EXPECT_EQ((*kitProbe->onClick)[0]->mTarget.GetInstanceID(), FindScript(*button->GetGameObject())->GetInstanceID())
        << "a game object path in a record picks the component that fits the field";
    EXPECT_EQ((*kitProbe->onClick)[0]->mMethodName.ToUTF8(), "Tap");
    // An instance ID of 0 is the null reference, which is what a record gets for a reference it
    // does not mention.
    EXPECT_EQ((*kitProbe->onClick)[1]->mTarget.GetInstanceID(), 0);
    // The same path as the callback target above, but this field is declared as a Transform, so it
    // must hold the button's Transform and not its script.
    EXPECT_EQ(kitProbe->mAnchor.GetInstanceID(), button->GetInstanceID());
    // The probe prefab has two scripts of this class, one on the root and one on the arm. The one
    // on the root is expected.
    EXPECT_EQ(kitProbe->mShared.GetInstanceID(), FindScript(*probeRoot)->GetInstanceID())
        << "a prefab asset stands for its component of the field's class";
    UnloadAssetBundle(*bundle, true);
    stream->Release();
}

TEST_F(ObjectDescriptionTest, ALevelAndAScriptObjectFromADataFileReadBackFromThePlayersData) {
    // The data file holds a bare array, which becomes the whole value of m_rows. The description
    // names it by its path below the source folder, so it has to be written before the build
    // starts.
    WriteDescription(Folder("src") / "data" / "rows.json",
                     R"([{"name": "first", "speed": 3, "gait": "Ride"}, {"name": "second", "gait": "Walk"}])");
    std::string probe = kProbe;
    // The 28 is the exact length of the replaced text, {"asset": "Assets/Note.txt"}, so the two
    // must be changed together. The reference now points at a resource because this description
    // has no bundle to hold the text asset.
    probe.replace(probe.find(R"({"asset": "Assets/Note.txt"})"), 28, R"({"resource": "Param/Table"})");
    std::string error;
    ASSERT_TRUE(Build(R"({"appVersion": 10700, "player": {"scenes": ["Boot"], "levels": {"Boot": [)" + probe +
                          R"(]}, "resources": [{"path": "Param/Table", "scriptObject": {"class": "DescTest.cTable",
                          "fields": {"m_rows": {"dataFile": "data/rows.json"}}}}]}})",
                      "out", error))
        << error;
    // Has to run before the first read. Another build may have left objects loaded under the same
    // file names, and the scan below would then find those instead of the ones just built.
    ForgetPlayerFiles();
    SetBaseDirectory((Folder("out") / "player" / "Data").string());
    PersistentManager& manager = *GetPersistentManager();
    GameObject* root = nullptr;
    // The class is looked up before an object is read, so only game objects are loaded by this
    // scan. Arm and Hand are game objects too; the name check sets root back to null for them and
    // the search goes on.
    for (int32_t localID = 1; localID < 256 && root == nullptr; ++localID)
        if (manager.GetClassIDFromPathAndLocalID("mainData", localID) == GameObject::kClassID) {
            auto* go = dynamic_object_cast<GameObject>(
                manager.ReadAndActivateObject(manager.InstanceIDFromPathAndLocalID("mainData", localID)));
            root = go != nullptr && std::string(go->GetName()) == "Probe" ? go : nullptr;
        }
    ASSERT_NE(root, nullptr);
    auto* probe0 = static_cast<mbProbe*>(static_cast<::ScriptBehaviour*>(FindScript(*root))->GetInstance());
    // The level's objects are read from mainData, while the table lies in another of the player's
    // files, so resolving this ID shows that a reference across files works.
    auto* table = dynamic_object_cast<::ScriptBehaviour>(PPtrResolve(probe0->data.GetInstanceID()));
    ASSERT_NE(table, nullptr) << "the field names the resource, stored in another file";
    auto* rows = static_cast<DescTest::cTable*>(table->GetInstance());
    ASSERT_NE(rows, nullptr);
    ASSERT_NE(rows->m_rows, nullptr);
    ASSERT_EQ(rows->m_rows->Length(), 2);
    EXPECT_EQ((*rows->m_rows)[0]->name.ToUTF8(), "first");
    EXPECT_EQ((*rows->m_rows)[0]->gait, DescTest::eGait::Ride);
    EXPECT_FLOAT_EQ((*rows->m_rows)[0]->speed, 3.0f);
    // The loaded objects and the base directory are shared by the whole process, so both are
    // cleared for whatever test runs next.
    ForgetPlayerFiles();
    ClearBaseDirectory();
}

// A component of a class this program does not register is left out as a placeholder; a reference naming it stays
// null instead of failing the build, while a component of a registered class that is missing still fails it.
TEST_F(ObjectDescriptionTest, AReferenceToAComponentOfAnUnregisteredClassStaysNull) {
    std::string error;
    // The unregistered class comes first in the component list and the probe second. FindScript
    // returns the first script it meets, so the cast to mbProbe further down depends on the
    // unregistered one having been left out.
    ASSERT_TRUE(Build(Bundle(R"({"components": ["DescTest.mbNowhere", {"class": "DescTest.mbProbe", "fields":
        {"partner": {"object": "Probe", "component": "DescTest.mbNowhere"}}}]})"),
                      "out", error))
        << error;
    ContentManifest manifest;
    ASSERT_TRUE(ReadContentManifest((Folder("out") / "server" / "manifest.json").string(), manifest, error));
    const ContentManifestEntry* entry = manifest.FindByName("Probe");
    ASSERT_NE(entry, nullptr);
    WebStream* stream = LoadStream(ReadBuiltBundle(Folder("out") / "server" / "iOS" / entry->md5));
    ASSERT_FALSE(stream->IsFailed()) << stream->GetError();
    AssetBundle* bundle = ExtractAssetBundle(stream, "http://127.0.0.1/iOS/" + entry->md5, true);
    ASSERT_NE(bundle, nullptr);
    auto* root = dynamic_object_cast<GameObject>(bundle->GetMainAsset());
    ASSERT_NE(root, nullptr);
    auto* behaviour = dynamic_object_cast<::ScriptBehaviour>(FindScript(*root));
    ASSERT_NE(behaviour, nullptr);
    auto* probe = static_cast<mbProbe*>(behaviour->GetInstance());
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->partner.GetInstanceID(), 0);
    UnloadAssetBundle(*bundle, true);
    stream->Release();

    // mbKitProbe is registered but is not on the object named here, so this reference fails the
    // build, where the unregistered class above gave null.
    EXPECT_FALSE(Build(Bundle(R"({"components": [{"class": "DescTest.mbProbe", "fields":
        {"partner": {"object": "Probe", "component": "DescTest.mbKitProbe"}}}]})"),
                       "missing", error));
}

TEST_F(ObjectDescriptionTest, MistakesNameTheFileTheObjectAndTheFieldAndWriteNothing) {
    // Each entry pairs one faulty prefab with text its error must contain. The first spells out
    // the whole message, with file, bundle, asset, object, class and field; later ones give just
    // the part that matters to them.
    const struct {
        // Written without the root's name, which the loop adds, so object paths in the messages
        // start with "Probe".
        const char* prefab;
        // Matched as a part of the error, not as the whole. Nested places are written as a path,
        // so a wrong key in the first element of rows is reported as rows[0].nmae.
        const char* message;
    } cases[] = {
        {R"({"components": [{"class": "DescTest.mbProbe", "fields": {"cuont": 1}}]})",
         "content.json: bundle Probe, Assets/Probe.prefab: Probe (DescTest.mbProbe): field cuont: the class "
         "DescTest.mbProbe has no such field"},
        {R"({"components": [{"class": "DescTest.mbProbe", "fields": {"count": "many"}}]})",
         "Probe (DescTest.mbProbe): field count: expects a number, not a string"},
        {R"({"components": [{"class": "DescTest.mbProbe", "fields": {"count": 1.5}}]})",
         "field count: expects a whole number"},
        {R"({"components": [{"class": "DescTest.mbProbe", "fields": {"on": 1}}]})",
         "field on: expects true or false, not a number"},
        {R"({"components": [{"class": "DescTest.mbProbe", "fields": {"gait": "Run"}}]})",
         "field gait: \"Run\" is not a value of DescTest.eGait (Walk, Ride, Fly)"},
        {R"({"components": [{"class": "DescTest.mbProbe", "fields": {"offset": [1, 2]}}]})",
         "field offset: a Vector3f takes an array of its 3 fields (x, y, z), not 2 values"},
        {R"({"components": [{"class": "DescTest.mbProbe", "fields": {"rows": [{"nmae": "x"}]}}]})",
         "field rows[0].nmae: the class DescTest.cRow has no such field"},
        {R"({"components": [{"class": "DescTest.mbProbe", "fields": {"label": 3}}]})",
         "field label: expects a string, not a number"},
        {R"({"children": [{"name": "Arm", "components": [{"class": "DescTest.mbProbe",
            "fields": {"hand": {"object": "Probe/Leg"}}}]}]})",
         "Probe/Arm (DescTest.mbProbe): field hand: no object at \"Probe/Leg\""},
        {R"({"components": [{"class": "DescTest.mbProbe", "fields": {"hand": {"asset": "Assets/Note.txt"}}}]})",
         "field hand: a PPtr<$Transform> cannot hold a TextAsset"},
        {R"({"components": [{"class": "DescTest.mbProbe", "fields": {"data": {"asset": "Assets/Other.txt"}}}]})",
         "field data: the asset \"Assets/Other.txt\" is not in bundle Probe"},
        {R"({"components": [{"class": "DescTest.mbProbe", "fields": {"m_callbackMethod": "Tapp"}}]})",
         "field m_callbackMethod: no registered class has a method \"Tapp\""},
        {R"({"components": [{"class": "DescTest.mbProbe", "fields": {"tint": "#ff80"}}]})",
         "field tint: a colour is \"#rrggbb\" or \"#rrggbbaa\", not \"#ff80\""},
        {R"({"components": [{"class": "DescTest.mbProbe", "fields": {"partner": {"asset": "Assets/Probe.prefab",
            "component": "AudioSource"}}}]})",
         "field partner: \"Assets/Probe.prefab\" has no component AudioSource"},
        {R"({"children": [{"name": "Hand", "components": [{"class": "DescTest.mbProbe",
            "fields": {"partner": {"object": "Probe"}}}]}], "components": ["AudioSource"]})",
         "Probe/Hand (DescTest.mbProbe): field partner: \"Probe\" has nothing that fits a PPtr<$mbProbe>"},
        {R"({"components": [{"class": "AudioSource", "fields": {"m_Volume": true}}]})",
         "Probe (AudioSource): field m_Volume: expects a number, not a boolean"},
        {R"({"components": [{"class": "AudioSource", "fields": {"rolloffCustomCurve": {"m_Curve": [[0, 1]]}}}]})",
         "field rolloffCustomCurve.m_Curve[0]: a Keyframe takes an array of its 4 fields (time, value, inSlope, "
         "outSlope), not 2 values"},
        {R"({"components": [{"class": "TextAsset"}]})", "Probe: TextAsset is not a component class"},
        {R"({"layer": 40})", "Probe: field layer: a layer is a name or a number from 0 to 31"},
        {R"({"tag": "NoSuchTag"})", "Probe: field tag: a tag is the name of a registered tag"},
        {R"({"children": [{"name": "A/B"}]})", "holds no \"/\""},
        {R"({"children": [{"name": "A"}, {"name": "A"}]})", "two children are named A"},
        {R"({"colour": 1})", "Probe: a game object has no \"colour\""},
    };
    // A failing level leaves a previous build's output as it was.
    const std::string level = R"({"appVersion": 10700, "bundles": [{"name": "Probe", "assets": [
        {"path": "Assets/Note.txt", "text": "note"}]}], "player": {"scenes": ["Boot"], "levels": {"Boot": [
        {"name": "Probe", "components": [{"class": "DescTest.mbProbe", "fields": {"count": )";
    std::string error;
    // The shared text stops right after "count": and the suffix supplies the value and closes what
    // is open: fields, component, component list, object, level list, levels, player and document.
    // The failing variant differs in the value alone, so nothing else can cause the refusal.
    ASSERT_TRUE(Build(level + "1}}]}]}}}", "kept", error)) << error;
    // A snapshot of the output, from relative path to content. Comparing two such maps detects
    // changed files as well as added and removed ones.
    std::map<std::string, std::vector<uint8_t>> before;
    for (const auto& file : fs::recursive_directory_iterator(Folder("kept")))
        if (file.is_regular_file())
            before[fs::relative(file.path(), Folder("kept")).string()] = ReadBuiltBundle(file.path());
    WriteDescription(Folder("src") / "content.json", level + "\"one\"}}]}]}}}");
    ContentBuildReport report;
    // Builds into the folder that already holds a good result, which is the case the snapshot is
    // for. Each entry of the table gets a fresh folder instead.
    EXPECT_FALSE(BuildContent(Folder("src").string(), Folder("kept").string(), report, error));
    EXPECT_NE(error.find("level Boot: Probe (DescTest.mbProbe): field count: expects a number"), std::string::npos)
        << error;
    std::map<std::string, std::vector<uint8_t>> after;
    for (const auto& file : fs::recursive_directory_iterator(Folder("kept")))
        if (file.is_regular_file())
            after[fs::relative(file.path(), Folder("kept")).string()] = ReadBuiltBundle(file.path());
    EXPECT_TRUE(before == after) << "the failed build changed the previous output";

    // Scene bundles describe their roots the same way.
    const std::string scene = R"({"appVersion": 10700, "sceneBundles": [{"scene": "Garage", "objects": [
        {"name": "Keeper", "children": [{"name": "Lamp", "components": [{"class": "Camera", "fields": )";
    ContentBuildReport sceneReport;
    WriteDescription(Folder("src") / "content.json", scene + R"({"m_Depth": 3}}]}]}]}]})");
    EXPECT_TRUE(BuildContent(Folder("src").string(), Folder("scene").string(), sceneReport, error)) << error;
    // The camera sits on the child Lamp, not on the root Keeper. Other placeholders may be
    // reported without failing the test, but none may say that the component is for a root object
    // only.
    for (const std::string& p : sceneReport.placeholders)
        EXPECT_EQ(p.find("a root object only"), std::string::npos) << p;
    WriteDescription(Folder("src") / "content.json", scene + R"({"m_Deepth": 3}}]}]}]}]})");
    EXPECT_FALSE(BuildContent(Folder("src").string(), Folder("scene-bad").string(), sceneReport, error));
    // The message must give the full path Keeper/Lamp, which shows that fields of children in a
    // scene are checked and named like those of a root.
    EXPECT_NE(error.find("content.json: scene Garage: Keeper/Lamp (Camera): field m_Deepth: the class Camera has no "
                         "such field"),
              std::string::npos)
        << error;

    for (const auto& c : cases) {
        // The loop variable is a reference into the array, so the difference of addresses is the
        // entry's index. Each entry thus has its own output folder, and the existence check below
        // cannot be upset by another entry.
        const std::string out = "bad-" + std::to_string(&c - cases);
        // A fresh string for each entry, so a message left from an earlier build cannot satisfy
        // the search below.
        std::string error;
        std::string prefab = c.prefab;
        // Inserts just behind the opening brace, so {"layer": 40} becomes {"name": "Probe",
        // "layer": 40}.
        prefab.insert(1, R"("name": "Probe", )");
        if (prefab.back() != '}')
            prefab += '}';
        EXPECT_FALSE(Build(Bundle(prefab), out, error)) << c.message;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.message << "\n  got: " << error;
        // Not even an empty output folder may be left behind when the description is refused.
        EXPECT_FALSE(fs::exists(Folder(out))) << c.message << ": nothing is written for a failed description";
    }
}

namespace {

// "Root/Child (Class)" for a component or game object, the name for anything else.
std::string DescribeStoredObject(Object& object) {
    auto* component = dynamic_object_cast<Component>(&object);
    // For a component this is the game object it belongs to, for a game object the object itself,
    // and for anything else, such as a text asset, null.
    GameObject* go = component != nullptr ? component->GetGameObject() : dynamic_object_cast<GameObject>(&object);
    std::string cls = object.GetClassName();
    // Script components all share one engine class, so the full name of the script class is used
    // when it is known, for example DescTest.mbProbe. If the script class is null the engine's
    // name stays.
    if (auto* behaviour = dynamic_object_cast<::ScriptBehaviour>(&object); behaviour && behaviour->GetClass())
        cls = behaviour->GetClass()->fullName;
    if (go == nullptr)
        return std::string(object.GetName()) + " (" + cls + ")";
    std::string path = go->GetName();
    // Climbs from parent to parent and puts each name in front: Hand becomes Arm/Hand and then
    // Probe/Arm/Hand. An object without a Transform, or with no parent, keeps just its own name.
    for (Transform* t = go->QueryComponent<Transform>() ? go->QueryComponent<Transform>()->GetParent() : nullptr;
         t != nullptr && t->GetGameObject() != nullptr; t = t->GetParent())
        path = std::string(t->GetGameObject()->GetName()) + "/" + path;
    return path + " (" + cls + ")";
}

// The method names stored by the objects (game objects with their whole hierarchies) that no registered class has,
// as "<file>: <object>: <field> = <name>"; `found` counts every stored name.
std::vector<std::string> UnresolvedMethodNames(const std::string& file, const std::vector<Object*>& roots, int& found) {
    std::vector<std::string> unresolved;
    std::vector<Object*> objects = roots;
    // The list grows while it is walked, so it is read by index; an iterator would become invalid
    // when the vector reallocates. Repeats are not filtered, so a game object passed in together
    // with its parent has its names counted twice. The entries passed in must not be null.
    for (size_t i = 0; i < objects.size(); ++i) {
        if (auto* go = dynamic_object_cast<GameObject>(objects[i])) {
            for (int c = 0; c < go->GetComponentCount(); ++c)
                if (Object* component = go->GetComponentAt(c))
                    objects.push_back(component);
            // Queues the children's game objects, not their transforms. A child's Transform is
            // queued later as one of that child's components.
            if (Transform* t = go->QueryComponent<Transform>())
                for (int c = 0; c < t->GetChildrenCount(); ++c)
                    if (t->GetChild(c) != nullptr && t->GetChild(c)->GetGameObject() != nullptr)
                        objects.push_back(t->GetChild(c)->GetGameObject());
        }
        for (const auto& [field, name] : StoredMethodNames(*objects[i])) {
            // Adds to the caller's number and does not reset it, so one counter can run over
            // several bundles and the player's files.
            ++found;
            if (!IsRegisteredMethodName(name))
                unresolved.push_back(file + ": " + DescribeStoredObject(*objects[i]) + ": " + field + " = " + name);
        }
    }
    return unresolved;
}

} // namespace

// By-name calls checked against content: every method name the built world stores (button receivers, animation
// events, names for Invoke, SendMessage and StartCoroutine) names a method of a registered script component class.
// The builder refuses a description that names another (see the table above); this walks what was written.
TEST_F(ObjectDescriptionTest, EveryMethodNameTheBuiltWorldStoresIsRegistered) {
    // Walks the world built into `built`.
    auto check = [&](const fs::path& built, int& found) {
        std::string error;
        ContentManifest manifest;
        // The lambda returns nothing because a fatal check leaves through a plain return. It ends
        // this walk alone, and the test goes on after the call.
        ASSERT_TRUE(ReadContentManifest((built / "server" / "manifest.json").string(), manifest, error));
        std::vector<std::string> unresolved;
        for (const ContentManifestEntry& entry : manifest.bundles) {
            // True when the name starts with "scene_"; searching backwards from position 0 can
            // match nowhere else. Those bundles are not walked here.
            if (entry.name.rfind("scene_", 0) == 0)
                continue;
            WebStream* stream = LoadStream(ReadBuiltBundle(built / "server" / "iOS" / entry.md5));
            AssetBundle* bundle = ExtractAssetBundle(stream, "http://127.0.0.1/iOS/" + entry.md5, true);
            ASSERT_NE(bundle, nullptr) << entry.name;
            std::vector<Object*> assets;
            // Goes through every path in the bundle's container, so assets that are not the main
            // one are walked as well.
            for (const auto& item : bundle->GetContainer())
                for (Object* o : bundle->LoadAssets(item.first))
                    assets.push_back(o);
            for (const std::string& u : UnresolvedMethodNames("bundle " + entry.name, assets, found))
                unresolved.push_back(u);
            // The findings are already copied into strings, so the objects may go before anything
            // is reported.
            UnloadAssetBundle(*bundle, true);
            stream->Release();
        }
        // A description without a player part has no such file, as with the probe build below, and
        // this half is skipped.
        if (fs::exists(built / "player" / "Data" / "mainData")) {
            ForgetPlayerFiles();
            SetBaseDirectory((built / "player" / "Data").string());
            PersistentManager& manager = *GetPersistentManager();
            std::vector<Object*> objects;
            for (const char* file : {"mainData", "resources.assets"})
                for (int32_t localID = 1; localID < 512; ++localID)
                    if (manager.GetClassIDFromPathAndLocalID(file, localID) != -1)
                        if (Object* o =
                                manager.ReadAndActivateObject(manager.InstanceIDFromPathAndLocalID(file, localID)))
                            if (dynamic_object_cast<Component>(o) == nullptr)
                                objects.push_back(o);
            for (const std::string& u : UnresolvedMethodNames("player data", objects, found))
                unresolved.push_back(u);
            ForgetPlayerFiles();
            ClearBaseDirectory();
        }
        // Reported at the end as one non-fatal failure per name, so a single run lists all
        // unresolved names that the walk collected.
        for (const std::string& u : unresolved)
            ADD_FAILURE() << "no registered class has the method " << u;
    };
    // The game's world (the test run's shared one under ctest).
    const BuiltContentWorld& world = TheBuiltContentWorld();
    ASSERT_TRUE(world.built) << world.error;
    int worldNames = 0;
    // The walk expects the folder that contains "server" and "player", hence the parent of the
    // server folder. The count is not checked here; the probe build that follows is what shows
    // that the walk really finds names.
    check(world.server.parent_path(), worldNames);

    // The walk finds what a description stores: the probe's callback name, on the root and not on the arm.
    WriteDescription(Folder("src") / "content.json", Bundle(kProbe));
    ContentBuildReport report;
    std::string error;
    EXPECT_TRUE(BuildContent(Folder("src").string(), Folder("probe").string(), report, error)) << error;
    int probeNames = 0;
    check(Folder("probe"), probeNames);
    // The root stores "Tap" while the arm's probe keeps an empty name, which does not count. A
    // second hit would mean that an object was visited twice.
    EXPECT_EQ(probeNames, 1);

    // A name nobody registered, stored by code, is reported with the object and the field.
    GameObject* go = CreateGameObject("Caller", {"Transform"});
    ASSERT_NE(go, nullptr);
    // Made by hand because the builder refuses a description with an unknown method name, so such
    // an object has to come from code.
    auto* component = static_cast<::ScriptBehaviour*>(
        Object::Produce(::ScriptBehaviour::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    go->AttachComponentQuietly(*component);
    // The component needs its script class before GetInstance can give the mbProbe whose field is
    // set on the next line.
    component->SetScriptByClass(&mbProbe::StaticClass());
    static_cast<mbProbe*>(component->GetInstance())->m_callbackMethod = System::String(u"Nowhere");
    int found = 0;
    const auto unresolved = UnresolvedMethodNames("memory", {go}, found);
    ASSERT_EQ(unresolved.size(), 1u);
    // Fixes the exact layout of a report: the label passed in, the object with its script class,
    // the field and the stored name.
    EXPECT_EQ(unresolved[0], "memory: Caller (DescTest.mbProbe): m_callbackMethod = Nowhere");
    // This object belongs to no bundle or player file, so no unloading elsewhere would remove it.
    DestroyObjectImmediate(go);
}
