/*
 * Runs the attacks, damage, death and script registration of two robot bosses that share one
 * template body. Each attack is a coroutine of the same shape: Opening, then Approach, which
 * leaves its final distance in m_Reached, then a phase that holds or moves the boss frame by
 * frame, then Closing. The boss's place is m_X and m_Z, and the code that moves it here follows
 * with ResetCollision2D so that the collision keeps up. The three laser attacks feed a clock to
 * LaserEvents, which makes and removes the laser kept in m_LaserGunObj and its loop in m_LaserAS.
 * preload has to run before the attacks for their effects to appear, since a null template is
 * simply skipped.
 */
#include "game/boss/types/cBoss010Behaviour.h"

#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/audio/api/Audio.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Random.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/boss/cBossForms.h"
#include "game/chase/bullet/cChaseBulletBoss009.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/cChaseMove2D.h"
#include "game/chase/runtime/cChaseRaceView.h"
#include "game/chase/runtime/cChaseSe.h"
#include "game/chase/runtime/mbChaseGimicEntry.h"
#include "game/chase/stage/cChaseCamera.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "game/model/cBattleParam.h"
#include "game/sys/cResources.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cmath>
#include <string>

using A = cBossBehaviour::eAction;
using TavroEngine::GameObject;
using TavroEngine::Mathf;
using TavroEngine::Vector3;
using Tovrin1::Chase::eActionGuide;
using Tovrin1::Sys::cResources;
namespace C = Tovrin1::Chase;

namespace {

// An effect's copy under `parent` at its origin, unturned, scaled `scale`; none without the template or the place.
Obj<GameObject> RobotAttach(const Obj<GameObject>& prefab, const Obj<GameObject>& parent, float scale) {
    if (prefab == nullptr || parent == nullptr)
        return nullptr;
    const Obj<GameObject> e = TavroEngine::Object::Instantiate(prefab);
    // The parent is set first because the position, rotation and scale that follow are local
    // values: they place the copy relative to this parent and would mean something else if written
    // before the attachment.
    e->transform()->set_parent(parent->transform());
    e->transform()->set_localPosition(Vector3(0, 0, 0));
    e->transform()->set_localRotation(TavroEngine::Quaternion::identity());
    e->transform()->set_localScale(Vector3(scale, scale, scale));
    return e;
}

void StopLoop(const Obj<TavroEngine::AudioSource>& source) {
    if (source != nullptr)
        source->Stop();
}

bool RobotPasses(float curTime, float deltaTime, float at) {
    return curTime < at && curTime + deltaTime >= at;
}

} // namespace

// ---- set-up ----

template <class T> void cBossLaserRobotOf<T>::preload() {
    // m_Loaded and the templates are static members of a class template, so each robot class has
    // its own flag and its own set, and a second boss of the same class loads nothing.
    if (m_Loaded)
        return;
    const std::string path = std::string(EFFPATH) + "Eff_Boss005_Type001_";
    m_ElectricField_00Org = cResources::LoadGameObject(path + "Electrified_00.prefab");
    m_Electromagnetic_00Org = cResources::LoadGameObject(path + "Electromagnetic_00.prefab");
    m_Landing_00Org = cResources::LoadGameObject(path + "Landing_00.prefab");
    m_LaserGun_00Org = cResources::LoadGameObject(path + "LaserGun_00.prefab");
    m_LaserGun_98ROrg = cResources::LoadGameObject(path + "98LaserGun_R_00.prefab");
    m_LaserGun_98LOrg = cResources::LoadGameObject(path + "98LaserGun_L_00.prefab");
    m_NearLaser_Org = cResources::LoadGameObject(path + "NearLaser_00.prefab");
    m_MachineGun_MuzzleFlash_00Org = cResources::LoadGameObject(path + "MachineGun_MuzzleFlash_00.prefab");
    C::cChaseBullet0091::preload();
    C::cChaseBullet0092::preload();
    // Set whatever the loads gave, so a template that came back null is not asked for again until
    // unload clears the flag.
    m_Loaded = true;
}

// Drops the references and clears m_Loaded together; with the flag left true, the next preload
// would return early and the attacks would run without effects.
template <class T> void cBossLaserRobotOf<T>::unload() {
    m_ElectricField_00Org = m_Electromagnetic_00Org = m_Landing_00Org = m_LaserGun_00Org = nullptr;
    m_LaserGun_98ROrg = m_LaserGun_98LOrg = m_NearLaser_Org = m_MachineGun_MuzzleFlash_00Org = nullptr;
    C::cChaseBullet0091::unload();
    C::cChaseBullet0092::unload();
    m_Loaded = false;
}

template <class T> void cBossLaserRobotOf<T>::Start() {
    // Without a stage map the whole set-up is skipped. Ahead and the attack coroutines use
    // m_MakeMap without a check of their own, so they rely on it being there.
    if (m_MakeMap == nullptr)
        return;
    StartOnControl(STATE_RESTART, m_ControlObject);
    set_IllSize(2);
}

// ---- small pieces ----

