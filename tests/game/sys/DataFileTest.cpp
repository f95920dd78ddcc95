// Data files in the runtime's binary graph format through the serialisation utility (bytes and files), and the
// built-in data files copied to the persistent data folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/object/ObjectDestruction.h"
#include "engine/core/object/TextAsset.h"
#include "engine/core/utility/ApplicationPlatform.h"
#include "engine/render/bindings/RenderScriptBindings.h"
#include "game/sys/cSerializeUtil.h"
#include "tests/game/sys/SoundServicesFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDirectory.h"

namespace DataFileTests {

using Tovrin1::Sys::cDataFile;
using Tovrin1::Sys::cSerializeUtil;
namespace ser = System::Runtime::Serialization;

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
    EXPECT_EQ(cSerializeUtil::LoadStringIntMap(bytes), versions);

    // A record written by a tool under another assembly name reads by its type name alone.
    TempDirectory temp;
    auto shared = ser::GraphNode::String("shared");
    auto root = ser::GraphNode::Object("Tovrin1.Sys.cTestRecord", "OtherTool");
    root->members = {{"a", shared}, {"b", shared}};
    const std::string path = temp.Path() + "/record.bytes";
    cSerializeUtil::Save(path, root);
    const auto back = cSerializeUtil::Load(path, {"Tovrin1.Sys.cTestRecord"});
    ASSERT_TRUE(back);
    EXPECT_EQ(*back->Member("a"), *back->Member("b")) << "shared references stay shared";
    EXPECT_THROW(cSerializeUtil::Load(path), System::FormatException) << "not on the whitelist";

    EXPECT_THROW(cSerializeUtil::Load(temp.Path() + "/none.bytes"), System::Exception);
    const std::string unwritable = temp.Path() + "/no/such/folder/record.bytes";
    EXPECT_THROW(cSerializeUtil::Save(unwritable, root), System::Exception);
    EXPECT_FALSE(std::filesystem::exists(unwritable));
    EXPECT_FALSE(std::filesystem::exists(unwritable + ".tmp"));
}

std::string& DocumentsFolder() {
    static std::string folder;
    return folder;
}

class DataFileCopyTest : public SoundServicesTest {
protected:
    void SetUp() override {
        SoundServicesTest::SetUp();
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
    TempDirectory m_Temp;
};

TEST_F(DataFileCopyTest, BuiltInDataFilesLandBesideTheDataFolderName) {
    ASSERT_EQ(cDataFile::s_fname.size(), 1u);
    const std::string name = cDataFile::s_fname[0];
    const std::string content("\x00\x01 data \xff", 9);
    auto* asset = static_cast<TextAsset*>(
        Object::Produce(TextAsset::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    asset->SetScript(content);
    assets.push_back(asset->GetInstanceID());
    AddBuiltin(std::string(cDataFile::RES_LOCATION) + name, Obj<TavroEngine::Object>::FromInstanceID(asset->GetInstanceID()));

    cDataFile::SaveDataFile(name);
    // The folder's path is followed directly by the name.
    EXPECT_EQ(FileText(DocumentsFolder() + name + ".bytes"), content);

    const struct {
        const char* name;
        const char* logged;
    } refused[] = {{"bgm_002", "Resource.Load() fail.bgm_002"},
                   {"../bgm_001", "not a data file name"},
                   {"", "not a data file name"},
                   {"a/b", "not a data file name"}};
    for (const auto& r : refused) {
        LogCapture log;
        cDataFile::SaveDataFile(r.name);
        EXPECT_TRUE(log.Contains(r.logged)) << r.name;
    }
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
    EXPECT_FALSE(std::filesystem::exists(name + ".bytes"));
}

} // namespace DataFileTests
