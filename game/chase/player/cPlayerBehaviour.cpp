/*
 * Turns one player's handle values into animator parameters each frame and keeps two flags that
 * tell whether a jump or a slide is under way. Start has to run first: it finds the stage and the
 * animator that Update works with and, for the human model of player 0, collects the weapon
 * colliders that SetColliderActive switches later. Update does nothing without an animator.
 */
#include "game/chase/player/cPlayerBehaviour.h"

#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Input.h"
#include "engine/script/api/Transform.h"
#include "game/chase/stage/cMakeMap.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace {

System::String DriverName(const char* text) {
    return System::String(text);
}

} // namespace

void cPlayerBehaviour::Start() {
    // A missing map root, or a root with no cMakeMap under it, leaves m_MakeMap null, and that
    // sends Update to its keyboard branch.
    if (const Obj<TavroEngine::GameObject> root = cMakeMap::get_MapRoot(); root != nullptr)
        m_MakeMap = root->GetComponentInChildren<cMakeMap>();
    else
        m_MakeMap = nullptr;
    if (m_IsHuman && m_PlayerID == 0)
        SetupColliderInfo();
    anim = GetComponent<TavroEngine::Animator>();
    if (anim != nullptr) {
        // Both triggers start armed, so the first move can be a jump or a slide.
        anim->SetTrigger(DriverName(PARAM_ENABLE_JUMP));
        anim->SetTrigger(DriverName(PARAM_ENABLE_SLIDE));
    }
}

void cPlayerBehaviour::SetupColliderInfo() {
    // The flag has to agree with the colliders, which are switched off below; if it stayed true,
    // SetColliderActive(true) would return early and leave them off.
    m_HitOk = false;
    m_WeaponHit.clear();
    const auto colliders = gameObject()->GetComponentsInChildren<TavroEngine::Collider>(true);
    if (colliders == nullptr)
        return;
    for (int32_t i = 0; i < colliders->Length(); ++i) {
        const Obj<TavroEngine::Collider> collider = (*colliders)[i];
        if (collider->gameObject()->layer() != LAYER_PLAYER_WEAPON)
            continue;
        m_WeaponHit.push_back(collider->gameObject());
        collider->set_enabled(false);
    }
}

void cPlayerBehaviour::SetColliderActive(bool val) {
    if (m_HitOk == val)
        return;
    for (const Obj<TavroEngine::GameObject>& o : m_WeaponHit)
        if (o != nullptr)
            if (const Obj<TavroEngine::Collider> collider = o->GetComponent<TavroEngine::Collider>();
                collider != nullptr)
                collider->set_enabled(val);
    m_HitOk = val;
}

void cPlayerBehaviour::Update() {
    if (anim == nullptr)
        return;
    float dir = 0, vel = 0, speed = 0, vert = 0;
    if (cMakeMap* mm = m_MakeMap.Get(); mm != nullptr) {
        dir = mm->GetHandleDir(m_PlayerID);
        // A forced slide replaces only vel and vert; direction and speed still come from the
        // stage.
        if (mm->get_ForceSlide()) {
            vel = -1.0f;
            vert = -0.9f;
        } else {
            vel = mm->GetHandleV(m_PlayerID);
            vert = mm->GetHandleVertical(m_PlayerID);
        }
        speed = mm->GetHandleSpeed(m_PlayerID);
    } else {
        // A model on its own, viewed from the keyboard.
        using TavroEngine::Input;
        using TavroEngine::KeyCode;
        dir = Input::GetAxis(u"Horizontal");
        vel = Input::GetAxis(u"Vertical");
        if (Input::GetKey(KeyCode::O))
            anim->SetTrigger(DriverName("Death_Left"));
        else if (Input::GetKey(KeyCode::P))
            anim->SetTrigger(DriverName("Death_Right"));
        if (Input::GetKey(KeyCode::V))
            speed = 1.0f;
        if (Input::GetKey(KeyCode::C))
            vert = -1.0f;
    }
    // One snapshot of layer 0 serves all the state tests below, so they agree with each other
    // within a frame.
    const TavroEngine::AnimatorStateInfo current = anim->GetCurrentAnimatorStateInfo(0);
    const auto in = [&](const char* state) { return current.IsName(DriverName(state)); };
    if (m_IsHuman)
        anim->SetFloat(DriverName("Velocity"), speed);
    anim->SetFloat(DriverName("Speed"), vel);
    // Other player ids keep their last Direction value while outside the run state.
    if (m_PlayerID == 0 || in(STATE_RUN))
        anim->SetFloat(DriverName("Direction"), dir);
    if (m_PlayerID == 0)
        anim->SetFloat(DriverName("Vertical"), vert);

    // Jump and slide tracking, first match wins.
    if (m_IsJump && in(STATE_JUMP_END)) {
        m_IsJump = false;
        anim->SetTrigger(DriverName(PARAM_ENABLE_JUMP));
    } else if (m_IsSlide && in(STATE_SLIDE_END)) {
        m_IsSlide = false;
        anim->SetTrigger(DriverName(PARAM_ENABLE_SLIDE));
    } else if (!m_IsJump && in(STATE_JUMP_START)) {
        // Entering a jump arms the slide trigger and entering a slide arms the jump trigger, while
        // a move's own trigger is armed again only at its end state. The flag limits this to the
        // first frame seen in the start state.
        m_IsJump = true;
        anim->SetTrigger(DriverName(PARAM_ENABLE_SLIDE));
    } else if (!m_IsSlide && in(STATE_SLIDE_START)) {
        m_IsSlide = true;
        anim->SetTrigger(DriverName(PARAM_ENABLE_JUMP));
    }
    // Set on every jump-start frame; nothing puts it back to 0.
    if (in(STATE_JUMP_START))
        anim->SetInteger(DriverName(PARAM_JUMP_PATTERN), 1);
}

TAVRO_REGISTER_SCRIPT_CLASS(cPlayerBehaviour, "", "Tovrin1.dll") {
    klass.Fields<&cPlayerBehaviour::m_IsHuman, &cPlayerBehaviour::m_PlayerID>();
}
