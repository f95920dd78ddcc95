#include "engine/core/object/base/RuntimeInitCleanupRegistry.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/log/Log.h"

namespace {
constinit RuntimeInitCleanupRegistry gGlobalRegistry;
}

RuntimeInitCleanupRegistry& RuntimeInitCleanupRegistry::GetGlobal() {
    return gGlobalRegistry;
}

bool RuntimeInitCleanupRegistry::Register(int32_t order, Callback initialize, Callback cleanup) {
    return gGlobalRegistry.Add(order, initialize, cleanup);
}

void RuntimeInitCleanupRegistry::RunInitialize() {
    gGlobalRegistry.InitializeAll();
}
void RuntimeInitCleanupRegistry::RunCleanup() {
    gGlobalRegistry.CleanupAll();
}

bool RuntimeInitCleanupRegistry::Add(int32_t order, Callback initialize, Callback cleanup) {
    // Static initialisers run before the log is usable, so an overflow is counted here and reported when the
    // start-up functions run, instead of writing past the table.
    if (m_Count >= kMaxEntries) {
        ++m_Dropped;
        return false;
    }
    m_Entries[m_Count++] = Entry{order, initialize, cleanup};
    return true;
}

void RuntimeInitCleanupRegistry::InitializeAll() {
    if (m_Dropped != 0) {
        char text[256];
        std::snprintf(text, sizeof(text),
                      "RuntimeInitCleanupRegistry: %d start-up and clean-up pairs were not registered because the "
                      "table holds only %d entries",
                      int(m_Dropped), kMaxEntries);
        DebugStringToFile(text, 0, __FILE__, __LINE__, kStartupError);
    }
    // Keeping registration order among equal orders makes start-up reproducible.
    std::stable_sort(m_Entries, m_Entries + m_Count, [](const Entry& a, const Entry& b) { return a.order < b.order; });
    // A start-up function may register further pairs, so the count is read again after every call.
    for (int32_t i = 0; i < m_Count; ++i) {
        if (m_Entries[i].initialize != nullptr)
            m_Entries[i].initialize();
    }
}

void RuntimeInitCleanupRegistry::CleanupAll() {
    for (int32_t i = m_Count - 1; i >= 0; --i) {
        if (m_Entries[i].cleanup != nullptr)
            m_Entries[i].cleanup();
    }
}
