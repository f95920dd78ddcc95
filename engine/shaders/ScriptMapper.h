#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object/base/PPtr.h"
#include "engine/core/object/managers/GameManager.h"

class Shader;

// The build's shaders by name: the stored table from shader to name, and the lookup from name to shaders built
// from it after every read (several shaders may share a name).
struct NameToObjectMap {
    // Ordered by instance ID, one entry per shader.
    using ObjectToName = std::vector<std::pair<PPtr<Shader>, std::string>>;

    ObjectToName m_ObjectToName;
    std::multimap<std::string, PPtr<Shader>> m_NameToObject;

    static const char* GetTypeString() { return "NameToObjectMap"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.TransferWithTypeString(m_ObjectToName, "m_ObjectToName", "map");
        // A read replaces the table and a remap may change the keys: order them again, the first of a repeated
        // shader winning as a map insert would.
        if constexpr (TransferFunction::IsReading() || TransferFunction::IsRemapPPtrTransfer())
            KeepFirstOfEachInOrder();
    }
    void KeepFirstOfEachInOrder();
};

// The project-wide manager (manager-context slot 4) that finds the build's shaders by name, loaded with the other
// global managers from the main data file the content pipeline writes. Before the managers are loaded (tools,
// tests) GetScriptMapper answers a stand-in that is no registered object, so the loader never meets two of them.
// Main thread only.
class ScriptMapper : public GlobalGameManager {
    TAVRO_DECLARE_OBJECT_CLASS(ScriptMapper, GlobalGameManager, 94, false)

    ScriptMapper(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}
    ~ScriptMapper() override;

    // The table only names shaders; it keeps none of them alive.
    bool SkipInGarbageScan() const override { return true; }

    // Lists the shader under its declared name (its stored asset name before a parse); a shader listed again
    // keeps its first name. For building data and for shaders a caller makes known at run time.
    void AddShader(::Shader* shader);
    void RemoveShader(::Shader* shader);
    // The shader of the name, retrying with the current name of a renamed built-in shader; null when none loads.
    ::Shader* FindShader(const std::string& name) const;
    // The lookup in the name table alone. Engine-internal shaders (hide flags 13) do not replace an ordinary one
    // found earlier under the same name.
    ::Shader* FindShaderInMap(const std::string& name) const;
    void RebuildNameMap();
    // A shader being destroyed leaves the table when it can never be read back (made at run time) or when the
    // table is the stand-in, whose entries outlive the files they were loaded from; a loaded mapper keeps a stored
    // shader, which its next lookup reads again.
    void ForgetDestroyedShader(::Shader* shader);

    const NameToObjectMap::ObjectToName& GetObjectToName() const { return m_Shaders.m_ObjectToName; }
    size_t GetNameMapSize() const { return m_Shaders.m_NameToObject.size(); }

    static const char* GetTypeString() { return "ScriptMapper"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        transfer.Transfer(m_Shaders, "m_Shaders");
        if constexpr (TransferFunction::IsReading() || TransferFunction::IsRemapPPtrTransfer())
            RebuildNameMap();
    }

private:
    NameToObjectMap m_Shaders;
};

// The manager in slot 4, or the stand-in while no manager is loaded.
ScriptMapper& GetScriptMapper();
// The current name of an old built-in shader name, or null.
const char* LookupLegacyShaderName(const std::string& name);

void RegisterScriptMapperClass();
void RegisterScriptMapperTransfer();
