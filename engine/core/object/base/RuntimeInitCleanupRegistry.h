#pragma once

#include <cstdint>

// Start-up and clean-up pairs registered by engine files from their static initialisers, so that each file can
// create and free its own process-wide containers without the engine knowing it. Engine pre-initialisation runs
// the start-up functions once; clean-up runs them backwards at program exit.
//
// The table is a fixed array that is constant-initialised, so registering from any static initialiser is safe
// whatever the order in which translation units are initialised.
class RuntimeInitCleanupRegistry {
public:
    using Callback = void (*)();
    static constexpr int kMaxEntries = 40;

    struct Entry {
        int32_t order;
        Callback initialize;
        Callback cleanup;
    };

    // Process-wide table: what static initialisers fill and what engine pre-initialisation runs.
    // Returns false (and the pair is reported as dropped at start-up) when the table is full.
    static bool Register(int32_t order, Callback initialize, Callback cleanup);
    static void RunInitialize();
    static void RunCleanup();
    static RuntimeInitCleanupRegistry& GetGlobal();

    // The same operations on one table (tests build their own).
    bool Add(int32_t order, Callback initialize, Callback cleanup);
    void InitializeAll();
    void CleanupAll();
    int GetCount() const { return m_Count; }
    const Entry& GetEntry(int index) const { return m_Entries[index]; }

private:
    Entry m_Entries[kMaxEntries] = {};
    int32_t m_Count = 0;
    int32_t m_Dropped = 0;
};
