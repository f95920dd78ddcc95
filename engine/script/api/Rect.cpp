/*
 * Holds the out-of-line parts of Rect: field-by-field equality, hashing, text output and the
 * registration of its four stored floats.
 */
#include "engine/script/api/Rect.h"

#include "engine/script/api/Object.h"
#include "engine/script/api/TavroString.h"
#include "engine/script/api/ValueTypeHelpers.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

bool Rect::Equals(const Rect& other) const {
    // Compares through FloatEquals, whereas operator== in the header uses the built-in float
    // comparison.
    return ValueTypeDetail::FloatEquals(m_XMin, other.m_XMin) && ValueTypeDetail::FloatEquals(m_YMin, other.m_YMin) &&
           ValueTypeDetail::FloatEquals(m_Width, other.m_Width) &&
           ValueTypeDetail::FloatEquals(m_Height, other.m_Height);
}

int32_t Rect::GetHashCode() const {
    // The fields go in as x, width, y, height, not in declaration order.
    return ValueTypeDetail::Hash4(m_XMin, m_Width, m_YMin, m_Height);
}

System::String Rect::ToString() const {
    return TavroString::Format(u"(x:{0:F2}, y:{1:F2}, width:{2:F2}, height:{3:F2})", m_XMin, m_YMin, m_Width, m_Height);
}

TAVRO_REGISTER_SCRIPT_CLASS(Rect, "TavroEngine", kEngineAssembly) {
    klass.Field<&Rect::m_XMin>(kFieldPrivate);
    klass.Field<&Rect::m_YMin>(kFieldPrivate);
    klass.Field<&Rect::m_Width>(kFieldPrivate);
    klass.Field<&Rect::m_Height>(kFieldPrivate);
}

} // namespace TavroEngine