template <class T> float cBossLaserRobotOf<T>::Ahead(float distance) const {
    // Turns a distance in front of the player into a value for m_Z, which counts from the map's
    // boss position. With a player offset of 100, a distance of 55 and a boss Z of 130 it gives
    // 25, and 130 + 25 is again 155, 55 ahead of the player.
    return cMakeMap::GetPlayerOffset() + distance - m_MakeMap->GetBossZ();
}

// Pins the boss for one frame. The waiting loops call it on each pass, before they yield, so the
// collision is refreshed even while the boss stands still.
template <class T> void cBossLaserRobotOf<T>::Hold(float x, float z) {
    m_X = x;
    m_Z = z;
    ResetCollision2D();
}

template <class T> IEnumerator cBossLaserRobotOf<T>::Opening(eAction action, float posZ) {
    return OpenAndMoveZ(action, ACTION_WAIT, posZ);
}

// Interpolates from the fixed start point, not from the last frame's place, so the rate alone
// decides the position: with a time of 2.0 and 0.5 gone, the boss is a quarter of the way. The
// last frame takes t to 0 or below, the clamp gives a rate of 1, and the boss ends exactly on
// `toX` and m_Reached.
template <class T> IEnumerator cBossLaserRobotOf<T>::Approach(float time, float toX, float ahead, ApproachStep step) {
    const float x0 = m_X, z0 = m_Z;
    m_AtkClock = 0;
    float& reached = m_Reached;
    // Filled before the loop too, so that a `time` of 0 or less, which skips the loop, still
    // leaves a valid distance for the attack to hold at.
    reached = Ahead(ahead);
    for (float t = time; t > 0;) {
        const float dt = TavroEngine::Time::deltaTime();
        t -= dt;
        const float rate = Mathf::Clamp01(1.0f - t / time);
        m_X = Mathf::Lerp(x0, toX, rate);
        reached = Ahead(ahead);
        m_Z = Mathf::Lerp(z0, reached, rate);
        // Runs after m_X and m_Z are set, so a step such as the laser's aim works with this
        // frame's place. The step receives m_AtkClock by reference and has to advance it itself;
        // SwingGun leaves it at 0.
        if (step != nullptr)
            (this->*step)(m_AtkClock, dt);
        ResetCollision2D();
        co_yield nullptr;
    }
}

template <class T> void cBossLaserRobotOf<T>::SwingGun(float&, float) {
    // The wanted swing grows with the lateral gap to the player and reaches its limit of 0.5 at a
    // gap of about 8.3. It is positive when the boss's lateral value is the larger one.
    m_Angle2 = Mathf::Clamp((m_X - m_MakeMap->GetPlayerX()) * 0.06f, -0.5f, 0.5f);
    // Closes a tenth of the gap on each call: from 0 toward 0.5 it gives 0.05, then 0.095. The
    // last value stays in m_Angle1 after the approach and sets the slant of attack A's volleys.
    m_Angle1 = m_Angle1 * 0.9f + m_Angle2 * 0.1f;
    if (m_Anim != nullptr)
        m_Anim->SetFloat(STATE_ATTACK001A, m_Angle1);
}

// Has to be the last step of an attack: it puts the boss back into the 2D collision that the
// opening took it out of, then ends the action.
template <class T> void cBossLaserRobotOf<T>::Closing() {
    // A laser still standing stays on the body: its template ends it (and the loop playing on it) by its own time.
    SetNotCollision2D(false);
    cBossForms::EndAction(*this);
}

template <class T> void cBossLaserRobotOf<T>::Guide(eActionGuide guide) {
    // Counts the request even when there is no race view to show the guide.
    ++m_Guides;
    if (m_MakeMap != nullptr && m_MakeMap->get_raceView() != nullptr)
        m_MakeMap->get_raceView()->playActionGuide(guide, m_MakeMap->m_IsTutorial);
}

// Checks only the upper bound, so `index` must not be negative. The caller of a looping clip has
// to keep the returned source, as it is the handle used to stop the loop; null means that nothing
// plays, which StopLoop accepts.
template <class T>
Obj<TavroEngine::AudioSource> cBossLaserRobotOf<T>::PlayClip(int32_t index, const Obj<GameObject>& at, bool loop) {
    if (m_AudioClip == nullptr || index >= m_AudioClip->Length() || (*m_AudioClip)[index] == nullptr || at == nullptr)
        return nullptr;
    return cChaseSe::PlayAtObj(at, (*m_AudioClip)[index], loop, false);
}

template <class T> void cBossLaserRobotOf<T>::RemoveLaser() {
    // The loop is stopped first because it plays on the laser object destroyed below. Clearing
    // both handles keeps a later sound moment or aim step from touching what is gone.
    if (m_LaserAS != nullptr) {
        m_LaserAS->Stop();
        m_LaserAS = nullptr;
    }
    if (m_LaserGunObj != nullptr) {
        TavroEngine::Object::Destroy(m_LaserGunObj);
        m_LaserGunObj = nullptr;
    }
}

// ---- damage and death ----

