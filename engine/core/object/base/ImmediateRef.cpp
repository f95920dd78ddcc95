/*
 * Holds the parts of ImmediateRef that need no template: resolving a stored ID and reporting an
 * odd one.
 */
#include "engine/core/object/base/ImmediateRef.h"

#include "engine/core/log/Log.h"
#include "engine/core/object/base/Object.h"
#include "engine/core/object/base/PPtr.h"
#include "engine/core/utility/StringUtilities.h"

// The map is checked before resolving, since afterwards a newly read object looks like one already
// loaded; Get relies on this flag to decide whether it may write its word.
Object* ImmediateRefResolve(int32_t instanceID, int32_t classID, bool* loaded) {
    *loaded = instanceID > 0 && Object::IDToPointer(instanceID) == nullptr;
    return PPtrResolveOfClass(instanceID, classID);
}

void ReportImmediateRefOddInstanceID(int32_t instanceID) {
    const std::string text =
        FormatString("ImmediateRef: instance ID %d is odd; instance IDs are even. The reference is null", instanceID);
    ErrorString(text.c_str());
}
