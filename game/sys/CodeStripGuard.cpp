/*
 * Registers both marker classes with the script runtime and, for CodeStripGuard, its three
 * engine-typed fields, which ties those engine types into the build.
 */
#include "game/sys/CodeStripGuard.h"

#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_CLASS(CheckPackage, "", "Tovrin1.dll") {}

namespace Tovrin1 {
TAVRO_REGISTER_SCRIPT_CLASS(CodeStripGuard, "Tovrin1", "Tovrin1.dll") {
    klass.Field<&CodeStripGuard::runtimeAnimatorController>();
    klass.Field<&CodeStripGuard::animatorOverrideController>();
    klass.Field<&CodeStripGuard::physicMaterial>();
}
} // namespace Tovrin1
