#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/gui/api/GUIStyleScripting.h"
#include "engine/script/api/ScriptableObject.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Delegate.h"

class Font;
class Object;
struct SerializedObjectToWrite;

// A set of styles for the immediate-mode controls plus the text-editing settings. A skin is a script asset
// (ScriptableObject); its styles are serializable fields, so a skin written by the content builder loads through the
// script-field serializer. The built-in default skin comes from the built-in resources ("GameSkin/GameSkin.guiskin",
// written by the content builder through MakeBuiltinSkinObjects); when they do not hold one there is none
// (GUISkin::GetBuiltinSkin).
namespace TavroEngine {

class GUISettings : public System::Object {
    TAVRO_SCRIPT_CLASS(GUISettings, System::Object)
    bool m_DoubleClickSelectsWord = true;
    bool m_TripleClickSelectsLine = true;
    Color m_CursorColor = Color(1, 1, 1, 1);
    float m_CursorFlashSpeed = -1.0f;
    Color m_SelectionColor = Color(0.5f, 0.5f, 1.0f, 1.0f);
};

class GUISkin : public ScriptableObject {
    TAVRO_SCRIPT_CLASS(GUISkin, ScriptableObject)

    Obj<TavroEngine::Object> m_Font;
    Ref<GUIStyle> m_box, m_button, m_toggle, m_label, m_textField, m_textArea, m_window;
    Ref<GUIStyle> m_horizontalSlider, m_horizontalSliderThumb, m_verticalSlider, m_verticalSliderThumb;
    Ref<GUIStyle> m_horizontalScrollbar, m_horizontalScrollbarThumb, m_horizontalScrollbarLeftButton,
        m_horizontalScrollbarRightButton;
    Ref<GUIStyle> m_verticalScrollbar, m_verticalScrollbarThumb, m_verticalScrollbarUpButton,
        m_verticalScrollbarDownButton;
    Ref<GUIStyle> m_ScrollView;
    // A skin made in code has one empty custom slot.
    Ref<System::Array<Ref<GUIStyle>>> m_CustomStyles = MakeRef<System::Array<Ref<GUIStyle>>>(1);
    Ref<GUISettings> m_Settings = MakeRef<GUISettings>();

    // The twenty built-in styles; a setter stores the style and rebuilds the style cache.
    Ref<GUIStyle> box() const { return m_box; }
    void set_box(Ref<GUIStyle> value) { SetStyleSlot(m_box, std::move(value)); }
    Ref<GUIStyle> button() const { return m_button; }
    void set_button(Ref<GUIStyle> value) { SetStyleSlot(m_button, std::move(value)); }
    Ref<GUIStyle> toggle() const { return m_toggle; }
    void set_toggle(Ref<GUIStyle> value) { SetStyleSlot(m_toggle, std::move(value)); }
    Ref<GUIStyle> label() const { return m_label; }
    void set_label(Ref<GUIStyle> value) { SetStyleSlot(m_label, std::move(value)); }
    Ref<GUIStyle> textField() const { return m_textField; }
    void set_textField(Ref<GUIStyle> value) { SetStyleSlot(m_textField, std::move(value)); }
    Ref<GUIStyle> textArea() const { return m_textArea; }
    void set_textArea(Ref<GUIStyle> value) { SetStyleSlot(m_textArea, std::move(value)); }
    Ref<GUIStyle> window() const { return m_window; }
    void set_window(Ref<GUIStyle> value) { SetStyleSlot(m_window, std::move(value)); }
    Ref<GUIStyle> horizontalSlider() const { return m_horizontalSlider; }
    void set_horizontalSlider(Ref<GUIStyle> value) { SetStyleSlot(m_horizontalSlider, std::move(value)); }
    Ref<GUIStyle> horizontalSliderThumb() const { return m_horizontalSliderThumb; }
    void set_horizontalSliderThumb(Ref<GUIStyle> value) { SetStyleSlot(m_horizontalSliderThumb, std::move(value)); }
    Ref<GUIStyle> verticalSlider() const { return m_verticalSlider; }
    void set_verticalSlider(Ref<GUIStyle> value) { SetStyleSlot(m_verticalSlider, std::move(value)); }
    Ref<GUIStyle> verticalSliderThumb() const { return m_verticalSliderThumb; }
    void set_verticalSliderThumb(Ref<GUIStyle> value) { SetStyleSlot(m_verticalSliderThumb, std::move(value)); }
    Ref<GUIStyle> horizontalScrollbar() const { return m_horizontalScrollbar; }
    void set_horizontalScrollbar(Ref<GUIStyle> value) { SetStyleSlot(m_horizontalScrollbar, std::move(value)); }
    Ref<GUIStyle> horizontalScrollbarThumb() const { return m_horizontalScrollbarThumb; }
    void set_horizontalScrollbarThumb(Ref<GUIStyle> value) { SetStyleSlot(m_horizontalScrollbarThumb, std::move(value)); }
    Ref<GUIStyle> horizontalScrollbarLeftButton() const { return m_horizontalScrollbarLeftButton; }
    void set_horizontalScrollbarLeftButton(Ref<GUIStyle> value) { SetStyleSlot(m_horizontalScrollbarLeftButton, std::move(value)); }
    Ref<GUIStyle> horizontalScrollbarRightButton() const { return m_horizontalScrollbarRightButton; }
    void set_horizontalScrollbarRightButton(Ref<GUIStyle> value) { SetStyleSlot(m_horizontalScrollbarRightButton, std::move(value)); }
    Ref<GUIStyle> verticalScrollbar() const { return m_verticalScrollbar; }
    void set_verticalScrollbar(Ref<GUIStyle> value) { SetStyleSlot(m_verticalScrollbar, std::move(value)); }
    Ref<GUIStyle> verticalScrollbarThumb() const { return m_verticalScrollbarThumb; }
    void set_verticalScrollbarThumb(Ref<GUIStyle> value) { SetStyleSlot(m_verticalScrollbarThumb, std::move(value)); }
    Ref<GUIStyle> verticalScrollbarUpButton() const { return m_verticalScrollbarUpButton; }
    void set_verticalScrollbarUpButton(Ref<GUIStyle> value) { SetStyleSlot(m_verticalScrollbarUpButton, std::move(value)); }
    Ref<GUIStyle> verticalScrollbarDownButton() const { return m_verticalScrollbarDownButton; }
    void set_verticalScrollbarDownButton(Ref<GUIStyle> value) { SetStyleSlot(m_verticalScrollbarDownButton, std::move(value)); }
    Ref<GUIStyle> scrollView() const { return m_ScrollView; }
    void set_scrollView(Ref<GUIStyle> value) { SetStyleSlot(m_ScrollView, std::move(value)); }
    Ref<GUISettings> settings() const { return m_Settings; }
    Ref<System::Array<Ref<GUIStyle>>> customStyles() const { return m_CustomStyles; }
    void set_customStyles(Ref<System::Array<Ref<GUIStyle>>> value) {
        m_CustomStyles = std::move(value);
        Apply();
    }

