#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/gui/GUIStyle.h"
#include "engine/script/Obj.h"
#include "engine/script/ScriptNativeValue.h"
#include "engine/script/api/Color.h"
#include "engine/script/api/Object.h"
#include "engine/script/api/Rect.h"
#include "engine/script/api/Vector2.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/ScriptTraits.h"
#include "platform/runtime/String.h"

// What script code sees of immediate-mode styles and contents: GUIContent (text, image, tooltip) and GUIStyle, a
// script object owning one native style (the record skins and style fields serialize).
namespace TavroEngine {

class GUIContent : public System::Object {
    TAVRO_SCRIPT_CLASS(GUIContent, System::Object)

    // Text and tooltip start as the empty string, never null: scripts read them without a check.
    GUIContent() = default;
    explicit GUIContent(System::String text) : m_Text(std::move(text)) {}
    GUIContent(System::String text, System::String tooltip) : m_Text(std::move(text)), m_Tooltip(std::move(tooltip)) {}
    // A copy of another content's text, image and tooltip; a null source raises the script null-reference error.
    explicit GUIContent(const GUIContent* source);

    System::String text() const { return m_Text; }
    void set_text(System::String value) { m_Text = std::move(value); }
    System::String tooltip() const { return m_Tooltip; }
    void set_tooltip(System::String value) { m_Tooltip = std::move(value); }
    Obj<TavroEngine::Object> image() const { return m_Image; }
    void set_image(Obj<TavroEngine::Object> value) { m_Image = std::move(value); }

    // The shared empty content.
    static Ref<GUIContent> none();
    // Shared contents re-filled by every call of the same overload (controls take strings and images through
    // them); only the given member is set. The array form makes new contents, one per string.
    static Ref<GUIContent> Temp(System::String text);
    static Ref<GUIContent> Temp(Obj<TavroEngine::Object> image);
    static Ref<System::Array<Ref<GUIContent>>> Temp(const Ref<System::Array<System::String>>& texts);
    static std::vector<Ref<GUIContent>> Temp(const std::vector<System::String>& texts);
    // Clears the temporaries' text and image at the end of every GUI pass, so nothing they held outlives it.
    static void ClearStaticCache();

    // The native form of a content for one native call: the single temporary record, overwritten by every call, its
    // text and tooltip borrowing the script's strings (so controls allocate nothing per call); null gives the empty
    // content with the warning "GUIContent is null. Use GUIContent.none.". Copy it to keep it.
    static ::GUIContent& FromManaged(const GUIContent* content);

    System::String m_Text = System::String(u"");
    System::String m_Tooltip = System::String(u"");
    Obj<TavroEngine::Object> m_Image;

    // The three temporaries, made on first use (not at static initialisation, before the script classes exist).
    static GUIContent& s_Text();
    static GUIContent& s_Image();
    static GUIContent& s_TextImage();
};

class Texture2D;
class Font;
class GUIStyle;

// One look of a style (normal, hover, active, focused and the same four when on): its background texture and text
// colour. A view handed out by a style points into the style's record and keeps the record alive (it outlives the
// style object); one made with the constructor owns a record of its own.
class GUIStyleState : public System::Object {
    TAVRO_SCRIPT_CLASS(GUIStyleState, System::Object)

    GUIStyleState() : m_Ptr(std::make_shared<::GUIStyleState>()) {}
    // A view of a style's look: reads the background it shows.
    explicit GUIStyleState(std::shared_ptr<::GUIStyleState> state);

    // The background, or null when none is set or the object is gone; setting anything but a Texture2D clears it.
    Obj<Texture2D> background() const;
    void set_background(const Obj<Texture2D>& value);
    Color textColor() const;
    void set_textColor(const Color& value);
    // Reads the background from the record again (a skin does so when it is enabled).
    void RefreshAssetReference();

    std::shared_ptr<::GUIStyleState> m_Ptr;
    // The background the view last read or set.
    Obj<Texture2D> m_BackgroundInternal;
};

// Four insets of a rectangle (a style's border, margin and padding); a view or a record of its own, as above. The
// script-field serializer copies the insets through the native value.
class RectOffset : public System::Object, public IScriptNativeValue<::RectOffset> {
    TAVRO_SCRIPT_CLASS(RectOffset, System::Object)

    RectOffset() : m_Ptr(std::make_shared<::RectOffset>()) {}
    RectOffset(int32_t left, int32_t right, int32_t top, int32_t bottom);
    explicit RectOffset(std::shared_ptr<::RectOffset> offsets) : m_Ptr(std::move(offsets)) {}
    // Raises NullReferenceException ("GetRef") when there is no record.
    ::RectOffset& GetNativeValue() override;

    int32_t left() const;
    void set_left(int32_t v);
    int32_t right() const;
    void set_right(int32_t v);
    int32_t top() const;
    void set_top(int32_t v);
    int32_t bottom() const;
    void set_bottom(int32_t v);
    int32_t horizontal() const;
    int32_t vertical() const;
    // The rectangle grown by the insets, and shrunk by them.
    Rect Add(Rect rect) const;
    Rect Remove(Rect rect) const;
    System::String ToString() const override;

