#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/math/ColorRGBA32.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/gui/RectOffset.h"
#include "engine/text/UTF16String.h"

class Font;
class GUIState;
class Texture;
class TextMeshGenerator;

// How an immediate-mode control looks: for each of eight interaction states a background and a text colour, the
// four offsets, font, alignment, wrapping, clipping, image placement and fixed sizes. The data is what script
// fields of type GUIStyle and skins serialize; drawing and measuring (GUIStyleDrawing.cpp) read the GUI state of
// the current pass. Main thread only.

// What a control shows: text, tooltip and image.
// The text and tooltip borrow a script's strings while one call draws or measures them; a stored copy owns its own.
struct GUIContent {
    UTF16String text;
    UTF16String tooltip;
    Texture* image = nullptr;
};

enum GUITextAnchor : int32_t {
    kUpperLeft = 0, kUpperCenter, kUpperRight, kMiddleLeft, kMiddleCenter, kMiddleRight, kLowerLeft, kLowerCenter,
    kLowerRight
};
enum GUIImagePosition : int32_t { kImageLeft = 0, kImageAbove = 1, kImageOnly = 2, kTextOnly = 3 };
enum GUITextClipping : int32_t { kTextOverflow = 0, kTextClip = 1 };

// A reference to a texture or font by instance ID, typed only by its type-tree name.
template <const char* TypeName> struct GUIStyleReference {
    int32_t instanceID = 0;

    int32_t GetInstanceID() const { return instanceID; }
    void SetInstanceID(int32_t id) { instanceID = id; }
    static const char* GetTypeString() { return TypeName; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) { transfer.TransferPPtr(*this); }
};

inline constexpr char kGUIStyleTexturePPtrName[] = "PPtr<Texture2D>";
inline constexpr char kGUIStyleFontPPtrName[] = "PPtr<Font>";

struct GUIStyleColor {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    static const char* GetTypeString() { return "ColorRGBA"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(r, "r");
        transfer.Transfer(g, "g");
        transfer.Transfer(b, "b");
        transfer.Transfer(a, "a");
    }
};

struct GUIStyleOffset {
    float x = 0.0f;
    float y = 0.0f;

    static const char* GetTypeString() { return "Vector2f"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
    }
};

struct GUIStyleState {
    GUIStyleReference<kGUIStyleTexturePPtrName> m_Background;
    GUIStyleColor m_TextColor; // opaque black by default

    static const char* GetTypeString() { return "GUIStyleState"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_Background, "m_Background");
        transfer.Transfer(m_TextColor, "m_TextColor", 0x200000);
    }
};

class GUIStyle {
public:
    static constexpr int kStateCount = 8;

    std::string m_Name;
    GUIStyleState m_Normal, m_Hover, m_Active, m_Focused, m_OnNormal, m_OnHover, m_OnActive, m_OnFocused;
    RectOffset m_Border, m_Margin, m_Padding, m_Overflow;
    GUIStyleReference<kGUIStyleFontPPtrName> m_Font;
    int32_t m_Alignment = 0;
    bool m_WordWrap = false;
    bool m_RichText = true;
    int32_t m_TextClipping = 0;
    int32_t m_ImagePosition = 0;
    GUIStyleOffset m_ContentOffset;
    // Runtime only, never stored: added to the content offset where clipped content and the cursor are placed.
    GUIStyleOffset m_ClipOffset;
    float m_FixedWidth = 0.0f;
    float m_FixedHeight = 0.0f;
    int32_t m_FontSize = 0;
    int32_t m_FontStyle = 0;
    bool m_StretchWidth = true;
    bool m_StretchHeight = false;

    GUIStyleState* GetStates() { return &m_Normal; }

