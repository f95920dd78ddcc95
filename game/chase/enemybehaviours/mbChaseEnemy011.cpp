/*
 * Drives one long attack as a single coroutine, ActionAttack1: hover facing the player, turn
 * aside, sweep a searchlight across, pause, fire a laser, turn back and leave. Up to the leaving,
 * its timed steps wait on Watched, which plays the death when the hit points are gone and reports
 * it through m_Died, so the run reads that flag after each wait. The run also sets m_ControlTrans
 * and m_HipTrans, from which Update keeps the live effects at hip height. StartAction, with the
 * opening sounds, runs beside it.
 */
#include "game/chase/enemybehaviours/mbChaseEnemy011.h"

#include "engine/script/api/Quaternion.h"
#include "game/chase/enemy/types/cChaseEnemy011.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseInterpolate.h"
#include "game/effects/ChaseEffects.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cmath>

using TavroEngine::GameObject;
using Tovrin1::Chase::cChaseEnemy;
using Tovrin1::Chase::cChaseEnemy011;
using Tovrin1::Chase::eItemKind;

void mbChaseEnemy011::preload() {
    if (m_Loaded)
        return;
    mbChaseEnemySoundOf::preload();
    // A prefab that cannot be loaded is null, and the attack goes on without that effect: AtHips
    // and the fade-in step both test for it.
    m_InEffect00Org = LoadEnemyPrefab(
        "Assets/ABResources/Chase/Effect/Enemy/Boss/Common000/Eff_Fade_00/Eff_AnimalEnemyFadeIn_M_00.prefab");
    m_SearchLight_00_Org = LoadEnemyPrefab(EFFPATH + "Eff_ne004_001_Searchlight_00.prefab");
    m_Laser_00_Org = LoadEnemyPrefab(EFFPATH + "Eff_ne004_001_Laser_00.prefab");
    m_EyeLight_00_Org = LoadEnemyPrefab(EFFPATH + "Eff_ne004_001_EyeLight_00.prefab");
}

void mbChaseEnemy011::unload() {
    mbChaseEnemySoundOf::unload();
    m_InEffect00Org = m_SearchLight_00_Org = m_Laser_00_Org = m_EyeLight_00_Org = nullptr;
}

void mbChaseEnemy011::Start() {
    if (m_MakeMap != nullptr) {
        ScalesFromStage();
        if (m_Enemy != nullptr && m_Enemy->m_Kind == eItemKind::ENEMY_011_01)
            StartCoroutine(ActionAttack1());
    }
    // Without a sound prefab the animator is not looked up here either, so the attack run tests
    // m_Anim before each use.
    if (m_SeObjOrg == nullptr)
        return;
    m_Anim = mbChaseEnemy::WireSoundBody(*this, m_SeObjOrg, m_SeBody);
    StartCoroutine(StartAction());
}

IEnumerator mbChaseEnemy011::StartAction() {
    co_yield nullptr;
    PlayAudio(SE_APPEAR, nullptr);
    co_yield MakeRef<TavroEngine::WaitForSeconds>(0.2f);
    PlayAudio(SE_FLY_LOOP, nullptr);
    if (m_Enemy != nullptr)
        m_Enemy->SetVisibleLockOn(true);
}

void mbChaseEnemy011::DestroyLiveEffects() {
    DestroyEffect(m_SearchLightObj);
    DestroyEffect(m_LaserObj);
    DestroyEffect(m_EyeLightObj);
}

void mbChaseEnemy011::Update() {
    if (m_MakeMap == nullptr)
        return;
    TrackPlane();
    // Both are filled in by the attack run once it has turned aside and found the hips; until then
    // there is nothing to place.
    if (m_HipTrans == nullptr || m_ControlTrans == nullptr)
        return;
    // The effects stay at hip height on the turning body.
    const float y = m_HipTrans->position().y - m_ControlTrans->position().y;
    for (const Obj<GameObject>& e : {m_LaserObj, m_SearchLightObj, m_EyeLightObj})
        if (e != nullptr)
            e->transform()->set_localPosition(TavroEngine::Vector3(0, y, 0));
}

