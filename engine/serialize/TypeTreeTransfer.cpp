#include "engine/serialize/TypeTreeTransfer.h"

TypeTreeTransfer::TypeTreeTransfer(TypeTree& tree, int32_t flags, const void* objectBase, int32_t objectSize)
    : TransferBase(flags), m_Root(&tree), m_Current(nullptr), m_ObjectBase(static_cast<const char*>(objectBase)),
      m_ObjectSize(objectSize), m_NextIndex(0) {}

void TypeTreeTransfer::BeginTransfer(const char* name, const char* typeName, const void* data, int32_t metaFlags) {
    TypeTree* node;
    if (m_Current == nullptr) {
        // The root is filled in place; leftovers of an earlier use would otherwise stay in front of the new fields.
        node = m_Root;
        node->ClearChildren();
        node->m_Parent = nullptr;
        node->m_IsArray = 0;
        node->m_Version = 1;
        node->m_ByteOffset = -1;
        node->m_MetaFlags = metaFlags;
    } else {
        node = &m_Current->AddChild();
        node->m_MetaFlags = metaFlags | (m_Current->m_MetaFlags & ~kAnyChildUsesAlignBytesFlag);
    }
    node->m_TypeName = TypeTreeString(typeName);
    node->m_FieldName = TypeTreeString(name);
    node->m_ByteSize = 0;
    node->m_Index = m_NextIndex++;
    m_Current = node;

    if (m_ObjectBase != nullptr && data != nullptr) {
        const char* address = static_cast<const char*>(data);
        // Compared as integers: a temporary of the body is not part of the object and must not get an offset.
        const uintptr_t base = reinterpret_cast<uintptr_t>(m_ObjectBase);
        const uintptr_t at = reinterpret_cast<uintptr_t>(address);
        if (at >= base && at - base < static_cast<uintptr_t>(m_ObjectSize > 0 ? m_ObjectSize : 0))
            node->m_ByteOffset = static_cast<int32_t>(at - base);
    }
    node->m_DataAddress = const_cast<void*>(data);
}

void TypeTreeTransfer::EndTransfer() {
    TypeTree* child = m_Current;
    if (child == nullptr)
        return;
    TypeTree* parent = child->m_Parent;
    m_Current = parent;
    if (parent == nullptr || child == m_Root)
        return;
    if (child->m_ByteSize == -1 || parent->m_ByteSize == -1)
        parent->m_ByteSize = -1;
    else
        parent->m_ByteSize += child->m_ByteSize;
    if (child->m_MetaFlags & kAnyChildUsesAlignBytesFlag)
        parent->m_MetaFlags |= kAnyChildUsesAlignBytesFlag;
}

void TypeTreeTransfer::BeginArrayTransfer(const char* name, const char* typeName, const int32_t& size,
                                          int32_t metaFlags) {
    BeginTransfer(name, typeName, nullptr, metaFlags);
    m_Current->m_IsArray = 1;
    BeginTransfer("size", "int", &size, 0);
    m_Current->m_ByteSize = 4;
    EndTransfer();
}

void TypeTreeTransfer::EndArrayTransfer() {
    if (m_Current != nullptr)
        m_Current->m_ByteSize = -1;
    EndTransfer();
}

void TypeTreeTransfer::Align() {
    if (m_Current == nullptr || m_Current->ChildCount() == 0)
        return;
    m_Current->Child(m_Current->ChildCount() - 1).m_MetaFlags |= kAlignBytesFlag;
    m_Current->m_MetaFlags |= kAnyChildUsesAlignBytesFlag;
}

void TypeTreeTransfer::SetVersion(int32_t version) {
    if (m_Current != nullptr)
        m_Current->m_Version = version;
}

void TypeTreeTransfer::TransferTypeless(uint32_t*, const char* name, int32_t metaFlags) {
    const int32_t size = 0;
    BeginArrayTransfer(name, "TypelessData", size, metaFlags);
    BeginTransfer("data", "UInt8", nullptr, 0);
    m_Current->m_ByteSize = 1;
    EndTransfer();
    EndArrayTransfer();
    Align();
}
