#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object/base/NamedObject.h"
#include "engine/core/object/base/PPtr.h"
#include "engine/shaders/SavedProperties.h"
#include "engine/shaders/ShaderAsset.h"
#include "engine/shaders/ShaderKeywords.h"

// A material binds a shader to property values and makes the shader's passes current before a renderer draws.
// It keeps two views of its values: the saved properties (what is stored, every value ever authored, by property)
// and the live property sheet the passes read (built from the shader's declared defaults with the saved values
// applied, colours converted to linear when the project renders in linear space). Keyword names select program
// variants while one of its passes is applied. Main thread only.
//
// A registered engine object (class 21): loaded from files (its transfer body below: name, shader reference,
// keywords, custom queue, saved properties) or made in code (CreateMaterial, CreateMaterialFromShaderText,
// CreateMaterialCopy, GetInstantiatedMaterial). Objects are freed with DestroySingleObject, never with delete.
struct VertexChannelBindings;
struct ScriptingWrapper;
class Texture;
namespace Tincture {
class PropertySheet;
class TexEnvTexture;
} // namespace Tincture

class ThreadSharedObject;

// Render objects cached for a material: a slot holds one reference to an object shared with the render thread and
// 16 bytes its filler keeps beside it. Each entry has its slots plus two single ones.
struct MaterialCachedRenderSlot {
    ThreadSharedObject* object = nullptr;
    uint8_t data[16] = {};
};
struct MaterialCachedRenderEntry {
    std::vector<MaterialCachedRenderSlot> slots;
    MaterialCachedRenderSlot single[2];
};

class Material : public NamedObject {
    TAVRO_DECLARE_OBJECT_CLASS(Material, NamedObject, 21, false)

    Material(MemLabelId label, ObjectCreationMode mode);
    ~Material() override;

    static Material* CreateMaterial(Shader* shader, int hideFlags);
    static Material* CreateMaterialCopy(const Material& source, int hideFlags);
    // The material that CreateMaterialCopy(source, 0), then SetHideFlags(hideFlags),
    // CopyPropertiesFromMaterial(source), EnableKeyword of each name in order and SetShader(shader) leave, made with
    // one property sheet instead of four (the sheets of the first steps are all replaced by the last). Those steps are
    // run as they are when the shader is none or has no parsed form, where the last step keeps state of the ones
    // before.
    static Material* CreateMaterialCopyOnShader(Material& source, Shader* shader, int hideFlags,
                                                const std::vector<std::string>& keywords);
    // Makes a shader from the text (kept alive by the material) and a material for it.
    static Material* CreateMaterialFromShaderText(const std::string& text, int hideFlags);
    // The renderer's own copy of `material` (a null material stands for the default Diffuse material); a copy
    // already owned by that renderer is returned as it is.
    // Outside play mode a copy asked for without `allowOutsidePlayMode` logs that it leaks into the scene (the
    // renderer as context) and is made all the same.
    static Material* GetInstantiatedMaterial(Material* material, int rendererID, bool allowOutsidePlayMode);
    // A material on the shader named "Diffuse" (else the error shader), made on first use and again whenever the
    // one made before is gone; hide flags 13.
    static Material* GetDefaultDiffuseMaterial();
    // The new object of such a copy, before the material fields are copied into it: a plain material here; a
    // derived material that must stay of its own class (with its own fields) makes its own.
    virtual Material* ProduceInstanceCopy();
    static void FlushAllMaterialCaches();
    // Engine shutdown: every live material lets its sheet go (and counts its properties as changed).
    static void ClearAllMaterialProperties();
    // Every loaded material recomputes its hashes (after the shaders were parsed again).
    static void UpdateAllMaterialHashes();
    // The material drawn where a renderer's slot holds none (made on first use from a built-in white pass; freed by
    // CleanupDefaultMaterial, which Shader::CleanupClass runs).
    static Material* GetDefaultMaterial();
    static void CleanupDefaultMaterial();

    // The shader, or the error shader when none is set.
    Shader* GetShader() const;
    PPtr<Shader> GetShaderPPtr() const { return m_Shader; }
    void SetShader(Shader* shader);

    void SetFloat(int32_t id, float value);
    float GetFloat(int32_t id);
    void SetColor(int32_t id, const ColorValue& color);
    ColorValue GetColor(int32_t id);
    void SetColorIndexed(int32_t id, int component, float value);
    void SetMatrix(int32_t id, const float matrix[16]);
    void SetTexture(int32_t id, Tincture::TexEnvTexture* texture);
    Tincture::TexEnvTexture* GetTexture(int32_t id);
    void SetTextureOffset(int32_t id, float x, float y);
    void SetTextureScale(int32_t id, float x, float y);
    // One component of a texture's placement: 0-1 scale x, y; 2-3 offset x, y (others change nothing).
    void SetTextureScaleAndOffsetIndexed(int32_t id, int component, float value);
    void GetTextureOffset(int32_t id, float out[2]);
    // A float, vector, texture or matrix under the ID (a handle is not a material property).
    bool HasProperty(int32_t id);
    void CopyPropertiesFromMaterial(Material& other);
    // A tag's value text; `defaultValue` when the shader or the tag is missing.
    std::string GetTag(const std::string& tag, bool activeSubShaderOnly, const std::string& defaultValue) const;

