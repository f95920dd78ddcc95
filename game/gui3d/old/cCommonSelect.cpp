/*
 * Turns taps on generated buttons into indexes by searching for the tapped object in the widget's
 * own vector, so an index is a position in m_objs. cCommonSelect is told of a tap by the callback
 * its buttons carry, while cCommonTab takes it in onButton and runs it through select, which
 * changes the tabs' look before reporting. The callbacks hold their widget weakly, so a tap that
 * arrives after the widget is gone has no effect.
 */
#include "game/gui3d/old/cCommonSelect.h"

#include "engine/script/api/GameObject.h"
#include "game/data/util/Logger.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cDebug.h"
#include "game/sys/cMisc.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Common {

using TavroEngine::GameObject;

// ---- cCommonSelect ----

dTapCB cCommonSelect::tapCB() {
    // A strong reference here would let the buttons' callback keep the widget alive. Lock fills
    // keep, which holds the widget for the length of the call.
    System::WeakReference<cCommonSelect> self(this);
    return [self](const Obj<GameObject>& obj) {
        Ref<System::Object> keep;
        if (cCommonSelect* select = self.Lock(keep))
            select->callback(obj);
    };
}

cCommonSelect::cCommonSelect(const std::vector<System::String>& menu, int32_t width, dOnTap onTap)
    : m_onTap(std::move(onTap)) {
    m_objs = cCommonButton::GenerateObjs(menu, width, tapCB());
    // The width is asked of the cCommonButton class, not of these buttons, so it is copied right
    // after they are generated and later arranging uses the copy.
    m_width = cCommonButton::width();
}

cCommonSelect::cCommonSelect(eFont font, const std::vector<System::String>& menu, int32_t width, dOnTap onTap)
    : m_onTap(std::move(onTap)) {
    m_objs = cCommonButton::GenerateObjs(font, menu, width, tapCB());
    m_width = cCommonButton::width();
}

void cCommonSelect::destroy() {
    for (Obj<GameObject>& obj : m_objs)
        Sys::cMisc::DestroyObj(obj);
    m_objs.clear();
}

void cCommonSelect::setVisible(bool f) {
    for (const Obj<GameObject>& obj : m_objs)
        if (obj != nullptr)
            obj->SetActive(f);
}

void cCommonSelect::arrangeHorizontal(Sys::eLayout layout, TavroEngine::Vector3 center, int32_t space) {
    // The step from one button to the next is the width plus the gap: 200 wide with a space of 10
    // gives 210. The vertical arrangement does the same with BUTTON_HEIGHT, so 60 and 10 give 70.
    cCommonButtonBase::ArrangeHorizontal(m_objs, layout, center, float(m_width + space));
}

void cCommonSelect::arrangeVertical(Sys::eLayout layout, TavroEngine::Vector3 center, int32_t space) {
    cCommonButtonBase::ArrangeVertical(m_objs, layout, center, float(BUTTON_HEIGHT + space));
}

void cCommonSelect::callback(const Obj<GameObject>& obj) {
    // A null object matches no entry, even where the vector itself holds a null. The loop returns
    // right after the user's callback, which may have emptied m_objs through destroy().
    for (size_t i = 0; i < m_objs.size(); ++i)
        if (m_objs[i] == obj && obj != nullptr) {
            if (m_onTap)
                m_onTap(int32_t(i));
            return;
        }
    Logger::error("not find obj:" + (obj != nullptr ? obj->name().ToUTF8() : std::string("null")));
}

// ---- cCommonTab ----

void cCommonTab::init(const Sys::cTextObjParam* param) {
    cCommonButtonBase::init(param, PREFAB_PATH, LEFT_WID, CENTER_WID, RIGHT_WID, HEIGHT);
    m_objs.clear();
    m_scripts.clear();
}

void cCommonTab::Setup() {
    if (s_inst == nullptr)
        s_inst = MakeRef<cCommonTab>();
}
// Without an earlier Setup this does nothing, and onTap is dropped.
void cCommonTab::Make(const std::vector<System::String>& text, dOnTap onTap) {
    if (s_inst != nullptr)
        s_inst->make(text, std::move(onTap));
}
void cCommonTab::Make(eFont font, const std::vector<System::String>& text, dOnTap onTap) {
    if (s_inst != nullptr)
        s_inst->make(font, text, std::move(onTap));
}
void cCommonTab::SetPosition(Sys::eLayout layout, TavroEngine::Vector3 center) {
    if (s_inst != nullptr)
        s_inst->setPosition(layout, center);
}
void cCommonTab::Select(int32_t idx) {
    if (s_inst != nullptr)
        s_inst->select(idx);
}
void cCommonTab::Destory() {
    if (s_inst != nullptr)
        s_inst->destroy();
}

