/*
 * Answers shader lookups by name from two views of the same data: a table sorted by shader
 * reference, which is the master copy, and a name map derived from it. Adding updates both, while
 * removing edits the table and rebuilds the map. The binary searches rely on the table staying
 * sorted and free of repeats.
 */
#include "engine/shaders/ScriptMapper.h"

#include <algorithm>
#include <new>

#include "engine/core/object/base/ClassRegistration.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/serialize/ObjectTransferRegistry.h"
#include "engine/shaders/ShaderAsset.h"

// The sort must be stable, since unique keeps the first of each run: keys 7 "a", 3 "b", 7 "c"
// become 3 "b", 7 "a".
void NameToObjectMap::KeepFirstOfEachInOrder() {
    std::stable_sort(m_ObjectToName.begin(), m_ObjectToName.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    m_ObjectToName.erase(std::unique(m_ObjectToName.begin(), m_ObjectToName.end(),
                                     [](const auto& a, const auto& b) { return a.first == b.first; }),
                         m_ObjectToName.end());
}

ScriptMapper::~ScriptMapper() = default;

ScriptMapper& GetScriptMapper() {
    if (auto* loaded = dynamic_object_cast<ScriptMapper>(GetManagerPtrFromContext(kScriptMapperSlot)))
        return *loaded;
    // Never destroyed (objects are not deleted) and never given an instance ID.
    alignas(ScriptMapper) static unsigned char storage[sizeof(ScriptMapper)];
    // Built on the first call that finds no loaded manager. Shaders added to it are not carried
    // over to a manager loaded later.
    static ScriptMapper* standIn = ::new (storage) ScriptMapper(kMemBaseObject, ObjectCreationMode::CreateDefault);
    return *standIn;
}

void ScriptMapper::AddShader(Shader* shader) {
    if (shader == nullptr)
        return;
    const PPtr<Shader> key(shader);
    auto& table = m_Shaders.m_ObjectToName;
    auto at = std::lower_bound(table.begin(), table.end(), key,
                               [](const auto& entry, const PPtr<Shader>& k) { return entry.first < k; });
    if (at != table.end() && at->first == key)
        return;
    std::string name = shader->GetDeclaredName();
    if (name.empty())
        name = shader->GetNameString().c_str();
    // The map takes its copy of the name before the next line moves the string into the table.
    m_Shaders.m_NameToObject.emplace(name, key);
    table.insert(at, {key, std::move(name)});
}

void ScriptMapper::RemoveShader(Shader* shader) {
    const PPtr<Shader> key(shader);
    auto& table = m_Shaders.m_ObjectToName;
    auto at = std::lower_bound(table.begin(), table.end(), key,
                               [](const auto& entry, const PPtr<Shader>& k) { return entry.first < k; });
    if (at == table.end() || at->first != key)
        return;
    table.erase(at);
    RebuildNameMap();
}

void ScriptMapper::ForgetDestroyedShader(Shader* shader) {
    if (GetInstanceID() == 0 || shader->GetInstanceID() < 0)
        RemoveShader(shader);
}

// Equal names go in after one another, so they end up in table order, whatever order AddShader met
// them in. This can change which of them FindShaderInMap picks.
void ScriptMapper::RebuildNameMap() {
    m_Shaders.m_NameToObject.clear();
    for (const auto& [shader, name] : m_Shaders.m_ObjectToName)
        m_Shaders.m_NameToObject.emplace(name, shader);
}

Shader* ScriptMapper::FindShaderInMap(const std::string& name) const {
    // Among shaders of one name the last ordinary one wins; one of the engine's own run-time objects (hide flags
    // 13) only when it comes first and no ordinary one follows. Resolving may load a shader from its file.
    Shader* result = nullptr;
    auto range = m_Shaders.m_NameToObject.equal_range(name);
    for (auto it = range.first; it != range.second; ++it) {
        Shader* shader = it->second.Get();
        if (shader == nullptr)
            continue;
        // Both flag bits must be set to count as internal. Internal, ordinary A, ordinary B gives
        // B; ordinary A, internal gives A; two internal ones give the first.
        if (result == nullptr || (shader->GetHideFlags() & kHideAndDontSave) != kHideAndDontSave)
            result = shader;
    }
    return result;
}

// The name as given goes first, so a shader really listed as "Alpha/Diffuse" beats the renamed
// "Transparent/Diffuse". The retry also runs when the name is listed but none of its shaders
// resolves.
Shader* ScriptMapper::FindShader(const std::string& name) const {
    Shader* found = FindShaderInMap(name);
    if (found == nullptr)
        if (const char* current = LookupLegacyShaderName(name))
            found = FindShaderInMap(current);
    return found;
}

void RegisterScriptMapperClass() {
    RegisterClassCallbacksFor<ScriptMapper>();
}

void RegisterScriptMapperTransfer() {
    RegisterObjectTransfer<ScriptMapper>();
}
