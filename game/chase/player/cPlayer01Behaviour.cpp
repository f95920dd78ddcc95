/*
 * Drives the animators of a bike and its rider, two instances of the same behaviour told apart by
 * m_IsHuman. The bike's Update runs its own UpdateAnim and then the rider's, which copies the
 * burst, slip and wall-attack values the bike has just read from the stage. UpdateAnim passes
 * input on as animator parameters, follows slides and jumps by the animator's current state, and
 * then steps the attack combo. An accepted attack starts a coroutine that times the hit colliders
 * on the bike and one that shows the sword line on the rider.
 */
#include "game/chase/player/cChasePlayer.h"

#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/YieldInstruction.h"
#include "game/chase/runtime/cChaseSe.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cstdio>

namespace {

System::String Name(const char* text) {
    return System::String(text);
}

} // namespace

// The first attack carries no number: 1 gives STATE_ATTACK itself, while 2 gives it with "_002"
// appended.
std::string cPlayer01Behaviour::GetAttackName(int32_t id) {
    if (id == 1)
        return STATE_ATTACK;
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "_%03d", id);
    return std::string(STATE_ATTACK) + suffix;
}

int32_t cPlayer01Behaviour::ClampAttackMax(int32_t weaponAttackMax) {
    if (weaponAttackMax <= ATTACK_TIMINGS)
        return weaponAttackMax;
    // The timing tables end at the fourth attack; a longer combo would read past them.
    Logger::warning("cPlayer01Behaviour: weapon attack count " + std::to_string(weaponAttackMax) + " cut to " +
                    std::to_string(ATTACK_TIMINGS));
    return ATTACK_TIMINGS;
}

float cPlayer01Behaviour::get_cChaseTimer_TimeScale() {
    return cMakeMap::get_MapRoot() != nullptr ? Tovrin1::Chase::cChaseTimer::get_TimeScale() : 1.0f;
}

// Haste multiplies the weapon's own speed: a haste of 1.5 on a weapon speed of 1.2 gives 1.8.
// Without a stage the haste part counts as 1.
float cPlayer01Behaviour::get_cChaseTimer_AttackSpeed() const {
    return (m_MakeMap != nullptr ? Tovrin1::Chase::cChaseTimer::get_AttackSpeed() : 1.0f) * m_AttackSpeed;
}

// Stores the inverse of the chase's time scale in m_TimeScale and multiplies the animator's speed
// by it, so a slow does not slow this animator. At a scale of 0.5, m_TimeScale becomes 2 and a
// speed of 1 is set as 2. A scale of 0 falls back to 1 to avoid the division. Combo timings read
// m_TimeScale too.
void cPlayer01Behaviour::setAnimeSpeed(float speed) {
    if (anim == nullptr)
        return;
    const float scale = get_cChaseTimer_TimeScale();
    m_TimeScale = scale > 0 ? 1.0f / scale : 1.0f;
    anim->set_speed(speed * m_TimeScale);
}

// The search begins at the given transform itself, so a rider has to pass its parent or it would
// find its own component.
Obj<cPlayer01Behaviour> cPlayer01Behaviour::GetBike(Obj<TavroEngine::Transform> t) {
    for (; t != nullptr; t = t->parent())
        if (const Obj<cPlayer01Behaviour> found = t->GetComponent<cPlayer01Behaviour>(); found != nullptr)
            return found;
    return nullptr;
}

bool cPlayer01Behaviour::GetEnableSlide() {
    return anim == nullptr || anim->GetBool(Name(PARAM_ENABLE_SLIDE));
}

IEnumerator cPlayer01Behaviour::JumpStartAction() {
    m_JumpStart = true;
    co_yield MakeRef<TavroEngine::WaitForSeconds>(JUMP_START_TIME);
    m_JumpStart = false;
}

