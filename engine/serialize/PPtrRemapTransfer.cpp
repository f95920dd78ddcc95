/*
 * Tracks the meta flags in force while fields nest, and answers references from a sorted table.
 */
#include "engine/serialize/PPtrRemapTransfer.h"

#include <algorithm>

#include "engine/core/log/Log.h"

PPtrRemapTransfer::PPtrRemapTransfer(int32_t flags, bool writeBack, GenerateIDFunctor* functor)
    : TransferBase(flags), m_Functor(functor), m_CurrentMetaFlags(0), m_WriteBack(writeBack) {
    m_MetaFlagStack.reserve(4);
    // This bottom entry lets PushMetaFlag read back() without an empty check.
    m_MetaFlagStack.push_back(0);
}

void PPtrRemapTransfer::PushMetaFlag(int32_t flags) {
    // Flags accumulate inwards: pushing 4 inside 1 gives 5, and the pop restores 1.
    m_CurrentMetaFlags = m_MetaFlagStack.back() | flags;
    m_MetaFlagStack.push_back(m_CurrentMetaFlags);
}

void PPtrRemapTransfer::PopMetaFlag() {
    // The bottom entry stays: an unbalanced pop in some body must not empty the stack.
    if (m_MetaFlagStack.size() <= 1) {
        ErrorString("PopMetaFlag without a matching PushMetaFlag");
        return;
    }
    m_MetaFlagStack.pop_back();
    m_CurrentMetaFlags = m_MetaFlagStack.back();
}

int32_t RemapFunctorTempRemapTable::GenerateInstanceID(int32_t oldInstanceID, int32_t) {
    // Finds the first entry not below the ID. In a table of (2, 10) and (6, 14), 6 gives 14, while
    // 4 also lands on the second entry, fails the equality test and stays 4.
    const Entry* found = std::lower_bound(m_Begin, m_End, oldInstanceID,
                                          [](const Entry& entry, int32_t id) { return entry.first < id; });
    if (found != m_End && found->first == oldInstanceID)
        return found->second;
    return oldInstanceID;
}
