#pragma once

#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

#include "engine/gui/api/GUI.h"

// Automatic layout. The Layout event of every pass builds a tree of entries (one per control, groups for
// horizontal and vertical runs) from the calls script code makes; GUILayoutUtility::Layout sizes and places the
// tree; every later event of the frame makes the same calls in the same order and reads the rectangles back.
namespace TavroEngine {

struct GUILayoutOption {
    enum Type : int32_t {
        fixedWidth = 0, fixedHeight, minWidth, maxWidth, minHeight, maxHeight, stretchWidth, stretchHeight,
        alignStart, alignMiddle, alignEnd, alignJustify, equalSize, spacing
    };
    Type type = fixedWidth;
    // A float for the size rules, an int for the stretch rules and for spacing (what the option functions give).
    std::variant<float, int32_t> value = 0.0f;
    // The value as the rule reads it; InvalidCastException when it holds the other kind.
    float FloatValue() const;
    int32_t IntValue() const;
};
using GUILayoutOptions = std::vector<GUILayoutOption>;

class GUILayoutEntry {
public:
    // A null style stands for the none style in the plain form; the form with options raises
    // NullReferenceException for it, as setting a null style does.
    GUILayoutEntry(float minW, float maxW, float minH, float maxH, const ::GUIStyle* style);
    GUILayoutEntry(float minW, float maxW, float minH, float maxH, const ::GUIStyle* style,
                   const GUILayoutOptions& options);
    virtual ~GUILayoutEntry() = default;

    virtual void CalcWidth() {}
    virtual void CalcHeight() {}
    virtual void SetHorizontal(float x, float width) { rect.x = x, rect.width = width; }
    virtual void SetVertical(float y, float height) { rect.y = y, rect.height = height; }
    virtual void ApplyStyleSettings(const ::GUIStyle* style);
    virtual void ApplyOptions(const GUILayoutOptions& options);
    virtual const ::RectOffset& margin() const;
    // A dump of the entry for diagnostics: indentation, type, style name, rectangle and size limits ("+" marks a
    // stretching axis); a group adds its children inside braces, each indented four more.
    virtual System::String ToString() const;
    // The entry's type as the script runtime prints it (with its namespace).
    virtual const char* TypeName() const { return "TavroEngine.GUILayoutEntry"; }
    // The indentation of the dump in progress.
    static int32_t indent;
    // What a rectangle reads as while there is no layout yet.
    static const Rectf kDummyRect;
    // A space: an entry in the front end's space style, which adds no margins or spacing.
    bool IsSpace() const;

    float minWidth = 0, maxWidth = 0, minHeight = 0, maxHeight = 0;
    Rectf rect{0, 0, 0, 0};
    int32_t stretchWidth = 0, stretchHeight = 0;
    const ::GUIStyle* style() const { return m_Style; }
    // Takes the style's stretch flags along (ApplyStyleSettings).
    void set_style(const ::GUIStyle* value) { ApplyStyleSettings(value); }
    const ::GUIStyle* m_Style = nullptr;
};

// An entry whose height depends on its width (word-wrapped text).
class GUIWordWrapSizer : public GUILayoutEntry {
public:
    GUIWordWrapSizer(const ::GUIStyle* style, const ::GUIContent& content, const GUILayoutOptions& options);
    const char* TypeName() const override { return "TavroEngine.GUIWordWrapSizer"; }
    void CalcWidth() override;
    void CalcHeight() override;

private:
    ::GUIContent m_Content;
    float m_ForcedMinHeight = 0, m_ForcedMaxHeight = 0;
};

// The one rectangle of a selection grid: buttons of equal size, xCount to a row, spaced by the style's margins.
class GUIGridSizer : public GUILayoutEntry {
public:
    GUIGridSizer(const std::vector<::GUIContent>& contents, int32_t xCount, const ::GUIStyle* buttonStyle,
                 const GUILayoutOptions& options);
    const char* TypeName() const override { return "TavroEngine.GUIGridSizer"; }
    int32_t rows() const { return xCount > 0 ? count / xCount + (count % xCount != 0 ? 1 : 0) : 0; }
    int32_t count = 0, xCount = 0;
    float minButtonWidth = -1, maxButtonWidth = -1, minButtonHeight = -1, maxButtonHeight = -1;
};

class GUILayoutGroup : public GUILayoutEntry {
public:
    GUILayoutGroup();
    GUILayoutGroup(const ::GUIStyle* style, const GUILayoutOptions& options);

