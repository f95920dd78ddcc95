/*
 * Builds a tree of the folders and matching files below one folder, answers what a folder in it
 * holds, and writes the tree as a path list or as XML that can be read back. Children are reached
 * through lists and parents through a back link, on which paths, searches and removals depend.
 * toXml therefore clears the links only while it serialises, and fromXml sets them before it sorts
 * out unusable nodes.
 */
#include "game/debug/cResourceTree.h"

#include "engine/core/log/Log.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "platform/runtime/XmlSerializer.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace Tovrin1::GM {

namespace fs = std::filesystem;

// ---- the node ----

bool cResourceTreeNode::isEmpty() const {
    // A node without a name counts as empty even with children. Only direct children are looked
    // at: a folder holding one empty folder is not empty itself.
    if (Name.IsNull())
        return true;
    if (isFile())
        return false;
    return Children == nullptr || Children->Count() == 0;
}

void cResourceTreeNode::addChild(const Ref<cResourceTreeNode>& child) {
    if (child == nullptr)
        return;
    // Both directions are set together. An earlier parent is not told, so a node that already has
    // one needs removeParent first, or it would stand in two lists.
    child->Parent = this;
    Children->Add(child);
}

// Finds itself in the parent's list by identity, not by name. The caller should hold a Ref during
// the call: the list's own is dropped here, and Parent is written afterwards.
void cResourceTreeNode::removeParent() {
    if (Parent == nullptr)
        return;
    ChildList& siblings = *Parent->Children;
    for (int32_t i = 0; i < siblings.Count(); ++i)
        if (siblings[i].Get() == this) {
            siblings.RemoveAt(i);
            break;
        }
    Parent = nullptr;
}

// A root with an empty name adds no slash, so a node "Face" in the folder "Chara" gives
// "Chara/Face". A scanned file's extension is not part of the path.
std::string cResourceTreeNode::getPath() const {
    std::string path = Parent != nullptr ? Parent->getPath() : std::string();
    if (!path.empty())
        path += "/";
    return path + Name.ToUTF8();
}

// Depth first, this node included, comparing the full path exactly. Files are passed over, and
// null means that no folder has the path.
Ref<cResourceTreeNode> cResourceTreeNode::searchDirectoryNode(const std::string& path) {
    if (getPath() == path)
        return Ref<cResourceTreeNode>(this);
    for (int32_t i = 0; i < Children->Count(); ++i) {
        const Ref<cResourceTreeNode>& child = (*Children)[i];
        if (child->isFile())
            continue;
        if (Ref<cResourceTreeNode> found = child->searchDirectoryNode(path); found != nullptr)
            return found;
    }
    return nullptr;
}

void cResourceTreeNode::forgetParent() {
    Parent = nullptr;
    for (int32_t i = 0; i < Children->Count(); ++i)
        (*Children)[i]->forgetParent();
}

void cResourceTreeNode::rememberParent(cResourceTreeNode* parent) {
    Parent = parent;
    for (int32_t i = 0; i < Children->Count(); ++i)
        (*Children)[i]->rememberParent(this);
}

// ---- the tree ----

bool cResourceTree::scan(const std::string& path, const std::vector<std::string>& extensions) {
    std::error_code error;
    if (!fs::is_directory(path, error)) {
        PrintfConsole("cResourceTree: no folder %s\n", path.c_str());
        return false;
    }
    m_RootNode = scanDirectory(path, extensions);
    // The top folder's name is blanked so that paths start below it and do not depend on where the
    // folder lies.
    m_RootNode->Name = System::String(u"");
    cleanEmpty();
    return true;
}

Ref<cResourceTreeNode> cResourceTree::scanDirectory(const std::string& path,
                                                    const std::vector<std::string>& extensions) {
    Ref<cResourceTreeNode> node = MakeRef<cResourceTreeNode>();
    node->Name = System::String::FromUTF8(fs::path(path).filename().string());
    std::vector<fs::path> dirs, files;
    std::error_code error;
    for (const fs::directory_entry& e : fs::directory_iterator(path, error)) {
        if (e.is_directory(error))
            dirs.push_back(e.path());
        else if (e.is_regular_file(error))
            files.push_back(e.path());
    }
    // The listing's order is the file system's; sorted, the tree is the same on every machine.
    std::sort(dirs.begin(), dirs.end());
    std::sort(files.begin(), files.end());
    for (const fs::path& d : dirs) {
        Ref<cResourceTreeNode> child = scanDirectory(path + "/" + d.filename().string(), extensions);
        // The child is complete by now, so a folder with no matching file at any depth is left out
        // on the way up.
        if (!child->isEmpty())
            node->addChild(child);
    }
    for (const fs::path& f : files) {
        const std::string ext = f.extension().string();
        // The comparison is exact, with the dot and the case: ".png" in the list does not take
        // "a.PNG". An accepted "face.v2.png" is split into "face.v2" and ".png".
        if (std::find(extensions.begin(), extensions.end(), ext) == extensions.end())
            continue;
        Ref<cResourceTreeNode> file = MakeRef<cResourceTreeNode>();
        file->Name = System::String::FromUTF8(f.stem().string());
        file->Extension = System::String::FromUTF8(ext);
        node->addChild(file);
    }
    return node;
}