void cPlayer01Behaviour::Start() {
    if (const Obj<TavroEngine::GameObject> root = cMakeMap::get_MapRoot(); root != nullptr)
        m_MakeMap = root->GetComponentInChildren<cMakeMap>();
    if (m_MakeMap != nullptr) {
        m_ContinuousAttackMax = ClampAttackMax(m_MakeMap->m_WeaponAttackMax);
        // The combo's waits are divided by this speed, so it is held between ANIM_SPEED_MIN and
        // ANIM_SPEED_MAX.
        m_AttackSpeed = std::clamp(m_MakeMap->m_WeaponAttackSpeed, ANIM_SPEED_MIN, ANIM_SPEED_MAX);
    }
    // For other player numbers the collider and scanner lists stay empty, and the methods that
    // switch them have nothing to act on.
    if (m_PlayerID == 0)
        SetupColliderInfo();
    anim = GetComponent<TavroEngine::Animator>();
    if (anim != nullptr) {
        anim->SetTrigger(Name(PARAM_ENABLE_JUMP));
        anim->SetTrigger(Name(PARAM_ENABLE_SLIDE));
    }
    setAnimeSpeed(DEFAULT_ANIM_SPEED);
    m_AttackCount = 0;
    m_IsJump = false;
    m_SwordEffect = {};
    if (m_IsHuman) {
        m_PlayerObj = gameObject();
    } else if (const auto riders = gameObject()->GetComponentsInChildren<cPlayer01Behaviour>(true); riders != nullptr) {
        // The bike's own component can be among the results and is skipped; if several others are
        // found, the last one is kept.
        for (int32_t i = 0; i < riders->Length(); ++i)
            if ((*riders)[i].Get() != this)
                m_PlayerObj = (*riders)[i]->gameObject();
    }
}

void cPlayer01Behaviour::Update() {
    if (m_IsHuman)
        return;
    // The bike goes first because the rider's UpdateAnim copies values that this call refreshes.
    UpdateAnim();
    if (m_PlayerObj != nullptr && m_PlayerObj != gameObject())
        if (const Obj<cPlayer01Behaviour> rider = m_PlayerObj->GetComponent<cPlayer01Behaviour>(); rider != nullptr)
            rider->UpdateAnim();
}

