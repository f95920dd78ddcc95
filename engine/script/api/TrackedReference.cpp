/*
 * Compares script-side references to engine-owned items by address, with one rule behind both the
 * operator and Equals: null and a reference holding address 0 are equal.
 */
#include "engine/script/api/TrackedReference.h"

#include "engine/script/api/Object.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

namespace {

bool Same(const TrackedReference* x, const TrackedReference* y) {
    if (x == nullptr && y == nullptr)
        return true;
    // Both being null is settled above, so y is not null here and can be read.
    if (x == nullptr)
        return y->m_Ptr == 0;
    if (y == nullptr)
        return x->m_Ptr == 0;
    return x->m_Ptr == y->m_Ptr;
}

} // namespace

bool TrackedReference::op_Equality(const Ref<TrackedReference>& x, const Ref<TrackedReference>& y) {
    return Same(x.Get(), y.Get());
}

bool TrackedReference::Equals(const System::Object* o) const {
    return Same(this, dynamic_cast<const TrackedReference*>(o));
}

TAVRO_REGISTER_SCRIPT_CLASS(TrackedReference, "TavroEngine", kEngineAssembly) {
    klass.Field<&TrackedReference::m_Ptr>(kFieldPrivate);
}

} // namespace TavroEngine
