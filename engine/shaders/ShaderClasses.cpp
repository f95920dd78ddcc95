// Class registration and transfer bodies of the shader and the material (and of the material's saved properties,
// which only the material's transfer uses). The bodies live here, the one place that instantiates them.
#include "engine/shaders/ShaderClasses.h"

#include <algorithm>
#include <utility>

#include "engine/core/math/Vector2.h"
#include "engine/core/object/base/ClassRegistration.h"
#include "engine/serialize/ObjectTransferRegistry.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/shaders/ShaderAsset.h"
#include "engine/shaders/ShaderRuntime.h"

namespace {

// A property as files name it: its name text.
struct FastPropertyName {
    std::string name;
    static const char* GetTypeString() { return "FastPropertyName"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) { transfer.Transfer(name, "name"); }
};

// A reference to a texture object by instance ID: what the transfers need of a PPtr<Texture>, without the texture
// classes (they sit in a library above this one).
struct SavedTextureReference {
    int32_t instanceID = 0;
    int32_t GetInstanceID() const { return instanceID; }
    void SetInstanceID(int32_t id) { instanceID = id; }
    static const char* GetTypeString() { return "PPtr<Texture>"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) { transfer.TransferPPtr(*this); }
};

struct SavedTexEnvRecord {
    SavedTextureReference texture;
    Vector2f scale{1, 1};
    Vector2f offset{0, 0};

    static const char* GetTypeString() { return "TavroTexEnv"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(texture, "m_Texture");
        // Vector nodes carry 0x200000 in the type tree, as vectors do elsewhere.
        transfer.Transfer(scale, "m_Scale", 0x200000);
        transfer.Transfer(offset, "m_Offset", 0x200000);
    }
};

template <class Value> using NamedEntries = std::vector<std::pair<FastPropertyName, Value>>;

// Entries sorted by name text, so a file does not depend on the order names were first seen.
template <class Value, class Stored, class Convert>
NamedEntries<Value> EntriesByName(const std::map<int32_t, Stored>& map, Convert convert) {
    NamedEntries<Value> entries;
    entries.reserve(map.size());
    for (const auto& entry : map)
        entries.push_back({FastPropertyName{Tincture::PropertyNameRegistry::GetName(entry.first)},
                           convert(entry.second)});
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.first.name < b.first.name; });
    return entries;
}

SavedTexEnvRecord ToRecord(const TavroTexEnv& texEnv) {
    SavedTexEnvRecord record;
    record.texture.instanceID = texEnv.textureInstanceID;
    record.scale = Vector2f(texEnv.m_Scale[0], texEnv.m_Scale[1]);
    record.offset = Vector2f(texEnv.m_Offset[0], texEnv.m_Offset[1]);
    return record;
}

TavroTexEnv FromRecord(const SavedTexEnvRecord& record) {
    TavroTexEnv texEnv;
    texEnv.textureInstanceID = record.texture.instanceID;
    texEnv.m_Scale[0] = record.scale.x;
    texEnv.m_Scale[1] = record.scale.y;
    texEnv.m_Offset[0] = record.offset.x;
    texEnv.m_Offset[1] = record.offset.y;
    return texEnv;
}

// The first of two entries with one name wins.
template <class Value, class Stored, class Convert>
void StoreEntries(const NamedEntries<Value>& entries, std::map<int32_t, Stored>& map, Convert convert) {
    map.clear();
    for (const auto& entry : entries)
        map.emplace(Tincture::PropertyNameRegistry::Init(entry.first.name), convert(entry.second));
}

} // namespace

