#include "engine/core/object/base/DelayedDestruction.h"

#include "engine/core/object/messages/DelayedCallManager.h"
#include "engine/core/object/base/ObjectDestruction.h"

namespace {

void DestroyWhenDue(Object* object, void*) {
    DestroyObjectImmediate(object, false);
}

} // namespace

void DestroyObjectDelayed(Object* object, float delay) {
    // Named by instance ID: the object may be destroyed by other means meanwhile, and the call is then dropped.
    const int32_t instanceID = object != nullptr ? object->GetInstanceID() : 0;
    CallDelayed(&DestroyWhenDue, instanceID, delay, nullptr, 0.0f, nullptr, kRunFixedFrameRate | kRunDynamicFrameRate);
}