float mbChaseEnemy011::Bearing() {
    const Obj<GameObject> player = m_MakeMap != nullptr ? m_MakeMap->GetPlayer() : nullptr;
    if (player == nullptr)
        return 0;
    const TavroEngine::Vector3 p = transform()->InverseTransformPoint(player->transform()->position());
    // Zero means the player lies along local -z; at (1, 0, -1) the result is 45 - 90 = -45. Values
    // run from -270 to 90 and are not wrapped to half a turn.
    return std::atan2(-p.z, p.x) * 57.29578f - 90.0f;
}

void mbChaseEnemy011::Rotate(float y) {
    if (m_Enemy != nullptr && m_Enemy->GetControlObject() != nullptr)
        m_Enemy->GetControlObject()->transform()->set_localRotation(TavroEngine::Quaternion::Euler(0, y, 0));
}

Obj<GameObject> mbChaseEnemy011::AtHips(const Obj<GameObject>& org) {
    if (org == nullptr || m_ControlTrans == nullptr || m_HipTrans == nullptr)
        return nullptr;
    const Obj<GameObject> e =
        TavroEngine::Object::Instantiate(org, m_ControlTrans->position(), m_ControlTrans->rotation());
    e->transform()->set_parent(m_ControlTrans);
    // The same height Update keeps, set at once so the effect does not sit at the body's origin
    // until the next Update.
    e->transform()->set_localPosition(
        TavroEngine::Vector3(0, m_HipTrans->position().y - m_ControlTrans->position().y, 0));
    return e;
}

IEnumerator mbChaseEnemy011::Watched() {
    // m_Died answers for the latest wait and is cleared on each call, so it must be read right
    // after the yield. The death is played out in here, and the caller has only to return.
    m_Died = false;
    if (HP() == 0) {
        m_Died = true;
        co_yield StartCoroutine(ActionDead());
        co_return;
    }
    co_yield StartCoroutine(CheckFreeze());
}

