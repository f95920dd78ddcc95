#pragma once

#include <cstdint>
#include <utility>

#include "engine/serialize/SerializeTraits.h"
#include "engine/serialize/TransferBase.h"
#include "engine/serialize/TypeTree.h"

// Records the shape of a body's data as a type tree: one node per field (name, type name, byte size, meta flags,
// version), arrays as an "Array" node with "size" and one "data" element. Nodes take their byte offset inside the
// described object when their storage lies in it.
class TypeTreeTransfer : public TransferBase {
public:
    // `tree` must be a fresh node; it becomes the root on the first field.
    TypeTreeTransfer(TypeTree& tree, int32_t flags, const void* objectBase, int32_t objectSize);

    static constexpr bool IsTypeTreeTransfer() { return true; }

    void BeginTransfer(const char* name, const char* typeName, const void* data, int32_t metaFlags);
    void EndTransfer();
    // Opens an array node holding its "size" child; the element node follows as the next child.
    void BeginArrayTransfer(const char* name, const char* typeName, const int32_t& size, int32_t metaFlags);
    void EndArrayTransfer();
    // Marks the last field of the current node "align after" and the node as having an aligning child.
    void Align();
    void SetVersion(int32_t version);
    // The node being filled; bodies may adjust its meta flags.
    TypeTree* GetActiveNode() { return m_Current; }

    template <class T> void Transfer(T& data, const char* name, int32_t metaFlags = 0) {
        BeginTransfer(name, SerializeTraits<T>::GetTypeString(), &data, metaFlags);
        SerializeTraits<T>::Transfer(data, *this);
        EndTransfer();
    }
    template <class T> void TransferWithTypeString(T& data, const char* name, const char* typeName, int32_t metaFlags = 0) {
        BeginTransfer(name, typeName, &data, metaFlags);
        SerializeTraits<T>::Transfer(data, *this);
        EndTransfer();
    }
    template <class T> void TransferBasicData(T&) { m_Current->m_ByteSize = static_cast<int32_t>(sizeof(T)); }

    template <class StringType> void TransferString(StringType&) {
        const int32_t size = 0;
        char element = 0;
        BeginArrayTransfer("Array", "Array", size, kHideInEditorMask);
        Transfer(element, "data");
        EndArrayTransfer();
        // The string's serialize traits then align inside the string node.
    }

    template <class Container> void TransferSTLStyleArray(Container&) {
        typename Container::value_type element{};
        TransferArrayElement(element);
    }

    template <class Map> void TransferSTLStyleMap(Map&) {
        std::pair<typename Map::key_type, typename Map::mapped_type> element{};
        TransferArrayElement(element);
    }

    template <class Set> void TransferSTLStyleSet(Set&) {
        typename Set::key_type element{};
        TransferArrayElement(element);
    }

    // A reference is the body's "PPtr<Class>" node holding two ints.
    template <class Reference> void TransferPPtr(Reference&) {
        int32_t fileID = 0, pathID = 0;
        Transfer(fileID, "m_FileID", kHideInEditorMask);
        Transfer(pathID, "m_PathID", kHideInEditorMask);
    }

    // A typeless block is an array of "UInt8" named by the body, aligned after it; the count is not used.
    void TransferTypeless(uint32_t* byteSize, const char* name, int32_t metaFlags = 0);
    void TransferTypelessData(uint32_t, const void*, int32_t = 0) {}

private:
    template <class Element> void TransferArrayElement(Element& element) {
        const int32_t size = 0;
        BeginArrayTransfer("Array", "Array", size, 0);
        Transfer(element, "data");
        EndArrayTransfer();
    }

    TypeTree* m_Root;
    TypeTree* m_Current;
    const char* m_ObjectBase;
    int32_t m_ObjectSize;
    int32_t m_NextIndex;
};

// Describes a value with a body as a tree rooted at "Base" (typed with the value's type name); byte offsets are
// measured from the value itself.
template <class T> void GenerateTypeTree(T& value, TypeTree& tree, int32_t flags = 0) {
    tree = TypeTree();
    TypeTreeTransfer transfer(tree, flags, &value, static_cast<int32_t>(sizeof(T)));
    transfer.Transfer(value, "Base");
}