template <class TransferFunction> void TavroPropertySheet::Transfer(TransferFunction& transfer) {
    transfer.SetVersion(2);
    if constexpr (std::is_same_v<TransferFunction, PPtrRemapTransfer>) {
        for (auto& entry : m_TexEnvs) {
            SavedTextureReference reference{entry.second.textureInstanceID};
            transfer.TransferPPtr(reference);
            entry.second.textureInstanceID = reference.instanceID;
        }
        return;
    } else {
        const auto same = [](auto value) { return value; };
        NamedEntries<SavedTexEnvRecord> texEnvs;
        NamedEntries<float> floats;
        NamedEntries<ColorValue> colors;
        if constexpr (TransferFunction::IsWriting()) {
            texEnvs = EntriesByName<SavedTexEnvRecord>(m_TexEnvs, ToRecord);
            floats = EntriesByName<float>(m_Floats, same);
            colors = EntriesByName<ColorValue>(m_Colors, same);
        }
        transfer.TransferWithTypeString(texEnvs, "m_TexEnvs", "map");
        transfer.TransferWithTypeString(floats, "m_Floats", "map");
        transfer.TransferWithTypeString(colors, "m_Colors", "map");
        if constexpr (TransferFunction::IsReading()) {
            StoreEntries(texEnvs, m_TexEnvs, FromRecord);
            StoreEntries(floats, m_Floats, same);
            StoreEntries(colors, m_Colors, same);
        }
    }
}

template <class TransferFunction> void Shader::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    if constexpr (std::is_same_v<TransferFunction, PPtrRemapTransfer>) {
        // The list the shader looks shaders up in, with what its parses appended at run time (a code-made shader's
        // fallbacks): those are referenced by it as much as the ones its file named.
        std::vector<PPtr<Shader>> references;
        for (Shader* dependency : m_Dependencies)
            references.push_back(PPtr<Shader>(dependency));
        transfer.Transfer(references, "m_Dependencies");
        if (transfer.IsWritingBack()) {
            m_Dependencies.clear();
            for (const PPtr<Shader>& reference : references)
                m_Dependencies.push_back(reference.Get());
            // A later awake takes the list from here: it must be the remapped one.
            m_LoadedDependencies = std::move(references);
        }
        return;
    }
    if constexpr (TransferFunction::IsWriting()) {
        m_LoadedDependencies.clear();
        for (Shader* dependency : m_Dependencies)
            m_LoadedDependencies.push_back(PPtr<Shader>(dependency));
    }
    transfer.Transfer(m_LoadedDependencies, "m_Dependencies");
    bool baked = m_ShaderIsBaked;
    if constexpr (TransferFunction::IsWriting())
        baked = true;
    transfer.Transfer(baked, "m_ShaderIsBaked");
    transfer.Align();
    if constexpr (TransferFunction::IsReading())
        m_ShaderIsBaked = baked;
}

template <class TransferFunction> void Material::Transfer(TransferFunction& transfer) {
    transfer.SetVersion(3);
    if constexpr (std::is_same_v<TransferFunction, BinaryWriteTransfer>) {
        Shader* shader = m_Shader.Get();
        if (m_Properties == nullptr && shader != nullptr && shader->GetParsedForm() != nullptr)
            m_SavedProperties.AddNewShaderProperties(*shader->GetParsedForm()->properties);
    }
    // A read or a remap replaces references and values; a write may complete the saved values (above).
    Changed();
    Super::Transfer(transfer);
    transfer.Transfer(m_Shader, "m_Shader");
    transfer.Transfer(m_ShaderKeywords, "m_ShaderKeywords");
    transfer.Transfer(m_CustomRenderQueue, "m_CustomRenderQueue");
    transfer.Transfer(m_SavedProperties, "m_SavedProperties");
}

// Explicit so that derived materials in other libraries (procedural materials) can run the base body.
template void Material::Transfer(BinaryReadTransfer&);
template void Material::Transfer(BinaryWriteTransfer&);
template void Material::Transfer(PPtrRemapTransfer&);
template void Material::Transfer(TypeTreeTransfer&);

void RegisterShaderClasses() {
    // Shutdown frees the built-in shaders and the shared error form, then the shader language's runtime.
    RegisterClassCallbacksFor<Shader>(nullptr, nullptr, &Shader::CleanupClass);
    RegisterClassCallbacksFor<Material>();
    RegisterScriptMapperClass();
}

void RegisterShaderTransfers() {
    RegisterObjectTransfer<Shader>();
    RegisterObjectTransfer<Material>();
    RegisterScriptMapperTransfer();
}
