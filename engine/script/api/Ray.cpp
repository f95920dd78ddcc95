/*
 * Formats a ray as text and registers its two vectors as private script fields.
 */
#include "engine/script/api/Ray.h"

#include "engine/script/api/Object.h"
#include "engine/script/api/TavroString.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

System::String Ray::ToString() const {
    return TavroString::Format(u"Origin: {0}, Dir: {1}", m_Origin, m_Direction);
}

TAVRO_REGISTER_SCRIPT_CLASS(Ray, "TavroEngine", kEngineAssembly) {
    // Registered through member pointers, so renaming a member must be matched here.
    klass.Field<&Ray::m_Origin>(kFieldPrivate);
    klass.Field<&Ray::m_Direction>(kFieldPrivate);
}

} // namespace TavroEngine
