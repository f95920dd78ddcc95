#pragma once

#include <cstdint>

#include "engine/gui/api/Event.h"
#include "engine/gui/api/GUISkin.h"
#include "engine/gui/api/GUIStyleScripting.h"
#include "engine/script/api/Color.h"
#include "engine/script/api/Matrix4x4.h"
#include "engine/script/api/Rect.h"
#include "engine/script/api/Vector2.h"
#include "platform/runtime/Delegate.h"
#include "platform/runtime/Exception.h"

// The script-facing immediate-mode GUI: GUIUtility (control IDs, hot and keyboard control, the pass entry points),
// GUIClip (nested clips) and GUI (the controls). Controls are called once per control from OnGUI for every event:
// each draws on Repaint, reacts to input on the other events and returns its new value. Main thread only.
namespace TavroEngine {

class Material;

class TouchScreenKeyboard;

enum class FocusType : int32_t { Native = 0, Keyboard = 1, Passive = 2 };
enum class ScaleMode : int32_t { StretchToFill = 0, ScaleAndCrop = 1, ScaleToFit = 2 };

// Thrown by script code to leave its GUI pass early; the pass then ends as if OnGUI had returned.
class ExitGUIException : public System::Exception {
public:
    using ScriptSuper = System::Exception;
    ExitGUIException() : System::Exception(System::String(u"ExitGUIException")) {}
    static const ScriptClass& StaticClass();
    const ScriptClass& GetScriptClass() const override { return StaticClass(); }
};

class GUIUtility : public System::Object {
    TAVRO_SCRIPT_CLASS(GUIUtility, System::Object)

    static int32_t GetControlID(FocusType focus) { return GetControlID(0, focus); }
    static int32_t GetControlID(int32_t hint, FocusType focus);
    static int32_t GetControlID(int32_t hint, FocusType focus, Rect position);
    static int32_t GetControlID(FocusType focus, Rect position) { return GetControlID(0, focus, position); }
    static int32_t hotControl();
    static void set_hotControl(int32_t value);
    static int32_t keyboardControl();
    static void set_keyboardControl(int32_t value);
    static bool mouseUsed();
    static void set_mouseUsed(bool value);
    static System::String systemCopyBuffer();
    static void set_systemCopyBuffer(System::String value);
    static Ref<System::Object> GetStateObject(const ScriptClass* type, int32_t controlID);
    static int32_t Internal_GetGUIDepth();

    // The pass entry points the GUI manager's steps call around OnGUI.
    static void BeginGUI(int32_t skinMode, int32_t instanceID, int32_t useGUILayout);
    static void EndGUI(int32_t layoutType);
    static bool EndGUIFromException(const std::exception_ptr& exception);
    static void CheckOnGUI();
    // The built-in default skin, asked for with the pass's skin mode (which the native side ignores).
    static Obj<GUISkin> GetDefaultSkin();
    // Called as a pass's GUI ends (normally or through ExitGUIException); the native side does nothing.
    static void Internal_ExitGUI();
    static void ExitGUI() { throw ExitGUIException(); }

    static int32_t s_SkinMode;
    static int32_t s_OriginalID;
};

class GUIClip : public System::Object {
    TAVRO_SCRIPT_CLASS(GUIClip, System::Object)
    static void Push(Rect screenRect, Vector2 scrollOffset, Vector2 renderOffset, bool resetOffset);
    static void Pop();
    static void SetMatrix(Matrix4x4 matrix);
};

class TextEditor;

class GUI : public System::Object {
    TAVRO_SCRIPT_CLASS(GUI, System::Object)

    using WindowFunction = System::Action<int32_t>;
    class ScrollViewState;

    static Color color();
    static void set_color(Color value);
    static void set_backgroundColor(Color value);
    static void set_contentColor(Color value);
    static bool changed();
    static void set_changed(bool value);
    static bool enabled();
    static void set_depth(int32_t value);
    static int32_t depth();
    static void set_matrix(Matrix4x4 value);
    static Obj<GUISkin> skin();
    static void set_skin(Obj<GUISkin> value);
    // Handed to the native side, which keeps nothing: tooltips reach the GUI state through the controls that draw
    // them.
    static void set_tooltip(System::String value);
    static void Internal_SetTooltip(System::String value);
    // The GUI's own materials: the blend one (clipped, alpha blended) and the blit one (clipped, copying).
    static Obj<Material> blendMaterial();
    static Obj<Material> blitMaterial();
    static void SetNextControlName(System::String name);
    static void FocusControl(System::String name);

