#pragma once

// A drop-down selector on a clickable object. A click builds the list beside the object ("Drop-down List": a
// background sprite, one label per item with its own collider and listener, and a highlight that follows the
// pointer or the arrow keys), below it or above it (`position`, `Auto` by the object's half of the screen), fading
// and unrolling in 0.15 s when `isAnimated`. Pressing an item selects it at once, the completed click closes the
// list, as do Escape, losing the selection and a second click on the object. Setting `value` runs the change
// callbacks (also for the same value); while they run `current` names the list. With `isLocalized` the items are
// localisation keys: labels show the translations, `value` keeps the key.
//
// `LanguageSelection` fills the list on its object with the table's languages and switches the language on a
// change; `UISavedOption` keeps a popup list's choice in the preference store. Main thread only.

#include <cstdint>

#include "engine/script/Obj.h"
#include "engine/script/api/Color.h"
#include "engine/script/api/Input.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector2.h"
#include "engine/script/api/Vector3.h"
#include "game/uikit/BetterList.h"
#include "game/uikit/EventDelegate.h"
#include "game/uikit/LoomText.h"
#include "game/uikit/UIWidgetContainer.h"
#include "platform/runtime/Delegate.h"
#include "platform/runtime/IEnumerator.h"
#include "platform/runtime/List.h"
#include "platform/runtime/String.h"

namespace TavroEngine {
class Font;
class GameObject;
class Object;
} // namespace TavroEngine

class UIAtlas;
class UIFont;
class UILabel;
class UIToggle;
class UIPanel;
class UISprite;
class UIWidget;

class UIPopupList : public UIWidgetContainer {
    TAVRO_SCRIPT_CLASS(UIPopupList, UIWidgetContainer)
public:
    enum class Position : int32_t { Auto = 0, Above = 1, Below = 2 };
    using LegacyEvent = System::Action<System::String>;
    using StringList = System::Collections::Generic::List<System::String>;

    static constexpr float animSpeed = 0.15f;
    static Obj<UIPopupList> current;

    // ---- settings
    Obj<UIAtlas> atlas;
    Obj<UIFont> bitmapFont;
    Obj<TavroEngine::Font> trueTypeFont;
    int32_t fontSize = 16;
    TavroEngine::FontStyle fontStyle = TavroEngine::FontStyle::Normal;
    System::String backgroundSprite;
    System::String highlightSprite;
    Position position = Position::Auto;
    LoomText::Alignment alignment = LoomText::Alignment::Left;
    Ref<StringList> items = MakeRef<StringList>();
    TavroEngine::Vector2 padding = TavroEngine::Vector2(4, 4);
    TavroEngine::Color textColor = TavroEngine::Color(1, 1, 1, 1);
    TavroEngine::Color backgroundColor = TavroEngine::Color(1, 1, 1, 1);
    TavroEngine::Color highlightColor = TavroEngine::Color(225 / 255.0f, 200 / 255.0f, 150 / 255.0f, 1);
    bool isAnimated = true;
    bool isLocalized = false;
    Ref<EventDelegate::List> onChange = MakeRef<EventDelegate::List>();

    // ---- older settings, converted at enable and start
    Obj<TavroEngine::GameObject> eventReceiver;
    System::String functionName = System::String(u"OnSelectionChange");
    float textScale = 0;
    Obj<UIFont> font;
    Obj<UILabel> textLabel;

    // ---- properties
    System::String value() const { return mSelectedItem; }
    void set_value(const System::String& v);
    System::String selection() const { return mSelectedItem; }
    void set_selection(const System::String& v) { set_value(v); }
    bool isOpen() const;
    bool isValid() const { return bitmapFont != nullptr || trueTypeFont != nullptr; }
    int32_t activeFontSize();
    float activeFontScale();
    // The font in use, of either kind: the TrueType font, else the bitmap font, else the older single font. Setting
    // a `Font` or a `UIFont` makes it the only font set; any other object is ignored.
    Obj<TavroEngine::Object> ambigiousFont() const;
    void set_ambigiousFont(const Obj<TavroEngine::Object>& value);
    bool handleEvents();
    void set_handleEvents(bool value);
    LegacyEvent onSelectionChange() const { return mLegacyEvent; }
    void set_onSelectionChange(const LegacyEvent& e) { mLegacyEvent = e; }

    // ---- messages and operations
    void OnEnable();
    void OnValidate();
    void Start();
    void OnLocalize();
    void OnClick();
    void OnKey(TavroEngine::KeyCode key);
    void OnSelect(bool isSelected);
    void Close();
    void TriggerCallbacks();

    // ---- runtime state
    System::String mSelectedItem;
    Obj<UIPanel> mPanel;
    Obj<TavroEngine::GameObject> mChild;
    Obj<UISprite> mBackground;
    Obj<UISprite> mHighlight;
    Obj<UILabel> mHighlightedLabel;
    BetterList<Obj<UILabel>> mLabelList;
    float mBgBorder = 0;
    LegacyEvent mLegacyEvent;
    bool mUseDynamicFont = false;
    bool mTweening = false;

protected:
    void Highlight(const Obj<UILabel>& lbl, bool instant);
    void Select(const Obj<UILabel>& lbl, bool instant);
    TavroEngine::Vector3 GetHighlightPosition();
    IEnumerator UpdateTweenPosition();
    void OnItemHover(Obj<TavroEngine::GameObject> go, bool isOver);
    void OnItemPress(Obj<TavroEngine::GameObject> go, bool isPressed);
    void OnItemClick(Obj<TavroEngine::GameObject> go);
    void Animate(const Obj<UIWidget>& widget, bool placeAbove, float bottom);
    void AnimateColor(const Obj<UIWidget>& widget);
    void AnimatePosition(const Obj<UIWidget>& widget, bool placeAbove, float bottom);
    void AnimateScale(const Obj<UIWidget>& widget, bool placeAbove, float bottom);
};

class LanguageSelection : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(LanguageSelection, TavroEngine::ScriptBehaviour)
public:
    void Start();
    void OnChange();

    Obj<UIPopupList> mList;
};

// Keeps, under `key`, a popup list's choice, or a toggle's state, or the name of the chosen toggle of a group of
// child toggles (whichever its object carries).
class UISavedOption : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UISavedOption, TavroEngine::ScriptBehaviour)
public:
    System::String keyName;

    System::String key();
    void Awake();
    void OnEnable();
    void OnDisable();
    void SaveSelection();
    void SaveState();

    Obj<UIPopupList> mList;
    Obj<UIToggle> mCheck;
};

TAVRO_DECLARE_SCRIPT_TYPE(UIPopupList::Position)
