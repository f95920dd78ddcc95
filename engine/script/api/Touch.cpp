/*
 * Registers the touch phases and the touch record with the script runtime, so that script code can
 * look up the phase names and the record's fields.
 */
#include "engine/script/api/Touch.h"

#include "engine/script/api/Object.h"
#include "platform/runtime/ScriptClassBuilder.h"

// Placed outside the namespace, like the matching declaration in the header, so the engine names
// need full qualification.
TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::TouchPhase, "TavroEngine", "TouchPhase", TavroEngine::kEngineAssembly) {
    using TavroEngine::TouchPhase;
    klass.EnumValue("Began", TouchPhase::Began);
    klass.EnumValue("Moved", TouchPhase::Moved);
    klass.EnumValue("Stationary", TouchPhase::Stationary);
    klass.EnumValue("Ended", TouchPhase::Ended);
    klass.EnumValue("Canceled", TouchPhase::Canceled);
}

namespace TavroEngine {

TAVRO_REGISTER_SCRIPT_CLASS(Touch, "TavroEngine", kEngineAssembly) {
    // The fields are registered as private and in the order in which the struct declares them.
    klass.Field<&Touch::m_FingerId>(kFieldPrivate);
    klass.Field<&Touch::m_Position>(kFieldPrivate);
    klass.Field<&Touch::m_RawPosition>(kFieldPrivate);
    klass.Field<&Touch::m_PositionDelta>(kFieldPrivate);
    klass.Field<&Touch::m_TimeDelta>(kFieldPrivate);
    klass.Field<&Touch::m_TapCount>(kFieldPrivate);
    klass.Field<&Touch::m_Phase>(kFieldPrivate);
}

} // namespace TavroEngine
