#pragma once

// The 2D layer's bitmap-font text renderer, as far as the system layer's text objects use it: the one font of the
// layer (glyph data and sheet from the resource "Font/font24_x", drawn with the material of that name), laid out
// into a mesh of one quad per character at one world unit per pixel. Glyph data: a 16-byte header (em size, ascent,
// glyph count, sheet size), 256 index entries by a code unit's high byte, 12-byte glyph records (code, advance in
// 1/4096 of the size, sheet position from the top left, bearing, size), all little-endian. Text starts at the left
// margin; a line feed, or a glyph that would pass the box width minus the right margin (box width not 0), starts a
// new line one pitch lower; RIGHT/CENTER and BOTTOM/MIDDLE then move each line or the block inside the box, and the
// box (or the text's own extent where the box side is 0) is placed by its anchor. A character missing from the font
// is drawn as "?". The rest of the renderer (inline attributes, ruby, word wrapping) grows here with the 2D layer's
// parts. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/Vector2.h"
#include "engine/script/api/Vector3.h"
#include "game/sys/eOriginIs.h"
#include "game/sys/iTextRenderer.h"
#include "platform/runtime/Object.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace TavroEngine {
class Material;
class Mesh;
} // namespace TavroEngine

namespace BitmapFont {

// The font: glyph records by code unit, and the material that draws the sheet.
class Font : public System::Object {
public:
    struct Glyph {
        int32_t advance = 0; // 1/4096 of the size
        int32_t u = 0, v = 0;
        int32_t bearingX = 0, bearingY = 0;
        int32_t width = 0, height = 0;
    };

    // Reads glyph data; false for data that is short or whose counts do not fit its length.
    bool Read(const std::vector<uint8_t>& data);
    const Glyph* Find(char16_t code) const;

    int32_t em = 0, ascent = 0, sheetWidth = 0, sheetHeight = 0;
    std::map<char16_t, Glyph> glyphs;
    Obj<TavroEngine::Material> material;

    // The layer's font: loaded from the built-in resources on first use, unless one was installed.
    static Ref<Font> Shared();
    static void Install(Ref<Font> font) { s_shared = std::move(font); }

private:
    static inline Ref<Font> s_shared;
};

class Renderer : public Tovrin1::Sys::iTextRenderer {
public:
    Renderer(std::string fontName, float size, float width, float height, Align align, VerticalAlign verticalAlign,
             float spaceAdvance, float lineSpacing, float letterSpacing, float tabSpacing, float leftMargin,
             float rightMargin);

    void SetNewMesh() override;
    // Lays `text` out into the current mesh (a new one when there is none); an empty text clears it.
    bool SetText(const std::u16string& text, Tovrin1::Sys::eOriginIs originIs) override;
    // Shows only characters top .. top + len of the last layout.
    void setMeshPartial(int32_t top, int32_t len) override;

    Obj<TavroEngine::Mesh> mesh() const override { return m_mesh; }
    void set_mesh(Obj<TavroEngine::Mesh> mesh) override { m_mesh = std::move(mesh); }
    Obj<TavroEngine::Material> material() const override;
    float textWid() const override { return m_textWid; }
    float textHei() const override { return m_textHei; }
    int32_t charLength() const override { return int32_t(m_quads.size()); }
    const std::string& fontName() const { return m_fontName; }

private:
    struct Quad {
        float x0, y0, x1, y1;
        float u0, v0, u1, v1;
    };
    void write(int32_t top, int32_t len);

    std::string m_fontName;
    float m_size, m_width, m_height;
    Align m_align;
    VerticalAlign m_verticalAlign;
    float m_linePitch, m_letterGap, m_leftMargin, m_rightMargin, m_spaceStep, m_tabStep;
    Ref<Font> m_font;
    Obj<TavroEngine::Mesh> m_mesh;
    std::vector<Quad> m_quads;
    float m_textWid = 0, m_textHei = 0;
};

} // namespace BitmapFont
