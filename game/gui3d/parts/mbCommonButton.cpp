/*
 * Turns touch reports into a press time and shows that time as a pose of the button's clip.
 * Reports only set a state; Update then moves the time, and the overridden buttonEffect copies it
 * to the clip. When the time reaches its end, buttonInit returns to idle and asks LateUpdate to
 * stop the clip. Start must run first, since it takes the durations from the clip.
 */
#include "game/gui3d/parts/mbCommonButton.h"

#include "engine/animation/api/AnimationApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cMisc.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>

using TavroEngine::Animation;
using TavroEngine::AnimationState;
using Tovrin1::Sys::eButtonStat;

namespace {
// Built once and shared, because buttonEffect needs the name on every animated frame.
const System::String& TapClip() {
    static const System::String name(u"Tap");
    return name;
}
} // namespace

// ---- mbButtonBase ----

void mbButtonBase::Start() {
    buttonInit();
}

void mbButtonBase::buttonInit() {
    m_buttonStat = STAT_IDLE;
    m_buttonTime = 0;
}

void mbButtonBase::buttonEffect(float distTime) {
    const float dt = TavroEngine::Time::deltaTime();
    // The min and max stop the time exactly on the target, so Update's end tests are met without
    // overshoot.
    if (m_buttonTime < distTime)
        m_buttonTime = std::min(m_buttonTime + dt, distTime);
    else if (m_buttonTime > distTime)
        m_buttonTime = std::max(m_buttonTime - dt, distTime);
}

void mbButtonBase::Touch() {
    m_buttonStat = STAT_PRESSED;
}
void mbButtonBase::Tap() {
    m_buttonStat = STAT_TAPPED;
}
// Nothing to do: Update already falls back when touches stop arriving.
void mbButtonBase::Release() {}

void mbButtonBase::Update() {
    switch (m_buttonStat) {
    case STAT_PRESSED:
        if (m_buttonTime < EFF_TIME_HALF)
            buttonEffect(EFF_TIME_HALF);
        // Each press lasts one Update unless Touch renews it. With a 0.2 s clip and 0.04 s frames,
        // a held touch gives 0.04, 0.08, 0.1 and stays; once it ends, the time runs 0.06, 0.02, 0.
        m_buttonStat = STAT_RETURNING;
        break;
    case STAT_TAPPED:
        buttonEffect(EFF_TIME);
        // Without a clip EFF_TIME keeps its default of 0, so a tap returns to idle in this same
        // Update.
        if (m_buttonTime >= EFF_TIME)
            buttonInit();
        break;
    case STAT_RETURNING:
        buttonEffect(0);
        if (m_buttonTime <= 0)
            buttonInit();
        break;
    default:
        break;
    }
}

TAVRO_REGISTER_SCRIPT_CLASS(mbButtonBase, "Tovrin1.Common", "Tovrin1.dll") {
    klass.Fields<&mbButtonBase::EFF_TIME, &mbButtonBase::EFF_TIME_HALF>();
    // The press inputs arrive by message from lists that register the button themselves.
    klass.Method<&mbButtonBase::Touch>();
    klass.Method<&mbButtonBase::Tap>();
    klass.Method<&mbButtonBase::Release>();
}

// ---- mbCommonButton ----

Obj<Animation> mbCommonButton::animation() {
    return gameObject()->GetComponent<Animation>();
}

void mbCommonButton::Awake() {
    // A callback set before Awake is lost here.
    m_tapCB = nullptr;
}

void mbCommonButton::Start() {
    buttonInit();
    Obj<Animation> anim = animation();
    if (anim == nullptr)
        return;
    if (Ref<AnimationState> tap = anim->GetState(TapClip())) {
        EFF_TIME = tap->length();
        EFF_TIME_HALF = EFF_TIME / 2;
        // The clip is positioned by the press time, never run.
        tap->set_speed(0);
    }
}

void mbCommonButton::buttonInit() {
    mbButtonBase::buttonInit();
    m_animStop = true;
}

void mbCommonButton::buttonEffect(float distTime) {
    mbButtonBase::buttonEffect(distTime);
    Obj<Animation> anim = animation();
    if (anim == nullptr)
        return;
    // Play comes before set_time, so the press time has the last word on the clip's position.
    if (!anim->isPlaying())
        anim->Play(TapClip());
    if (Ref<AnimationState> tap = anim->GetState(TapClip()))
        tap->set_time(m_buttonTime);
}

void mbCommonButton::LateUpdate() {
    // The caption is a separate object, so it copies the normal face's scale to shrink and grow
    // with it, even while the touched face is showing.
    if (m_text != nullptr && m_normal != nullptr)
        m_text->transform()->set_localScale(m_normal->transform()->localScale());
    if (m_normal != nullptr)
        m_normal->SetActive(!m_texIsTouch);
    if (m_touch != nullptr)
        m_touch->SetActive(m_texIsTouch);
    if (m_animStop) {
        m_animStop = false;
        if (Obj<Animation> anim = animation())
            anim->Stop();
    }
}

bool mbCommonButton::onButton(Tovrin1::Sys::cButtonInfo& info) {
    // A refused report leaves the state alone, so a button held as a fade begins returns to rest
    // through Update.
    if (Tovrin1::Sys::cScreen::IsFade())
        return false;
    switch (info.m_stat) {
    case eButtonStat::RELEASE:
        Release();
        break;
    case eButtonStat::TOUCH:
        Touch();
        break;
    case eButtonStat::TAP:
        // The tap state is set before the callback runs, so the callback sees the button already
        // tapped.
        Tap();
        if (m_tapCB)
            m_tapCB(gameObject());
        break;
    case eButtonStat::NONE:
        break;
    }
    return true;
}

void mbCommonButton::SetLayer(int32_t layer) {
    for (const Ref<System::Array<GameObjectRef>>& parts : {m_normalParts, m_touchParts}) {
        if (parts == nullptr)
            continue;
        for (const GameObjectRef& part : *parts)
            if (part != nullptr)
                part->set_layer(layer);
    }
    if (m_text != nullptr)
        Tovrin1::Sys::cMisc::SetLayerRecursively(m_text, layer);
}

TAVRO_REGISTER_SCRIPT_CLASS(mbCommonButton, "Tovrin1.Common", "Tovrin1.dll") {
    klass.Fields<&mbCommonButton::m_touchParts, &mbCommonButton::m_normalParts, &mbCommonButton::m_touch,
                 &mbCommonButton::m_normal, &mbCommonButton::m_text, &mbCommonButton::m_texIsTouch>();
    klass.Method<&mbCommonButton::SetLayer>();
}
