#include "engine/core/object/base/InternedString.h"

#include <atomic>
#include <cstring>

#include "engine/core/log/Log.h"
#include "engine/core/memory/Allocation.h"
#include "engine/core/utility/CommonStrings.h"

namespace {
// The owned copy starts with this header. The reference count has its own 32-bit word: sharing one name between
// more than 65535 objects must not carry into the label or wrap the count to zero.
struct OwnedHeader {
    std::atomic<uint32_t> refCount;
    MemLabelId label;
};
static_assert(sizeof(OwnedHeader) == 8);

// Used while the common-strings table does not exist; aligned so that its lowest address bit is free.
alignas(8) constexpr char kFallbackEmpty[1] = "";

OwnedHeader* HeaderOf(uintptr_t word) {
    return reinterpret_cast<OwnedHeader*>((word & ~uintptr_t(1)) - sizeof(OwnedHeader));
}

uintptr_t EmptyWord() {
    const CommonStrings* common = GetCommonStrings();
    return reinterpret_cast<uintptr_t>(common != nullptr ? common->GetEmptyString() : kFallbackEmpty);
}
} // namespace

InternedString& InternedString::operator=(InternedString&& other) noexcept {
    if (this != &other) {
        Release();
        m_Word = other.m_Word;
        other.m_Word = 0;
    }
    return *this;
}

void InternedString::Assign(const char* text, MemLabelId label) {
    if (text == nullptr) {
        ErrorString("InternedString: assigned a null text; the empty string is used");
        text = "";
    }
    // The new word is made before the old one is released: the text may be this string's own characters.
    uintptr_t word;
    const CommonStrings* common = GetCommonStrings();
    const char* shared = common != nullptr ? common->Find(text) : nullptr;
    if (shared != nullptr) {
        word = reinterpret_cast<uintptr_t>(shared);
    } else {
        const size_t length = std::strlen(text);
        void* block = TAVRO_MALLOC(label, sizeof(OwnedHeader) + length + 1);
        if (block == nullptr) {
            ErrorString("InternedString: could not allocate a copy of the text; the empty string is used");
            word = EmptyWord();
        } else {
            OwnedHeader* header = new (block) OwnedHeader{{1u}, label};
            char* characters = reinterpret_cast<char*>(header + 1);
            std::memcpy(characters, text, length + 1);
            word = reinterpret_cast<uintptr_t>(characters) | 1u;
        }
    }
    Release();
    m_Word = word;
}

void InternedString::Release() {
    if (IsOwned()) {
        OwnedHeader* header = HeaderOf(m_Word);
        if (header->refCount.fetch_sub(1) == 1) {
            const MemLabelId label = header->label;
            header->~OwnedHeader();
            TAVRO_FREE(label, header);
        }
    }
    m_Word = 0;
}

void InternedString::Reset() {
    Release();
    m_Word = EmptyWord();
}

void InternedString::Copy(const InternedString& other) {
    // Taking the new reference first keeps a self-copy from freeing the text it is about to share.
    const uintptr_t word = other.m_Word;
    if ((word & 1u) != 0)
        HeaderOf(word)->refCount.fetch_add(1);
    Release();
    m_Word = word;
}

const char* InternedString::c_str() const {
    if (m_Word == 0)
        return "";
    return reinterpret_cast<const char*>(m_Word & ~uintptr_t(1));
}

uint32_t InternedString::GetOwnedRefCount() const {
    return IsOwned() ? HeaderOf(m_Word)->refCount.load() : 0;
}

MemLabelId InternedString::GetOwnedLabel() const {
    return IsOwned() ? HeaderOf(m_Word)->label : -1;
}
