/*
 * Runs one shared back bar whose plate and the back key end in the same handler. The static calls
 * fetch the resident bar through make() and forward to it; Open stores the scene name and fade
 * flag that onEscape later hands to the scene manager. A tap arrives in buttonCallback, which
 * checks the bar's state and then executes the back key's function, so setEscapeFunc must have
 * installed that function first. The plate's behaviour keeps its own colour and pressed state and
 * applies them in LateUpdate.
 */
#include "game/gui3d/old/cCommonBack.h"

#include "engine/animation/api/AnimationApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/data/util/Logger.h"
#include "game/sys/cButtonReceiver.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cInput.h"
#include "game/sys/cLayout.h"
#include "game/sys/cSceneManager.h"
#include "game/sys/cSe.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Common {

using Sys::cButtonInfo;
using Sys::cButtonReceiver;
using Sys::cEscape;
using TavroEngine::GameObject;
using TavroEngine::Vector3;

namespace {
// The plate is the first child of the prefab's root. The result is null when the root is missing
// or has no child, so callers test it before use.
Obj<GameObject> Plate(const Obj<GameObject>& obj) {
    if (obj == nullptr || obj->transform()->childCount() == 0)
        return nullptr;
    return obj->transform()->GetChild(0)->gameObject();
}
} // namespace

cCommonBack::cCommonBack() : cOldScreenPart("CommonBackOpen", "CommonBackClose") {
    if (!instantiate(RES_PATH, "no prefab", "no obj"))
        return;
    placeResident(Sys::eLayout::RIGHT, m_z);
    if (const Obj<GameObject> plate = Plate(m_obj))
        registerButton(plate, TAP_MARGIN);
    setVisible(false);
}

Ref<cCommonBack> cCommonBack::make() {
    return Resident(s_inst);
}

void cCommonBack::Setup() {
    make();
}

void cCommonBack::Open(const std::string& sceneName, bool fade) {
    if (Ref<cCommonBack> bar = make()) {
        bar->setVisible(true);
        bar->setEnable(true);
        bar->open();
        // Stored after open() has installed the back handler. That order works because the handler
        // reads both members only when it runs.
        bar->m_sceneName = sceneName;
        bar->m_fade = fade;
    }
}

void cCommonBack::Close() {
    if (Ref<cCommonBack> bar = make()) {
        // Shown while its close clip plays.
        bar->setVisible(true);
        bar->close();
    }
}

void cCommonBack::Show() {
    if (Ref<cCommonBack> bar = make())
        bar->setVisible(true);
}
void cCommonBack::Hide() {
    if (Ref<cCommonBack> bar = make())
        bar->setVisible(false);
}
void cCommonBack::SetCallback(dSelectCB callback) {
    if (Ref<cCommonBack> bar = make())
        bar->m_selectCB = std::move(callback);
}
void cCommonBack::SetZ(float z) {
    if (Ref<cCommonBack> bar = make())
        bar->setZ(z);
}
void cCommonBack::Enable() {
    if (Ref<cCommonBack> bar = make())
        bar->setEnable(true);
}
void cCommonBack::Disable() {
    if (Ref<cCommonBack> bar = make())
        bar->setEnable(false);
}
bool cCommonBack::IsOpen() {
    Ref<cCommonBack> bar = make();
    return bar != nullptr && bar->isOpen();
}

void cCommonBack::Remove() {
    if (s_inst == nullptr)
        return;
    // The plate is looked up and released before destroy(), while m_obj still leads to it.
    if (const Obj<GameObject> plate = Plate(s_inst->m_obj))
        cButtonReceiver::Release(plate);
    s_inst->destroy();
    s_inst = nullptr;
}

void cCommonBack::setZ(float z) {
    m_z = z;
    if (m_obj == nullptr)
        return;
    Vector3 p = m_obj->transform()->position();
    p.z = z;
    m_obj->transform()->set_position(p);
}

// The dimming is the inverse of f: setEnable(false) calls setFade(true). The back key's BACK flag
// is switched in the same call, so plate and key change together.
void cCommonBack::setEnable(bool f) {
    m_enable = f;
    const Obj<GameObject> plate = Plate(m_obj);
    if (plate != nullptr)
        if (const Obj<mbCommonBackItem> item = plate->GetComponent<mbCommonBackItem>())
            item->setFade(!f);
    if (f) {
        cEscape::DisableOff(cEscape::eDisableFlag::BACK);
    } else {
        cEscape::DisableOn(cEscape::eDisableFlag::BACK);
        // The enabling branch only clears the flag, so it relies on a handler installed here or in
        // open().
        setEscapeFunc();
    }
}

