/*
 * Runs this enemy's attack as one coroutine and registers the class's fields and methods with the
 * script runtime. The attack goes through fixed phases: hover, turn aside, sweep the light, turn
 * to the laser's start, swing the laser, turn back and leave. The last bearing taken while
 * hovering stays in yDeg, and the later angles are worked out from it. The effects hang on the
 * hips found just before the sweep and are ended in later phases, so the phases must keep their
 * order.
 */
#include "game/chase/enemybehaviours/mbChaseEnemy012.h"

#include "engine/script/api/Collider.h"
#include "game/chase/enemy/types/cChaseEnemy012.h"
#include "game/chase/enemybehaviours/mbChaseEnemySearchlightImpl.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseInterpolate.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cmath>

using TavroEngine::GameObject;
using Tovrin1::Chase::cChaseEnemy;
using Tovrin1::Chase::cChaseEnemy012;

// Every wait but the leaving loop ends its frame with a watched frame; each countdown is tested before the frame's
// time is taken off, so a freeze (a longer watched frame) holds the countdown and the angle where they are.
#define TAVRO_WATCHED_FRAME()                                                                                          \
    co_yield StartCoroutine(Watched());                                                                                \
    if (m_Died)                                                                                                        \
    co_return

IEnumerator mbChaseEnemy012::ActionAttack1() {
    cChaseEnemy012* e = Enemy();
    if (e == nullptr)
        co_return;
    e->m_Type = cChaseEnemy::eAIType::AI_PATTERN1;
    e->SetCollision2D(true);
    // An enemy that starts with no health goes straight to its death action, before any effect has
    // been spawned.
    if (HP() == 0) {
        co_yield StartCoroutine(ActionDead());
        co_return;
    }
    e->SetFadeIn(true);
    co_yield nullptr;
    float yDeg = 0;
    float time1 = ATK01_WAIT1;
    // The instance is parented to the enemy so that it moves along. No handle is kept, so the
    // attack does not end this effect itself.
    if (m_InEffect00Org != nullptr)
        TavroEngine::Object::Instantiate(m_InEffect00Org, transform()->position(), transform()->rotation())
            ->transform()
            ->set_parent(transform());
    // Hover facing the player.
    while (time1 > 0) {
        time1 -= TavroEngine::Time::deltaTime();
        // The bearing is taken anew each frame, so yDeg leaves the loop as the last one seen. With
        // ATK01_WAIT1 at 0 the loop is skipped and yDeg stays 0.
        yDeg = Bearing();
        Rotate(yDeg);
        TAVRO_WATCHED_FRAME();
    }
    // The function takes start, change, time and duration, so the calls below pass the difference
    // between two angles and not the end angle.
    const cChaseInterpolate::Function ease = cChaseInterpolate::Ease(cChaseInterpolate::EaseType::EaseInOutQuad);
    // A quarter turn away from the player.
    float yDeg2 = yDeg > 0 ? yDeg - 90.0f : yDeg + 90.0f;
    time1 = ATK01_WAIT2;
    m_ControlTrans = e->GetControlObject() != nullptr ? e->GetControlObject()->transform() : nullptr;
    // A wait of 0 skips the loop, so the division by ATK01_WAIT2 never meets a zero. With yDeg 20
    // the target is -70 and the change -90; half way through the time the angle is -25.
    while (time1 > 0) {
        time1 -= TavroEngine::Time::deltaTime();
        Rotate(ease(yDeg, yDeg2 - yDeg, (ATK01_WAIT2 - time1) / ATK01_WAIT2, 1.0f));
        TAVRO_WATCHED_FRAME();
    }
    // No wall attack holds it while the light and the laser are out.
    const float wallLimit = e->m_WallAttackLimit;
    e->m_WallAttackLimit = 0;
    FindHips();
    // Without hips there is neither light nor sound, but the sweep still turns and can still find
    // the player.
    if (m_HipTrans != nullptr) {
        PlayAudio(SE_SEARCH_LOOP, nullptr);
        m_SearchLightObj = AtHips(m_SearchLight_00_Org);
    }
    // The sweep: from the quarter turn through the first bearing to its mirror, 180 degrees, slow at both ends.
    time1 = ATK01_SEARCH_TIME;
    float progress = 0;
    float previous = yDeg2;
    while (time1 > 0) {
        time1 -= TavroEngine::Time::deltaTime();
        // Progress stops at 1, so a fast sweep waits at the mirror angle until its time is up: at
        // speed 2 for 1 second it arrives after half a second. At speed 0.5 it only reaches the
        // middle, the first bearing. With yDeg 20 the full sweep runs from -70 to 110.
        progress = std::min(progress + ATK01_SEARCH_SPD * TavroEngine::Time::deltaTime(), 1.0f);
        const float angle = ease(yDeg2, (yDeg - yDeg2) * 2.0f, progress, 1.0f);
        Rotate(angle);
        // The last angle goes in with the present one because the beam moves in steps and may pass
        // the player between two frames. A find cuts the sweep short; without one the laser still
        // follows, only the eye does not flash.
        if (Found(previous, angle, Bearing())) {
            PlayAudio(SE_FLASHEYE, nullptr);
            if (m_HipTrans != nullptr)
                m_EyeLightObj = AtHips(m_EyeLight_00_Org);
            break;
        }
        TAVRO_WATCHED_FRAME();
        previous = angle;
    }
    // The light's object stays after this and is destroyed once the laser's swing is over.
    if (m_SearchLightObj != nullptr) {
        StopAudio(SE_SEARCH_LOOP);
        StopFades(m_SearchLightObj);
    }
    time1 = ATK01_WAIT2B;
    while (time1 > 0) {
        time1 -= TavroEngine::Time::deltaTime();
        TAVRO_WATCHED_FRAME();
    }
    // Turn to the laser's start, from the first bearing (not from where the sweep stopped).
    yDeg2 = LaserStart(yDeg);
    time1 = ATK01_WAIT2C;
    m_ControlTrans = e->GetControlObject() != nullptr ? e->GetControlObject()->transform() : nullptr;
    while (time1 > 0) {
        time1 -= TavroEngine::Time::deltaTime();
        // Without a control object the turn is left out, but the countdown runs on, so the later
        // phases keep their timing.
        if (m_ControlTrans != nullptr)
            m_ControlTrans->set_localRotation(TavroEngine::Quaternion::Euler(
                0, ease(yDeg, yDeg2 - yDeg, (ATK01_WAIT2C - time1) / ATK01_WAIT2C, 1.0f), 0));
        TAVRO_WATCHED_FRAME();
    }
    // The wind-up.
    time1 = ATK01_WAIT4;
    if (m_Anim != nullptr)
        m_Anim->SetBool(STATE_ATTACK1, true);
    while (time1 > 0) {
        time1 -= TavroEngine::Time::deltaTime();
        TAVRO_WATCHED_FRAME();
    }
    if (m_Anim != nullptr)
        m_Anim->SetBool(STATE_ATTACK1, false);
    if (m_HipTrans != nullptr) {
        PlayAudio(SE_LASER_LOOP, nullptr);
        m_LaserObj = AtHips(m_Laser_00_Org);
        if (m_LaserObj != nullptr) {
            // The attack data sits on the spawned laser, so it goes when the laser is destroyed.
            const Obj<cChaseAttackInfo> info = m_LaserObj->AddComponent<cChaseAttackInfo>();
            info->m_Kind = eStageParamKind::ENEMY_012_ATTACK1;
            info->m_SpeedDeceleration = ATK01_DECELERATION;
        }
    }
    // The swing back towards the player's bearing.
    time1 = ATK01_LASER_TIME;
    // A rate in degrees per second: at 30 for 2 seconds yAng moves by 60. yAng is declared outside
    // the loop because the turn back starts from it.
    const float yAdd = LaserSpeed(yDeg);
    float yAng = yDeg2;
    while (time1 > 0) {
        time1 -= TavroEngine::Time::deltaTime();
        yAng += yAdd * TavroEngine::Time::deltaTime();
        if (m_ControlTrans != nullptr)
            m_ControlTrans->set_localRotation(TavroEngine::Quaternion::Euler(0, yAng, 0));
        TAVRO_WATCHED_FRAME();
    }
    if (m_Anim != nullptr)
        m_Anim->SetTrigger(STATE_LOOP_OFF);
    // The search light and the eye light go now, while the laser object is kept until after the
    // turn back so that it has time to fade.
    DestroyEffect(m_SearchLightObj);
    DestroyEffect(m_EyeLightObj);
    if (m_LaserObj != nullptr) {
        // The fading laser no longer hits.
        StopAudio(SE_LASER_LOOP);
        StopFades(m_LaserObj);
        const auto colliders = m_LaserObj->GetComponentsInChildren<TavroEngine::Collider>(true);
        for (int32_t i = 0; i < colliders->Length(); ++i)
            (*colliders)[i]->set_enabled(false);
    }
    time1 = ATK01_WAIT5;
    while (time1 > 0) {
        time1 -= TavroEngine::Time::deltaTime();
        TAVRO_WATCHED_FRAME();
    }
    e->m_WallAttackLimit = wallLimit;
    // Turn back to straight ahead from the swing's last angle.
    time1 = ATK01_WAIT6;
    while (time1 > 0) {
        time1 -= TavroEngine::Time::deltaTime();
        // Linear, unlike the eased turns: with yAng 60 and ATK01_WAIT6 2, one second left gives
        // 30.
        Rotate(time1 * yAng / ATK01_WAIT6);
        TAVRO_WATCHED_FRAME();
    }
    DestroyEffect(m_LaserObj);
    // Away along the course.
    time1 = std::fabs(m_Z - ATK01_POS_ZE) / ATK01_MOVE_SPD2;
    const float x1 = m_X;
    // This loop does not use the watched frame and its exit on death, so it tests the health
    // itself and leaves the death action to the check below.
    while (time1 > 0 && HP() > 0) {
        time1 -= TavroEngine::Time::deltaTime();
        if (e->get_Move2D() != nullptr)
            e->get_Move2D()->SetTargetEnemy(x1, ATK01_POS_ZE, 0.1f, ATK01_MOVE_SPD2);
        co_yield StartCoroutine(CheckFreeze());
    }
    if (HP() == 0)
        co_yield StartCoroutine(ActionDead());
    // The logic object is fetched again and tested, since it may have gone during the waits. A
    // normal leave and a death while leaving both end here.
    if (cChaseEnemy012* still = Enemy(); still != nullptr)
        still->SetEai(cChaseEnemy012::EAI_KILL);
}