    // A null style raises the script null-reference error (Box and the repeat button only on the repaint, the one
    // event that draws with it).
    static void Label(Rect position, System::String text);
    static void Label(Rect position, Obj<TavroEngine::Object> image);
    static void Label(Rect position, System::String text, GUIStyle* style);
    static void Label(Rect position, GUIContent* content, GUIStyle* style);
    static void Box(Rect position, System::String text);
    static void Box(Rect position, GUIContent* content, GUIStyle* style);
    static bool Button(Rect position, System::String text);
    static bool Button(Rect position, System::String text, GUIStyle* style);
    static bool Button(Rect position, GUIContent* content, GUIStyle* style);
    static bool RepeatButton(Rect position, System::String text);
    static bool DoRepeatButton(Rect position, GUIContent* content, GUIStyle* style, FocusType focus);
    static bool Toggle(Rect position, bool value, System::String text);
    static bool Toggle(Rect position, bool value, System::String text, GUIStyle* style);
    static bool Toggle(Rect position, bool value, GUIContent* content, GUIStyle* style);
    // One control over all cells: a press anywhere in the grid takes the nearest cell, the release picks the cell
    // nearest to it. A null style means the skin's button.
    static int32_t SelectionGrid(Rect position, int32_t selected, const std::vector<System::String>& texts,
                                 int32_t xCount, GUIStyle* style = nullptr);
    static int32_t SelectionGrid(Rect position, int32_t selected, const std::vector<Ref<GUIContent>>& contents,
                                 int32_t xCount, GUIStyle* style = nullptr);
    // The grid of SelectionGrid with a style per cell position: the first cell, the cells between and the last one
    // (a single cell takes `style`); the gap between two cells is the larger of their facing margins.
    static int32_t DoButtonGrid(Rect position, int32_t selected, const std::vector<Ref<GUIContent>>& contents,
                                int32_t xCount, GUIStyle* style, GUIStyle* firstStyle, GUIStyle* midStyle,
                                GUIStyle* lastStyle);
    static void DrawTexture(Rect position, Obj<TavroEngine::Object> image, ScaleMode scaleMode = ScaleMode::StretchToFill,
                            bool alphaBlend = true, float imageAspect = 0.0f);
    static void BeginGroup(Rect position);
    static void BeginGroup(Rect position, GUIContent* content, GUIStyle* style);
    static void EndGroup();

    static float HorizontalSlider(Rect position, float value, float leftValue, float rightValue);
    // With the given track and thumb styles (the one above takes the skin's); a null style leaves the value as it is.
    static float HorizontalSlider(Rect position, float value, float leftValue, float rightValue, GUIStyle* slider,
                                  GUIStyle* thumb);
    static float VerticalSlider(Rect position, float value, float topValue, float bottomValue);
    static float Slider(Rect position, float value, float size, float start, float end, GUIStyle* slider,
                        GUIStyle* thumb, bool horiz, int32_t id);
    static float HorizontalScrollbar(Rect position, float value, float size, float leftValue, float rightValue);
    // The thumb and arrow styles come from the current skin by name: the style's name + "thumb", "leftbutton" and
    // "rightbutton" ("upbutton" and "downbutton" for the vertical bar).
    static float HorizontalScrollbar(Rect position, float value, float size, float leftValue, float rightValue,
                                     GUIStyle* style);
    static float VerticalScrollbar(Rect position, float value, float size, float topValue, float bottomValue);
    static float VerticalScrollbar(Rect position, float value, float size, float topValue, float bottomValue,
                                   GUIStyle* style);
    // A slider between two arrow buttons (their fixed widths, or heights, take room at the ends); an arrow held
    // down steps by scrollStepSize at once, again after 250 ms and then every 30 ms.
    static float Scroller(Rect position, float value, float size, float leftValue, float rightValue, GUIStyle* slider,
                          GUIStyle* thumb, GUIStyle* leftButton, GUIStyle* rightButton, bool horiz);
    // Asks the editor to repaint its window (held trough and arrow presses); nothing in a player.
    static void InternalRepaintEditorWindow();
    // Whether scrollbars page on a trough press (the player always says yes).
    static bool usePageScrollbars();
    static bool ScrollerRepeatButton(int32_t scrollerID, Rect rect, GUIStyle* style);
    static Vector2 BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect);
    static Vector2 BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect, bool alwaysShowHorizontal,
                                   bool alwaysShowVertical, GUIStyle* horizontalScrollbar,
                                   GUIStyle* verticalScrollbar, GUIStyle* background);
    static void EndScrollView() { EndScrollView(true); }
    static void EndScrollView(bool handleScrollWheel);

    // Text fields keep their text, cursor, selection and scroll in the TextEditor state object of their control ID
    // (hint 0, keyboard focus). They are edited through the on-screen keyboard alone: a touch on the field opens it
    // with the field's text and each repaint copies its text back until it reports done (GUI.changed then). The
    // form with a style edits multi-line; the others are single-line.
    static System::String TextField(Rect position, System::String text, int32_t maxLength = -1);
    static System::String TextField(Rect position, System::String text, int32_t maxLength, GUIStyle* style);
    static System::String TextArea(Rect position, System::String text);
    // The field of control `id` over `content`'s text (cut to maxLength when that is >= 0), which it edits in place.
    // A secure text (not null) opens a secure keyboard over it, and the field draws `maskChar` for every
    // character.
    static void DoTextField(Rect position, int32_t id, GUIContent* content, bool multiline, int32_t maxLength,
                            GUIStyle* style, System::String secureText, char16_t maskChar);
    // The field's one input path: the touch that opens the on-screen keyboard, the repaint that reads it and draws.
    static void HandleTextFieldEventForTouchscreen(Rect position, int32_t id, GUIContent* content, bool multiline,
                                                   int32_t maxLength, GUIStyle* style, System::String secureText,
                                                   char16_t maskChar, TextEditor* editor);
    // `maskChar` repeated for every character on repaint and mouse-down events; the password itself otherwise.
    static System::String PasswordFieldGetStrToShow(System::String password, char16_t maskChar);

    static Rect Window(int32_t id, Rect clientRect, WindowFunction func, System::String text);
    static Rect Window(int32_t id, Rect clientRect, WindowFunction func, GUIContent* content, GUIStyle* style);
    // Registers the window with the window list for this pass (both Window forms: the current skin, forced rect).
    static Rect DoWindow(int32_t id, Rect clientRect, WindowFunction func, GUIContent* title, GUIStyle* style,
                         Obj<GUISkin> skin, bool forceRectOnLayout);
    // The engine calls a window's function through this: the window's layout cache, the skin of the registration,
    // and on Layout the window's layout group (of the forced size when forceRect is not 0). Called natively from
    // the window's record: a delegate cannot cross a call by name in this runtime.
    static void CallWindowDelegate(WindowFunction func, int32_t id, Obj<GUISkin> skin, int32_t forceRect, float width,
                                   float height, Ref<GUIStyle> style);
    static void DragWindow(Rect position);
    static void DragWindow() { DragWindow(Rect(0, 0, 10000, 10000)); }
    static void FocusWindow(int32_t windowID);

    // Control-ID hints, one per control kind: the hash of the kind's name, taken once when the class is set up.
    static int32_t HintOf(const char* name);
    static const int32_t boxHash, repeatButtonHash, toggleHash, buttonGridHash, sliderHash, beginGroupHash,
        scrollviewHash;

    static float scrollStepSize;
    static int32_t scrollControlID;
    static int32_t hotTextField;
    static int32_t scrollTroughSide;
    // Seconds on the clock below: the earliest time of the next repeat step of a held arrow or trough.
    static double nextScrollStepTime;

    // The clock of the repeat steps: seconds on a steady clock (a wall clock set back would stall the repeats).
    // Tests put their own in; nullptr restores the steady clock.
    using Clock = double (*)();
    static void SetClock(Clock clock);
    static double Now();

