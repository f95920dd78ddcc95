#include "engine/serialize/TransferUtility.h"

#include "engine/core/log/Log.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/MemoryCacheWriter.h"

bool WriteToBufferWith(ObjectBuffer& buffer, int32_t flags, void (*body)(BinaryWriteTransfer&, void*), void* context) {
    buffer.clear_dealloc();
    MemoryCacheWriter cache(buffer);
    BinaryWriteTransfer transfer(flags, kBuildTargetRunningSystem);
    CachedStreamWriter& writer = transfer.GetCachedWriter();
    writer.InitWrite(cache);
    body(transfer, context);
    const bool completed = writer.CompleteWriting();
    if (!completed || writer.GetPosition() != buffer.size()) {
        ErrorString("Error while writing serialized data.");
        return false;
    }
    return true;
}

bool ReadFromBufferWith(const ObjectBuffer& buffer, int32_t flags, void (*body)(BinaryReadTransfer&, void*),
                        void* context) {
    MemoryCacheReader cache(buffer);
    BinaryReadTransfer transfer(flags);
    CachedStreamReader& reader = transfer.GetCachedReader();
    reader.InitRead(cache, 0, buffer.size());
    body(transfer, context);
    const size_t end = reader.End();
    // A read past the end leaves the position inside the buffer (the reader stops there), so the out-of-bounds
    // mark is checked too; otherwise a truncated buffer would pass as a good one.
    if (end > buffer.size() || reader.IsOutOfBounds()) {
        ErrorString("Error while reading serialized data.");
        return false;
    }
    return true;
}
