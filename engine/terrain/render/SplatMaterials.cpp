/*
 * Creates the terrain's splat and base-map materials on demand and refreshes their textures and
 * tiling from the splat database. Both getters call LoadSplatShaders first, since it picks the
 * shaders that new materials are made from and drops the old materials when the template changes.
 * A null slot is the signal to create a material, so whatever destroys one must also null its
 * pointer. Returned materials stay owned by this object; Cleanup, or a call with another template,
 * invalidates them.
 */
#include "engine/terrain/render/SplatMaterials.h"

#include <algorithm>
#include <string>

#include "engine/core/log/Log.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/shaders/ShaderAsset.h"
#include "engine/terrain/TerrainData.h"
#include "engine/terrain/render/TerrainPropertyID.h"

namespace {

const char* const kSplatShaderMissing = "Unable to find shaders used for the terrain engine. Please include "
                                        "Nature/Terrain/Diffuse shader in Graphics settings.";

int32_t SplatMainTexID() {
    static TerrainPropertyID id{"_MainTex"};
    return id.Get();
}
int32_t SplatControlID() {
    static TerrainPropertyID id{"_Control"};
    return id.Get();
}

void DestroySplatMaterial(Material*& material) {
    if (material != nullptr)
        DestroySingleObject(material);
    material = nullptr;
}

// The copy can replace textures set earlier, so callers bind the terrain's own textures after it,
// not before.
void CopyTemplateInto(Material& material, Material& templateMaterial) {
    material.CopyPropertiesFromMaterial(templateMaterial);
    material.SetShaderKeywords(templateMaterial.GetShaderKeywords());
}

} // namespace

Tincture::TexEnvTexture* BindTerrainTexture(Texture* texture) {
    return texture;
}

SplatMaterials::SplatMaterials(PPtr<TerrainData> terrainData) : m_TerrainData(terrainData) {}

SplatMaterials::~SplatMaterials() {
    Cleanup();
}

void SplatMaterials::Cleanup() {
    // Shaders are looked up rather than made here, so they are forgotten, not destroyed. A null
    // m_BaseMapShader also defeats the early return in LoadSplatShaders, which makes the next call
    // resolve all three again.
    m_BaseMapShader = m_FirstPassShader = m_AddPassShader = nullptr;
    for (Material*& material : m_PassMaterials)
        DestroySplatMaterial(material);
    DestroySplatMaterial(m_BaseMapMaterial);
    m_BaseMapTextureID = 0;
    m_TemplateMaterial = nullptr;
}

void SplatMaterials::LoadSplatShaders(Material* templateMaterial) {
    // A non-null base-map shader stands for a finished load, so the lookups are not repeated while
    // the template stays the same.
    if (m_BaseMapShader != nullptr && templateMaterial == m_TemplateMaterial)
        return;
    if (templateMaterial != m_TemplateMaterial) {
        // Cleanup nulls m_TemplateMaterial, so the new template has to be stored after it. In the
        // reverse order each later call with this template would look like a change and destroy
        // the materials again.
        Cleanup();
        m_TemplateMaterial = templateMaterial;
    }
    if (templateMaterial != nullptr) {
        m_FirstPassShader = templateMaterial->GetShader();
        if (m_FirstPassShader != nullptr) {
            // Either dependency may be null. The lookups by name below fill only what is still
            // missing, so a template can bring its own first pass and still use the stock add
            // pass.
            m_AddPassShader = m_FirstPassShader->FindDependency("AddPassShader");
            m_BaseMapShader = m_FirstPassShader->FindDependency("BaseMapShader");
        }
    }
    ScriptMapper& mapper = GetScriptMapper();
    if (m_BaseMapShader == nullptr)
        m_BaseMapShader = mapper.FindShader("Diffuse");
    if (m_FirstPassShader == nullptr)
        m_FirstPassShader = mapper.FindShader("Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass");
    if (m_AddPassShader == nullptr)
        m_AddPassShader = mapper.FindShader("Hidden/TerrainEngine/Splatmap/Lightmap-AddPass");
    if (m_FirstPassShader == nullptr || m_AddPassShader == nullptr) {
        Shader* diffuse = mapper.FindShader("Diffuse");
        if (m_FirstPassShader == nullptr)
            m_FirstPassShader = diffuse;
        if (m_AddPassShader == nullptr)
            m_AddPassShader = diffuse;
        // Once a base-map shader is set, the early return above keeps this message from being
        // logged again on each call.
        ErrorString(kSplatShaderMissing);
    }
}

