/*
 * Records the size of the lower-resolution blit texture and lets the screen manager create its
 * single hidden instance on first request, then hand out the same one while it lives.
 */
#include "engine/render/texture/LowerResBlitTexture.h"

#include "engine/core/object/base/ClassRegistration.h"
#include "engine/core/gfx/ScreenManager.h"
#include "engine/core/object/base/Object.h"
#include "engine/shaders/PropertyNames.h"

namespace {
Tincture::CachedPropertyID s_MainTexID("_MainTex");
} // namespace

int32_t LowerResBlitTexture::GetMainTexPropertyID() {
    return s_MainTexID.Get();
}

void LowerResBlitTexture::SetSize(int width, int height) {
    m_Width = width;
    m_Height = height;
    // A size of 640 x 480 gives 1 / 640 and -1 / 480. A side of zero or less gives 1 or -1 instead
    // of a division by zero.
    m_TexelSizeX = width > 0 ? 1.0f / float(width) : 1.0f;
    m_TexelSizeY = height > 0 ? -1.0f / float(height) : -1.0f;
}

LowerResBlitTexture* ScreenManager::GetLowerResBlitTexture() {
    // The stored pointer is only compared with what its ID resolves to now, so a destroyed texture
    // is noticed without reading freed memory.
    if (m_LowerResBlitTexture != nullptr && m_LowerResBlitTextureID != 0 &&
        Object::IDToPointer(m_LowerResBlitTextureID) == m_LowerResBlitTexture)
        return m_LowerResBlitTexture;
    m_LowerResBlitTexture = nullptr;
    m_LowerResBlitTextureID = 0;
    // Placed like any produced object, so it is freed the same way (its class is not registered to produce it).
    void* memory = TAVRO_MALLOC_ALIGNED(kMemBaseObject, sizeof(LowerResBlitTexture), 16);
    if (memory == nullptr)
        return nullptr;
    auto* texture = ::new (memory) LowerResBlitTexture(kMemBaseObject, ObjectCreationMode::CreateDefault);
    Object::AllocateAndAssignInstanceID(texture);
    texture->Reset();
    texture->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    texture->SetHideFlags(kHideAndDontSave);
    m_LowerResBlitTexture = texture;
    m_LowerResBlitTextureID = texture->GetInstanceID();
    return texture;
}