    // The style of that name (case-insensitive) among the built-in slots and the custom styles, else null.
    Ref<GUIStyle> FindStyle(const System::String& styleName);
    // FindStyle, or the error style with the warning "Unable to find style '<name>' in skin '<skin>' <event type>"
    // when there is none: never null.
    Ref<GUIStyle> GetStyle(const System::String& styleName);
    // Red text, stretching vertically: what a missing style draws with.
    static Ref<GUIStyle> error();
    // Logs "custom styles is null" when there are none, then rebuilds the style cache; called when the skin is
    // enabled (after loading), after creation and by the setters.
    void Apply();
    // Empty built-in slots get a new style; each built-in style is renamed to its slot's name and entered under it,
    // then the custom styles under their own names (case-insensitive keys).
    void BuildStyleCache();
    // Apply, then every cached style reads its font and looks' backgrounds again (CreateObjectReferences).
    void OnEnable();
    Obj<TavroEngine::Object> font() const { return m_Font; }
    // Also the default GUI font while this skin is current.
    void set_font(Obj<TavroEngine::Object> value);
    // The skin controls take their styles from; made current by GUI.skin's setter.
    static Obj<GUISkin> current();
    // Makes this skin current and its font (none: the built-in one) the default GUI font, then tells m_SkinChanged.
    void MakeCurrent();
    // Told each time a skin is made current; the engine registers no handler of its own.
    using SkinChangedDelegate = System::Delegate<void()>;
    static SkinChangedDelegate m_SkinChanged;
    // The styles of the cache (built first when missing): the twenty built-in ones and the custom ones that kept
    // their entry.
    std::vector<Ref<GUIStyle>> GetEnumerator();

    // The built-in skin: from the built-in resources when they hold one (the lookup reports a file that does not),
    // else null.
    static Obj<GUISkin> GetBuiltinSkin();
    // Forgets the cached skin (module shut-down; a new graphics device; a new resource file).
    static void CleanupBuiltinSkin();
    // Fills every slot with the look of the default skin over the given background textures, by the order of the
    // skin's texture table.
    void MakeDefaultStyles(const std::vector<int32_t>& textureIDs);
    // The default skin as objects of the built-in resource file, under the local IDs of the built-in resource table:
    // its background textures ("GameSkin/button.png"...), the GUISkin script asset and the skin itself, whose font is
    // `font` (the built-in one written to the same file). Appended to `objects`; the caller writes and destroys them.
    // Needs the script host. False, with the reason, when something could not be made (nothing is appended then).
    static bool MakeBuiltinSkinObjects(::Object* font, std::vector<SerializedObjectToWrite>& objects,
                                       std::string& error);

private:
    void SetStyleSlot(Ref<GUIStyle>& slot, Ref<GUIStyle> value) {
        slot = std::move(value);
        Apply();
    }
    ::Font* ResolvedFont() const;
    // The style cache (not stored): the styles in the order they took their entries, and each entry's place by its
    // key, the name with every UTF-16 unit upper-cased (an ordinal comparison that ignores case). A style entered
    // again under a key already taken replaces the style in that place.
    std::vector<Ref<GUIStyle>> m_Styles;
    std::unordered_map<std::u16string, size_t> m_StyleIndex;
    void EnterStyle(const System::String& name, const Ref<GUIStyle>& style);
    bool m_StylesBuilt = false;
};

} // namespace TavroEngine
