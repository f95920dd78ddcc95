// The drawing and pointer side of the input field: the label's drawn window, the caret and selection quads in the
// caret object's renderer, the caret blink, and pointer presses and drags that place the caret and select text.
#include <cmath>

#include "engine/script/api/Application.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Input.h"
#include "engine/script/api/Plane.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/YieldInstruction.h"
#include "engine/render/api/CameraApi.h"
#include "engine/ui/scripts/EventSystem.h"
#include "engine/ui/scripts/InputField.h"
#include "engine/ui/scripts/LayoutElement.h"

namespace TavroEngine::UI {

namespace {


// The generator's layout as arrays; every index below is checked against them, since a layout may be older than
// the text (keys pressed in one batch before the label is laid out again).
struct Layout {
    // A null generator leaves both arrays null and the visible count at 0, so every accessor below
    // still answers and callers need no null check before reading counts.
    explicit Layout(const Ref<TextGenerator>& generator) {
        if (generator == nullptr)
            return;
        characters = generator->GetCharactersArray();
        lines = generator->GetLinesArray();
        visible = generator->characterCountVisible();
    }
    int32_t CharacterCount() const { return characters != nullptr ? characters->Length() : 0; }
    int32_t LineCount() const { return lines != nullptr ? lines->Length() : 0; }
    // The generator's visible character count: the characters that got a quad, fewer than the character entries
    // when the rectangle cut the text.
    int32_t Visible() const { return visible; }
    // An index outside the layout yields a default entry instead of reading past the array, so a
    // caret position taken from newer text than the layout is harmless here. Callers that must
    // tell a real character from a default one compare with Visible() first.
    UICharInfo Character(int32_t i) const {
        return i >= 0 && i < CharacterCount() ? (*characters)[i] : UICharInfo();
    }
    UILineInfo Line(int32_t i) const { return i >= 0 && i < LineCount() ? (*lines)[i] : UILineInfo(); }

