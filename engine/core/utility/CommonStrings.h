#pragma once

// The common-strings table: text that many objects share (the empty string, "TextMesh"). Interned strings equal
// to an entry point at the table's copy instead of allocating; the copies live until engine clean-up.
class CommonStrings {
public:
    static constexpr int kEntryCount = 2;

    // The table's own copy of an equal string (byte-wise), or null.
    const char* Find(const char* text) const;
    // Entry 0.
    const char* GetEmptyString() const { return m_Entries[0]; }

    // Created and freed by the table's start-up and clean-up pair.
    static void StaticInitialize();
    static void StaticDestroy();

private:
    const char* m_Entries[kEntryCount] = {};
};

// Null before the engine's start-up functions ran and after clean-up.
const CommonStrings* GetCommonStrings();
