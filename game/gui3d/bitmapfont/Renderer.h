#pragma once

// The bitmap-font renderer behind the system layer's text objects: it strips the inline markup (cTextAttr.h) from
// a text and lays the rest out into one mesh of glyph quads from the shared glyph sheet, with colours, outline and
// shadow copies, ruby over annotated runs, word wrap at the box width, alignment in the box and the caller's
// origin; setMeshPartial shows only the first characters. Units: mesh x to the right, y up, the first line's top at
// y 0, `size` world units per em. The font data is the resource "Font/font24_x" (Data.h), read once and shared;
// the sheet is the material of the same path. Layout buffers and mesh arrays are kept and reused, so a text of the
// same length laid out again allocates nothing. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/Color.h"
#include "engine/script/api/Vector2.h"
#include "engine/script/api/Vector3.h"
#include "game/gui3d/bitmapfont/Data.h"
#include "game/gui3d/bitmapfont/cTextAttr.h"
#include "game/sys/eOriginIs.h"
#include "game/sys/iTextRenderer.h"
#include "platform/runtime/Array.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace TavroEngine {
class Camera;
class Material;
class Mesh;
struct Matrix4x4;
} // namespace TavroEngine

namespace BitmapFont {

class Renderer : public Tovrin1::Sys::iTextRenderer {
public:
    static constexpr float RUBI_SCALE = 0.5f;
    static constexpr char16_t A_BEGIN = u'[', A_END = u']', R_BEGIN = u'{', R_DELIMITER = u':', R_END = u'}';
    static constexpr std::u16string_view s_alpha = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    static constexpr const char* FONT_PATH = "Font/font24_x";

    Renderer(std::string fontName, float size, float width, float height, Align align, VerticalAlign verticalAlign,
             float spaceAdvance, float lineSpacing, float letterSpacing, float tabSpacing, float leftMargin,
             float rightMargin);

    // The shared font data: read from the resources on first use (an unreadable file is logged and refused).
    static Ref<Data> Setup();
    // Puts a font (data and sheet material) in place of the resources' for the renderers made after it; null data
    // forgets the installed font, so the next renderer reads the resources again.
    static void Install(Ref<Data> data, Obj<TavroEngine::Material> material);
    static bool IsAlpha(char16_t c) { return s_alpha.find(c) != std::u16string_view::npos; }

    // Always true: a text without glyphs (or without a font) gives an empty mesh.
    bool SetText(const std::u16string& text, Tovrin1::Sys::eOriginIs originIs) override;
    void setMeshPartial(int32_t top, int32_t len) override;
    void SetNewMesh() override;
    void readAttr(const std::u16string& text) override { m_iniAttr.readFromText(text); }
    void setAttr(const cTextAttr& attr) override { m_iniAttr = attr; }
    // Draws the mesh once with the sheet material (nothing while empty).
    void Render(const TavroEngine::Matrix4x4& matrix, const Obj<TavroEngine::Camera>& camera);
    const Metric* SearchMetric(char16_t c) const { return mData != nullptr ? mData->SearchMetric(c) : nullptr; }

    const cTextAttr& iniAttr() const { return m_iniAttr; }
    void set_iniAttr(const cTextAttr& attr) { m_iniAttr = attr; }
    Obj<TavroEngine::Mesh> mesh() const override { return mMesh; }
    void set_mesh(Obj<TavroEngine::Mesh> mesh) override { mMesh = std::move(mesh); }
    Obj<TavroEngine::Material> material() const override { return mMaterial; }
    float textWid() const override { return mTextWid; }
    float textHei() const override { return mTextHei; }
    int32_t charLength() const override { return p_charLength; }
    float width() const { return mWidth; }
    void set_width(float v) { mWidth = v; }
    float height() const { return mHeight; }
    void set_height(float v) { mHeight = v; }
    bool empty() const { return mEmpty; }
    const std::vector<cRubi>& rubis() const { return m_rubi; }

private:
    // Where the layout stood when a word began, to lay the word out again on a new line.
    struct WordStart {
        int32_t index = -1;
        size_t quads = 0, chars = 0;
        size_t attrCursor = 0, rubiCursor = 0;
        bool rubiOpen = false;
        cTextAttr curAttr;
        std::optional<cTextAttr> backupAttr;
        float left, right, top, bottom;
    };

    void applyAttr(const cAttr& attr, float& x);
    void setChara(const Metric& m, float x, float y, float scale);
    void setVert(const Metric& m, float x, float y, const TavroEngine::Color& color, float scale);
    void drawRubi(const cRubi& r, const TavroEngine::Color& color, float scale);
    const Metric* glyphOrStandIn(char16_t& ch) const;

    std::vector<cRubi> m_rubi;
    std::vector<cAttr> m_attr;
    cTextAttr m_curAttr;
    std::optional<cTextAttr> m_backupAttr;
    cTextAttr m_iniAttr;
    Ref<Data> mData;
    Obj<TavroEngine::Mesh> mMesh;
    Obj<TavroEngine::Material> mMaterial;
    std::string mName;
    float mSize, mWidth, mHeight, mLineSpacing, mLetterSpacing, mTabSpacing, mLeftMargin, mRightMargin;
    float mAsciiSpaceAdvance = 0, mNonAsciiSpaceAdvance = 0;
    Align mAlign;
    VerticalAlign mVerticalAlign;
    bool mEmpty = true;
    float mTextWid = 0, mTextHei = 0;

    std::u16string m_plain;
    std::vector<TavroEngine::Vector3> p_vertices;
    std::vector<TavroEngine::Vector2> p_uv;
    std::vector<TavroEngine::Color> p_vertexColors;
    std::vector<int32_t> p_triangles; // six indices per quad, counted from the text's first vertex
    std::vector<int32_t> p_charCounts;
    float p_left = 0, p_right = 0, p_top = 0, p_bottom = 0;
    float p_sheetWidth = 1, p_sheetHeight = 1;
    float p_x0 = 0, p_x1 = 0, p_y0 = 0, p_y1 = 0;
    int32_t p_charLength = 0, p_charCount = 0;
    bool m_laidOut = false;

    // The mesh's arrays, kept while their sizes stay the same.
    Ref<System::Array<TavroEngine::Vector3>> m_meshVertices;
    Ref<System::Array<TavroEngine::Vector2>> m_meshUv;
    Ref<System::Array<TavroEngine::Color>> m_meshColors;
    Ref<System::Array<int32_t>> m_meshTriangles;
};

} // namespace BitmapFont
