#pragma once

// The supporter characters, who speak the story chat's lines. A skit uses the speakers 0 to 6.

#include "platform/runtime/ScriptTraits.h"

#include <cstdint>

namespace Tovrin1::GM {

enum class eSupporter : int32_t { None = 0, Nera = 1, Tev = 2, Kaelo = 3, Lisk = 4, Brunek = 5, Elvaine = 6, Max = 7 };

} // namespace Tovrin1::GM

TAVRO_DECLARE_SCRIPT_TYPE(Tovrin1::GM::eSupporter)