    // --- Drawing (repaint events) and measuring -------------------------------------------------------------------
    void Draw(GUIState& state, const Rectf& position, const GUIContent& content, bool isHover, bool isActive, bool on,
              bool hasKeyboardFocus) const;
    void DrawForControl(GUIState& state, const Rectf& position, const GUIContent& content, int32_t controlID,
                        bool on) const;
    const GUIStyleState& GetStyleState(bool isHover, bool isActive, bool on, bool hasKeyboardFocus) const;
    void DrawBackground(GUIState& state, const Rectf& rect, const GUIStyleState& styleState) const;
    void DrawContent(GUIState& state, const Rectf& rect, const GUIContent& content,
                     const GUIStyleState& styleState) const;
    // The same inside `visible` instead of the clip's visible rectangle.
    void DrawContentWithin(GUIState& state, const Rectf& rect, const GUIContent& content,
                           const GUIStyleState& styleState, const Rectf& visible) const;
    Rectf SnappedRect(const Rectf& position) const;
    Vector2f CalcSize(const GUIContent& content) const;
    float CalcHeight(const GUIContent& content, float width) const;
    void CalcMinMaxWidth(const GUIContent& content, float& minWidth, float& maxWidth) const;
    float GetLineHeight() const;
    Vector2f GetCursorPixelPosition(const Rectf& position, const GUIContent& content, int cursorIndex) const;
    // The cursor index nearest to a point (text fields).
    int GetCursorStringIndex(const Rectf& position, const GUIContent& content, Vector2f point) const;
    // The text layout for the content inside `rect` (padding taken off), an empty text included; null only for a
    // wrapped image-only style.
    TextMeshGenerator* GetTextMesh(const Rectf& rect, const GUIContent& content, const float color[4]) const;
    TextMeshGenerator* GetTextMeshForContent(const Rectf& rect, const GUIContent& content,
                                             const float color[4]) const;
    // The style's font when it resolves, else the default GUI font, else the built-in one.
    Font* GetCurrentFont() const;
    // The style's own font (loaded when it is not yet), or null.
    Font* GetOwnFont() const;

    // The style's font, else the default GUI font, else the built-in one. Null sets the built-in font.
    static void SetDefaultFont(Font* font);
    static Font* GetDefaultFont();

    static const char* GetTypeString() { return "GUIStyle"; }
    // One body for every transfer kind; the order is the stored order.
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_Name, "m_Name");
        transfer.Align();
        transfer.Transfer(m_Normal, "m_Normal");
        transfer.Transfer(m_Hover, "m_Hover");
        transfer.Transfer(m_Active, "m_Active");
        transfer.Transfer(m_Focused, "m_Focused");
        transfer.Transfer(m_OnNormal, "m_OnNormal");
        transfer.Transfer(m_OnHover, "m_OnHover");
        transfer.Transfer(m_OnActive, "m_OnActive");
        transfer.Transfer(m_OnFocused, "m_OnFocused");
        transfer.Transfer(m_Border, "m_Border");
        transfer.Transfer(m_Margin, "m_Margin");
        transfer.Transfer(m_Padding, "m_Padding");
        transfer.Transfer(m_Overflow, "m_Overflow");
        transfer.Transfer(m_Font, "m_Font");
        transfer.Transfer(m_FontSize, "m_FontSize");
        transfer.Transfer(m_FontStyle, "m_FontStyle");
        transfer.Transfer(m_Alignment, "m_Alignment");
        transfer.Transfer(m_WordWrap, "m_WordWrap");
        transfer.Transfer(m_RichText, "m_RichText");
        transfer.Align();
        transfer.Transfer(m_TextClipping, "m_TextClipping");
        transfer.Transfer(m_ImagePosition, "m_ImagePosition");
        transfer.Transfer(m_ContentOffset, "m_ContentOffset", 0x200000);
        transfer.Transfer(m_FixedWidth, "m_FixedWidth");
        transfer.Transfer(m_FixedHeight, "m_FixedHeight");
        transfer.Transfer(m_StretchWidth, "m_StretchWidth");
        transfer.Transfer(m_StretchHeight, "m_StretchHeight");
        transfer.Align();
    }
};

static_assert(offsetof(GUIStyle, m_OnFocused) - offsetof(GUIStyle, m_Normal) == 7 * sizeof(GUIStyleState),
              "the eight states are contiguous");

// The built-in GUI font ("Arial.ttf" from the built-in resources, or the text module's override); when there is
// none it logs "Couldn't load default font or font material!" and answers null.
Font* GetGUIBuiltinFont();
