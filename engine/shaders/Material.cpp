/*
 * Keeps a material's values in two layers: the saved values, and a property sheet built from them
 * for the current shader. Most setters write both layers, mark cached render objects as stale and
 * refresh the hashes that depend on the changed property. The sheet may be dropped and is rebuilt
 * from the saved values on next use, so a value with no saved entry goes with it. Applying a pass
 * adds the material's keywords to the global set for that call and hands sheet and state key to
 * the parsed shader. Hashes read both keywords and sheet, so both must be current before they are
 * computed.
 */
#include "engine/shaders/Material.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <utility>

#include "engine/core/log/Log.h"
#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/shaders/PropertySheet.h"
#include "engine/shaders/ShaderAsset.h"
#include "engine/shaders/ShaderRuntime.h"
#include "engine/shaders/ShaderTags.h"

namespace {

// Created by the first GetDefaultMaterial call. The destructor clears it, so it does not dangle
// when the material is destroyed some other way than through CleanupDefaultMaterial.
Material* g_DefaultMaterial = nullptr;

// Registry behind the static bulk operations. The pointers do not own: the constructor inserts and
// the destructor erases. Destroying the visited material inside one of those loops would
// invalidate the loop's iterator. The function-local static is built on first use, so it exists
// before the first material registers.
std::set<Material*>& LiveMaterials() {
    static std::set<Material*> materials;
    return materials;
}

// Decides whether colour properties are converted on their way into and out of the sheet.
bool IsLinear() {
    return GetActiveColorSpace() == 1;
}

// Restores the global keyword set however the pass application ends.
struct GlobalKeywordScope {
    // The member initialiser runs before the constructor body, so this snapshot precedes the Add.
    // With {A} set globally and {B} on the material, the pass sees {A, B} and the destructor puts
    // {A} back, on early returns too.
    ShaderKeywordSet saved = g_ShaderKeywords;
    explicit GlobalKeywordScope(const ShaderKeywordSet& add) { g_ShaderKeywords.Add(add); }
    ~GlobalKeywordScope() { g_ShaderKeywords = saved; }
};

} // namespace

