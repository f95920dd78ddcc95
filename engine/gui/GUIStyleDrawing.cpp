/*
 * Chooses a style's look, lays out its image and text, draws them and measures them. Drawing runs
 * from DrawForControl, which reads the mouse, hot control and keyboard focus, through Draw, which
 * snaps the rectangle and picks a state, to DrawBackground and then DrawContent. Drawing, sizing
 * and cursor placement get their text layout from GetTextMesh, so they agree on font and wrapping;
 * CalcMinMaxWidth asks the generator itself because it needs the unwrapped width. The clip
 * rectangle is shared drawing state, so code that narrows it must put the visible rectangle back
 * before anything else is drawn.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/object/base/Object.h"
#include "engine/core/object/base/PPtr.h"
#include "engine/gui/GUIDrawing.h"
#include "engine/gui/GUIState.h"
#include "engine/gui/GUIStyle.h"
#include "engine/render/texture/Texture.h"
#include "engine/text/Font.h"
#include "engine/text/FontFaces.h"
#include "engine/text/TextMeshGenerator.h"

namespace {

constexpr float kStyleTabSize = 16.0f;
constexpr float kStyleLineSpacing = 1.0f;
// Held as an instance ID, with 0 for none, so GetDefaultFont looks the font up at each call and no
// pointer is kept here.
int32_t gDefaultGUIFontID = 0;

// Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2. Positions on either side of zero
// therefore round in the same direction.
float SnapPixel(float v) {
    return std::floor(v + 0.5f);
}

ColorRGBA32 ToRGBA32(const float c[4]) {
    return GUIColorToRGBA32(ColorRGBAf{c[0], c[1], c[2], c[3]});
}

void Multiply(float out[4], const ColorRGBAf& a, const ColorRGBAf& b) {
    out[0] = a.r * b.r, out[1] = a.g * b.g, out[2] = a.b * b.b, out[3] = a.a * b.a;
}

// Loaded on first use: a skin read from a file refers to textures of that file that nothing else has loaded.
Texture* ResolveTexture(int32_t instanceID) {
    return instanceID != 0 ? dynamic_cast<Texture*>(PPtrResolve(instanceID)) : nullptr;
}

// The test resolves the texture, so asking can itself load it. An ID that resolves to some other
// kind of object counts as no background.
bool HasBackground(const GUIStyleState& s) {
    return ResolveTexture(s.m_Background.instanceID) != nullptr;
}

// The far edges are worked out first and the near ones subtracted: x 10, width 100, left 4 and
// right 6 give x 14 and width 110 - 6 - 14 = 90. Padding larger than the rectangle gives a
// negative size, which is not clamped here.
Rectf Padded(const Rectf& r, const RectOffset& p) {
    return Rectf(r.x + float(p.m_Left), r.y + float(p.m_Top), (r.x + r.width - float(p.m_Right)) - (r.x + float(p.m_Left)),
                 (r.y + r.height - float(p.m_Bottom)) - (r.y + float(p.m_Top)));
}

// The right and bottom edges are outside, so two rectangles that share an edge never both contain
// a point on it.
bool Contains(const Rectf& r, float x, float y) {
    return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
}

// Anchors 0 to 8 number a 3 by 3 grid row by row; the factor is the share of the free space put
// before the content. Anchor 5 is column 2 and row 1, so it gives 1.0 here and 0.5 in
// VerticalFactor. Other values fall back to the left and top.
float HorizontalFactor(int anchor) {
    return anchor > 8 || anchor < 0 ? 0.0f : float(anchor % 3) * 0.5f;
}
float VerticalFactor(int anchor) {
    return anchor > 8 || anchor < 0 ? 0.0f : float(anchor / 3) * 0.5f;
}

// The width and height cover image and text together and decide whether DrawContentWithin must
// clip. A part that is not placed keeps its default rectangle.
struct ContentRects {
    Rectf image, text;
    float width = 0, height = 0;
};

// Shrinks the image into the room the text leaves, then places both as one block by the anchor.
// With a 100 by 20 content area at the origin, image on the left, a 40 by 40 image, 70 by 16 text
// and anchor 4, the scale is min(30/40, 20/40) = 0.5. The image becomes 20 by 20 and the block 90
// by 20, so the image starts at x 5 and the text at x 26, y 2.
ContentRects CalcContentRects(const Rectf& c, float iw, float ih, float tw, float th, int imagePosition, int anchor,
                              Vector2f offset) {
    ContentRects out;
    // Changes iw and ih in place, so the block size and the placement below use the scaled image.
    auto scaleImage = [&](float scale, bool raiseToZero) {
        // Text wider or higher than the content area makes the scale negative. Raising it to 0
        // gives the image no size, and the iw > 0 tests below then leave it out.
        if (raiseToZero)
            scale = std::max(scale, 0.0f);
        // Images are only ever shrunk, never enlarged to fill the space.
        scale = std::min(scale, 1.0f);
        iw = SnapPixel(iw * scale);
        ih = SnapPixel(ih * scale);
    };
    switch (imagePosition) {
    case kImageLeft:
        // A missing image has width 0 and must not reach the division.
        if (iw > 0)
            scaleImage(std::min((c.width - tw) / iw, c.height / ih), true);
        out.width = tw + iw, out.height = std::max(ih, th);
        break;
    case kImageAbove:
        if (iw > 0)
            scaleImage(std::min(c.width / iw, (c.height - th) / ih), true);
        out.width = std::max(iw, tw), out.height = ih + th;
        break;
    case kImageOnly:
        if (iw > 0)
            scaleImage(std::min(c.width / iw, c.height / ih), false);
        out.width = iw, out.height = ih;
        break;
    case kTextOnly:
        out.width = tw, out.height = th;
        break;
    default:
        return out;
    }
    // The free space may be negative. A block 120 wide in an area 100 wide starts 10 to the left
    // with a centred anchor, so it sticks out equally on both sides.
    const float x0 = SnapPixel(c.x + HorizontalFactor(anchor) * (c.width - out.width) + offset.x);
    const float y0 = SnapPixel(c.y + VerticalFactor(anchor) * (c.height - out.height) + offset.y);
    switch (imagePosition) {
    case kImageLeft:
        if (iw > 0)
            out.image = Rectf(x0, y0 + (out.height - ih) * 0.5f, iw, ih);
        // The one-pixel gap after the image is not counted in out.width. Without an image the text
        // starts at x0 itself.
        if (tw > 0)
            out.text = Rectf(iw > 0 ? x0 + iw + 1.0f : x0, y0 + (out.height - th) * 0.5f, tw, th);
        break;
    case kImageAbove:
        if (iw > 0)
            out.image = Rectf(SnapPixel(x0 + (out.width - iw) * 0.5f), y0, iw, ih);
        if (tw > 0)
            out.text = Rectf(SnapPixel(x0 + (out.width - tw) * 0.5f), y0 + ih, tw, th);
        break;
    case kImageOnly:
        if (iw > 0)
            out.image = Rectf(SnapPixel(x0 + (out.width - iw) * 0.5f), y0, iw, ih);
        break;
    default:
        if (tw > 0)
            out.text = Rectf(x0, y0, tw, th);
        break;
    }
    return out;
}

} // namespace

// --- Fonts ---------------------------------------------------------------------------------------------------------

void GUIStyle::SetDefaultFont(Font* font) {
    // Null selects the built-in fallback font. The ID becomes 0 only if that font is missing too.
    if (font == nullptr)
        font = GetBuiltinFallbackFont();
    gDefaultGUIFontID = font != nullptr ? font->GetInstanceID() : 0;
}

Font* GUIStyle::GetDefaultFont() {
    return gDefaultGUIFontID != 0 ? dynamic_cast<Font*>(Object::IDToPointer(gDefaultGUIFontID)) : nullptr;
}

// Null means that the style names no font or that its ID does not resolve to one. GetCurrentFont
// then falls through to the default font, and CalcMinMaxWidth ignores the style's size and font
// style.
Font* GUIStyle::GetOwnFont() const {
    return m_Font.instanceID != 0 ? dynamic_cast<Font*>(PPtrResolve(m_Font.instanceID)) : nullptr;
}

Font* GUIStyle::GetCurrentFont() const {
    if (Font* font = GetOwnFont())
        return font;
    if (Font* font = GetDefaultFont())
        return font;
    return GetGUIBuiltinFont();
}

// The built-in font is cached by instance ID and loaded again only when that no longer resolves. A test's override
// of the built-in font is answered as it stands and never cached, so setting or clearing it is seen at once.
Font* GetGUIBuiltinFont() {
    if (Font* font = GetBuiltinFallbackFontOverride())
        return font;
    static int32_t s_CachedFontID = 0;
    if (Font* cached = dynamic_cast<Font*>(Object::IDToPointer(s_CachedFontID)))
        return cached;
    Font* font = GetBuiltinFallbackFont();
    s_CachedFontID = font != nullptr ? font->GetInstanceID() : 0;
    if (font == nullptr)
        LogString("Couldn't load default font or font material!");
    return font;
}

// --- Drawing -------------------------------------------------------------------------------------------------------

const GUIStyleState& GUIStyle::GetStyleState(bool isHover, bool isActive, bool on, bool hasKeyboardFocus) const {
    const GUIStyleState& hover = on ? m_OnHover : m_Hover;
    const GUIStyleState& active = on ? m_OnActive : m_Active;
    const GUIStyleState& focused = on ? m_OnFocused : m_Focused;
    const GUIStyleState* candidate = nullptr;
    if (isHover && HasBackground(hover))
        candidate = &hover;
    // Focus replaces whatever hover chose. Without a focused background the hover look is used
    // even when the mouse is elsewhere, and without either the normal state is.
    if (hasKeyboardFocus)
        candidate = HasBackground(focused) ? &focused : HasBackground(hover) ? &hover : nullptr;
    // A pressed control whose pointer has left it is not hovered, so it loses the pressed look
    // until the pointer returns.
    if (isActive && isHover && HasBackground(active))
        candidate = &active;
    if (candidate != nullptr)
        return *candidate;
    if (on)
        return HasBackground(m_OnNormal) ? m_OnNormal : m_Normal;
    return m_Normal;
}

namespace {

// How a control looks this event: hovered, pressed, focused; a control under the mouse marks the mouse used.
struct ControlLook {
    // The pointed flag is set whenever the mouse is over the control, while hover is also withheld
    // when another control is hot. Tooltips follow pointed, so they still appear during another
    // control's drag.
    bool hover = false, active = false, keyboard = false, pointed = false;
};

ControlLook LookOfControl(GUIState& state, const Rectf& p, int32_t id) {
    const InputEvent& event = state.GetCurrentEvent();
    const bool inside = Contains(p, event.mousePositionX, event.mousePositionY);
    const int32_t hot = state.GetHotControl();
    ControlLook look;
    // The rectangle alone is not enough: a control scrolled out of its clip area may still lie
    // under the pointer.
    if (inside && state.GetClipState().IsMouseInside()) {
        state.mouseUsed = true;
        // While another control is being dragged, the ones it passes over must not light up.
        look.hover = hot == id || hot == 0;
        look.pointed = true;
    }
    look.active = hot == id && inside;
    // The focused control looks focused only while its window has the keyboard; GUIWindow::OnGUI
    // sets hasKeyboardFocus for each window it runs.
    look.keyboard = state.keyboardControl == id && state.hasKeyboardFocus;
    return look;
}

void NoteTooltip(GUIState& state, const GUIContent& content, const ControlLook& look, int32_t id) {
    // A control without a tooltip leaves the one already noted in place, so an empty one never
    // erases it.
    if (content.tooltip.empty())
        return;
    // A hot control keeps its tooltip even after the pointer has left its rectangle.
    if (look.pointed || look.active || state.GetHotControl() == id)
        state.mouseTooltip = content.tooltip.View();
    if (look.keyboard)
        state.keyboardTooltip = content.tooltip.View();
}

} // namespace

// The drawn rectangle: fixed sizes applied, edges snapped to pixels.
Rectf GUIStyle::SnappedRect(const Rectf& p) const {
    const float w = m_FixedWidth != 0.0f ? m_FixedWidth : p.width;
    const float h = m_FixedHeight != 0.0f ? m_FixedHeight : p.height;
    // Edges are snapped rather than the size, so neighbours meet without a gap or overlap. A
    // control at 0.4 with width 10.3 runs from 0 to 11, and one that starts at 10.7 also begins at
    // 11.
    const float left = SnapPixel(p.x), right = SnapPixel(p.x + w);
    const float top = SnapPixel(p.y), bottom = SnapPixel(p.y + h);
    return Rectf(left, top, right - left, bottom - top);
}

void GUIStyle::Draw(GUIState& state, const Rectf& p, const GUIContent& content, bool isHover, bool isActive, bool on,
                    bool hasKeyboardFocus) const {
    const Rectf r = SnappedRect(p);
    const Rectf& v = state.GetClipState().GetVisibleRect();
    // Skips rows scrolled out of view before any state or text work. Only the vertical extent is
    // tested; what sticks out sideways is left to the clip rectangle.
    if (r.y + r.height < v.y || r.y > v.y + v.height)
        return;
    // BeginWindows and EndWindows clear hoverFlag on Repaint for whatever lies beneath another
    // window. GetStyleState needs hover for the pressed look too, so both are suppressed there.
    const GUIStyleState& s = GetStyleState(isHover && state.Shared().hoverFlag != 0, isActive, on, hasKeyboardFocus);
    DrawBackground(state, r, s);
    DrawContent(state, r, content, s);
}

void GUIStyle::DrawForControl(GUIState& state, const Rectf& p, const GUIContent& content, int32_t id, bool on) const {
    const ControlLook look = LookOfControl(state, p, id);
    Draw(state, p, content, look.hover, look.active, on, look.keyboard);
    // Runs even when Draw returned early for a control out of view, so the tooltip of a focused
    // control is still noted.
    NoteTooltip(state, content, look, id);
}

void GUIStyle::DrawBackground(GUIState& state, const Rectf& r, const GUIStyleState& s) const {
    // Set before the texture test, so a style without a background leaves the same clip rectangle
    // behind as one with it.
    SetGUIClipRect(state.GetClipState().GetVisibleRect());
    Texture* background = ResolveTexture(s.m_Background.instanceID);
    if (background == nullptr)
        return;
    float color[4];
    Multiply(color, state.color, state.backgroundColor);
    // Overflow grows the drawn background without moving the content: at x 10 and width 50, a left
    // overflow of 2 and a right one of 3 draw from x 8 with width 55.
    const Rectf grown(r.x - float(m_Overflow.m_Left), r.y - float(m_Overflow.m_Top),
                      r.width + float(m_Overflow.m_Left + m_Overflow.m_Right),
                      r.height + float(m_Overflow.m_Top + m_Overflow.m_Bottom));
    DrawClippedGUITexture(grown, background, ColorRGBAf{color[0], color[1], color[2], color[3]}, float(m_Border.m_Left),
                          float(m_Border.m_Right), float(m_Border.m_Top), float(m_Border.m_Bottom));
}

void GUIStyle::DrawContent(GUIState& state, const Rectf& r, const GUIContent& content, const GUIStyleState& s) const {
    DrawContentWithin(state, r, content, s, state.GetClipState().GetVisibleRect());
}

// The caller supplies the outer clip rectangle v; DrawContent passes the visible one. The text is
// laid out first because its size limits how large the image can be.
void GUIStyle::DrawContentWithin(GUIState& state, const Rectf& r, const GUIContent& content, const GUIStyleState& s,
                                 const Rectf& v) const {
    float imageColor[4];
    Multiply(imageColor, state.color, state.contentColor);
    // The state's text colour is tinted by both the general and the content colour, while the
    // image gets those two alone. The background colour has no part in either.
    const float textColor[4] = {s.m_TextColor.r * imageColor[0], s.m_TextColor.g * imageColor[1],
                                s.m_TextColor.b * imageColor[2], s.m_TextColor.a * imageColor[3]};
    TextMeshGenerator* layout = nullptr;
    float tw = 0, th = 0;
    if (m_ImagePosition != kImageOnly && !content.text.empty()) {
        layout = GetTextMesh(r, content, textColor);
        if (layout != nullptr)
            tw = layout->GetBounds().width, th = layout->GetBounds().height;
    }
    float iw = 0, ih = 0;
    if (content.image != nullptr && m_ImagePosition != kTextOnly)
        iw = float(content.image->GetDataWidth()), ih = float(content.image->GetDataHeight());
    const Rectf c = Padded(r, m_Padding);
    const ContentRects rects = CalcContentRects(c, iw, ih, tw, th, m_ImagePosition, m_Alignment,
                                                Vector2f(m_ContentOffset.x, m_ContentOffset.y));
    bool clipped = false;
    // Compares sizes, not positions: content that fits but is moved by its offset is not cut at
    // the padding.
    if (m_TextClipping == kTextClip && (rects.width > c.width || rects.height > c.height)) {
        // The clip area moves with the content offset and the clip offset, so scrolled text is cut
        // at the moved rectangle, then limited to v.
        const float kx = c.x + m_ContentOffset.x + m_ClipOffset.x, ky = c.y + m_ContentOffset.y + m_ClipOffset.y;
        const float x0 = std::max(kx, v.x), y0 = std::max(ky, v.y);
        const float x1 = std::min(kx + c.width, v.x + v.width), y1 = std::min(ky + c.height, v.y + v.height);
        const Rectf k(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
        // Nothing would show. The clip rectangle has not been narrowed yet, so there is nothing to
        // put back.
        if (k.width == 0.0f || k.height == 0.0f)
            return;
        SetGUIClipRect(k);
        clipped = true;
    } else {
        SetGUIClipRect(v);
    }
    // The text goes first, so the image lies on top where the two overlap.
    if (rects.text.width != 0.0f && layout != nullptr)
        DrawGUIText(*layout, TextMeshGenerator::GetTextOrigin(*layout, rects.text), GetCurrentFont());
    if (rects.image.width != 0.0f)
        DrawClippedGUITexture(rects.image, content.image,
                              ColorRGBAf{imageColor[0], imageColor[1], imageColor[2], imageColor[3]}, 0, 0, 0, 0);
    // Gives the outer rectangle back, or whatever is drawn next would be cut to this content.
    if (clipped)
        SetGUIClipRect(v);
}

// An empty text has a layout too (one empty line), so measuring an empty label or text area gives it a line's
// height; the drawing and sizing callers that want no layout for an empty text skip it themselves.
TextMeshGenerator* GUIStyle::GetTextMesh(const Rectf& rect, const GUIContent& content, const float color[4]) const {
    return GetTextMeshForContent(rect, content, color);
}

// The layout of the content's text, empty text included; null only for an image-only wrapped style.
TextMeshGenerator* GUIStyle::GetTextMeshForContent(const Rectf& rect, const GUIContent& content,
                                                   const float color[4]) const {
    const Rectf c = Padded(rect, m_Padding);
    // Stays 0 for a style without word wrap, the same value CalcMinMaxWidth passes to measure
    // unwrapped text.
    float wrapWidth = 0.0f;
    if (m_WordWrap) {
        if (m_ImagePosition == kImageOnly)
            return nullptr;
        wrapWidth = c.width;
        if (m_ImagePosition == kImageLeft && content.image != nullptr) {
            // The image on the left takes its share of the line first. The text's width is not
            // known yet, so the image is fitted to the whole content area: 40 by 40 in 100 by 20
            // scales by 0.5 and leaves 100 - 20 = 80 for wrapping.
            const float iw = float(content.image->GetDataWidth()), ih = float(content.image->GetDataHeight());
            if (iw > 0 && ih > 0) {
                const float s = std::min(std::max(std::min(c.height / ih, c.width / iw), 0.0f), 1.0f);
                wrapWidth -= SnapPixel(iw * s);
            }
        }
    }
    // Declared outside the branch because color points into it until the call at the end.
    float normalColor[4];
    // Measuring callers pass no colour. The normal state's text colour is used with the current
    // tints, or with white when there is no GUI state.
    if (color == nullptr) {
        GUIState* state = GetGUIStatePtr();
        const ColorRGBAf tint = state != nullptr ? state->color : ColorRGBAf{1, 1, 1, 1};
        const ColorRGBAf contentTint = state != nullptr ? state->contentColor : ColorRGBAf{1, 1, 1, 1};
        normalColor[0] = m_Normal.m_TextColor.r * tint.r * contentTint.r;
        normalColor[1] = m_Normal.m_TextColor.g * tint.g * contentTint.g;
        normalColor[2] = m_Normal.m_TextColor.b * tint.b * contentTint.b;
        normalColor[3] = m_Normal.m_TextColor.a * tint.a * contentTint.a;
        color = normalColor;
    }
    return &TextMeshGenerator::Get(content.text, GetCurrentFont(), m_Alignment, 3, wrapWidth, kStyleTabSize,
                                   kStyleLineSpacing, m_RichText, true, ToRGBA32(color), m_FontSize, m_FontStyle);
}

// --- Measuring -----------------------------------------------------------------------------------------------------

float GUIStyle::GetLineHeight() const {
    Font* font = GetCurrentFont();
    return font != nullptr ? font->GetLineHeightForSize(m_FontSize) : 0.0f;
}

Vector2f GUIStyle::CalcSize(const GUIContent& content) const {
    // With both sizes fixed the content cannot matter, so no layout is made.
    if (m_FixedWidth != 0.0f && m_FixedHeight != 0.0f)
        return Vector2f(m_FixedWidth, m_FixedHeight);
    float tw = 0, th = 0, iw = 0, ih = 0;
    if (!content.text.empty() && m_ImagePosition != kImageOnly)
        if (TextMeshGenerator* layout = GetTextMesh(Rectf(0, 0, 0, 0), content, nullptr))
            tw = layout->GetBounds().width, th = layout->GetBounds().height;
    if (content.image != nullptr && m_ImagePosition != kTextOnly)
        iw = float(content.image->GetDataWidth()), ih = float(content.image->GetDataHeight());
    Vector2f size;
    switch (m_ImagePosition) {
    case kImageLeft: size = Vector2f(tw + iw, std::max(th, ih)); break;
    case kImageAbove: size = Vector2f(std::max(tw, iw), th + ih); break;
    case kImageOnly: size = Vector2f(iw, ih); break;
    case kTextOnly: size = Vector2f(tw, th); break;
    default: break;
    }
    // Empty content is still one line high, so an empty label does not collapse. An image-only
    // style gets no such line.
    if (content.text.empty() && content.image == nullptr && m_ImagePosition != kImageOnly)
        size.y = GetLineHeight();
    size.x += float(m_Padding.m_Left + m_Padding.m_Right);
    size.y += float(m_Padding.m_Top + m_Padding.m_Bottom);
    // Fixed sizes replace the padded size and so include the padding: 50 by 16 text with padding 4
    // on each side gives 58 by 24, and a fixed width of 80 makes it 80 by 24.
    if (m_FixedWidth != 0.0f)
        size.x = m_FixedWidth;
    if (m_FixedHeight != 0.0f)
        size.y = m_FixedHeight;
    return size;
}

float GUIStyle::CalcHeight(const GUIContent& content, float width) const {
    if (m_FixedHeight != 0.0f)
        return m_FixedHeight;
    const float ih = content.image != nullptr ? float(content.image->GetDataHeight()) : 0.0f;
    float th = 0.0f;
    // The height of 1000 matters only to a wrapped style with its image on the left, where it
    // keeps the image's scale from being limited by a height that is not known yet.
    if (TextMeshGenerator* layout = GetTextMesh(Rectf(0, 0, width, 1000.0f), content, nullptr))
        th = layout->GetBounds().height;
    float h = 0.0f;
    switch (m_ImagePosition) {
    case kImageLeft: h = std::max(th, ih); break;
    case kImageAbove: h = ih + th; break;
    case kImageOnly: h = ih; break;
    case kTextOnly: h = th; break;
    default: break;
    }
    return h + float(m_Padding.m_Top + m_Padding.m_Bottom);
}

void GUIStyle::CalcMinMaxWidth(const GUIContent& content, float& minWidth, float& maxWidth) const {
    if (m_FixedWidth != 0.0f) {
        minWidth = maxWidth = m_FixedWidth;
        return;
    }
    // Empty text adds nothing, so the width is then the image, if the style shows one, plus the
    // padding.
    minWidth = maxWidth = 0.0f;
    if (!content.text.empty()) {
        // The style's own size and style count only with its own font (loaded as drawing loads it).
        const bool ownFont = GetOwnFont() != nullptr;
        TextMeshGenerator& layout =
            TextMeshGenerator::Get(content.text, GetCurrentFont(), m_Alignment, 3, 0.0f, kStyleTabSize,
                                   kStyleLineSpacing, m_RichText, true, ColorRGBA32{255, 255, 255, 255},
                                   ownFont ? m_FontSize : 0, ownFont ? m_FontStyle : 0);
        maxWidth = layout.GetBounds().width;
        // A wrapping style can be squeezed to 32 but asks for no more than its text needs: text
        // 200 wide gives 32 to 200, and text 20 wide gives 20 for both.
        minWidth = m_WordWrap ? std::min(maxWidth, 32.0f) : maxWidth;
    }
    if (content.image != nullptr) {
        const float iw = float(content.image->GetDataWidth());
        // Image-only replaces the text's widths, image above takes the wider of the two, and image
        // on the left adds them. A text-only style ignores the image.
        switch (m_ImagePosition) {
        case kImageOnly: minWidth = maxWidth = iw; break;
        case kImageAbove: minWidth = std::max(iw, minWidth), maxWidth = std::max(iw, maxWidth); break;
        case kImageLeft: minWidth += iw, maxWidth += iw; break;
        default: break;
        }
    }
    minWidth += float(m_Padding.m_Left + m_Padding.m_Right);
    maxWidth += float(m_Padding.m_Left + m_Padding.m_Right);
}

Vector2f GUIStyle::GetCursorPixelPosition(const Rectf& position, const GUIContent& content, int index) const {
    // An empty text still has a layout: the cursor of an empty field sits where the alignment puts text.
    TextMeshGenerator* layout = GetTextMesh(position, content, nullptr);
    if (layout == nullptr)
        return Vector2f(0.0f, 0.0f);
    const Vector2f p = TextMeshGenerator::GetCursorPosition(*layout, Padded(position, m_Padding), index);
    // Adds the same two offsets that move the clip area in DrawContentWithin, so the cursor
    // follows scrolled text.
    return Vector2f(p.x + m_ContentOffset.x + m_ClipOffset.x, p.y + m_ContentOffset.y + m_ClipOffset.y);
}

// Tries every cursor position, including the one after the last character, and keeps the nearest.
// Empty text has the single position 0.
int GUIStyle::GetCursorStringIndex(const Rectf& position, const GUIContent& content, Vector2f point) const {
    const int length = int(content.text.size());
    int best = 0;
    float bestDistance = 1e30f;
    for (int k = 0; k <= length; ++k) {
        const Vector2f p = GetCursorPixelPosition(position, content, k);
        const float lineHeight = GetLineHeight();
        // Zero while the point is within the line's height, otherwise the distance to its nearer
        // edge.
        const float dy = point.y < p.y ? p.y - point.y : point.y > p.y + lineHeight ? point.y - p.y - lineHeight : 0;
        // The factor puts the line before the column: a position 300 pixels away on the right line
        // costs 300, while one that is a single pixel off vertically costs 1000.
        const float d = std::fabs(point.x - p.x) + dy * 1000.0f;
        // The strict comparison keeps the lower index when two positions are equally near.
        if (d < bestDistance)
            bestDistance = d, best = k;
    }
    return best;
}
