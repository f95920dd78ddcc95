#pragma once

#include <cstdint>

// Options of one transfer run (the transfer's m_Flags). Bodies test them to pick what they write.
enum TransferFlags : int32_t {
    kNoTransferFlags = 0,
    // References are stored as (file ID, path ID) and converted through the persistent manager; without it a
    // reference is stored as the raw instance ID followed by 0.
    kReadWriteFromSerializedFile = 0x1,
    // Only the blob writer honours it; the binary transfers never swap bytes.
    kSwapEndianess = 0x200,
    // In-memory copies (serialized copies, cloning): bodies skip the hierarchy links (component list, a
    // component's game object, a transform's parent and children).
    kIsCloningObject = 0x4000,
    // A read on the loading thread: references resolve only through the thread-safe lookups.
    kThreadedSerialization = 0x800000,
};

// Per-field flags handed to every transfer operation. The binary transfers ignore them; the type tree stores them
// (children inherit all but kAnyChildUsesAlignBytesFlag) and the remap transfer hands them to its functor.
enum TransferMetaFlags : int32_t {
    kNoTransferMetaFlags = 0,
    kHideInEditorMask = 0x1,
    kNotEditableMask = 0x10,
    // A reference that belongs to the object holding it; the ID collector follows only these.
    kStrongPPtrMask = 0x40,
    // A "UInt8" or "int" that is really a switch.
    kTreatIntegerValueAsBoolean = 0x100,
    kEditorDisplaysCharacterMask = 0x800,
    kDebugPropertyMask = 0x10000,
    // The stream is padded to 4 bytes after this field.
    kAlignBytesFlag = 0x4000,
    // Some node below this one carries kAlignBytesFlag.
    kAnyChildUsesAlignBytesFlag = 0x8000,
};

// The only target-platform code this engine writes for: the running system.
inline constexpr int32_t kBuildTargetRunningSystem = -2;
