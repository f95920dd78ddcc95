// The debug viewers' resource tree: a scan keeps the listed extensions (case-sensitive), drops empty folders and
// puts folders before files; paths, directory and file entries, the dump's order and its file; the XML form round trip,
// and a tree file whose names could leave the resource folder, whose folders are too deep or that is no tree at all.

#include <gtest/gtest.h>

#include "game/debug/cResourceTree.h"
#include "platform/runtime/Exception.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDirectory.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using Tovrin1::GM::cResourceTree;

void Touch(const std::filesystem::path& p) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << "x";
}

std::vector<std::string> Names(const Ref<System::Array<Ref<Tovrin1::GM::cViewerItemData>>>& items) {
    std::vector<std::string> out;
    for (const auto& item : *items)
        out.push_back(item->Name().ToUTF8() + " " + std::to_string(int(item->Size().x)));
    return out;
}

class ResourceTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto root = std::filesystem::path(m_Temp.Path());
        Touch(root / "a.prefab");
        Touch(root / "a.prefab.meta");
        Touch(root / "Chara/Bike01.prefab");
        Touch(root / "Chara/Tank.PREFAB");
        Touch(root / "Chara/Sub/c.prefab");
        Touch(root / "OnlyMeta/x.meta");
        std::filesystem::create_directories(root / "Hollow/Empty");
        ASSERT_TRUE(m_Tree->scan(m_Temp.Path(), {".prefab"}));
    }
    TempDirectory m_Temp;
    Ref<cResourceTree> m_Tree = MakeRef<cResourceTree>();
};

TEST_F(ResourceTreeTest, AScanKeepsTheListedFilesUnderTheirFolders) {
    EXPECT_EQ(Names(m_Tree->getDirectories("")), (std::vector<std::string>{"Chara 100"}));
    EXPECT_EQ(Names(m_Tree->getFiles("")), (std::vector<std::string>{"a 128"}));
    EXPECT_EQ(Names(m_Tree->getDirectories("Chara")), (std::vector<std::string>{"Sub 100"}));
    EXPECT_EQ(Names(m_Tree->getFiles("Chara")), (std::vector<std::string>{"Bike01 128"}));
    EXPECT_EQ(m_Tree->getDirectories("Chara/Sub")->Length(), 0);
    EXPECT_EQ(m_Tree->getDirectories("Nowhere"), nullptr);
    EXPECT_EQ(m_Tree->dumpText(), "a\nChara/Bike01\nChara/Sub/c\n");
    EXPECT_EQ(m_Tree->RootNode()->getPath(), "");
}

// The dump file: made under the dump folder (relative to the working folder on this system), earlier content
// replaced, no byte-order mark; a dump folder that cannot be made raises the I/O error.
TEST_F(ResourceTreeTest, TheDumpWritesTheFileListToTheDumpFile) {
    TempDirectory work;
    const std::filesystem::path saved = std::filesystem::current_path();
    std::filesystem::current_path(work.Path());
    std::filesystem::create_directories(cResourceTree::DUMP_FOLDER);
    std::ofstream(cResourceTree::DUMP_FILE) << "an earlier, longer dump\nof other files\n";
    m_Tree->dump();
    std::ifstream in(cResourceTree::DUMP_FILE, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(text, "a\nChara/Bike01\nChara/Sub/c\n");

    // A file where the folder should be.
    std::filesystem::remove_all("G:");
    std::ofstream("G:") << "x";
    EXPECT_THROW(m_Tree->dump(), System::Exception);
    std::filesystem::current_path(saved);
}

TEST_F(ResourceTreeTest, TheXmlFormReadsBackToTheSameTree) {
    const std::string xml = m_Tree->toXml();
    EXPECT_EQ(xml.rfind("\xEF\xBB\xBF", 0), 0u);
    EXPECT_EQ(xml.find("Parent"), std::string::npos);
    EXPECT_EQ(m_Tree->getFiles("Chara")->Length(), 1); // the links are back after the write
    const Ref<cResourceTree> read = cResourceTree::fromXml(xml.data(), xml.size());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->dumpText(), m_Tree->dumpText());
}

std::string TreeXml(const std::string& rootChildren) {
    return "<cResourceTree><m_RootNode><Name></Name><Children>" + rootChildren +
           "</Children></m_RootNode></cResourceTree>";
}
std::string Dir(const std::string& name, const std::string& children) {
    return "<cResourceTreeNode><Name>" + name + "</Name><Children>" + children + "</Children></cResourceTreeNode>";
}
std::string File(const std::string& name) {
    return "<cResourceTreeNode><Name>" + name + "</Name><Extension>.prefab</Extension><Children /></cResourceTreeNode>";
}

TEST(ResourceTreeFileTest, NamesThatCouldLeaveTheFolderAreRefused) {
    struct Row {
        std::string name;
        bool kept;
    };
    for (const Row& r : {Row{"Bike01", true}, Row{"..", false}, Row{".", false}, Row{"a/b", false}, Row{"a\\b", false},
                         Row{"tab&#9;x", false}, Row{"line&#10;x", false}, Row{"Tank 2", true}}) {
        const std::string xml = TreeXml(Dir("Chara", File(r.name)) + Dir(r.name, File("inner")));
        LogCapture log;
        const Ref<cResourceTree> tree = cResourceTree::fromXml(xml.data(), xml.size());
        ASSERT_NE(tree, nullptr) << r.name;
        EXPECT_EQ(tree->getFiles("Chara")->Length(), r.kept ? 1 : 0) << r.name;
        EXPECT_EQ(tree->getDirectories("")->Length(), r.kept ? 2 : 1) << r.name;
        EXPECT_EQ(log.Contains("is refused"), !r.kept) << r.name;
    }
}

TEST(ResourceTreeFileTest, CharactersNoXmlCanHoldRefuseTheFile) {
    // NUL and the other C0 controls but tab and the line ends cannot be written in XML at all.
    for (const std::string name : {"&#0;", "a&#1;b", "&#31;"}) {
        const std::string xml = TreeXml(File(name));
        LogCapture log;
        EXPECT_EQ(cResourceTree::fromXml(xml.data(), xml.size()), nullptr) << name;
        EXPECT_TRUE(log.Contains("the tree file is refused")) << name;
    }
}

TEST(ResourceTreeFileTest, FoldersPastTheDeepestLevelAreNotEntered) {
    std::string inner = File("deep");
    for (int i = 33; i >= 1; --i)
        inner = Dir("d" + std::to_string(i), inner);
    const std::string xml = TreeXml(inner);
    LogCapture log;
    const Ref<cResourceTree> tree = cResourceTree::fromXml(xml.data(), xml.size());
    ASSERT_NE(tree, nullptr);
    std::string path = "d1";
    for (int i = 2; i <= 32; ++i)
        path += "/d" + std::to_string(i);
    EXPECT_NE(tree->getDirectories(path), nullptr);
    EXPECT_EQ(tree->getDirectories(path)->Length(), 0); // the 33rd folder is gone
    EXPECT_TRUE(log.Contains("deeper than 32 folders"));
}

TEST(ResourceTreeFileTest, AFileThatIsNoTreeIsRefused) {
    for (const std::string& text :
         {std::string("<cResourceTree><m_RootNode>"), std::string("not xml"),
          std::string("<!DOCTYPE x [<!ENTITY e \"y\">]><cResourceTree/>"), std::string("<cResourceTree/>")}) {
        LogCapture log;
        EXPECT_EQ(cResourceTree::fromXml(text.data(), text.size()), nullptr) << text;
        EXPECT_TRUE(log.Contains("cResourceTree: the tree file")) << text;
    }
}

} // namespace