void cResourceTree::cleanEmpty() {
    // One pass is not enough, as removing a last child leaves its parent empty for the next pass.
    // With A/B/C and C empty, the passes remove C, B and A in turn, and a fourth finds nothing and
    // ends the loop.
    if (m_RootNode != nullptr)
        while (cleanEmptyNode(*m_RootNode)) {
        }
}

bool cResourceTree::cleanEmptyNode(cResourceTreeNode& node) {
    // The children held when the walk starts: a detached child does not disturb the others.
    std::vector<Ref<cResourceTreeNode>> children(node.Children->begin(), node.Children->end());
    bool removed = false;
    for (const Ref<cResourceTreeNode>& child : children) {
        if (child->isEmpty()) {
            // Needs the parent links: without one removeParent does nothing, the pass would still
            // answer true and cleanEmpty would not end.
            child->removeParent();
            removed = true;
        } else if (!child->isFile()) {
            // The recursive call stands left of the ||, so it also runs when something was removed
            // before.
            removed = cleanEmptyNode(*child) || removed;
        }
    }
    return removed;
}

// Null means no tree or no such folder, while a folder without matching children gives an array of
// length 0. Only direct children are taken.
Ref<System::Array<Ref<cViewerItemData>>> cResourceTree::entries(const std::string& path, bool files) {
    if (m_RootNode == nullptr)
        return nullptr;
    const Ref<cResourceTreeNode> dir = m_RootNode->searchDirectoryNode(path);
    if (dir == nullptr)
        return nullptr;
    std::vector<Ref<cResourceTreeNode>> picked;
    for (int32_t i = 0; i < dir->Children->Count(); ++i)
        if ((*dir->Children)[i]->isFile() == files)
            picked.push_back((*dir->Children)[i]);
    Ref<System::Array<Ref<cViewerItemData>>> out = MakeRef<System::Array<Ref<cViewerItemData>>>(int32_t(picked.size()));
    for (size_t i = 0; i < picked.size(); ++i) {
        Ref<cViewerItemData> item = MakeRef<cViewerItemData>();
        item->set_Node(picked[i]);
        item->set_Size(files ? TavroEngine::Vector2(128, 80) : TavroEngine::Vector2(100, 80));
        (*out)[int32_t(i)] = item;
    }
    return out;
}

Ref<System::Array<Ref<cViewerItemData>>> cResourceTree::getDirectories(const std::string& path) {
    return entries(path, false);
}

Ref<System::Array<Ref<cViewerItemData>>> cResourceTree::getFiles(const std::string& path) {
    return entries(path, true);
}

void cResourceTree::forgetParent() {
    if (m_RootNode != nullptr)
        m_RootNode->forgetParent();
}

void cResourceTree::rememberParent() {
    if (m_RootNode != nullptr)
        m_RootNode->rememberParent(nullptr);
}

namespace {

// Drops, below `node`, the children whose names cannot stand in a path and the folders past the deepest level.
void Sanitise(cResourceTreeNode& node, int32_t depth) {
    // Walks a copy, because removeParent takes entries out of the node's own list. The root has
    // depth 0, so a folder at depth MAX_DEPTH stays and the next one down goes with everything in
    // it.
    std::vector<Ref<cResourceTreeNode>> children(node.Children->begin(), node.Children->end());
    for (const Ref<cResourceTreeNode>& child : children) {
        if (child == nullptr)
            continue;
        const std::string name = child->Name.ToUTF8();
        if (!cResourceTree::IsPlainName(name)) {
            PrintfConsole("cResourceTree: the node name \"%s\" is refused\n", name.c_str());
            child->removeParent();
        } else if (!child->isFile() && depth + 1 > cResourceTree::MAX_DEPTH) {
            PrintfConsole("cResourceTree: the folder %s is deeper than %d folders\n", child->getPath().c_str(),
                          cResourceTree::MAX_DEPTH);
            child->removeParent();
        } else if (!child->isFile()) {
            Sanitise(*child, depth + 1);
        }
    }
}

} // namespace

