/*
 * Forwards name look-ups to one installed function pointer, so Init needs that function set first
 * to give real IDs.
 */
#include "engine/core/gfx/ShaderPropertyNames.h"

#include "engine/core/log/Log.h"

namespace Tincture {
namespace {
PropertyNameInitFunction gInitFunction = nullptr;
}

void SetPropertyNameInitFunction(PropertyNameInitFunction function) {
    gInitFunction = function;
}

PropertyName PropertyName::Init(const char* name) {
    PropertyName result;
    // Tested before the function, so a null name returns -1 without logging an error.
    if (name == nullptr)
        return result;
    if (gInitFunction == nullptr) {
        ErrorString("Shader property names are not available: no shader system");
        return result;
    }
    result.index = gInitFunction(name);
    return result;
}

} // namespace Tincture