    Ref<System::Array<UICharInfo>> characters;
    Ref<System::Array<UILineInfo>> lines;
    int32_t visible = 0;
};

ColorRGBA32 To32(const Color& c) {
    const Color32 c32(c);
    return ColorRGBA32(c32.r, c32.g, c32.b, c32.a);
}

// The vertex comes in by value: only its position changes per corner, so the colour and texture
// coordinate set by the caller are shared by all four. The corners must come in the order the
// renderer joins them; GenerateHighlight goes bottom left, bottom right, top right, top left, as
// GenerateCursor does.
void AddQuad(const Ref<VertexList>& vbo, UIVertex vertex, const Vector2 (&corners)[4], const Vector2& offset,
             bool addOffset) {
    for (const Vector2& corner : corners) {
        vertex.position = Vector3f(corner.x, corner.y, 0.0f);
        if (addOffset) {
            vertex.position.x += offset.x;
            vertex.position.y += offset.y;
        }
        vbo->Add(vertex);
    }
}

} // namespace

// Null and empty both count as no composition. The length is added to raw caret positions wherever
// they are compared with the shown text, because UpdateLabel inserts the composition at the caret.
// The raw members themselves stay positions in the text without it.
int32_t InputField::CompositionLength() {
    const System::String composition = Input::compositionString();
    return composition.IsNull() ? 0 : composition.Length();
}

bool InputField::shouldHideMobileInput() const {
    switch (Application::platform()) {
    case RuntimePlatform::IPhonePlayer:
    case RuntimePlatform(11):
    case RuntimePlatform(22):
        return m_HideMobileInput;
    default:
        return true;
    }
}

// A running blink coroutine reads the rate on each pass, so it takes up a new value by itself. The
// call matters when none is running, as after a rate of 0: SetCaretActive then starts one, or
// leaves the caret steadily visible when the new rate is not positive.
void InputField::set_caretBlinkRate(float value) {
    if (SetPropertyUtility::SetStruct(m_CaretBlinkRate, value) && m_AllowInput)
        SetCaretActive();
}

// Made on first use and then reused. UpdateLabel fills it; the line moves and the selection height
// read whatever layout it last received, which may be older than the text.
Ref<TextGenerator> InputField::cachedInputTextGenerator() {
    if (m_InputTextCache == nullptr)
        m_InputTextCache = MakeRef<TextGenerator>();
    return m_InputTextCache;
}

// --- Lines of a layout --------------------------------------------------------------------------------------------

int32_t InputField::DetermineCharacterLine(int32_t charPos, const Ref<TextGenerator>& generator) const {
    if (!multiLine())
        return 0;
    const Layout layout(generator);
    for (int32_t i = 0; i < layout.LineCount() - 1; ++i)
        if (layout.Line(i + 1).startCharIdx > charPos)
            return i;
    return std::max(0, layout.LineCount() - 1);
}

int32_t InputField::GetLineStartPosition(const Ref<TextGenerator>& generator, int32_t line) {
    const Layout layout(generator);
    // A line below 0 is read as the first and one past the end as the last, so callers may pass a
    // line number that has run off either side.
    return layout.Line(std::clamp(line, 0, std::max(0, layout.LineCount() - 1))).startCharIdx;
}

int32_t InputField::GetLineEndPosition(const Ref<TextGenerator>& generator, int32_t line) {
    const Layout layout(generator);
    line = std::max(line, 0);
    if (line + 1 < layout.LineCount())
        return layout.Line(line + 1).startCharIdx;
    return layout.Visible();
}

int32_t InputField::LineUpCharacterPosition(int32_t originalPos, bool goToFirstChar) {
    const Ref<TextGenerator> generator = cachedInputTextGenerator();
    const Layout layout(generator);
    if (originalPos >= layout.Visible())
        return 0;
    // The target column is the x of the present position, read anew on each call. It is not
    // remembered between moves, so passing through a short line loses the wider column.
    const float originX = layout.Character(originalPos).cursorPos.x;
    const int32_t originLine = DetermineCharacterLine(originalPos, generator);
    if (originLine <= 0)
        return goToFirstChar ? 0 : originalPos;
    const int32_t endCharIdx = layout.Line(originLine).startCharIdx - 1;
    for (int32_t i = layout.Line(originLine - 1).startCharIdx; i < endCharIdx; ++i)
        if (layout.Character(i).cursorPos.x >= originX)
            return i;
    return endCharIdx;
}

int32_t InputField::LineDownCharacterPosition(int32_t originalPos, bool goToLastChar) {
    const Ref<TextGenerator> generator = cachedInputTextGenerator();
    const Layout layout(generator);
    if (originalPos >= layout.Visible())
        return m_Text.Length();
    const float originX = layout.Character(originalPos).cursorPos.x;
    const int32_t originLine = DetermineCharacterLine(originalPos, generator);
    // No line lies below, so the flag decides: true jumps to the end of the text, false keeps the
    // position. The drag coroutine passes true, so dragging below the last line selects through to
    // the end.
    if (originLine + 1 >= layout.LineCount())
        return goToLastChar ? m_Text.Length() : originalPos;
    const int32_t endCharIdx = GetLineEndPosition(generator, originLine + 1);
    for (int32_t i = layout.Line(originLine + 1).startCharIdx; i < endCharIdx; ++i)
        if (layout.Character(i).cursorPos.x >= originX)
            return i;
    return endCharIdx;
}

// --- The label and its drawn window ---------------------------------------------------------------------------------

void InputField::UpdateLabel() {
    // The flag is set while the layout below runs; a label callback arriving in that time returns
    // here instead of starting a second layout inside the first.
    if (!m_TextComponent || !m_TextComponent->font() || m_PreventFontCallback)
        return;
    // The text as shown: the open keyboard's while it edits, so a label update between its change and the next
    // copy-back shows what is being typed.
    const System::String current = text();
    std::u16string full =
        current.IsNull() ? std::u16string() : std::u16string(current.Data(), size_t(current.Length()));
    const System::String composition = Input::compositionString();
    if (!composition.IsNull() && composition.Length() > 0) {
        // The caret is clamped because the text may be the keyboard's and shorter than the
        // position kept from before. With "abc", caret 1 and composition "xy", the result is
        // "axybc", and the caret is then treated as being at 1 + 2 = 3.
        const size_t at = std::min(size_t(std::max(m_CaretPosition, 0)), full.size());
        full.insert(at, composition.Data(), size_t(composition.Length()));
    }
    std::u16string shown = full;
    // Masking comes after the composition is inserted, so text still being composed is masked too.
    // The mask has one unit per text unit, which keeps caret and window indices valid for both
    // strings.
    if (m_InputType == InputType::Password)
        shown.assign(full.size(), m_AsteriskChar);
    // Emptiness is judged with the composition included, so the placeholder goes away as soon as
    // the input method starts composing, before anything is committed to the text.
    const bool empty = full.empty();
    if (m_Placeholder)
        m_Placeholder->set_enabled(empty);
    // Without focus the window goes back to the start of the text. The full length as its end is
    // only provisional: the range calculation below cuts it to what fits.
    if (!m_AllowInput) {
        m_DrawStart = 0;
        m_DrawEnd = m_Text.Length();
    }
    if (!empty) {
        const Rect r = m_TextComponent->rectTransform()->rect();
        TextGenerationSettings settings = m_TextComponent->GetGenerationSettings(Vector2(r.width(), r.height()));
        // The layout must go on past the label's rectangle, since the window is scrolled over
        // characters that do not fit in it at present.
        settings.generateOutOfBounds = true;
        // A font-texture rebuild caused by this layout must not come back here through the label's callbacks.
        m_PreventFontCallback = true;
        cachedInputTextGenerator()->Populate(System::String(shown.data(), int32_t(shown.size())), settings);
        m_PreventFontCallback = false;
        SetDrawRangeToContainCaretPosition(cachedInputTextGenerator(), m_CaretSelectPosition + CompositionLength());
        const int32_t length = int32_t(shown.size());
        // The window may have been computed from a layout or text length that differs from this
        // string. Clamping the start first and then the end to at least the start keeps the
        // substring call in range and its length non-negative.
        const int32_t from = std::clamp(m_DrawStart, 0, length);
        const int32_t to = std::clamp(std::min(m_DrawEnd, length), from, length);
        shown = shown.substr(size_t(from), size_t(to - from));
        SetCaretVisible();
    }
    // The label receives only the cut-out window, so its own generator numbers characters from
    // m_DrawStart. That is why the caret, highlight and hit-testing code subtract or add
    // m_DrawStart, while the line moves, which use the field's generator, do not.
    m_TextComponent->set_text(System::String(shown.data(), int32_t(shown.size())));
    MarkGeometryAsDirty();
}

void InputField::SetDrawRangeToContainCaretPosition(const Ref<TextGenerator>& generator, int32_t caretPos) {
    const Layout layout(generator);
    const int32_t visible = layout.Visible();
    const Rect extents = generator->rectExtents();
    if (!multiLine()) {
        float width = extents.width();
        // If the caret is before the window's end, the start stays, or moves back to the caret,
        // and the end is refilled to the right. With 20-pixel characters in a 50-pixel rectangle
        // and window [1, 3), caret 0 moves the start to 0; two characters leave 10 pixels and the
        // third overruns, giving [0, 2).
        if (caretPos < m_DrawEnd) {
            if (caretPos < m_DrawStart)
                m_DrawStart = caretPos;
            m_DrawEnd = visible;
            for (int32_t i = std::max(m_DrawStart, 0); i < visible; ++i) {
                width -= layout.Character(i).charWidth;
                if (width < 0) {
                    m_DrawEnd = i;
                    break;
                }
            }
        } else {
            // At or past the window's end, the caret becomes the end and the start is found by
            // walking left. With 20-pixel characters, 50 pixels and window [0, 2), caret 3 sets
            // the end to 3; characters 2 and 1 leave 10 pixels, character 0 does not fit, and the
            // window is [1, 3).
            m_DrawEnd = std::min(caretPos, visible);
            m_DrawStart = 0;
            for (int32_t i = m_DrawEnd; i > 0; --i) {
                width -= layout.Character(i - 1).charWidth;
                if (width < 0) {
                    m_DrawStart = i;
                    break;
                }
            }
        }
        return;
    }
    const float heightFloat = extents.height();
    // Converting a NaN or a value outside the integer range is undefined in C++. Such a height
    // fails the comparisons and becomes 0, so the window shrinks to what the branches below keep
    // without testing the height.
    int32_t height = heightFloat > -2147483648.0f && heightFloat < 2147483647.0f ? int32_t(heightFloat) : 0;
    const int32_t lineCount = layout.LineCount();
    // With no lines there is nothing to measure; the previous window is kept.
    if (lineCount == 0)
        return;
    const int32_t caretLine = DetermineCharacterLine(caretPos, generator);
    if (caretPos < m_DrawEnd) {
        if (caretPos < m_DrawStart)
            m_DrawStart = GetLineStartPosition(generator, caretLine);
        const int32_t startLine = DetermineCharacterLine(m_DrawStart, generator);
        int32_t upper = startLine, lower = startLine;
        // The start line is always taken, even if it alone is taller than the rectangle, so this
        // branch never ends with an empty line range. The other lines are added only while whole
        // lines fit.
        m_DrawEnd = GetLineEndPosition(generator, startLine);
        height -= layout.Line(startLine).height;
        // Fill downwards first; only once the last line is in, fill upwards.
        for (;;) {
            if (lower < lineCount - 1) {
                ++lower;
                if (height < layout.Line(lower).height)
                    break;
                m_DrawEnd = GetLineEndPosition(generator, lower);
                height -= layout.Line(lower).height;
            } else {
                if (upper <= 0)
                    break;
                --upper;
                if (height < layout.Line(upper).height)
                    break;
                m_DrawStart = GetLineStartPosition(generator, upper);
                height -= layout.Line(upper).height;
            }
        }
    } else {
        m_DrawEnd = GetLineEndPosition(generator, caretLine);
        for (int32_t i = caretLine; i >= 0 && i < lineCount; --i) {
            height -= layout.Line(i).height;
            if (height < 0)
                break;
            m_DrawStart = GetLineStartPosition(generator, i);
        }
    }
}

bool InputField::IsSelectionVisible() const {
    const int32_t composition = CompositionLength();
    const int32_t anchor = m_CaretPosition + composition, focus = m_CaretSelectPosition + composition;
    // Both ends must lie in the window, its bounds included. A selection that covers the whole
    // window but ends outside it does not count as visible.
    return anchor >= m_DrawStart && anchor <= m_DrawEnd && focus >= m_DrawStart && focus <= m_DrawEnd;
}

// --- Caret geometry ----------------------------------------------------------------------------------------------

void InputField::MarkGeometryAsDirty() {
    // This only queues the element; the quads are made when the registry calls Rebuild. Until then
    // the positions may change several times and still cost one geometry update.
    CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(this);
}

void InputField::Rebuild(CanvasUpdate update) {
    if (update == CanvasUpdate::LatePreRender)
        UpdateGeometry();
}

void InputField::CreateCaretObject() {
    // Requires m_TextComponent, which UpdateGeometry checks before calling. The object shares the
    // label's parent so that copying the label's local transform values puts both in the same
    // place.
    Obj<GameObject> caret = GameObject::Create(System::String::Concat(transform()->name(), System::String(u" Input Caret")),
                                               {&ScriptClassOf<RectTransform>()});
    caret->set_hideFlags(HideFlags::DontSave);
    caret->transform()->SetParent(m_TextComponent->transform()->parent());
    // The first sibling is drawn before the later ones, so the selection highlight lies behind the
    // label's glyphs. The order is relative to the parent, hence this follows SetParent.
    caret->transform()->SetAsFirstSibling();
    caret->set_layer(gameObject()->layer());
    caretRectTrans = caret->transform().As<RectTransform>();
    m_CachedInputRenderer = caret->AddComponent<CanvasRenderer>();
    m_CachedInputRenderer->SetMaterial(Graphic::defaultGraphicMaterial(), Obj<Texture>());
    // The object sits among the label's siblings; without this flag, a layout group on the parent
    // would give it a slot of its own and move the others.
    caret->AddComponent<LayoutElement>()->set_ignoreLayout(true);
}

void InputField::UpdateGeometry() {
    // While the device's keyboard shows its own text box, the field draws no caret.
    if (!shouldHideMobileInput())
        return;
    // The renderer is the marker for the caret object's existence: it is made on the first update
    // that has a label. Positioning must follow creation, since it does nothing until
    // caretRectTrans is set.
    if (!m_CachedInputRenderer && m_TextComponent) {
        CreateCaretObject();
        AssignPositioningIfNeeded();
    }
    if (!m_CachedInputRenderer)
        return;
    // Without focus, or with the caret blinked off, nothing is added, and handing over the empty
    // list is what removes the old quad from the screen. The list is cleared afterwards because it
    // is reused; otherwise each update would add to the quads of the last one.
    OnFillVBO(m_Vbo);
    m_CachedInputRenderer->SetVertices(m_Vbo);
    m_Vbo->Clear();
}

void InputField::AssignPositioningIfNeeded() {
    if (!m_TextComponent || !caretRectTrans)
        return;
    Obj<RectTransform> label = m_TextComponent->rectTransform();
    RectTransform& caret = *caretRectTrans;
    // Caret and highlight corners are computed in the label's local space but drawn in the caret
    // object's, so the two transforms must agree in every one of these values. The comparison
    // keeps an unmoved label from causing transform writes.
    if (caret.localPosition() != label->localPosition() || caret.localRotation() != label->localRotation() ||
        caret.localScale() != label->localScale() || caret.anchorMin() != label->anchorMin() ||
        caret.anchorMax() != label->anchorMax() || caret.anchoredPosition() != label->anchoredPosition() ||
        caret.sizeDelta() != label->sizeDelta() || caret.pivot() != label->pivot()) {
        caret.set_localPosition(label->localPosition());
        caret.set_localRotation(label->localRotation());
        caret.set_localScale(label->localScale());
        caret.set_anchorMin(label->anchorMin());
        caret.set_anchorMax(label->anchorMax());
        caret.set_anchoredPosition(label->anchoredPosition());
        caret.set_sizeDelta(label->sizeDelta());
        caret.set_pivot(label->pivot());
    }
}

void InputField::OnFillVBO(const Ref<VertexList>& vbo) {
    if (!m_AllowInput || !m_TextComponent)
        return;
    const Rect rect = m_TextComponent->rectTransform()->rect();
    const Vector2 size(rect.width(), rect.height());
    const Vector2 pivot = Text::GetTextAnchorPivot(m_TextComponent->alignment());
    const Vector2 reference(rect.xMin() + (rect.xMax() - rect.xMin()) * pivot.x,
                            rect.yMin() + (rect.yMax() - rect.yMin()) * pivot.y);
    const Vector2 adjusted = m_TextComponent->PixelAdjustPoint(reference);
    Vector2 offset(adjusted.x - reference.x + size.x * pivot.x, adjusted.y - reference.y + size.y * pivot.y);
    // Only the sub-pixel part moves the caret.
    offset.x -= std::floor(0.5f + offset.x);
    // Adding 0.5 before the floor rounds to the nearest whole unit, so what remains lies from -0.5
    // up to but not including 0.5. An offset of 100.3 leaves 0.3, and 100.7 leaves -0.3.
    offset.y -= std::floor(0.5f + offset.y);
    if (!hasSelection())
        GenerateCursor(vbo, offset);
    else
        GenerateHighlight(vbo, offset);
}

void InputField::GenerateCursor(const Ref<VertexList>& vbo, const Vector2& roundingOffset) {
    if (!m_CaretVisible)
        return;
    if (m_CursorVerts == nullptr)
        CreateCursorVerts();
    const Ref<TextGenerator> generator = m_TextComponent->cachedTextGenerator();
    if (generator == nullptr)
        return;
    const float ppu = m_TextComponent->pixelsPerUnit();
    float height = float(m_TextComponent->fontSize());
    // Best fit may choose another size than the one set on the label. That size comes from the
    // generator in its pixels and is divided back to label units, the unit of the corners below.
    if (m_TextComponent->resizeTextForBestFit())
        height = float(generator->fontSizeUsedForBestFit()) / ppu;
    // The label's generator knows only the drawn window, so the caret is made relative to it:
    // caret 7 with a window starting at 5 reads entry 2. A caret left of the window is held at
    // entry 0.
    const int32_t index = std::max(0, m_CaretPosition + CompositionLength() - m_DrawStart);
    const Layout layout(generator);
    Vector2 start(0, 0);
    // An index equal to the visible count is allowed, since it stands for the caret after the last
    // drawn character. Beyond that the layout is older than the caret, and the start stays at (0,
    // 0).
    if (layout.Visible() >= index || index == 0) {
        const UICharInfo c = layout.Character(index);
        start = Vector2(c.cursorPos.x, c.cursorPos.y);
    }
    // Generator pixels to label units (both axes: the label's vertices are scaled the same way).
    start.x /= ppu;
    start.y /= ppu;
    const Rect rect = m_TextComponent->rectTransform()->rect();
    // Text that fills the label would put the caret past its right edge; it is held at the edge
    // instead.
    if (start.x > rect.xMax())
        start.x = rect.xMax();
    // The cursor position is the top of the line, so the quad hangs down from it by the height and
    // is one label unit wide.
    const Vector2 corners[4] = {Vector2(start.x, start.y - height), Vector2(start.x + 1, start.y - height),
                                Vector2(start.x + 1, start.y), Vector2(start.x, start.y)};
    const bool addOffset = roundingOffset.x != 0 || roundingOffset.y != 0;
    for (int32_t i = 0; i < 4; ++i) {
        // Only the position is rewritten; the colour and texture coordinate set by
        // CreateCursorVerts remain from one update to the next.
        UIVertex& vertex = (*m_CursorVerts)[i];
        vertex.position = Vector3f(corners[i].x, corners[i].y, 0.0f);
        if (addOffset) {
            vertex.position.x += roundingOffset.x;
            vertex.position.y += roundingOffset.y;
        }
        vbo->Add(vertex);
    }
    Input::set_compositionCursorPos(Vector2(start.x, float(Screen::height()) - start.y));
}

// Made once: the caret keeps the label colour it had when it was first drawn.
void InputField::CreateCursorVerts() {
    m_CursorVerts = new System::Array<UIVertex>(4);
    for (int32_t i = 0; i < 4; ++i) {
        UIVertex vertex = SimpleVert();
        vertex.color = To32(m_TextComponent->color());
        vertex.uv0 = Vector2f(0, 0);
        (*m_CursorVerts)[i] = vertex;
    }
}

float InputField::SumLineHeights(int32_t count, const Ref<TextGenerator>& generator) {
    const Layout layout(generator);
    float sum = 0.0f;
    // A count beyond the layout sums the lines that exist. The heights are in generator pixels,
    // not yet divided by the label's pixels per unit.
    for (int32_t i = 0; i < count && i < layout.LineCount(); ++i)
        sum += float(layout.Line(i).height);
    return sum;
}

void InputField::GenerateHighlight(const Ref<VertexList>& vbo, const Vector2& roundingOffset) {
    const int32_t composition = CompositionLength();
    // Both ends are made relative to the drawn window and held at 0, so a selection that begins
    // left of it is drawn from the first shown character. With the window at 5, anchor 2 and focus
    // 9 give start 0 and end 4, so the last highlighted character is 3. The swap below handles
    // selections made backwards.
    int32_t start = std::max(0, m_CaretPosition + composition - m_DrawStart);
    int32_t end = std::max(0, m_CaretSelectPosition + composition - m_DrawStart);
    if (start > end)
        std::swap(start, end);
    const int32_t last = end - 1;
    const Ref<TextGenerator> generator = m_TextComponent->cachedTextGenerator();
    if (generator == nullptr)
        return;
    const Layout layout(generator);
    const float ppu = m_TextComponent->pixelsPerUnit();
    int32_t currentLine = DetermineCharacterLine(start, generator);
    float height = float(m_TextComponent->fontSize());
    if (m_TextComponent->resizeTextForBestFit())
        height = float(generator->fontSizeUsedForBestFit()) / ppu;
    // Each assignment overrides the one before: the first line's height in the field's own layout
    // replaces the font size, and with best fit the size chosen in that layout replaces both.
    if (m_InputTextCache != nullptr && m_InputTextCache->lineCount() > 0)
        height = float(Layout(m_InputTextCache).Line(0).height);
    if (m_TextComponent->resizeTextForBestFit() && m_InputTextCache != nullptr)
        height = float(m_InputTextCache->fontSizeUsedForBestFit());
    int32_t lineEnd = GetLineEndPosition(generator, currentLine);
    UIVertex vertex = SimpleVert();
    vertex.uv0 = Vector2f(0, 0);
    vertex.color = To32(m_SelectionColor);
    const Rect rect = m_TextComponent->rectTransform()->rect();
    // One quad per laid-out line the selection touches.
    for (int32_t c = start; c <= last && c < layout.Visible(); ++c) {
        // A quad is closed at a line's last character or at the selection's last. With lines
        // covering 0 to 5 and 6 to 10 and a selection of 3 to 8, the loop emits 3 to 5 when it
        // reaches 5, moves the start to 6, and emits 6 to 8 when it reaches 8.
        if (c + 1 != lineEnd && c != last)
            continue;
        const UICharInfo first = layout.Character(start), final = layout.Character(c);
        const Vector2 topLeft(first.cursorPos.x / ppu, first.cursorPos.y / ppu);
        Vector2 bottomRight((final.cursorPos.x + final.charWidth) / ppu, topLeft.y - height / ppu);
        // A right edge that falls outside the label on either side is drawn at the label's right
        // edge, so the highlight never leaves the rectangle on the right.
        if (bottomRight.x > rect.xMax() || bottomRight.x < rect.xMin())
            bottomRight.x = rect.xMax();
        const Vector2 corners[4] = {Vector2(topLeft.x, bottomRight.y), Vector2(bottomRight.x, bottomRight.y),
                                    Vector2(bottomRight.x, topLeft.y), Vector2(topLeft.x, topLeft.y)};
        AddQuad(vbo, vertex, corners, roundingOffset, true);
        start = c + 1;
        ++currentLine;
        lineEnd = GetLineEndPosition(generator, currentLine);
    }
}

// --- Caret blink -------------------------------------------------------------------------------------------------

void InputField::SetCaretVisible() {
    if (!m_AllowInput)
        return;
    m_CaretVisible = true;
    // Restarting the period here keeps the caret solid while typing: each label update begins a
    // new visible half.
    m_BlinkStartTime = Time::unscaledTime();
    SetCaretActive();
}

void InputField::SetCaretActive() {
    if (!m_AllowInput)
        return;
    if (m_CaretBlinkRate > 0.0f) {
        // The handle guards against a second coroutine. CaretBlink clears it when it ends, which
        // is what allows a later call to start a new one.
        if (m_BlinkCoroutine == nullptr)
            m_BlinkCoroutine = StartCoroutine(CaretBlink());
    } else {
        m_CaretVisible = true;
    }
}

IEnumerator InputField::CaretBlink() {
    m_CaretVisible = true;
    co_yield nullptr;
    // Losing focus or a rate of 0 ends the blink. The rate is checked again before each pass
    // because it can change while the coroutine waits, and the division below needs it to be
    // positive.
    while (m_AllowInput && m_CaretBlinkRate > 0.0f) {
        // Visible for the first half of every period; the period restarts with each label update.
        const float period = 1.0f / m_CaretBlinkRate;
        // At the default rate of 1.7 the period is about 0.59 s, with the caret shown for the
        // first 0.29 s. At 0.4 s after the start it is hidden; at 0.7 s the remainder is 0.11 s
        // and it is shown again.
        const bool visible = std::fmod(Time::unscaledTime() - m_BlinkStartTime, period) < period * 0.5f;
        if (m_CaretVisible != visible) {
            m_CaretVisible = visible;
            // Only a flip rebuilds the geometry, and it does so directly: the label's text and
            // layout have not changed.
            UpdateGeometry();
        }
        co_yield nullptr;
    }
    m_BlinkCoroutine = nullptr;
}

// --- Pointer input ------------------------------------------------------------------------------------------------

bool InputField::MayDrag(const Ref<EventSystems::PointerEventData>& eventData) {
    // The gate for all four press and drag handlers. It establishes that the event and the label
    // are not null, which their bodies rely on, and it refuses while the shared keyboard is open,
    // whichever field opened it.
    return IsActive() && IsInteractable() && eventData != nullptr &&
           eventData->button == EventSystems::PointerEventData::InputButton::Left && m_TextComponent &&
           s_Keyboard == nullptr;
}

Vector2 InputField::ScreenToLocal(const Vector2& screen) {
    Obj<Canvas> canvas = m_TextComponent->canvas();
    if (!canvas)
        return screen;
    Obj<Transform> label = m_TextComponent->transform();
    Vector3 position(0, 0, 0);
    if (canvas->renderMode() == RenderMode::ScreenSpaceOverlay) {
        // On an overlay canvas screen pixels are world units, so the point can be transformed
        // directly.
        position = label->InverseTransformPoint(Vector3(screen.x, screen.y, 0));
    } else if (Obj<Camera> camera = canvas->worldCamera()) {
        // With a camera, the screen point is a ray; where it meets the label's plane is the
        // pressed point. A canvas in another mode without a camera leaves the position at (0, 0).
        const Ray ray = camera->ScreenPointToRay(Vector3(screen.x, screen.y, 0));
        const Plane plane(label->forward(), label->position());
        float distance = 0;
        plane.Raycast(ray, distance);
        position = label->InverseTransformPoint(ray.GetPoint(distance));
    }
    return Vector2(position.x, position.y);
}

int32_t InputField::GetUnclampedCharacterLineFromPosition(const Vector2& pos, const Ref<TextGenerator>& generator) {
    // A single-line field ignores the vertical position, so a press above or below its text still
    // picks a character by x.
    if (!multiLine())
        return 0;
    const Layout layout(generator);
    const float ppu = m_TextComponent->pixelsPerUnit();
    float top = m_TextComponent->rectTransform()->rect().yMax();
    if (pos.y > top)
        return -1;
    for (int32_t i = 0; i < layout.LineCount(); ++i) {
        const float lineHeight = float(layout.Line(i).height) / ppu;
        if (pos.y <= top && pos.y > top - lineHeight)
            return i;
        top -= lineHeight;
    }
    return layout.LineCount();
}

int32_t InputField::GetCharacterIndexFromPosition(const Vector2& pos) {
    const Ref<TextGenerator> generator = m_TextComponent->cachedTextGenerator();
    const Layout layout(generator);
    // The result counts from the start of the drawn window, so callers add m_DrawStart to get a
    // position in the text.
    if (layout.LineCount() == 0)
        return 0;
    const int32_t line = GetUnclampedCharacterLineFromPosition(pos, generator);
    if (line < 0)
        return 0;
    if (line >= layout.LineCount())
        return layout.Visible();
    const float ppu = m_TextComponent->pixelsPerUnit();
    const int32_t end = GetLineEndPosition(generator, line);
    for (int32_t i = layout.Line(line).startCharIdx; i < end && i < layout.Visible(); ++i) {
        const UICharInfo c = layout.Character(i);
        // For a character at x 10 with width 8, a press at 13 is 3 from the left edge and 5 from
        // the right, so its index is returned; a press at 15 goes on to the next character. A
        // press left of the line returns the line's first character.
        const float caretX = c.cursorPos.x / ppu;
        // In the character's left half: the caret goes before it.
        if (pos.x - caretX < caretX + c.charWidth / ppu - pos.x)
            return i;
    }
    return end;
}

void InputField::OnPointerDown(const Ref<EventSystems::PointerEventData>& eventData) {
    if (!MayDrag(eventData))
        return;
    if (Obj<EventSystems::EventSystem> system = EventSystems::EventSystem::current())
        system->SetSelectedGameObject(gameObject(), eventData);
    // Read before the base class handles the press, to separate a press that gives focus from one
    // on a field already being edited. Only the latter places the caret below.
    const bool hadFocus = m_AllowInput;
    Selectable::OnPointerDown(eventData);
    // With an on-screen keyboard a press only asks for focus. It returns before placing the caret,
    // updating the label or marking the event as used.
    if (TouchKeyboardSupported() && (s_Keyboard == nullptr || !s_Keyboard->active())) {
        OnSelect(eventData);
        return;
    }
    if (hadFocus) {
        const Vector2 local = ScreenToLocal(eventData->position);
        const int32_t index = GetCharacterIndexFromPosition(local) + m_DrawStart;
        // Setting both ends together drops any selection and gives a following drag its anchor.
        // The clamp covers a hit on a label layout older than the text.
        m_CaretPosition = m_CaretSelectPosition = ClampPos(index);
    }
    UpdateLabel();
    eventData->Use();
}

void InputField::OnBeginDrag(const Ref<EventSystems::PointerEventData>& eventData) {
    if (MayDrag(eventData))
        m_UpdateDrag = true;
}

void InputField::OnEndDrag(const Ref<EventSystems::PointerEventData>& eventData) {
    // The outside-drag coroutine tests this flag after each wait, so it stops at its next wake-up
    // rather than at once.
    if (MayDrag(eventData))
        m_UpdateDrag = false;
}

void InputField::OnDrag(const Ref<EventSystems::PointerEventData>& eventData) {
    if (!MayDrag(eventData))
        return;
    Obj<RectTransform> label = m_TextComponent->rectTransform();
    Vector2 local;
    RectTransformUtility::ScreenPointToLocalPointInRectangle(label, eventData->position, eventData->pressEventCamera(),
                                                             local);
    // Only the focus end moves; the anchor stays where the press put it, which is what makes the
    // drag a selection. The label's text is unchanged, so redrawing the highlight is enough.
    m_CaretSelectPosition = ClampPos(GetCharacterIndexFromPosition(local) + m_DrawStart);
    MarkGeometryAsDirty();
    m_DragPositionOutOfBounds =
        !RectTransformUtility::RectangleContainsScreenPoint(label, eventData->position, eventData->pressEventCamera());
    // Many drag events can arrive while the pointer is outside; the handle keeps them from
    // starting more than one coroutine. An event back inside clears the flag, and the running one
    // ends by itself.
    if (m_DragPositionOutOfBounds && m_DragCoroutine == nullptr)
        m_DragCoroutine = StartCoroutine(MouseDragOutsideRect(eventData));
    eventData->Use();
}

IEnumerator InputField::MouseDragOutsideRect(Ref<EventSystems::PointerEventData> eventData) {
    while (m_UpdateDrag && m_DragPositionOutOfBounds) {
        Obj<RectTransform> label = m_TextComponent->rectTransform();
        Vector2 local;
        RectTransformUtility::ScreenPointToLocalPointInRectangle(label, eventData->position,
                                                                 eventData->pressEventCamera(), local);
        const Rect rect = label->rect();
        // Multi-line fields scroll only by lines and single-line fields only by characters. The
        // first argument of each move is the shift flag, so the selection is extended instead of
        // dropped. A pointer outside in the other direction moves nothing, but the loop keeps
        // waiting.
        if (multiLine()) {
            if (local.y > rect.yMax())
                MoveUp(true, true);
            else if (local.y < rect.yMin())
                MoveDown(true, true);
        } else {
            if (local.x < rect.xMin())
                MoveLeft(true, false);
            else if (local.x > rect.xMax())
                MoveRight(true, false);
        }
        // Recomputes the window around the moved focus, which scrolls the label. It must come
        // before the wait, so that each step shows at once: about 10 lines or 20 characters a
        // second with the waits of 0.1 s and 0.05 s.
        UpdateLabel();
        co_yield WaitForSeconds(multiLine() ? InputField::kVScrollSpeed : InputField::kHScrollSpeed);
    }
    m_DragCoroutine = nullptr;
}

// The first Pressed state goes through unchanged and sets the flag; from the next call on,
// whatever state is asked for becomes Highlighted for as long as the flag is set.
void InputField::DoStateTransition(SelectionState state, bool instant) {
    // Once pressed while focused, the field shows Highlighted until the edit ends.
    if (m_HasDoneFocusTransition)
        state = SelectionState::Highlighted;
    else if (state == SelectionState::Pressed)
        m_HasDoneFocusTransition = true;
    Selectable::DoStateTransition(state, instant);
}

} // namespace TavroEngine::UI
