/*
 * Turns a string and its font settings into canvas vertices and keeps them current. Setters store
 * a value and mark the graphic dirty; a later fill has a text generator lay the string out in
 * pixels and scales the result to local units. Two generators are kept, one for drawing and one
 * for measuring. While enabled, the text is registered with the font tracker, and a rebuilt glyph
 * atlas comes back through FontTextureChanged, which discards the cached layout.
 */
#include "engine/ui/scripts/Text.h"

#include "engine/render/api/TextureApi.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/script/ScriptingObjectWrapper.h"
#include "engine/script/api/Attributes.h"
#include "engine/script/bindings/BindingSupport.h"
#include "engine/text/Font.h"
#include "engine/ui/scripts/FontUpdateTracker.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine::UI {

namespace {
// Shared by all texts and filled by the first call of defaultMaterial.
Obj<Material> s_DefaultText;
} // namespace

// A new string or setting can move glyphs and also change the preferred size, so both marks are
// needed.
void Text::SetDirtyAfterChange() {
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::set_font(const Obj<Font>& value) {
    if (m_FontData.m_Font.Get() == value.Get())
        return;
    // Both tracker calls receive only the text, so untracking runs while the old font can still be
    // read from it, and tracking once the new one is in place.
    FontUpdateTracker::UntrackText(this);
    m_FontData.m_Font = value;
    FontUpdateTracker::TrackText(this);
    // A font brings its own atlas along with new glyph shapes, so more than vertices and layout is
    // marked.
    SetAllDirty();
}

// Null and empty count as the same value, and null is stored as an empty string, so the other
// methods can ask m_Text for its length freely.
void Text::set_text(const System::String& value) {
    if (value.IsNull() || value.Length() == 0) {
        if (m_Text.Length() == 0)
            return;
        m_Text = System::String(u"");
        SetVerticesDirty();
        return;
    }
    if (value == m_Text)
        return;
    m_Text = value;
    SetDirtyAfterChange();
}

// Generates one setter per plain setting. An equal value returns early, so assigning the same
// value every frame triggers no rebuild. Values are stored as given: the 0..300 bound is applied
// on loading only, so a size of 500 set here stays 500.
#define TAVRO_TEXT_SETTER(Type, name, field)                                                                          \
    void Text::set_##name(Type value) {                                                                                \
        if (m_FontData.field == value)                                                                                 \
            return;                                                                                                    \
        m_FontData.field = value;                                                                                      \
        SetDirtyAfterChange();                                                                                         \
    }
TAVRO_TEXT_SETTER(int32_t, fontSize, m_FontSize)
TAVRO_TEXT_SETTER(TextAnchor, alignment, m_Alignment)
TAVRO_TEXT_SETTER(bool, supportRichText, m_RichText)
TAVRO_TEXT_SETTER(bool, resizeTextForBestFit, m_BestFit)
TAVRO_TEXT_SETTER(int32_t, resizeTextMinSize, m_MinSize)
TAVRO_TEXT_SETTER(int32_t, resizeTextMaxSize, m_MaxSize)
TAVRO_TEXT_SETTER(HorizontalWrapMode, horizontalOverflow, m_HorizontalOverflow)
TAVRO_TEXT_SETTER(VerticalWrapMode, verticalOverflow, m_VerticalOverflow)
TAVRO_TEXT_SETTER(float, lineSpacing, m_LineSpacing)
TAVRO_TEXT_SETTER(FontStyle, fontStyle, m_FontStyle)
#undef TAVRO_TEXT_SETTER

Ref<TextGenerator> Text::cachedTextGenerator() {
    // Sized for the text it will first lay out.
    if (m_TextCache == nullptr)
        m_TextCache = Ref<TextGenerator>(m_Text.Length() > 0 ? new TextGenerator(m_Text.Length()) : new TextGenerator());
    return m_TextCache;
}

// Measuring uses other extents than drawing; with a shared generator each measurement would
// replace the layout that OnFillVBO reads.
Ref<TextGenerator> Text::cachedTextGeneratorForLayout() {
    if (m_TextCacheForLayout == nullptr)
        m_TextCacheForLayout = Ref<TextGenerator>(new TextGenerator());
    return m_TextCacheForLayout;
}

Obj<Material> Text::defaultMaterial() {
    // An Obj also tests false once its native object was destroyed, so a lost material is fetched
    // again.
    if (!s_DefaultText)
        s_DefaultText = Canvas::GetDefaultCanvasTextMaterial();
    return s_DefaultText;
}

// The glyph atlas as the font's material shows it: a font sets its atlas there as the main texture.
Obj<Texture> Text::mainTexture() {
    // A missing font, font material or atlas each falls through to the next source.
    if (Font* f = m_FontData.m_Font.Get())
        if (Obj<Material> material = f->material())
            if (Obj<Texture> atlas = material->mainTexture())
                return atlas;
    // With an own material set, its main texture is the answer even when that is null.
    if (m_Material)
        return m_Material->mainTexture();
    return Graphic::mainTexture();
}

