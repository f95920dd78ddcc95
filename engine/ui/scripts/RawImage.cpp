/*
 * Draws a texture as a single quad and sizes it from the texels that the UV rectangle covers.
 * Changes to the texture or the UV rectangle only mark the graphic dirty; the quad is built later
 * in OnFillVBO, from the same native size that SetNativeSize applies to the rect transform.
 */
#include "engine/ui/scripts/RawImage.h"

#include "engine/render/api/TextureApi.h"
#include "engine/script/api/Mathf.h"
#include "engine/ui/scripts/CanvasMaterials.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine::UI {

void RawImage::set_texture(const Obj<Texture>& value) {
    if (m_Texture.Get() == value.Get())
        return;
    m_Texture = value;
    // The vertices depend on the texture too, because its size decides the even-size padding in
    // OnFillVBO.
    SetVerticesDirty();
    SetMaterialDirty();
}

void RawImage::set_uvRect(const Rect& value) {
    if (m_UVRect.x() == value.x() && m_UVRect.y() == value.y() && m_UVRect.width() == value.width() &&
        m_UVRect.height() == value.height())
        return;
    m_UVRect = value;
    SetVerticesDirty();
}

Obj<Texture> RawImage::mainTexture() {
    return m_Texture ? m_Texture : Graphic::mainTexture();
}

void RawImage::NativeSize(int32_t& w, int32_t& h) {
    // A 256 texel wide texture with a UV width of 0.5 gives 128; a UV width of 2 gives 512.
    const Vector2 size = CanvasMaterials::TextureSize(mainTexture());
    w = Mathf::RoundToInt(size.x * m_UVRect.width());
    h = Mathf::RoundToInt(size.y * m_UVRect.height());
}

void RawImage::SetNativeSize() {
    if (!mainTexture())
        return;
    int32_t w = 0, h = 0;
    NativeSize(w, h);
    Obj<RectTransform> rect = rectTransform();
    // Anchors are brought together first, since sizeDelta is the plain size only when they
    // coincide.
    rect->set_anchorMax(rect->anchorMin());
    rect->set_sizeDelta(Vector2(float(w), float(h)));
}

void RawImage::OnFillVBO(const Ref<VertexList>& vbo) {
    // Without a texture of its own the white texture stands in, size included; with none at all (the white texture
    // not fetched yet) there is nothing to draw.
    if (!mainTexture())
        return;
    int32_t w = 0, h = 0;
    NativeSize(w, h);
    // Odd sizes are rounded up to even and the quad covers only the real share. With w = 101, pw =
    // 102, a pivot of 0.5 and a rectangle 204 wide, x runs from -102 to 100, not 102. A zero size
    // collapses the quad onto x0 or y0.
    const int32_t pw = w + (w & 1), ph = h + (h & 1);
    const Vector2 pivot = rectTransform()->pivot();
    const Rect r = rectTransform()->rect();
    const float x0 = (0 - pivot.x) * r.width(), y0 = (0 - pivot.y) * r.height();
    const float x1 = (pw != 0 ? float(w) / float(pw) - pivot.x : -pivot.x) * r.width();
    const float y1 = (ph != 0 ? float(h) / float(ph) - pivot.y : -pivot.y) * r.height();
    vbo->Clear();
    UIVertex vertex = TemplateVertex();
    const float corners[4][4] = {{x0, y0, m_UVRect.xMin(), m_UVRect.yMin()},
                                 {x0, y1, m_UVRect.xMin(), m_UVRect.yMax()},
                                 {x1, y1, m_UVRect.xMax(), m_UVRect.yMax()},
                                 {x1, y0, m_UVRect.xMax(), m_UVRect.yMin()}};
    for (const auto& c : corners) {
        vertex.position = Vector3f(c[0], c[1], 0);
        vertex.uv0 = Vector2f(c[2], c[3]);
        vbo->Add(vertex);
    }
}

TAVRO_REGISTER_SCRIPT_CLASS(RawImage, "TavroEngine.UI", kUIAssembly) {
    klass.Field<&RawImage::m_Texture>().Attribute("TavroEngine.SerializeField").Attribute("TavroEngine.Serialization.FormerlySerializedAsAttribute", {ScriptValue::FromString(System::String(u"m_Tex"))});
    klass.Field<&RawImage::m_UVRect>().Attribute("TavroEngine.SerializeField");
}

} // namespace TavroEngine::UI
