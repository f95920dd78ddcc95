#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/text/FontTypes.h"

class Font;

// The script vertex of text (60 bytes): position, normal, colour, uv0, uv1, tangent. The layout writes position,
// colour and uv0 only.
struct UIVertex {
    Vector3f position;
    Vector3f normal{0.0f, 0.0f, -1.0f};
    ColorRGBA32 color{255, 255, 255, 255};
    Vector2f uv0;
    Vector2f uv1;
    float tangent[4] = {1.0f, 0.0f, 0.0f, -1.0f};
};
static_assert(sizeof(UIVertex) == 60, "UIVertex is shared byte for byte with scripts");

// Lays a UTF-16 text out with one font: a quad of four vertices per character slot (markup characters and line
// breaks included, so vertex numbers follow character indices), triangle lists per material (at most 8), cursor
// positions and advances per character, line starts and heights, and the bounds. Wrapping at spaces and tabs, tab
// stops, per-line alignment, kerning, baseline correction, pixel snapping and rich-text markup.
//
// Made, prepared, run once and destroyed within one generation call (the text-mesh cache, the script text
// generator); main thread only. Prepare puts every character into the font texture first, so no glyph is
// rasterised in the middle of a layout.
// One material's index list. It grows on the heap, or writes into storage its caller lent it (UseStorage: empty,
// not owned), moving to the heap should the storage run out.
class TextIndexList {
public:
    void UseStorage(uint16_t* storage, size_t capacity) {
        m_Heap.clear();
        m_Storage = storage;
        m_Capacity = capacity;
        m_Size = 0;
    }
    void push_back(uint16_t index) {
        if (m_Storage != nullptr) {
            if (m_Size < m_Capacity) {
                m_Storage[m_Size++] = index;
                return;
            }
            m_Heap.assign(m_Storage, m_Storage + m_Size);
            m_Storage = nullptr;
        }
        m_Heap.push_back(index);
    }
    const uint16_t* data() const { return m_Storage != nullptr ? m_Storage : m_Heap.data(); }
    size_t size() const { return m_Storage != nullptr ? m_Size : m_Heap.size(); }
    bool empty() const { return size() == 0; }
    const uint16_t* begin() const { return data(); }
    const uint16_t* end() const { return data() + size(); }
    bool UsesStorage(const uint16_t* storage) const { return m_Storage != nullptr && m_Storage == storage; }
    std::vector<uint16_t> ToVector() const { return std::vector<uint16_t>(data(), data() + size()); }

private:
    uint16_t* m_Storage = nullptr;
    size_t m_Capacity = 0;
    size_t m_Size = 0;
    std::vector<uint16_t> m_Heap;
};

class TextLayout {
public:
    TextLayout(const UTF16String& text, Font& font, ColorRGBA32 color, int fontSize, float scaleFactor,
               Vector2f extents, bool richText, int fontStyle, float lineSpacing, int alignment, int tabSize,
               bool pixelCorrect, float sizeRatio, bool generateOutOfBounds, std::vector<UIVertex>& vertices);

    bool Prepare();
    bool Layout();
    Rectf GetBounds() const;

    static constexpr int kMaxMaterials = 8;
    static constexpr int kMaxCharacters = 16382;
    // Sizes markup may ask for are bounded, so no text can make the rasteriser allocate a huge glyph.
    static constexpr int kMaxMarkupSize = 1000;

    // Outputs.
    int GetCharacterCount() const { return m_CharacterCount; }
    int GetVertexCount() const { return m_WritePosition; }
    int GetMaterialCount() const { return m_MaterialCount; }
    const TextIndexList& GetIndices(int material) const { return m_Indices[material]; }
    // A caller may lend a list its storage before Layout (the text mesh's stack storage for material 0).
    TextIndexList& GetIndicesForWriting(int material) { return m_Indices[material]; }
    const std::vector<Vector2f>& GetCursorPositions() const { return m_CursorPositions; }
    const std::vector<float>& GetAdvances() const { return m_Advances; }
    const std::vector<int>& GetLineStarts() const { return m_LineStarts; }
    const std::vector<float>& GetLineHeights() const { return m_LineHeights; }
    float GetFinalCursorY() const { return m_Cursor.y; }
    float GetMaxWidth() const { return m_MaxWidth; }
    bool Fits() const { return m_Fits; }
    float GetBaseLineHeight() const { return m_BaseLineHeight; }
    // The line height of the last slot the layout reached (the base line height when it ran to the end).
    float GetEndLineHeight() const { return m_LineHeight; }
    int GetPixelSize() const { return m_PixelSize; }
    const std::vector<TextFormatChange>& GetFormatChanges() const { return m_Changes; }

private:
    float Snap(float value) const;
    void ApplyChangesAt(int& i);
    void WriteEmptyQuad();
    void PushIndices(int material, int slot);
    bool Glyph(int i, char16_t c);
    void Space(int i);
    bool Tab(int i);
    bool LineBreak(int i);
    void ResetLine(int i);
    void AlignLine(float width, int first, int count);
    float BaselineOffset(float lineHeight) const;
    void OffsetCharacters(float dx, float dy, int first, int count, bool withCursors);
    float MaxLineHeightAt(int first, int lastInclusive) const;
    void InlineQuad(int slot, const TextFormatChange& change);

    std::vector<TextFormatChange> m_Changes;
    TextIndexList m_Indices[kMaxMaterials];
    std::vector<UIVertex>& m_Vertices;
    Font& m_Font;
    int m_PixelSize;
    float m_ScaleFactor;
    UTF16String m_Text;
    int m_Alignment;
    Vector2f m_Extents;
    bool m_RichText;
    bool m_PixelCorrect;
    int m_FontStyle;
    int m_TabSize;
    int m_TabWidth = 0;
    float m_LineSpacing;
    float m_SizeRatio;
    bool m_GenerateOutOfBounds;

    size_t m_NextChange = 0;
    int m_PreviousGlyph = -1;
    int m_WordStart = 0;
    int m_LineStart = 0;
    int m_CharacterCount = 0;
    int m_MaterialCount = 1;
    float m_LineHeight = 0.0f;
    float m_LineWidth = 0.0f;
    float m_WordWidth = 0.0f;
    float m_BreakX = 0.0f;
    float m_WordX = 0.0f;
    float m_PendingSpaceWidth = 0.0f;
    int m_PendingSpaceCount = 0;
    float m_MaxWidth = 0.0f;
    Vector3f m_Cursor;
    TextFormatStack m_Stack;
    float m_BaseLineHeight = 0.0f;
    std::vector<float> m_LineHeightAt;
    bool m_Fits = true;
    std::vector<Vector2f> m_CursorPositions;
    std::vector<int> m_LineStarts;
    std::vector<float> m_LineHeights;
    std::vector<float> m_Advances;
    int m_WritePosition = 0; // in vertices
};
