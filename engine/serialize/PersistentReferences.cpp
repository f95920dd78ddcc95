/*
 * Forwards reference conversions to one process-wide converter held in an atomic pointer. Each
 * conversion loads the pointer once, so its null check and its call use the same converter even if
 * another is installed meanwhile. Without a converter the result is a null reference, and an error
 * is logged only for a non-null input.
 */
#include "engine/serialize/PersistentReferences.h"

#include <atomic>

#include "engine/core/log/Log.h"

namespace {
std::atomic<PersistentReferenceConverter*> gConverter{nullptr};
}

void SetPersistentReferenceConverter(PersistentReferenceConverter* converter) { gConverter.store(converter); }

PersistentReferenceConverter* GetPersistentReferenceConverter() { return gConverter.load(); }

FileAndPathID InstanceIDToFileAndPathID(int32_t instanceID) {
    PersistentReferenceConverter* converter = gConverter.load();
    if (converter != nullptr)
        return converter->InstanceIDToFileAndPathID(instanceID);
    if (instanceID != 0)
        ErrorString("A reference cannot be written to a serialized file without a persistent manager");
    return FileAndPathID();
}

int32_t FileAndPathIDToInstanceID(FileAndPathID id) {
    PersistentReferenceConverter* converter = gConverter.load();
    if (converter != nullptr)
        return converter->FileAndPathIDToInstanceID(id);
    if (id.pathID != 0)
        ErrorString("A reference cannot be read from a serialized file without a persistent manager");
    return 0;
}
