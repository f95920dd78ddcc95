/*
 * Links renderers' registrations to a canvas's two parallel lists: Register appends to both,
 * Unregister only nulls its list slot so that later indices stay valid, and Reset empties them.
 */
#include "engine/ui/CanvasBatchData.h"

namespace UI {

void CanvasBatchData::Register(BatchRegistration& registration) {
    // Both indices are taken before the append, so the first entry gets 0.
    registration.listIndex = int32_t(registrations.size());
    registration.elementIndex = int32_t(elements.size());
    registration.batchData = this;
    elements.emplace_back();
    registrations.push_back(&registration);
    dirty = true;
    structureChanged = true;
}

void CanvasBatchData::Reset(bool freeStorage) {
    for (BatchRegistration* registration : registrations) {
        // Slots may be null, and a registration now pointing at other batch data is left alone.
        if (registration != nullptr && registration->batchData == this)
            registration->Reset();
    }
    registrations.clear();
    elements.clear();
    if (freeStorage) {
        registrations.shrink_to_fit();
        elements.shrink_to_fit();
    }
}

void Unregister(BatchRegistration& registration) {
    CanvasBatchData* data = registration.batchData;
    if (data == nullptr)
        return;
    const size_t index = size_t(registration.listIndex);
    if (index < data->registrations.size() && data->registrations[index] == &registration)
        data->registrations[index] = nullptr;
    registration.Reset();
    data->dirty = true;
    data->structureChanged = true;
}

} // namespace UI
