#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/Vector2.h"
#include "engine/text/FontTypes.h"

class Font;
class Mesh;
class TextLayout;
struct UIVertex;
struct VertexChannelBindings;

// The per-frame cache of laid-out texts. GUI styles and GUI text elements draw the same texts frame after frame:
// for each distinct text, font and settings the cache keeps one layout as a Mesh with one sub-mesh per material,
// the bounds and the cursor positions. Entries unused for more than five frames are dropped once per frame
// (GarbageCollect, from the player loop); every entry is dropped when a font texture is rebuilt (FlushAll), since
// the texture coordinates changed. An entry returned by Get stays valid until the next collection or flush: use it
// at once. Main thread only.
class TextMeshGenerator {
public:
    static TextMeshGenerator& Get(const UTF16String& text, Font* font, int anchor, int alignment, float wrapWidth,
                                  float tabSize, float lineSpacing, bool richText, bool pixelCorrect,
                                  ColorRGBA32 color, int fontSize, int fontStyle);
    static Vector2f GetTextOrigin(const TextMeshGenerator& entry, const Rectf& rect);
    static Vector2f GetCursorPosition(const TextMeshGenerator& entry, const Rectf& rect, int index);
    // Draws the cached mesh through the device's dynamic vertex buffer and marks the entry used.
    static void Render(TextMeshGenerator& entry, const VertexChannelBindings& channels);
    static void GarbageCollect();
    static void FlushAll();
    static size_t GetCacheSize();
    // Module set-up: installs the per-frame collection and the font frame in the player's hooks.
    static void InstallPlayerHooks();

    const Rectf& GetBounds() const { return m_Bounds; }
    // The laid-out text as drawn: position, colour and uv0 per vertex (24 bytes, one stream), one 16-bit triangle
    // list per material. Callers read it to place the text before Render. Null once the mesh is destroyed (a
    // shutdown may destroy every object before the cache is flushed).
    Mesh* GetMesh() const;
    const std::vector<Vector2f>& GetCursorPositions() const { return m_CursorPositions; }
    int GetAnchor() const { return m_Anchor; }
    int GetAlignment() const { return m_Alignment; }
    int GetLastUsedFrame() const { return m_LastUsedFrame; }

    ~TextMeshGenerator();

private:
    TextMeshGenerator() = default;
    void Generate();
    // Fills the mesh (made at the first generation, cleared at later ones) from the layout's vertices and index
    // lists; without a layout (no font) the mesh is left empty with one sub-mesh.
    void BuildMesh(const std::vector<UIVertex>& vertices, const TextLayout* layout);
    bool Matches(int fontID, int anchor, int alignment, float wrapWidth, float tabSize, float lineSpacing,
                 const UTF16String& text, int fontSize, int fontStyle, bool richText, bool pixelCorrect,
                 ColorRGBA32 color) const;

    float m_WrapWidth = 0.0f;
    int m_Anchor = 0;
    int m_Alignment = 0;
    float m_LineSpacing = 1.0f;
    float m_TabSize = 0.0f;
    bool m_RichText = false;
    int32_t m_FontID = 0;
    int m_FontSize = 0;
    int m_FontStyle = 0;
    ColorRGBA32 m_Color;
    bool m_PixelCorrect = false;
    Rectf m_Bounds;
    UTF16String m_Text;
    // Held by instance ID rather than by address, for the reason above.
    int32_t m_MeshID = 0;
    std::vector<Vector2f> m_CursorPositions;
    int m_LastUsedFrame = 0;
};