IEnumerator mbChaseEnemy011::ActionAttack1() {
    cChaseEnemy011* e = Enemy();
    if (e == nullptr)
        co_return;
    e->m_Type = cChaseEnemy::eAIType::AI_PATTERN1;
    e->SetCollision2D(true);
    if (HP() == 0) {
        co_yield StartCoroutine(ActionDead());
        co_return;
    }
    e->SetFadeIn(true);
    co_yield nullptr;
    float yDeg = 0;
    float time1 = ATK01_WAIT1;
    if (m_InEffect00Org != nullptr)
        TavroEngine::Object::Instantiate(m_InEffect00Org, transform()->position(), transform()->rotation())
            ->transform()
            ->set_parent(transform());
    // Hover facing the player.
    while (time1 > 0) {
        time1 -= TavroEngine::Time::deltaTime();
        // The last bearing taken in this loop stays in yDeg and becomes the centre of the sweep.
        yDeg = Bearing();
        Rotate(yDeg);
        co_yield StartCoroutine(Watched());
        if (m_Died)
            co_return;
    }
    // A quarter turn aside, in the direction of straight ahead: a bearing of 30 gives -60, one of
    // -20 gives 70.
    const float yDeg2 = yDeg > 0 ? yDeg - 90.0f : yDeg + 90.0f;
    const cChaseInterpolate::Function ease = cChaseInterpolate::Ease(cChaseInterpolate::EaseType::EaseInOutQuad);
    time1 = ATK01_WAIT2;
    m_ControlTrans = e->GetControlObject() != nullptr ? e->GetControlObject()->transform() : nullptr;
    while (time1 > 0) {
        time1 -= TavroEngine::Time::deltaTime();
        Rotate(ease(yDeg, yDeg2 - yDeg, (ATK01_WAIT2 - time1) / ATK01_WAIT2, 1.0f));
        co_yield StartCoroutine(Watched());
        if (m_Died)
            co_return;
    }
    // Kept so it can be put back after the laser; the limit is 0 during the search and the laser.
    const float wallLimit = e->m_WallAttackLimit;
    e->m_WallAttackLimit = 0;
    // The first object named Hips wins, inactive ones included. Without one the light, the laser
    // and their loop sounds are left out, but the timed steps run as usual.
    m_HipTrans = nullptr;
    if (m_ControlTrans != nullptr) {
        const auto all = m_ControlTrans->GetComponentsInChildren<TavroEngine::Transform>(true);
        for (int32_t i = 0; i < all->Length() && m_HipTrans == nullptr; ++i)
            if ((*all)[i]->gameObject()->name() == System::String(u"Hips"))
                m_HipTrans = (*all)[i];
    }
    if (m_HipTrans != nullptr) {
        PlayAudio(SE_SEARCH_LOOP, nullptr);
        m_SearchLightObj = AtHips(m_SearchLight_00_Org);
    }
    // The sweep: from a quarter turn aside through the player's first bearing to the other side.
    time1 = ATK01_SEARCH_TIME;
    float progress = 0;
    float previous = yDeg2;
    while (time1 > 0) {
        time1 -= TavroEngine::Time::deltaTime();
        // Capped at 1, so a sweep that finishes before the search time rests at its far end until
        // the time is up.
        progress = std::min(progress + ATK01_SEARCH_SPD * TavroEngine::Time::deltaTime(), 1.0f);
        // The change is twice the way to the first bearing, which puts that bearing in the middle:
        // from -60 with a bearing of 30, the sweep covers 180 degrees and ends at 120.
        const float angle = ease(yDeg2, (yDeg - yDeg2) * 2.0f, progress, 1.0f);
        Rotate(angle);
        // Takes both ends of this frame's turn and the player's present bearing, not the one the
        // sweep was built on. A find ends the sweep with the body at that angle; without one the
        // run still goes on to the laser.
        if (Found(previous, angle, Bearing())) {
            PlayAudio(SE_FLASHEYE, nullptr);
            m_EyeLightObj = AtHips(m_EyeLight_00_Org);
            break;
        }
        co_yield StartCoroutine(Watched());
        if (m_Died)
            co_return;
        previous = angle;
    }
    // The light is told to fade out here, and the run destroys it after the laser. The search
    // includes inactive parts, which StopEffectFades leaves out.
    if (m_SearchLightObj != nullptr) {
        StopAudio(SE_SEARCH_LOOP);
        const auto fades = m_SearchLightObj->GetComponentsInChildren<Eff_EnemyEffFade>(true);
        for (int32_t i = 0; i < fades->Length(); ++i)
            (*fades)[i]->m_EffStop = true;
    }
    // The pause, then the wind-up with its pose.
    for (int32_t phase = 0; phase < 2; ++phase) {
        if (phase == 1 && m_Anim != nullptr)
            m_Anim->SetBool(STATE_ATTACK1, true);
        time1 = phase == 0 ? ATK01_WAIT2B : ATK01_WAIT3;
        while (time1 > 0) {
            time1 -= TavroEngine::Time::deltaTime();
            co_yield StartCoroutine(Watched());
            if (m_Died)
                co_return;
        }
    }
    if (m_Anim != nullptr)
        m_Anim->SetBool(STATE_ATTACK1, false);
    if (m_HipTrans != nullptr) {
        PlayAudio(SE_LASER_LOOP, nullptr);
        m_LaserObj = AtHips(m_Laser_00_Org);
        if (m_LaserObj != nullptr) {
            // The component is added at run time, so the attack kind and the deceleration come
            // from this behaviour and not from the laser prefab.
            const Obj<cChaseAttackInfo> info = m_LaserObj->AddComponent<cChaseAttackInfo>();
            info->m_Kind = eStageParamKind::ENEMY_011_ATTACK1;
            info->m_SpeedDeceleration = ATK01_DECELERATION;
        }
    }
    time1 = ATK01_WAIT4;
    while (time1 > 0) {
        time1 -= TavroEngine::Time::deltaTime();
        co_yield StartCoroutine(Watched());
        if (m_Died)
            co_return;
    }
    if (m_Anim != nullptr)
        m_Anim->SetTrigger(STATE_LOOP_OFF);
    DestroyEffect(m_SearchLightObj);
    if (m_LaserObj != nullptr)
        StopAudio(SE_LASER_LOOP);
    DestroyEffect(m_LaserObj);
    DestroyEffect(m_EyeLightObj);
    e->m_WallAttackLimit = wallLimit;
    // Turn back to straight ahead.
    float a1 = 0;
    if (e->GetControlObject() != nullptr) {
        // Angles from 180 up are made negative so the body turns back the short way: 300 becomes
        // -60, and halfway through ATK01_WAIT5 the body stands at -30.
        a1 = e->GetControlObject()->transform()->localEulerAngles().y;
        if (a1 >= 180.0f)
            a1 -= 360.0f;
    }
    time1 = ATK01_WAIT5;
    while (time1 > 0) {
        time1 -= TavroEngine::Time::deltaTime();
        Rotate(time1 * a1 / ATK01_WAIT5);
        co_yield StartCoroutine(Watched());
        if (m_Died)
            co_return;
    }
    // Away along the course.
    time1 = std::fabs(m_Z - ATK01_POS_ZE) / ATK01_MOVE_SPD2;
    const float x1 = m_X;
    // The time is distance over speed, so ATK01_MOVE_SPD2 must not be 0: from depth 25 to -5 at
    // speed 10 it is 3 s. Held frames are not counted, so a freeze does not cut the way short. A
    // death ends the loop by its own condition and is played after it, which is why Watched is not
    // used here.
    while (time1 > 0 && HP() > 0) {
        time1 -= TavroEngine::Time::deltaTime();
        if (e->get_Move2D() != nullptr)
            e->get_Move2D()->SetTargetEnemy(x1, ATK01_POS_ZE, 0.1f, ATK01_MOVE_SPD2);
        co_yield StartCoroutine(CheckFreeze());
    }
    if (HP() == 0)
        co_yield StartCoroutine(ActionDead());
    // Reached after leaving and after a death on the way out alike. The enemy is looked up again
    // because the logic object may have gone during the yields.
    if (cChaseEnemy011* still = Enemy(); still != nullptr)
        still->SetEai(cChaseEnemy011::EAI_KILL);
}