    int GetPassCount() const;
    int GetRenderQueue() const;
    int GetCustomRenderQueue() const { return m_CustomRenderQueue; }
    void SetCustomRenderQueue(int queue) {
        m_CustomRenderQueue = queue;
        Changed();
    }
    // Makes one pass current on the device; the pass's channel bindings, or none when nothing was applied. The
    // sub-shader index is checked, so a caller's stale index applies nothing instead of reading past the list.
    const VertexChannelBindings* SetPass(int pass, int subShaderIndex = 0);
    const VertexChannelBindings* SetPassWithShader(Shader* shader, int pass, int subShaderIndex);
    // The shadow passes the shader names for a sub-shader (Shader::GetShadowCasterPassToUse), applied with this
    // material's keywords, sheet and state key; none when there is no such pass. The WithShader forms apply another
    // shader's pass (a replacement shader) and forward to the plain ones for the material's own shader.
    const VertexChannelBindings* SetShadowCasterPass(int subShaderIndex);
    const VertexChannelBindings* SetShadowCollectorPass(int subShaderIndex);
    const VertexChannelBindings* SetShadowCasterPassWithShader(Shader* shader, int subShaderIndex);
    const VertexChannelBindings* SetShadowCollectorPassWithShader(Shader* shader, int subShaderIndex);
    // The script API's SetPass: the pass is checked against, and applied in, the active sub-shader (the one whose
    // pass count the check uses); false with an error for a pass past the count, false alone for a pass that
    // `allowedByQuality` (when given) refuses.
    bool SetPassFromScript(int pass, bool (*allowedByQuality)(int pass, const Material& material) = nullptr);

    void EnableKeyword(const std::string& name);
    void DisableKeyword(const std::string& name);
    void SetShaderKeywords(const std::vector<std::string>& names);
    const std::vector<std::string>& GetShaderKeywords() const { return m_ShaderKeywords; }
    const ShaderKeywordSet& GetKeywordSet() const { return m_KeywordSet; }

    void Reset() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // The object's own estimate plus the property sheet's.
    size_t GetMemorySize() const override;
    void BuildProperties();
    void ClearProperties();
    void UpdateHashes();
    // Drops every cached render object's reference (the entries stay), then clears the properties-changed flag.
    void FlushCachedObjects();
    // What fills the entries is the renderer's; the material only flushes them and frees them with itself.
    std::vector<MaterialCachedRenderEntry>& GetCachedRenderObjects() { return m_CachedRenderObjects; }
    void SetPropertiesChanged() { m_PropertiesChanged = true; }
    bool GetPropertiesChanged() const { return m_PropertiesChanged; }
    uint32_t GetStateKeyHash() const { return m_StateKeyHash; }

    Tincture::PropertySheet* GetPropertySheet() const { return m_Properties; }
    // For writing: the material counts as changed now, so write before the next call on the material (a reference
    // kept and written later is a change the count does not see).
    TavroPropertySheet& GetSavedProperties() {
        Changed();
        return m_SavedProperties;
    }
    int GetOwnerRenderer() const { return m_OwnerRenderer; }

    // Moves on every change of what the material draws with: its shader reference, its saved properties (the saved
    // sheet handed out for writing counts as changed), its live sheet (built, cleared, copied or set), its keywords
    // and its custom queue, and every read from a file. Never 0, so a remembered 0 matches nothing. Objects the
    // references name can still be destroyed or loaded without a change here: callers that keep answers check them.
    uint32_t GetChangeCount() const { return m_ChangeCount; }
    // Where the count lives, for an asker that reads it while it knows the material alive (InstanceIDTable's slot
    // write count unchanged since it saw the material in its slot).
    const uint32_t* GetChangeCountAddress() const { return &m_ChangeCount; }

    // One remembered answer to "the shader and the texture of one texture property, with their script wrappers",
    // for callers that ask the same material again and again (the UI kit's sprites of one atlas). It stands while
    // `changeCount` is the material's count and each ID's slot still holds the remembered object and wrapper.
    // Filled and checked by the material's script binding; nothing else reads it.
    struct RememberedShaderAndTexture {
        uint32_t changeCount = 0;
        int32_t propertyID = 0;
        int32_t shaderID = 0;
        int32_t textureID = 0;
        const Object* shader = nullptr;
        const ScriptingWrapper* shaderWrapper = nullptr;
        const Object* textureObject = nullptr;
        const ScriptingWrapper* textureWrapper = nullptr;
        Texture* texture = nullptr;
    };
    RememberedShaderAndTexture& GetRememberedShaderAndTexture() { return m_Remembered; }

    // After the name: "m_Shader", "m_ShaderKeywords", "m_CustomRenderQueue", "m_SavedProperties". Before a write, a
    // material that never built its sheet completes its saved values with its shader's declared defaults.
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

private:
    const VertexChannelBindings* ApplyShadowPass(Shader* shader, bool caster, int subShaderIndex);
    static Material* Produce();
    Shader* GetResolvedShader() const { return m_Shader.Get(); }
    Tincture::PropertySheet& EnsureProperties();
    void RebuildKeywordSet();
    void UpdateStateForProperty(int32_t id);
    void Changed() {
        if (++m_ChangeCount == 0)
            m_ChangeCount = 1;
    }

    PPtr<Shader> m_Shader;
    Tincture::PropertySheet* m_Properties = nullptr;
    bool m_PropertiesChanged = false;
    std::vector<MaterialCachedRenderEntry> m_CachedRenderObjects;
    int32_t m_CustomRenderQueue = -1;
    int32_t m_OwnerRenderer = 0;
    TavroPropertySheet m_SavedProperties;
    std::vector<std::string> m_ShaderKeywords;
    ShaderKeywordSet m_KeywordSet;
    uint32_t m_ShadowCollectorHash = 0;
    uint32_t m_ShadowCasterHash = 0;
    uint32_t m_StateKeyHash = 0;
    uint32_t m_ChangeCount = 1;
    RememberedShaderAndTexture m_Remembered;
};