template <class T> void cBossLaserRobotOf<T>::ExecDamage(int64_t damageValue, int32_t flag) {
    // `diff` is filled by ExecDamageShown and, not the raw damage, is what goes to the base class
    // at the end. Damage of 0 or less skips both branches below and reaches only that base call.
    int64_t diff = 0;
    const int64_t remaining = ExecDamageShown(damageValue, diff);
    if (damageValue > 0 && remaining != 0) {
        if (flag == 0)
            PlayClip(8, m_ControlObject, false);
        // The hurt animation is started only while the boss is in its move action, so a hit during
        // an attack leaves the attack's animation alone. A player exactly level with the boss
        // counts for the left one.
        if (IsActionMove() && m_Anim != nullptr && m_MakeMap != nullptr)
            m_Anim->SetBool(m_MakeMap->GetPlayerX() >= m_X ? STATE_DAMAGE_L : STATE_DAMAGE_R, true);
        if (m_ChaseEnemy != nullptr && m_ChaseEnemy->get_Move2D() != nullptr)
            m_ChaseEnemy->get_Move2D()->SetDirection(0, 0);
    } else if (damageValue > 0) {
        if (flag == 0)
            PlayClip(8, m_ControlObject, false);
        if (m_Anim != nullptr)
            m_Anim->SetBool(STATE_DEATH, true);
        // A dying boss must no longer be targeted or hit, so the lock-on flags and the colliders
        // of all its collision parts are switched off before the death action starts.
        const auto collisions = gameObject()->template GetComponentsInChildren<cChaseCollision>();
        for (int32_t i = 0; i < collisions->Length(); ++i) {
            (*collisions)[i]->m_LockOn = false;
            (*collisions)[i]->m_LockOnNext = false;
            if (const Obj<TavroEngine::Collider> c =
                    (*collisions)[i]->gameObject()->template GetComponent<TavroEngine::Collider>();
                c != nullptr)
                c->set_enabled(false);
        }
        // Stored before ExecDead, because ActionTypeDead passes m_LastZ on as the place of the
        // death.
        m_LastZ = m_Z;
        if (m_ChaseEnemy != nullptr && m_ChaseEnemy->get_Move2D() != nullptr)
            m_ChaseEnemy->get_Move2D()->SetDirection(0, 0);
        m_NextAction = A::ACTION_DEAD;
        ExecDead();
    }
    cBossBehaviour::ExecDamage(diff, flag);
}

// This is a plain function that returns another coroutine, so the slide is released at the call
// itself and not at a first resume. The test works only while m_Action still names the attack that
// was cut off.
template <class T> IEnumerator cBossLaserRobotOf<T>::ActionTypeDead() {
    // The death stops the attack before its closing. A laser it had made ends by its own time, but the field's
    // forced slide has nothing else to end it.
    if (m_MakeMap != nullptr && m_MakeMap->get_ChasePlayer() != nullptr && m_Action == A::ACTION_ATTACK_C)
        m_MakeMap->get_ChasePlayer()->set_ForceSlide(false);
    return cBossForms::StandardDeath(*this, m_FadeInL_01Org, m_ControlObject, m_LastZ, false);
}

// ---- far attack A: the machine-gun stream ----