private:
    static Obj<GUISkin> s_Skin;
};

// The state of a scroll view between events.
class GUI::ScrollViewState : public System::Object {
    TAVRO_SCRIPT_CLASS(ScrollViewState, System::Object)
    Rect position;
    Rect visibleRect;
    Rect viewRect;
    Vector2 scrollPosition;
    bool apply = false;
};

// The state of a text field between GUI events, one per control ID: the text (content), the cursor (pos) and the
// selection anchor (selectPos; the selection is the range between the two), focus, and the scroll of the text inside
// a field narrower (or lower) than it. keyboardOnScreen is the on-screen keyboard the field opened and still reads
// (until it reports done or another field is touched). Other code also makes free-standing editors to reach the copy
// buffer (set content, OnFocus, Copy; or Paste and read content).
class TextEditor : public System::Object {
    TAVRO_SCRIPT_CLASS(TextEditor, System::Object)
    TextEditor();
    ~TextEditor() override;
    // The edited text is content's text.
    Ref<GUIContent> content;
    System::String text() const { return content != nullptr ? content->text() : System::String(); }
    void set_text(System::String value) {
        if (content == nullptr)
            throw System::NullReferenceException();
        content->set_text(std::move(value));
    }
    Ref<GUIStyle> style;
    Rect position;
    int32_t pos = 0;
    int32_t selectPos = 0;
    int32_t controlID = 0;
    bool multiline = false;
    bool isPasswordField = false; // Copy then copies nothing
    bool hasHorizontalCursorPos = false;
    Vector2 scrollOffset;
    Vector2 graphicalCursorPos;
    Ref<TouchScreenKeyboard> keyboardOnScreen;

    // Single-line: select all; multi-line: cursor and anchor to the start.
    void OnFocus();
    // Also scrolls back to the start.
    void OnLostFocus();
    void SelectAll();
    void ClearCursorPos();
    // False when nothing is selected.
    bool DeleteSelection();
    void ReplaceSelection(const System::String& replace);
    void SaveBackup();
    // Nothing without a selection or in a password field.
    void Copy();
    // False (and nothing changed) when the copy buffer is empty.
    bool Paste();
    // Focus follows the keyboard control; both indices are clamped to the text.
    void ClampPos();
    // Scrolls so that the cursor is inside the field (the style's padding taken off).
    void UpdateScrollOffset();
    void UpdateScrollOffsetIfNeeded();
    bool hasFocus() const { return m_HasFocus; }
    bool hasSelection() const { return pos != selectPos; }

    System::String oldText;
    int32_t oldPos = 0;
    int32_t oldSelectPos = 0;

private:
    bool m_HasFocus = false;
    bool m_TextHeightPotentiallyChanged = false;
    int32_t m_iAltCursorPos = -1;
};

} // namespace TavroEngine
