#pragma once

// The press animation of the 2D layer's buttons. mbButtonBase moves a press time towards targets as the button is
// touched (to the pressed pose, EFF_TIME_HALF), tapped (on to the end, EFF_TIME, then idle) or left (back to 0):
// states 0 idle, 1 pressed, 2 tapped, 3 returning. A touch held on the button is reported every frame, so the press
// time climbs to the pressed pose and stays; a finger sliding off falls back through state 3.
//
// mbCommonButton, the behaviour of the common button prefab, positions the prefab's "Tap" clip at the press time
// (the clip never runs by itself: its speed is 0), shows the normal or the touched face, forwards the touch
// registry's reports (refused while the screen fades) and calls the tap callback with the button's object. The
// reports also arrive as the messages "Touch", "Release" and "Tap" from lists that register the button themselves.
// Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "game/gui3d/common/iCommonButtonBase.h"
#include "platform/runtime/Array.h"

namespace TavroEngine {
class Animation;
class GameObject;
} // namespace TavroEngine

class mbButtonBase : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbButtonBase, TavroEngine::ScriptBehaviour)
public:
    static constexpr int32_t STAT_IDLE = 0, STAT_PRESSED = 1, STAT_TAPPED = 2, STAT_RETURNING = 3;

    virtual void Start();
    virtual void Update();
    virtual void buttonInit();
    // Moves the press time towards distTime by at most this frame's time.
    virtual void buttonEffect(float distTime);
    virtual void Touch();
    virtual void Tap();
    virtual void Release();

    float EFF_TIME = 0;
    float EFF_TIME_HALF = 0;
    int32_t m_buttonStat = STAT_IDLE;
    float m_buttonTime = 0;
};

class mbCommonButton : public mbButtonBase, public Tovrin1::Common::iCommonButtonBase {
    TAVRO_SCRIPT_CLASS(mbCommonButton, mbButtonBase)
public:
    using GameObjectRef = Obj<TavroEngine::GameObject>;

    void Awake();
    void Start() override;
    void LateUpdate();
    void buttonInit() override;
    void buttonEffect(float distTime) override;

    bool onButton(Tovrin1::Sys::cButtonInfo& info) override;
    void setTapCB(Tovrin1::Common::dTapCB cb) override { m_tapCB = std::move(cb); }
    void setText(const GameObjectRef& text) override { m_text = text; }
    Tovrin1::Common::GameObjectArray getNormalParts() override { return m_normalParts; }
    Tovrin1::Common::GameObjectArray getTouchParts() override { return m_touchParts; }
    // Puts the faces' parts (each object itself) and the caption (with its children) on `layer`.
    void SetLayer(int32_t layer);

    Ref<System::Array<GameObjectRef>> m_touchParts;
    Ref<System::Array<GameObjectRef>> m_normalParts;
    GameObjectRef m_touch;
    GameObjectRef m_normal;
    GameObjectRef m_text;
    bool m_texIsTouch = false;
    bool m_animStop = false;
    Tovrin1::Common::dTapCB m_tapCB;

private:
    Obj<TavroEngine::Animation> animation();
};