template <class T> IEnumerator cBossLaserRobotOf<T>::ActionTypeAtkA() {
    co_yield Run(Opening(A::ACTION_ATTACK_A, ATK_A_POS_Z));
    if (m_Anim != nullptr)
        m_Anim->SetBool(STATE_ATTACK001B, true);
    const float x0 = m_X;
    co_yield Run(Approach(ATK_A_WAIT1, x0, ATK_A_POS_Z, &cBossLaserRobotOf::SwingGun));
    // From here the distance is frozen: the approach followed the player, while the aiming and
    // firing phases hold at the last place it reached.
    const float target = m_Reached;
    for (float t = ATK_A_WAIT2; t > 0;) {
        t -= TavroEngine::Time::deltaTime();
        Hold(x0, target);
        co_yield nullptr;
    }
    if (m_Anim != nullptr)
        m_Anim->SetBool(STATE_ATTACK001C, true);
    for (float t = ATK_A_WAIT3; t > 0;) {
        t -= TavroEngine::Time::deltaTime();
        Hold(x0, target);
        co_yield nullptr;
    }
    float zofs = ATK_A_LANDING_Z;
    float time1 = ATK_A_WAIT4;
    const Obj<GameObject> flash = RobotAttach(m_MachineGun_MuzzleFlash_00Org, m_ControlObject, ATK_D_EF_SCALE);
    Guide(eActionGuide::JUMP);
    // Sideways drift per unit of depth. The defaults give (2.0 * 0.1) / (1.0 * 1.5), about 0.133,
    // so with m_Angle1 at 0.5 the first volley, at depth -2, shifts by about -0.13 and one at
    // depth -16 by about -1.07. ATK_A_LANDING_I and ATK_A_WAIT4 are divisors and must not be 0.
    const float zrate = (ATK_A_XSCALE * ATK_A_INTERVAL) / (ATK_A_LANDING_I * ATK_A_WAIT4);
    const Obj<TavroEngine::AudioSource> gunLoop = PlayClip(1, m_ControlObject, true);
    // An interval of 0 or less would never spend the budget: one volley a frame stands in (logged).
    float interval = ATK_A_INTERVAL;
    if (interval <= 0) {
        Logger::warning("cBoss010Behaviour: ATK_A_INTERVAL is not positive; one volley a frame");
        interval = 0;
    }
    while (time1 > 0) {
        // The budget is charged a whole interval per volley, not the time really spent, so the
        // number of volleys does not depend on the frame rate: 1.5 at 0.1 each gives the 15
        // volleys.
        time1 -= interval > 0 ? interval : TavroEngine::Time::deltaTime();
        for (int32_t i = 0; i < 2; ++i) {
            const Ref<C::cChaseBullet0091> enemy = MakeRef<C::cChaseBullet0091>(m_MakeMap->gameObject());
            // The two impacts land half of ATK_A_LANDING_X to each side, at -1 and +1 with the
            // default of 2.0. Depth is negative, so a positive m_Angle1, with the boss at the
            // larger lateral value, leans the line toward the player.
            const float x = m_X + ATK_A_LANDING_X * (float(i) - 0.5f) + m_Angle1 * zofs * zrate;
            // Registered whatever the entry gave (as boss 009's barrage): one that placed nothing is dropped by the
            // stage's clean-up.
            enemy->EntryDirect(m_MakeMap->transform(), x, m_Y, m_MakeMap->GetBossZ() + m_Z + zofs);
            m_MakeMap->AddBullets(enemy);
            ++m_Shots;
        }
        float time2 = interval;
        // Tested at the end so that each volley yields at least once; with an interval of 0 a
        // leading test would fire the whole budget in a single frame if the frame time allowed,
        // and never return if it were 0.
        do {
            time2 -= TavroEngine::Time::deltaTime();
            Hold(x0, target);
            co_yield nullptr;
        } while (time2 > 0);
        // The next volley lands one step further back from the boss, on the player's side: -2, -3,
        // -4 and so on with the defaults.
        zofs -= ATK_A_LANDING_I;
    }
    StopLoop(gunLoop);
    if (m_Anim != nullptr) {
        m_Anim->SetFloat(STATE_ATTACK001A, 0);
        m_Anim->SetBool(STATE_ATTACK001C, false);
    }
    if (flash != nullptr)
        TavroEngine::Object::Destroy(flash);
    Closing();
}

// ---- far attack B: the thunder rings ----

template <class T> IEnumerator cBossLaserRobotOf<T>::ActionTypeAtkB() {
    co_yield Run(Opening(A::ACTION_ATTACK_B, ATK_B_POS_Z));
    if (m_Anim != nullptr)
        m_Anim->SetBool(STATE_ATTACK002, true);
    const float x0 = m_X;
    co_yield Run(Approach(ATK_B_WAIT1, x0, ATK_B_POS_Z, nullptr));
    const float target = m_Reached;
    Guide(eActionGuide::JUMP);
    float interval = ATK_B_INTERVAL;
    if (interval <= 0) {
        Logger::warning("cBoss010Behaviour: ATK_B_INTERVAL is not positive; one ring a frame");
        interval = 0;
    }
    for (float time1 = ATK_B_WAIT2; time1 > 0;) {
        // Charged per ring as in attack A: a budget of 2.0 at 0.1 each makes the 20 rings whatever
        // the frame rate.
        time1 -= interval > 0 ? interval : TavroEngine::Time::deltaTime();
        const Ref<C::cChaseBullet0092> enemy = MakeRef<C::cChaseBullet0092>(m_MakeMap->gameObject());
        const float angle = TavroEngine::Random::Range(-ATK_B_FIRE_RANGE, ATK_B_FIRE_RANGE);
        const Obj<GameObject> obj =
            enemy->EntryDirect(m_MakeMap->transform(), m_X, m_Y, m_MakeMap->GetBossZ() + m_Z, angle);
        // The draw is shifted by 2 to reach the ring clips: 0 plays clip 2 and 1 plays clip 3.
        const int32_t seid = TavroEngine::Random::Range(0, 2) + 2;
        // Unlike attack A's impacts, a ring that placed nothing is neither registered nor counted,
        // as its loop needs the returned object to play at.
        if (obj != nullptr) {
            PlayClip(seid, obj, true);
            m_MakeMap->AddBullets(enemy);
            ++m_Shots;
        }
        float time2 = interval;
        do {
            time2 -= TavroEngine::Time::deltaTime();
            Hold(x0, target);
            co_yield nullptr;
        } while (time2 > 0);
    }
    if (m_Anim != nullptr)
        m_Anim->SetBool(STATE_ATTACK002, false);
    Closing();
}

// ---- far attack C: the electromagnetic field ----