void cPlayer01Behaviour::UpdateAnim() {
    if (anim == nullptr)
        return;
    const TavroEngine::AnimatorStateInfo current = anim->GetCurrentAnimatorStateInfo(0);
    const TavroEngine::AnimatorStateInfo next = anim->GetNextAnimatorStateInfo(0);
    auto is = [&](const TavroEngine::AnimatorStateInfo& info, const std::string& name) {
        return info.IsName(System::String::FromUTF8(name));
    };
    cMakeMap* mm = m_MakeMap.Get();
    float dir = 0, vel = 0, vert = 0, attack = 0, speed = 0;
    int32_t bigJump = 0;
    if (mm != nullptr) {
        dir = mm->GetHandleDir(m_PlayerID);
        if (mm->get_ForceSlide()) {
            vel = -1.0f;
            vert = -0.9f;
        } else {
            vel = mm->GetHandleV(m_PlayerID);
            vert = mm->GetHandleVertical(m_PlayerID);
        }
        bigJump = mm->GetHandleBigJump(m_PlayerID);
        attack = mm->GetHandleAttack(m_PlayerID);
        speed = mm->GetHandleSpeed(m_PlayerID);
        if (!m_IsHuman) {
            m_KeyCodeL = mm->GetHandleBurst(m_PlayerID);
            m_KeyCodeP = mm->GetHandleSlip(m_PlayerID);
            m_WallAttack = mm->GetHandleWallAttack(m_PlayerID);
            m_WallCounterAttack = mm->GetHandleWallCounterAttack(m_PlayerID);
        }
    }
    if (m_IsHuman && transform()->parent() != nullptr) {
        if (const Obj<cPlayer01Behaviour> bike = GetBike(transform()->parent()); bike != nullptr) {
            m_KeyCodeL = bike->m_KeyCodeL;
            m_KeyCodeP = bike->m_KeyCodeP;
            m_WallAttack = bike->m_WallAttack;
            m_WallCounterAttack = bike->m_WallCounterAttack;
        }
    }
    // While WallAttackAction runs, just speed and direction are passed on; slip, state tracking
    // and the combo below wait until it clears the flag. Once the input is back at 0, the
    // direction is the plain handle value again.
    if (m_WallAttackAction) {
        if (m_WallAttack != 0) {
            cMakeMap::ApproximateValue(lastH, m_WallAttack, 0.2f);
            dir = lastH;
        }
        anim->SetFloat(Name(PARAM_SPEED), vel);
        anim->SetFloat(Name(PARAM_DIRECTION), dir);
        return;
    }
    // The swing's direction eases from where it was (0.2 a step at 30 steps a second), never jumps to the input.
    if (m_WallAttack != 0)
        StartCoroutine(WallAttackAction());
    if (m_KeyCodeL && m_SlideKind != 1)
        anim->SetTrigger(Name(PARAM_LIMITE_BURST));
    bool slipChanged = false;
    // Acts on a change in either direction. slipChanged then also makes the tracking below drop a
    // jump or slide in progress, unless an earlier branch matches.
    if (m_KeyCodeP != m_Slip) {
        m_Slip = m_KeyCodeP;
        anim->SetBool(Name(PARAM_SLIP), m_Slip);
        slipChanged = true;
    }
    if (m_IsHuman)
        anim->SetFloat(Name(PARAM_VELOCITY), speed);
    else if (mm != nullptr && (is(current, STATE_RUN) || is(next, STATE_RUN)) && !m_SemiAutoOffAction &&
             mm->get_InputSemiAuto())
        StartCoroutine(SemiAutoOff());
    anim->SetFloat(Name(PARAM_SPEED), vel);
    anim->SetFloat(Name(PARAM_DIRECTION), dir);
    if (m_PlayerID == 0) {
        anim->SetFloat(Name(PARAM_VERTICAL), vert);
        anim->SetInteger(Name(PARAM_BIG_JUMP), bigJump);
    }

    // State tracking, first match wins.
    if (m_SlideKind != 1 && is(current, STATE_SLIDE_SPIN)) {
        anim->SetTrigger(Name(PARAM_ENABLE_JUMP));
        SetJumpBombColliderActive(false);
        m_IsJump = false;
        SetScanner(false);
        m_SlideKind = 1;
    } else if (m_SlideKind != -1 && is(current, STATE_RUN)) {
        anim->SetTrigger(Name(PARAM_ENABLE_SLIDE));
        m_SlideKind = -1;
    } else if (slipChanged || is(current, STATE_JUMP_LAND)) {
        anim->SetTrigger(Name(PARAM_ENABLE_JUMP));
        anim->SetTrigger(Name(PARAM_ENABLE_SLIDE));
        SetJumpBombColliderActive(false);
        m_SlideKind = -1;
        m_IsJump = false;
        SetScanner(false);
    } else if (is(current, STATE_SLIDE_L_END) || is(current, STATE_SLIDE_R_END)) {
        anim->SetTrigger(Name(PARAM_ENABLE_SLIDE));
        m_SlideKind = -1;
    } else if (is(current, STATE_JUMP_START) || is(next, STATE_JUMP_START)) {
        anim->SetTrigger(Name(PARAM_ENABLE_SLIDE));
        m_SlideKind = -1;
        m_IsJump = true;
        // Every jump-start frame starts one: each sets the flag and clears it 0.3 s after its own frame.
        StartCoroutine(JumpStartAction());
        SetScanner(true);
    } else if (is(current, STATE_SLIDE_L_START) || is(current, STATE_SLIDE_R_START)) {
        anim->SetTrigger(Name(PARAM_ENABLE_JUMP));
        SetJumpBombColliderActive(false);
        m_SlideKind = 0;
        m_IsJump = false;
        SetScanner(false);
    } else if (is(current, STATE_JUMP_SPIN_TO_END)) {
        // m_JumpBombOk is still false on the first frame of this state, and the call that ends the
        // branch sets it. Sound and effect therefore play once per spin, which needs that call to
        // stay after them.
        if (mm != nullptr && !m_JumpBombOk) {
            cChaseSe::PlayAtObj(gameObject(), mm->GetAC(cMakeMap::eACID::SE_SWORD_SWISH01), false, false);
            const Obj<TavroEngine::GameObject> bike = mm->GetPlayerBike001();
            if (const Obj<TavroEngine::GameObject> air = cChasePlayer::GetEff_AirSword_Attack_Demo_00();
                air != nullptr && bike != nullptr) {
                const Obj<TavroEngine::GameObject> copy =
                    TavroEngine::Object::Instantiate(air, bike->transform()->position(), bike->transform()->rotation());
                if (copy != nullptr)
                    copy->transform()->set_parent(bike->transform());
            }
        }
        SetJumpBombColliderActive(true);
    }

    // Attack combo.
    if (m_AttackBanWait > 0) {
        m_AttackBanWait -= TavroEngine::Time::deltaTime();
        if (m_AttackBanWait <= 0) {
            m_AttackBanWait = 0;
            if (m_AttackCount >= m_ContinuousAttackMax)
                m_AttackCount = 0;
            setAnimeSpeed(DEFAULT_ANIM_SPEED);
        }
        return;
    }
    // n is the number of attacks already made in this combo. With n = 1 the animator must be in
    // the first attack's state, and the parameter for the second, ending in "_002", is set.
    const int32_t n = m_AttackCount;
    std::string param = PARAM_ENABLE_ATTACK;
    bool stateOk = false;
    if (n >= 1) {
        if (is(current, GetAttackName(n))) {
            char suffix[16];
            std::snprintf(suffix, sizeof suffix, "_%03d", n + 1);
            param += suffix;
            stateOk = n < m_ContinuousAttackMax;
        } else if (is(current, STATE_RUN) || is(current, GetAttackName(n) + "_end")) {
            // The swing ran out without a follow-up, so the next input starts again from the first
            // attack.
            m_AttackCount = 0;
            setAnimeSpeed(DEFAULT_ANIM_SPEED);
            return;
        }
    } else {
        stateOk = is(current, STATE_RUN) || is(current, STATE_JUMP_LAND);
    }
    if (attack == 0 || !stateOk || m_IsJump || m_SlideKind != -1 || bigJump != 0)
        return;
    // An attack value of 0 has already returned above, so side 1 stands for positive values and 0
    // for negative ones.
    const int32_t side = attack >= 0 ? 1 : 0;
    if (m_IsHuman) {
        if (mm != nullptr)
            StartCoroutine(SwordEffectAct(side, n));
    } else {
        StartCoroutine(SetCollisionEnable(side, n));
    }
    const float s = get_cChaseTimer_AttackSpeed();
    // Must come before unit is worked out, since it refreshes m_TimeScale.
    setAnimeSpeed(s);
    anim->SetFloat(Name(PARAM_ATTACK_DIRECTION), attack);
    anim->SetBool(System::String::FromUTF8(param), true);
    const float unit = s * m_TimeScale;
    const int32_t slot = std::min(n, ATTACK_TIMINGS - 1);
    // The combo's last attack takes TIME_ATTACK_BAN4 whatever its number. With s = 1.5 and
    // m_TimeScale = 2, unit is 3, so a table time of 0.6 bans attacks for 0.2 game seconds.
    m_AttackBanWait = (n + 1 == m_ContinuousAttackMax ? TIME_ATTACK_BAN4 : banTime[slot]) / unit;
    m_AttackCount = n + 1;
}

TAVRO_REGISTER_SCRIPT_CLASS(cPlayer01Behaviour, "", "Tovrin1.dll") {
    klass.Fields<&cPlayer01Behaviour::m_IsHuman, &cPlayer01Behaviour::m_PlayerID, &cPlayer01Behaviour::m_WallHit>();
}
