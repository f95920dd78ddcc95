/*
 * Maps a script string to a shader property index through its UTF-8 text.
 */
#include "engine/script/PropertyNameFromScriptString.h"

#include "engine/core/gfx/ShaderPropertyNames.h"
#include "platform/runtime/String.h"

int32_t PropertyNameFromScriptString(const System::String& name) {
    if (name.IsNull())
        return -1;
    // Passed as a C string, so the name ends at its first NUL.
    return Tincture::PropertyName::Init(name.ToUTF8().c_str()).index;
}