template <class T> IEnumerator cBossLaserRobotOf<T>::ActionTypeAtkC() {
    co_yield Run(Opening(A::ACTION_ATTACK_C, ATK_C_OFS_Z));
    m_CollisionSleep = true;
    // The lane before the approach is kept because the attack moves to the centre and comes back
    // to this lane at its end.
    const float x0 = m_X;
    co_yield Run(Approach(ATK_C_WAIT1, 0, ATK_C_OFS_Z, nullptr));
    const float target = m_Reached;
    Guide(eActionGuide::MOVE);
    if (m_Anim != nullptr)
        m_Anim->SetBool(STATE_ATTACK003, true);
    for (float t = ATK_C_WAIT2; t > 0;) {
        t -= TavroEngine::Time::deltaTime();
        Hold(0, target);
        co_yield nullptr;
    }
    const Obj<GameObject> magObj = RobotAttach(m_Electromagnetic_00Org, m_ControlObject, ATK_C_EF_SCALE);
    const Obj<cChasePlayer> cp = m_MakeMap->get_ChasePlayer();
    // Must be paired with the release after the field. ActionTypeDead holds the second release,
    // for a boss that dies in between.
    if (cp != nullptr)
        cp->set_ForceSlide(true);
    const Obj<TavroEngine::AudioSource> bariLoop1 = PlayClip(4, m_ControlObject, true);
    const Obj<TavroEngine::AudioSource> bariLoop2 = PlayClip(5, m_ControlObject, true);
    float time2 = 0;
    for (float time1 = ATK_C_WAIT3; time1 > 0;) {
        const float dt = TavroEngine::Time::deltaTime();
        time1 -= dt;
        // Set before the push is worked out, since FieldPush measures the rider's distance from
        // m_X.
        m_X = 0;
        m_Z = target;
        const float px = m_MakeMap->GetPlayerX();
        if (const float push = FieldPush(px); cp != nullptr && push != 0)
            cp->set_LaneFieldAdd(push);
        // The wait is cut to exactly 0, which the test for a new spark compares against. It starts
        // at 0, so the first frame inside the inner field sparks at once, and it runs on while the
        // rider is outside.
        if (time2 > 0) {
            time2 -= dt;
            if (time2 < 0)
                time2 = 0;
        }
        if (InInnerField(px) && cp != nullptr) {
            if (time2 == 0) {
                RobotAttach(m_ElectricField_00Org, cp->GetPlayerHips(), ATK_C_DMG_SCALE);
                time2 = ATK_C_DMG_INTERVAL;
            }
            // From here on the work is done on each frame inside the inner field; the interval
            // spaces only the spark above. m_Shocks therefore counts frames, not sparks.
            ++m_Shocks;
            m_MakeMap->set_DamageCameraCountW(0.5f);
            bool noEffect = false;
            cp->ReducePlayerHP(eStageParamKind::BOSS_ATTACK_C, ATK_C_DMG_VALUE, noEffect);
            const int32_t deceleration = int32_t(cMakeMap::GetStageParam(eStageParamKind::BOSS_DECELERATION_C));
            if (m_MakeMap->get_ChaseCamera() != nullptr)
                m_MakeMap->get_ChaseCamera()->DecSpeedByKMPH(float(deceleration));
        }
        ResetCollision2D();
        co_yield nullptr;
    }
    StopLoop(bariLoop1);
    StopLoop(bariLoop2);
    m_CollisionSleep = false;
    if (cp != nullptr)
        cp->set_ForceSlide(false);
    if (magObj != nullptr)
        TavroEngine::Object::Destroy(magObj);
    if (m_Anim != nullptr)
        m_Anim->SetBool(STATE_ATTACK003, false);
    for (float t = ATK_C_WAIT4; t > 0;) {
        t -= TavroEngine::Time::deltaTime();
        Hold(0, target);
        co_yield nullptr;
    }
    const float x1 = m_X, z1 = m_Z;
    // Taken once, unlike the approach's target, so the boss moves to a fixed place even if the
    // player's offset changes on the way.
    const float back = Ahead(ATK_C_OFS_Z2);
    for (float t = ATK_C_WAIT5; t > 0;) {
        t -= TavroEngine::Time::deltaTime();
        // ATK_C_WAIT5 can be 0 without a division by it, because the loop is then not entered and
        // the boss stays at the centre.
        const float rate = Mathf::Clamp01(1.0f - t / ATK_C_WAIT5);
        m_X = Mathf::Lerp(x1, x0, rate);
        m_Z = Mathf::Lerp(z1, back, rate);
        ResetCollision2D();
        co_yield nullptr;
    }
    Closing();
}

template <class T> float cBossLaserRobotOf<T>::FieldPush(float px) const {
    const float dx = px - m_X;
    if (dx > ATK_C_FIELD_MIN)
        return -ATK_C_FIELD_ADD;
    if (dx < -ATK_C_FIELD_MIN)
        return ATK_C_FIELD_ADD;
    return 0;
}

// ---- the laser attacks ----

