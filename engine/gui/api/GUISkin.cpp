/*
 * Builds, caches and looks up the named styles that GUI controls draw with, and makes the default
 * skin both as objects to be written to a resource file and as an asset found again at run time.
 * The styles live in fixed slots and in a custom array; BuildStyleCache gathers both into one list
 * with a case-insensitive index, which the lookups read and build on first use. Whatever replaces
 * a style object has to be followed by Apply, since the list keeps the old references until it is
 * rebuilt. One skin at a time is current, shared through a file-level reference, and it supplies
 * the default font and the styles named by plain strings.
 */
#include "engine/gui/api/GUISkin.h"

#include "platform/runtime/Char.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <string>

#include "engine/core/log/Log.h"
#include "engine/core/object/base/Object.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/base/PPtr.h"
#include "engine/gfx/TextureFormats.h"
#include "engine/gui/api/Event.h"
#include "engine/player/BuiltinResourceManager.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/script/ScriptAsset.h"
#include "engine/script/ScriptBehaviour.h"
#include "engine/script/ScriptingObjectWrapper.h"
#include "engine/serialize/SerializedFileWriter.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

namespace {

constexpr int32_t kScriptBehaviourClassID = 114;
// Writing and loading both look the skin up under this name together with the class ID above, so
// the built-in resource table must hold a row that matches both exactly.
constexpr const char* kBuiltinSkinName = "GameSkin/GameSkin.guiskin";

// Instance ID of the built-in skin once GetBuiltinSkin has found it, 0 while none is cached. The
// ID is turned back into an object on each call, so a skin that has gone away shows up as null
// there.
int32_t gBuiltinSkinID = 0;

// The key of a style name: each UTF-16 unit by its simple upper-case mapping, compared unit by unit.
std::u16string StyleKey(const System::String& name) {
    // A string without data gives an empty key. "TextField" and "textfield" both become
    // "TEXTFIELD" and so name the same style.
    const char16_t* data = name.Data();
    std::u16string key(data != nullptr ? data : u"", data != nullptr ? size_t(name.Length()) : 0);
    for (char16_t& unit : key)
        unit = System::Char::ToUpper(unit);
    return key;
}

// The default skin's backgrounds: small frames, `fill` inside a one-pixel `edge`, nine-sliced by the styles' border
// of 2. Named as the built-in resource table names them; the content builder writes them under those names.
struct SkinTextureLook {
    const char* name;
    ColorRGBAf fill, edge;
};

constexpr ColorRGBAf kDarkEdge{0.05f, 0.05f, 0.05f, 1.0f};
constexpr ColorRGBAf kToggleEdge{0.60f, 0.60f, 0.60f, 1.0f};
constexpr ColorRGBAf kOn{0.10f, 0.60f, 0.20f, 1.0f};

// The position in this table is what ties a picture to its instance ID: MakeBuiltinSkinObjects
// collects the IDs in this order and MakeDefaultStyles finds them again by index. A row can be
// added or moved freely as long as both go through this table, but each name also needs a row in
// the built-in resource table.
const SkinTextureLook kSkinTextureLooks[] = {
    {"GameSkin/box.png", {0.10f, 0.10f, 0.10f, 0.6f}, {0.30f, 0.30f, 0.30f, 0.8f}},
    {"GameSkin/button.png", {0.25f, 0.25f, 0.25f, 1.0f}, kDarkEdge},
    {"GameSkin/button hover.png", {0.35f, 0.35f, 0.35f, 1.0f}, kDarkEdge},
    {"GameSkin/button active.png", {0.15f, 0.15f, 0.15f, 1.0f}, kDarkEdge},
    {"GameSkin/button on.png", {0.15f, 0.15f, 0.15f, 1.0f}, kDarkEdge},
    {"GameSkin/button on hover.png", {0.22f, 0.22f, 0.22f, 1.0f}, kDarkEdge},
    {"GameSkin/toggle.png", {0.20f, 0.20f, 0.20f, 1.0f}, kToggleEdge},
    {"GameSkin/toggle hover.png", {0.28f, 0.28f, 0.28f, 1.0f}, kToggleEdge},
    {"GameSkin/toggle active.png", {0.12f, 0.12f, 0.12f, 1.0f}, kToggleEdge},
    {"GameSkin/toggle on.png", kOn, kToggleEdge},
    {"GameSkin/toggle on hover.png", {0.15f, 0.70f, 0.25f, 1.0f}, kToggleEdge},
    {"GameSkin/toggle on active.png", {0.05f, 0.45f, 0.15f, 1.0f}, kToggleEdge},
    {"GameSkin/textfield.png", {0.05f, 0.05f, 0.05f, 1.0f}, {0.40f, 0.40f, 0.40f, 1.0f}},
    {"GameSkin/textfield hover.png", {0.08f, 0.08f, 0.08f, 1.0f}, {0.50f, 0.50f, 0.50f, 1.0f}},
    {"GameSkin/textfield on.png", {0.05f, 0.05f, 0.05f, 1.0f}, {0.30f, 0.50f, 0.90f, 1.0f}},
    {"GameSkin/window.png", {0.12f, 0.12f, 0.16f, 0.9f}, {0.50f, 0.50f, 0.60f, 1.0f}},
    {"GameSkin/window on.png", {0.14f, 0.14f, 0.20f, 0.95f}, {0.60f, 0.60f, 0.75f, 1.0f}},
    {"GameSkin/horizontalslider.png", {0.08f, 0.08f, 0.08f, 1.0f}, {0.30f, 0.30f, 0.30f, 1.0f}},
    {"GameSkin/verticalslider.png", {0.08f, 0.08f, 0.08f, 1.0f}, {0.30f, 0.30f, 0.30f, 1.0f}},
    {"GameSkin/slider thumb.png", {0.70f, 0.70f, 0.70f, 1.0f}, {0.20f, 0.20f, 0.20f, 1.0f}},
    {"GameSkin/slidert humb hover.png", {0.80f, 0.80f, 0.80f, 1.0f}, {0.20f, 0.20f, 0.20f, 1.0f}},
    {"GameSkin/slider thumb active.png", {0.55f, 0.55f, 0.55f, 1.0f}, {0.20f, 0.20f, 0.20f, 1.0f}},
    {"GameSkin/horizontal scrollbar.png", {0.08f, 0.08f, 0.08f, 1.0f}, {0.25f, 0.25f, 0.25f, 1.0f}},
    {"GameSkin/horizontal scrollbar thumb.png", {0.50f, 0.50f, 0.50f, 1.0f}, {0.20f, 0.20f, 0.20f, 1.0f}},
    {"GameSkin/vertical scrollbar.png", {0.08f, 0.08f, 0.08f, 1.0f}, {0.25f, 0.25f, 0.25f, 1.0f}},
    {"GameSkin/vertical scrollbar thumb.png", {0.50f, 0.50f, 0.50f, 1.0f}, {0.20f, 0.20f, 0.20f, 1.0f}},
};
constexpr int kSkinTextureCount = int(std::size(kSkinTextureLooks));

// Matches the full name exactly, folder, case and extension included. An unknown name gives -1,
// which MakeDefaultStyles turns into "no background".
int SkinTextureIndex(const char* name) {
    for (int k = 0; k < kSkinTextureCount; ++k)
        if (std::strcmp(kSkinTextureLooks[k].name, name) == 0)
            return k;
    return -1;
}

// A background for the resource file: named, not hidden, not uploaded.
::Texture2D* MakeFrameTexture(const SkinTextureLook& look) {
    auto* texture = static_cast<::Texture2D*>(
        ::Object::Produce(::Texture2D::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
    // Callers have to handle null: MakeBuiltinSkinObjects gives up the whole skin when one texture
    // is missing.
    if (texture == nullptr)
        return nullptr;
    constexpr int kSize = 16;
    texture->Reset();
    texture->InitTexture(kSize, kSize, kTexFormatRGBA32, 0, 1);
    // Row and column 0 and 15 take the edge colour and the inner 14 by 14 pixels the fill. The
    // styles' border of 2 therefore covers the edge pixel and one fill pixel on each side, leaving
    // plain fill to be stretched.
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            texture->SetPixel(0, x, y, (x == 0 || y == 0 || x == kSize - 1 || y == kSize - 1) ? look.edge : look.fill);
    std::string name = look.name;
    // Strips folder and extension: "GameSkin/button hover.png" becomes "button hover". A name
    // without a slash would stay whole, because npos + 1 wraps to 0.
    name = name.substr(name.find('/') + 1);
    texture->SetName(name.substr(0, name.rfind('.')).c_str());
    return texture;
}

// The name is written to the native style behind m_Ptr, the same place BuildStyleCache reads and
// writes it.
Ref<GUIStyle> NewStyle(const char* name) {
    auto style = MakeRef<GUIStyle>();
    style->m_Ptr->m_Name = name;
    return style;
}

// Gives every state the same opaque grey, so hovering or pressing changes the background but not
// the text colour.
void SetText(::GUIStyle& s, float grey) {
    for (int k = 0; k < ::GUIStyle::kStateCount; ++k)
        s.GetStates()[k].m_TextColor = GUIStyleColor{grey, grey, grey, 1.0f};
}

// Mind the argument order: left, right, top, bottom. The calls below pass bare numbers, so 20, 0,
// 2, 2 means 20 on the left and 2 above and below.
void SetOffsets(::RectOffset& o, int left, int right, int top, int bottom) {
    o.m_Left = left, o.m_Right = right, o.m_Top = top, o.m_Bottom = bottom;
}

} // namespace

namespace {
// The built-in slots in the order of the style cache, with the name each is entered and renamed under.
struct BuiltinSlot {
    Ref<GUIStyle> GUISkin::*field;
    const char* name;
};
// This order is also the order of m_Styles after a rebuild: "box" gets position 0, "button" 1, and
// so on to "scrollview" at 19. Custom styles with new names follow from 20.
constexpr BuiltinSlot kBuiltinSlots[] = {
    {&GUISkin::m_box, "box"},
    {&GUISkin::m_button, "button"},
    {&GUISkin::m_toggle, "toggle"},
    {&GUISkin::m_label, "label"},
    {&GUISkin::m_window, "window"},
    {&GUISkin::m_textField, "textfield"},
    {&GUISkin::m_textArea, "textarea"},
    {&GUISkin::m_horizontalSlider, "horizontalslider"},
    {&GUISkin::m_horizontalSliderThumb, "horizontalsliderthumb"},
    {&GUISkin::m_verticalSlider, "verticalslider"},
    {&GUISkin::m_verticalSliderThumb, "verticalsliderthumb"},
    {&GUISkin::m_horizontalScrollbar, "horizontalscrollbar"},
    {&GUISkin::m_horizontalScrollbarThumb, "horizontalscrollbarthumb"},
    {&GUISkin::m_horizontalScrollbarLeftButton, "horizontalscrollbarleftbutton"},
    {&GUISkin::m_horizontalScrollbarRightButton, "horizontalscrollbarrightbutton"},
    {&GUISkin::m_verticalScrollbar, "verticalscrollbar"},
    {&GUISkin::m_verticalScrollbarThumb, "verticalscrollbarthumb"},
    {&GUISkin::m_verticalScrollbarUpButton, "verticalscrollbarupbutton"},
    {&GUISkin::m_verticalScrollbarDownButton, "verticalscrollbardownbutton"},
    {&GUISkin::m_ScrollView, "scrollview"},
};
// Null until MakeCurrent is first called. set_font compares against it to decide whether a font
// change also affects the default font.
Obj<GUISkin> s_CurrentSkin;
} // namespace

// Returns null when no style has the name, without a warning; GetStyle is the variant that warns
// and substitutes the error style.
Ref<GUIStyle> GUISkin::FindStyle(const System::String& styleName) {
    if (Obj<GUISkin>(this) == nullptr) {
        ErrorString("GUISkin is NULL");
        return nullptr;
    }
    // The cache is built on first use, so a lookup works even before OnEnable or Apply has run.
    // Later changes to the slots or to m_CustomStyles are not noticed here.
    if (!m_StylesBuilt)
        BuildStyleCache();
    // The index holds positions in m_Styles, not styles, which is why the two are always cleared
    // and filled together.
    const auto found = m_StyleIndex.find(StyleKey(styleName));
    return found != m_StyleIndex.end() ? m_Styles[found->second] : nullptr;
}

Ref<GUIStyle> GUISkin::GetStyle(const System::String& styleName) {
    Ref<GUIStyle> style = FindStyle(styleName);
    if (style != nullptr)
        return style;
    // The event type is only added to the warning text; -1 stands in when no event is being
    // handled.
    const Ref<Event> current = Event::current();
    const std::string typeName = EventTypeName(current != nullptr ? int32_t(current->type()) : -1);
    WarningString(("Unable to find style '" + styleName.ToUTF8() + "' in skin '" + name().ToUTF8() + "' " + typeName)
                      .c_str());
    return error();
}

// One style shared by all skins, made on the first call. BuildStyleCache sets its colour and
// stretching, and a change made through one reference is seen by everyone who holds it.
Ref<GUIStyle> GUISkin::error() {
    static Ref<GUIStyle> s_Error;
    if (s_Error == nullptr)
        s_Error = MakeRef<GUIStyle>();
    return s_Error;
}

// Rebuilds the cache even if it was already built. A missing custom array is logged but does not
// stop the built-in styles from being entered.
void GUISkin::Apply() {
    if (m_CustomStyles == nullptr)
        LogString("custom styles is null");
    BuildStyleCache();
}

void GUISkin::BuildStyleCache() {
    // Empty slots get a fresh style first, because the loop below reads m_Ptr of each slot without
    // a null check.
    for (const BuiltinSlot& slot : kBuiltinSlots)
        if (this->*slot.field == nullptr)
            this->*slot.field = MakeRef<GUIStyle>();
    m_Styles.clear();
    m_StyleIndex.clear();
    for (const BuiltinSlot& slot : kBuiltinSlots) {
        Ref<GUIStyle>& style = this->*slot.field;
        // The slot decides the name: whatever name the style carried before is overwritten, so the
        // name in the style and the key in the index agree.
        style->m_Ptr->m_Name = slot.name;
        EnterStyle(System::String::FromUTF8(slot.name), style);
    }
    // A custom style takes its entry by its own name: over a built-in one of that name, and a later one over an
    // earlier one.
    if (m_CustomStyles != nullptr)
        for (int32_t k = 0; k < m_CustomStyles->Length(); ++k)
            if (const Ref<GUIStyle>& style = (*m_CustomStyles)[k]; style != nullptr)
                EnterStyle(System::String::FromUTF8(style->m_Ptr->m_Name), style);
    const Ref<GUIStyle> red = error();
    red->m_Ptr->m_StretchHeight = true;
    red->m_Ptr->m_Normal.m_TextColor = GUIStyleColor{1.0f, 0.0f, 0.0f, 1.0f};
    m_StylesBuilt = true;
}

// A new name is appended and its position recorded; a known name keeps its position and only the
// style there is swapped. With the 20 built-in styles entered, a custom "Box" finds key "BOX" at 0
// and replaces m_Styles[0], so the list stays at 20. The m_box field is not touched and still
// holds the built-in style.
void GUISkin::EnterStyle(const System::String& name, const Ref<GUIStyle>& style) {
    const auto [entry, added] = m_StyleIndex.emplace(StyleKey(name), m_Styles.size());
    if (added)
        m_Styles.push_back(style);
    else
        m_Styles[entry->second] = style;
}

void GUISkin::OnEnable() {
    // The cache must be rebuilt before the loop so that it runs over the present styles. The
    // entries need no null check, since BuildStyleCache enters only styles that exist.
    Apply();
    for (const Ref<GUIStyle>& style : m_Styles)
        style->CreateObjectReferences();
}

void GUISkin::set_font(Obj<TavroEngine::Object> value) {
    // The field has to be set first, as ResolvedFont reads it. The default font follows only if
    // this skin is the current one; otherwise it is picked up when MakeCurrent runs.
    m_Font = std::move(value);
    if (s_CurrentSkin.Get() == this)
        ::GUIStyle::SetDefaultFont(ResolvedFont());
    Apply();
}

::Font* GUISkin::ResolvedFont() const {
    // A skin read from a file names a font of that file that may not be loaded yet.
    const int32_t fontID = m_Font.GetInstanceID();
    // Gives null for an unset font, and also when the ID resolves to an object that is not a font.
    return fontID != 0 ? dynamic_cast<::Font*>(PPtrResolve(fontID)) : nullptr;
}

// Lets a plain string stand where a style is expected. The name is resolved against the skin that
// is current at the time of conversion, and the caller gets the error style rather than null if
// there is no skin or no such style.
Ref<GUIStyle> GUIStyle::op_Implicit(const System::String& styleName) {
    const Obj<GUISkin> skin = GUISkin::current();
    if (skin == nullptr) {
        ErrorString("Unable to use a named GUIStyle without a current skin. Most likely you need to move your "
                    "GUIStyle initialization code to OnGUI");
        return GUISkin::error();
    }
    return skin->GetStyle(styleName);
}

Obj<GUISkin> GUISkin::current() {
    return s_CurrentSkin;
}

// Shared by all skins rather than held per skin; MakeCurrent raises it.
GUISkin::SkinChangedDelegate GUISkin::m_SkinChanged;

void GUISkin::MakeCurrent() {
    s_CurrentSkin = Obj<GUISkin>(this);
    ::GUIStyle::SetDefaultFont(ResolvedFont());
    // Raised last, so that listeners already see the new skin and default font. It also fires when
    // the skin was current before.
    if (m_SkinChanged)
        m_SkinChanged.Invoke();
}

std::vector<Ref<GUIStyle>> GUISkin::GetEnumerator() {
    if (!m_StylesBuilt)
        BuildStyleCache();
    // The caller gets its own copy of the list, so a rebuild during the walk does not disturb it.
    // The styles themselves are still shared.
    return m_Styles;
}

// Fills the built-in slots with new styles, so references to the earlier ones no longer belong to
// the skin. The IDs must be in the order of kSkinTextureLooks.
void GUISkin::MakeDefaultStyles(const std::vector<int32_t>& textureIDs) {
    auto t = [&](const char* name) {
        const int index = SkinTextureIndex(name);
        // An unknown name or a list that is too short gives 0, leaving the style without that
        // background.
        return index >= 0 && size_t(index) < textureIDs.size() ? textureIDs[size_t(index)] : 0;
    };
    // Normal, hover, active, on, on hover and on active backgrounds by their names in the skin's folder.
    auto backgrounds = [&](::GUIStyle& s, std::initializer_list<const char*> names) {
        ::GUIStyleState* states[] = {&s.m_Normal, &s.m_Hover, &s.m_Active, &s.m_OnNormal, &s.m_OnHover, &s.m_OnActive};
        // At most six names may be passed, one for each entry of states. With fewer, the remaining
        // states keep what they had.
        int k = 0;
        for (const char* name : names)
            states[k++]->m_Background.instanceID = t((std::string("GameSkin/") + name + ".png").c_str());
    };
    m_box = NewStyle("box");
    {
        ::GUIStyle& s = *m_box->m_Ptr;
        s.m_Normal.m_Background.instanceID = t("GameSkin/box.png");
        SetOffsets(s.m_Border, 2, 2, 2, 2), SetOffsets(s.m_Padding, 4, 4, 4, 4), SetOffsets(s.m_Margin, 4, 4, 4, 4);
        s.m_Alignment = kUpperCenter;
        SetText(s, 0.8f);
    }
    m_button = NewStyle("button");
    {
        ::GUIStyle& s = *m_button->m_Ptr;
        // The sixth entry reuses "button active": a pressed button looks the same whether it is on
        // or off.
        backgrounds(s, {"button", "button hover", "button active", "button on", "button on hover", "button active"});
        SetOffsets(s.m_Border, 2, 2, 2, 2), SetOffsets(s.m_Padding, 6, 6, 3, 3), SetOffsets(s.m_Margin, 4, 4, 4, 4);
        s.m_Alignment = kMiddleCenter;
        SetText(s, 0.9f);
    }
    m_toggle = NewStyle("toggle");
    {
        ::GUIStyle& s = *m_toggle->m_Ptr;
        backgrounds(s, {"toggle", "toggle hover", "toggle active", "toggle on", "toggle on hover", "toggle on active"});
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
        // Set one by one because the helper above does not cover the focused state, which is what
        // shows the blue-edged picture here.
        s.m_Normal.m_Background.instanceID = t("GameSkin/textfield.png");
        s.m_Hover.m_Background.instanceID = t("GameSkin/textfield hover.png");
        s.m_Focused.m_Background.instanceID = t("GameSkin/textfield on.png");
        SetOffsets(s.m_Border, 2, 2, 2, 2), SetOffsets(s.m_Padding, 3, 3, 3, 3), SetOffsets(s.m_Margin, 4, 4, 4, 4);
        s.m_TextClipping = kTextClip;
        SetText(s, 0.9f);
    }
    // Copied once the text field is complete, so backgrounds, offsets, clipping and text colour
    // carry over and only the name and word wrap differ.
    m_textArea = MakeRef<GUIStyle>(m_textField.Get());
    m_textArea->m_Ptr->m_Name = "textarea";
    m_textArea->m_Ptr->m_WordWrap = true;
    m_window = NewStyle("window");
    {
        ::GUIStyle& s = *m_window->m_Ptr;
        s.m_Normal.m_Background.instanceID = t("GameSkin/window.png");
        s.m_OnNormal.m_Background.instanceID = t("GameSkin/window on.png");
        SetOffsets(s.m_Border, 2, 2, 2, 2), SetOffsets(s.m_Padding, 8, 8, 20, 8);
        s.m_Alignment = kUpperCenter;
        // Works together with the top padding of 20: the title is moved up by 18 and so starts 2
        // below the window's top edge, while the window's contents start at 20. Change the two
        // together.
        s.m_ContentOffset = GUIStyleOffset{0.0f, -18.0f};
        SetText(s, 0.9f);
    }
    m_horizontalSlider = NewStyle("horizontalslider");
    {
        ::GUIStyle& s = *m_horizontalSlider->m_Ptr;
        s.m_Normal.m_Background.instanceID = t("GameSkin/horizontalslider.png");
        SetOffsets(s.m_Border, 2, 2, 2, 2), SetOffsets(s.m_Padding, -1, -1, 0, 0), SetOffsets(s.m_Margin, 4, 4, 4, 4);
        s.m_FixedHeight = 12.0f;
        s.m_ImagePosition = kImageOnly;
    }
    m_horizontalSliderThumb = NewStyle("horizontalsliderthumb");
    {
        ::GUIStyle& s = *m_horizontalSliderThumb->m_Ptr;
        s.m_Normal.m_Background.instanceID = t("GameSkin/slider thumb.png");
        s.m_Hover.m_Background.instanceID = t("GameSkin/slidert humb hover.png");
        s.m_Active.m_Background.instanceID = t("GameSkin/slider thumb active.png");
        SetOffsets(s.m_Border, 2, 2, 2, 2), SetOffsets(s.m_Padding, 7, 7, 0, 0);
        s.m_FixedWidth = 12.0f, s.m_FixedHeight = 12.0f;
        s.m_ImagePosition = kImageOnly;
    }
    // The vertical styles start as copies of the finished horizontal ones and then have their axes
    // swapped, so the order of these blocks matters.
    m_verticalSlider = MakeRef<GUIStyle>(m_horizontalSlider.Get());
    m_verticalSlider->m_Ptr->m_Name = "verticalslider";
    m_verticalSlider->m_Ptr->m_Normal.m_Background.instanceID = t("GameSkin/verticalslider.png");
    // The fixed size of 12 moves from height to width; the height is set back to 0, which leaves
    // the length free.
    m_verticalSlider->m_Ptr->m_FixedHeight = 0.0f, m_verticalSlider->m_Ptr->m_FixedWidth = 12.0f;
    m_verticalSlider->m_Ptr->m_StretchHeight = true, m_verticalSlider->m_Ptr->m_StretchWidth = false;
    SetOffsets(m_verticalSlider->m_Ptr->m_Padding, 0, 0, -1, -1);
    m_verticalSliderThumb = MakeRef<GUIStyle>(m_horizontalSliderThumb.Get());
    m_verticalSliderThumb->m_Ptr->m_Name = "verticalsliderthumb";
    // The thumb is 12 by 12, so its size can stay and only the padding of 7 turns from left and
    // right to top and bottom.
    SetOffsets(m_verticalSliderThumb->m_Ptr->m_Padding, 0, 0, 7, 7);
    m_horizontalScrollbar = MakeRef<GUIStyle>(m_horizontalSlider.Get());
    m_horizontalScrollbar->m_Ptr->m_Name = "horizontalscrollbar";
    m_horizontalScrollbar->m_Ptr->m_Normal.m_Background.instanceID = t("GameSkin/horizontal scrollbar.png");
    m_horizontalScrollbarThumb = MakeRef<GUIStyle>(m_horizontalSliderThumb.Get());
    m_horizontalScrollbarThumb->m_Ptr->m_Name = "horizontalscrollbarthumb";
    // Frees the length so the thumb can grow with the visible share of the content; the height of
    // 12 from the slider thumb remains.
    m_horizontalScrollbarThumb->m_Ptr->m_FixedWidth = 0.0f;
    // All three states must be replaced, or the copied slider thumb pictures would still appear on
    // hover and press.
    for (::GUIStyleState* state :
         {&m_horizontalScrollbarThumb->m_Ptr->m_Normal, &m_horizontalScrollbarThumb->m_Ptr->m_Hover,
          &m_horizontalScrollbarThumb->m_Ptr->m_Active})
        state->m_Background.instanceID = t("GameSkin/horizontal scrollbar thumb.png");
    // The four scrollbar end buttons get a name only, with no background or size set here.
    m_horizontalScrollbarLeftButton = NewStyle("horizontalscrollbarleftbutton");
    m_horizontalScrollbarRightButton = NewStyle("horizontalscrollbarrightbutton");
    m_verticalScrollbar = MakeRef<GUIStyle>(m_verticalSlider.Get());
    m_verticalScrollbar->m_Ptr->m_Name = "verticalscrollbar";
    m_verticalScrollbar->m_Ptr->m_Normal.m_Background.instanceID = t("GameSkin/vertical scrollbar.png");
    m_verticalScrollbarThumb = MakeRef<GUIStyle>(m_verticalSliderThumb.Get());
    m_verticalScrollbarThumb->m_Ptr->m_Name = "verticalscrollbarthumb";
    m_verticalScrollbarThumb->m_Ptr->m_FixedHeight = 0.0f;
    for (::GUIStyleState* state :
         {&m_verticalScrollbarThumb->m_Ptr->m_Normal, &m_verticalScrollbarThumb->m_Ptr->m_Hover,
          &m_verticalScrollbarThumb->m_Ptr->m_Active})
        state->m_Background.instanceID = t("GameSkin/vertical scrollbar thumb.png");
    m_verticalScrollbarUpButton = NewStyle("verticalscrollbarupbutton");
    m_verticalScrollbarDownButton = NewStyle("verticalscrollbardownbutton");
    m_ScrollView = NewStyle("scrollview");
    m_Settings = MakeRef<GUISettings>();
    // Comes last, so that the cache takes up the styles just made instead of the ones they
    // replaced.
    Apply();
}

// Makes 28 objects, 26 textures plus the script and the skin, and pairs each with its local ID. On
// failure it returns false with a reason in error and leaves the objects list as it was; on
// success the new objects are appended to it.
bool GUISkin::MakeBuiltinSkinObjects(::Object* font, std::vector<SerializedObjectToWrite>& objects,
                                     std::string& error) {
    // The local IDs come from the built-in resource table, which the loading side reads too.
    BuiltinResourceManager table;
    table.RegisterBuiltinResources();
    // Both class and name have to match; 0 means the table has no such row.
    auto localID = [&](int32_t classID, const std::string& name) {
        for (const BuiltinResourceManager::Resource& r : table.GetResources())
            if (r.classID == classID && r.name == name)
                return r.localID;
        return 0;
    };
    const int32_t skinID = localID(kScriptBehaviourClassID, kBuiltinSkinName);
    const int32_t scriptID = localID(::Object::StringToClassID("ScriptAsset"), "GUISkin");
    // Checked before anything is made, so there is nothing to destroy on this path.
    if (skinID == 0 || scriptID == 0) {
        error = "the built-in resource table has no row for the GUI skin or its script";
        return false;
    }
    std::vector<SerializedObjectToWrite> made;
    // Destroys what has been made so far. This reaches only objects listed in made, so each one is
    // added there before the next step that can fail.
    auto fail = [&](std::string why) {
        for (const SerializedObjectToWrite& m : made)
            DestroySingleObject(m.object);
        error = std::move(why);
        return false;
    };
    std::vector<int32_t> textureIDs;
    for (const SkinTextureLook& look : kSkinTextureLooks) {
        const int32_t id = localID(::Texture2D::kClassID, look.name);
        ::Texture2D* texture = id != 0 ? MakeFrameTexture(look) : nullptr;
        if (texture == nullptr)
            return fail(std::string("the skin texture ") + look.name + " has no row or could not be made");
        made.push_back({texture, id});
        textureIDs.push_back(texture->GetInstanceID());
    }
    ScriptAsset* script = CreateScriptAssetForClass(&GUISkin::StaticClass());
    if (script == nullptr)
        return fail("no script asset could be made for TavroEngine.GUISkin");
    made.push_back({script, scriptID});
    auto* behaviour = static_cast<::ScriptBehaviour*>(
        ::Object::Produce(kScriptBehaviourClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    if (behaviour == nullptr)
        return fail("no script object could be made for the GUI skin");
    behaviour->Reset();
    behaviour->SetName("GameSkin");
    made.push_back({behaviour, skinID});
    // The script has to be set before the instance is asked for, since it is the script that
    // determines that the instance is a GUISkin.
    behaviour->SetScript(PPtr<ScriptAsset>(script));
    auto* skin = dynamic_cast<GUISkin*>(behaviour->GetInstance());
    if (skin == nullptr)
        return fail("the GUI skin's script object has no instance (is the script host running?)");
    skin->MakeDefaultStyles(textureIDs);
    // Assigned directly rather than through set_font, so the default font of the running program
    // is left alone. The font is only referred to by ID and is not added to the objects; a null
    // font gives ID 0.
    skin->m_Font = Obj<TavroEngine::Object>::FromInstanceID(font != nullptr ? font->GetInstanceID() : 0);
    objects.insert(objects.end(), made.begin(), made.end());
    return true;
}

// After this the next GetBuiltinSkin searches the resource file again and applies the skin anew.
void GUISkin::CleanupBuiltinSkin() {
    // The skin itself belongs to the built-in resources: only the cached reference is forgotten.
    gBuiltinSkinID = 0;
}

Obj<GUISkin> GUISkin::GetBuiltinSkin() {
    if (gBuiltinSkinID != 0) {
        // If the cached ID no longer leads to a skin, control falls through to a fresh lookup.
        Obj<GUISkin> cached = Obj<Object>(InstanceIDToScriptingObject(gBuiltinSkinID, 0)).As<GUISkin>();
        if (cached != nullptr)
            return cached;
    }
    // The default resource file holds the skin. A file without it is reported by the lookup and there is no skin
    // (nothing is cached, so a later call looks again); control calls then meet a null skin.
    gBuiltinSkinID = 0;
    BuiltinResourceManager* resources = GetBuiltinResourceManager();
    ::Object* asset =
        resources != nullptr ? resources->GetResource(kScriptBehaviourClassID, kBuiltinSkinName) : nullptr;
    if (asset == nullptr)
        return Obj<GUISkin>();
    Obj<GUISkin> skin = Obj<Object>(InstanceIDToScriptingObject(asset->GetInstanceID(), 0)).As<GUISkin>();
    if (skin == nullptr)
        return skin;
    // Cached only once a real skin is in hand. Apply runs on this first find alone; later calls
    // return early with the cache already built.
    gBuiltinSkinID = asset->GetInstanceID();
    skin->Apply();
    return skin;
}

// The settings are stored inside the skin, so the class is a serializable one.
TAVRO_REGISTER_SCRIPT_CLASS(GUISettings, "TavroEngine", kEngineAssembly) {
    klass.Flags(kClassSerializable);
    klass.Field<&GUISettings::m_DoubleClickSelectsWord>();
    klass.Field<&GUISettings::m_TripleClickSelectsLine>();
    klass.Field<&GUISettings::m_CursorColor>();
    klass.Field<&GUISettings::m_CursorFlashSpeed>();
    klass.Field<&GUISettings::m_SelectionColor>();
}

// Every slot in kBuiltinSlots is registered here too, so a new built-in style needs an entry in
// both. The style list and its index are not registered: they are derived from these fields and
// rebuilt by Apply.
TAVRO_REGISTER_SCRIPT_CLASS(GUISkin, "TavroEngine", kEngineAssembly) {
    klass.Field<&GUISkin::m_Font>();
    klass.Field<&GUISkin::m_box>();
    klass.Field<&GUISkin::m_button>();
    klass.Field<&GUISkin::m_toggle>();
    klass.Field<&GUISkin::m_label>();
    klass.Field<&GUISkin::m_textField>();
    klass.Field<&GUISkin::m_textArea>();
    klass.Field<&GUISkin::m_window>();
    klass.Field<&GUISkin::m_horizontalSlider>();
    klass.Field<&GUISkin::m_horizontalSliderThumb>();
    klass.Field<&GUISkin::m_verticalSlider>();
    klass.Field<&GUISkin::m_verticalSliderThumb>();
    klass.Field<&GUISkin::m_horizontalScrollbar>();
    klass.Field<&GUISkin::m_horizontalScrollbarThumb>();
    klass.Field<&GUISkin::m_horizontalScrollbarLeftButton>();
    klass.Field<&GUISkin::m_horizontalScrollbarRightButton>();
    klass.Field<&GUISkin::m_verticalScrollbar>();
    klass.Field<&GUISkin::m_verticalScrollbarThumb>();
    klass.Field<&GUISkin::m_verticalScrollbarUpButton>();
    klass.Field<&GUISkin::m_verticalScrollbarDownButton>();
    klass.Field<&GUISkin::m_ScrollView>();
    klass.Field<&GUISkin::m_CustomStyles>();
    klass.Field<&GUISkin::m_Settings>();
}

} // namespace TavroEngine