// The logic object and the live effects are run-time objects, registered as not stored.
TAVRO_REGISTER_SCRIPT_CLASS(mbChaseEnemy011, "", "Tovrin1.dll") {
    using C = mbChaseEnemy011;
    klass.Fields<&C::SE_APPEAR, &C::SE_FLY_LOOP, &C::SE_SEARCH_LOOP, &C::SE_FLASHEYE, &C::SE_LASER_LOOP, &C::SE_CRY,
                 &C::SE_SWORD_HIT, &C::STATE_DEATH, &C::STATE_DAMAGE, &C::STATE_ATTACK1, &C::STATE_LOOP_OFF,
                 &C::LOCKON_POS_Z, &C::WALL_ATTACK_RADIUS, &C::WALL_ATTACK_LIMIT, &C::ATK01_POS_Z0, &C::ATK01_POS_Z1,
                 &C::ATK01_POS_ZE, &C::ATK01_POS_Y, &C::ATK01_WAIT1, &C::ATK01_SEARCH_SPD, &C::ATK01_SEARCH_TIME,
                 &C::ATK01_MOVE_SPD2, &C::ATK01_WAIT2, &C::ATK01_WAIT2B, &C::ATK01_WAIT3, &C::ATK01_WAIT4,
                 &C::ATK01_WAIT5, &C::ATK01_LASER_ANG, &C::ATK01_DECELERATION, &C::DEAD_MOVE_SPD, &C::POS_Z_LIMIT,
                 &C::m_MakeMap, TAVRO_SHAPE_PLANE_FIELDS(C), &C::m_SeBody, &C::m_Anim>();
    TAVRO_SOUND_SHAPE_LOGIC(C);
    klass.Field<&C::m_SearchLightObj>(kFieldPublic | kFieldNotSerialized);
    klass.Field<&C::m_EyeLightObj>(kFieldPublic | kFieldNotSerialized);
    klass.Field<&C::m_LaserObj>(kFieldPublic | kFieldNotSerialized);
    klass.Fields<&C::m_ControlTrans, &C::m_HipTrans>();
    klass.Method("preload", &C::preload);
    klass.Method("unload", &C::unload);
}