Material** SplatMaterials::GetMaterials(Material* templateMaterial, int& passCount) {
    passCount = 0;
    TerrainData* data = m_TerrainData.Get();
    if (data == nullptr)
        return m_PassMaterials;
    LoadSplatShaders(templateMaterial);
    SplatDatabase& splats = data->GetSplatDatabase();
    const int splatCount = int(splats.GetSplatPrototypes().size());
    // Beyond 32 passes there are no slots: the first 32 passes (128 splats) are drawn.
    const int layers = std::min(std::max(splatCount, 1), kMaxPasses * 4);
    Texture2D* basemap = splats.GetBasemap();
    int pass = -1;
    Material* material = nullptr;
    // Splat i belongs to pass i / 4 and channel i - 4 * pass. With 6 splats, i = 5 lands in pass
    // 1, channel 1, and two passes are returned. With no splats the loop still runs once, giving
    // one first-pass material with null control and splat textures.
    for (int i = 0; i < layers; ++i) {
        if (i / 4 != pass) {
            pass = i / 4;
            material = m_PassMaterials[pass];
            if (material == nullptr) {
                material = Material::CreateMaterial(pass == 0 ? m_FirstPassShader : m_AddPassShader,
                                                    kHideAndDontSave);
                // Set only at creation, relative to the queue the material starts with: a queue of
                // 2000 becomes 2003 for pass 3.
                const int queue = material->GetRenderQueue() + pass;
                if (material->GetCustomRenderQueue() != queue)
                    material->SetCustomRenderQueue(queue);
                m_PassMaterials[pass] = material;
            }
            if (templateMaterial != nullptr)
                CopyTemplateInto(*material, *templateMaterial);
            if (material->HasProperty(SplatMainTexID()))
                material->SetTexture(SplatMainTexID(), BindTerrainTexture(basemap));
            // A shader that does not declare four splats per pass gets no control or splat
            // textures. The pass is still counted, so it draws with the base map where it has
            // _MainTex, and no further passes are added.
            if (material->GetTag("SplatCount", false, "") != "4") {
                passCount = pass + 1;
                return m_PassMaterials;
            }
        }
        material->SetTexture(SplatControlID(), splatCount == 0 ? nullptr : BindTerrainTexture(splats.GetAlphaTexture(pass)));
        SetupSplat(*material, i - 4 * pass, i, true);
    }
    passCount = pass + 1;
    return m_PassMaterials;
}

void SplatMaterials::SetupSplat(Material& material, int channel, int splatIndex, bool withNormals) {
    static const char* const kSplatNames[4] = {"_Splat0", "_Splat1", "_Splat2", "_Splat3"};
    static const char* const kNormalNames[4] = {"_Normal0", "_Normal1", "_Normal2", "_Normal3"};
    TerrainData* data = m_TerrainData.Get();
    if (data == nullptr || channel < 0 || channel > 3)
        return;
    const int32_t texID = Tincture::PropertyNameRegistry::Init(kSplatNames[channel]);
    const int32_t normalID = Tincture::PropertyNameRegistry::Init(kNormalNames[channel]);
    // Shaders differ in the slots they declare, so texture and normal map are tested separately
    // and a missing one is skipped.
    const bool hasTexture = material.HasProperty(texID);
    const bool hasNormal = withNormals && material.HasProperty(normalID);
    std::vector<SplatPrototype>& prototypes = data->GetSplatDatabase().GetSplatPrototypes();
    if (splatIndex >= 0 && size_t(splatIndex) < prototypes.size()) {
        const SplatPrototype& splat = prototypes[size_t(splatIndex)];
        const Vector3f size = data->GetHeightmap().GetSize();
        // Tiling is the number of tiles across the terrain, and the offset is in tiles. A
        // 1000-unit side with 10-unit tiles and a tileOffset of 5 gives scale 100 and offset 100 *
        // (5 / 1000) = 0.5.
        const float scaleX = size.x / splat.tileSize.x, scaleY = size.z / splat.tileSize.y;
        const float offsetX = scaleX * (splat.tileOffset.x / size.x), offsetY = scaleY * (splat.tileOffset.y / size.z);
        if (hasTexture) {
            material.SetTexture(texID, BindTerrainTexture(splat.texture.Get()));
            material.SetTextureScale(texID, scaleX, scaleY);
            material.SetTextureOffset(texID, offsetX, offsetY);
        }
        if (hasNormal)
            material.SetTexture(normalID, BindTerrainTexture(splat.normalMap.Get()));
    } else {
        // An index outside the prototypes clears the slot, so a reused material does not keep
        // showing an earlier splat there.
        if (hasTexture)
            material.SetTexture(texID, nullptr);
        if (hasNormal)
            material.SetTexture(normalID, nullptr);
    }
}

Material* SplatMaterials::GetSplatBaseMaterial(Material* templateMaterial) {
    LoadSplatShaders(templateMaterial);
    TerrainData* data = m_TerrainData.Get();
    Texture2D* basemap = data != nullptr ? data->GetSplatDatabase().GetBasemap() : nullptr;
    // A base map that went away leaves its material pointing at nothing: make it again.
    // The base map is held by instance ID, since a texture binding cannot tell that its texture was destroyed.
    if (m_BaseMapMaterial != nullptr && m_BaseMapTextureID != 0 && Object::IDToPointer(m_BaseMapTextureID) == nullptr)
        DestroySplatMaterial(m_BaseMapMaterial);
    if (m_BaseMapMaterial == nullptr) {
        m_BaseMapMaterial = Material::CreateMaterial(m_BaseMapShader, kHideAndDontSave);
        m_BaseMapMaterial->SetTexture(SplatMainTexID(), BindTerrainTexture(basemap));
        m_BaseMapTextureID = basemap != nullptr ? basemap->GetInstanceID() : 0;
    }
    if (templateMaterial != nullptr) {
        CopyTemplateInto(*m_BaseMapMaterial, *templateMaterial);
        m_BaseMapMaterial->SetTexture(SplatMainTexID(), BindTerrainTexture(basemap));
    }
    return m_BaseMapMaterial;
}
