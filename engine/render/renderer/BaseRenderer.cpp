#include "engine/render/renderer/BaseRenderer.h"

#include <algorithm>

#include "engine/core/log/Log.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/MaterialPropertyBlock.h"
#include "engine/shaders/ShaderRuntime.h"

const AABB& BaseRenderer::GetWorldAABB() {
    return GetTransformInfo().worldAABB;
}

const TransformInfo& BaseRenderer::GetTransformInfo() {
    if (m_TransformDirty || m_BoundsDirty) {
        UpdateTransformInfo();
        m_TransformDirty = m_BoundsDirty = false;
    }
    return m_TransformInfo;
}

void BaseRenderer::SetLightmapIndexInt(int index) {
    if (index == -1) {
        m_LightmapIndex = 255;
        return;
    }
    if (index >= 256 || index < 0) {
        ErrorString("Lightmap index must be less than 256");
        m_LightmapIndex = 255;
        return;
    }
    m_LightmapIndex = uint8_t(index);
}

uint32_t BaseRenderer::UpdateCustomPropertiesHash() {
    if (m_CustomProperties == nullptr) {
        m_CustomPropertiesHash = 0;
        return 0;
    }
    const std::vector<float>& values = m_CustomProperties->GetValues();
    m_CustomPropertiesHash = Tincture::MurmurHash2(values.data(), values.size() * sizeof(float), 0x9747b28cu);
    return m_CustomPropertiesHash;
}

void BaseRenderer::ApplyCustomProperties(Material& material, Shader* shader, int subShaderIndex) {
    if (m_CustomProperties == nullptr || shader == nullptr || shader->GetParsedForm() == nullptr)
        return;
    const Tincture::Shader& parsed = *shader->GetParsedForm();
    if (subShaderIndex < 0 || size_t(subShaderIndex) >= parsed.subShaders.size())
        return;
    const std::vector<int32_t>& used = parsed.subShaders[size_t(subShaderIndex)]->usedProperties;
    if (used.empty())
        return;
    const std::vector<float>& values = m_CustomProperties->GetValues();
    for (const MaterialPropertyBlock::Property& property : m_CustomProperties->GetProperties()) {
        // Texture records hold a device texture ID, not a number the material could take as a float.
        if (property.textureDimension != 0 || std::find(used.begin(), used.end(), property.nameID) == used.end())
            continue;
        const float* v = values.data() + property.offset;
        if (property.rows == 4 && property.columns == 4)
            material.SetMatrix(property.nameID, v);
        else if (property.rows == 1 && property.columns == 4)
            material.SetColor(property.nameID, ColorValue{v[0], v[1], v[2], v[3]});
        else if (property.rows == 1 && property.columns == 1)
            material.SetFloat(property.nameID, v[0]);
    }
}