template <class T>
void cBossLaserRobotOf<T>::LaserEvents(float curTime, float deltaTime, float tutorial, float efWait, float seWait,
                                       float efEnd, eActionGuide guide, const Obj<GameObject>& prefab, float scale,
                                       eStageParamKind kind, eStageParamKind decel) {
    // The moments are compared with the clock before the caller advances it, so each frame covers
    // the span from `curTime` to `curTime + deltaTime` and neighbouring frames leave no gap.
    if (RobotPasses(curTime, deltaTime, tutorial))
        Guide(guide);
    if (RobotPasses(curTime, deltaTime, efWait)) {
        // A laser of an earlier attack still standing is only let go: it ends by its own time.
        m_LaserGunObj = RobotAttach(prefab, m_ControlObject, scale);
        if (m_LaserGunObj != nullptr) {
            ++m_Lasers;
            // The attack's kind and its slowdown travel on the laser object itself; the slowdown
            // goes through int32_t, so a fraction would be dropped.
            const Obj<cChaseAttackInfo> info = m_LaserGunObj->AddComponent<cChaseAttackInfo>();
            info->m_Kind = kind;
            info->m_SpeedDeceleration = float(int32_t(cMakeMap::GetStageParam(decel)));
        }
    } else if (RobotPasses(curTime, deltaTime, efEnd)) {
        RemoveLaser();
    }
    // A sound moment before the laser exists has nothing to play at (PlayClip plays nothing without a place).
    if (RobotPasses(curTime, deltaTime, seWait)) {
        // Comes after the creation above so that equal moments work: with efWait and seWait both
        // at 1.0, the laser exists by the time its loop needs a place.
        StopLoop(m_LaserAS);
        m_LaserAS = PlayClip(7, m_LaserGunObj, true);
    }
}

template <class T> void cBossLaserRobotOf<T>::CheckAtkD(float& curTime, float deltaTime) {
    LaserEvents(curTime, deltaTime, ATK_D_TUTORIAL, ATK_D_EF_WAIT, ATK_D_SE_WAIT, ATK_D_EF_END, eActionGuide::SLIDE,
                m_LaserGun_00Org, ATK_D_EF_SCALE, eStageParamKind::BOSS_ATTACK_D, eStageParamKind::BOSS_DECELERATION_D);
    // Placed after the events so that a laser made on this frame is aimed before it is first seen.
    if (m_LaserGunObj != nullptr)
        AimLaser();
    // The check advances the clock itself, after its tests; a caller that added the frame time as
    // well would run the moments twice as fast.
    curTime += deltaTime;
}

template <class T> void cBossLaserRobotOf<T>::CheckAtkNA(float& curTime, float deltaTime, bool sideR) {
    // A boss on the positive side uses the L template and one on the negative side the R template,
    // the reverse of the letters in the animation names.
    LaserEvents(curTime, deltaTime, ATK_NA_TUTORIAL, ATK_NA_EF_WAIT, ATK_NA_SE_WAIT, ATK_NA_EF_END, eActionGuide::SLIDE,
                sideR ? m_LaserGun_98LOrg : m_LaserGun_98ROrg, ATK_NA_EF_SCALE, eStageParamKind::BOSS_ATTACK_NA,
                eStageParamKind::BOSS_DECELERATION_NA);
    curTime += deltaTime;
}

template <class T> void cBossLaserRobotOf<T>::CheckAtkNB(float& curTime, float deltaTime) {
    LaserEvents(curTime, deltaTime, ATK_NB_TUTORIAL, ATK_NB_EF_WAIT, ATK_NB_SE_WAIT, ATK_NB_EF_END, eActionGuide::JUMP,
                m_NearLaser_Org, ATK_NB_EF_SCALE, eStageParamKind::BOSS_ATTACK_NB,
                eStageParamKind::BOSS_DECELERATION_NB);
    curTime += deltaTime;
}

template <class T> void cBossLaserRobotOf<T>::AimLaser() {
    const Obj<GameObject> base = m_MakeMap->GetPlayerBase(0);
    if (base == nullptr || m_ControlObject == nullptr)
        return;
    const Obj<TavroEngine::Transform> b = base->transform();
    // The aim point lies beside the player's base by the boss's lane value times 1.5 lane sizes:
    // at m_X = 2 it is three lane sizes along the base's right, so it sweeps across as the boss
    // crosses.
    const Vector3 target = b->position() + b->right() * (m_X * 1.5f * cMakeMap::GetLaneSize());
    // Worked out in the control object's space because the laser is its child and the result is
    // written as a local rotation.
    const Vector3 l = m_ControlObject->transform()->InverseTransformPoint(target);
    // Both angles are measured from the local -Z axis and turned into degrees. A target at (10, 0,
    // -10) gives a yaw of 45 and a pitch of 0, hence a rotation of (0, -45, 0); one straight along
    // -Z gives no turn.
    const float yaw = std::atan2(l.x, -l.z) * 57.29578f;
    const float pitch = std::atan2(l.y, -l.z) * 57.29578f;
    m_LaserGunObj->transform()->set_localRotation(TavroEngine::Quaternion::Euler(pitch, -yaw, 0));
}

