#pragma once

#include <cstdint>

#include "engine/core/object/base/PPtr.h"

class Material;
class Shader;
class TerrainData;
class Texture;
namespace Tincture {
class TexEnvTexture;
}

// The materials one terrain renderer draws its height-map patches with. Near patches take pass materials: pass b
// blends splats 4b..4b+3 through alphamap b, pass 0 with the first-pass shader, later passes with the add-pass shader
// one render-queue position apart. Far patches take the base-map material, which shows the precomputed base map.
// Shaders come from the terrain's template material (its shader and that shader's "AddPassShader" and
// "BaseMapShader" dependencies) and, where missing, from the hidden splat-map shaders and "Diffuse" by name.
// Materials are made lazily, live until Cleanup (or a change of template) and have their values rewritten on every
// call, so edits of the splat database or the template show on the next frame. Main thread only.
class SplatMaterials {
public:
    static constexpr int kMaxPasses = 32;

    explicit SplatMaterials(PPtr<TerrainData> terrainData);
    ~SplatMaterials();
    SplatMaterials(const SplatMaterials&) = delete;
    SplatMaterials& operator=(const SplatMaterials&) = delete;

    void Cleanup();
    void LoadSplatShaders(Material* templateMaterial);
    // The pass slots; slots 0 to passCount - 1 are drawn. More than 128 splats draw the first 32 passes.
    Material** GetMaterials(Material* templateMaterial, int& passCount);
    Material* GetSplatBaseMaterial(Material* templateMaterial);
    void SetupSplat(Material& material, int channel, int splatIndex, bool withNormals);

    Shader* GetFirstPassShader() const { return m_FirstPassShader; }
    Shader* GetAddPassShader() const { return m_AddPassShader; }
    Shader* GetBaseMapShader() const { return m_BaseMapShader; }

private:
    PPtr<TerrainData> m_TerrainData;
    Shader* m_BaseMapShader = nullptr;
    Shader* m_FirstPassShader = nullptr;
    Shader* m_AddPassShader = nullptr;
    Material* m_PassMaterials[kMaxPasses] = {};
    Material* m_BaseMapMaterial = nullptr;
    int32_t m_BaseMapTextureID = 0;
    Material* m_TemplateMaterial = nullptr;
};

// The texture as a material's texture property takes it (null stays null).
Tincture::TexEnvTexture* BindTerrainTexture(Texture* texture);
