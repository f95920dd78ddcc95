/*
 * Gives a screen part its life cycle: instantiate makes the object from a prefab, open shows it
 * and plays the opening clip, and close plays the closing clip and leaves the hiding to a
 * coroutine. m_isOpen ties these together, since the coroutine reads it at the end to learn
 * whether the part was reopened. The remaining functions register tap areas that lead to
 * buttonCallback and let a button's own timer drive its tap clip.
 */
#include "game/gui3d/old/cOldScreenPart.h"

#include "engine/animation/api/AnimationApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Transform.h"
#include "game/gui3d/parts/mbCommonButton.h"
#include "game/sys/cButtonReceiver.h"
#include "game/sys/cDebug.h"
#include "game/sys/cGUIRoot.h"
#include "game/sys/cLayout.h"
#include "game/sys/cMisc.h"
#include "game/sys/cResources.h"
#include "game/sys/mbGameManager.h"
#include "platform/runtime/IEnumerator.h"

namespace Tovrin1::Common {

using TavroEngine::Animation;
using TavroEngine::AnimationState;
using TavroEngine::GameObject;
using TavroEngine::Vector3;

namespace {

// Waits while the object lives and its animation plays, then hides it unless it was opened again meanwhile. The
// part is held weakly: a part removed meanwhile ends the sequence.
IEnumerator CloseSeq(System::WeakReference<cOldScreenPart> weak) {
    for (;;) {
        Ref<System::Object> keep;
        cOldScreenPart* part = weak.Lock(keep);
        if (part == nullptr)
            co_return;
        const Obj<GameObject>& obj = part->obj();
        const Obj<Animation> anim = obj != nullptr ? obj->GetComponent<Animation>() : Obj<Animation>();
        // A part without an Animation component has no clip to wait for and is hidden on the first
        // pass.
        if (obj == nullptr || anim == nullptr || !anim->isPlaying()) {
            if (!part->isOpen() && obj != nullptr)
                obj->SetActive(false);
            co_return;
        }
        co_yield nullptr;
    }
}

} // namespace

// The asserts report with the caller's texts, and the null checks after them carry the failure
// back as false. On success the object stands at the origin, unrotated.
bool cOldScreenPart::instantiate(const std::string& path, const char* noPrefab, const char* noObj) {
    const Obj<GameObject> prefab = Sys::cResources::Load(path).As<GameObject>();
    Tovrin1_Debug::cDebug::Assert(prefab != nullptr, noPrefab);
    if (prefab == nullptr)
        return false;
    m_obj =
        TavroEngine::Object::Instantiate(prefab, TavroEngine::Vector3(0, 0, 0), TavroEngine::Quaternion::identity());
    Tovrin1_Debug::cDebug::Assert(m_obj != nullptr, noObj);
    // Active while the part is assembled (tap areas are taken from active meshes); the part hides it after.
    if (m_obj != nullptr)
        m_obj->SetActive(true);
    return m_obj != nullptr;
}

void cOldScreenPart::setVisible(bool f) {
    m_visible = f;
    if (m_obj != nullptr)
        m_obj->SetActive(f);
}

void cOldScreenPart::open() {
    // Done before the test of m_isOpen, so a part that is open but was hidden by setVisible(false)
    // shows again without replaying its opening clip.
    setVisible(true);
    if (m_isOpen)
        return;
    m_isOpen = true;
    playAnim(m_openClip);
}

void cOldScreenPart::close() {
    if (!m_isOpen)
        return;
    // Cleared before the sequence starts, because CloseSeq hides the object only if the part is
    // not open.
    m_isOpen = false;
    playAnim(m_closeClip);
    // The sequence runs on the game manager rather than on the part's object, which it deactivates
    // itself. Without a manager the object is hidden at once and the closing clip is not seen.
    const Obj<mbGameManager> host = mbGameManager::get_instance();
    if (host != nullptr)
        host->StartCoroutine(CloseSeq(System::WeakReference<cOldScreenPart>(this)));
    else if (m_obj != nullptr)
        m_obj->SetActive(false);
}

void cOldScreenPart::playAnim(const std::string& name) {
    if (m_obj == nullptr)
        return;
    if (const Obj<Animation> anim = m_obj->GetComponent<Animation>())
        anim->Play(System::String::FromUTF8(name));
}

void cOldScreenPart::destroy() {
    Sys::cMisc::DestroyObj(m_obj);
}

bool cOldScreenPart::buttonCallback(Sys::cButtonInfo&) {
    return false;
}

// Needs a successful instantiate, as m_obj is used unchecked. Without a layout the object keeps
// its position and scale but still joins the residents.
void cOldScreenPart::placeResident(Sys::eLayout layout, float z) {
    if (Sys::cLayout::instance() != nullptr) {
        Sys::cLayout::SetPosition(m_obj->transform(), layout, 426, 320, z);
        Sys::cLayout::SetScale(m_obj->transform());
    }
    Sys::cGUIRoot::AddResident(m_obj);
}

void cOldScreenPart::registerButton(const Obj<GameObject>& button, float margin) {
    // The margin is added on both sides in x and y: a 100 by 40 area with a margin of 10 becomes
    // 120 by 60, and its depth stays the same. The button has to be active here for its meshes to
    // count.
    TavroEngine::Bounds bounds = Sys::cButtonReceiver::GetBounds(button);
    bounds.set_max(bounds.max() + Vector3(margin, margin, 0));
    bounds.set_min(bounds.min() - Vector3(margin, margin, 0));
    // The receiver's callback does not keep the part alive; after the part is gone it answers
    // false.
    System::WeakReference<cOldScreenPart> self(this);
    Sys::cButtonReceiver::Regist(button, bounds, [self](Sys::cButtonInfo& info) {
        Ref<System::Object> keep;
        cOldScreenPart* part = self.Lock(keep);
        return part != nullptr && part->buttonCallback(info);
    });
}

// A tap is the one state that answers true, so a caller can act on the result directly; touch and
// release just change the button's state.
bool cOldScreenPart::pressButton(mbButtonBase& item, Sys::eButtonStat stat) {
    switch (stat) {
    case Sys::eButtonStat::RELEASE:
        item.Release();
        return false;
    case Sys::eButtonStat::TOUCH:
        item.Touch();
        return false;
    case Sys::eButtonStat::TAP:
        item.Tap();
        return true;
    case Sys::eButtonStat::NONE:
        break;
    }
    return false;
}

// The effect lasts as long as the clip: a length of 0.4 gives an EFF_TIME of 0.4 and a half of
// 0.2. Speed 0 stops the clip from advancing by itself, leaving its time to ScrubTapClip.
void cOldScreenPart::TakeTapClip(mbButtonBase& button, const char* clip) {
    if (const Obj<Animation> anim = button.GetComponent<Animation>())
        if (Ref<AnimationState> tap = anim->GetState(System::String(clip))) {
            button.EFF_TIME = tap->length();
            button.EFF_TIME_HALF = button.EFF_TIME / 2;
            tap->set_speed(0);
        }
}

void cOldScreenPart::ScrubTapClip(mbButtonBase& button, const char* clip) {
    const Obj<Animation> anim = button.GetComponent<Animation>();
    if (anim == nullptr)
        return;
    // The clip is started again if it has stopped, and its time is then set from the button's
    // timer, so the pose follows m_buttonTime. TakeTapClip should have run before, or the clip
    // would also advance at its own speed.
    if (!anim->isPlaying())
        anim->Play(System::String(clip));
    if (Ref<AnimationState> tap = anim->GetState(System::String(clip)))
        tap->set_time(button.m_buttonTime);
}

} // namespace Tovrin1::Common
