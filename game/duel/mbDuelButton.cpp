/*
 * Makes tappable plates with a label and animates their press. The create functions build plate
 * and label, add the component and register it with cButtonReceiver, whose events reach onButton;
 * that runs the tap callback and sets the direction in which LateUpdate moves the scale. The back
 * button adds a second way in, the back key polled in Update, and both ways end in onButtonBack.
 * Its owner must call setCallBack before either way leads to a callback.
 */
#include "game/duel/mbDuelButton.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/duel/cAssist.h"
#include "game/gui3d/common/cCommonAtlas.h"
#include "game/menu/widgets/MessageBox.h"
#include "game/sys/cButtonReceiver.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cMisc.h"
#include "game/sys/cTextObj.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cmath>
#include <numbers>

namespace Tovrin1::Duel {

using TavroEngine::GameObject;
using TavroEngine::Vector3;

namespace {

// Room a label keeps to either side of its plate's edge: the plate's frame and a gap inside it.
constexpr float LABEL_MARGIN = 14;

// The label under its button, a step in front of it. A label wider than its plate leaves room for (a long word at
// the label size: "Choose again", "Details") is narrowed to that room, on purpose beyond a plain label: drawn at its
// size it ran over the plate's frame and out of the button's box.
void putLabel(const Obj<GameObject>& button, const Obj<GameObject>& label, float plateWidth) {
    if (button == nullptr || label == nullptr)
        return;
    label->transform()->set_parent(button->transform());
    label->transform()->set_localPosition(Vector3(0, 0, -1));
    const Obj<TavroEngine::Mesh> mesh = Sys::cMisc::GetSharedMesh(label);
    // The mesh bounds are the label's size before scaling. On a plate 100 wide the room is 100 -
    // 28 = 72, so a label 90 wide is scaled to 0.8 in both directions and keeps its proportions. A
    // plate width of 0 gives negative room and leaves the label as it is.
    const float width = mesh != nullptr ? mesh->bounds().size().x : 0;
    const float room = plateWidth - 2 * LABEL_MARGIN;
    if (room > 0 && width > room)
        label->transform()->set_localScale(Vector3(room / width, room / width, 1));
}

float plateWidth(const Obj<GameObject>& plate) {
    const Obj<TavroEngine::Mesh> mesh = Sys::cMisc::GetSharedMesh(plate);
    return mesh != nullptr ? mesh->bounds().size().x : 0;
}

Obj<GameObject> chaseDuelSprite(const char* name) {
    const Ref<Tovrin1::Common::cChaseDuelAtlas> atlas = Tovrin1::Common::cChaseDuelAtlas::instance();
    // The name is looked up first, so an unknown sprite gives null like a missing atlas, and
    // callers need a single test.
    if (atlas == nullptr || atlas->GetInfo(name) == nullptr)
        return nullptr;
    return atlas->GenerateObj(std::string(name), Sys::eOriginIs::CENTER, 0.0f, 0.0f, false);
}

} // namespace

Obj<GameObject> mbDuelButton::createButton(eHorizontalBar type, const System::String& str, dTapCB call_back,
                                           float width, float height) {
    const Obj<GameObject> bar = cHorizontalBar::createHorizontalBar(type, width, height, Sys::eOriginIs::CENTER, 0);
    if (bar == nullptr)
        return nullptr;
    putLabel(bar, Sys::cTextObj::Generate(str, Sys::eOriginIs::CENTER), width);
    bar->AddComponent<mbDuelButton>()->setTapCB(std::move(call_back));
    return bar;
}

// The two sizes are ignored: the plate is as large as its sprite, and the label is fitted to the
// width measured from it.
Obj<GameObject> mbDuelButton::createSpecialButton(const System::String& str, dTapCB call_back, float, float) {
    const Obj<GameObject> sprite = chaseDuelSprite("btn_common22");
    if (sprite == nullptr)
        return nullptr;
    Sys::cTextObjParam param;
    param.fontSize = 32;
    Sys::cTextObj gen(param);
    putLabel(sprite, gen.GenerateObj(str, Sys::eOriginIs::CENTER), plateWidth(sprite));
    const Obj<mbDuelButton> button = sprite->AddComponent<mbDuelButton>();
    button->setTapCB(std::move(call_back));
    // While held, this button comes to rest at 1.1 times its size.
    button->m_StretchRatio = 1.1f;
    return sprite;
}

// The scale climbs in a straight line to 1.25 at TIME_A1, then follows half a sine wave above
// `ratio` and rests at `ratio` from TIME_A2 on. With ratio 1.1, the middle of the wave gives 1.35.
float mbDuelButton::StretchScale(float time, float ratio) {
    if (time < 0)
        return 1;
    if (time > TIME_A2)
        return ratio;
    if (time > TIME_A1)
        return ratio + 0.25f * std::sin((time - TIME_A1) * std::numbers::pi_v<float> / (TIME_A2 - TIME_A1));
    return 1 + 0.25f * time / TIME_A1;
}

void mbDuelButton::setTapCB(dTapCB cb) {
    // Setting a callback also turns touch on, so a button that was reset or released becomes
    // active again.
    m_tapCB = std::move(cb);
    setTouch(true);
}

void mbDuelButton::setTouch(bool flag) {
    if (!flag) {
        Sys::cButtonReceiver::Release(gameObject());
        return;
    }
    Obj<mbDuelButton> self(this);
    // The handler tests its own reference before use and reports the event as not taken when it is
    // null.
    Sys::cButtonReceiver::Regist(gameObject(), [self](Sys::cButtonInfo& info) {
        return self != nullptr && self->onButton(info);
    });
}

void mbDuelButton::reset() {
    m_tapCB = nullptr;
    setTouch(false);
}

bool mbDuelButton::onButton(Sys::cButtonInfo& info) {
    // Touches are refused during a screen fade, so a tap cannot run the callback in the middle of
    // a transition.
    if (Sys::cScreen::IsFade())
        return false;
    switch (info.m_stat) {
    case Sys::eButtonStat::TOUCH:
        // The events only set a direction; LateUpdate does the scaling.
        m_StretchSpeed = 1;
        break;
    case Sys::eButtonStat::TAP:
        if (m_tapCB) {
            // The callback may reset this button; it runs on a copy.
            const dTapCB cb = m_tapCB;
            cb(gameObject());
        }
        m_StretchSpeed = -1;
        break;
    case Sys::eButtonStat::RELEASE:
        m_StretchSpeed = -1;
        break;
    default:
        break;
    }
    return true;
}

void mbDuelButton::LateUpdate() {
    if (m_StretchSpeed == 0)
        return;
    // m_StretchTime is a position on the curve. Touching moves it forwards and letting go moves it
    // back, so a release halfway through retraces the same scales from where it was.
    m_StretchTime += TavroEngine::Time::deltaTime() * m_StretchSpeed;
    if (m_StretchTime < 0) {
        m_StretchSpeed = 0;
        m_StretchTime = 0;
        transform()->set_localScale(Vector3(1, 1, 1));
        return;
    }
    // A held button stops at the end of the curve and waits there for a tap or release to set the
    // speed to -1.
    if (m_StretchTime > TIME_A2) {
        m_StretchSpeed = 0;
        m_StretchTime = TIME_A2;
    }
    const float s = StretchScale(m_StretchTime, m_StretchRatio);
    transform()->set_localScale(Vector3(s, s, 1));
}

Obj<mbDuelBackButton> mbDuelBackButton::createObj() {
    Obj<GameObject> bar =
        cHorizontalBar::createHorizontalBar(eHorizontalBar::GreenButton, 100, 0, Sys::eOriginIs::CENTER, 0);
    // Without the atlas the button still works, undrawn: the screens that own it wait on its flags.
    if (bar == nullptr)
        bar = GameObject::Create(System::String(u"cHorizontalBar"));
    if (const Obj<GameObject> arrow = chaseDuelSprite("back_arrow"); arrow != nullptr) {
        putLabel(bar, arrow, 0); // a picture, kept at its size
        arrow->transform()->set_localScale(Vector3(1, 1, 1));
    }
    // No touch is registered yet; setCallBack does that. m_Button is kept as the object that
    // set_IsLock tints.
    const Obj<mbDuelBackButton> button = bar->AddComponent<mbDuelBackButton>();
    button->m_Button = bar;
    return button;
}

void mbDuelBackButton::setCallBack(ClickBackHandler call_back) {
    m_CallBack = std::move(call_back);
    Obj<mbDuelBackButton> self(this);
    setTapCB([self](const Obj<GameObject>& obj) {
        if (self != nullptr)
            self->onButtonBack(obj);
    });
}

void mbDuelBackButton::onButtonBack(const Obj<GameObject>&) {
    // A tap or key press does nothing while the message box is active, so the screen behind it
    // does not react.
    if (const Obj<MessageBox> box = MessageBox::Instance(); box != nullptr && box->gameObject()->activeSelf())
        return;
    if (m_CallBack)
        m_CallBack();
    if (m_CallBackSub)
        m_CallBackSub();
    // Set after both callbacks, and even when there are none, so an owner can poll the flag
    // instead. Nothing here clears it.
    IsClicked = true;
}

void mbDuelBackButton::Update() {
    if (!m_CallBack || m_IsLock || MessageBox::IsShowing())
        return;
    // Asked last, so a back press is not requested while the button is locked, has no callback or
    // a message box is showing.
    if (BoxKeys::TakeBackPress(true))
        onButtonBack(gameObject());
}

void mbDuelBackButton::set_IsLock(bool v) {
    m_IsLock = v;
    cAssist::changeColor(m_Button, v ? TavroEngine::Color(0.5f, 0.5f, 0.5f, 0.5f) : TavroEngine::Color(1, 1, 1, 1));
    // Locking drops the touch registration; the back key is held off separately by the m_IsLock
    // test in Update.
    setTouch(!v);
}

TAVRO_REGISTER_SCRIPT_CLASS(mbDuelButton, "Tovrin1.Duel", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(mbDuelBackButton, "Tovrin1.Duel", "Tovrin1.dll") {}

} // namespace Tovrin1::Duel
