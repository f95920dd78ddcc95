/*
 * Rewrites a graphic's vertex list in place through ModifyVertices, which leaves the list alone
 * while the component is inactive. Enabling, disabling or changing an effect therefore marks the
 * graphic dirty, so that its vertices are generated afresh. Shadow and outline rely on list order:
 * the tinted copies come first and are drawn beneath the originals.
 */
#include "engine/ui/scripts/VertexEffects.h"

#include "engine/script/api/Mathf.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine::UI {

// Looked up on first use, and again if the cached graphic was destroyed.
Obj<Graphic> BaseVertexEffect::graphic() {
    if (!m_Graphic)
        m_Graphic = GetComponent<Graphic>();
    return m_Graphic;
}

void BaseVertexEffect::DirtyGraphic() {
    if (Graphic* g = graphic().Get())
        g->SetVerticesDirty();
}

void BaseVertexEffect::OnEnable() {
    UIBehaviour::OnEnable();
    DirtyGraphic();
}

void BaseVertexEffect::OnDisable() {
    DirtyGraphic();
    UIBehaviour::OnDisable();
}

void Shadow::set_effectColor(const Color& value) {
    m_EffectColor = value;
    DirtyGraphic();
}

void Shadow::set_effectDistance(Vector2 value) {
    // Clamped before the comparison, so 700 counts as unchanged when 600 is stored.
    value.x = Mathf::Clamp(value.x, -600.0f, 600.0f);
    value.y = Mathf::Clamp(value.y, -600.0f, 600.0f);
    if (m_EffectDistance == value)
        return;
    m_EffectDistance = value;
    DirtyGraphic();
}

void Shadow::set_useGraphicAlpha(bool value) {
    m_UseGraphicAlpha = value;
    DirtyGraphic();
}

void Shadow::EffectColor32(uint8_t out[4]) const {
    const float channels[4] = {m_EffectColor.r, m_EffectColor.g, m_EffectColor.b, m_EffectColor.a};
    // The fraction is cut off: 0.5 gives 127. Clamping keeps the conversion within a byte.
    for (int i = 0; i < 4; ++i)
        out[i] = uint8_t(Mathf::Clamp01(channels[i]) * 255.0f);
}

void Shadow::ApplyShadow(const Ref<VertexList>& verts, const uint8_t color[4], int32_t start, int32_t end, float x,
                         float y) {
    VertexList& list = *verts;
    if (list.Capacity() < list.Count() * 2)
        list.set_Capacity(list.Count() * 2);
    for (int32_t i = start; i < end; ++i) {
        UIVertex v = list[i];
        list.Add(v);
        v.position.x += x;
        v.position.y += y;
        // Slot i still holds the original here, as only the local copy was changed.
        const uint8_t sourceAlpha = list[i].color.a;
        v.color.r = color[0];
        v.color.g = color[1];
        v.color.b = color[2];
        // Multiplied as int to avoid byte overflow: 127 and 128 give 63.
        v.color.a = m_UseGraphicAlpha ? uint8_t(int32_t(color[3]) * int32_t(sourceAlpha) / 255) : color[3];
        list[i] = v;
    }
}

void Shadow::ModifyVertices(const Ref<VertexList>& verts) {
    if (!IsActive())
        return;
    uint8_t color[4];
    EffectColor32(color);
    ApplyShadow(verts, color, 0, verts->Count(), m_EffectDistance.x, m_EffectDistance.y);
}

void Outline::ModifyVertices(const Ref<VertexList>& verts) {
    if (!IsActive())
        return;
    uint8_t color[4];
    EffectColor32(color);
    const int32_t n = verts->Count();
    const Vector2 d = m_EffectDistance;
    // Each pass moves the originals to the end, where the next one finds them. With n = 6 the
    // ranges start at 0, 6, 12 and 18, and the originals finish at 24..29 of 30.
    ApplyShadow(verts, color, 0, n, d.x, d.y);
    ApplyShadow(verts, color, n, 2 * n, d.x, -d.y);
    ApplyShadow(verts, color, 2 * n, 3 * n, -d.x, d.y);
    ApplyShadow(verts, color, 3 * n, 4 * n, -d.x, -d.y);
}

void PositionAsUV1::ModifyVertices(const Ref<VertexList>& verts) {
    if (!IsActive())
        return;
    VertexList& list = *verts;
    for (int32_t i = 0; i < list.Count(); ++i) {
        UIVertex v = list[i];
        // Takes the position as it stands now, including shifts by effects that ran earlier.
        v.uv1.x = v.position.x;
        v.uv1.y = v.position.y;
        list[i] = v;
    }
}

TAVRO_REGISTER_SCRIPT_CLASS(BaseVertexEffect, "TavroEngine.UI", "TavroEngine.UI.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(Shadow, "TavroEngine.UI", "TavroEngine.UI.dll") {
    klass.Field<&Shadow::m_EffectColor>().Attribute("TavroEngine.SerializeField");
    klass.Field<&Shadow::m_EffectDistance>().Attribute("TavroEngine.SerializeField");
    klass.Field<&Shadow::m_UseGraphicAlpha>().Attribute("TavroEngine.SerializeField");
}
TAVRO_REGISTER_SCRIPT_CLASS(Outline, "TavroEngine.UI", "TavroEngine.UI.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(PositionAsUV1, "TavroEngine.UI", "TavroEngine.UI.dll") {}

} // namespace TavroEngine::UI