    std::shared_ptr<::RectOffset> m_Ptr;
};

class GUIStyle : public System::Object, public IScriptNativeValue<::GUIStyle> {
    TAVRO_SCRIPT_CLASS(GUIStyle, System::Object)

    GUIStyle() : m_Ptr(std::make_shared<::GUIStyle>()) {}
    // A copy of another style's record; a null source raises the null-reference error "GetRef" like every other
    // access through a missing record.
    explicit GUIStyle(const GUIStyle* other);
    ::GUIStyle& GetNativeValue() override { return *m_Ptr; }
    ::GUIStyle& native() const { return *m_Ptr; }

    // The shared style that draws nothing.
    static Ref<GUIStyle> none();
    // The default GUI font of every style without its own (null: the built-in font); a skin sets it when it becomes
    // current.
    static void SetDefaultFont(const Obj<Font>& font);
    // Whether controls show which one has keyboard focus.
    static inline bool showKeyboardFocus = true;
    // Reads the style's font and its eight looks' backgrounds from the record again (a skin does so when enabled).
    void CreateObjectReferences();

    System::String name() const;
    void set_name(System::String value);
    // The eight looks and the three insets, each the same view object on every call.
    Ref<GUIStyleState> normal() const { return StateView(0); }
    Ref<GUIStyleState> hover() const { return StateView(1); }
    Ref<GUIStyleState> active() const { return StateView(2); }
    Ref<GUIStyleState> focused() const { return StateView(3); }
    Ref<GUIStyleState> onNormal() const { return StateView(4); }
    Ref<GUIStyleState> onHover() const { return StateView(5); }
    Ref<GUIStyleState> onActive() const { return StateView(6); }
    Ref<GUIStyleState> onFocused() const { return StateView(7); }
    Ref<RectOffset> border() const { return OffsetView(0); }
    Ref<RectOffset> margin() const { return OffsetView(1); }
    Ref<RectOffset> padding() const { return OffsetView(2); }
    int32_t imagePosition() const;
    void set_imagePosition(int32_t v) { m_Ptr->m_ImagePosition = v; }
    int32_t alignment() const { return m_Ptr->m_Alignment; }
    void set_alignment(int32_t v);
    Vector2 contentOffset() const { return Vector2(m_Ptr->m_ContentOffset.x, m_Ptr->m_ContentOffset.y); }
    void set_contentOffset(Vector2 v);
    System::String ToString() const override;
    // A style named by a string (the script's implicit conversion): the current skin's style of that name, its error
    // style when it has none; without a current skin, the error style and an error that says so.
    static Ref<GUIStyle> op_Implicit(const System::String& styleName);
    float fixedWidth() const;
    void set_fixedWidth(float v);
    float fixedHeight() const;
    void set_fixedHeight(float v);
    bool stretchWidth() const;
    void set_stretchWidth(bool v);
    bool stretchHeight() const;
    void set_stretchHeight(bool v);
    bool wordWrap() const;
    void set_wordWrap(bool v) { m_Ptr->m_WordWrap = v; }
    int32_t fontSize() const { return m_Ptr->m_FontSize; }
    void set_fontSize(int32_t v);
    float lineHeight() const;
    bool isHeightDependantOnWidth() const {
        return m_Ptr->m_FixedHeight == 0.0f && m_Ptr->m_WordWrap && m_Ptr->m_ImagePosition != kImageOnly;
    }

    void Draw(Rect position, GUIContent* content, int32_t controlID, bool on = false);
    void Draw(Rect position, GUIContent* content, bool isHover, bool isActive, bool on, bool hasKeyboardFocus);
    // The style's background in the given look, without content (GUIContent.none).
    void Draw(Rect position, bool isHover, bool isActive, bool on, bool hasKeyboardFocus);
    Vector2 CalcSize(GUIContent* content) const;
    float CalcHeight(GUIContent* content, float width) const;
    void CalcMinMaxWidth(GUIContent* content, float& minWidth, float& maxWidth) const;
    Vector2 GetCursorPixelPosition(Rect position, GUIContent* content, int32_t cursorStringIndex) const;

    std::shared_ptr<::GUIStyle> m_Ptr;
    // The style's own font as CreateObjectReferences last read it, or null.
    Obj<Font> m_FontInternal;

private:
    Ref<GUIStyleState> StateView(int index) const;
    Ref<RectOffset> OffsetView(int index) const;
    mutable Ref<GUIStyleState> m_States[::GUIStyle::kStateCount];
    mutable Ref<RectOffset> m_Offsets[3];
};

// What the look-given Draw hands to its internal call: the native style, where, and the look (each 0 or 1).
struct Internal_DrawArguments {
    intptr_t target = 0;
    Rect position;
    int32_t isHover = 0;
    int32_t isActive = 0;
    int32_t on = 0;
    int32_t hasKeyboardFocus = 0;
};

// Conversions between the script rectangle and the native one.
inline Rectf ToRectf(const Rect& r) {
    return Rectf(r.m_XMin, r.m_YMin, r.m_Width, r.m_Height);
}
inline Rect ToRect(const Rectf& r) {
    return Rect(r.x, r.y, r.width, r.height);
}

} // namespace TavroEngine