    void CalcWidth() override { CalcAxis(true); }
    void CalcHeight() override { CalcAxis(false); }
    void SetHorizontal(float x, float width) override { SetAxis(true, x, width); }
    void SetVertical(float y, float height) override { SetAxis(false, y, height); }
    void ApplyStyleSettings(const ::GUIStyle* style) override;
    void ApplyOptions(const GUILayoutOptions& options) override;
    const ::RectOffset& margin() const override { return m_Margin; }
    System::String ToString() const override;
    const char* TypeName() const override { return "TavroEngine.GUILayoutGroup"; }

    void ResetCursor() { cursor = 0; }
    void Add(std::shared_ptr<GUILayoutEntry> entry) { entries.push_back(std::move(entry)); }
    // The next entry of a non-layout event; throws ArgumentException when the calls no longer match the layout.
    GUILayoutEntry& GetNext();
    Rectf GetLast() const;

    std::vector<std::shared_ptr<GUILayoutEntry>> entries;
    bool isVertical = true;
    bool resetCoords = false;
    float spacing = 0;
    bool sameSize = true;
    bool isWindow = false;
    int32_t windowID = -1;
    int32_t cursor = 0;
    bool userSpecifiedWidth = false, userSpecifiedHeight = false;
    float childMinWidth = 100, childMaxWidth = 100, childMinHeight = 100, childMaxHeight = 100;
    int32_t stretchableCountX = 100, stretchableCountY = 100;
    ::RectOffset m_Margin;

private:
    void CalcAxis(bool horizontal);
    void SetAxis(bool horizontal, float origin, float size);
};

// A scroll view's group: its content may exceed the visible area, which then gets scrollbars.
class GUIScrollGroup : public GUILayoutGroup {
public:
    const char* TypeName() const override { return "TavroEngine.GUIScrollGroup"; }
    void CalcWidth() override;
    void SetHorizontal(float x, float width) override;
    void CalcHeight() override;
    void SetVertical(float y, float height) override;
    float calcMinWidth = 0, calcMaxWidth = 0, calcMinHeight = 0, calcMaxHeight = 0;
    float clientWidth = 0, clientHeight = 0;
    bool allowHorizontalScroll = true, allowVerticalScroll = true;
    bool needsHorizontalScrollbar = false, needsVerticalScrollbar = false;
    // The bars' styles: the horizontal one takes its fixed height and top margin below the contents, the vertical
    // one its fixed width and left margin beside them (nothing without a style).
    Ref<GUIStyle> horizontalScrollbar, verticalScrollbar;

private:
    float HorizontalBarRoom() const;
    float VerticalBarRoom() const;
};

// The layout tree of one behaviour or window. In a stored cache `topLevel` is the root; in the working cache
// (GUILayoutUtility::current) it is the innermost open group while calls run. The stack of open groups (root at the
// bottom) is one object shared by a stored cache and the working cache that selected it.
struct LayoutCache {
    using GroupStack = std::vector<std::shared_ptr<GUILayoutGroup>>;
    std::shared_ptr<GUILayoutGroup> topLevel = std::make_shared<GUILayoutGroup>();
    std::shared_ptr<GroupStack> layoutGroups = std::make_shared<GroupStack>();
    std::shared_ptr<GUILayoutGroup> windows = std::make_shared<GUILayoutGroup>();
    LayoutCache() { layoutGroups->push_back(topLevel); }
};

class GUILayoutUtility : public System::Object {
    TAVRO_SCRIPT_CLASS(GUILayoutUtility, System::Object)

