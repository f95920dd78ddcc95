#pragma once

#include <algorithm>

#include "engine/text/api/TextScripting.h"
#include "engine/ui/scripts/LayoutRebuilder.h"
#include "engine/ui/scripts/Masking.h"

// Text: the canvas graphic that draws a string laid out by the script API's text generator inside its rect
// transform's rectangle. Its font settings are one FontData value.
namespace TavroEngine::UI {

struct FontData {
    Obj<Font> m_Font;
    int32_t m_FontSize = 14;
    FontStyle m_FontStyle = FontStyle::Normal;
    bool m_BestFit = false;
    int32_t m_MinSize = 10;
    int32_t m_MaxSize = 40;
    TextAnchor m_Alignment = TextAnchor::UpperLeft;
    bool m_RichText = true;
    HorizontalWrapMode m_HorizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode m_VerticalOverflow = VerticalWrapMode::Truncate;
    float m_LineSpacing = 1.0f;

    static FontData defaultFontData() { return FontData(); }

    // Plain reads and writes, without checks: the text's own setters compare and mark.
    Obj<Font> font() const { return m_Font; }
    void set_font(const Obj<Font>& value) { m_Font = value; }
    int32_t fontSize() const { return m_FontSize; }
    void set_fontSize(int32_t value) { m_FontSize = value; }
    FontStyle fontStyle() const { return m_FontStyle; }
    void set_fontStyle(FontStyle value) { m_FontStyle = value; }
    bool bestFit() const { return m_BestFit; }
    void set_bestFit(bool value) { m_BestFit = value; }
    int32_t minSize() const { return m_MinSize; }
    void set_minSize(int32_t value) { m_MinSize = value; }
    int32_t maxSize() const { return m_MaxSize; }
    void set_maxSize(int32_t value) { m_MaxSize = value; }
    TextAnchor alignment() const { return m_Alignment; }
    void set_alignment(TextAnchor value) { m_Alignment = value; }
    bool richText() const { return m_RichText; }
    void set_richText(bool value) { m_RichText = value; }
    HorizontalWrapMode horizontalOverflow() const { return m_HorizontalOverflow; }
    void set_horizontalOverflow(HorizontalWrapMode value) { m_HorizontalOverflow = value; }
    VerticalWrapMode verticalOverflow() const { return m_VerticalOverflow; }
    void set_verticalOverflow(VerticalWrapMode value) { m_VerticalOverflow = value; }
    float lineSpacing() const { return m_LineSpacing; }
    void set_lineSpacing(float value) { m_LineSpacing = value; }

    // The serialization callbacks: loaded sizes are bounded to 0..300. The record is stored by value inside its
    // text, and the field serializer runs callbacks for reference objects only, so the text's own
    // OnAfterDeserialize calls this one after its fields are read.
    void OnBeforeSerialize() {}
    void OnAfterDeserialize() {
        m_FontSize = std::clamp(m_FontSize, 0, 300);
        m_MinSize = std::clamp(m_MinSize, 0, 300);
        m_MaxSize = std::clamp(m_MaxSize, 0, 300);
    }
};

class Text : public MaskableGraphic, public ILayoutElement {
    TAVRO_SCRIPT_CLASS(Text, MaskableGraphic)

    FontData m_FontData = FontData::defaultFontData();
    System::String m_Text = System::String(u"");

    Obj<Font> font() const { return m_FontData.m_Font; }
    void set_font(const Obj<Font>& value);
    System::String text() const { return m_Text; }
    void set_text(const System::String& value);
    int32_t fontSize() const { return m_FontData.m_FontSize; }
    void set_fontSize(int32_t value);
    TextAnchor alignment() const { return m_FontData.m_Alignment; }
    void set_alignment(TextAnchor value);
    bool supportRichText() const { return m_FontData.m_RichText; }
    void set_supportRichText(bool value);
    bool resizeTextForBestFit() const { return m_FontData.m_BestFit; }
    void set_resizeTextForBestFit(bool value);
    int32_t resizeTextMinSize() const { return m_FontData.m_MinSize; }
    void set_resizeTextMinSize(int32_t value);
    int32_t resizeTextMaxSize() const { return m_FontData.m_MaxSize; }
    void set_resizeTextMaxSize(int32_t value);
    HorizontalWrapMode horizontalOverflow() const { return m_FontData.m_HorizontalOverflow; }
    void set_horizontalOverflow(HorizontalWrapMode value);
    VerticalWrapMode verticalOverflow() const { return m_FontData.m_VerticalOverflow; }
    void set_verticalOverflow(VerticalWrapMode value);
    float lineSpacing() const { return m_FontData.m_LineSpacing; }
    void set_lineSpacing(float value);
    FontStyle fontStyle() const { return m_FontData.m_FontStyle; }
    void set_fontStyle(FontStyle value);

    Ref<TextGenerator> cachedTextGenerator();
    Ref<TextGenerator> cachedTextGeneratorForLayout();
    Obj<Material> defaultMaterial() override;
    // The font's glyph atlas, else the own material's main texture, else the graphic's default (white).
    Obj<Texture> mainTexture() override;
    float pixelsPerUnit();
    TextGenerationSettings GetGenerationSettings(const Vector2& extents);
    static Vector2 GetTextAnchorPivot(TextAnchor anchor);
    void FontTextureChanged();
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

    void OnEnable() override;
    void OnDisable() override;
    void OnBeforeSerialize() {}
    void OnAfterDeserialize() { m_FontData.OnAfterDeserialize(); }
    void UpdateGeometry() override;
    void OnFillVBO(const Ref<VertexList>& vbo) override;

private:
    void SetDirtyAfterChange();

    Ref<TextGenerator> m_TextCache;
    Ref<TextGenerator> m_TextCacheForLayout;
    bool m_DisableFontTextureChangedCallback = false;
};

} // namespace TavroEngine::UI

TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::UI::FontData)
