/*
 * Implements the checked indexing, equality, hashing and text form of the 4D vector through the
 * shared value-type helpers, and registers its four components as script fields.
 */
#include "engine/script/api/Vector4.h"

#include "engine/script/api/Object.h"
#include "engine/script/api/TavroString.h"
#include "engine/script/api/ValueTypeHelpers.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

// Returns a reference, so v[3] = 1 writes w directly. The default branch has no return and depends
// on the helper throwing.
float& Vector4::operator[](int32_t index) {
    switch (index) {
    case 0:
        return x;
    case 1:
        return y;
    case 2:
        return z;
    case 3:
        return w;
    default:
        ValueTypeDetail::ThrowInvalidIndex(u"Invalid Vector4 index!");
    }
}

bool Vector4::Equals(const Vector4& other) const {
    // Stops at the first component that differs.
    return ValueTypeDetail::FloatEquals(x, other.x) && ValueTypeDetail::FloatEquals(y, other.y) &&
           ValueTypeDetail::FloatEquals(z, other.z) && ValueTypeDetail::FloatEquals(w, other.w);
}

int32_t Vector4::GetHashCode() const {
    return ValueTypeDetail::Hash4(x, y, z, w);
}

System::String Vector4::ToString() const {
    return TavroString::Format(u"({0:F1}, {1:F1}, {2:F1}, {3:F1})", x, y, z, w);
}

TAVRO_REGISTER_SCRIPT_CLASS(Vector4, "TavroEngine", kEngineAssembly) {
    klass.Field<&Vector4::x>();
    klass.Field<&Vector4::y>();
    klass.Field<&Vector4::z>();
    klass.Field<&Vector4::w>();
}

} // namespace TavroEngine
