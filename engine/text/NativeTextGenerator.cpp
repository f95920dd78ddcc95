/*
 * Turns a text and its settings into placed vertices, cursor positions and line records for a
 * script to read back. Populate lays the text out once, or with best fit several times while it
 * bisects the size range, then shifts the last layout by anchor and pivot and flips y to point up.
 * The getters' counts stay 0 until m_Valid is set at the very end.
 */
#include "engine/text/NativeTextGenerator.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/text/Font.h"

namespace {

int ScaledSize(int size, float scaleFactor) {
    // Sizes are bounded to 0..1000 here, so every later product and conversion stays defined.
    const double v = std::floor(double(float(size) * scaleFactor));
    // NaN is the one value unequal to itself; it must be caught before the conversion to int,
    // which is undefined for it.
    if (!(v == v) || v < 0.0)
        return 0;
    return int(std::min(v, double(NativeTextGenerator::kMaxSize)));
}

float Near(float v) {
    return std::floor(v + 0.5f);
}

} // namespace

void NativeTextGenerator::ResetVertices(size_t textLength) {
    // Four vertices per character and one spare quad. Populate passes the length in UTF-8 bytes,
    // which for valid text is never below the UTF-16 count: one three-byte kanji gets 16 vertices.
    m_Vertices.resize(4 * (textLength + 1));
}

void NativeTextGenerator::ResizeCharactersAndLines(size_t lineCount, size_t characterCount) {
    m_Lines.resize(lineCount);
    m_Characters.resize(characterCount);
}

void NativeTextGenerator::Populate(const TextGenerationSettings& s) {
    m_Valid = false;
    m_TriedSizes.clear();
    if (s.font == nullptr)
        return;
    Font& font = *s.font;
    // Taking the larger value keeps the search range from being inverted when the maximum is set
    // below the minimum.
    const int maxSize = std::max(s.resizeTextMinSize, s.resizeTextMaxSize);
    const int anchor = s.anchor;
    const int alignment = (anchor >= 0 && anchor <= 8) ? anchor % 3 : 0;
    const float boxWidth = s.extents.x * s.scaleFactor + 0.0001f;
    const float boxHeight = s.extents.y * s.scaleFactor + 0.0001f;
    const Vector2f layoutExtents(s.horizontalOverflow == 1 ? 3.4028235e38f : boxWidth,
                                 s.verticalOverflow == 1 ? 3.4028235e38f : boxHeight);
    int startSize = ScaledSize(s.fontSize, s.scaleFactor);
    int low = ScaledSize(s.resizeTextMinSize, s.scaleFactor);
    int high = ScaledSize(maxSize, s.scaleFactor);
    const int minimumScaled = low;
    if (s.resizeTextForBestFit) {
        startSize = std::min(startSize, high);
        startSize = std::max(startSize, low);
    }
    ResetVertices(s.text.size());
    UTF16String text;
    text.InitFromUTF8(s.text.data(), s.text.size());

    int current = startSize;
    float ratio = 1.0f;
    int lastFitting = startSize;
    bool converged = false;
    // Best fit with a start size of 0 has no ratio to scale by: it lays out once at the font's own size.
    const bool bestFit = s.resizeTextForBestFit && startSize > 0;
    std::unique_ptr<TextLayout> layout;
    for (;;) {
        m_TriedSizes.push_back(current);
        layout = std::make_unique<TextLayout>(text, font, s.color, startSize, s.scaleFactor, layoutExtents,
                                              s.richText, s.fontStyle, s.lineSpacing, alignment, 4, true, ratio,
                                              s.generateOutOfBounds, m_Vertices);
        bool fits = layout->Prepare();
        if (fits)
            fits = layout->Layout();
        if (!bestFit || converged)
            break;
        if (fits) {
            low = current;
            lastFitting = current;
        } else {
            high = current - 1;
        }
        if (high < low)
            high = low = minimumScaled;
        ResetVertices(s.text.size());
        if (low != high) {
            // Rounding up makes each step move: between 23 and 24, rounding down would try 23
            // forever. With a range of 10 to 40, a start of 14 and 24 as the largest size that
            // fits, the passes are 14, 27, 20, 23, 25, 24 and a final 24.
            current = low + int(std::ceil(double(high - low) / 2.0));
        } else {
            current = lastFitting;
            converged = true;
        }
        ratio = float(current) / float(startSize);
    }

    m_FontSizeUsedForBestFit = current;
    int placedAnchor = anchor;
    // Text taller than the box moves to the top row of the same column (7 becomes 1), so it runs
    // over at the bottom only.
    if (layout->GetEndLineHeight() > layoutExtents.y && anchor >= 3 && anchor <= 8)
        placedAnchor = anchor % 3;
    const Rectf bounds = layout->GetBounds();
    m_RectWidth = (s.horizontalOverflow == 1 && s.updateBounds) ? bounds.width : boxWidth;
    m_RectHeight = (s.verticalOverflow == 1 && s.updateBounds) ? bounds.height : boxHeight;
    const float w = m_RectWidth, h = m_RectHeight;
    const float slack = h - bounds.height;
    float offsetX = -w * s.pivot.x;
    // Pivot y counts from the bottom, layout y from the top: height 100 and pivot 0.5 give -50,
    // and the flip below then puts the top edge at 50 and the bottom at -50.
    float offsetY = -h * (1.0f - s.pivot.y);
    if (placedAnchor >= 0 && placedAnchor <= 8) {
        // Columns shift by a share of the whole width, rows by a share of the leftover height; the
        // layout was told the column but not the row.
        const int column = placedAnchor % 3, row = placedAnchor / 3;
        offsetX += column == 0 ? 0.0f : column == 1 ? Near(w * 0.5f) : Near(w);
        offsetY += row == 0 ? 0.0f : row == 1 ? Near(slack * 0.5f) : Near(slack);
    }
    const int written = std::min<int>(layout->GetVertexCount(), int(m_Vertices.size()));
    for (int k = 0; k < written; ++k) {
        m_Vertices[size_t(k)].position.x += offsetX;
        m_Vertices[size_t(k)].position.y = -(m_Vertices[size_t(k)].position.y + offsetY);
    }
    const int characterCount = layout->GetCharacterCount();
    ResizeCharactersAndLines(layout->GetLineStarts().size(), size_t(characterCount) + 1);
    const auto& cursors = layout->GetCursorPositions();
    const auto& advances = layout->GetAdvances();
    for (size_t k = 0; k < m_Characters.size(); ++k) {
        const Vector2f c = k < cursors.size() ? cursors[k] : Vector2f();
        m_Characters[k].cursorPos = Vector2f(c.x + offsetX, -(c.y + offsetY));
        m_Characters[k].charWidth = k < advances.size() ? advances[k] : 0.0f;
    }
    for (size_t k = 0; k < m_Lines.size(); ++k) {
        m_Lines[k].startCharIdx = layout->GetLineStarts()[k];
        const float lh = layout->GetLineHeights()[k];
        // The range test also turns NaN into 0 and keeps the conversion defined; other heights
        // lose their fraction.
        m_Lines[k].height = (lh > -2147483648.0f && lh < 2147483647.0f) ? int32_t(lh) : 0;
    }
    m_VertexCount = written;
    m_Vertices.resize(size_t(written));
    m_Valid = true;
}
