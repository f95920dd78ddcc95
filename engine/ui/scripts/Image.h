#pragma once

#include "engine/script/api/Vector4.h"
#include "engine/sprites/api/SpriteScripting.h"
#include "engine/ui/scripts/LayoutRebuilder.h"
#include "engine/ui/scripts/Masking.h"

// Image: the canvas graphic that draws a sprite, as a simple quad, a nine-sliced quad or a filled (band or radial)
// part of the sprite. Sprite measurements are in sprite pixels and become canvas units by dividing by
// pixelsPerUnit. Without a sprite it draws the graphic's white quad.
namespace TavroEngine::UI {

class Image : public MaskableGraphic, public ICanvasRaycastFilter, public ILayoutElement {
    TAVRO_SCRIPT_CLASS(Image, MaskableGraphic)

    enum class Type : int32_t { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod : int32_t { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    // Names of the values m_FillOrigin takes under each fill method; the field itself stays a plain integer.
    enum class OriginHorizontal : int32_t { Left = 0, Right = 1 };
    enum class OriginVertical : int32_t { Bottom = 0, Top = 1 };
    enum class Origin90 : int32_t { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
    enum class Origin180 : int32_t { Bottom = 0, Left = 1, Top = 2, Right = 3 };
    enum class Origin360 : int32_t { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    Obj<Sprite> m_Sprite;
    Type m_Type = Type::Simple;
    bool m_PreserveAspect = false;
    bool m_FillCenter = true;
    FillMethod m_FillMethod = FillMethod::Radial360;
    float m_FillAmount = 1.0f;
    bool m_FillClockwise = true;
    int32_t m_FillOrigin = 0;
    float m_EventAlphaThreshold = 1.0f;

    Obj<Sprite> sprite() const { return m_Sprite; }
    void set_sprite(const Obj<Sprite>& value);
    Obj<Sprite> overrideSprite() const;
    void set_overrideSprite(const Obj<Sprite>& value);
    Type type() const { return m_Type; }
    void set_type(Type value);
    bool preserveAspect() const { return m_PreserveAspect; }
    void set_preserveAspect(bool value);
    bool fillCenter() const { return m_FillCenter; }
    void set_fillCenter(bool value);
    FillMethod fillMethod() const { return m_FillMethod; }
    void set_fillMethod(FillMethod value);
    float fillAmount() const { return m_FillAmount; }
    void set_fillAmount(float value);
    bool fillClockwise() const { return m_FillClockwise; }
    void set_fillClockwise(bool value);
    int32_t fillOrigin() const { return m_FillOrigin; }
    void set_fillOrigin(int32_t value);
    float eventAlphaThreshold() const { return m_EventAlphaThreshold; }
    void set_eventAlphaThreshold(float value) { m_EventAlphaThreshold = value; }
    // With a threshold below 1: whether the sprite's texel under the point is at least that opaque.
    bool IsRaycastLocationValid(const Vector2& screenPoint, const Obj<Camera>& eventCamera) override;
    bool hasBorder();
    float pixelsPerUnit();
    Obj<Texture> mainTexture() override;

    void OnFillVBO(const Ref<VertexList>& vbo) override;
    void SetNativeSize() override;
    void OnBeforeSerialize() {}
    // Repairs loaded fill values.
    void OnAfterDeserialize();
    // ILayoutElement: the natural size as preferred size; no minimum, no flexibility.
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() override { return 0; }
    float preferredWidth() override;
    float flexibleWidth() override { return -1; }
    float minHeight() override { return 0; }
    float preferredHeight() override;
    float flexibleHeight() override { return -1; }
    int32_t layoutPriority() override { return 0; }

    // Cuts a quad (positions and texture coordinates) for a radial fill; false when the piece is empty.
    static bool RadialCut(Vector2* xy, Vector2* uv, float fill, bool invert, int32_t corner);

private:
    Vector4 GetDrawingDimensions(bool shouldPreserveAspect);
    void GenerateSimpleSprite(const Ref<VertexList>& vbo, bool preserveAspect);
    void GenerateSlicedSprite(const Ref<VertexList>& vbo);
    void GenerateFilledSprite(const Ref<VertexList>& vbo, bool preserveAspect);
    void GenerateTiledSprite(const Ref<VertexList>& vbo);
    static void AddQuad(const Ref<VertexList>& vbo, UIVertex vertex, const Vector2& posMin, const Vector2& posMax,
                        const Vector2& uvMin, const Vector2& uvMax);
    static Vector4 GetAdjustedBorders(Vector4 border, const Rect& rect);
    Vector2 MapCoordinate(Vector2 local, const Rect& rect);
    static void RadialCut(Vector2* xy, float cos, float sin, bool invert, int32_t corner);

    Obj<Sprite> m_OverrideSprite;
};

} // namespace TavroEngine::UI

TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::UI::Image::Type)
TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::UI::Image::FillMethod)
TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::UI::Image::OriginHorizontal)
TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::UI::Image::OriginVertical)
TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::UI::Image::Origin90)
TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::UI::Image::Origin180)
TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::UI::Image::Origin360)
