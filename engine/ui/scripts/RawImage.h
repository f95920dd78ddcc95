#pragma once

#include "engine/script/api/Rect.h"
#include "engine/ui/scripts/Masking.h"

// RawImage: the canvas graphic that draws any texture (not a sprite) as one quad over its rectangle, showing the part
// of the texture given by uvRect in normalised coordinates.
namespace TavroEngine::UI {

class RawImage : public MaskableGraphic {
    TAVRO_SCRIPT_CLASS(RawImage, MaskableGraphic)

    Obj<Texture> m_Texture;
    Rect m_UVRect = Rect(0, 0, 1, 1);

    Obj<Texture> texture() const { return m_Texture; }
    void set_texture(const Obj<Texture>& value);
    Rect uvRect() const { return m_UVRect; }
    void set_uvRect(const Rect& value);
    Obj<Texture> mainTexture() override;
    void SetNativeSize() override;
    void OnFillVBO(const Ref<VertexList>& vbo) override;

private:
    // The native size in texels of the shown part of mainTexture.
    void NativeSize(int32_t& w, int32_t& h);
};

} // namespace TavroEngine::UI
