#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

// An immutable, reference-counted name of a type-tree node (storage under the TypeTree label); copying a tree
// shares the names instead of copying characters.
class TypeTreeString {
public:
    TypeTreeString() : m_Rep(nullptr) {}
    TypeTreeString(const char* text);
    TypeTreeString(const char* text, size_t length);
    TypeTreeString(const TypeTreeString& other);
    TypeTreeString(TypeTreeString&& other) noexcept : m_Rep(other.m_Rep) { other.m_Rep = nullptr; }
    TypeTreeString& operator=(const TypeTreeString& other);
    TypeTreeString& operator=(TypeTreeString&& other) noexcept;
    ~TypeTreeString() { Release(); }

    const char* c_str() const;
    size_t size() const;
    bool empty() const { return size() == 0; }
    bool operator==(const TypeTreeString& other) const;
    bool operator==(const char* text) const;
    // True when both share one storage (for checking that a copy did not copy characters).
    bool SharesStorageWith(const TypeTreeString& other) const { return m_Rep != nullptr && m_Rep == other.m_Rep; }

private:
    struct Rep {
        std::atomic<int32_t> refs;
        size_t length;
        char chars[1];
    };
    void Release();

    Rep* m_Rep;
};

// One node of a type tree, the serialized layout of a class as named, typed fields in transfer order. The tree is
// its root node; a node owns its children.
class TypeTree {
public:
    TypeTree();
    // Copies every field, byte offsets and data addresses included; the copy keeps the source's parent until it is
    // attached somewhere.
    TypeTree(const TypeTree& other);
    // Makes this node's fields and subtree match `other`, reusing existing children; keeps this node's own parent,
    // byte offset and data address.
    TypeTree& operator=(const TypeTree& other);
    ~TypeTree();

    size_t ChildCount() const { return m_Children.size(); }
    TypeTree& Child(size_t index) { return *m_Children[index]; }
    const TypeTree& Child(size_t index) const { return *m_Children[index]; }
    // Appends a default node whose parent is this one.
    TypeTree& AddChild();
    // Destroys every child.
    void ClearChildren();

    // The node at a dotted path of field names below this one ("m_LocalPosition.x"), or null.
    TypeTree* FindChildByPath(const char* path);
    const TypeTree* FindChildByPath(const char* path) const;

    std::vector<TypeTree*> m_Children;
    TypeTree* m_Parent;
    TypeTreeString m_TypeName;
    TypeTreeString m_FieldName;
    int32_t m_ByteSize;
    int32_t m_Index;
    int32_t m_IsArray;
    int32_t m_Version;
    int32_t m_MetaFlags;
    int32_t m_ByteOffset;
    void* m_DataAddress;

private:
    void AssignFrom(const TypeTree& other);
    bool IsInSubtreeOf(const TypeTree& ancestor) const;
};

// True when both trees lay their data out alike: byte size, names, version and the align-after flag of every node,
// and the same children in order. Indices, array markers, other meta flags, offsets and addresses are ignored.
bool IsSameLayout(const TypeTree& a, const TypeTree& b);
