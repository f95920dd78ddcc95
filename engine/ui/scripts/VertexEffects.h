#pragma once

#include "engine/ui/scripts/Graphic.h"

// Components that rewrite the vertices of the graphic on their object after it generated them: a shadow (a tinted,
// offset copy drawn first), an outline (four such copies, one per diagonal) and the local position copied into the
// second texture coordinate. Changing one marks the graphic's vertices dirty.
namespace TavroEngine::UI {

class BaseVertexEffect : public EventSystems::UIBehaviour, public IVertexModifier {
    TAVRO_SCRIPT_CLASS(BaseVertexEffect, UIBehaviour)

    void OnEnable() override;
    void OnDisable() override;

protected:
    Obj<Graphic> graphic();
    void DirtyGraphic();

private:
    Obj<Graphic> m_Graphic;
};

class Shadow : public BaseVertexEffect {
    TAVRO_SCRIPT_CLASS(Shadow, BaseVertexEffect)

    Color m_EffectColor = Color(0, 0, 0, 0.5f);
    Vector2 m_EffectDistance = Vector2(1, -1);
    bool m_UseGraphicAlpha = true;

    Color effectColor() const { return m_EffectColor; }
    void set_effectColor(const Color& value);
    Vector2 effectDistance() const { return m_EffectDistance; }
    void set_effectDistance(Vector2 value);
    bool useGraphicAlpha() const { return m_UseGraphicAlpha; }
    void set_useGraphicAlpha(bool value);
    void ModifyVertices(const Ref<VertexList>& verts) override;

protected:
    // Colour channels as 8-bit values (r, g, b, a).
    void ApplyShadow(const Ref<VertexList>& verts, const uint8_t color[4], int32_t start, int32_t end, float x, float y);
    void EffectColor32(uint8_t out[4]) const;
};

class Outline : public Shadow {
    TAVRO_SCRIPT_CLASS(Outline, Shadow)
    void ModifyVertices(const Ref<VertexList>& verts) override;
};

class PositionAsUV1 : public BaseVertexEffect {
    TAVRO_SCRIPT_CLASS(PositionAsUV1, BaseVertexEffect)
    void ModifyVertices(const Ref<VertexList>& verts) override;
};

} // namespace TavroEngine::UI