// Generator pixels per local unit. Layout multiplies by it and OnFillVBO and the preferred sizes
// divide by it, so it must not be zero for them.
float Text::pixelsPerUnit() {
    Obj<Canvas> c = canvas();
    if (!c)
        return 1.0f;
    Obj<Font> f = font();
    if (f && !f->dynamic()) {
        // Loading permits a size of 0, which would otherwise give a division by zero here or in
        // the callers.
        if (m_FontData.m_FontSize <= 0 || f->fontSize() <= 0)
            return 1.0f;
        // A font with fixed glyphs is stretched to the wanted size: glyphs made at 32 for a text
        // of size 16 give 2, and the vertices are then halved. The canvas scale plays no part.
        return float(f->fontSize()) / float(m_FontData.m_FontSize);
    }
    return c->scaleFactor();
}

TextGenerationSettings Text::GetGenerationSettings(const Vector2& extents) {
    TextGenerationSettings settings;
    settings.generationExtents = extents;
    Obj<Font> f = font();
    // Only a dynamic font can produce glyphs at a requested size; for others the size fields keep
    // the defaults of the settings object.
    if (f && f->dynamic()) {
        settings.fontSize = m_FontData.m_FontSize;
        settings.resizeTextMinSize = m_FontData.m_MinSize;
        settings.resizeTextMaxSize = m_FontData.m_MaxSize;
    }
    settings.textAnchor = m_FontData.m_Alignment;
    settings.scaleFactor = pixelsPerUnit();
    settings.color = color();
    settings.font = f;
    settings.pivot = rectTransform()->pivot();
    settings.richText = m_FontData.m_RichText;
    settings.lineSpacing = m_FontData.m_LineSpacing;
    settings.fontStyle = m_FontData.m_FontStyle;
    settings.resizeTextForBestFit = m_FontData.m_BestFit;
    settings.updateBounds = false;
    settings.horizontalOverflow = m_FontData.m_HorizontalOverflow;
    settings.verticalOverflow = m_FontData.m_VerticalOverflow;
    return settings;
}

// Anchor as a fraction of the rectangle, with (0, 0) at the lower left and y upwards. OnFillVBO
// compares the results exactly with 0 and 1.
Vector2 Text::GetTextAnchorPivot(TextAnchor anchor) {
    switch (anchor) {
    case TextAnchor::UpperLeft: return Vector2(0, 1);
    case TextAnchor::UpperCenter: return Vector2(0.5f, 1);
    case TextAnchor::UpperRight: return Vector2(1, 1);
    case TextAnchor::MiddleLeft: return Vector2(0, 0.5f);
    case TextAnchor::MiddleCenter: return Vector2(0.5f, 0.5f);
    case TextAnchor::MiddleRight: return Vector2(1, 0.5f);
    case TextAnchor::LowerLeft: return Vector2(0, 0);
    case TextAnchor::LowerCenter: return Vector2(0.5f, 0);
    case TextAnchor::LowerRight: return Vector2(1, 0);
    }
    // Reached only by a value outside the enumeration.
    return Vector2(0, 0);
}

void Text::FontTextureChanged() {
    // The native component is gone, so the text takes itself off the tracker instead of touching
    // its generator.
    if (IsDestroyed()) {
        FontUpdateTracker::UntrackText(this);
        return;
    }
    // Set while OnFillVBO populates: that layout may itself rebuild the atlas, and reacting would
    // discard the generator in mid-use.
    if (m_DisableFontTextureChangedCallback)
        return;
    // The glyphs moved in the rebuilt texture: the same text must be laid out again.
    cachedTextGenerator()->Invalidate();
    if (!IsActive())
        return;
    // During a running rebuild the geometry is refilled at once, since a dirty mark would ask for
    // work from a pass already under way.
    if (CanvasUpdateRegistry::IsRebuildingGraphics() || CanvasUpdateRegistry::IsRebuildingLayout())
        UpdateGeometry();
    else
        SetAllDirty();
}

void Text::OnEnable() {
    MaskableGraphic::OnEnable();
    // Glyphs may have moved while the text was disabled (it is not told then): lay it out anew.
    cachedTextGenerator()->Invalidate();
    FontUpdateTracker::TrackText(this);
}

void Text::OnDisable() {
    FontUpdateTracker::UntrackText(this);
    MaskableGraphic::OnDisable();
}

// Without a font the base step is skipped altogether, not run with an empty list.
void Text::UpdateGeometry() {
    if (font())
        Graphic::UpdateGeometry();
}

