/*
 * Builds tappable buttons out of a label, a prefab with a stretching middle and a tap callback,
 * arranges them in rows or columns, and offers a separate picture icon that is polled through the
 * GUI. A concrete class first passes its prefab path and part sizes to init; each generateObj then
 * makes the label, derives a width from it and leaves the assembly to generateButton. That method
 * reaches the prefab's behaviour through getScript and getOnButton, in that order, because the
 * second uses the script the first stored. cCommonButton takes its part sizes from the common
 * atlas.
 */
#include "game/gui3d/common/cCommonButton.h"

#include "game/data/util/Logger.h"
#include "platform/runtime/Number.h"

#include "engine/core/log/Log.h"
#include "engine/gui/GUIStyle.h"
#include "engine/gui/api/GUI.h"
#include "engine/gui/api/GUIStyleScripting.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/gui3d/common/cCommonAtlas.h"
#include "game/gui3d/parts/mbCommonButton.h"
#include "game/sys/cDebug.h"
#include "game/sys/cMisc.h"
#include "game/sys/cResources.h"
#include "game/sys/cTexObj.h"

#include <algorithm>
#include <cmath>

namespace Tovrin1::Common {

using Sys::cLayout;
using Sys::eLayout;
using Sys::eOriginIs;
using TavroEngine::GameObject;
using TavroEngine::Transform;
using TavroEngine::Vector3;

// ---- cCommonButtonBase ----

void cCommonButtonBase::init(const Sys::cTextObjParam* param, const std::string& prefabPath, int32_t leftWid,
                             int32_t centerWid, int32_t rightWid, int32_t height) {
    const Sys::cTextObjParam textParam = param != nullptr ? *param : Sys::cTextObjParam();
    _PREFAB_PATH = prefabPath;
    _LEFT_WID = float(leftWid);
    _CENTER_WID = float(centerWid);
    _RIGHT_WID = float(rightWid);
    _HEIGHT = float(height);
    m_textGen = MakeRef<Sys::cTextObj>(textParam);
    for (size_t i = 0; i < m_strGen.size(); ++i)
        m_strGen[i] = MakeRef<cCommonString>(eFont(i)); // the button's own, not the shared ones
    m_prefab = Sys::cMisc::LoadPrefab(prefabPath);
    Tovrin1_Debug::cDebug::Assert(m_prefab != nullptr, "no prefab:" + prefabPath);
}

int32_t cCommonButtonBase::widthFor(float labelWid, int32_t width) const {
    if (width > 0)
        return width;
    const float w = _LEFT_WID + labelWid + _RIGHT_WID;
    // With ends of 20 and a label of 100.5 the sum 140.5 is cut to 140 and the 1 makes it 141, so
    // the fraction isn't lost. The clamp comes before the cast because converting a float outside
    // the int range is undefined; an infinite or NaN width gives 1.
    return (std::isfinite(w) ? int32_t(std::clamp(w, -1e9f, 1e9f)) : 0) + 1;
}

cCommonButtonBase::GameObjectRef cCommonButtonBase::generateObj(const System::String& text, int32_t width,
                                                                const dTapCB& cb) {
    // The label is generated first because widthFor needs the textWid it leaves in the generator.
    GameObjectRef label = m_textGen->GenerateObj(text, eOriginIs::CENTER);
    return generateButton(label, widthFor(m_textGen->textWid(), width), cb);
}

std::vector<cCommonButtonBase::GameObjectRef> cCommonButtonBase::generateObjs(const std::vector<System::String>& text,
                                                                              int32_t width, const dTapCB& cb) {
    std::vector<GameObjectRef> labels;
    // Here width is a minimum, not an exact size: with 200 asked and labels needing 151 and 231,
    // all the buttons become 231 wide.
    int32_t common = width;
    for (const System::String& t : text) {
        labels.push_back(m_textGen->GenerateObj(t, eOriginIs::CENTER));
        common = std::max(common, widthFor(m_textGen->textWid(), 0));
    }
    return generateButtons(labels, common, cb);
}

Ref<cCommonString> cCommonButtonBase::getStrGen(eFont font) const {
    // A font outside the array uses entry 0. The entries are filled by init, which must have run.
    const size_t i = size_t(font) < m_strGen.size() ? size_t(font) : 0;
    return m_strGen[i];
}

cCommonButtonBase::GameObjectRef cCommonButtonBase::generateObj(eFont font, const System::String& text, int32_t width,
                                                                const dTapCB& cb) {
    Ref<cCommonString> gen = getStrGen(font);
    GameObjectRef label = gen->generateObj(text, eOriginIs::CENTER);
    return generateButton(label, widthFor(gen->textWid(), width), cb);
}

std::vector<cCommonButtonBase::GameObjectRef>
cCommonButtonBase::generateObjs(eFont font, const std::vector<System::String>& text, int32_t width, const dTapCB& cb) {
    Ref<cCommonString> gen = getStrGen(font);
    std::vector<GameObjectRef> labels;
    int32_t common = width;
    for (const System::String& t : text) {
        // The width is read in the same round, before the next label replaces it in the generator
        // they share.
        labels.push_back(gen->generateObj(t, eOriginIs::CENTER));
        common = std::max(common, widthFor(gen->textWid(), 0));
    }
    return generateButtons(labels, common, cb);
}

std::vector<cCommonButtonBase::GameObjectRef>
cCommonButtonBase::generateButtons(const std::vector<GameObjectRef>& texts, int32_t width, const dTapCB& cb) {
    std::vector<GameObjectRef> buttons;
    for (const GameObjectRef& text : texts)
        buttons.push_back(generateButton(text, width, cb));
    return buttons;
}

cCommonButtonBase::GameObjectRef cCommonButtonBase::generateButton(const GameObjectRef& text, int32_t width,
                                                                   const dTapCB& cb) {
    m_width = width;
    if (m_prefab == nullptr) {
        GameObjectRef orphan = text; // the label would be left alone on the screen
        Sys::cMisc::DestroyObj(orphan);
        return nullptr;
    }
    GameObjectRef button = TavroEngine::Object::Instantiate(m_prefab);
    if (text != nullptr) {
        Obj<Transform> t = text->transform();
        // Parent first: the local position set next is measured from the button, whatever place
        // the label had before.
        t->set_parent(button->transform());
        t->set_localPosition(Vector3(0, 0, -1));
    }
    // getScript also stores the behaviour for getOnButton below, so this call can't be moved
    // behind Regist.
    iCommonButtonBase* script = getScript(button);
    if (script == nullptr)
        return button; // reported by getScript; drawn, not sized or registered
    script->setText(text);
    setTransform(script->getNormalParts(), float(width));
    setTransform(script->getTouchParts(), float(width));
    if (!cb)
        return button;
    Sys::cButtonReceiver::Regist(button, getOnButton());
    script->setTapCB(cb);
    return button;
}

// The parts come in the order left, centre, right. With width 200, ends of 20 and a centre of 40,
// the ends go to -90 and 90 and the centre is scaled by 160 / 40 = 4; the ends keep their scale,
// so only the middle stretches.
void cCommonButtonBase::setTransform(const GameObjectArray& parts, float width) {
    if (parts == nullptr || parts->Length() < 3)
        return;
    if (GameObjectRef left = (*parts)[0])
        left->transform()->set_localPosition(Vector3(-width / 2 + _LEFT_WID / 2, 0, 0));
    if (GameObjectRef centre = (*parts)[1])
        centre->transform()->set_localScale(Vector3((width - _LEFT_WID - _RIGHT_WID) / _CENTER_WID, 1, 1));
    if (GameObjectRef right = (*parts)[2])
        right->transform()->set_localPosition(Vector3(width / 2 - _RIGHT_WID / 2, 0, 0));
}

namespace {
void Place(const Obj<GameObject>& button, eLayout layout, float x, float y, float z) {
    if (button == nullptr)
        return;
    Obj<Transform> t = button->transform();
    cLayout::SetPosition(t, layout, x, y, z);
    // Back to 1 before SetScale, so arranging the same button again starts from the same scale.
    t->set_localScale(Vector3(1, 1, 1));
    cLayout::SetScale(t);
}
} // namespace

void cCommonButtonBase::ArrangeVertical(const std::vector<GameObjectRef>& buttons, eLayout layout, Vector3 center,
                                        float hei) {
    // Spreads the buttons evenly about center.y: three of them at 100 with hei 50 land on 50, 100
    // and 150. A null entry isn't placed but still takes up its slot.
    const float n = float(buttons.size());
    for (size_t i = 0; i < buttons.size(); ++i)
        Place(buttons[i], layout, center.x, center.y - (n - 1) * hei / 2 + float(i) * hei, center.z);
}

void cCommonButtonBase::ArrangeHorizontal(const std::vector<GameObjectRef>& buttons, eLayout layout, Vector3 center,
                                          float wid) {
    static constexpr const char* kLayouts[] = {"LEFT", "CENTER", "RIGHT"};
    // A layout outside the three names is logged as its number, which also keeps the array index
    // in range.
    const int32_t l = int32_t(layout);
    Logger::info("ArrangeHorizontal(" + std::to_string(buttons.size()) + "," +
                 (l >= 0 && l <= 2 ? kLayouts[l] : std::to_string(l)) + "," + center.ToString().ToUTF8() + "," +
                 System::Single::ToString(wid).ToUTF8() + ")");
    const float n = float(buttons.size());
    for (size_t i = 0; i < buttons.size(); ++i)
        Place(buttons[i], layout, center.x - (n - 1) * wid / 2 + float(i) * wid, center.y, center.z);
}

// ---- cCommonButton ----

bool cCommonButton::init(const Sys::cTextObjParam* param) {
    Ref<cCommonAtlas> atlas = cCommonAtlas::instance();
    Ref<Sys::cAtlasInfo> l = atlas != nullptr ? atlas->GetInfo(WIN_BT1_L) : nullptr;
    Ref<Sys::cAtlasInfo> c = atlas != nullptr ? atlas->GetInfo(WIN_BT1_C) : nullptr;
    Ref<Sys::cAtlasInfo> r = atlas != nullptr ? atlas->GetInfo(WIN_BT1_R) : nullptr;
    if (l == nullptr || c == nullptr || r == nullptr) {
        // instance() has already logged a missing prefab, so only missing parts are reported here.
        if (atlas != nullptr)
            ErrorString("cCommonButton: the common atlas has no win_bt1 parts");
        return m_valid = false;
    }
    cCommonButtonBase::init(param, PREFAB_PATH, l->texWid, c->texWid, r->texWid, l->texHei);
    return m_valid = m_prefab != nullptr;
}

void cCommonButton::Setup() {
    // Keeps a generator that exists; a failed one isn't stored, so a later Setup tries again.
    if (s_inst != nullptr)
        return;
    auto button = MakeRef<cCommonButton>();
    if (button->valid())
        s_inst = button;
}

iCommonButtonBase* cCommonButton::getScript(const GameObjectRef& obj) {
    m_script = obj->GetComponent<mbCommonButton>();
    Tovrin1_Debug::cDebug::Assert(m_script != nullptr, "no script");
    return m_script != nullptr ? static_cast<iCommonButtonBase*>(m_script.Get()) : nullptr;
}

Sys::dButtonReceiverCB cCommonButton::getOnButton() {
    // The callback gets its own copy, since m_script is overwritten by the next button; reading
    // the member at tap time would send every tap to the newest button.
    Obj<mbCommonButton> script = m_script;
    return [script](Sys::cButtonInfo& info) { return script != nullptr && script->onButton(info); };
}

// ---- cButtonIcon ----

cButtonIcon::cButtonIcon(const std::string& texPath, eLayout layout, float cx, float cy, float z) {
    init(texPath, layout, cx, cy, z);
}

cButtonIcon::~cButtonIcon() = default;

void cButtonIcon::init(const std::string& texPath, eLayout layout, float cx, float cy, float z) {
    m_layout = layout;
    m_isTap = false;
    m_style = MakeRef<TavroEngine::GUIStyle>();
    Obj<TavroEngine::Texture> tex = Sys::cResources::Load(texPath).As<TavroEngine::Texture>();
    if (tex == nullptr) {
        ErrorString(("cButtonIcon: no texture " + texPath).c_str());
        return;
    }
    const float w = float(tex->width()), h = float(tex->height());
    m_obj = Sys::cTexObj::Generate(tex, w, h, TavroEngine::Color(1, 1, 1, 1), eOriginIs::CENTER);
    if (m_obj != nullptr) {
        cLayout::SetPosition(m_obj->transform(), layout, cx, cy, z);
        cLayout::SetScale(m_obj->transform());
    }
    // The rectangle starts at its corner, not its centre: a 64 by 32 picture centred on (100, 50)
    // gets (68, 34, 64, 32).
    m_rect = TavroEngine::Rect(cx - w / 2, cy - h / 2, w, h);
}

bool cButtonIcon::OnGUI() {
    // Only an icon whose texture was missing has no hit box (its rectangle stayed empty); after Destroy the
    // invisible box still reports taps, as its owner may keep polling it.
    if (m_rect.width() <= 0 || m_rect.height() <= 0)
        return false;
    // The layout is set before the test because m_rect is in its coordinates.
    cLayout::GUILayout(m_layout);
    if (TavroEngine::GUI::Button(m_rect, TavroEngine::GUIContent::Temp(System::String(u"")).Get(), m_style.Get())) {
        // Stays set on later calls without a tap, while the return value tells of this call alone.
        m_isTap = true;
        return true;
    }
    return false;
}

void cButtonIcon::Show(bool f) {
    // Hides the picture alone; m_rect is untouched, so OnGUI goes on testing the box.
    if (m_obj != nullptr)
        m_obj->SetActive(f);
}

void cButtonIcon::Destroy() {
    Sys::cMisc::DestroyObj(m_obj);
}

} // namespace Tovrin1::Common
