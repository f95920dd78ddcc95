#include "engine/gui/api/GUISkin.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/log/Log.h"
#include "engine/core/object/Object.h"
#include "engine/core/object/ObjectDestruction.h"
#include "engine/gfx/TextureFormats.h"
#include "engine/player/BuiltinResourceManager.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/script/ScriptingObjectWrapper.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

namespace {

int32_t gBuiltinSkinID = 0;
bool gBuiltinSkinMadeHere = false;

std::string LowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// A small frame texture: `fill` inside a one-pixel `edge`, nine-sliced by a border of 2.
int32_t MakeFrameTexture(ColorRGBAf fill, ColorRGBAf edge) {
    auto* texture = static_cast<::Texture2D*>(
        ::Object::Produce(::Texture2D::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
    if (texture == nullptr)
        return 0;
    constexpr int kSize = 8;
    texture->InitTexture(kSize, kSize, kTexFormatRGBA32, 0, 1);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            texture->SetPixel(0, x, y, (x == 0 || y == 0 || x == kSize - 1 || y == kSize - 1) ? edge : fill);
    texture->Apply(false, false);
    texture->SetHideFlags(13);
    return texture->GetInstanceID();
}

struct DefaultSkinTextures {
    int32_t box, button, buttonHover, buttonActive, toggleOff, toggleOn, field, fieldFocused, window, trough, thumb;
};

DefaultSkinTextures* gDefaultSkinTextures = nullptr;

const DefaultSkinTextures& DefaultTextures() {
    if (gDefaultSkinTextures != nullptr)
        return *gDefaultSkinTextures;
    gDefaultSkinTextures = new DefaultSkinTextures{
        MakeFrameTexture({0.10f, 0.10f, 0.10f, 0.6f}, {0.30f, 0.30f, 0.30f, 0.8f}),
        MakeFrameTexture({0.25f, 0.25f, 0.25f, 1.0f}, {0.05f, 0.05f, 0.05f, 1.0f}),
        MakeFrameTexture({0.35f, 0.35f, 0.35f, 1.0f}, {0.05f, 0.05f, 0.05f, 1.0f}),
        MakeFrameTexture({0.15f, 0.15f, 0.15f, 1.0f}, {0.05f, 0.05f, 0.05f, 1.0f}),
        MakeFrameTexture({0.20f, 0.20f, 0.20f, 1.0f}, {0.60f, 0.60f, 0.60f, 1.0f}),
        MakeFrameTexture({0.10f, 0.60f, 0.20f, 1.0f}, {0.60f, 0.60f, 0.60f, 1.0f}),
        MakeFrameTexture({0.05f, 0.05f, 0.05f, 1.0f}, {0.40f, 0.40f, 0.40f, 1.0f}),
        MakeFrameTexture({0.05f, 0.05f, 0.05f, 1.0f}, {0.30f, 0.50f, 0.90f, 1.0f}),
        MakeFrameTexture({0.12f, 0.12f, 0.16f, 0.9f}, {0.50f, 0.50f, 0.60f, 1.0f}),
        MakeFrameTexture({0.08f, 0.08f, 0.08f, 1.0f}, {0.30f, 0.30f, 0.30f, 1.0f}),
        MakeFrameTexture({0.70f, 0.70f, 0.70f, 1.0f}, {0.20f, 0.20f, 0.20f, 1.0f}),
    };
    return *gDefaultSkinTextures;
}

Ref<GUIStyle> NewStyle(const char* name) {
    auto style = MakeRef<GUIStyle>();
    style->m_Ptr->m_Name = name;
    return style;
}

void SetText(::GUIStyle& s, float grey) {
    for (int k = 0; k < ::GUIStyle::kStateCount; ++k)
        s.GetStates()[k].m_TextColor = GUIStyleColor{grey, grey, grey, 1.0f};
}

void SetOffsets(RectOffset& o, int left, int right, int top, int bottom) {
    o.m_Left = left, o.m_Right = right, o.m_Top = top, o.m_Bottom = bottom;
}

} // namespace

Ref<GUIStyle> GUISkin::FindStyle(const System::String& styleName) {
    const std::string wanted = LowerCase(styleName.ToUTF8());
    const Ref<GUIStyle>* slots[] = {&m_box, &m_button, &m_toggle, &m_label, &m_textField, &m_textArea, &m_window,
                                    &m_horizontalSlider, &m_horizontalSliderThumb, &m_verticalSlider,
                                    &m_verticalSliderThumb, &m_horizontalScrollbar, &m_horizontalScrollbarThumb,
                                    &m_horizontalScrollbarLeftButton, &m_horizontalScrollbarRightButton,
                                    &m_verticalScrollbar, &m_verticalScrollbarThumb, &m_verticalScrollbarUpButton,
                                    &m_verticalScrollbarDownButton, &m_ScrollView};
    for (const Ref<GUIStyle>* slot : slots)
        if (*slot != nullptr && LowerCase((*slot)->m_Ptr->m_Name) == wanted)
            return *slot;
    if (m_CustomStyles != nullptr)
        for (int32_t k = 0; k < m_CustomStyles->Length(); ++k) {
            const Ref<GUIStyle>& style = (*m_CustomStyles)[k];
            if (style != nullptr && LowerCase(style->m_Ptr->m_Name) == wanted)
                return style;
        }
    return nullptr;
}

Ref<GUIStyle> GUISkin::GetStyle(const System::String& styleName) {
    Ref<GUIStyle> style = FindStyle(styleName);
    if (style == nullptr)
        WarningString(("Unable to find style '" + styleName.ToUTF8() + "' in skin '" + name().ToUTF8() + "'").c_str());
    return style;
}

void GUISkin::Apply() {
    Ref<GUIStyle>* slots[] = {&m_box, &m_button, &m_toggle, &m_label, &m_textField, &m_textArea, &m_window,
                              &m_horizontalSlider, &m_horizontalSliderThumb, &m_verticalSlider,
                              &m_verticalSliderThumb, &m_horizontalScrollbar, &m_horizontalScrollbarThumb,
                              &m_horizontalScrollbarLeftButton, &m_horizontalScrollbarRightButton,
                              &m_verticalScrollbar, &m_verticalScrollbarThumb, &m_verticalScrollbarUpButton,
                              &m_verticalScrollbarDownButton, &m_ScrollView};
    for (Ref<GUIStyle>* slot : slots)
        if (*slot == nullptr)
            *slot = MakeRef<GUIStyle>();
    if (m_Settings == nullptr)
        m_Settings = MakeRef<GUISettings>();
}

void GUISkin::MakeDefaultStyles() {
    const DefaultSkinTextures& t = DefaultTextures();
    m_box = NewStyle("box");
    {
        ::GUIStyle& s = *m_box->m_Ptr;
        s.m_Normal.m_Background.instanceID = t.box;
        SetOffsets(s.m_Border, 2, 2, 2, 2), SetOffsets(s.m_Padding, 4, 4, 4, 4), SetOffsets(s.m_Margin, 4, 4, 4, 4);
        s.m_Alignment = kUpperCenter;
        SetText(s, 0.8f);
    }
    m_button = NewStyle("button");
    {
        ::GUIStyle& s = *m_button->m_Ptr;
        s.m_Normal.m_Background.instanceID = t.button;
        s.m_Hover.m_Background.instanceID = t.buttonHover;
        s.m_Active.m_Background.instanceID = t.buttonActive;
        s.m_OnNormal.m_Background.instanceID = t.buttonActive;
        SetOffsets(s.m_Border, 2, 2, 2, 2), SetOffsets(s.m_Padding, 6, 6, 3, 3), SetOffsets(s.m_Margin, 4, 4, 4, 4);
        s.m_Alignment = kMiddleCenter;
        SetText(s, 0.9f);
    }
    m_toggle = NewStyle("toggle");
    {
        ::GUIStyle& s = *m_toggle->m_Ptr;
        s.m_Normal.m_Background.instanceID = t.toggleOff;
        s.m_OnNormal.m_Background.instanceID = t.toggleOn;
        SetOffsets(s.m_Border, 2, 2, 2, 2), SetOffsets(s.m_Padding, 20, 0, 2, 2), SetOffsets(s.m_Margin, 4, 4, 4, 4);
        SetOffsets(s.m_Overflow, 0, 0, 0, 0);
        s.m_Alignment = kMiddleLeft;
        SetText(s, 0.9f);
    }
    m_label = NewStyle("label");
    {
        ::GUIStyle& s = *m_label->m_Ptr;
        SetOffsets(s.m_Padding, 2, 2, 3, 3), SetOffsets(s.m_Margin, 4, 4, 4, 4);
        s.m_WordWrap = true;
        SetText(s, 0.9f);
    }
    m_textField = NewStyle("textfield");
    {
        ::GUIStyle& s = *m_textField->m_Ptr;
        s.m_Normal.m_Background.instanceID = t.field;
        s.m_Focused.m_Background.instanceID = t.fieldFocused;
        SetOffsets(s.m_Border, 2, 2, 2, 2), SetOffsets(s.m_Padding, 3, 3, 3, 3), SetOffsets(s.m_Margin, 4, 4, 4, 4);
        s.m_TextClipping = kTextClip;
        SetText(s, 0.9f);
    }
    m_textArea = MakeRef<GUIStyle>(m_textField.Get());
    m_textArea->m_Ptr->m_Name = "textarea";
    m_textArea->m_Ptr->m_WordWrap = true;
    m_window = NewStyle("window");
    {
        ::GUIStyle& s = *m_window->m_Ptr;
        s.m_Normal.m_Background.instanceID = t.window;
        s.m_OnNormal.m_Background.instanceID = t.window;
        SetOffsets(s.m_Border, 2, 2, 2, 2), SetOffsets(s.m_Padding, 8, 8, 20, 8);
        s.m_Alignment = kUpperCenter;
        s.m_ContentOffset = GUIStyleOffset{0.0f, -18.0f};
        SetText(s, 0.9f);
    }
    m_horizontalSlider = NewStyle("horizontalslider");
    {
        ::GUIStyle& s = *m_horizontalSlider->m_Ptr;
        s.m_Normal.m_Background.instanceID = t.trough;
        SetOffsets(s.m_Border, 2, 2, 2, 2), SetOffsets(s.m_Padding, -1, -1, 0, 0), SetOffsets(s.m_Margin, 4, 4, 4, 4);
        s.m_FixedHeight = 12.0f;
        s.m_ImagePosition = kImageOnly;
    }
    m_horizontalSliderThumb = NewStyle("horizontalsliderthumb");
    {
        ::GUIStyle& s = *m_horizontalSliderThumb->m_Ptr;
        s.m_Normal.m_Background.instanceID = t.thumb;
        SetOffsets(s.m_Border, 2, 2, 2, 2), SetOffsets(s.m_Padding, 7, 7, 0, 0);
        s.m_FixedWidth = 12.0f, s.m_FixedHeight = 12.0f;
        s.m_ImagePosition = kImageOnly;
    }
    m_verticalSlider = MakeRef<GUIStyle>(m_horizontalSlider.Get());
    m_verticalSlider->m_Ptr->m_Name = "verticalslider";
    m_verticalSlider->m_Ptr->m_FixedHeight = 0.0f, m_verticalSlider->m_Ptr->m_FixedWidth = 12.0f;
    m_verticalSlider->m_Ptr->m_StretchHeight = true, m_verticalSlider->m_Ptr->m_StretchWidth = false;
    SetOffsets(m_verticalSlider->m_Ptr->m_Padding, 0, 0, -1, -1);
    m_verticalSliderThumb = MakeRef<GUIStyle>(m_horizontalSliderThumb.Get());
    m_verticalSliderThumb->m_Ptr->m_Name = "verticalsliderthumb";
    SetOffsets(m_verticalSliderThumb->m_Ptr->m_Padding, 0, 0, 7, 7);
    m_horizontalScrollbar = MakeRef<GUIStyle>(m_horizontalSlider.Get());
    m_horizontalScrollbar->m_Ptr->m_Name = "horizontalscrollbar";
    m_horizontalScrollbarThumb = MakeRef<GUIStyle>(m_horizontalSliderThumb.Get());
    m_horizontalScrollbarThumb->m_Ptr->m_Name = "horizontalscrollbarthumb";
    m_horizontalScrollbarThumb->m_Ptr->m_FixedWidth = 0.0f;
    m_horizontalScrollbarLeftButton = NewStyle("horizontalscrollbarleftbutton");
    m_horizontalScrollbarRightButton = NewStyle("horizontalscrollbarrightbutton");
    m_verticalScrollbar = MakeRef<GUIStyle>(m_verticalSlider.Get());
    m_verticalScrollbar->m_Ptr->m_Name = "verticalscrollbar";
    m_verticalScrollbarThumb = MakeRef<GUIStyle>(m_verticalSliderThumb.Get());
    m_verticalScrollbarThumb->m_Ptr->m_Name = "verticalscrollbarthumb";
    m_verticalScrollbarThumb->m_Ptr->m_FixedHeight = 0.0f;
    m_verticalScrollbarUpButton = NewStyle("verticalscrollbarupbutton");
    m_verticalScrollbarDownButton = NewStyle("verticalscrollbardownbutton");
    m_ScrollView = NewStyle("scrollview");
    m_Settings = MakeRef<GUISettings>();
}

void GUISkin::CleanupBuiltinSkin() {
    if (gDefaultSkinTextures != nullptr) {
        const DefaultSkinTextures& t = *gDefaultSkinTextures;
        for (int32_t id : {t.box, t.button, t.buttonHover, t.buttonActive, t.toggleOff, t.toggleOn, t.field,
                           t.fieldFocused, t.window, t.trough, t.thumb})
            if (::Object* texture = ::Object::IDToPointer(id))
                DestroySingleObject(texture);
        delete gDefaultSkinTextures;
        gDefaultSkinTextures = nullptr;
    }
    // Only a skin made here is destroyed; one from the built-in resources belongs to them.
    if (gBuiltinSkinID != 0 && gBuiltinSkinMadeHere)
        if (::Object* skin = ::Object::IDToPointer(gBuiltinSkinID))
            DestroyObjectImmediate(skin);
    gBuiltinSkinID = 0;
    gBuiltinSkinMadeHere = false;
}

Obj<GUISkin> GUISkin::GetBuiltinSkin() {
    if (gBuiltinSkinID != 0) {
        Obj<GUISkin> cached = Obj<Object>(InstanceIDToScriptingObject(gBuiltinSkinID, 0)).As<GUISkin>();
        if (cached != nullptr)
            return cached;
    }
    if (BuiltinResourceManager* resources = GetBuiltinResourceManager())
        if (::Object* asset = resources->GetResource(114, "GameSkin/GameSkin.guiskin")) {
            Obj<GUISkin> skin = Obj<Object>(InstanceIDToScriptingObject(asset->GetInstanceID(), 0)).As<GUISkin>();
            if (skin != nullptr) {
                gBuiltinSkinID = asset->GetInstanceID();
                gBuiltinSkinMadeHere = false;
                skin->Apply();
                return skin;
            }
        }
    Obj<GUISkin> skin = CreateInstance<GUISkin>();
    if (skin == nullptr)
        return skin;
    skin->MakeDefaultStyles();
    skin->set_name(System::String(u"GameSkin"));
    gBuiltinSkinID = skin.GetInstanceID();
    gBuiltinSkinMadeHere = true;
    return skin;
}

TAVRO_REGISTER_SCRIPT_CLASS(GUISettings, "TavroEngine", kEngineAssembly) {
    klass.Field("m_DoubleClickSelectsWord", &GUISettings::m_DoubleClickSelectsWord);
    klass.Field("m_TripleClickSelectsLine", &GUISettings::m_TripleClickSelectsLine);
    klass.Field("m_CursorColor", &GUISettings::m_CursorColor);
    klass.Field("m_CursorFlashSpeed", &GUISettings::m_CursorFlashSpeed);
    klass.Field("m_SelectionColor", &GUISettings::m_SelectionColor);
}

TAVRO_REGISTER_SCRIPT_CLASS(GUISkin, "TavroEngine", kEngineAssembly) {
    klass.Field("m_Font", &GUISkin::m_Font);
    klass.Field("m_box", &GUISkin::m_box);
    klass.Field("m_button", &GUISkin::m_button);
    klass.Field("m_toggle", &GUISkin::m_toggle);
    klass.Field("m_label", &GUISkin::m_label);
    klass.Field("m_textField", &GUISkin::m_textField);
    klass.Field("m_textArea", &GUISkin::m_textArea);
    klass.Field("m_window", &GUISkin::m_window);
    klass.Field("m_horizontalSlider", &GUISkin::m_horizontalSlider);
    klass.Field("m_horizontalSliderThumb", &GUISkin::m_horizontalSliderThumb);
    klass.Field("m_verticalSlider", &GUISkin::m_verticalSlider);
    klass.Field("m_verticalSliderThumb", &GUISkin::m_verticalSliderThumb);
    klass.Field("m_horizontalScrollbar", &GUISkin::m_horizontalScrollbar);
    klass.Field("m_horizontalScrollbarThumb", &GUISkin::m_horizontalScrollbarThumb);
    klass.Field("m_horizontalScrollbarLeftButton", &GUISkin::m_horizontalScrollbarLeftButton);
    klass.Field("m_horizontalScrollbarRightButton", &GUISkin::m_horizontalScrollbarRightButton);
    klass.Field("m_verticalScrollbar", &GUISkin::m_verticalScrollbar);
    klass.Field("m_verticalScrollbarThumb", &GUISkin::m_verticalScrollbarThumb);
    klass.Field("m_verticalScrollbarUpButton", &GUISkin::m_verticalScrollbarUpButton);
    klass.Field("m_verticalScrollbarDownButton", &GUISkin::m_verticalScrollbarDownButton);
    klass.Field("m_ScrollView", &GUISkin::m_ScrollView);
    klass.Field("m_CustomStyles", &GUISkin::m_CustomStyles);
    klass.Field("m_Settings", &GUISkin::m_Settings);
}

} // namespace TavroEngine
