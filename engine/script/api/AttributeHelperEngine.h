#pragma once

#include <optional>
#include <vector>

#include "platform/runtime/ScriptTraits.h"

namespace TavroEngine {

// Attribute queries on script classes that the engine makes when it adds script components. Attributes are read
// from the class records by name: "TavroEngine.RequireComponent" (up to three typeof arguments),
// "TavroEngine.DisallowMultipleComponent", "TavroEngine.ExecuteInEditMode". The walks over a class's bases stop
// before the script component base class (TavroEngine.ScriptBehaviour), which is never examined.
class AttributeHelperEngine : public System::Object {
    TAVRO_SCRIPT_CLASS(AttributeHelperEngine, System::Object)

    // The types the class requires, or nothing (the script null) when no class of the walk carries a requirement.
    // A class deriving directly from ScriptBehaviour with exactly one requirement gives its three entries as they
    // are (null entries included); otherwise every named type of every requirement, nulls left out.
    static std::optional<std::vector<const ScriptClass*>> GetRequiredComponents(const ScriptClass* klass);
    // Of the class and its bases, the one nearest to ScriptBehaviour that carries its own
    // DisallowMultipleComponent; null when none does.
    static const ScriptClass* GetParentTypeDisallowingMultipleInclusion(const ScriptClass* type);
    static bool CheckIsEditorScript(const ScriptClass* klass);
};

} // namespace TavroEngine
