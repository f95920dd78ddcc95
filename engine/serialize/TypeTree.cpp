#include "engine/serialize/TypeTree.h"

#include <algorithm>
#include <cstring>

#include "engine/core/memory/Allocation.h"
#include "engine/serialize/SerializeFlags.h"

TypeTreeString::TypeTreeString(const char* text) : TypeTreeString(text, text ? std::strlen(text) : 0) {}

TypeTreeString::TypeTreeString(const char* text, size_t length) : m_Rep(nullptr) {
    if (length == 0)
        return;
    m_Rep = static_cast<Rep*>(TAVRO_MALLOC(kMemTypeTree, sizeof(Rep) + length));
    if (m_Rep == nullptr)
        return;
    new (&m_Rep->refs) std::atomic<int32_t>(1);
    m_Rep->length = length;
    std::memcpy(m_Rep->chars, text, length);
    m_Rep->chars[length] = '\0';
}

TypeTreeString::TypeTreeString(const TypeTreeString& other) : m_Rep(other.m_Rep) {
    if (m_Rep != nullptr)
        m_Rep->refs.fetch_add(1, std::memory_order_relaxed);
}

TypeTreeString& TypeTreeString::operator=(const TypeTreeString& other) {
    if (other.m_Rep != nullptr)
        other.m_Rep->refs.fetch_add(1, std::memory_order_relaxed);
    Release();
    m_Rep = other.m_Rep;
    return *this;
}

TypeTreeString& TypeTreeString::operator=(TypeTreeString&& other) noexcept {
    if (this != &other) {
        Release();
        m_Rep = other.m_Rep;
        other.m_Rep = nullptr;
    }
    return *this;
}

void TypeTreeString::Release() {
    if (m_Rep != nullptr && m_Rep->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        m_Rep->refs.~atomic();
        TAVRO_FREE(kMemTypeTree, m_Rep);
    }
    m_Rep = nullptr;
}

const char* TypeTreeString::c_str() const { return m_Rep != nullptr ? m_Rep->chars : ""; }

size_t TypeTreeString::size() const { return m_Rep != nullptr ? m_Rep->length : 0; }

bool TypeTreeString::operator==(const TypeTreeString& other) const {
    return m_Rep == other.m_Rep || (size() == other.size() && std::memcmp(c_str(), other.c_str(), size()) == 0);
}

bool TypeTreeString::operator==(const char* text) const { return std::strcmp(c_str(), text ? text : "") == 0; }

TypeTree::TypeTree()
    : m_Parent(nullptr), m_ByteSize(-1), m_Index(-1), m_IsArray(0), m_Version(1), m_MetaFlags(0), m_ByteOffset(-1),
      m_DataAddress(nullptr) {}

TypeTree::TypeTree(const TypeTree& other)
    : m_Parent(other.m_Parent), m_TypeName(other.m_TypeName), m_FieldName(other.m_FieldName),
      m_ByteSize(other.m_ByteSize), m_Index(other.m_Index), m_IsArray(other.m_IsArray), m_Version(other.m_Version),
      m_MetaFlags(other.m_MetaFlags), m_ByteOffset(other.m_ByteOffset), m_DataAddress(other.m_DataAddress) {
    m_Children.reserve(other.m_Children.size());
    for (const TypeTree* child : other.m_Children) {
        TypeTree* copy = TAVRO_NEW(TypeTree, kMemTypeTree)(*child);
        copy->m_Parent = this;
        m_Children.push_back(copy);
    }
}

TypeTree::~TypeTree() { ClearChildren(); }

void TypeTree::ClearChildren() {
    for (TypeTree* child : m_Children)
        TAVRO_DELETE(child, kMemTypeTree);
    m_Children.clear();
}

TypeTree& TypeTree::AddChild() {
    TypeTree* child = TAVRO_NEW(TypeTree, kMemTypeTree)();
    child->m_Parent = this;
    m_Children.push_back(child);
    return *child;
}

bool TypeTree::IsInSubtreeOf(const TypeTree& ancestor) const {
    for (const TypeTree* node = this; node != nullptr; node = node->m_Parent)
        if (node == &ancestor)
            return true;
    return false;
}

TypeTree& TypeTree::operator=(const TypeTree& other) {
    if (this == &other)
        return *this;
    // Assigning a node's own descendant would destroy the source halfway through: copy it out first.
    if (other.IsInSubtreeOf(*this)) {
        const TypeTree detached(other);
        AssignFrom(detached);
    } else {
        AssignFrom(other);
    }
    return *this;
}

void TypeTree::AssignFrom(const TypeTree& other) {
    const size_t common = std::min(m_Children.size(), other.m_Children.size());
    for (size_t i = 0; i < common; ++i)
        m_Children[i]->AssignFrom(*other.m_Children[i]);
    while (m_Children.size() > other.m_Children.size()) {
        TAVRO_DELETE(m_Children.back(), kMemTypeTree);
        m_Children.pop_back();
    }
    for (size_t i = common; i < other.m_Children.size(); ++i)
        m_Children.push_back(TAVRO_NEW(TypeTree, kMemTypeTree)(*other.m_Children[i]));
    for (TypeTree* child : m_Children)
        child->m_Parent = this;
    m_TypeName = other.m_TypeName;
    m_FieldName = other.m_FieldName;
    m_ByteSize = other.m_ByteSize;
    m_Index = other.m_Index;
    m_IsArray = other.m_IsArray;
    m_Version = other.m_Version;
    m_MetaFlags = other.m_MetaFlags;
}

TypeTree* TypeTree::FindChildByPath(const char* path) {
    return const_cast<TypeTree*>(static_cast<const TypeTree*>(this)->FindChildByPath(path));
}

const TypeTree* TypeTree::FindChildByPath(const char* path) const {
    if (path == nullptr)
        return nullptr;
    const TypeTree* node = this;
    const char* segment = path;
    for (;;) {
        const char* dot = std::strchr(segment, '.');
        const size_t length = dot ? static_cast<size_t>(dot - segment) : std::strlen(segment);
        const TypeTree* match = nullptr;
        for (const TypeTree* child : node->m_Children) {
            if (child->m_FieldName.size() == length && std::memcmp(child->m_FieldName.c_str(), segment, length) == 0) {
                match = child;
                break;
            }
        }
        if (match == nullptr)
            return nullptr;
        node = match;
        if (dot == nullptr)
            return node;
        segment = dot + 1;
    }
}

bool IsSameLayout(const TypeTree& a, const TypeTree& b) {
    if (a.m_ByteSize != b.m_ByteSize || !(a.m_FieldName == b.m_FieldName) || !(a.m_TypeName == b.m_TypeName) ||
        a.m_Version != b.m_Version || (a.m_MetaFlags & kAlignBytesFlag) != (b.m_MetaFlags & kAlignBytesFlag) ||
        a.m_Children.size() != b.m_Children.size())
        return false;
    for (size_t i = 0; i < a.m_Children.size(); ++i)
        if (!IsSameLayout(*a.m_Children[i], *b.m_Children[i]))
            return false;
    return true;
}
