/*
 * Turns the font resource into glyph records and lays strings out as textured quads in a mesh.
 * Font::Shared loads and parses the data once it succeeds, and each Renderer takes that font in
 * its constructor, so a font installed later does not reach renderers that already exist. SetText
 * builds lines from the glyphs, aligns them and keeps the finished quads; write then copies a
 * range of those quads into the mesh. setMeshPartial reuses the kept quads, so it needs a SetText
 * before it and never repeats the layout.
 */
#include "game/gui3d/BitmapFont.h"

#include "engine/core/log/Log.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/api/Resources.h"

#include <algorithm>
#include <cstdio>

namespace BitmapFont {

using TavroEngine::Vector2;
using TavroEngine::Vector3;

namespace {
// Glyph records start at byte 16 + 1024 = 1040. The index is only stepped over, because Read
// builds its own map by code.
constexpr size_t kHeaderSize = 16, kIndexSize = 256 * 4, kGlyphSize = 12;
int32_t FontU16(const std::vector<uint8_t>& d, size_t at) {
    return int32_t(d[at]) | (int32_t(d[at + 1]) << 8);
}
constexpr const char* kFontResource = "Font/font24_x";
} // namespace

bool Font::Read(const std::vector<uint8_t>& data) {
    if (data.size() < kHeaderSize + kIndexSize)
        return false;
    // The count sets the length needed, so it is checked before any record is read: 2 glyphs need
    // 1040 + 24 = 1064 bytes.
    const int32_t count = FontU16(data, 10);
    if (data.size() < kHeaderSize + kIndexSize + size_t(count) * kGlyphSize)
        return false;
    em = FontU16(data, 6);
    ascent = FontU16(data, 8);
    sheetWidth = FontU16(data, 12);
    sheetHeight = FontU16(data, 14);
    // SetText divides by these three, so zero is refused here.
    if (em <= 0 || sheetWidth <= 0 || sheetHeight <= 0)
        return false;
    glyphs.clear();
    for (int32_t i = 0; i < count; ++i) {
        const size_t at = kHeaderSize + kIndexSize + size_t(i) * kGlyphSize;
        Glyph g;
        g.advance = FontU16(data, at + 2);
        g.u = FontU16(data, at + 4);
        g.v = FontU16(data, at + 6);
        // Bearings are signed, unlike the sizes below: a byte of 0xFE means -2.
        g.bearingX = int8_t(data[at + 8]);
        g.bearingY = int8_t(data[at + 9]);
        g.width = data[at + 10];
        g.height = data[at + 11];
        // If a code occurs twice, the later record wins.
        glyphs[char16_t(FontU16(data, at))] = g;
    }
    return true;
}

const Font::Glyph* Font::Find(char16_t code) const {
    auto it = glyphs.find(code);
    return it != glyphs.end() ? &it->second : nullptr;
}

Ref<Font> Font::Shared() {
    // Only a successful load is stored, so after a failure the next call tries again and logs
    // again.
    if (s_shared != nullptr)
        return s_shared;
    const System::String path = System::String::FromUTF8(kFontResource);
    Obj<TavroEngine::TextAsset> data = TavroEngine::Resources::Load<TavroEngine::TextAsset>(path);
    auto font = MakeRef<Font>();
    if (data == nullptr) {
        ErrorString(("no font data: " + std::string(kFontResource)).c_str());
        return nullptr;
    }
    Ref<System::Array<uint8_t>> bytes = data->bytes();
    if (bytes == nullptr || !font->Read(std::vector<uint8_t>(bytes->begin(), bytes->end()))) {
        ErrorString(("unreadable font data: " + std::string(kFontResource)).c_str());
        return nullptr;
    }
    font->material = TavroEngine::Resources::Load<TavroEngine::Material>(path);
    Obj<TavroEngine::Texture2D> sheet = TavroEngine::Resources::Load<TavroEngine::Texture2D>(path);
    // A texture already on the material is kept. A missing material or sheet does not fail the
    // load, so layout still works without them.
    if (font->material != nullptr && sheet != nullptr && font->material->mainTexture() == nullptr)
        font->material->set_mainTexture(sheet);
    s_shared = font;
    return font;
}

Renderer::Renderer(std::string fontName, float size, float width, float height, Align align,
                   VerticalAlign verticalAlign, float spaceAdvance, float lineSpacing, float letterSpacing,
                   float tabSpacing, float leftMargin, float rightMargin)
    : m_fontName(std::move(fontName)), m_size(size), m_width(width), m_height(height), m_align(align),
      m_verticalAlign(verticalAlign), m_linePitch(size * lineSpacing), m_letterGap(size * letterSpacing),
      m_leftMargin(size * leftMargin), m_rightMargin(size * rightMargin), m_font(Font::Shared()) {
    // A space is measured against the advance of M; without a font or an M the factor stays 1.
    // With size 24, spaceAdvance 0.5 and an M advance of 3072, m is 0.75 and a space is 9 plus the
    // letter gap.
    float m = 1;
    if (m_font != nullptr)
        if (const Font::Glyph* g = m_font->Find(u'M'))
            m = float(g->advance) / 4096;
    m_spaceStep = m_letterGap + size * spaceAdvance * m;
    m_tabStep = tabSpacing * m_spaceStep;
}

Obj<TavroEngine::Material> Renderer::material() const {
    return m_font != nullptr ? m_font->material : nullptr;
}

void Renderer::SetNewMesh() {
    // The new mesh stays empty until the next SetText or setMeshPartial; the quads of the last
    // layout are kept.
    m_mesh = TavroEngine::Mesh::Create();
}

bool Renderer::SetText(const std::u16string& text, Tovrin1::Sys::eOriginIs originIs) {
    m_quads.clear();
    m_textWid = m_textHei = 0;
    if (m_font == nullptr || text.empty()) {
        write(0, 0);
        return m_font != nullptr;
    }
    const Font& font = *m_font;
    const float scale = m_size / float(font.em);
    // Lay out lines first (glyph quads with the line's top at 0), then align and place.
    std::vector<std::vector<Quad>> lines(1);
    std::vector<float> lineWidths(1, 0);
    float pen = m_leftMargin;
    auto newLine = [&] {
        // The pen includes the left margin, so the stored line width does too.
        lineWidths.back() = pen;
        lines.emplace_back();
        lineWidths.push_back(0);
        pen = m_leftMargin;
    };
    for (char16_t c : text) {
        if (c == u'\n') {
            newLine();
            continue;
        }
        if (c == u'\r')
            continue;
        // Blanks move the pen but add no quad, so charLength and the positions given to
        // setMeshPartial count drawn glyphs only. The full-width space takes the whole size, with
        // no letter gap.
        if (c == u' ' || c == u'\t' || c == u'\u3000') {
            pen += c == u'\t' ? m_tabStep : c == u' ' ? m_spaceStep : m_size;
            continue;
        }
        const Font::Glyph* g = font.Find(c);
        if (g == nullptr) {
            char code[8];
            std::snprintf(code, sizeof code, "%04X", unsigned(c));
            const std::string message =
                "font not found : " + System::String(std::u16string(1, c)).ToUTF8() + ":" + code;
            WarningString(message.c_str());
            g = font.Find(u'?');
            if (g == nullptr)
                continue;
        }
        const float w = float(g->width) * scale;
        // The last test keeps a glyph wider than the box from opening one empty line after
        // another. With width 100, right margin 4, pen 90 and w 8, 98 exceeds 96 and the line
        // breaks.
        if (m_width != 0 && pen + w > m_width - m_rightMargin && pen > m_leftMargin)
            newLine();
        // Y grows upwards, so glyphs hang below the line's top at 0: ascent 20 and bearingY 18 at
        // scale 1 give -2.
        const float top = -float(font.ascent - g->bearingY) * scale;
        const float x0 = pen + float(g->bearingX) * scale;
        // Sheet rows count from the top but texture v from the bottom, hence the 1 - v: row 64 of
        // 256 becomes 0.75.
        lines.back().push_back({x0, top, x0 + w, top - float(g->height) * scale, float(g->u) / float(font.sheetWidth),
                                1 - float(g->v) / float(font.sheetHeight),
                                float(g->u + g->width) / float(font.sheetWidth),
                                1 - float(g->v + g->height) / float(font.sheetHeight)});
        pen += float(g->advance) / 4096 * m_size + m_letterGap;
    }
    lineWidths.back() = pen;
    float widest = 0;
    for (float w : lineWidths)
        widest = std::max(widest, w);
    m_textWid = widest;
    m_textHei = float(lines.size()) * m_linePitch;
    const float boxW = m_width != 0 ? m_width : m_textWid;
    const float boxH = m_height != 0 ? m_height : m_textHei;
    float dy = 0;
    // In a box 100 high, text 60 high moves down 40 for BOTTOM and 20 for MIDDLE.
    if (m_height != 0 && m_verticalAlign == VerticalAlign::BOTTOM)
        dy = -(m_height - m_textHei);
    else if (m_height != 0 && m_verticalAlign == VerticalAlign::MIDDLE)
        dy = -(m_height - m_textHei) / 2;
    using Tovrin1::Sys::eOriginIs;
    const eOriginIs h = Tovrin1::Sys::HorizontalOf(originIs), v = Tovrin1::Sys::VerticalOf(originIs);
    // The anchor point of the box lands on the origin: a centred box 100 wide starts at x = -50.
    const float left = h == eOriginIs::Center ? -boxW / 2 : h == eOriginIs::Right ? -boxW : 0;
    const float top = v == eOriginIs::Middle ? boxH / 2 : v == eOriginIs::Bottom ? boxH : 0;
    for (size_t l = 0; l < lines.size(); ++l) {
        float dx = 0;
        if (m_width != 0 && m_align == Align::RIGHT)
            dx = (m_width - m_rightMargin) - lineWidths[l];
        else if (m_width != 0 && m_align == Align::CENTER)
            dx = ((m_width - m_rightMargin) - lineWidths[l]) / 2;
        const float lineTop = -float(l) * m_linePitch;
        for (Quad q : lines[l]) {
            q.x0 += dx + left;
            q.x1 += dx + left;
            q.y0 += lineTop + dy + top;
            q.y1 += lineTop + dy + top;
            m_quads.push_back(q);
        }
    }
    write(0, int32_t(m_quads.size()));
    return true;
}

void Renderer::setMeshPartial(int32_t top, int32_t len) {
    // A start outside the layout leaves the mesh as it was. Otherwise the length is cut to fit: of
    // 10 quads, top 7 and len 5 show 3.
    if (top < 0 || top >= int32_t(m_quads.size()))
        return;
    write(top, std::min(len, int32_t(m_quads.size()) - top));
}

void Renderer::write(int32_t top, int32_t len) {
    if (m_mesh == nullptr)
        m_mesh = TavroEngine::Mesh::Create();
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<int32_t> triangles;
    // A negative length counts as 0, which empties the mesh.
    for (int32_t i = top; i < top + std::max(len, 0); ++i) {
        const Quad& q = m_quads[size_t(i)];
        const int32_t n = int32_t(vertices.size());
        vertices.insert(vertices.end(), {{q.x0, q.y0, 0}, {q.x1, q.y0, 0}, {q.x1, q.y1, 0}, {q.x0, q.y1, 0}});
        uv.insert(uv.end(), {{q.u0, q.v0}, {q.u1, q.v0}, {q.u1, q.v1}, {q.u0, q.v1}});
        // Corners run top left, top right, bottom right, bottom left; both triangles wind the same
        // way, so they face the same side.
        triangles.insert(triangles.end(), {n, n + 1, n + 3, n + 3, n + 1, n + 2});
    }
    const std::vector<TavroEngine::Color> colors(vertices.size(), TavroEngine::Color(1, 1, 1, 1));
    // Clearing comes first so that old triangles never refer to vertices a shorter text no longer
    // has.
    m_mesh->Clear();
    m_mesh->set_vertices(MakeRef<System::Array<Vector3>>(vertices.begin(), vertices.end()));
    m_mesh->set_uv(MakeRef<System::Array<Vector2>>(uv.begin(), uv.end()));
    m_mesh->set_triangles(MakeRef<System::Array<int32_t>>(triangles.begin(), triangles.end()));
    m_mesh->set_colors(MakeRef<System::Array<TavroEngine::Color>>(colors.begin(), colors.end()));
    m_mesh->RecalculateBounds();
}

} // namespace BitmapFont
