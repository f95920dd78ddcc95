/*
 * Turns a marked-up string into one mesh in a single pass over its characters. genMeshStr
 * separates markup from text, applies each attribute at its index and lets setChara append the
 * quads and answer how far the pen moves. The bounds gathered on the way give the text's size and
 * the shift to the wanted origin. Lists, current attributes and measured size belong to the
 * generator and are overwritten by each build, so read textWid and textHei before building the
 * next text.
 */
#include "game/gui3d/common/cCommonString.h"

#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cMisc.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <limits>

namespace Tovrin1::Common {

namespace {
// The panel base keeps its own copy of the font's table.
std::vector<cPanelBase::cRectSpec> GlyphsOf(eFont font) {
    // Clamped because the public constructor takes any eFont: MAX (3) reads entry 2 instead of
    // running past the array.
    const cCommonString::GlyphTable& table = *cCommonString::s_rectSpecTbl[size_t(std::clamp(int32_t(font), 0, 2))];
    return {table.begin(), table.end()};
}
} // namespace

// A second call keeps the existing generators, together with any attributes changed on them since.
void cCommonString::Setup() {
    if (s_inst.has_value())
        return;
    s_inst.emplace();
    for (int32_t f = 0; f < int32_t(eFont::MAX); ++f)
        (*s_inst)[size_t(f)] = MakeRef<cCommonString>(eFont(f));
}

Ref<cCommonString> cCommonString::Instance(eFont font) {
    if (!s_inst.has_value() || int32_t(font) < 0 || int32_t(font) >= int32_t(eFont::MAX))
        return nullptr;
    return (*s_inst)[size_t(font)];
}

cPanelBase::GameObjectRef cCommonString::GenerateObj(eFont font, const System::String& str, eOriginIs originIs) {
    Ref<cCommonString> gen = Instance(font);
    return gen != nullptr ? gen->generateObj(str, originIs) : nullptr;
}

void cCommonString::ChangeObj(eFont font, const GameObjectRef& obj, const System::String& str, eOriginIs originIs) {
    if (Ref<cCommonString> gen = Instance(font); gen != nullptr)
        gen->changeObj(obj, str, originIs);
}

cCommonString::cCommonString(eFont font)
    : cPanelBase(GlyphsOf(font), s_texPath[size_t(std::clamp(int32_t(font), 0, 2))], TEX_WID, TEX_HEI),
      m_iniAttr(Color(1, 1, 1, 1), Color(0, 0, 0, 1), FONT_SIZE) {
    p_colors = std::make_unique<std::vector<Color>>();
    m_iniAttr.set_isProportional(true);
}

cPanelBase::GameObjectRef cCommonString::generateObj(const System::String& str, eOriginIs originIs) {
    // The text and origin go into members because the callback captures only this and reads them
    // from there.
    m_str.assign(str.View());
    m_originIs = originIs;
    GameObjectRef obj =
        cPanelBase::generateObj("CommonString", [this] { return genMeshStr(nullptr, m_str, m_originIs); });
    if (obj != nullptr && !Tovrin1_Debug::cDebugSetting::isMenuItem())
        obj->AddComponent<mbCommonString>();
    return obj;
}

void cCommonString::changeObj(const GameObjectRef& obj, const System::String& str, eOriginIs originIs) {
    // The object's mesh is looked up at every change: the generator keeps nothing of the objects it serves, so a
    // mesh put on the object since is the one rewritten. An object without a mesh gets no text.
    if (const MeshRef mesh = Sys::cMisc::GetSharedMesh(obj); mesh != nullptr)
        genMeshStr(mesh, str.View(), originIs);
}

void cCommonString::setScale() {
    // 0.03125 is 1/32, so size 32 gives scale 1. Size 48 gives 1.5, with 36 above the baseline and
    // 12 below.
    p_scale = float(m_curAttr.m_fontSize) * 0.03125f;
    p_baseUpper = float(BASE_UPPER) * p_scale;
    p_baseUnder = float(BASE_UNDER) * p_scale;
}

// The order matters when one attribute carries several flags. Saving comes first, so it keeps the
// state before this attribute's own changes; restoring comes before the setters, so they win over
// the restored values. There is one save slot and a restore empties it, so a second restore does
// nothing. An absolute pen move precedes the relative one: locate 100 with white 8 ends at 108.
void cCommonString::applyAttr(const cAttr& attr, float& x) {
    if (attr.isBackup())
        m_backupAttr = m_curAttr;
    if (attr.isRecover() && m_backupAttr.has_value()) {
        m_curAttr = *m_backupAttr;
        m_backupAttr.reset();
    }
    if (attr.isColorSet())
        m_curAttr.m_mojiCol = attr.m_mojiCol;
    // Every glyph has its outline quad: only the outline's colour is taken, never its on/off state.
    if (attr.isEdgeSet())
        m_curAttr.m_edgeCol = attr.m_edgeCol;
    if (attr.isFontSizeSet())
        m_curAttr.m_fontSize = attr.m_fontSize;
    if (attr.isProportionalSet())
        m_curAttr.set_isProportional(attr.isProportional());
    if (attr.isItalicSet())
        m_curAttr.set_isItalic(attr.isItalic());
    if (attr.isLetterSpacingSet())
        m_curAttr.m_letterSpacing = attr.m_letterSpacing;
    if (attr.isLocateX())
        x = float(attr.m_locateX);
    if (attr.isWhiteX())
        x += float(attr.m_whiteX);
}

// Appends the quad whose corners setChara left in p_v0 to p_v3 (top left, top right, bottom left,
// bottom right). The sheet counts v from the top and the texture from the bottom, hence the flip:
// v 192, height 32 runs from 0.5 down to about 0.417.
void cCommonString::setVert(const cRectSpec& sp, const Color& color) {
    const int32_t b = int32_t(p_vertices.size());
    p_vertices.insert(p_vertices.end(), {p_v0, p_v1, p_v2, p_v3});
    const float uL = float(sp.u) / float(TEX_WID), uR = uL + float(sp.w) / float(TEX_WID);
    const float vT = 1 - float(sp.v) / float(TEX_HEI), vB = vT - float(sp.h) / float(TEX_HEI);
    p_uv.insert(p_uv.end(), {Vector2(uL, vT), Vector2(uR, vT), Vector2(uL, vB), Vector2(uR, vB)});
    p_colors->insert(p_colors->end(), 4, color);
    p_triangles.insert(p_triangles.end(), {b, b + 1, b + 2, b + 2, b + 1, b + 3});
}

float cCommonString::setChara(float x, float y, char16_t c) {
    // The table starts at the space: 'A' (65) is entry 33, while a tab (9) gives -23 and falls
    // back to entry 0.
    const int32_t code = int32_t(c) - 32;
    const cRectSpec& spec = m_rectSpec[code >= 0 && code < int32_t(m_rectSpec.size()) ? size_t(code) : 0];
    const float s = p_scale;
    if (m_curAttr.isProportional())
        p_spec = cRectSpec(spec.u, spec.v, spec.w, spec.h);
    else
        p_spec = cRectSpec(int16_t((spec.u & ~31) + 1), spec.v, int16_t(30), spec.h);
    const float left = x, right = x + s * float(spec.w);
    const float top = p_baseUpper - y, bottom = -y - p_baseUnder;
    // Only the top corners move right, so the bottom left and top right corners are the ones that
    // bound the glyph.
    const float slant = m_curAttr.isItalic() ? 18 * s : 0;
    p_v0 = Vector3(left + slant, top, 0);
    p_v1 = Vector3(right + slant, top, 0);
    p_v2 = Vector3(left, bottom, 0);
    p_v3 = Vector3(right, bottom, 0);
    p_left = std::min(p_left, p_v2.x);
    p_right = std::max(p_right, p_v1.x);
    p_top = std::max(p_top, top);
    p_bottom = std::min(p_bottom, bottom);
    // Outline first: both quads share the same corners at z 0, so triangle order alone puts the
    // glyph on top. The outline copy lies 192 pixels, half the sheet, further down.
    setVert(cRectSpec(p_spec.u, int16_t(p_spec.v + 192), p_spec.w, p_spec.h), m_curAttr.m_edgeCol);
    setVert(p_spec, m_curAttr.m_mojiCol);
    // Letter spacing scales with the font: at size 16, fixed pitch and spacing 2, the pen moves
    // (30 + 2) x 0.5 = 16.
    return s * (float(p_spec.w) + m_curAttr.m_letterSpacing);
}

// Shifts the vertices only; p_left, p_right, p_top and p_bottom keep their values from before the
// move.
void cCommonString::moveOrigin(eOriginIs originIs, float wid, float hei) {
    const float dx = Sys::cMisc::GetLeft(wid, originIs) - p_left;
    const float dy = Sys::cMisc::GetTop(hei, originIs) - p_top;
    for (Vector3& v : p_vertices) {
        v.x += dx;
        v.y += dy;
    }
}

cPanelBase::MeshRef cCommonString::genMeshStr(const MeshRef& mesh, std::u16string_view str, eOriginIs originIs) {
    BitmapFont::ScanMarkup(str, m_plain, m_attr, nullptr);
    constexpr float inf = std::numeric_limits<float>::infinity();
    p_left = inf;
    p_right = -inf;
    p_top = -inf;
    p_bottom = inf;
    iniMesh();
    // Without this reset, a save in the previous text could be restored in this one.
    m_backupAttr.reset();
    m_curAttr = m_iniAttr;
    setScale();
    float x = 0, y = 0;
    size_t next = 0;
    for (size_t j = 0; j < m_plain.size(); ++j) {
        // Needs m_attr in strictly rising aIdx: one entry is taken per character, and next moves
        // on only at a match. An attribute behind the last character is never reached.
        if (next < m_attr.size() && int32_t(j) == m_attr[next].aIdx) {
            applyAttr(m_attr[next++], x);
            setScale();
        }
        const char16_t c = m_plain[j];
        if (c == u'\n') {
            x = 0;
            // The line step uses the size in force at the break, 33 for size 32. A break adds no
            // quad, so a trailing one leaves the measured height unchanged.
            y += float(m_curAttr.m_fontSize) + 1;
            continue;
        }
        x += setChara(x, y, c);
    }
    if (p_vertices.empty()) {
        m_textWid = m_textHei = 0;
    } else {
        m_textWid = p_right - p_left;
        m_textHei = p_top - p_bottom;
        moveOrigin(originIs, m_textWid, m_textHei);
    }
    const size_t n = p_vertices.size();
    Ref<System::Array<Vector3>> vertices = vertexArray(n);
    std::copy(p_vertices.begin(), p_vertices.end(), vertices->begin());
    Ref<System::Array<Vector2>> uv = uvArray(n);
    std::copy(p_uv.begin(), p_uv.end(), uv->begin());
    Ref<System::Array<int32_t>> triangles = triangleArray(p_triangles.size());
    std::copy(p_triangles.begin(), p_triangles.end(), triangles->begin());
    // Two characters make 16 vertices, so going from "10" to "99" reuses the colour array; another
    // length needs a new one, as there is one colour per vertex.
    if (m_colorArray == nullptr || size_t(m_colorArray->Length()) != n)
        m_colorArray = MakeRef<System::Array<Color>>(int32_t(n));
    std::copy(p_colors->begin(), p_colors->end(), m_colorArray->begin());
    return updateMesh(mesh, vertices, uv, triangles, m_colorArray);
}

TAVRO_REGISTER_SCRIPT_CLASS(cCommonString, "Tovrin1.Common", "Tovrin1.dll") {}

} // namespace Tovrin1::Common

void mbCommonString::OnDestroy() {
    Tovrin1::Sys::cMisc::DestroyMesh(Obj<TavroEngine::Component>(this));
}

TAVRO_REGISTER_SCRIPT_CLASS(mbCommonString, "Tovrin1.Common", "Tovrin1.dll") {}