#undef TAVRO_WATCHED_FRAME

// The logic object and the live effects are run-time objects, registered as not stored.
TAVRO_REGISTER_SCRIPT_CLASS(mbChaseEnemy012, "", "Tovrin1.dll") {
    using C = mbChaseEnemy012;
    klass.Fields<&C::SE_APPEAR, &C::SE_FLY_LOOP, &C::SE_SEARCH_LOOP, &C::SE_FLASHEYE, &C::SE_LASER_LOOP, &C::SE_CRY,
                 &C::SE_SWORD_HIT, &C::STATE_DEATH, &C::STATE_DAMAGE, &C::STATE_ATTACK1, &C::STATE_LOOP_OFF,
                 &C::LOCKON_POS_Z, &C::WALL_ATTACK_RADIUS, &C::WALL_ATTACK_LIMIT, &C::ATK01_POS_Z0, &C::ATK01_POS_Z1,
                 &C::ATK01_POS_ZE, &C::ATK01_POS_Y, &C::ATK01_WAIT1, &C::ATK01_SEARCH_SPD, &C::ATK01_SEARCH_TIME,
                 &C::ATK01_LASER_SPD, &C::ATK01_LASER_TIME, &C::ATK01_MOVE_SPD2, &C::ATK01_WAIT2, &C::ATK01_WAIT2B,
                 &C::ATK01_WAIT2C, &C::ATK01_WAIT4, &C::ATK01_WAIT5, &C::ATK01_WAIT6, &C::ATK01_ROT_OFS,
                 &C::ATK01_ROT_SPD, &C::ATK01_DECELERATION, &C::DEAD_MOVE_SPD, &C::POS_Z_LIMIT, &C::m_MakeMap,
                 TAVRO_SHAPE_PLANE_FIELDS(C), &C::m_SeBody, &C::m_Anim>();
    TAVRO_SOUND_SHAPE_LOGIC(C);
    klass.Field<&C::m_SearchLightObj>(kFieldPublic | kFieldNotSerialized);
    klass.Field<&C::m_EyeLightObj>(kFieldPublic | kFieldNotSerialized);
    klass.Field<&C::m_LaserObj>(kFieldPublic | kFieldNotSerialized);
    klass.Fields<&C::m_ControlTrans, &C::m_HipTrans>();
    klass.Method("preload", &C::preload);
    klass.Method("unload", &C::unload);
}
