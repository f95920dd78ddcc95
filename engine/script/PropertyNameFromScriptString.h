#pragma once

#include <cstdint>

namespace System {
class String;
}

// The shader property ID of a script string, for the native halves of the script API's shader and material calls:
// -1 for a null string (nothing is registered), otherwise the ID of its UTF-8 form.
int32_t PropertyNameFromScriptString(const System::String& name);