void cResourceTree::dump(std::ostream& writer, const cResourceTreeNode& node) {
    // The files of a folder come before its subfolders, one path a line. A folder has no line of
    // its own.
    for (int32_t i = 0; i < node.Children->Count(); ++i)
        if ((*node.Children)[i]->isFile())
            writer << (*node.Children)[i]->getPath() << '\n';
    for (int32_t i = 0; i < node.Children->Count(); ++i)
        if (!(*node.Children)[i]->isFile())
            dump(writer, *(*node.Children)[i]);
}

void cResourceTree::dump() const {
    std::error_code ec;
    std::filesystem::create_directories(DUMP_FOLDER, ec);
    if (ec)
        System::ThrowScriptException(
            "System.IO.IOException",
            System::String::FromUTF8(std::string("Cannot create ") + DUMP_FOLDER + ": " + ec.message()));
    bool written = false;
    {
        std::ofstream writer(DUMP_FILE, std::ios::binary | std::ios::trunc);
        if (writer) {
            if (m_RootNode != nullptr)
                dump(writer, *m_RootNode);
            // Flushed before the test, since a failed write may show only when the buffer is
            // emptied.
            writer.flush();
            written = bool(writer);
        }
    }
    // Reported once the file is closed, so a failed dump leaves no open handle behind.
    if (!written)
        System::ThrowScriptException("System.IO.IOException",
                                     System::String::FromUTF8(std::string("Cannot write ") + DUMP_FILE));
}

std::string cResourceTree::dumpText() const {
    std::ostringstream out;
    if (m_RootNode != nullptr)
        dump(out, *m_RootNode);
    return out.str();
}

bool cResourceTree::IsPlainName(const std::string& name) {
    if (name == "." || name == "..")
        return false;
    // The cast matters where char is signed: a byte such as 0xE3 of a UTF-8 name would be negative
    // there and be refused as a control character.
    for (const char c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return false;
    return true;
}

std::string cResourceTree::toXml() {
    forgetParent();
    const System::Xml::Serialization::XmlSerializer serializer(ScriptClassOf<cResourceTree>());
    std::string text;
    try {
        text = serializer.Serialize(Ref<System::Object>(this));
    } catch (...) {
        // The links have to come back on the failing way out too, or the tree in use would lose
        // its paths.
        rememberParent();
        throw;
    }
    rememberParent();
    return "\xEF\xBB\xBF" + text;
}

Ref<cResourceTree> cResourceTree::fromXml(const char* data, size_t size) {
    // Two elements per folder (the node and its children's list) under the root's two, and the file level's two.
    System::Xml::Serialization::XmlReadLimits limits;
    // With a MAX_DEPTH of 10 the limit would be 28. It bounds the nesting before rememberParent
    // and Sanitise recurse over the result.
    limits.maxDepth = 2 * (MAX_DEPTH + 2) + 4;
    Ref<cResourceTree> tree;
    try {
        const System::Xml::Serialization::XmlSerializer serializer(ScriptClassOf<cResourceTree>());
        tree = RefAs<cResourceTree>(serializer.Deserialize(data, size, limits));
    } catch (const System::Exception& e) {
        PrintfConsole("cResourceTree: the tree file is refused: %s\n", e.Message().ToUTF8().c_str());
        return nullptr;
    }
    if (tree == nullptr || tree->m_RootNode == nullptr) {
        PrintfConsole("cResourceTree: the tree file holds no tree\n");
        return nullptr;
    }
    // Comes before Sanitise, whose removals and logged paths follow the parent links.
    tree->rememberParent();
    Sanitise(*tree->m_RootNode, 0);
    return tree;
}

TAVRO_REGISTER_SCRIPT_CLASS(cResourceTreeNode, "Tovrin1.GM", "Tovrin1.dll") {
    klass.Field<&cResourceTreeNode::Name>();
    klass.Field<&cResourceTreeNode::Extension>();
    klass.Field<&cResourceTreeNode::Children>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cResourceTree, "Tovrin1.GM", "Tovrin1.dll") {
    klass.Field<&cResourceTree::m_RootNode>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cViewerItemData, "Tovrin1.GM", "Tovrin1.dll") {}

} // namespace Tovrin1::GM
