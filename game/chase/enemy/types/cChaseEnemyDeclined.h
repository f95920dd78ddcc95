#pragma once

// The types whose entry makes the prefab before it looks at the kind (kForeignKindEnters) still decline some kinds
// of their own number: those make nothing. A type of this kind lists them as `kDeclined` and asks here first; any
// other kind outside its table goes on to the frame, which makes it stand without a pattern.

#include "game/chase/runtime/eItemKind.h"
#include "game/data/util/Logger.h"

#include <algorithm>
#include <array>
#include <string>

namespace Tovrin1::Chase {

// True when `kind` is one of `declined`; the first such entry of a stage is logged (`logged` is the type's
// once-a-stage flag).
template <size_t N>
bool DeclinesKind(const std::array<eItemKind, N>& declined, eItemKind kind, const std::string& typeName, bool& logged) {
    if (std::find(declined.begin(), declined.end(), kind) == declined.end())
        return false;
    if (!logged) {
        logged = true;
        Logger::error(typeName + ": entry " + std::string(ToString(kind)) +
                      " is a kind this type declines");
    }
    return true;
}

} // namespace Tovrin1::Chase
