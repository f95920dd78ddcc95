#include "engine/gui/api/GUIStyleScripting.h"

#include "engine/core/log/Log.h"
#include "engine/core/object/base/Object.h"
#include "engine/gui/GUIState.h"
#include "engine/render/api/TextureApi.h"
#include "engine/render/texture/Texture.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/script/api/TavroString.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

Ref<GUIContent> GUIContent::none() {
    static Ref<GUIContent> s_None = MakeRef<GUIContent>(System::String(u""));
    return s_None;
}

Ref<GUIContent> GUIContent::Temp(System::String text) {
    static Ref<GUIContent> s_Text = MakeRef<GUIContent>();
    s_Text->m_Text = std::move(text);
    s_Text->m_Tooltip = System::String(u"");
    s_Text->m_Image = nullptr;
    return s_Text;
}

void GUIContent::ClearStaticCache() {
    Ref<GUIContent> temp = Temp(System::String(u""));
    (void)temp;
}

::GUIContent GUIContent::ToNative(const GUIContent* content) {
    ::GUIContent out;
    if (content == nullptr) {
        WarningString("GUIContent is null. Use GUIContent.none.");
        return out;
    }
    out.text.BorrowScriptString(content->m_Text);
    out.tooltip.BorrowScriptString(content->m_Tooltip);
    if (content->m_Image != nullptr)
        out.image = dynamic_cast<::Texture*>(::Object::IDToPointer(content->m_Image.GetInstanceID()));
    return out;
}

Ref<GUIStyle> GUIStyle::none() {
    static Ref<GUIStyle> s_None = MakeRef<GUIStyle>();
    return s_None;
}

System::String GUIStyle::name() const {
    return System::String::FromUTF8(m_Ptr->m_Name);
}

void GUIStyle::set_name(System::String value) {
    m_Ptr->m_Name = value.ToUTF8();
}

System::String GUIStyle::ToString() const {
    return TavroString::Format(System::String(u"GUIStyle '{0}'"), name());
}

Ref<GUIStyleState> GUIStyle::StateView(int index) const {
    if (m_States[index] == nullptr)
        m_States[index] = MakeRef<GUIStyleState>(std::shared_ptr<::GUIStyleState>(m_Ptr, &m_Ptr->GetStates()[index]));
    return m_States[index];
}

Ref<RectOffset> GUIStyle::OffsetView(int index) const {
    if (m_Offsets[index] == nullptr) {
        ::RectOffset* const offsets[] = {&m_Ptr->m_Border, &m_Ptr->m_Margin, &m_Ptr->m_Padding};
        m_Offsets[index] = MakeRef<RectOffset>(std::shared_ptr<::RectOffset>(m_Ptr, offsets[index]));
    }
    return m_Offsets[index];
}

Obj<Texture2D> GUIStyleState::background() const {
    return Obj<Texture2D>::FromInstanceID(m_Ptr->m_Background.instanceID);
}

void GUIStyleState::set_background(const Obj<Texture2D>& value) {
    const int32_t id = value.GetInstanceID();
    m_Ptr->m_Background.instanceID = dynamic_cast<::Texture2D*>(::Object::IDToPointer(id)) != nullptr ? id : 0;
}

Color GUIStyleState::textColor() const {
    const GUIStyleColor& c = m_Ptr->m_TextColor;
    return Color(c.r, c.g, c.b, c.a);
}

void GUIStyleState::set_textColor(const Color& value) {
    m_Ptr->m_TextColor = GUIStyleColor{value.r, value.g, value.b, value.a};
}

RectOffset::RectOffset(int32_t left, int32_t right, int32_t top, int32_t bottom) : RectOffset() {
    *m_Ptr = ::RectOffset{left, right, top, bottom};
}

Rect RectOffset::Add(Rect rect) const {
    return Rect(rect.m_XMin - float(left()), rect.m_YMin - float(top()), rect.m_Width + float(horizontal()),
                rect.m_Height + float(vertical()));
}

Rect RectOffset::Remove(Rect rect) const {
    return Rect(rect.m_XMin + float(left()), rect.m_YMin + float(top()), rect.m_Width - float(horizontal()),
                rect.m_Height - float(vertical()));
}

System::String RectOffset::ToString() const {
    return TavroString::Format(System::String(u"RectOffset (l:{0} r:{1} t:{2} b:{3})"), left(), right(), top(),
                               bottom());
}

float GUIStyle::lineHeight() const {
    return float(int32_t(m_Ptr->GetLineHeight() + 0.5f));
}

void GUIStyle::Draw(Rect position, GUIContent* content, int32_t controlID, bool on) {
    if (content == nullptr) {
        ErrorString("Style.Draw may not be called with GUIContent that is null.");
        return;
    }
    m_Ptr->DrawForControl(GetGUIState(), ToRectf(position), GUIContent::ToNative(content), controlID, on);
}

void GUIStyle::Draw(Rect position, GUIContent* content, bool isHover, bool isActive, bool on, bool hasKeyboardFocus) {
    m_Ptr->Draw(GetGUIState(), ToRectf(position), GUIContent::ToNative(content), isHover, isActive, on,
                hasKeyboardFocus);
}

Vector2 GUIStyle::CalcSize(GUIContent* content) const {
    const Vector2f size = m_Ptr->CalcSize(GUIContent::ToNative(content));
    return Vector2(size.x, size.y);
}

float GUIStyle::CalcHeight(GUIContent* content, float width) const {
    return m_Ptr->CalcHeight(GUIContent::ToNative(content), width);
}

void GUIStyle::CalcMinMaxWidth(GUIContent* content, float& minWidth, float& maxWidth) const {
    m_Ptr->CalcMinMaxWidth(GUIContent::ToNative(content), minWidth, maxWidth);
}

Vector2 GUIStyle::GetCursorPixelPosition(Rect position, GUIContent* content, int32_t index) const {
    const Vector2f p = m_Ptr->GetCursorPixelPosition(ToRectf(position), GUIContent::ToNative(content), index);
    return Vector2(p.x, p.y);
}

TAVRO_REGISTER_SCRIPT_CLASS(GUIContent, "TavroEngine", kEngineAssembly) {
    klass.Field<&GUIContent::m_Text>();
    klass.Field<&GUIContent::m_Tooltip>();
}
TAVRO_REGISTER_SCRIPT_CLASS(GUIStyle, "TavroEngine", kEngineAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(GUIStyleState, "TavroEngine", kEngineAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(RectOffset, "TavroEngine", kEngineAssembly) {}

} // namespace TavroEngine