    // The working cache: selecting a stored cache copies its three fields in (the object itself stays).
    static LayoutCache& current();
    // Makes the cache of a behaviour (or a window) current, made on first use, and answers it.
    static LayoutCache& SelectIDList(int32_t instanceID, bool isWindow);
    static void Begin(int32_t instanceID);
    static void BeginWindow(int32_t windowID, const ::GUIStyle* style, const GUILayoutOptions& options);
    static void Layout();
    static void LayoutFromEditorWindow() { Layout(); }
    // Forgets the caches of behaviours and windows (module shut-down, tests).
    static void ClearCaches();

    static Rect GetRect(GUIContent* content, GUIStyle* style, const GUILayoutOptions& options = {});
    static Rect GetRect(float width, float height, const GUILayoutOptions& options = {}) {
        return GetRect(width, height, nullptr, options);
    }
    static Rect GetRect(float width, float height, GUIStyle* style, const GUILayoutOptions& options = {});
    // The rectangle of a selection grid (a GUIGridSizer in the layout event, which answers (0, 0, 0, 0)).
    static Rect GetGridRect(const std::vector<::GUIContent>& contents, int32_t xCount, GUIStyle* style,
                            const GUILayoutOptions& options = {});
    static Rect GetLastRect();
    // The kind of group to begin: makes a new entry of its type.
    using LayoutType = std::shared_ptr<GUILayoutEntry> (*)();
    template <class T> static std::shared_ptr<GUILayoutEntry> TypeOf() { return std::make_shared<T>(); }
    static std::shared_ptr<GUILayoutGroup> BeginLayoutGroup(GUIStyle* style, const GUILayoutOptions& options,
                                                            LayoutType layoutType);
    // Pops the innermost open group; the root cannot be ended (InvalidOperationException, as of an empty stack).
    static void EndLayoutGroup();
    static std::shared_ptr<GUILayoutGroup> BeginLayoutArea(GUIStyle* style, LayoutType layoutType);
    // A new group of the type; ArgumentException "LayoutType needs to be of type GUILayoutGroup" for any other.
    static std::shared_ptr<GUILayoutGroup> CreateGUILayoutGroupInstanceOfType(LayoutType layoutType);
    // The style of space entries, shared: never stretching its width.
    static Ref<GUIStyle> spaceStyle();
    static Rect kDummyRect() { return ToRect(GUILayoutEntry::kDummyRect); }

private:
    // Each free group (area) of the list laid out alone; then the list's cursor back to its first entry.
    static void LayoutFreeGroup(GUILayoutGroup& freeGroup);
    static void LayoutSingleGroup(GUILayoutGroup& group);
};

class GUILayout : public System::Object {
    TAVRO_SCRIPT_CLASS(GUILayout, System::Object)

    static GUILayoutOption Width(float w) { return {GUILayoutOption::fixedWidth, w}; }
    static GUILayoutOption Height(float h) { return {GUILayoutOption::fixedHeight, h}; }
    static GUILayoutOption MinWidth(float w) { return {GUILayoutOption::minWidth, w}; }
    static GUILayoutOption MaxWidth(float w) { return {GUILayoutOption::maxWidth, w}; }
    static GUILayoutOption MinHeight(float h) { return {GUILayoutOption::minHeight, h}; }
    static GUILayoutOption MaxHeight(float h) { return {GUILayoutOption::maxHeight, h}; }
    static GUILayoutOption ExpandWidth(bool e) { return {GUILayoutOption::stretchWidth, int32_t(e ? 1 : 0)}; }
    static GUILayoutOption ExpandHeight(bool e) { return {GUILayoutOption::stretchHeight, int32_t(e ? 1 : 0)}; }