template <class T> IEnumerator cBossLaserRobotOf<T>::ActionTypeAtkD() {
    // Lets go of an earlier laser's loop without stopping it. Otherwise the sound moment of this
    // attack would cut the loop of a laser that may still be standing.
    m_LaserAS = nullptr;
    co_yield Run(Opening(A::ACTION_ATTACK_D, ATK_D_POS_Z));
    if (m_Anim != nullptr)
        m_Anim->SetBool(STATE_ATTACK004, true);
    const int32_t muki = TavroEngine::Random::Range(0, 2);
    float targetX = muki == 1 ? 2.0f : -2.0f;
    co_yield Run(Approach(ATK_D_WAIT1, targetX, ATK_D_POS_Z, &cBossLaserRobotOf::CheckAtkD));
    const float targetZ = m_Reached;
    // The clock carries on from the approach, so attack D's moments count from the approach's
    // start: a laser moment of 1.0 falls halfway through an approach of 2.0, before the sweep
    // begins.
    float curTime = m_AtkClock;
    const float x1 = m_X;
    // The sweep runs to the side opposite the approach, so the boss crosses the whole width from 2
    // to -2 or the other way round.
    targetX = muki == 1 ? -2.0f : 2.0f;
    for (float t = ATK_D_WAIT2; t > 0;) {
        const float dt = TavroEngine::Time::deltaTime();
        t -= dt;
        const float rate = Mathf::Clamp01(1.0f - t / ATK_D_WAIT2);
        m_X = Mathf::Lerp(x1, targetX, rate);
        m_Z = targetZ;
        CheckAtkD(curTime, dt);
        ResetCollision2D();
        co_yield nullptr;
    }
    if (m_Anim != nullptr)
        m_Anim->SetBool(STATE_ATTACK004, false);
    Closing();
}

template <class T> IEnumerator cBossLaserRobotOf<T>::ActionTypeNAtkA() {
    m_LaserAS = nullptr;
    co_yield Run(Opening(A::ACTION_NEAR_ATTACK_A, ATK_NA_POS_Z));
    // The boss takes the side away from the player. A player level with it sends it to -2.
    const float targetX = m_MakeMap->GetPlayerX() < m_X ? 2.0f : -2.0f;
    co_yield Run(Approach(ATK_NA_WAIT1, targetX, ATK_NA_POS_Z, nullptr));
    const float tgtZ = m_Reached;
    const bool sideR = targetX > 0;
    if (m_Anim != nullptr)
        m_Anim->SetBool(sideR ? STATE_ATTACK005R : STATE_ATTACK005L, true);
    PlayClip(8, m_ControlObject, false);
    // Starts after the approach, unlike attack D's clock: with an approach of 1.0, a laser moment
    // of 1.0 comes about 2.0 seconds after the opening has ended.
    float curTime = 0;
    for (float t = ATK_NA_WAIT2; t > 0;) {
        const float dt = TavroEngine::Time::deltaTime();
        t = std::max(t - dt, 0.0f);
        CheckAtkNA(curTime, dt, sideR);
        Hold(targetX, tgtZ);
        co_yield nullptr;
    }
    Closing();
}

template <class T> IEnumerator cBossLaserRobotOf<T>::ActionTypeNAtkB() {
    m_LaserAS = nullptr;
    co_yield Run(Opening(A::ACTION_NEAR_ATTACK_B, ATK_NB_POS_Z));
    co_yield Run(Approach(ATK_NB_WAIT1, 0, ATK_NB_POS_Z, nullptr));
    const float tgtZ = m_Reached;
    if (m_Anim != nullptr)
        m_Anim->SetBool(STATE_ATTACK006, true);
    PlayClip(8, m_ControlObject, false);
    // Starts at the stance as in near attack A, so ATK_NB's moments do not include the approach
    // time.
    float curTime = 0;
    for (float t = ATK_NB_WAIT2; t > 0;) {
        const float dt = TavroEngine::Time::deltaTime();
        t = std::max(t - dt, 0.0f);
        CheckAtkNB(curTime, dt);
        Hold(0, tgtZ);
        co_yield nullptr;
    }
    if (m_Anim != nullptr)
        m_Anim->SetBool(STATE_ATTACK006, false);
    Closing();
}

// The member functions are defined in this source file, so each robot class has to be instantiated
// here; another class built on the template needs its own line.
template class cBossLaserRobotOf<cBoss010Behaviour>;
template class cBossLaserRobotOf<cBoss011Behaviour>;

// The stored fields, in declaration order; 010's six KEY_WAIT fields sit before each attack's first wait.
#define TAVRO_ROBOT_STATES(C)                                                                                          \
    &C::m_AudioClip, &C::STATE_ATTACK001A, &C::STATE_ATTACK001B, &C::STATE_ATTACK001C, &C::STATE_ATTACK002,            \
        &C::STATE_ATTACK003, &C::STATE_ATTACK004, &C::STATE_ATTACK005L, &C::STATE_ATTACK005R, &C::STATE_ATTACK006,     \
        &C::STATE_DAMAGE_L, &C::STATE_DAMAGE_R, &C::STATE_DEATH, &C::STATE_RESTART, &C::WALL_ATTACK_RADIUS,            \
        &C::WALL_ATTACK_LIMIT, &C::ACTION_WAIT
