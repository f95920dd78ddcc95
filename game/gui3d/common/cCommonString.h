#pragma once

// The bitmap string of the 2D layer: a short text (numbers, labels) as one mesh of glyph quads cut from one of three
// 512 x 384 glyph sheets, each glyph over its outline copy. The text may carry the inline attribute brackets
// (colour, outline colour, size, proportional or fixed pitch, italic, letter spacing, pen moves, save and restore;
// bitmapfont/cTextAttr.h). Positions are design pixels, y down (meshes store y negated); a glyph's cell reaches 24
// x scale above the baseline and 8 x scale below it (scale = font size / 32). One generator per font exists between
// Setup and Remove (cCommon::Setup makes them); a generator builds an object once (generateObj) and rewrites its
// mesh for every new text (changeObj), into kept lists and arrays. A generator keeps no reference to the objects it
// built. Objects carry mbCommonString, which frees their meshes with them.
//
// Choices where the behaviour was open or unsafe: codes outside the table (controls, 123 and above) draw the space
// cell; an empty text (or one of markup only) measures 0 x 0 rather than -infinity (no glyph widened the bounds),
// because the button maker sizes a bitmap-string button from its label's width (cCommonButtonBase::generateObj and
// generateObjs with a font), and an infinite width would give it no sensible size. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "game/gui3d/bitmapfont/cTextAttr.h"
#include "game/gui3d/common/cCommonStringGlyphs.h"
#include "game/gui3d/common/cPanelBase.h"
#include "game/sys/eOriginIs.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tovrin1::Common {

enum class eFont : int32_t { NRODIN1 = 0, HTECHNO1 = 1, HTECHNO2 = 2, MAX = 3 };

// A glyph table as panel rectangles, every glyph 32 high.
using StringGlyphTable = std::array<cPanelBase::cRectSpec, kStringGlyphCount>;
constexpr StringGlyphTable StringGlyphTableOf(const StringGlyph (&glyphs)[kStringGlyphCount]) {
    StringGlyphTable table{};
    for (int i = 0; i < kStringGlyphCount; ++i)
        table[size_t(i)] = cPanelBase::cRectSpec(glyphs[i].u, glyphs[i].v, glyphs[i].w, int16_t(32));
    return table;
}

class cCommonString : public cPanelBase {
    TAVRO_SCRIPT_CLASS(cCommonString, cPanelBase)
public:
    using cAttr = BitmapFont::cAttr;
    using eOriginIs = Sys::eOriginIs;

    static constexpr const char* BASE_PATH = "Font/";
    static constexpr const char* TEX_PATH0 = "Font/font_nrodin1.mat";
    static constexpr const char* TEX_PATH1 = "Font/font_htechno1.mat";
    static constexpr const char* TEX_PATH2 = "Font/font_htechno2.mat";
    static constexpr int32_t TEX_WID = 512, TEX_HEI = 384;
    static constexpr int32_t FONT_SIZE = 32, BASE_UPPER = 24, BASE_UNDER = 8;
    static constexpr char16_t A_BEGIN = u'[', A_END = u']';
    static constexpr std::array<const char*, 3> s_texPath = {TEX_PATH0, TEX_PATH1, TEX_PATH2};
    // The glyph tables: entry i is the character 32 + i, 32 high. NRODIN1 has its own; both HTECHNO fonts share one.
    using GlyphTable = StringGlyphTable;
    static constexpr GlyphTable s_rectSpec0 = StringGlyphTableOf(kStringGlyphs0);
    static constexpr GlyphTable s_rectSpec1 = StringGlyphTableOf(kStringGlyphs1);
    // By eFont.
    static constexpr std::array<const GlyphTable*, 3> s_rectSpecTbl = {&s_rectSpec0, &s_rectSpec1, &s_rectSpec1};

    static void Setup();
    static void Remove() { s_inst.reset(); }
    static bool IsSetup() { return s_inst.has_value(); }
    // Null (nothing) before Setup or for a font outside 0 to 2.
    static GameObjectRef GenerateObj(eFont font, const System::String& str, eOriginIs originIs);
    static void ChangeObj(eFont font, const GameObjectRef& obj, const System::String& str, eOriginIs originIs);
    static Ref<cCommonString> Instance(eFont font);

    explicit cCommonString(eFont font);

    GameObjectRef generateObj(const System::String& str, eOriginIs originIs);
    // Nothing when the object has no mesh.
    void changeObj(const GameObjectRef& obj, const System::String& str, eOriginIs originIs);
    void readAttr(std::u16string_view text) { m_iniAttr.readFromText(text); }
    // Builds `str` into `mesh` (a new one when null) and answers it.
    MeshRef genMeshStr(const MeshRef& mesh, std::u16string_view str, eOriginIs originIs);

    int32_t fontSize() const { return m_iniAttr.m_fontSize; }
    void set_fontSize(int32_t v) { m_iniAttr.m_fontSize = v; }
    Color mojiColor() const { return m_iniAttr.m_mojiCol; }
    void set_mojiColor(Color c) { m_iniAttr.m_mojiCol = c; }
    Color edgeColor() const { return m_iniAttr.m_edgeCol; }
    void set_edgeColor(Color c) { m_iniAttr.m_edgeCol = c; }
    bool isProportional() const { return m_iniAttr.isProportional(); }
    void set_isProportional(bool f) { m_iniAttr.set_isProportional(f); }
    bool isItalic() const { return m_iniAttr.isItalic(); }
    void set_isItalic(bool f) { m_iniAttr.set_isItalic(f); }
    float letterSpacing() const { return m_iniAttr.m_letterSpacing; }
    void set_letterSpacing(float v) { m_iniAttr.m_letterSpacing = v; }
    float textWid() const { return m_textWid; }
    float textHei() const { return m_textHei; }

    BitmapFont::cTextAttr m_iniAttr;
    float m_textWid = 0, m_textHei = 0;
    cRectSpec p_spec;
    float p_left = 0, p_right = 0, p_top = 0, p_bottom = 0;
    BitmapFont::cTextAttr m_curAttr;
    std::optional<BitmapFont::cTextAttr> m_backupAttr;
    float p_scale = 1, p_baseUpper = BASE_UPPER, p_baseUnder = BASE_UNDER;
    std::u16string m_str;
    eOriginIs m_originIs = eOriginIs::NONE;
    std::vector<cAttr> m_attr;

private:
    void setScale();
    void applyAttr(const cAttr& attr, float& x);
    float setChara(float x, float y, char16_t c);
    void setVert(const cRectSpec& sp, const Color& color);
    void moveOrigin(eOriginIs originIs, float wid, float hei);

    std::u16string m_plain;
    Ref<System::Array<Color>> m_colorArray;
    static inline std::optional<std::array<Ref<cCommonString>, 3>> s_inst;
};

} // namespace Tovrin1::Common

// Frees the meshes of its object (and children) when the object is destroyed.
class mbCommonString : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbCommonString, TavroEngine::ScriptBehaviour)
    void OnDestroy();
};
