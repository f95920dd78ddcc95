// Data files in the runtime's binary graph format through the serialisation utility (bytes and files), and the
// built-in data files copied to the persistent data folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/base/TextAsset.h"
#include "engine/core/utility/ApplicationPlatform.h"
#include "engine/render/bindings/RenderScriptBindings.h"
#include "game/sys/cSerializeUtil.h"
#include "platform/runtime/List.h"
#include "tests/game/sys/SoundServicesFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDirectory.h"

namespace DataFileTests {

// A tree of named entries with a kind, the shape of the game's XML data (a folder tree of assets).
enum class eEntryKind : int32_t { Folder = 0, Prefab = 1, Texture = 2 };

// The XML test saves a tree of these nodes and reads it back. The root element carries the class
// name, so a saved file begins with "<cXmlTreeNode ".
class cXmlTreeNode : public System::Object {
    TAVRO_SCRIPT_CLASS(cXmlTreeNode, System::Object)
    System::String Name;
    System::String Extension;
    eEntryKind Kind = eEntryKind::Folder;
    // Starts as an empty list, so a new node can take children at once, and a leaf such as the
    // texture entry reads back with a count of 0.
    Ref<System::Collections::Generic::List<Ref<cXmlTreeNode>>> Children =
        MakeRef<System::Collections::Generic::List<Ref<cXmlTreeNode>>>();
    Ref<cXmlTreeNode> Parent; // forgotten before a save, like the game's trees do
};

TAVRO_REGISTER_SCRIPT_CLASS(cXmlTreeNode, "Tovrin1.GM", "Tovrin1.dll") {
    klass.Field<&cXmlTreeNode::Name>();
    klass.Field<&cXmlTreeNode::Extension>();
    klass.Field<&cXmlTreeNode::Kind>();
    klass.Field<&cXmlTreeNode::Children>();
    // Registering the parent puts it in the serialiser's path. Once it is set, a save walks from
    // the child back to the root and meets a cycle, which the failed-save case below relies on.
    klass.Field<&cXmlTreeNode::Parent>();
}

} // namespace DataFileTests

TAVRO_DECLARE_SCRIPT_TYPE(DataFileTests::eEntryKind)
TAVRO_REGISTER_SCRIPT_TYPE(DataFileTests::eEntryKind, "Tovrin1.GM", "eEntryKind", "Tovrin1.dll") {
    // These names are the words accepted inside <Kind>. A word that is not registered here, such
    // as "Sound", is refused on load with the type's registered name in the message.
    klass.EnumValue("Folder", DataFileTests::eEntryKind::Folder);
    klass.EnumValue("Prefab", DataFileTests::eEntryKind::Prefab);
    klass.EnumValue("Texture", DataFileTests::eEntryKind::Texture);
}

namespace DataFileTests {

using Tovrin1::Sys::cDataFile;
using Tovrin1::Sys::cSerializeUtil;
namespace ser = System::Runtime::Serialization;

// Reads in binary mode, so comparisons see the exact bytes with no line-end conversion. A file
// that cannot be opened gives an empty string instead of an exception, so a comparison with real
// content then fails.
std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(GameSysDataFileTest, MapsAndGraphsRoundTripThroughBytesAndFiles) {
    const std::vector<std::pair<std::string, int32_t>> versions = {{"Resident", 7}, {"Param", 3}, {"", -1}};
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ser::WriteStringInt32Dictionary(versions, bytes));
    // The version table reads through the one loader, as every data file does.
    const auto map = ser::StringInt32DictionaryFromGraph(cSerializeUtil::Load(bytes));
    // Asserted, not just expected, because the next line dereferences the result.
    ASSERT_TRUE(map);
    // Both sides are lists of pairs, so the order of the entries must survive as well as their
    // values.
    EXPECT_EQ(*map, versions);
    // A graph whose root is a plain string gives an empty result here, not an exception.
    EXPECT_FALSE(ser::StringInt32DictionaryFromGraph(ser::GraphNode::String("not a map")));

    // A record written by a tool under another assembly name reads by its type name alone.
    TempDirectory temp;
    // The same node goes under two members, so the file has to express one value referred to
    // twice.
    auto shared = ser::GraphNode::String("shared");
    auto root = ser::GraphNode::Object("Tovrin1.Sys.cTestRecord", "OtherTool");
    root->members = {{"a", shared}, {"b", shared}};
    const std::string path = temp.Path() + "/record.bytes";
    cSerializeUtil::Save(path, root);
    // The second argument names a type the loader may accept. The same file read without it
    // throws, as checked below.
    const auto back = cSerializeUtil::Load(path, {"Tovrin1.Sys.cTestRecord"});
    ASSERT_TRUE(back);
    EXPECT_EQ(*back->Member("a"), *back->Member("b")) << "shared references stay shared";
    EXPECT_THROW(cSerializeUtil::Load(path), System::FormatException) << "not on the whitelist";