void cCommonTab::make(const std::vector<System::String>& text, dOnTap onTap) {
    m_onTap = std::move(onTap);
    m_objs = generateObjs(text, 0, dummyCB());
    setScripts();
}

void cCommonTab::make(eFont font, const std::vector<System::String>& text, dOnTap onTap) {
    m_onTap = std::move(onTap);
    m_objs = generateObjs(font, text, 0, dummyCB());
    setScripts();
}

// The tabs' taps come through the strip's own receiver callback (onButton); the buttons' tap callback is dummy.
dTapCB cCommonTab::dummyCB() {
    System::WeakReference<cCommonTab> self(this);
    return [self](const Obj<GameObject>& obj) {
        Ref<System::Object> keep;
        if (cCommonTab* tab = self.Lock(keep))
            tab->dummy(obj);
    };
}

// A missing button still gets a null entry, which keeps m_scripts in step with m_objs; select
// relies on the same index meaning the same tab in both.
void cCommonTab::setScripts() {
    m_scripts.clear();
    for (const Obj<GameObject>& obj : m_objs)
        m_scripts.push_back(obj != nullptr ? obj->GetComponent<mbCommonTab>() : Obj<mbCommonTab>());
}

void cCommonTab::destroy() {
    for (Obj<GameObject>& obj : m_objs) {
        // The receiver lets go of the button while the object still exists, before it is
        // destroyed.
        if (obj != nullptr)
            Sys::cButtonReceiver::Release(obj);
        Sys::cMisc::DestroyObj(obj);
    }
    m_objs.clear();
    m_scripts.clear();
}

void cCommonTab::setPosition(Sys::eLayout layout, TavroEngine::Vector3 center) {
    cCommonButtonBase::ArrangeHorizontal(m_objs, layout, center, float(m_width));
}

// With three tabs and idx 1, tab 1 takes the touched look and tabs 0 and 2 the normal one. An
// index outside the strip, such as -1, deselects them all and still reaches the callback. A call
// from code reports to the callback just as a tap does.
void cCommonTab::select(int32_t idx) {
    for (size_t i = 0; i < m_scripts.size(); ++i)
        if (m_scripts[i] != nullptr)
            m_scripts[i]->select(int32_t(i) == idx);
    if (m_onTap)
        m_onTap(idx);
}

// The answer is false during a fade. Otherwise it is true for any event, including one that is not
// a tap or whose object is not in the strip.
bool cCommonTab::onButton(Sys::cButtonInfo& info) {
    if (Sys::cScreen::IsFade())
        return false;
    if (info.m_stat != Sys::eButtonStat::TAP)
        return true;
    for (size_t i = 0; i < m_objs.size(); ++i)
        if (m_objs[i] == info.m_obj && info.m_obj != nullptr) {
            select(int32_t(i));
            return true;
        }
    return true;
}

iCommonButtonBase* cCommonTab::getScript(const GameObjectRef& obj) {
    const Obj<mbCommonTab> script = obj != nullptr ? obj->GetComponent<mbCommonTab>() : Obj<mbCommonTab>();
    Tovrin1_Debug::cDebug::Assert(script != nullptr, "no script");
    return script != nullptr ? static_cast<iCommonButtonBase*>(script.Get()) : nullptr;
}

// Once the strip is gone the receiver gets false.
Sys::dButtonReceiverCB cCommonTab::getOnButton() {
    System::WeakReference<cCommonTab> self(this);
    return [self](Sys::cButtonInfo& info) {
        Ref<System::Object> keep;
        cCommonTab* tab = self.Lock(keep);
        return tab != nullptr && tab->onButton(info);
    };
}

} // namespace Tovrin1::Common

// The normal and touched objects swap, so one is active while the other is not.
void mbCommonTab::select(bool f) {
    m_texIsTouch = f;
    if (m_normal != nullptr)
        m_normal->SetActive(!f);
    if (m_touch != nullptr)
        m_touch->SetActive(f);
}

bool mbCommonTab::onButton(Tovrin1::Sys::cButtonInfo& info) {
    if (Tovrin1::Sys::cScreen::IsFade())
        return false;
    if (info.m_stat != Tovrin1::Sys::eButtonStat::TAP)
        return true;
    // This highlights the tapped tab alone; returning the others to normal is done by
    // cCommonTab::select.
    select(true);
    if (m_tapCB)
        m_tapCB(gameObject());
    return true;
}

TAVRO_REGISTER_SCRIPT_CLASS(mbCommonTab, "", "Tovrin1.dll") {
    klass.Fields<&mbCommonTab::m_touchParts, &mbCommonTab::m_normalParts, &mbCommonTab::m_touch, &mbCommonTab::m_normal,
                 &mbCommonTab::m_text, &mbCommonTab::m_texIsTouch>();
}