void cCommonBack::setEscapeFunc() {
    // The handler holds the bar weakly, so a function left registered does not keep a removed bar
    // alive; with the bar gone it answers false.
    System::WeakReference<cCommonBack> self(this);
    cEscape::SetFunc([self] {
        Ref<System::Object> keep;
        cCommonBack* bar = self.Lock(keep);
        return bar != nullptr && bar->onEscape();
    });
}

void cCommonBack::open() {
    cOldScreenPart::open();
    setEscapeFunc();
}

bool cCommonBack::buttonCallback(cButtonInfo& info) {
    if (!m_visible || !m_enable || Sys::cScreen::IsFade())
        return false;
    const Obj<mbCommonBackItem> item =
        info.m_obj != nullptr ? info.m_obj->GetComponent<mbCommonBackItem>() : Obj<mbCommonBackItem>();
    if (item == nullptr)
        return false;
    Logger::info(std::string("buttonCallback(") + Sys::ToString(info.m_stat) + ")");
    // A tap goes the back key's path.
    if (pressButton(*item, info.m_stat))
        cEscape::Exec();
    return true;
}

// Answers true for a veto as well as for a completed back action. After a veto the next press asks
// the callback again; an accepted action uses the callback up.
bool cCommonBack::onEscape() {
    Logger::info("onEscape()");
    if (m_selectCB && !m_selectCB(m_sceneName, m_fade))
        return true;
    // Cleared only after the call has returned, because the assignment destroys the stored
    // function.
    m_selectCB = nullptr;
    // The scene change may drop the last other reference to the bar.
    Ref<cCommonBack> keep(this);
    close();
    Sys::cSe::PlayOneShot(Sys::eSeId::CANCEL);
    Sys::cSceneManager::ChangeScene(m_sceneName, m_fade, false);
    return true;
}

} // namespace Tovrin1::Common

// ---- mbCommonBackItem ----

using TavroEngine::Animation;

void mbCommonBackItem::Awake() {
    m_animMaterialColor = MakeRef<Tovrin1::Common::cAnimMaterialColor>();
}

void mbCommonBackItem::Start() {
    buttonInit();
    Tovrin1::Common::cOldScreenPart::TakeTapClip(*this, ANIM_NAME);
    if (m_animMaterialColor != nullptr)
        m_animMaterialColor->Start(Obj<TavroEngine::Component>(this));
}

// The clip does not run by itself: buttonInit stops it, and each call here moves it after the base
// has handled the press time.
void mbCommonBackItem::buttonEffect(float distTime) {
    mbButtonBase::buttonEffect(distTime);
    Tovrin1::Common::cOldScreenPart::ScrubTapClip(*this, ANIM_NAME);
}

void mbCommonBackItem::buttonInit() {
    mbButtonBase::buttonInit();
    if (const Obj<Animation> anim = GetComponent<Animation>())
        anim->Stop();
}

void mbCommonBackItem::LateUpdate() {
    if (m_animMaterialColor != nullptr)
        m_animMaterialColor->Update(m_materialColor);
    if (m_normal != nullptr)
        m_normal->SetActive(!m_texIsTouch);
    if (m_touch != nullptr)
        m_touch->SetActive(m_texIsTouch);
    if (m_animStop) {
        m_animStop = false;
        if (const Obj<Animation> anim = GetComponent<Animation>())
            anim->Stop();
    }
    // The local z is put back to 0 on every LateUpdate, so the plate's depth comes from its
    // parents alone and setZ on the root decides it.
    TavroEngine::Vector3 p = transform()->localPosition();
    p.z = 0;
    transform()->set_localPosition(p);
}

// Changes only the alpha. The materials follow at the next LateUpdate, which passes the colour to
// the animator.
void mbCommonBackItem::setFade(bool f) {
    m_materialColor.a = f ? 0.25f : 1.0f;
}

void mbCommonBackItem::OnDestroy() {
    if (m_animMaterialColor != nullptr)
        m_animMaterialColor->OnDestroy(Obj<TavroEngine::Component>(this));
    m_animMaterialColor = nullptr;
}

TAVRO_REGISTER_SCRIPT_CLASS(mbCommonBackItem, "Tovrin1.Common", "Tovrin1.dll") {
    klass.Fields<&mbCommonBackItem::m_texOffset, &mbCommonBackItem::m_normal, &mbCommonBackItem::m_touch,
                 &mbCommonBackItem::m_materialColor, &mbCommonBackItem::m_texIsTouch>();
    klass.Method<&mbCommonBackItem::setFade>();
}