// Only registers the material; the sheet and the keyword set come later, from Reset or
// AwakeFromLoad.
Material::Material(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {
    LiveMaterials().insert(this);
}

Material::~Material() {
    LiveMaterials().erase(this);
    if (this == g_DefaultMaterial)
        g_DefaultMaterial = nullptr;
    // The sheet is reference counted, so this gives up the material's own reference and does not
    // delete it outright.
    if (m_Properties != nullptr)
        m_Properties->Release();
    FlushCachedObjects();
}

// Drops the references to cached render objects but keeps the entries. Each slot is set to null
// before its object is released, so a second flush finds nothing and no reference is released
// twice.
void Material::FlushCachedObjects() {
    for (MaterialCachedRenderEntry& entry : m_CachedRenderObjects) {
        for (MaterialCachedRenderSlot& slot : entry.slots)
            if (ThreadSharedObject* object = std::exchange(slot.object, nullptr))
                object->Release();
        for (MaterialCachedRenderSlot& slot : entry.single)
            if (ThreadSharedObject* object = std::exchange(slot.object, nullptr))
                object->Release();
    }
    // With no cached object left, none can be older than the values, so SetPass need not flush
    // again until the next change.
    m_PropertiesChanged = false;
}

// Returns a material that is reset but not yet awake. Callers set the shader and saved values
// first and then call AwakeFromLoad, which builds the sheet from them.
Material* Material::Produce() {
    auto* material =
        static_cast<Material*>(Object::Produce(kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    if (material != nullptr)
        material->Reset();
    return material;
}

// With a null shader the name is left alone and GetShader falls back to the default shader.
Material* Material::CreateMaterial(Shader* shader, int hideFlags) {
    Material* material = Produce();
    if (material == nullptr)
        return nullptr;
    material->SetHideFlags(uint32_t(hideFlags));
    if (shader != nullptr)
        material->SetName(shader->GetName());
    // Assigned directly, not through SetShader: the awake call below builds the sheet anyway, and
    // it needs the shader in place by then.
    material->m_Shader = shader;
    material->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return material;
}

// Carries over the name, shader and saved values. Keywords and the custom render queue stay as
// Produce left them.
Material* Material::CreateMaterialCopy(const Material& source, int hideFlags) {
    Material* material = Produce();
    if (material == nullptr)
        return nullptr;
    material->SetHideFlags(uint32_t(hideFlags));
    material->SetName(source.GetName());
    material->m_Shader = source.m_Shader;
    material->m_SavedProperties.AddMissingFrom(source.m_SavedProperties);
    material->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return material;
}

Material* Material::CreateMaterialCopyOnShader(Material& source, Shader* shader, int hideFlags,
                                               const std::vector<std::string>& keywords) {
    // Without a parsed form there is no sheet to build directly, so the steps are run one by one.
    // The shorter path below gives the same result without building sheets that a later step would
    // replace.
    if (shader == nullptr || shader->GetParsedForm() == nullptr) {
        Material* material = CreateMaterialCopy(source, 0);
        if (material == nullptr)
            return nullptr;
        material->SetHideFlags(uint32_t(hideFlags));
        material->CopyPropertiesFromMaterial(source);
        for (const std::string& name : keywords)
            material->EnableKeyword(name);
        material->SetShader(shader);
        return material;
    }
    // What the steps leave that a later step does not replace: the copy's name, hide flags and the awake call; the
    // source's saved values; the keywords, each once, in order; the shader, with the sheet built from it and the
    // saved values, and the flags SetShader leaves. The first steps also resolve the source's shader and make the
    // error shader (Reset), which is done here too.
    Shader::GetDefault();
    // Calls Object::Produce directly because Material::Produce would also run Reset, which builds
    // a sheet for the fallback shader.
    auto* material =
        static_cast<Material*>(Object::Produce(kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    if (material == nullptr)
        return nullptr;
    material->SetHideFlags(0);
    material->SetName(source.GetName());
    source.GetShader();
    // Names the base class on purpose: Material::AwakeFromLoad would build a sheet before the
    // saved values, keywords and shader are set.
    material->NamedObject::AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    material->SetHideFlags(uint32_t(hideFlags));
    // The property copy takes the saved values before it makes the source's sheet (which may add to them).
    material->m_SavedProperties = source.m_SavedProperties;
    source.EnsureProperties();
    // Skips repeats as EnableKeyword does, so "A", "B", "A" becomes "A", "B", but the keyword set
    // is rebuilt once afterwards and not for each name.
    for (const std::string& name : keywords)
        if (std::find(material->m_ShaderKeywords.begin(), material->m_ShaderKeywords.end(), name) ==
            material->m_ShaderKeywords.end())
            material->m_ShaderKeywords.push_back(name);
    // Must precede BuildProperties, which ends by computing hashes from the keyword set.
    material->RebuildKeywordSet();
    material->m_Shader = shader;
    material->BuildProperties();
    // Leaves the flag as the flush at the end of SetShader would.
    material->m_PropertiesChanged = false;
    return material;
}

Material* Material::CreateMaterialFromShaderText(const std::string& text, int hideFlags) {
    // The shader is hidden like its material from before its first parse, and wakes as any object made in code does
    // (which parses its text a second time: setting the text already parsed it).
    Shader* shader = Shader::CreateShaderFromText(text, hideFlags);
    if (shader == nullptr)
        return nullptr;
    shader->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    Material* material = CreateMaterial(shader, hideFlags);
    if (material == nullptr) {
        // Nobody else has received the new shader at this point, so it is destroyed here on
        // failure. On success the material only refers to it, and the material's destructor does
        // not destroy it.
        DestroySingleObject(shader);
        return nullptr;
    }
    return material;
}

Material* Material::GetDefaultDiffuseMaterial() {
    // Held by reference only: a scene unload that destroys it makes the next request build it again.
    static PPtr<Material> s_Diffuse;
    if (Material* material = s_Diffuse.Get())
        return material;
    Shader* shader = GetScriptMapper().FindShader("Diffuse");
    if (shader == nullptr)
        shader = Shader::GetDefault();
    Material* material = CreateMaterial(shader, kHideAndDontSave);
    s_Diffuse = PPtr<Material>(material);
    return material;
}

// Returns the material a renderer may change without affecting others. The owner ID prevents
// repeated copies: renderer 42 asking with a shared material gets a copy stamped 42, and passing
// that copy back with 42 returns it unchanged. Passing it with 43 makes another copy.
Material* Material::GetInstantiatedMaterial(Material* material, int rendererID, bool allowOutsidePlayMode) {
    if (material == nullptr)
        material = GetDefaultDiffuseMaterial();
    if (material == nullptr)
        return nullptr;
    if (material->m_OwnerRenderer == rendererID)
        return material;
    // Only reports the problem; the copy is still made.
    if (!allowOutsidePlayMode && !GameObject::IsWorldPlaying())
        TAVRO_LOG_AT("Instantiating material due to calling renderer.material during edit mode. This will leak "
                     "materials into the scene. You most likely want to use renderer.sharedMaterial instead.",
                     kError, rendererID);
    Material* copy = material->ProduceInstanceCopy();
    if (copy == nullptr)
        return nullptr;
    // The suffix is added for each copy, so an instance of "Wood (Instance)" made for another
    // renderer is named "Wood (Instance) (Instance)".
    copy->SetName((std::string(material->GetName()) + " (Instance)").c_str());
    copy->m_Shader = material->m_Shader;
    copy->m_OwnerRenderer = rendererID;
    if (material->m_Properties != nullptr) {
        if (copy->m_Properties != nullptr) // built already, from the copy's own (default) shader
            copy->m_Properties->Release();
        // Copying the sheet, unlike rebuilding it, also keeps values that have no saved entry,
        // such as matrices. The new sheet must then name the copy as its owner.
        copy->m_Properties = new Tincture::PropertySheet(*material->m_Properties);
        copy->m_Properties->SetOwner(copy);
    } else {
        // A sheet built before the copy took the source's shader would be that of the wrong shader: the copy
        // builds its own from the source's shader when first used, as the source would.
        copy->ClearProperties();
    }
    // The hashes can be copied as they are because shader, sheet values and keywords now match the
    // source. If the sheet was cleared above, building the new one recomputes them.
    copy->m_CustomRenderQueue = material->m_CustomRenderQueue;
    copy->m_SavedProperties = material->m_SavedProperties;
    copy->m_ShaderKeywords = material->m_ShaderKeywords;
    copy->m_KeywordSet = material->m_KeywordSet;
    copy->m_ShadowCasterHash = material->m_ShadowCasterHash;
    copy->m_ShadowCollectorHash = material->m_ShadowCollectorHash;
    copy->m_StateKeyHash = material->m_StateKeyHash;
    copy->Changed();
    return copy;
}

// Made as a material made from code is: reset, then awoken; GetInstantiatedMaterial then copies the source over it.
Material* Material::ProduceInstanceCopy() {
    Material* copy = Produce();
    if (copy != nullptr)
        copy->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return copy;
}

// If creation fails, the pointer stays null and the next call tries again.
Material* Material::GetDefaultMaterial() {
    // No shader of its own: what a renderer draws without a material shows as the error shader, which is how a
    // missing material is noticed.
    if (g_DefaultMaterial == nullptr)
        g_DefaultMaterial = CreateMaterial(nullptr, kHideAndDontSave);
    return g_DefaultMaterial;
}

// The global is cleared before the destruction starts, so a request made meanwhile cannot return
// the dying material.
void Material::CleanupDefaultMaterial() {
    Material* material = g_DefaultMaterial;
    g_DefaultMaterial = nullptr;
    DestroySingleObject(material);
}

void Material::FlushAllMaterialCaches() {
    for (Material* material : LiveMaterials())
        material->FlushCachedObjects();
}

// Each material rebuilds its sheet from its saved values when next used. Values held only in a
// sheet, such as matrices, are lost.
void Material::ClearAllMaterialProperties() {
    for (Material* material : LiveMaterials())
        material->ClearProperties();
}

void Material::UpdateAllMaterialHashes() {
    for (Material* material : LiveMaterials())
        material->UpdateHashes();
}

// Falls back to the default shader when the reference is empty or no longer resolves. The hash
// functions and GetTag read m_Shader directly, so a material running on the fallback has zero
// hashes and reports no tags.
Shader* Material::GetShader() const {
    Shader* shader = m_Shader.Get();
    return shader != nullptr ? shader : Shader::GetDefault();
}

void Material::SetShader(Shader* shader) {
    Changed();
    if (shader == nullptr) {
        m_Shader = PPtr<Shader>();
        return;
    }
    // The new shader must be in place before BuildProperties, which reads it to create the sheet.
    // The cached objects date from the old shader, so they are flushed at once, not at the next
    // SetPass.
    m_Shader = shader;
    BuildProperties();
    FlushCachedObjects();
}

Tincture::PropertySheet& Material::EnsureProperties() {
    if (m_Properties == nullptr)
        BuildProperties();
    if (m_Properties == nullptr) {
        // No shader form to build from: an empty sheet keeps the setters working.
        m_Properties = new Tincture::PropertySheet();
        // This sheet lasts until BuildProperties next runs, which releases it.
        m_Properties->SetOwner(this);
        Changed();
    }
    return *m_Properties;
}

// Replaces the sheet with one made for the current shader, or for the fallback. The sheet stays
// null when there is no parsed form, so callers must check it or go through EnsureProperties.
void Material::BuildProperties() {
    Changed();
    if (m_Properties != nullptr) {
        m_Properties->Release();
        m_Properties = nullptr;
    }
    Shader* shader = GetShader();
    if (shader == nullptr || shader->GetParsedForm() == nullptr)
        return;
    m_Properties = shader->CreatePropertySheet();
    m_Properties->SetOwner(this);
    // The order matters: properties the shader defines but the material has not saved are added
    // first, then the saved values are written over the sheet's defaults. The hashes come last
    // because they read the finished sheet.
    m_SavedProperties.AddNewShaderProperties(*shader->GetParsedForm()->properties);
    m_SavedProperties.AssignDefinedPropertiesTo(*m_Properties);
    UpdateHashes();
}

// Leaves the cached render objects in place and only sets the flag; the next SetPass flushes them.
void Material::ClearProperties() {
    if (m_Properties != nullptr)
        m_Properties->Release();
    m_Properties = nullptr;
    m_PropertiesChanged = true;
    Changed();
}

void Material::Reset() {
    // -1 means no custom queue, so GetRenderQueue uses the shader's.
    m_CustomRenderQueue = -1;
    ClearProperties();
    m_SavedProperties = TavroPropertySheet();
    Changed();
    if (GetShader() != nullptr) {
        // The keyword set goes first because BuildProperties hashes with it.
        RebuildKeywordSet();
        BuildProperties();
    }
}

// Runs after the shader, keywords and saved values are in place. BuildProperties would release an
// old sheet by itself; ClearProperties is called as well because it marks the properties as
// changed, so the next SetPass flushes cached objects.
void Material::AwakeFromLoad(AwakeFromLoadMode mode) {
    Super::AwakeFromLoad(mode);
    RebuildKeywordSet();
    ClearProperties();
    BuildProperties();
}

void Material::UpdateHashes() {
    // Zeroed first so that the early returns below leave 0 and not hashes of an earlier shader.
    m_ShadowCasterHash = m_ShadowCollectorHash = m_StateKeyHash = 0;
    Shader* shader = m_Shader.Get();
    if (shader == nullptr || m_Properties == nullptr)
        return;
    Tincture::Shader* parsed = shader->GetParsedForm();
    if (parsed == nullptr)
        return;
    if (Tincture::Pass* caster = shader->GetShadowCasterPass())
        m_ShadowCasterHash = caster->ComputeValuesHash(m_KeywordSet, *m_Properties);
    if (Tincture::Pass* collector = shader->GetShadowCollectorPass())
        m_ShadowCollectorHash = collector->ComputeValuesHash(m_KeywordSet, *m_Properties);
    // Depends on the sheet's values but not on keywords. The states are prepared under the same
    // key that SetPass later hands to the parsed shader.
    m_StateKeyHash = Tincture::ComputeFloatPropertiesHash(parsed->usedProperties, *m_Properties);
    parsed->PrepareStates(m_StateKeyHash, *m_Properties);
}

// Narrow form of UpdateHashes for one changed property: a property referenced by the caster pass
// alone recomputes only the caster hash. Call it after the value is in the sheet, since the hashes
// read it from there.
void Material::UpdateStateForProperty(int32_t id) {
    Shader* shader = m_Shader.Get();
    if (shader == nullptr || m_Properties == nullptr)
        return;
    Tincture::Shader* parsed = shader->GetParsedForm();
    if (parsed == nullptr)
        return;
    if (Tincture::Pass* caster = shader->GetShadowCasterPass())
        if (caster->referencedProperties.ids.count(id))
            m_ShadowCasterHash = caster->ComputeValuesHash(m_KeywordSet, *m_Properties);
    if (Tincture::Pass* collector = shader->GetShadowCollectorPass())
        if (collector->referencedProperties.ids.count(id))
            m_ShadowCollectorHash = collector->ComputeValuesHash(m_KeywordSet, *m_Properties);
    if (std::find(parsed->usedProperties.begin(), parsed->usedProperties.end(), id) != parsed->usedProperties.end()) {
        m_StateKeyHash = Tincture::ComputeFloatPropertiesHash(parsed->usedProperties, *m_Properties);
        parsed->PrepareStates(m_StateKeyHash, *m_Properties);
    }
}

void Material::SetFloat(int32_t id, float value) {
    Changed();
    // Comes before the search because building the sheet can add saved entries for the shader's
    // properties. An ID with no saved entry is written to the sheet alone and does not survive a
    // rebuild.
    Tincture::PropertySheet& sheet = EnsureProperties();
    auto saved = m_SavedProperties.m_Floats.find(id);
    if (saved != m_SavedProperties.m_Floats.end())
        saved->second = value;
    m_PropertiesChanged = true;
    sheet.SetFloat(id, value);
    UpdateStateForProperty(id);
}

float Material::GetFloat(int32_t id) {
    return *EnsureProperties().GetFloatRef(id);
}

void Material::SetColor(int32_t id, const ColorValue& color) {
    Changed();
    Tincture::PropertySheet& sheet = EnsureProperties();
    auto saved = m_SavedProperties.m_Colors.find(id);
    if (saved != m_SavedProperties.m_Colors.end())
        saved->second = color;
    m_PropertiesChanged = true;
    // The saved entry keeps the colour as given; only this copy for the sheet is converted, and
    // its alpha is left alone. In linear space a red of 0.5 is saved as 0.5 while the sheet gets
    // GammaToLinearSpace(0.5).
    ColorValue c = color;
    if (sheet.IsColorProperty(id) && IsLinear()) {
        c.r = GammaToLinearSpace(c.r);
        c.g = GammaToLinearSpace(c.g);
        c.b = GammaToLinearSpace(c.b);
    }
    sheet.SetVector4(id, c.r, c.g, c.b, c.a);
    UpdateStateForProperty(id);
}

// Reads the sheet and undoes the conversion made by SetColor, so callers get red, green and blue
// in the space they set them in.
ColorValue Material::GetColor(int32_t id) {
    Tincture::PropertySheet& sheet = EnsureProperties();
    const float* v = sheet.GetVectorRef(id);
    ColorValue c{v[0], v[1], v[2], v[3]};
    if (sheet.IsColorProperty(id) && IsLinear()) {
        c.r = LinearToGammaSpace(c.r);
        c.g = LinearToGammaSpace(c.g);
        c.b = LinearToGammaSpace(c.b);
    }
    return c;
}

void Material::SetColorIndexed(int32_t id, int component, float value) {
    Changed();
    if (component < 0 || component > 3)
        return;
    Tincture::PropertySheet& sheet = EnsureProperties();
    auto saved = m_SavedProperties.m_Colors.find(id);
    // Steps from r to the other components, so ColorValue must keep r, g, b and a as four
    // consecutive floats. The range check above keeps the index within them.
    if (saved != m_SavedProperties.m_Colors.end())
        (&saved->second.r)[component] = value;
    m_PropertiesChanged = true;
    if (sheet.IsColorProperty(id) && IsLinear())
        value = GammaToLinearSpace(value);
    sheet.SetVectorComponent(id, component, value);
    UpdateStateForProperty(id);
}

// Matrices have no saved entry. They last as long as the sheet and reach another material only
// when the sheet itself is copied.
void Material::SetMatrix(int32_t id, const float matrix[16]) {
    Changed();
    Tincture::PropertySheet& sheet = EnsureProperties();
    m_PropertiesChanged = true;
    sheet.SetMatrix(id, 16, matrix);
    UpdateStateForProperty(id);
}

void Material::SetTexture(int32_t id, Tincture::TexEnvTexture* texture) {
    Changed();
    auto saved = m_SavedProperties.m_TexEnvs.find(id);
    if (saved != m_SavedProperties.m_TexEnvs.end()) {
        // Null stays null through the cast, so clearing a texture saves ID 0. A texture that is
        // not an Object is also saved as 0 but still goes into the sheet.
        const Object* object = dynamic_cast<const Object*>(texture);
        saved->second.textureInstanceID = object != nullptr ? object->GetInstanceID() : 0;
    }
    Shader* shader = m_Shader.Get();
    if (shader != nullptr && shader->GetParsedForm() != nullptr) {
        m_PropertiesChanged = true;
        EnsureProperties().SetTexture(id, texture);
    }
    UpdateStateForProperty(id);
}

Tincture::TexEnvTexture* Material::GetTexture(int32_t id) {
    // Building a missing sheet can add the saved entry searched for next. The result comes from
    // that entry, not from the sheet.
    EnsureProperties();
    auto saved = m_SavedProperties.m_TexEnvs.find(id);
    return saved != m_SavedProperties.m_TexEnvs.end() ? saved->second.ResolveTexture() : nullptr;
}

void Material::SetTextureOffset(int32_t id, float x, float y) {
    Changed();
    auto saved = m_SavedProperties.m_TexEnvs.find(id);
    if (saved != m_SavedProperties.m_TexEnvs.end()) {
        saved->second.m_Offset[0] = x;
        saved->second.m_Offset[1] = y;
    }
    m_PropertiesChanged = true;
    EnsureProperties().SetTextureOffset(id, x, y);
    UpdateStateForProperty(id);
}

void Material::SetTextureScale(int32_t id, float x, float y) {
    Changed();
    auto saved = m_SavedProperties.m_TexEnvs.find(id);
    if (saved != m_SavedProperties.m_TexEnvs.end()) {
        saved->second.m_Scale[0] = x;
        saved->second.m_Scale[1] = y;
    }
    m_PropertiesChanged = true;
    EnsureProperties().SetTextureScale(id, x, y);
    UpdateStateForProperty(id);
}

void Material::SetTextureScaleAndOffsetIndexed(int32_t id, int component, float value) {
    Changed();
    if (component < 0 || component > 3)
        return;
    auto saved = m_SavedProperties.m_TexEnvs.find(id);
    if (saved != m_SavedProperties.m_TexEnvs.end()) {
        // Components 0 and 1 are scale x and y, 2 and 3 are offset x and y; component 3 therefore
        // writes m_Offset[1].
        if (component < 2)
            saved->second.m_Scale[component] = value;
        else
            saved->second.m_Offset[component - 2] = value;
    }
    m_PropertiesChanged = true;
    EnsureProperties().SetTextureScaleOffsetComponent(id, component, value);
    UpdateStateForProperty(id);
}

// The binding stores scale x, scale y, offset x, offset y, hence indices 2 and 3. Without a
// binding the saved offset is used, and without that, zero.
void Material::GetTextureOffset(int32_t id, float out[2]) {
    if (const Tincture::TexEnv* binding = EnsureProperties().GetTexEnv(id)) {
        out[0] = binding->GetScaleOffset()[2];
        out[1] = binding->GetScaleOffset()[3];
        return;
    }
    auto saved = m_SavedProperties.m_TexEnvs.find(id);
    out[0] = saved != m_SavedProperties.m_TexEnvs.end() ? saved->second.m_Offset[0] : 0.0f;
    out[1] = saved != m_SavedProperties.m_TexEnvs.end() ? saved->second.m_Offset[1] : 0.0f;
}

// Looks in the sheet only, after building it if needed, so properties set from code count as well
// as those the shader defines.
bool Material::HasProperty(int32_t id) {
    const Tincture::PropertySheet& sheet = EnsureProperties();
    return sheet.GetFloats().count(id) != 0 || sheet.GetVectors().count(id) != 0 ||
           sheet.GetTextures().count(id) != 0 || sheet.GetMatrixData(id, nullptr) != nullptr;
}

// Does not build a missing sheet just to measure it.
size_t Material::GetMemorySize() const {
    return NamedObject::GetMemorySize() + (m_Properties != nullptr ? m_Properties->GetMemorySize() : 0);
}

void Material::CopyPropertiesFromMaterial(Material& other) {
    // Taken before EnsureProperties, so entries the source gains while building its sheet are not
    // copied here.
    m_SavedProperties = other.m_SavedProperties;
    Tincture::PropertySheet& source = other.EnsureProperties();
    if (m_Properties != nullptr)
        m_Properties->Release();
    m_Properties = new Tincture::PropertySheet(source);
    m_Properties->SetOwner(this);
    m_PropertiesChanged = true;
    Changed();
    // The values are now the other material's, but shader and keywords are still this one's, so
    // the hashes are recomputed and not copied.
    UpdateHashes();
}

std::string Material::GetTag(const std::string& tag, bool activeSubShaderOnly, const std::string& defaultValue) const {
    Shader* shader = m_Shader.Get();
    if (shader == nullptr || shader->GetParsedForm() == nullptr)
        return defaultValue;
    // -1 means the shader does not have the tag.
    const int value = shader->GetParsedForm()->GetTag(ShaderTag::GetID(tag), activeSubShaderOnly);
    return value == -1 ? defaultValue : ShaderTag::GetName(value);
}

int Material::GetPassCount() const {
    Shader* shader = GetShader();
    const Tincture::Shader* parsed = shader != nullptr ? shader->GetParsedForm() : nullptr;
    // The negative test comes before the cast, which would turn -1 into a huge index. With no
    // active sub-shader the count is 0.
    if (parsed == nullptr || parsed->activeSubShader < 0 || size_t(parsed->activeSubShader) >= parsed->subShaders.size())
        return 0;
    return int(parsed->subShaders[size_t(parsed->activeSubShader)]->passes.size());
}

int Material::GetRenderQueue() const {
    // 0 is a valid custom queue; only negative values defer to the shader, and 2000 serves when
    // there is no parsed form.
    if (m_CustomRenderQueue >= 0)
        return m_CustomRenderQueue;
    Shader* shader = GetShader();
    return shader != nullptr && shader->GetParsedForm() != nullptr ? shader->GetParsedForm()->renderQueue : 2000;
}

// Applies one pass with the material's keywords added to the global set. Returns null when there
// is no parsed shader or no sheet.
const VertexChannelBindings* Material::SetPass(int pass, int subShaderIndex) {
    GlobalKeywordScope keywords(m_KeywordSet);
    Shader* shader = GetShader();
    if (m_Properties == nullptr)
        BuildProperties();
    if (m_PropertiesChanged)
        FlushCachedObjects();
    // Read after the sheet is built, because building it updates the key.
    const uint32_t key = m_StateKeyHash;
    if (m_Properties == nullptr)
        BuildProperties();
    if (shader == nullptr || shader->GetParsedForm() == nullptr || m_Properties == nullptr)
        return nullptr;
    return shader->GetParsedForm()->SetPass(subShaderIndex, pass, key, *m_Properties, g_ShaderKeywords, shader);
}

const VertexChannelBindings* Material::SetPassWithShader(Shader* shader, int pass, int subShaderIndex) {
    // The material's own shader takes the SetPass route, which also flushes stale cached objects.
    // Any other shader is run with this material's sheet, keywords and state key.
    if (shader != nullptr && shader->GetInstanceID() == m_Shader.GetInstanceID())
        return SetPass(pass, subShaderIndex);
    GlobalKeywordScope keywords(m_KeywordSet);
    if (m_Properties == nullptr)
        BuildProperties();
    if (shader == nullptr || shader->GetParsedForm() == nullptr || m_Properties == nullptr)
        return nullptr;
    return shader->GetParsedForm()->SetPass(subShaderIndex, pass, m_StateKeyHash, *m_Properties, g_ShaderKeywords,
                                            shader);
}

const VertexChannelBindings* Material::ApplyShadowPass(Shader* shader, bool caster, int subShaderIndex) {
    GlobalKeywordScope keywords(m_KeywordSet);
    if (m_Properties == nullptr)
        BuildProperties();
    if (shader == nullptr || shader->GetParsedForm() == nullptr || m_Properties == nullptr)
        return nullptr;
    Tincture::Pass* pass =
        caster ? shader->GetShadowCasterPassToUse(subShaderIndex) : shader->GetShadowCollectorPassToUse(subShaderIndex);
    // The sub-shader offers no such pass, so nothing is applied and the caller gets null.
    if (pass == nullptr)
        return nullptr;
    return pass->ApplyPass(m_StateKeyHash, *m_Properties, g_ShaderKeywords, shader);
}

const VertexChannelBindings* Material::SetShadowCasterPass(int subShaderIndex) {
    return ApplyShadowPass(GetShader(), true, subShaderIndex);
}

const VertexChannelBindings* Material::SetShadowCollectorPass(int subShaderIndex) {
    return ApplyShadowPass(GetShader(), false, subShaderIndex);
}

const VertexChannelBindings* Material::SetShadowCasterPassWithShader(Shader* shader, int subShaderIndex) {
    // Compares instance IDs, so the stored reference need not be resolved for the test.
    if (shader != nullptr && shader->GetInstanceID() == m_Shader.GetInstanceID())
        return SetShadowCasterPass(subShaderIndex);
    return ApplyShadowPass(shader, true, subShaderIndex);
}

const VertexChannelBindings* Material::SetShadowCollectorPassWithShader(Shader* shader, int subShaderIndex) {
    if (shader != nullptr && shader->GetInstanceID() == m_Shader.GetInstanceID())
        return SetShadowCollectorPass(subShaderIndex);
    return ApplyShadowPass(shader, false, subShaderIndex);
}

// Script entry point: an invalid pass is logged and gives false, where valid ones run from 0 to
// count - 1. The quality callback is optional and is asked only about passes that passed the range
// check.
bool Material::SetPassFromScript(int pass, bool (*allowedByQuality)(int pass, const Material& material)) {
    const int count = GetPassCount();
    if (pass < 0 || pass >= count) {
        char message[512];
        std::snprintf(message, sizeof(message),
                      "Trying to access pass %d, but material '%s' subshader (0) has only %d valid passes.", pass,
                      GetName(), count);
        ErrorString(message);
        return false;
    }
    if (allowedByQuality != nullptr && !allowedByQuality(pass, *this))
        return false;
    Shader* shader = GetShader();
    // A shader without an active sub-shader reports a negative index, which becomes 0 here.
    const int active = shader != nullptr ? std::max(0, shader->GetActiveSubShaderIndex()) : 0;
    return SetPass(pass, active) != nullptr;
}

// Derives the set from the name list, which is the source of truth. It does not refresh the
// hashes: callers follow it with UpdateHashes or BuildProperties.
void Material::RebuildKeywordSet() {
    Changed();
    m_KeywordSet.Clear();
    for (const std::string& name : m_ShaderKeywords)
        m_KeywordSet.Enable(ShaderKeyword::Create(name));
}

void Material::EnableKeyword(const std::string& name) {
    // An enabled keyword stays where it is in the list, and the rebuild and hashing are skipped.
    if (std::find(m_ShaderKeywords.begin(), m_ShaderKeywords.end(), name) != m_ShaderKeywords.end())
        return;
    m_ShaderKeywords.push_back(name);
    RebuildKeywordSet();
    UpdateHashes();
}

void Material::DisableKeyword(const std::string& name) {
    auto found = std::find(m_ShaderKeywords.begin(), m_ShaderKeywords.end(), name);
    if (found == m_ShaderKeywords.end())
        return;
    m_ShaderKeywords.erase(found);
    RebuildKeywordSet();
    UpdateHashes();
}

// Replaces the whole list; names enabled earlier and absent from the new one are dropped.
void Material::SetShaderKeywords(const std::vector<std::string>& names) {
    m_ShaderKeywords = names;
    RebuildKeywordSet();
    UpdateHashes();
}
