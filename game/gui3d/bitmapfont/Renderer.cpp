/*
 * Turns text into glyph quads in two stages. SetText lays the whole text out into the p_ buffers,
 * where p_charCounts records how many quads exist after each drawn character, and setMeshPartial
 * then copies a run of characters from those buffers into the mesh that Render draws. A partial
 * display therefore needs no new layout, but it depends on the state the last SetText left. The
 * font comes from one static SharedFont, filled by Setup or Install, and a renderer takes its data
 * when it is constructed, so a later Install does not reach it.
 */
#include "game/gui3d/bitmapfont/Renderer.h"

#include "engine/render/api/GraphicsApi.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/api/Resources.h"
#include "game/data/util/Logger.h"
#include "game/sys/cResources.h"

#include <algorithm>
#include <cstdio>

namespace BitmapFont {

using TavroEngine::Color;
using TavroEngine::Vector2;
using TavroEngine::Vector3;

namespace {
// The font every renderer shares: its data and its sheet's material.
struct SharedFont {
    Ref<Data> data;
    Obj<TavroEngine::Material> material;
    // Set only by Install. It tells the constructor to take `material` from here; Setup stores
    // data alone, and the material is then loaded separately.
    bool installed = false;
};
// The function-local static is built on first call, so its use does not depend on the order in
// which other statics are initialised.
SharedFont& Shared() {
    static SharedFont s_font;
    return s_font;
}

// The sheet's material through the game's loader (the engine's resources directly in programs without it).
Obj<TavroEngine::Material> LoadSheetMaterial() {
    if (Tovrin1::Sys::cResources::instance() != nullptr)
        return Tovrin1::Sys::cResources::Load(Renderer::FONT_PATH, &ScriptClassOf<TavroEngine::Material>())
            .As<TavroEngine::Material>();
    return TavroEngine::Resources::Load<TavroEngine::Material>(System::String::FromUTF8(Renderer::FONT_PATH));
}

// An array of the right length is overwritten in place, so whoever still holds it sees the new
// contents; another length gets a new array.
template <class T> void Fill(Ref<System::Array<T>>& array, const T* from, size_t count) {
    if (array == nullptr || size_t(array->Length()) != count)
        array = MakeRef<System::Array<T>>(int32_t(count));
    std::copy(from, from + count, array->begin());
}
} // namespace

Ref<Data> Renderer::Setup() {
    SharedFont& font = Shared();
    // Only a successful read is kept: after a failure `data` stays null and the next renderer
    // tries the resources again.
    if (font.data != nullptr || font.installed)
        return font.data;
    const System::String path = System::String::FromUTF8(FONT_PATH);
    Obj<TavroEngine::TextAsset> asset = TavroEngine::Resources::Load<TavroEngine::TextAsset>(path);
    if (asset == nullptr) {
        Logger::error("no font data: Font/font24_x");
        return nullptr;
    }
    Ref<System::Array<uint8_t>> bytes = asset->bytes();
    std::string error;
    Ref<Data> data = bytes != nullptr ? Data::Read(bytes->begin(), size_t(bytes->Length()), FONT_PATH, error) : nullptr;
    // The asset can go here because Data has copied its fields out of the bytes into its own
    // members.
    TavroEngine::Resources::UnloadAsset(asset);
    if (data == nullptr) {
        Logger::error("unreadable font data: " + (error.empty() ? std::string(FONT_PATH) : error));
        return nullptr;
    }
    font.data = data;
    return data;
}

void Renderer::Install(Ref<Data> data, Obj<TavroEngine::Material> material) {
    SharedFont& font = Shared();
    // Must come before the move below, which empties `data`.
    font.installed = data != nullptr;
    font.data = std::move(data);
    font.material = font.installed ? std::move(material) : nullptr;
}

Renderer::Renderer(std::string fontName, float size, float width, float height, Align align,
                   VerticalAlign verticalAlign, float spaceAdvance, float lineSpacing, float letterSpacing,
                   float tabSpacing, float leftMargin, float rightMargin)
    : mName(std::move(fontName)), mSize(size), mWidth(width), mHeight(height), mAlign(align),
      mVerticalAlign(verticalAlign) {
    mData = Setup();
    Logger::info("path:Font/font24_x");
    SharedFont& font = Shared();
    mMaterial = font.installed ? font.material : LoadSheetMaterial();
    // The advance of "M" is in 1/4096 of the em and is left unscaled here; SetText divides by 4096
    // when it moves. With size 24, spaceAdvance 0.25, no letter spacing and an "M" of 4096, the
    // stored space is 24576: 6 units for the ideographic space and, halved, 3 for the ASCII one.
    float aM = 1;
    if (const Metric* m = SearchMetric(u'M'))
        aM = float(m->advance);
    mLetterSpacing = size * letterSpacing;
    mAsciiSpaceAdvance = mNonAsciiSpaceAdvance = mLetterSpacing + size * spaceAdvance * aM;
    mTabSpacing = tabSpacing * mAsciiSpaceAdvance;
    mLineSpacing = size * lineSpacing;
    mLeftMargin = size * leftMargin;
    mRightMargin = size * rightMargin;
}

void Renderer::SetNewMesh() {
    // The new mesh stays empty until SetText or setMeshPartial fills it; the layout buffers are
    // not touched.
    mMesh = TavroEngine::Mesh::Create();
}

void Renderer::Render(const TavroEngine::Matrix4x4& matrix, const Obj<TavroEngine::Camera>& camera) {
    if (!mEmpty && mMesh != nullptr)
        TavroEngine::Graphics::DrawMesh(mMesh, matrix, mMaterial, 0, camera);
}

// Changes the caller's `ch` to "?" when the glyph is missing, even if the font has no "?" either.
const Metric* Renderer::glyphOrStandIn(char16_t& ch) const {
    if (const Metric* m = SearchMetric(ch))
        return m;
    char code[8];
    std::snprintf(code, sizeof code, "%04X", unsigned(ch));
    Logger::warning("font not found : " + System::String(std::u16string(1, ch)).ToUTF8() + ":" + code);
    ch = u'?';
    // A font without "?" has no stand-in: the character is skipped.
    return SearchMetric(u'?');
}

// The order of the steps matters. The backup is taken before this tag changes anything, and the
// recovery comes before the colours, so a tag that recovers and also sets a colour keeps its own
// colour. There is one backup slot: a second backup replaces the first, and a recovery empties it.
void Renderer::applyAttr(const cAttr& attr, float& x) {
    if (attr.isBackup())
        m_backupAttr = m_curAttr;
    if (attr.isRecover() && m_backupAttr.has_value()) {
        m_curAttr = *m_backupAttr;
        m_backupAttr.reset();
    }
    if (attr.isColorSet())
        m_curAttr.m_mojiCol = attr.m_mojiCol;
    if (attr.isEdgeSet()) {
        m_curAttr.m_edgeCol = attr.m_edgeCol;
        m_curAttr.set_isEdge(attr.isEdge());
    }
    if (attr.isKageSet()) {
        m_curAttr.m_kageCol = attr.m_kageCol;
        m_curAttr.set_isKage(attr.isKage());
    }
    // The absolute position comes before the relative one so that they add up: left margin 2,
    // m_locateX 100 and m_whiteX 8 give x = 110.
    if (attr.isLocateX())
        x = mLeftMargin + float(attr.m_locateX);
    if (attr.isWhiteX())
        x += float(attr.m_whiteX);
}

// Adds one quad, widens the text's bounds and leaves the quad's edges in p_x0 to p_y1, where
// SetText reads them to place ruby. (x, y) is the pen position on the baseline, and `scale` turns
// sheet pixels into mesh units.
void Renderer::setVert(const Metric& m, float x, float y, const Color& color, float scale) {
    p_x0 = x + scale * float(m.bearingX);
    p_x1 = p_x0 + scale * float(m.width);
    p_y0 = y + scale * float(m.bearingY);
    p_y1 = p_y0 - scale * float(m.height);
    p_left = std::min(p_left, p_x0);
    p_right = std::max(p_right, p_x1);
    p_top = std::max(p_top, p_y0);
    p_bottom = std::min(p_bottom, p_y1);
    const float W = p_sheetWidth, H = p_sheetHeight;
    // The texture rectangle takes in a little more than the glyph's pixels, and v is flipped
    // because the record counts it from the top of the sheet. On a 256 x 256 sheet, a glyph at u
    // 10, v 40 of 20 x 24 pixels spans 9.5/256 to 30/256 across and 216.5/256 down to 191.5/256.
    const float uL = (2 * float(m.u) - 1) / (2 * W);
    const float uR = uL + (2 * float(m.width) + 1) / (2 * W);
    const float vT = (2 * (H - float(m.v)) + 1) / (2 * H);
    const float vB = vT - (2 * float(m.height) + 2) / (2 * H);
    // Corners go in as top right, bottom right, top left, bottom left. The indices depend on that
    // order to give both triangles the same winding, and the uv list must follow it too.
    const int32_t b = int32_t(p_vertices.size());
    p_triangles.insert(p_triangles.end(), {b, b + 1, b + 2, b + 2, b + 1, b + 3});
    p_vertices.insert(p_vertices.end(), {{p_x1, p_y0, 0}, {p_x1, p_y1, 0}, {p_x0, p_y0, 0}, {p_x0, p_y1, 0}});
    p_uv.insert(p_uv.end(), {{uR, vT}, {uR, vB}, {uL, vT}, {uL, vB}});
    p_vertexColors.insert(p_vertexColors.end(), 4, color);
    // Counts quads, not characters: an outlined character adds five.
    ++p_charCount;
}

void Renderer::setChara(const Metric& m, float x, float y, float scale) {
    // The shadow moves out by 2 units instead of 1 when there is an outline, which itself reaches
    // 1 unit. These offsets are mesh units and do not grow with the font size.
    float offset = 1;
    if (m_curAttr.isEdge()) {
        const Color edge = m_curAttr.m_edgeCol;
        setVert(m, x + 1, y, edge, scale);
        setVert(m, x - 1, y, edge, scale);
        setVert(m, x, y + 1, edge, scale);
        setVert(m, x, y - 1, edge, scale);
        offset = 2;
    }
    if (m_curAttr.isKage())
        setVert(m, x + offset, y - offset, m_curAttr.m_kageCol, scale);
    // The face is added last, after its outline and shadow, and so p_x0 to p_y1 describe the face
    // when SetText reads them for ruby.
    setVert(m, x, y, m_curAttr.m_mojiCol, scale);
}

// Spreads the ruby evenly over its base: the span is cut into one slot per ruby character, and
// each glyph is centred in its slot. Four characters over x 0 to 48 get slots of 12, with centres
// at 6, 18, 30 and 42.
void Renderer::drawRubi(const cRubi& r, const Color& color, float scale) {
    const float rs = scale * RUBI_SCALE;
    const size_t n = r.rubi.size();
    const float step = (r.x1 - r.x0) / float(n);
    float x = r.x0 + step / 2;
    // Puts the ruby's ascent line half an em above the top of the first base glyph. At size 24,
    // with fontSize 24 and ascent 20, the ruby's baseline is r.y + 12 - 10 = r.y + 2.
    const float y = r.y + mSize * 0.5f - float(mData->header.fontAscent) * rs;
    for (char16_t ch : r.rubi) {
        if (const Metric* m = glyphOrStandIn(ch))
            setVert(*m, x - rs * float(m->width) * 0.5f, y, color, rs);
        x += step;
    }
}

bool Renderer::SetText(const std::u16string& text, Tovrin1::Sys::eOriginIs originIs) {
    if (mMesh == nullptr)
        mMesh = TavroEngine::Mesh::Create();
    // Cleared before the early return as well, so an empty text also reports a charLength of 0.
    p_vertices.clear();
    p_uv.clear();
    p_vertexColors.clear();
    p_triangles.clear();
    p_charCounts.clear();
    p_charLength = p_charCount = 0;
    if (text.empty() || mData == nullptr) {
        // Nothing to draw measures 0 x 0.
        mEmpty = true;
        m_laidOut = false;
        mTextWid = mTextHei = 0;
        mMesh->Clear();
        return true;
    }
    // Each text starts from the initial attributes; colours and a backup left by the previous text
    // do not carry over.
    m_curAttr = m_iniAttr;
    m_backupAttr.reset();
    mEmpty = false;
    m_laidOut = true;
    ScanMarkup(text, m_plain, m_attr, &m_rubi);
    // Room for one quad per character; outlines, shadows and ruby can make the buffers grow beyond
    // it.
    p_vertices.reserve(4 * text.size());
    p_uv.reserve(4 * text.size());
    p_vertexColors.reserve(4 * text.size());
    p_triangles.reserve(6 * text.size());
    p_charCounts.reserve(text.size());

    const Header& header = mData->header;
    const float scale = mSize / float(header.fontSize);
    float x = mLeftMargin;
    // The baseline lies below y 0 by the scaled ascent: at scale 2 and ascent 20 the first one is
    // at -40.
    float y = -scale * float(header.fontAscent);
    p_sheetWidth = float(header.sheetWidth);
    p_sheetHeight = float(header.sheetHeight);
    // The bounds start at the opposite edges of the box, so that quads inside it replace them.
    // With a width or height of 0 they start at 0, and the measured size then reaches at least
    // from the origin.
    p_left = mWidth;
    p_right = 0;
    p_top = -mHeight;
    p_bottom = 0;

    // A font that draws its own space moves by that glyph's advance, as it does for any glyph: the advance made
    // from "M" (an eighth of it by default) is narrower than a pixel column of the project's font, and words ran
    // together.
    const Metric* spaceGlyph = SearchMetric(u' ');
    const float asciiSpace = spaceGlyph != nullptr && spaceGlyph->advance > 0
                                 ? mLetterSpacing + mSize * float(spaceGlyph->advance) / 4096
                                 : mAsciiSpaceAdvance / 4096 * 0.5f;
    const int32_t length = int32_t(m_plain.size());
    size_t attrCursor = 0, rubiCursor = 0;
    bool rubiOpen = false; // a glyph of the current ruby's base has been drawn
    int32_t wordStart = -1, lastMoved = -1;
    WordStart word, candidate;
    auto finishRubi = [&] {
        if (rubiOpen)
            drawRubi(m_rubi[rubiCursor], m_curAttr.m_mojiCol, scale);
        rubiOpen = false;
        ++rubiCursor;
    };
    for (int32_t i = 0; i < length; ++i) {
        // A ruby whose last base character drew nothing (a space, a line feed) ends once layout passes it.
        while (rubiCursor < m_rubi.size() && i > m_rubi[rubiCursor].kIdx1)
            finishRubi();
        // The snapshot must be taken before applyAttr below: when the word is laid out again,
        // attrCursor is back at a tag on its first letter, and the tag is applied again to the
        // restored attributes.
        const bool mayStartWord = wordStart == -1 && IsAlpha(m_plain[size_t(i)]);
        if (mayStartWord)
            candidate = WordStart{i,
                                  p_vertices.size() / 4,
                                  p_charCounts.size(),
                                  attrCursor,
                                  rubiCursor,
                                  rubiOpen,
                                  m_curAttr,
                                  m_backupAttr,
                                  p_left,
                                  p_right,
                                  p_top,
                                  p_bottom};
        // The cursor moves on only at an exact match and by one entry per character, so m_attr
        // must be in ascending order of aIdx without repeats. Tags are applied before the space
        // test, so one placed on a space works too.
        if (attrCursor < m_attr.size() && i == m_attr[attrCursor].aIdx)
            applyAttr(m_attr[attrCursor++], x);

        char16_t ch = m_plain[size_t(i)];
        if (ch == u'\u3000' || ch == u'\t' || ch == u' ' || ch == u'\n') {
            if (ch == u'\u3000')
                x += mNonAsciiSpaceAdvance / 4096;
            else if (ch == u'\t')
                x += mTabSpacing / 4096 * 0.5f;
            else if (ch == u' ')
                x += asciiSpace;
            else {
                x = mLeftMargin;
                y -= mLineSpacing;
            }
            // Spaces and line feeds end the word and add nothing to p_charCounts, so
            // setMeshPartial does not count them.
            wordStart = -1;
            continue;
        }
        // `c` is the index of the first letter of the word this character belongs to, or -1 for a
        // character that is not in s_alpha, before which a line may break freely.
        int32_t c = IsAlpha(ch) ? (wordStart == -1 ? i : wordStart) : -1;
        const Metric* m = SearchMetric(ch);
        if (m == nullptr) {
            m = glyphOrStandIn(ch);
            c = -1;
            if (m == nullptr) {
                wordStart = -1;
                continue;
            }
        }
        // At size 24 an advance of 2048 is half an em: 12 units, plus the letter spacing.
        const float adv = mLetterSpacing + mSize * float(m->advance) / 4096;
        if (mWidth != 0 && x + adv > mWidth - mRightMargin) {
            x = mLeftMargin;
            y -= mLineSpacing;
            wordStart = -1;
            // lastMoved lets a word move only once; without it, a word wider than the box would be
            // sent back forever. On its second overflow the word is broken, and the current letter
            // opens the next line. As lastMoved starts at -1, a word at index 0 is not moved at
            // all but broken straight away.
            if (c != -1 && c - 1 != lastMoved) {
                // Move the word whole: withdraw what its letters emitted and lay it out again from its start.
                const WordStart& from = c == i ? candidate : word;
                p_vertices.resize(from.quads * 4);
                p_uv.resize(from.quads * 4);
                p_vertexColors.resize(from.quads * 4);
                p_triangles.resize(from.quads * 6);
                p_charCount = int32_t(from.quads);
                p_charCounts.resize(from.chars);
                p_charLength = int32_t(from.chars);
                attrCursor = from.attrCursor;
                rubiCursor = from.rubiCursor;
                rubiOpen = from.rubiOpen;
                m_curAttr = from.curAttr;
                m_backupAttr = from.backupAttr;
                p_left = from.left;
                p_right = from.right;
                p_top = from.top;
                p_bottom = from.bottom;
                lastMoved = c - 1;
                // The loop's increment brings i back to c, the first letter, with x already at the
                // left margin of the new line.
                i = c - 1;
                continue;
            }
        } else {
            if (c == i && mayStartWord)
                word = candidate;
            wordStart = c;
        }
        setChara(*m, x, y, scale);
        x += adv;
        if (rubiCursor < m_rubi.size() && i >= m_rubi[rubiCursor].kIdx0) {
            cRubi& r = m_rubi[rubiCursor];
            if (!rubiOpen) {
                // Taken from the first base glyph only, while x1 below follows each later one.
                // Both must be read before finishRubi, whose own quads overwrite p_x0 to p_y1.
                r.x0 = p_x0;
                r.y = p_y0;
                rubiOpen = true;
            }
            r.x1 = p_x1;
            if (i == r.kIdx1)
                finishRubi();
        }
        // Comes after finishRubi, so ruby closed by this character counts with it and appears
        // together with it in a partial display.
        p_charCounts.push_back(p_charCount);
        ++p_charLength;
    }
    while (rubiCursor < m_rubi.size())
        finishRubi();

    if (p_charCount == 0) {
        mTextWid = mTextHei = 0;
    } else {
        // The block moves as a whole by its widest extent, so lines of different length keep their
        // common left edge. A text 100 wide, centred in a box of 200 with margins of 10, moves by
        // 40.
        if (mWidth != 0 && mAlign != Align::LEFT) {
            const float tw = p_right - p_left;
            const float shift = mAlign == Align::CENTER ? (mWidth - mLeftMargin - mRightMargin - tw) * 0.5f
                                                        : mWidth - mRightMargin - tw;
            for (Vector3& v : p_vertices)
                v.x += shift;
        }
        if (mHeight != 0 && mVerticalAlign != VerticalAlign::TOP) {
            // The height left over in the box: with height 100, top 0 and bottom -40 it is 60, so
            // the text moves down 60 for the bottom or 30 for the middle.
            float d = mHeight + p_bottom - p_top;
            if (mVerticalAlign == VerticalAlign::MIDDLE)
                d *= 0.5f;
            for (Vector3& v : p_vertices)
                v.y -= d;
        }
        mTextWid = p_right - p_left;
        mTextHei = p_top - p_bottom;
    }
    using Tovrin1::Sys::eOriginIs;
    const eOriginIs h = Tovrin1::Sys::HorizontalOf(originIs), v = Tovrin1::Sys::VerticalOf(originIs);
    // The origin refers to the box where one is set and to the measured text otherwise. Since y
    // runs down from 0, a 200 x 40 box with a centred, middle origin moves by (-100, +20).
    const float w = mWidth != 0 ? mWidth : mTextWid;
    const float hh = mHeight != 0 ? mHeight : mTextHei;
    const float dx = h == eOriginIs::Center ? -w / 2 : h == eOriginIs::Right ? -w : 0;
    const float dy = v == eOriginIs::Middle ? hh / 2 : v == eOriginIs::Bottom ? hh : 0;
    if (dx != 0 || dy != 0)
        for (Vector3& p : p_vertices) {
            p.x += dx;
            p.y += dy;
        }
    setMeshPartial(0, p_charLength);
    return true;
}

void Renderer::setMeshPartial(int32_t top, int32_t len) {
    if (!m_laidOut || mMesh == nullptr || top < 0 || top >= p_charLength)
        return;
    // With outlined "AB", p_charCounts is {5, 10}: top 1 and len 1 give quads 5 to 10, and the
    // indices drop by base = 20.
    const int32_t q0 = top == 0 ? 0 : p_charCounts[size_t(top - 1)];
    // The sum is made in 64 bits so that a very large `len`, meaning the rest of the text, cannot
    // overflow. A len of 0 or less gives no quads, and so an empty mesh.
    const int64_t last = std::min<int64_t>(p_charLength, int64_t(top) + len) - 1;
    const int32_t q1 = last < top ? q0 : p_charCounts[size_t(last)];
    const size_t quads = size_t(q1 - q0);
    Fill(m_meshVertices, p_vertices.data() + 4 * size_t(q0), 4 * quads);
    Fill(m_meshUv, p_uv.data() + 4 * size_t(q0), 4 * quads);
    Fill(m_meshColors, p_vertexColors.data() + 4 * size_t(q0), 4 * quads);
    // The stored indices count from the text's first vertex; a part from a later character is moved down by its
    // first vertex so that its indices stay inside the vertices it keeps (else the mesh would point past them).
    if (m_meshTriangles == nullptr || size_t(m_meshTriangles->Length()) != 6 * quads)
        m_meshTriangles = MakeRef<System::Array<int32_t>>(int32_t(6 * quads));
    const int32_t base = 4 * q0;
    const int32_t* from = p_triangles.data() + 6 * size_t(q0);
    int32_t* t = m_meshTriangles->begin();
    for (size_t k = 0; k < 6 * quads; ++k)
        t[k] = from[k] - base;
    // Cleared first so that old triangles do not meet a shorter vertex list. The triangles go in
    // after the vertices they index, and the normals and bounds are computed from both.
    mMesh->Clear();
    mMesh->set_vertices(m_meshVertices);
    mMesh->set_uv(m_meshUv);
    mMesh->set_colors(m_meshColors);
    mMesh->set_triangles(m_meshTriangles);
    mMesh->RecalculateNormals();
    mMesh->RecalculateBounds();
    mMesh->Optimize();
}

} // namespace BitmapFont