void Text::OnFillVBO(const Ref<VertexList>& vbo) {
    if (!font())
        return;
    // No return may be added between here and the reset at the end, or later atlas changes would
    // be ignored.
    m_DisableFontTextureChangedCallback = true;
    const Rect r = rectTransform()->rect();
    const TextGenerationSettings settings = GetGenerationSettings(Vector2(r.width(), r.height()));
    Ref<TextGenerator> generator = cachedTextGenerator();
    generator->Populate(m_Text, settings);
    const Vector2 pivot = GetTextAnchorPivot(m_FontData.m_Alignment);
    // The edge or corner to snap to a pixel; centred anchors use the left or top edge. For x -50,
    // y -20, width 100, height 40, LowerRight gives (50, -20) and MiddleCenter (-50, 20).
    const Vector2 reference(pivot.x == 1 ? r.x() + r.width() : r.x(), pivot.y == 0 ? r.y() : r.y() + r.height());
    const Vector2 adjusted = PixelAdjustPoint(reference);
    // One shift for the whole block, so the spacing between glyphs is kept.
    const Vector2 offset(adjusted.x - reference.x, adjusted.y - reference.y);
    const float unitsPerPixel = 1.0f / pixelsPerUnit();
    // Compares the squared length, so shifts shorter than about 0.00001 units are dropped.
    const bool shift = offset.x * offset.x + offset.y * offset.y >= 9.9999994e-11f;
    // The generator's own list: a fill allocates no vertex list of its own.
    const Ref<ReadOnlyList<UIVertex>> verts = generator->verts();
    for (int32_t i = 0; i < verts->Count(); ++i) {
        UIVertex v = (*verts)[i];
        v.position = v.position * unitsPerPixel;
        if (shift) {
            v.position.x += offset.x;
            v.position.y += offset.y;
        }
        // The scaled vertex is a copy; the generator's list stays in pixels and can serve another
        // fill.
        vbo->Add(v);
    }
    m_DisableFontTextureChangedCallback = false;
}

// The result is in local units: 300 generator pixels at a scale of 2 give 150.
float Text::preferredWidth() {
    const TextGenerationSettings settings = GetGenerationSettings(Vector2(0, 0));
    return cachedTextGeneratorForLayout()->GetPreferredWidth(m_Text, settings) / pixelsPerUnit();
}

// Wrapping depends on the current width, so the width has to be settled before the height is asked
// for.
float Text::preferredHeight() {
    const TextGenerationSettings settings = GetGenerationSettings(Vector2(rectTransform()->rect().width(), 0));
    return cachedTextGeneratorForLayout()->GetPreferredHeight(m_Text, settings) / pixelsPerUnit();
}

TAVRO_REGISTER_SCRIPT_CLASS(Text, "TavroEngine.UI", kUIAssembly) {
    klass.Implements<ISerializationCallbackReceiver>();
    klass.ClassAttribute("TavroEngine.AddComponentMenu", {ScriptValue::FromString(System::String(u"UI/Text"))});
    klass.Field<&Text::m_FontData>().Attribute("TavroEngine.SerializeField");
    klass.Field<&Text::m_Text>()
        .Attribute("TavroEngine.SerializeField")
        .Attribute("TavroEngine.TextAreaAttribute", {ScriptValue::FromInt32(3), ScriptValue::FromInt32(10)});
}

} // namespace TavroEngine::UI

// The font settings are stored as one nested record; older data named some of its fields without the prefix.
TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::UI::FontData, "TavroEngine.UI", "FontData", "TavroEngine.UI.dll") {
    using F = TavroEngine::UI::FontData;
    klass.Flags(kClassSerializable);
    klass.Implements<TavroEngine::ISerializationCallbackReceiver>();
    klass.Field<&F::m_Font>().Attribute("TavroEngine.SerializeField").Attribute("TavroEngine.Serialization.FormerlySerializedAsAttribute", {ScriptValue::FromString(System::String(u"font"))});
    klass.Field<&F::m_FontSize>().Attribute("TavroEngine.SerializeField").Attribute("TavroEngine.Serialization.FormerlySerializedAsAttribute", {ScriptValue::FromString(System::String(u"fontSize"))});
    klass.Field<&F::m_FontStyle>().Attribute("TavroEngine.SerializeField").Attribute("TavroEngine.Serialization.FormerlySerializedAsAttribute", {ScriptValue::FromString(System::String(u"fontStyle"))});
    klass.Field<&F::m_BestFit>().Attribute("TavroEngine.SerializeField");
    klass.Field<&F::m_MinSize>().Attribute("TavroEngine.SerializeField");
    klass.Field<&F::m_MaxSize>().Attribute("TavroEngine.SerializeField");
    klass.Field<&F::m_Alignment>().Attribute("TavroEngine.SerializeField").Attribute("TavroEngine.Serialization.FormerlySerializedAsAttribute", {ScriptValue::FromString(System::String(u"alignment"))});
    klass.Field<&F::m_RichText>().Attribute("TavroEngine.SerializeField").Attribute("TavroEngine.Serialization.FormerlySerializedAsAttribute", {ScriptValue::FromString(System::String(u"richText"))});
    klass.Field<&F::m_HorizontalOverflow>().Attribute("TavroEngine.SerializeField");
    klass.Field<&F::m_VerticalOverflow>().Attribute("TavroEngine.SerializeField");
    klass.Field<&F::m_LineSpacing>().Attribute("TavroEngine.SerializeField");
}