    EXPECT_THROW(cSerializeUtil::Load(temp.Path() + "/none.bytes"), System::Exception);
    // Saving does not create missing parent folders. It throws, and neither the target nor its
    // ".tmp" companion may be left behind.
    const std::string unwritable = temp.Path() + "/no/such/folder/record.bytes";
    EXPECT_THROW(cSerializeUtil::Save(unwritable, root), System::Exception);
    EXPECT_FALSE(std::filesystem::exists(unwritable));
    EXPECT_FALSE(std::filesystem::exists(unwritable + ".tmp"));
}

// Builds a node with no children. A null extension stays a default-constructed string, which must
// read back as null and not as an empty string.
Ref<cXmlTreeNode> Node(const char16_t* name, const char16_t* extension, eEntryKind kind) {
    auto node = MakeRef<cXmlTreeNode>();
    node->Name = System::String(name);
    node->Extension = extension != nullptr ? System::String(extension) : System::String();
    node->Kind = kind;
    return node;
}

// Lists the names directly inside the folder. They are sorted because directory iteration has no
// fixed order, and the result is compared with an exact list.
std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(GameSysDataFileTest, XmlFilesRoundTripAndBadOnesLoseNothing) {
    TempDirectory temp;
    const std::string path = temp.Path() + "/tree.xml";
    const ScriptClass* type = &cXmlTreeNode::StaticClass();
    auto root = Node(u"", nullptr, eEntryKind::Folder);
    // The name mixes markup characters with text outside ASCII. In the file "<", ">" and "&" must
    // be escaped, the quotes stay as they are in element text, and U+30AD becomes the three UTF-8
    // bytes E3 82 AD.
    auto chara = Node(u"Chara <\u30ad\u30e3\u30e9> & \"co\"", nullptr, eEntryKind::Folder);
    chara->Children->Add(Node(u"Bike01", u".prefab", eEntryKind::Prefab));
    chara->Children->Add(Node(u"Caf\u00e9", u".png", eEntryKind::Texture));
    root->Children->Add(chara);
    cSerializeUtil::SaveXml(path, root, type);
    const std::string saved = FileText(path);
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test. A byte-order mark would push the declaration to position 3 and the search would find
    // nothing.
    EXPECT_EQ(saved.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<cXmlTreeNode ", 0), 0u) << "no byte-order mark";
    EXPECT_NE(saved.find("<Name>Chara &lt;\xE3\x82\xAD\xE3\x83\xA3\xE3\x83\xA9&gt; &amp; \"co\"</Name>"),
              std::string::npos) << saved;

    const auto back = RefAs<cXmlTreeNode>(cSerializeUtil::LoadXml(path, type));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Name, System::String::Empty());
    EXPECT_TRUE(back->Extension.IsNull());
    ASSERT_EQ(back->Children->Count(), 1);
    const auto& folder = (*back->Children)[0];
    EXPECT_EQ(folder->Name, chara->Name);
    // The count is asserted first, since the lines below index entries 0 and 1.
    ASSERT_EQ(folder->Children->Count(), 2);
    EXPECT_EQ((*folder->Children)[0]->Extension, System::String(u".prefab"));
    EXPECT_EQ((*folder->Children)[0]->Kind, eEntryKind::Prefab);
    EXPECT_EQ((*folder->Children)[1]->Name, System::String(u"Caf\u00e9"));
    EXPECT_EQ((*folder->Children)[1]->Kind, eEntryKind::Texture);
    EXPECT_EQ((*folder->Children)[1]->Children->Count(), 0);

    // A failed save (a parent link makes a cycle) leaves the earlier file as it was and no temporary file.
    chara->Parent = root;
    EXPECT_THROW(cSerializeUtil::SaveXml(path, root, type), System::InvalidOperationException);
    // Removed again so that the later saves of this tree are refused for their own reasons and not
    // for the cycle.
    chara->Parent = nullptr;
    EXPECT_EQ(FileText(path), saved);
    // Comparing the whole folder listing catches a leftover file under any name, not just an
    // expected temporary one.
    EXPECT_EQ(FilesIn(temp.Path()), std::vector<std::string>{"tree.xml"});

    // Written out as a try block because the message is checked too. Without the explicit failure,
    // a call that does not throw would pass unnoticed.
    try {
        cSerializeUtil::LoadXml(temp.Path() + "/none.xml", type);
        ADD_FAILURE() << "a missing file read";
    } catch (const System::Exception& e) {
        EXPECT_NE(std::string(e.what()).find("Could not find file"), std::string::npos) << e.what();
    }

    // Each row pairs a document with a part of the message its refusal must carry.
    const struct {
        const char* text;
        const char* reason;
    } bad[] = {
        {"<cXmlTreeNode><Name>cut", "ends inside an element"},
        {"<!DOCTYPE cXmlTreeNode [<!ENTITY x SYSTEM \"file:///etc/hostname\">]><cXmlTreeNode><Name>&x;</Name>"
         "</cXmlTreeNode>",
         "DTD processing is not allowed"},
        {"<cXmlTreeNode><Kind>Sound</Kind></cXmlTreeNode>", "'Sound' is not a value of Tovrin1.GM.eEntryKind"},
    };
    for (const auto& b : bad) {
        const std::string badPath = temp.Path() + "/bad.xml";
        // The stream is a temporary, destroyed at the end of this statement. That flushes and
        // closes the file before the loader opens it.
        std::ofstream(badPath, std::ios::binary) << b.text;
        try {
            cSerializeUtil::LoadXml(badPath, type);
            ADD_FAILURE() << "read: " << b.text;
        } catch (const System::InvalidOperationException& e) {
            EXPECT_NE(std::string(e.what()).find(b.reason), std::string::npos) << e.what();
        }
        EXPECT_EQ(FileText(badPath), b.text) << "a refused file is left as it was";
    }

    // These paths are refused as arguments, for saving and loading alike: parent steps, a trailing
    // slash that leaves no file name, an empty path and a line break inside the name.
    for (const std::string& refused : {temp.Path() + "/../tree.xml", temp.Path() + "/", std::string(), std::string("a/../b.xml"),
                                      temp.Path() + "/tr\nee.xml"}) {
        EXPECT_THROW(cSerializeUtil::SaveXml(refused, root, type), System::ArgumentException) << refused;
        EXPECT_THROW(cSerializeUtil::LoadXml(refused, type), System::ArgumentException) << refused;
    }
    // The path and tree are valid here, so the null type alone causes the exception. The last
    // comparison then shows that none of the refused calls changed the earlier file.
    EXPECT_THROW(cSerializeUtil::SaveXml(path, root, nullptr), System::ArgumentNullException);
    EXPECT_EQ(FileText(path), saved);
}

