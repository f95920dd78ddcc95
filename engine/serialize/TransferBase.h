#pragma once

#include <cstdint>

#include "engine/serialize/SerializeFlags.h"

// The two fields every transfer kind starts with, and the questions bodies ask of any kind. Each kind shadows the
// static queries that differ.
class TransferBase {
public:
    explicit TransferBase(int32_t flags = 0) : m_Flags(flags), m_UserData(nullptr) {}

    int32_t GetFlags() const { return m_Flags; }
    void SetFlags(int32_t flags) { m_Flags = flags; }
    void* GetUserData() const { return m_UserData; }
    void SetUserData(void* userData) { m_UserData = userData; }

    // References are converted between instance IDs and (file ID, path ID).
    bool NeedsInstanceIDRemapping() const { return (m_Flags & kReadWriteFromSerializedFile) != 0; }
    // An in-memory copy: hierarchy links are left out.
    bool IsCloningObject() const { return (m_Flags & kIsCloningObject) != 0; }
    bool IsThreadedSerialization() const { return (m_Flags & kThreadedSerialization) != 0; }

    static constexpr bool IsReading() { return false; }
    static constexpr bool IsWriting() { return false; }
    static constexpr bool IsRemapPPtrTransfer() { return false; }
    static constexpr bool IsTypeTreeTransfer() { return false; }

    int32_t m_Flags;
    void* m_UserData;
};
