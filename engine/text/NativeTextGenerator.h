#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math/Vector2.h"
#include "engine/text/TextLayout.h"

// What scripts read back per character (cursor position, width) and per line (start, height).
struct UICharInfo {
    Vector2f cursorPos;
    float charWidth = 0.0f;
};
struct UILineInfo {
    int32_t startCharIdx = 0;
    int32_t height = 0;
};
static_assert(sizeof(UICharInfo) == 12 && sizeof(UILineInfo) == 8, "shared byte for byte with scripts");

struct TextGenerationSettings {
    std::string text; // UTF-8
    Font* font = nullptr;
    ColorRGBA32 color{255, 255, 255, 255};
    int fontSize = 0;
    float scaleFactor = 1.0f;
    float lineSpacing = 1.0f;
    int fontStyle = 0;
    bool richText = false;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 0;
    int resizeTextMaxSize = 0;
    int verticalOverflow = 0;   // 0 truncate, 1 overflow
    int horizontalOverflow = 0; // 0 wrap, 1 overflow
    bool updateBounds = false;
    int anchor = 0; // 0 upper left ... 8 lower right
    Vector2f extents;
    Vector2f pivot;
    bool generateOutOfBounds = false;
};

// The engine side of one script text generator: lays text out into a box (optionally searching the largest size
// that fits), places it by anchor and pivot with y pointing up, and keeps vertices, characters and lines for the
// script to read. The arrays persist between populations. Main thread only (script calls).
class NativeTextGenerator {
public:
    void Populate(const TextGenerationSettings& settings);
    void ResetVertices(size_t textLength);
    void ResizeCharactersAndLines(size_t lineCount, size_t characterCount);

    bool IsValid() const { return m_Valid; }
    int GetVertexCount() const { return m_Valid ? m_VertexCount : 0; }
    int GetCharacterCount() const { return m_Valid ? int(m_Characters.size()) : 0; }
    int GetLineCount() const { return m_Valid ? int(m_Lines.size()) : 0; }
    float GetRectWidth() const { return m_RectWidth; }
    float GetRectHeight() const { return m_RectHeight; }
    int GetFontSizeUsedForBestFit() const { return m_FontSizeUsedForBestFit; }
    const std::vector<UIVertex>& GetVertices() const { return m_Vertices; }
    const std::vector<UICharInfo>& GetCharacters() const { return m_Characters; }
    const std::vector<UILineInfo>& GetLines() const { return m_Lines; }
    // The sizes best fit tried, in order (for diagnostics and tests).
    const std::vector<int>& GetTriedSizes() const { return m_TriedSizes; }

    static constexpr int kMaxSize = 1000;

private:
    std::vector<UIVertex> m_Vertices;
    std::vector<UICharInfo> m_Characters;
    std::vector<UILineInfo> m_Lines;
    bool m_Valid = false;
    float m_RectWidth = 0.0f;
    float m_RectHeight = 0.0f;
    int m_VertexCount = 0;
    int m_FontSizeUsedForBestFit = 0;
    std::vector<int> m_TriedSizes;
};