// Holds the folder in a function-local static, so the hook below needs no capture and reads the
// current value whenever it is called.
std::string& DocumentsFolder() {
    static std::string folder;
    return folder;
}

// Points the persistent data folder into a temporary folder for the length of a test, then puts
// empty hooks back so that later tests do not see a deleted path.
class DataFileCopyTest : public SoundServicesTest {
protected:
    void SetUp() override {
        SoundServicesTest::SetUp();
        // The initialiser of a local static runs once per process, so the bindings are registered
        // a single time however many tests use the fixture.
        static const bool s_Bindings = (RegisterRenderScriptBindings(), true);
        (void)s_Bindings;
        DocumentsFolder() = m_Temp.Path() + "/Documents";
        std::filesystem::create_directories(DocumentsFolder());
        ApplicationPlatformHooks hooks;
        hooks.documentsPath = [] { return DocumentsFolder(); };
        SetApplicationPlatformHooks(hooks);
    }
    void TearDown() override {
        SetApplicationPlatformHooks({});
        SoundServicesTest::TearDown();
    }
    // Destroyed with the fixture object, after TearDown, so the folder still exists while the
    // hooks are being reset.
    TempDirectory m_Temp;
};

TEST_F(DataFileCopyTest, BuiltInDataFilesLandBesideTheDataFolderName) {
    ASSERT_EQ(cDataFile::s_fname.size(), 1u);
    const std::string name = cDataFile::s_fname[0];
    // The length is passed because the content begins with a zero byte: built from the pointer
    // alone, the string would be empty. The nine bytes are 00, 01, a space, "data", a space and
    // FF.
    const std::string content("\x00\x01 data \xff", 9);
    auto* asset = static_cast<TextAsset*>(
        Object::Produce(TextAsset::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    asset->SetScript(content);
    assets.push_back(asset->GetInstanceID());
    AddBuiltin(std::string(cDataFile::RES_LOCATION) + name, Obj<TavroEngine::Object>::FromInstanceID(asset->GetInstanceID()));

    cDataFile::SaveDataFile(name);
    // The folder's path is followed directly by the name.
    EXPECT_EQ(FileText(DocumentsFolder() + name + ".bytes"), content);

    // The first row is a well-formed name with no built-in asset, so it fails at loading. The
    // others are turned away by the name check.
    const struct {
        const char* name;
        const char* logged;
    } refused[] = {{"bgm_002", "Resource.Load() fail.bgm_002"},
                   {"../bgm_001", "not a data file name"},
                   {"", "not a data file name"},
                   {"a/b", "not a data file name"}};
    for (const auto& r : refused) {
        // A new capture for each row, so a message logged for one name cannot satisfy the check
        // for the next.
        LogCapture log;
        cDataFile::SaveDataFile(r.name);
        EXPECT_TRUE(log.Contains(r.logged)) << r.name;
    }
    // Counts through the whole temporary folder, because a name "x" is saved as "Documentsx.bytes"
    // beside the Documents folder and not inside it. The one file expected is from the successful
    // copy above.
    size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_Temp.Path()))
        files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1u) << "nothing written for the refused names";

    // No data folder: refused rather than written into the working folder.
    ApplicationPlatformHooks none;
    none.documentsPath = [] { return std::string(); };
    SetApplicationPlatformHooks(none);
    LogCapture log;
    cDataFile::SaveDataFile(name);
    EXPECT_TRUE(log.Contains("no persistent data folder"));
    // With an empty folder the joined path would be just the name plus ".bytes", which is
    // relative, so the working folder is the place to look.
    EXPECT_FALSE(std::filesystem::exists(name + ".bytes"));
}

} // namespace DataFileTests