// Each of these macros is a bare list without a closing comma, split per attack so that a
// registration can put a field of its own between two groups.
#define TAVRO_ROBOT_A(C)                                                                                               \
    &C::ATK_A_WAIT1, &C::ATK_A_WAIT2, &C::ATK_A_WAIT3, &C::ATK_A_WAIT4, &C::ATK_A_INTERVAL, &C::ATK_A_LANDING_X,       \
        &C::ATK_A_LANDING_Z, &C::ATK_A_LANDING_I, &C::ATK_A_XSCALE, &C::ATK_A_POS_Z, &C::ATK_A_TUTORIAL
#define TAVRO_ROBOT_B(C)                                                                                               \
    &C::ATK_B_WAIT1, &C::ATK_B_WAIT2, &C::ATK_B_INTERVAL, &C::ATK_B_FIRE_Z, &C::ATK_B_FIRE_RANGE, &C::ATK_B_POS_Z,     \
        &C::ATK_B_TUTORIAL
#define TAVRO_ROBOT_C(C)                                                                                               \
    &C::ATK_C_WAIT1, &C::ATK_C_WAIT2, &C::ATK_C_WAIT3, &C::ATK_C_WAIT4, &C::ATK_C_WAIT5, &C::ATK_C_OFS_Z,              \
        &C::ATK_C_OFS_Z2, &C::ATK_C_EF_SCALE, &C::ATK_C_DMG_SCALE, &C::ATK_C_DMG_VALUE, &C::ATK_C_DMG_INTERVAL,        \
        &C::ATK_C_FIELD_MIN, &C::ATK_C_FIELD_INNER, &C::ATK_C_FIELD_ADD, &C::ATK_C_TUTORIAL
#define TAVRO_ROBOT_D(C)                                                                                               \
    &C::ATK_D_WAIT1, &C::ATK_D_WAIT2, &C::ATK_D_EF_WAIT, &C::ATK_D_SE_WAIT, &C::ATK_D_EF_END, &C::ATK_D_EF_SCALE,      \
        &C::ATK_D_POS_Z, &C::ATK_D_TUTORIAL
#define TAVRO_ROBOT_NA(C)                                                                                              \
    &C::ATK_NA_WAIT1, &C::ATK_NA_WAIT2, &C::ATK_NA_EF_WAIT, &C::ATK_NA_SE_WAIT, &C::ATK_NA_EF_END,                     \
        &C::ATK_NA_EF_SCALE, &C::ATK_NA_POS_Z, &C::ATK_NA_TUTORIAL
#define TAVRO_ROBOT_NB(C)                                                                                              \
    &C::ATK_NB_WAIT1, &C::ATK_NB_WAIT2, &C::ATK_NB_EF_WAIT, &C::ATK_NB_SE_WAIT, &C::ATK_NB_EF_END,                     \
        &C::ATK_NB_EF_SCALE, &C::ATK_NB_POS_Z, &C::ATK_NB_TUTORIAL
// Needs a `klass` in scope, which the registration body provides, and carries its own semicolons,
// so it is used without one.
#define TAVRO_ROBOT_PRIVATE(C)                                                                                         \
    klass.Field<&C::m_Angle1>(kFieldPrivate)                                                                           \
        .Field<&C::m_Angle2>(kFieldPrivate)                                                                            \
        .Field<&C::m_ControlObject>(kFieldPrivate)                                                                     \
        .Field<&C::m_LastZ>(kFieldPrivate)                                                                             \
        .Field<&C::m_LaserAS>(kFieldPrivate)                                                                           \
        .Field<&C::m_LaserGunObj>(kFieldPrivate);                                                                      \
    klass.Method<&C::unload>();

TAVRO_REGISTER_SCRIPT_CLASS(cBoss010Behaviour, "", "Tovrin1.dll") {
    using C = cBoss010Behaviour;
    // Inside this body C names the boss class and hides the file's namespace alias of the same
    // name. Each KEY_WAIT field goes directly before its attack's group, which keeps the order
    // described above.
    klass.Fields<TAVRO_ROBOT_STATES(C), &C::ATK_A_KEY_WAIT, TAVRO_ROBOT_A(C), &C::ATK_B_KEY_WAIT, TAVRO_ROBOT_B(C),
                 &C::ATK_C_KEY_WAIT, TAVRO_ROBOT_C(C), &C::ATK_D_KEY_WAIT, TAVRO_ROBOT_D(C), &C::ATK_NA_KEY_WAIT,
                 TAVRO_ROBOT_NA(C), &C::ATK_NB_KEY_WAIT, TAVRO_ROBOT_NB(C)>();
    TAVRO_ROBOT_PRIVATE(C)
}

TAVRO_REGISTER_SCRIPT_CLASS(cBoss011Behaviour, "", "Tovrin1.dll") {
    using C = cBoss011Behaviour;
    klass.Fields<TAVRO_ROBOT_STATES(C), TAVRO_ROBOT_A(C), TAVRO_ROBOT_B(C), TAVRO_ROBOT_C(C), TAVRO_ROBOT_D(C),
                 TAVRO_ROBOT_NA(C), TAVRO_ROBOT_NB(C)>();
    TAVRO_ROBOT_PRIVATE(C)
}
