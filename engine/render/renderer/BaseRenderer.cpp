#include "engine/render/renderer/BaseRenderer.h"

#include <algorithm>

#include "engine/core/log/Log.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/MaterialPropertyBlock.h"
#include "engine/shaders/Material.h"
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
    // Other values keep their low byte (-2 is how callers ask for 254, an index but not lightmapped); only one too
    // large for a byte is refused.
    if (index >= 256) {
        ErrorString("Lightmap index must be less than 256");
        m_LightmapIndex = 255;
        return;
    }
    m_LightmapIndex = uint8_t(index & 0xFF);
}

uint32_t BaseRenderer::UpdateCustomPropertiesHash() {
    if (m_CustomProperties == nullptr) {
        m_CustomPropertiesHash = 0;
        return 0;
    }
    const DynamicArray<float>& values = m_CustomProperties->GetValues();
    m_CustomPropertiesHash = Tincture::MurmurHash2(values.data(), values.size() * sizeof(float), 0x9747b28cu);
    return m_CustomPropertiesHash;
}

void BaseRenderer::ApplyCustomProperties(Material& /*material*/, Shader* shader, int subShaderIndex) {
    // The values go to the device as the draw's property block: the material is shared with every other renderer
    // that uses it (and with the asset on disk), so a per-renderer value must never be written into it.
    // Colours pass as the block holds them, with no sRGB-to-linear step here: the block's colour entries were made
    // linear when they were added (`AddPropertyColor`, in a linear colour space), and the renderer's own draw hands
    // the same stored values to the device; converting them again would darken every per-renderer colour.
    if (m_CustomProperties == nullptr || shader == nullptr || shader->GetParsedForm() == nullptr)
        return;
    const Tincture::Shader& parsed = *shader->GetParsedForm();
    if (subShaderIndex < 0 || size_t(subShaderIndex) >= parsed.subShaders.size())
        return;
    const std::vector<int32_t>& used = parsed.subShaders[size_t(subShaderIndex)]->usedProperties;
    if (used.empty())
        return;
    const DynamicArray<float>& values = m_CustomProperties->GetValues();
    MaterialPropertyBlock data;
    for (const MaterialPropertyBlock::Property& property : m_CustomProperties->GetProperties()) {
        // Texture records hold a device texture ID; the renderer's own draw hands those over.
        if (property.textureDimension != 0 || std::find(used.begin(), used.end(), property.nameID) == used.end())
            continue;
        const bool matrix = property.rows == 4 && property.columns == 4;
        const bool vector = property.rows == 1 && property.columns == 4;
        const bool scalar = property.rows == 1 && property.columns == 1;
        const size_t count = matrix ? 16 : vector ? 4 : 1;
        if (!(matrix || vector || scalar) || property.offset < 0 || size_t(property.offset) + count > values.size())
            continue;
        data.AddProperty(property.nameID, values.data() + property.offset, property.rows, property.columns, 1);
    }
    if (!data.IsEmpty())
        GetGfxDevice().SetMaterialProperties(data);
}
