/*
 * Places a text's characters as quads, breaks them into lines and measures the block, with y
 * growing from line to line. Prepare must run before Layout: it parses the markup, caches the
 * glyphs and sizes the arrays Layout indexes by character. Layout walks the slots once, applying
 * markup changes before it hands a character to the tab, space, break or glyph handler. A line is
 * built from x 0 and shifted for alignment and baseline only when it ends, so the handlers share
 * the line start, word start, pending spaces and widths. GetBounds reads what that walk left.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/log/Log.h"
#include "engine/text/Font.h"
#include "engine/text/FormatTags.h"

namespace {

// float to int toward zero, saturated (markup and settings may carry any value).
int TruncToInt(double value) {
    // NaN is the one value unequal to itself. It must be caught here, since it fails both range
    // tests below and converting it to int is undefined.
    if (!(value == value))
        return 0;
    if (value >= 2147483647.0)
        return INT_MAX;
    if (value <= -2147483648.0)
        return INT_MIN;
    return int(value);
}

} // namespace

// The vertices are held by reference, so the caller's vector must outlive the layout and be sized
// beforehand; its size limits how many characters Prepare accepts. The format stack starts as a
// placeholder because its base entry needs the pixel size worked out in the body.
TextLayout::TextLayout(const UTF16String& text, Font& font, ColorRGBA32 color, int fontSize, float scaleFactor,
                       Vector2f extents, bool richText, int fontStyle, float lineSpacing, int alignment, int tabSize,
                       bool pixelCorrect, float sizeRatio, bool generateOutOfBounds, std::vector<UIVertex>& vertices)
    : m_Vertices(vertices), m_Font(font), m_PixelSize(0), m_ScaleFactor(scaleFactor), m_Text(text),
      m_Alignment(alignment), m_Extents(extents), m_RichText(richText), m_PixelCorrect(pixelCorrect),
      m_FontStyle(fontStyle), m_TabSize(tabSize), m_LineSpacing(lineSpacing), m_SizeRatio(sizeRatio),
      m_GenerateOutOfBounds(generateOutOfBounds), m_Stack(TextFormat()) {
    // Size 0 means the font's own size. The product is rounded to the nearest whole pixel: size 15
    // at ratio 1.5 gives 22.5, stored as 23.
    const int s = fontSize != 0 ? fontSize : font.GetFontSize();
    m_PixelSize = TruncToInt(std::floor(double(sizeRatio * float(s)) + 0.5));
    TextFormat base;
    base.style = fontStyle;
    base.color = color;
    base.size = m_PixelSize;
    m_Stack = TextFormatStack(base);
}

float TextLayout::Snap(float value) const {
    return m_PixelCorrect ? std::floor(value + 0.5f) : value;
}

bool TextLayout::Prepare() {
    if (m_RichText)
        ParseFormatTags(m_Text.data(), int(m_Text.size()), m_Changes);
    m_MaterialCount = 1;
    int smallest = INT_MAX;
    for (TextFormatChange& change : m_Changes) {
        if (change.flags & kFormatSize) {
            const double wanted = change.size != 0 ? double(float(change.size) * m_ScaleFactor * m_SizeRatio)
                                                   : double(float(m_PixelSize) * m_ScaleFactor);
            // The clamped size is written back into the change, so caching the glyphs and laying
            // them out both use the same bounded value.
            change.size = std::clamp(TruncToInt(wanted), 0, kMaxMarkupSize);
            smallest = std::min(smallest, change.size);
        }
        if (change.flags & (kFormatMaterial | kFormatQuad)) {
            // The unsigned comparison also catches negative numbers, which turn into huge ones;
            // anything outside 0 to 7 would index past the index lists.
            if (uint32_t(change.material) >= uint32_t(kMaxMaterials)) {
                WarningString("Only 8 materials are allowed per TextMesh.");
                change.material = 0;
            }
            m_MaterialCount = std::max(m_MaterialCount, change.material + 1);
        }
    }
    // The base size takes part too, so the base line height belongs to the smallest size in use.
    // Larger text raises its own line through the per-slot heights.
    smallest = std::min(smallest, m_PixelSize);
    const char16_t space = u' ';
    // The space is cached on its own because its advance is measured below for the tab width, even
    // when the text holds no space.
    m_Font.CacheFontForText(&space, 1, m_PixelSize, m_FontStyle, {});
    m_Font.CacheFontForText(m_Text.data(), int(m_Text.size()), m_PixelSize, m_FontStyle, m_Changes);
    float spaceWidth = m_Font.GetCharacterAdvance(32, m_PixelSize, m_FontStyle);
    if (spaceWidth == 0.0f)
        spaceWidth = 4.0f;
    m_TabWidth = TruncToInt(double(float(m_TabSize) * spaceWidth));
    m_BaseLineHeight = Snap(m_Font.GetLineHeightForSize(smallest) * m_LineSpacing);
    m_LineHeight = m_BaseLineHeight;
    m_LineHeightAt.clear();
    m_Cursor = Vector3f();
    // Four vertices are kept back for the closing line break: 44 vertices leave room for 10
    // characters. With fewer than 8 vertices no character is laid out.
    const int64_t room = m_Vertices.size() >= 4 ? int64_t(m_Vertices.size() - 4) / 4 : 0;
    m_CharacterCount = int(std::min<int64_t>(int64_t(m_Text.size()), room));
    // Vertex numbers must fit 16-bit indices. With 16382 characters plus the closing slot the last
    // vertex is 65531; longer texts are cut to that count.
    if (4 + 4 * int64_t(m_CharacterCount) >= 65536)
        m_CharacterCount = kMaxCharacters;
    // Entries the layout skips (markup, tabs that do not break) read as zero.
    m_CursorPositions.assign(size_t(m_CharacterCount) + 1, Vector2f());
    m_Advances.assign(size_t(m_CharacterCount) + 1, 0.0f);
    m_WritePosition = 0;
    m_Fits = m_BaseLineHeight <= m_Extents.y;
    return m_Fits;
}

// Fills a slot that shows nothing with four corners on the cursor, which keeps vertex numbers in
// step with character indices. The write position stays put when the vertices have run out.
void TextLayout::WriteEmptyQuad() {
    if (size_t(m_WritePosition) + 4 > m_Vertices.size())
        return;
    for (int k = 0; k < 4; ++k) {
        UIVertex& v = m_Vertices[size_t(m_WritePosition) + k];
        v.position = m_Cursor;
        v.color = m_Stack.Top().color;
        v.uv0 = Vector2f();
    }
    m_WritePosition += 4;
}

void TextLayout::PushIndices(int material, int slot) {
    const int b = 4 * slot;
    TextIndexList& list = m_Indices[material];
    // Two triangles share the diagonal from corner 0 to corner 2. Slot 2 starts at vertex 8 and
    // yields 9, 10, 8, 10, 11, 8.
    for (int d : {1, 2, 0, 2, 3, 0})
        list.push_back(uint16_t(b + d));
}

void TextLayout::OffsetCharacters(float dx, float dy, int first, int count, bool withCursors) {
    for (int k = 0; k < count; ++k) {
        const size_t slot = size_t(first + k);
        for (int q = 0; q < 4; ++q) {
            const size_t v = slot * 4 + size_t(q);
            if (v < m_Vertices.size()) {
                m_Vertices[v].position.x += dx;
                m_Vertices[v].position.y += dy;
            }
        }
        if (withCursors && slot < m_CursorPositions.size()) {
            m_CursorPositions[slot].x += dx;
            m_CursorPositions[slot].y += dy;
        }
    }
}

// Both ends are inclusive. An empty range, such as a line whose first glyph already has to wrap,
// falls back to the entry at its start instead of reporting 0.
float TextLayout::MaxLineHeightAt(int first, int lastInclusive) const {
    float result = 0.0f;
    bool any = false;
    for (int k = std::max(first, 0); k <= lastInclusive && size_t(k) < m_LineHeightAt.size(); ++k) {
        result = any ? std::max(result, m_LineHeightAt[size_t(k)]) : m_LineHeightAt[size_t(k)];
        any = true;
    }
    if (!any && first >= 0 && size_t(first) < m_LineHeightAt.size())
        result = m_LineHeightAt[size_t(first)];
    return result;
}

float TextLayout::BaselineOffset(float lineHeight) const {
    if (m_Font.IsDynamic()) {
        // A font without size or line spacing has no baseline to correct (and nothing to divide by).
        if (m_Font.GetFontSize() == 0 || m_Font.GetLineSpacing() == 0.0f)
            return 0.0f;
        // The line spacing factor is divided out before the font is asked which size has this line
        // height. With ascent 12 and font size 16, a result of 32 moves the line by 12 * (2 - 1) =
        // 12.
        const float l = m_LineSpacing > 0.0f ? lineHeight / m_LineSpacing : lineHeight;
        const float s = m_Font.GetSizeForLineHeight(l);
        return Snap(m_Font.GetAscent() * (s / float(m_Font.GetFontSize()) - 1.0f));
    }
    return lineHeight - m_BaseLineHeight;
}

// Lines are built rightwards from x 0, so alignment pulls them back around that origin: a width of
// 100 shifts by -50 when centred and by -100 when right-aligned. Cursor positions move along with
// the vertices.
void TextLayout::AlignLine(float width, int first, int count) {
    float dx = 0.0f;
    if (m_Alignment == 1)
        dx = Snap(-width * 0.5f);
    else if (m_Alignment == 2)
        dx = -width;
    else
        return;
    OffsetCharacters(dx, 0.0f, first, count, true);
}

void TextLayout::ResetLine(int i) {
    m_LineHeight = m_BaseLineHeight;
    m_Cursor.x = 0.0f;
    m_LineWidth = 0.0f;
    m_PendingSpaceWidth = 0.0f;
    m_PendingSpaceCount = 0;
    m_WordStart = m_LineStart = i + 1;
}

// Draws over the empty quad already written for the last character of the markup, so it takes no
// slot of its own. The quad stands on the ascent line, and its width follows from the aspect:
// height 24 with a 0.5 by 0.25 texture area gives width 48.
void TextLayout::InlineQuad(int slot, const TextFormatChange& change) {
    const float ascent = m_Font.GetAscent();
    const int top = m_Stack.Top().size;
    const int s = top != 0 ? top : m_Font.GetFontSize();
    float h = ascent;
    if (m_Font.GetFontSize() != 0)
        h = ascent * float(s) / float(m_Font.GetFontSize());
    // A quad of height 0 has no aspect to keep: it takes no width.
    const float w = change.height != 0.0f ? h * change.width / change.height : 0.0f;
    const Vector3f c = m_Cursor;
    const size_t base = size_t(slot) * 4;
    if (base + 4 <= m_Vertices.size()) {
        const ColorRGBA32 color = m_Stack.Top().color;
        const float u = change.x, v = change.y, uw = change.width, vh = change.height;
        const Vector3f positions[4] = {{c.x, c.y + ascent - h, c.z}, {c.x + w, c.y + ascent - h, c.z},
                                       {c.x + w, c.y + ascent, c.z}, {c.x, c.y + ascent, c.z}};
        const Vector2f uvs[4] = {{u, v + vh}, {u + uw, v + vh}, {u + uw, v}, {u, v}};
        for (int q = 0; q < 4; ++q) {
            m_Vertices[base + q].position = positions[q];
            m_Vertices[base + q].uv0 = uvs[q];
            m_Vertices[base + q].color = color;
        }
    }
    m_Cursor.x += Snap(w);
    m_LineWidth = m_Cursor.x;
    m_LineHeight = std::max(m_LineHeight, w);
    PushIndices(m_Stack.Top().material, slot);
}

// Consumes the changes due at this position and moves the caller's index past their markup. Each
// consumed slot gets an empty quad and a height entry, and one more entry is added for the
// character that follows, so the handlers can read the height at their own index.
void TextLayout::ApplyChangesAt(int& i) {
    while (m_NextChange < m_Changes.size() && i >= m_Changes[m_NextChange].startPosition) {
        const TextFormatChange& change = m_Changes[m_NextChange];
        // Summed in 64 bits so that a long change cannot overflow the comparison with the
        // character count.
        const int64_t next = int64_t(i) + std::max(change.length, 0);
        if (next > m_CharacterCount) {
            // A change running past the text (a tag left open at its end): every position up to the closing line
            // break reads the current line height, so the break finds its entry.
            m_LineHeightAt.resize(std::max(m_LineHeightAt.size(), size_t(m_CharacterCount) + 1), m_LineHeight);
            i = m_CharacterCount;
            m_NextChange = m_Changes.size();
            return;
        }
        for (int k = 0; k < change.length; ++k) {
            WriteEmptyQuad();
            m_LineHeightAt.push_back(m_LineHeight);
        }
        i = int(next);
        // The change is applied before the inline quad is drawn, because the quad takes its size,
        // colour and material from the top of the stack.
        m_Stack.Apply(change);
        if ((change.flags & kFormatQuad) && !(change.flags & kFormatClosing) && i >= 1)
            InlineQuad(i - 1, change);
        ++m_NextChange;
    }
    m_LineHeightAt.push_back(Snap(m_Font.GetLineHeightForSize(m_Stack.Top().size) * m_LineSpacing));
}

bool TextLayout::Glyph(int i, char16_t c) {
    const TextFormat& format = m_Stack.Top();
    Rectf r, t;
    bool flipped = false;
    m_Font.GetCharacterRenderInfo(c, format.size, format.style, r, t, flipped);
    const float a = Snap(m_Font.GetCharacterAdvance(c, format.size, format.style));
    m_Advances[size_t(i)] = a;
    r = Rectf(Snap(r.x), Snap(r.y), Snap(r.width), Snap(r.height));

    const std::vector<KerningEntry>& kerning = m_Font.GetKerningValues();
    if (!kerning.empty() && m_PreviousGlyph >= 0) {
        const uint16_t first = uint16_t(m_PreviousGlyph), second = uint16_t(c);
        // The binary search relies on the pairs being sorted by first, then second character.
        auto it = std::lower_bound(kerning.begin(), kerning.end(), 0, [&](const KerningEntry& e, int) {
            return e.first != first ? e.first < first : e.second < second;
        });
        if (it != kerning.end() && it->first == first && it->second == second) {
            float k = it->amount;
            // Kerning is stored for the font's own size: an amount of -2 at size 16 becomes -4 at
            // pixel size 32. If either size is 0 the amount is used as it is.
            if (m_PixelSize != 0 && m_Font.GetFontSize() != 0)
                k = Snap(k * float(m_PixelSize) / float(m_Font.GetFontSize()));
            m_Cursor.x += k;
        }
    }

    const Vector3f cur = m_Cursor;
    const size_t base = size_t(m_WritePosition);
    if (base + 4 <= m_Vertices.size()) {
        UIVertex* q = &m_Vertices[base];
        q[0].position = {cur.x + r.x, cur.y - r.y, cur.z};
        q[1].position = {cur.x + r.x + r.width, cur.y - r.y, cur.z};
        q[2].position = {cur.x + r.x + r.width, cur.y - r.y - r.height, cur.z};
        q[3].position = {cur.x + r.x, cur.y - r.y - r.height, cur.z};
        q[1].uv0 = {t.x + t.width, t.y + t.height};
        q[3].uv0 = {t.x, t.y};
        // A flipped glyph lies in the texture with its axes exchanged. Corners 1 and 3 read the
        // same place either way, so only corners 0 and 2 swap.
        if (!flipped) {
            q[0].uv0 = {t.x, t.y + t.height};
            q[2].uv0 = {t.x + t.width, t.y};
        } else {
            q[0].uv0 = {t.x + t.width, t.y};
            q[2].uv0 = {t.x, t.y + t.height};
        }
        for (int k = 0; k < 4; ++k)
            q[k].color = format.color;
    }
    m_WritePosition += 4;
    PushIndices(format.material, i);
    m_LineHeight = std::max(m_LineHeight, m_LineHeightAt[size_t(i)]);

    // The glyph is written first and moved afterwards if it overflows. A width of 0 or less turns
    // wrapping off.
    if (m_Extents.x > 0.0f && m_Cursor.x + a > m_Extents.x) {
        // The line holds no space or tab to break at, so the word is split and this glyph becomes
        // the start of the next line.
        if (m_WordStart == m_LineStart) {
            m_WordStart = i;
            m_WordWidth = 0.0f;
            m_BreakX = m_WordX = m_Cursor.x;
        }
        float finished = MaxLineHeightAt(m_LineStart, m_WordStart - 1);
        const float newLineHeight = std::max(m_BaseLineHeight, MaxLineHeightAt(m_WordStart, i));
        bool stopping = false;
        if (m_Cursor.y + finished + newLineHeight > m_Extents.y) {
            m_Fits = false;
            if (!m_GenerateOutOfBounds) {
                // When the layout stops here, the unfinished word stays on this line instead of
                // moving down, so its characters count towards the line's height.
                stopping = true;
                if (m_WordStart <= i - 1)
                    finished = std::max(finished, MaxLineHeightAt(m_WordStart, i - 1));
            }
        }
        const float dy = BaselineOffset(finished);
        if (dy != 0.0f)
            OffsetCharacters(0.0f, dy, m_LineStart, (stopping ? i : m_WordStart) - m_LineStart, true);
        m_LineStarts.push_back(m_LineStart);
        m_LineHeights.push_back(finished);
        if (stopping) {
            // The glyph that did not fit gives its four vertices back. The rest of the line is
            // aligned without any spaces left at its end.
            m_WritePosition -= 4;
            AlignLine(m_Cursor.x - m_PendingSpaceWidth, m_LineStart, i - m_LineStart - m_PendingSpaceCount);
            m_MaxWidth = std::max(m_MaxWidth, m_Cursor.x);
            m_Cursor.y += finished;
            return false;
        }
        // The finished line is aligned by its width before the spaces. With advances of 10 and a
        // limit of 45, "ab cd" breaks at d: the first line is 20 wide, and "cd" moves left by 30,
        // putting c at 0 and d at 10.
        AlignLine(m_BreakX, m_LineStart, m_WordStart - m_LineStart);
        m_MaxWidth = std::max(m_MaxWidth, m_WordX);
        m_Cursor.y += finished;
        OffsetCharacters(-m_WordX, finished, m_WordStart, i - m_WordStart + 1, true);
        m_Cursor.x -= m_WordX;
        m_LineWidth = m_WordWidth;
        m_LineStart = m_WordStart;
        m_WordX = 0.0f;
        m_LineHeight = newLineHeight;
    }
    m_WordWidth += a;
    m_Cursor.x += a;
    // Spaces join the line width only once a glyph follows them, so trailing spaces do not push an
    // aligned line aside.
    m_LineWidth += a + m_PendingSpaceWidth;
    m_PendingSpaceWidth = 0.0f;
    m_PendingSpaceCount = 0;
    m_PreviousGlyph = c;
    return true;
}

void TextLayout::Space(int i) {
    WriteEmptyQuad();
    const float a = m_Font.GetCharacterAdvance(32, m_Stack.Top().size, m_Stack.Top().style);
    m_Advances[size_t(i)] = a;
    // Only the first space of a run records where the visible line ends; later ones leave that
    // mark alone. A space never wraps by itself, the next glyph does.
    if (m_PendingSpaceWidth == 0.0f)
        m_BreakX = m_Cursor.x;
    m_PendingSpaceWidth += a;
    m_PendingSpaceCount += 1;
    m_WordStart = i + 1;
    m_WordWidth = 0.0f;
    m_WordX = m_Cursor.x + a;
    m_Cursor.x += a;
}

// Closes the line including the break's own slot. False means that another line would not fit
// below this one; the caller decides whether that matters, as after the closing break no line
// follows.
bool TextLayout::LineBreak(int i) {
    WriteEmptyQuad();
    m_Advances[size_t(i)] = 0.0f;
    AlignLine(m_LineWidth, m_LineStart, i - m_LineStart + 1);
    const float dy = BaselineOffset(m_LineHeight);
    if (dy != 0.0f)
        OffsetCharacters(0.0f, dy, m_LineStart, i - m_LineStart + 1, true);
    m_LineStarts.push_back(m_LineStart);
    m_LineHeights.push_back(m_LineHeight);
    m_MaxWidth = std::max(m_MaxWidth, m_LineWidth);
    m_Cursor.y += m_LineHeight;
    if (m_Cursor.y + m_LineHeightAt[size_t(i)] > m_Extents.y) {
        if (m_GenerateOutOfBounds)
            ResetLine(i);
        return false;
    }
    ResetLine(i);
    return true;
}

bool TextLayout::Tab(int i) {
    if (m_PendingSpaceWidth == 0.0f)
        m_BreakX = m_Cursor.x;
    m_PendingSpaceWidth = 0.0f;
    m_PendingSpaceCount = 0;
    // With a tab width of 0 there are no stops: the tab stays where it is.
    const float stop = m_TabWidth > 0 ? float(m_TabWidth) * (std::floor(m_Cursor.x / float(m_TabWidth)) + 1.0f)
                                      : m_Cursor.x;
    // A tab whose stop lies beyond the width acts as a line break: its slot stays on the finished
    // line and the next character starts at x 0.
    if (m_Extents.x > 0.0f && stop > m_Extents.x) {
        WriteEmptyQuad();
        m_Advances[size_t(i)] = 0.0f;
        AlignLine(m_LineWidth, m_LineStart, i - m_LineStart + 1);
        const float dy = BaselineOffset(m_LineHeight);
        if (dy != 0.0f)
            OffsetCharacters(0.0f, dy, m_LineStart, i - m_LineStart + 1, true);
        m_LineStarts.push_back(m_LineStart);
        m_LineHeights.push_back(m_LineHeight);
        m_MaxWidth = std::max(m_MaxWidth, m_LineWidth);
        m_Cursor.y += m_LineHeight;
        if (m_Cursor.y + m_LineHeightAt[size_t(i)] > m_Extents.y) {
            m_Fits = false;
            if (!m_GenerateOutOfBounds)
                return false;
        }
        ResetLine(i);
        return true;
    }
    m_Cursor.x = stop;
    // The stop replaces the line width, which takes in any spaces before the tab; that is why the
    // pending ones were dropped above.
    m_LineWidth = stop;
    WriteEmptyQuad();
    m_WordStart = i + 1;
    m_WordWidth = 0.0f;
    m_WordX = m_Cursor.x;
    return true;
}

bool TextLayout::Layout() {
    int i = 0;
    for (;;) {
        ApplyChangesAt(i);
        // One slot past the last character a line break is supplied, so the last line is aligned
        // and recorded like the others.
        const char16_t c = i < m_CharacterCount ? m_Text[size_t(i)] : u'\n';
        // Stored before the character is handled, so that a later wrap or alignment shift moves
        // this entry together with its quad.
        m_CursorPositions[size_t(i)] = Vector2f(m_Cursor.x, m_Cursor.y);
        if (c == u'\t') {
            if (!Tab(i))
                return false;
        } else if (c == u' ') {
            Space(i);
        } else if (c == u'\n') {
            if (!LineBreak(i)) {
                // Running out of height at the closing break is no overflow, since nothing is left
                // to place; at an earlier break it is.
                m_Fits = m_Fits && i == m_CharacterCount;
                if (!m_GenerateOutOfBounds)
                    return m_Fits;
            }
        } else if (!Glyph(i, c)) {
            return false;
        }
        if (i < m_CharacterCount)
            ++i;
        else
            return m_Fits;
    }
}

// The x origin mirrors the shift AlignLine gave the lines: a widest line of 100 gives x -50 when
// centred and -100 when right-aligned. The height is the sum of the finished lines, so this is
// meaningful only after Layout.
Rectf TextLayout::GetBounds() const {
    const float w = m_MaxWidth;
    switch (m_Alignment) {
    case 0:
        return Rectf(0.0f, 0.0f, Snap(w), m_Cursor.y);
    case 1:
        return Rectf(-Snap(w * 0.5f), 0.0f, Snap(w), m_Cursor.y);
    case 2:
        return Rectf(-Snap(w), 0.0f, std::fabs(Snap(w)), m_Cursor.y);
    default:
        return Rectf(0.0f, 0.0f, 0.0f, m_Cursor.y);
    }
}