    static void Label(System::String text, const GUILayoutOptions& options = {});
    static void Label(GUIContent* content, const GUILayoutOptions& options = {});
    static void Label(Obj<TavroEngine::Object> image, const GUILayoutOptions& options = {});
    // In the given style (the skin's label style when null).
    static void Label(System::String text, GUIStyle* style, const GUILayoutOptions& options = {});
    static void Box(System::String text, const GUILayoutOptions& options = {});
    static bool Button(System::String text, const GUILayoutOptions& options = {});
    static bool RepeatButton(System::String text, const GUILayoutOptions& options = {});
    static bool Toggle(bool value, System::String text, const GUILayoutOptions& options = {});
    static System::String TextField(System::String text, const GUILayoutOptions& options = {});
    static System::String TextArea(System::String text, const GUILayoutOptions& options = {});
    static System::String PasswordField(System::String password, char16_t maskChar,
                                        const GUILayoutOptions& options = {});
    static float HorizontalSlider(float value, float leftValue, float rightValue, const GUILayoutOptions& options = {});
    static float VerticalSlider(float value, float topValue, float bottomValue, const GUILayoutOptions& options = {});
    static int32_t SelectionGrid(int32_t selected, const std::vector<System::String>& texts, int32_t xCount,
                                 const GUILayoutOptions& options = {});
    static int32_t SelectionGrid(int32_t selected, const std::vector<Ref<GUIContent>>& contents, int32_t xCount,
                                 GUIStyle* style, const GUILayoutOptions& options = {});
    static void Space(float pixels);
    static void FlexibleSpace();
    static void BeginHorizontal(const GUILayoutOptions& options = {});
    static void BeginHorizontal(GUIStyle* style, const GUILayoutOptions& options = {});
    // A content draws the box even with the none style (the vertical group draws it only with a style).
    static void BeginHorizontal(GUIContent* content, GUIStyle* style, const GUILayoutOptions& options = {});
    static void EndHorizontal();
    static void BeginVertical(const GUILayoutOptions& options = {});
    static void BeginVertical(GUIStyle* style, const GUILayoutOptions& options = {});
    static void BeginVertical(GUIContent* content, GUIStyle* style, const GUILayoutOptions& options = {});
    static void EndVertical();
    static void BeginArea(Rect screenRect);
    // With a background style and content drawn behind the area's contents.
    static void BeginArea(Rect screenRect, GUIContent* content, GUIStyle* style);
    static void EndArea();
    static Vector2 BeginScrollView(Vector2 scrollPosition, const GUILayoutOptions& options = {});
    static Vector2 BeginScrollView(Vector2 scrollPosition, bool alwaysShowHorizontal, bool alwaysShowVertical,
                                   GUIStyle* horizontalScrollbar, GUIStyle* verticalScrollbar, GUIStyle* background,
                                   const GUILayoutOptions& options = {});
    static void EndScrollView() { EndScrollView(true); }
    static void EndScrollView(bool handleScrollWheel);
    static Rect Window(int32_t id, Rect screenRect, GUI::WindowFunction func, System::String text,
                       const GUILayoutOptions& options = {});
    // The rows above with their content and styles given.
    static void DoLabel(GUIContent* content, GUIStyle* style, const GUILayoutOptions& options);
    static bool DoButton(GUIContent* content, GUIStyle* style, const GUILayoutOptions& options);
    static bool DoToggle(bool value, GUIContent* content, GUIStyle* style, const GUILayoutOptions& options);
    static float DoHorizontalSlider(float value, float leftValue, float rightValue, GUIStyle* slider, GUIStyle* thumb,
                                    const GUILayoutOptions& options);
    // A layouted window with its own content and frame style.
    static Rect DoWindow(int32_t id, Rect screenRect, GUI::WindowFunction func, GUIContent* content, GUIStyle* style,
                         const GUILayoutOptions& options = {});
};

// What GUILayout.Window registers as the window function: on Layout it sets up the window's top-level group from
// the window's rectangle, options and style, then calls the script's function.
class LayoutedWindow : public System::Object {
    TAVRO_SCRIPT_CLASS(LayoutedWindow, System::Object)

    LayoutedWindow(GUI::WindowFunction f, Rect rect, GUIContent* content, GUILayoutOptions opts, Ref<GUIStyle> s)
        : func(std::move(f)), screenRect(rect), options(std::move(opts)), style(std::move(s)) {
        (void)content; // the title is the registration's; the window function does not draw it
    }
    void DoWindow(int32_t windowID);

    GUI::WindowFunction func;
    Rect screenRect;
    GUILayoutOptions options;
    Ref<GUIStyle> style;
};

} // namespace TavroEngine
