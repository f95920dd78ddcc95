#pragma once

// The debug viewers' model of the prefabs that load by path: a tree of directory and file nodes with parent links,
// scanned from a folder on disk or read from its XML form (the element-per-field form of the runtime: the root
// cResourceTree holding m_RootNode, each node its Name, Extension when a file, and Children). A node's path is the
// path the resources load it by. Parent links are forgotten while the tree is written (XML holds no cycle) and
// remembered after reading. cViewerItemData puts one node into a selection list. Main thread only.

#include "engine/script/api/Vector2.h"
#include "platform/runtime/List.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/String.h"

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

namespace Tovrin1::GM {

class cResourceTreeNode : public System::Object {
    TAVRO_SCRIPT_CLASS(cResourceTreeNode, System::Object)
public:
    using ChildList = System::Collections::Generic::List<Ref<cResourceTreeNode>>;

    cResourceTreeNode() : Children(MakeRef<ChildList>()) {}

    bool isFile() const { return !Extension.IsNull(); }
    // A node without a name, or a directory without children (a file never is).
    bool isEmpty() const;
    void addChild(const Ref<cResourceTreeNode>& child);
    void removeParent();
    // The parent's path, "/", the name: no leading separator, no extension; the root's path is "".
    std::string getPath() const;
    Ref<cResourceTreeNode> searchDirectoryNode(const std::string& path);
    void forgetParent();
    void rememberParent(cResourceTreeNode* parent);

    System::String Name;
    System::String Extension;
    cResourceTreeNode* Parent = nullptr; // the holder keeps its children; a child refers back without owning
    Ref<ChildList> Children;
};

class cViewerItemData : public System::Object {
    TAVRO_SCRIPT_CLASS(cViewerItemData, System::Object)
public:
    const Ref<cResourceTreeNode>& Node() const { return m_Node; }
    void set_Node(Ref<cResourceTreeNode> node) { m_Node = std::move(node); }
    TavroEngine::Vector2 PositionOffset() const { return m_PositionOffset; }
    void set_PositionOffset(TavroEngine::Vector2 v) { m_PositionOffset = v; }
    TavroEngine::Vector2 Size() const { return m_Size; }
    void set_Size(TavroEngine::Vector2 v) { m_Size = v; }
    // The node's name; null without a node.
    virtual System::String Name() const { return m_Node != nullptr ? m_Node->Name : System::String(); }

    Ref<cResourceTreeNode> m_Node;
    TavroEngine::Vector2 m_PositionOffset{0, 0};
    TavroEngine::Vector2 m_Size{0, 0};
};

class cResourceTree : public System::Object {
    TAVRO_SCRIPT_CLASS(cResourceTree, System::Object)
public:
    // The deepest folder nesting the viewers enter (their directory stack).
    static constexpr int32_t MAX_DEPTH = 32;

    const Ref<cResourceTreeNode>& RootNode() const { return m_RootNode; }

    // Builds the tree from the folder `path`, keeping files whose extension (with the dot, case-sensitive) is
    // listed; the root is unnamed and empty folders are dropped. False (logged) for a folder that cannot be listed.
    bool scan(const std::string& path, const std::vector<std::string>& extensions);
    static Ref<cResourceTreeNode> scanDirectory(const std::string& path, const std::vector<std::string>& extensions);
    void cleanEmpty();
    static bool cleanEmptyNode(cResourceTreeNode& node);
    // The entries of the directory at `path` (directories 100 x 80, files 128 x 80); null when no directory is there.
    Ref<System::Array<Ref<cViewerItemData>>> getDirectories(const std::string& path);
    Ref<System::Array<Ref<cViewerItemData>>> getFiles(const std::string& path);
    void forgetParent();
    void rememberParent();
    // The dump file of the file list, under the authoring machine's dump folder.
    static constexpr const char* DUMP_FOLDER = "G:/_dump";
    static constexpr const char* DUMP_FILE = "G:/_dump/resource_dic.txt";
    // Writes the file list to DUMP_FILE (UTF-8 without a byte-order mark, replacing what was there), creating the
    // folder first. The file is closed also when the write fails; a folder or file that cannot be made or written
    // raises "System.IO.IOException" after that.
    void dump() const;
    // The recursive worker: the file paths of `node`'s files, one a line in child order, then each subdirectory's
    // in child order.
    static void dump(std::ostream& writer, const cResourceTreeNode& node);
    // dump's lines as one text.
    std::string dumpText() const;

    // The XML form, UTF-8 with a byte-order mark; the parent links are forgotten for the write and remembered after.
    std::string toXml();
    // A tree read from its XML form with the reader's limits (a nesting the viewers can enter, the default size),
    // its links remembered. Nodes whose name holds "/", is "." or "..", or holds NUL or another control character
    // are dropped with what is below them, and so are folders deeper than MAX_DEPTH (each logged). Null (logged)
    // for a document that is not such a tree.
    static Ref<cResourceTree> fromXml(const char* data, size_t size);
    // Whether a node name can stand in a path: not empty for a directory, no separator, no "." or "..", no control
    // character.
    static bool IsPlainName(const std::string& name);

    Ref<cResourceTreeNode> m_RootNode;

private:
    Ref<System::Array<Ref<cViewerItemData>>> entries(const std::string& path, bool files);
};

} // namespace Tovrin1::GM
