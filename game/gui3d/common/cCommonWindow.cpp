/*
 * Builds framed windows from nine atlas parts, dialogs that put a text on such a window, and
 * separator lines. A window splits the wanted size into three columns and three rows, writes the
 * part sizes into its own copies of the atlas entries and collects nine quads into one mesh
 * through the common atlas. That atlas holds the mesh under construction, so initMakeMesh, the
 * makeMesh calls and updateMakeMesh must run in this order with no other build on it in between. A
 * dialog builds its text first, because the window's size may depend on it.
 */
#include "game/gui3d/common/cCommonWindow.h"

#include "engine/core/log/Log.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/gui3d/common/cCommonAtlas.h"
#include "game/sys/cAtlas.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cMisc.h"
#include "game/sys/cTextObj.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cmath>
#include <limits>

namespace Tovrin1::Common {

using Sys::cAtlasInfo;
using Sys::cAtlasMeshSpec;
using Sys::cMisc;
using Sys::eOriginIs;
using TavroEngine::GameObject;
using TavroEngine::Vector3;

namespace {
// Truncation toward zero that stays defined for any float (sizes come from callers and content).
int32_t Trunc(double v) {
    // Only NaN differs from itself. It has to be caught first, since both range tests are false
    // for it and it would reach the cast, which is undefined for NaN and for values out of range.
    if (!(v == v))
        return 0;
    if (v >= double(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (v <= double(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return int32_t(v);
}

// Numbers the parts row by row from the top left, as generateObj indexes them (3 x row + column):
// body "w" gives "w0" to "w8", with "w4" in the middle.
std::array<std::string, 9> PartNames(const std::string& body) {
    std::array<std::string, 9> names;
    for (size_t i = 0; i < names.size(); ++i)
        names[i] = body + std::to_string(i);
    return names;
}
} // namespace

cCommonWindow2Base::cCommonWindow2Base(const std::string& objName, const std::string& texNameBody)
    : cCommonWindow2Base(objName, PartNames(texNameBody)) {}

cCommonWindow2Base::cCommonWindow2Base(const std::string& objName, const std::array<std::string, 9>& texName) {
    init(objName, texName);
}

bool cCommonWindow2Base::init(const std::string& objName, const std::array<std::string, 9>& texName) {
    m_objName = objName;
    Ref<cCommonAtlas> atlas = cCommonAtlas::instance();
    if (atlas == nullptr)
        return false;
    for (size_t i = 0; i < 9; ++i) {
        Ref<cAtlasInfo> entry = atlas->GetInfo(texName[i]);
        if (entry == nullptr) {
            ErrorString(
                ("cCommonWindow2Base(" + objName + "): no part " + texName[i] + " in the common atlas").c_str());
            return false;
        }
        // A private copy: every build writes the part's drawn size into it.
        m_info[i] = MakeRef<cAtlasInfo>(*entry);
    }
    // The top row sets the column widths and the left column the row heights. The other parts' own
    // sizes are not consulted; generateObj overwrites them with these.
    o_texWid = {m_info[LT]->texWid, m_info[CT]->texWid, m_info[RT]->texWid};
    o_texHei = {m_info[LT]->texHei, m_info[LM]->texHei, m_info[LB]->texHei};
    m_minWid = o_texWid[0] + o_texWid[1] + o_texWid[2];
    m_minHei = o_texHei[0] + o_texHei[1] + o_texHei[2];
    t_texWid = t_texHei = {};
    p_xPos = p_yPos = p_wid = p_hei = {};
    // Set last, once all nine parts are found, because generateObj takes a null m_atlas to mean
    // that the window cannot be built.
    m_atlas = atlas;
    return true;
}

// Splits one dimension into cap, centre and cap. With full sizes 20, 8, 20 (minimum 48), size 100
// keeps them and sets fill to 60, the length the centre is stretched to. Size 24 is below the
// minimum, so the caps shrink in proportion to 10 each, the centre gets the remaining 4 and fill
// is 0, meaning no stretch. A cap that truncates to 0 is raised to 1.
std::array<int32_t, 3> cCommonWindow2Base::PartSizes(float size, const std::array<int32_t, 3>& full, int32_t minSize,
                                                     float& fill) {
    fill = size - float(full[0]) - float(full[2]);
    if (!(size < float(minSize)))
        return full;
    std::array<int32_t, 3> shrunk{};
    for (size_t k : {size_t(0), size_t(2)}) {
        shrunk[k] = Trunc(double(size) / double(minSize) * double(full[k]));
        if (shrunk[k] == 0)
            shrunk[k] = 1;
    }
    shrunk[1] = Trunc(double(size) - double(shrunk[0]) - double(shrunk[2]));
    fill = 0;
    return shrunk;
}

Obj<GameObject> cCommonWindow2Base::generateObj(float wid, float hei, eOriginIs originIs) {
    if (m_atlas == nullptr)
        return nullptr;
    p_wid = p_hei = {};
    const std::array<int32_t, 3> cw = PartSizes(wid, o_texWid, m_minWid, p_wid[1]);
    const std::array<int32_t, 3> rh = PartSizes(hei, o_texHei, m_minHei, p_hei[1]);
    if (wid < float(m_minWid))
        t_texWid = cw;
    if (hei < float(m_minHei))
        t_texHei = rh;
    // Centres on the float halves, so each part spans exactly its column (row).
    p_xPos = {float(cw[0]) / 2, wid / 2, wid - float(cw[2]) / 2};
    // For height 100 with caps of 20 the centres are 10, 50 and 90, and the middle row, 60 high,
    // runs from 20 to 80.
    p_yPos = {float(rh[0]) / 2, hei / 2, hei - float(rh[2]) / 2};
    const float L = cMisc::GetLeft(wid, originIs);
    const float T = cMisc::GetTop(hei, originIs);

    const Ref<cCommonAtlas>& atlas = m_atlas;
    atlas->initMakeMesh();
    for (int32_t i = 0; i < 3; ++i)
        for (int32_t j = 0; j < 3; ++j) {
            const Ref<cAtlasInfo>& part = m_info[size_t(3 * i + j)];
            // Written at every build, full sizes included, so a window built after a shrunken one
            // gets its full caps back.
            part->texWid = cw[size_t(j)];
            part->texHei = rh[size_t(i)];
            // Nonzero only in the middle column or row, so the corners pass no stretch size.
            const float w = p_wid[size_t(j)], h = p_hei[size_t(i)];
            auto spec = MakeRef<cAtlasMeshSpec>(std::string(), Vector3(L + p_xPos[size_t(j)], T - p_yPos[size_t(i)], 0),
                                                eOriginIs::CENTER, w, h, w != 0 || h != 0);
            atlas->makeMesh(part, spec);
        }
    Obj<GameObject> obj = Sys::cObjUtil::GenerateObj(System::String::FromUTF8(m_objName), atlas->material(),
                                                     atlas->updateMakeMesh(nullptr));
    // mbCommonWindow frees the mesh along with the object; in menu-item mode the window goes
    // without it.
    if (!Tovrin1_Debug::cDebugSetting::isMenuItem())
        obj->AddComponent<mbCommonWindow>();
    return obj;
}

// A type without a case of its own gets the plain window rather than null.
Obj<GameObject> GenerateWindow(eWindowType type, int32_t wid, int32_t hei, eOriginIs originIs) {
    switch (type) {
    case eWindowType::_02:
        return cCommonWindow2::GenerateObj(wid, hei, originIs);
    case eWindowType::_03:
        return cCommonWindow3::GenerateObj(wid, hei, originIs);
    case eWindowType::_04:
        return cCommonWindow4::GenerateObj(wid, hei, originIs);
    case eWindowType::_05:
        return cCommonWindow5::GenerateObj(wid, hei, originIs);
    default:
        return cCommonWindow::GenerateObj(wid, hei, originIs);
    }
}

// ---- dialog ----

cCommonDialog::cCommonDialog() : cCommonDialog(Sys::cTextObjParam()) {}

cCommonDialog::cCommonDialog(const Sys::cTextObjParam& param)
    : m_textObj(MakeRef<Sys::cTextObj>(param)), m_param(MakeRef<Sys::cTextObjParam>(param)) {}

// A width or height of 0 is fitted to the text, each on its own, with a margin of one font size
// per side: a text 100.7 wide at size 24 gives 100 + 48 = 148. The text has to be generated before
// textWid and textHei are read. A given size is used as it is, even if the text is larger.
Obj<GameObject> cCommonDialog::generateObj(const System::String& text, int32_t wid, int32_t hei, eOriginIs originIs,
                                           eWindowType type) {
    const int32_t m = m_param->fontSize;
    Obj<GameObject> textObj = m_textObj->GenerateObj(text, eOriginIs::LEFT_TOP);
    if (textObj != nullptr)
        textObj->set_name(System::String(u"Text"));
    if (wid == 0)
        wid = Trunc(m_textObj->textWid()) + 2 * m;
    if (hei == 0)
        hei = Trunc(m_textObj->textHei()) + 2 * m;
    Obj<GameObject> window = GenerateWindow(type, wid, hei, originIs);
    if (window == nullptr) {
        // The text object already exists at this point and has no parent, so it would stay behind
        // if the window failed.
        cMisc::DestroyObj(textObj);
        return nullptr;
    }
    window->set_name(System::String(u"Dialog"));
    if (textObj != nullptr) {
        Obj<TavroEngine::Transform> t = textObj->transform();
        t->set_parent(window->transform());
        // Must follow set_parent, as the position is relative to the window: one margin in from
        // its top left corner, with z -1 keeping the text off the window's plane.
        t->set_localPosition(Vector3(cMisc::GetLeft(float(wid), originIs) + float(m),
                                     cMisc::GetTop(float(hei), originIs) - float(m), -1));
    }
    return window;
}

// Only the text changes. The window keeps its size, so a longer text can run past the margin.
void cCommonDialog::ChangeText(const System::String& text) {
    m_textObj->ChangeText(text, eOriginIs::LEFT_TOP);
}

void cCommonDialog::Setup() {
    if (s_inst == nullptr)
        s_inst = MakeRef<cCommonDialog>();
}

Obj<GameObject> cCommonDialog::GenerateObj(const System::String& text, int32_t wid, int32_t hei, eOriginIs originIs,
                                           eWindowType type) {
    return s_inst != nullptr ? s_inst->generateObj(text, wid, hei, originIs, type) : Obj<GameObject>();
}

// ---- line ----

cCommonLine::cCommonLine() : m_atlas(cCommonAtlas::instance()) {}

// The atlas is fetched once, in the constructor, so a line generator made before the common atlas
// exists keeps answering null. Any kind other than TWO draws the single line.
Obj<GameObject> cCommonLine::generateObj(eLineKind kind, float wid, eOriginIs originIs) {
    if (m_atlas == nullptr)
        return nullptr;
    const bool two = kind == eLineKind::TWO;
    Obj<GameObject> obj = m_atlas->GenerateObj(std::string(two ? "line2" : "line1"), originIs, wid, 0.0f, true);
    if (obj != nullptr)
        obj->set_name(System::String(two ? u"CommonLine2" : u"CommonLine1"));
    return obj;
}

} // namespace Tovrin1::Common

void mbCommonWindow::OnDestroy() {
    Tovrin1::Sys::cMisc::DestroyMesh(Obj<TavroEngine::Component>(this));
}

TAVRO_REGISTER_SCRIPT_CLASS(mbCommonWindow, "Tovrin1.Common", "Tovrin1.dll") {}

TAVRO_REGISTER_SCRIPT_CLASS(mbCommonWindow2, "Tovrin1.Common", "Tovrin1.dll") {
    klass.Field<&mbCommonWindow2::m_parts>();
}
