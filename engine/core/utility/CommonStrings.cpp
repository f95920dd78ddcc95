/*
 * Keeps one heap copy of each shared string between engine start-up and clean-up. A static
 * registration hands the create and destroy pair to the registry, and Find then lets callers swap
 * equal text for the table's pointer. Pointers from the table dangle once StaticDestroy has run.
 */
#include "engine/core/utility/CommonStrings.h"

#include <cstring>

#include "engine/core/memory/Allocation.h"
#include "engine/core/object/base/RuntimeInitCleanupRegistry.h"

namespace {
CommonStrings* gCommonStrings = nullptr;

const char* CopyString(const char* text) {
    const size_t length = std::strlen(text);
    char* copy = static_cast<char*>(TAVRO_MALLOC(kMemString, length + 1));
    if (copy != nullptr)
        std::memcpy(copy, text, length + 1);
    return copy;
}

const bool gRegistered =
    RuntimeInitCleanupRegistry::Register(0, &CommonStrings::StaticInitialize, &CommonStrings::StaticDestroy);
} // namespace

const CommonStrings* GetCommonStrings() {
    return gCommonStrings;
}

const char* CommonStrings::Find(const char* text) const {
    for (const char* entry : m_Entries) {
        // An entry is null when its copy could not be allocated; strcmp must not see it.
        if (entry != nullptr && std::strcmp(entry, text) == 0)
            return entry;
    }
    return nullptr;
}

void CommonStrings::StaticInitialize() {
    (void)gRegistered;
    if (gCommonStrings != nullptr)
        return;
    CommonStrings* table = TAVRO_NEW(CommonStrings, kMemString)();
    table->m_Entries[0] = CopyString("");
    table->m_Entries[1] = CopyString("TextMesh");
    gCommonStrings = table;
}

void CommonStrings::StaticDestroy() {
    if (gCommonStrings == nullptr)
        return;
    for (const char* entry : gCommonStrings->m_Entries)
        TAVRO_FREE(kMemString, const_cast<char*>(entry));
    TAVRO_DELETE(gCommonStrings, kMemString);
    // Resetting the pointer makes a second clean-up harmless and lets StaticInitialize build a new
    // table.
    gCommonStrings = nullptr;
}
