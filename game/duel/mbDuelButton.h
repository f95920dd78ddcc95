#pragma once

// The duel's 2D buttons, also built by the roulette, mission and shop screens.
// - mbDuelButton: a behaviour on a 2D object that answers the touch registry: a press grows it from 1 to 1.25 in
//   0.1 s, bounces up to 0.25 more over the next 0.05 s and rests at m_StretchRatio; a release runs the curve back
//   to 1. A tap calls the callback (a button without one still animates). Taps during a screen fade are refused.
//   createButton puts a label on a coloured bar, createSpecialButton on the "btn_common22" sprite (ratio 1.1).
// - mbDuelBackButton: the green back bar with its arrow; setCallBack registers it, a lock greys it out and releases
//   it, a tap while the message box is open is ignored. IsEnd is set by the screen that owns it.
// Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "game/duel/cHorizontalBar.h"
#include "game/gui3d/common/iCommonButtonBase.h"
#include "platform/runtime/String.h"

#include <cstdint>
#include <functional>

namespace Tovrin1::Sys {
class cButtonInfo;
}

namespace Tovrin1::Duel {

using Tovrin1::Common::dTapCB;

class mbDuelButton : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbDuelButton, TavroEngine::ScriptBehaviour)
public:
    static constexpr float TIME_A1 = 0.1f, TIME_A2 = 0.15f;

    static Obj<TavroEngine::GameObject> createButton(eHorizontalBar type, const System::String& str,
                                                     dTapCB call_back, float width, float height);
    static Obj<TavroEngine::GameObject> createSpecialButton(const System::String& str, dTapCB call_back,
                                                            float width, float height);
    // The scale of the press curve at a stretch time (below 0 and above TIME_A2 are the rest states).
    static float StretchScale(float time, float ratio);

    void setTapCB(dTapCB cb);
    void setTouch(bool flag);
    void reset();
    bool onButton(Sys::cButtonInfo& info);

    // Wakes with the callback it was given: a button added to a hidden panel wakes only when the panel shows,
    // after its owner set the callback (clearing it there left the lose view's buttons dead).
    void Awake() {}
    void LateUpdate();
    // The common button's operations, answered and left empty: this button's press runs in LateUpdate from the
    // touch registry's states, with no clip to set up, no layer of its own to move its parts to and no press time
    // to move towards.
    void Start() {}
    void Update() {}
    void buttonInit() {}
    void SetLayer(int32_t /*layer*/) {}
    void buttonEffect(float /*distTime*/) {}

    dTapCB m_tapCB;
    float m_StretchRatio = 1.25f;
    float m_StretchSpeed = 0;
    float m_StretchTime = 0;
};

using ClickBackHandler = std::function<void()>;

class mbDuelBackButton : public mbDuelButton {
    TAVRO_SCRIPT_CLASS(mbDuelBackButton, mbDuelButton)
public:
    static Obj<mbDuelBackButton> createObj();

    void setCallBack(ClickBackHandler call_back);
    void setCallBackSub(ClickBackHandler call_back) { m_CallBackSub = std::move(call_back); }
    void onButtonBack(const Obj<TavroEngine::GameObject>& obj);

    bool IsLock() const { return m_IsLock; }
    void set_IsLock(bool v);
    bool IsClicked = false;
    bool IsEnd = false;

    ClickBackHandler m_CallBack;
    ClickBackHandler m_CallBackSub;
    Obj<TavroEngine::GameObject> m_Button;
    bool m_IsLock = false;

private:
    // While the arrow shows, takes taps and no message box asks, Escape and the back key "a" press it, as the
    // phone's back button does (BoxKeys.h). More than a plain arrow that waits for its tap, on purpose: the
    // screens it is the only way out of (the gem shop and the reward details over the roulettes, the lost duel's
    // shop) were deaf to the back key that every other screen and box answers.
    void Update();
};

} // namespace Tovrin1::Duel
