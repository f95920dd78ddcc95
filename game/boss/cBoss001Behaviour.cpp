/*
 * Runs one boss's attacks as coroutines and loads the prefabs they need. An attack opens, moves
 * the boss into place, triggers an animation, fires or strikes, waits in timed holds and ends with
 * Closing. The boss's place is kept in m_X and m_Z, where m_Z is an offset from the map's boss
 * position. During holds and sweeps m_Clock is advanced by the Check methods, which show the
 * action guide and, in one attack, also fire. When the boss dies the running attack returns early,
 * without Closing.
 */
#include "game/boss/cBoss001Behaviour.h"
#include "game/boss/cBossRiderImpl.h"

#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/boss/cBossShots.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/player/cPlayerBehaviour.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseAudioClip.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/cChaseInterpolate.h"
#include "game/chase/runtime/cChaseMove2D.h"
#include "game/chase/runtime/cChaseRaceView.h"
#include "game/chase/runtime/mbChaseColliderShaping.h"
#include "game/chase/runtime/mbChaseGimicEntry.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/effects/Eff_EnemyFade2.h"
#include "game/model/cBattleParam.h"
#include "game/sys/cResources.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cmath>
#include <string>

// The projectile family's classes of this boss, as it fires them (cBossShotsBoss001.cpp).
void RegisterBoss001Shots();

using A = cBossBehaviour::eAction;
using TavroEngine::GameObject;
using TavroEngine::Quaternion;
using TavroEngine::Transform;
using TavroEngine::Vector3;
using Tovrin1::Chase::eActionGuide;
using Tovrin1::Sys::cResources;

// ---- loading ----

void cBoss001Behaviour::preload() {
    // Without a map nothing is loaded, not even the shot classes.
    if (m_MakeMap == nullptr)
        return;
    // Loaded on every call, while the effect prefabs below are loaded once and then kept until
    // unload clears m_Loaded.
    m_SeObjOrg = cResources::LoadGameObject(std::string("Assets/ABResources/Chase/Boss/SE/") + SE_NAME + ".prefab");
    if (!m_Loaded) {
        m_Aria_Demo_00Org =
            cResources::LoadGameObject(std::string(COMMON00) + "MagicSet/MagicAria/Eff_EnemyMagicAria_Demo_00.prefab");
        m_Charge_00Org = cResources::LoadGameObject(std::string(EFFPATH) + "Eff_Boss001_Type001_Charge_00.prefab");
        m_MuzzleSmoke_00Org =
            cResources::LoadGameObject(std::string(EFFPATH) + "Eff_Boss001_Type001_MuzzleSmoke_00.prefab");
        m_SpinAttack_00Org =
            cResources::LoadGameObject(std::string(EFFPATH) + "Eff_Boss001_Type001_SpinAttack_00.prefab");
        m_SpinAttack_01Org =
            cResources::LoadGameObject(std::string(EFFPATH) + "Eff_Boss001_Type001_SpinAttack_01.prefab");
        m_ConfuMark_00Org =
            cResources::LoadGameObject(std::string(EFFPATH) + "Eff_Boss001_Type001_ConfuMark_00.prefab");
        m_Loaded = true;
    }
    // Preload receives the classes by name only, so they are registered first.
    RegisterBoss001Shots();
    for (const char* name : BULLET_CLASSES)
        cBossShots::Preload(name);
}

// Mirrors preload: clearing m_Loaded is what lets the next preload fetch the effect prefabs again.
void cBoss001Behaviour::unload() {
    m_Aria_Demo_00Org = m_Charge_00Org = m_MuzzleSmoke_00Org = nullptr;
    m_SpinAttack_00Org = m_SpinAttack_01Org = m_ConfuMark_00Org = nullptr;
    m_SeObjOrg = nullptr;
    m_Loaded = false;
    for (const char* name : BULLET_CLASSES)
        cBossShots::Unload(name);
}

IEnumerator cBoss001Behaviour::ActionTypeNAtkA2() {
    SetAnimBool(STATE_WILLY, true);
    float t = 0.3f;
    // The time is subtracted before the yield, so the pose lasts at least one frame however long
    // that frame is. With steps of 0.125 s the loop yields three times: 0.175, 0.05, then below
    // zero.
    do {
        t -= TavroEngine::Time::deltaTime();
        co_yield nullptr;
    } while (t > 0);
    SetAnimBool(STATE_WILLY, false);
}

void cBoss001Behaviour::MuzzleEffect(const Obj<GameObject>& prefab) {
    Effect(prefab, Muzzle());
}

// Called by CheckAtkNB when its clock reaches the firing mark, not by the attack coroutine itself.
void cBoss001Behaviour::ShootMine() {
    const Obj<Transform> muzzle = Muzzle();
    cBossShotArgs args;
    args.x = m_X;
    // Height of the muzzle above the boss's own origin; a model without a muzzle fires from 1.0.
    args.y = muzzle != nullptr ? muzzle->position().y - transform()->position().y : 1.0f;
    args.z = m_MakeMap->GetBossZ() + m_Z;
    args.form = cBossShotArgs::Form::Target;
    // Target and start share the same x, so the mine travels straight along z.
    args.tx = m_X;
    args.tz = ATK_NB_POS_ZT;
    args.TOP_Y = ATK_NB_BULLET_TOP_Y;
    args.LAST_Y = ATK_NB_BULLET_LAST_Y;
    args.LIFE_SPAN1 = ATK_NB_BULLET_LIFE1;
    args.LIFE_SPAN2 = ATK_NB_BULLET_LIFE2;
    args.LIFE_SPAN3 = ATK_NB_BULLET_LIFE3;
    Obj<GameObject> object;
    Fire(BULLET_CLASSES[4], args, true, object);
}

// ---- guide clocks ----

void cBoss001Behaviour::CheckAtkA(float& curTime, float deltaTime) {
    // ClockPasses gets the clock before and after the step, so a mark lying between two frames is
    // noticed without an exact match. The new time is written back only after the test, through
    // the reference to m_Clock.
    const float c = curTime, n = c + deltaTime;
    if (ClockPasses(c, n, ATK_A_TUTORIAL))
        ShowGuide(int32_t(eActionGuide::MOVE));
    curTime = n;
}

void cBoss001Behaviour::CheckAtkB(float& curTime, float deltaTime) {
    const float c = curTime, n = c + deltaTime;
    if (ClockPasses(c, n, ATK_B_TUTORIAL))
        ShowGuide(int32_t(eActionGuide::SLIDE));
    curTime = n;
}

void cBoss001Behaviour::CheckAtkNA(float& curTime, float deltaTime) {
    const float c = curTime, n = c + deltaTime;
    if (ClockPasses(c, n, ATK_NA_TUTORIAL))
        ShowGuide(int32_t(eActionGuide::JUMP));
    curTime = n;
}

// Drives the attack itself as well as the guide: charge effect, muzzle smoke and the mine all hang
// on this clock. The tests are independent, so one long frame that crosses several marks triggers
// each of them, in this order.
void cBoss001Behaviour::CheckAtkNB(float& curTime, float deltaTime) {
    const float c = curTime, n = c + deltaTime;
    if (ClockPasses(c, n, ATK_NB_EF1_TIME))
        MuzzleEffect(m_Charge_00Org);
    if (ClockPasses(c, n, ATK_NB_EF2_TIME))
        MuzzleEffect(m_MuzzleSmoke_00Org);
    // The mine is fired only if the clock gets this far, so the two holds of ActionTypeNAtkB must
    // together reach ATK_NB_EF3_TIME.
    if (ClockPasses(c, n, ATK_NB_EF3_TIME))
        ShootMine();
    if (ClockPasses(c, n, ATK_NB_TUTORIAL))
        ShowGuide(int32_t(eActionGuide::SLIDE));
    curTime = n;
}

void cBoss001Behaviour::CheckAtkNC(float& curTime, float deltaTime) {
    const float c = curTime, n = c + deltaTime;
    if (ClockPasses(c, n, ATK_NC_TUTORIAL))
        ShowGuide(int32_t(eActionGuide::JUMP));
    curTime = n;
}

// ---- attacks ----

IEnumerator cBoss001Behaviour::ActionTypeAtkA() {
    co_yield Run(Opening(A::ACTION_ATTACK_A));
    co_yield Run(ActionMoveZ(ATK_A_POS_Z, 1.0f));
    Effect(m_Aria_Demo_00Org, transform());
    SetAnimTrigger(STATE_ATTACK01);
    // Taken after the move has ended; each later hold is given this same place.
    const float x1 = m_X, z1 = m_Z;
    co_yield Run(Hold(ATK_A_WAIT1, nullptr, x1, z1));
    // m_HoldDead is read right after each hold, before anything else is spawned or released.
    if (m_HoldDead)
        co_return;
    // A slot stays null when its ball could not be placed; the loops below test for that.
    std::array<Ref<cChaseEnemy>, 3> ball;
    for (size_t i = 0; i < 3; ++i) {
        // A prefab with fewer than three offsets simply fires fewer balls.
        if (bulletPos == nullptr || i >= size_t(bulletPos->Length()))
            break;
        const Vector3 offset = (*bulletPos)[i];
        cBossShotArgs args;
        // The offset is relative to the boss in x and z, but its y is used directly as the height.
        // With the default offsets and the boss at x 0, the balls appear at x -1, 1 and 0 and at
        // heights 4, 4 and 6.
        args.x = m_X + offset.x;
        args.y = offset.y;
        args.z = m_MakeMap->GetBossZ() + m_Z + offset.z;
        args.form = cBossShotArgs::Form::Angle;
        args.angle = 0;
        Obj<GameObject> obj;
        const Ref<cChaseEnemy> b = Fire(BULLET_CLASSES[0], args, false, obj);
        if (b == nullptr)
            continue; // a ball that was not placed is left out
        ball[i] = b;
        // Each ball is held back as it appears, so that all of them can be released together after
        // the second wait.
        cBossShots::SetWait(BULLET_CLASSES[0], b, true);
        // Only the third ball keeps its fence. Its own slot in the array was filled above, so it
        // is among the targets too.
        if (i == 2) {
            // The third ball's fence follows all three balls.
            const auto movers = obj->GetComponentsInChildren<mbChaseColliderMove>(true);
            for (int32_t m = 0; m < movers->Length(); ++m) {
                // Every mover gets an array of its own with three entries; a missing ball leaves a
                // null entry.
                auto targets = MakeRef<System::Array<Obj<GameObject>>>(3);
                for (int32_t j = 0; j < 3; ++j)
                    (*targets)[j] = ball[size_t(j)] != nullptr ? ball[size_t(j)]->GetControlObject() : nullptr;
                (*movers)[m]->m_Target = targets;
            }
        } else {
            // The first two balls lose their fence nodes, including inactive ones, since the
            // search is asked for those too.
            const auto nodes = obj->GetComponentsInChildren<Transform>(true);
            for (int32_t k = 0; k < nodes->Length(); ++k)
                if ((*nodes)[k]->gameObject()->name() == u"fence")
                    TavroEngine::Object::Destroy((*nodes)[k]->gameObject());
        }
    }
    // The guide time counts from here and runs on through the third wait, because the clock is not
    // reset between the two holds.
    m_Clock = 0;
    co_yield Run(Hold(ATK_A_WAIT2, &cBoss001Behaviour::CheckAtkA, x1, z1));
    if (m_HoldDead)
        co_return;
    for (size_t i = 0; i < 3; ++i) {
        if (ball[i] == nullptr)
            continue;
        cBossShots::SetWait(BULLET_CLASSES[0], ball[i], false);
        // One sound for the whole volley, attached to the second ball; if that ball is missing,
        // none is played.
        if (i == 1)
            PlayAudio(SE_THUNDERBALL, ball[i]->GetObject());
    }
    co_yield Run(Hold(ATK_A_WAIT3, &cBoss001Behaviour::CheckAtkA, x1, z1));
    if (m_HoldDead)
        co_return;
    Closing();
}

IEnumerator cBoss001Behaviour::ActionTypeAtkB() {
    co_yield Run(Opening(A::ACTION_ATTACK_B));
    co_yield Run(ActionMoveZ(ATK_B_POS_Z, 1.0f));
    Effect(m_Aria_Demo_00Org, transform());
    PlayAudio(SE_MAGIC_CIRCLE, nullptr);
    SetAnimTrigger(STATE_ATTACK01);
    const float x1 = m_X, z1 = m_Z;
    co_yield Run(Hold(ATK_B_WAIT1, nullptr, x1, z1));
    if (m_HoldDead)
        co_return;
    cBossShotArgs args;
    // The shot is placed at x 0 whatever the boss's own x is; only its z follows the boss.
    args.x = 0;
    args.y = 0;
    args.z = m_MakeMap->GetBossZ() + m_Z + ATK_B_OFFSET_Z;
    Obj<GameObject> obj;
    Fire(BULLET_CLASSES[1], args, false, obj);
    // Reset after the shot, so ATK_B_TUTORIAL is measured from the firing and not from the start
    // of the attack.
    m_Clock = 0;
    co_yield Run(Hold(ATK_B_WAIT2, &cBoss001Behaviour::CheckAtkB, x1, z1));
    if (m_HoldDead)
        co_return;
    Closing();
}

IEnumerator cBoss001Behaviour::ActionTypeNAtkA() {
    co_yield Run(Opening(A::ACTION_NEAR_ATTACK_A));
    co_yield Run(ActionMoveZ(ATK_NA_POS_Z0, 1.0f));
    // The wheel pose is played between two moves, so the boss first stops at ATK_NA_POS_Z0 and
    // then goes on to the firing position.
    co_yield Run(ActionTypeNAtkA2());
    co_yield Run(ActionMoveZ(ATK_NA_POS_Z, 1.0f));
    SetAnimTrigger(STATE_ATTACK03);
    const float x1 = m_X, z1 = m_Z;
    co_yield Run(Hold(ATK_NA_WAIT1, nullptr, x1, z1));
    if (m_HoldDead)
        co_return;
    // The countdown is single precision: with the defaults five subtractions leave a little, so six grenades fly.
    float remaining = ATK_NA_WAIT2;
    // Spreads the targets over 4.5 units around x 0. With k = 5 the spacing is 0.9, the first
    // target is -2.25 and a sixth grenade goes to 2.25. If the interval is longer than the whole
    // time, k is 0, the division is avoided and the target is 0.
    const int32_t k = int32_t(ATK_NA_WAIT2 / ATK_NA_INTERVAL);
    const float spacing = k > 0 ? 4.5f / float(k) : 0.0f;
    float tx = -0.5f * float(k) * spacing;
    while (remaining > 0) {
        // Later grenades get shorter lives, so that by the planned times all of them end together.
        // With a first life of 3 s, a grenade fired at 0.4 s gets 2.6 s.
        const float elapsed = ATK_NA_WAIT2 - remaining;
        cBossShotArgs args;
        args.TOP_Y = ATK_NA_BULLET_TOP_Y;
        args.LIFE_SPAN1 = ATK_NA_BULLET_LIFE1 - elapsed;
        args.LIFE_SPAN2 = ATK_NA_BULLET_LIFE2 - elapsed;
        args.BULLET_SPEED = ATK_NA_BOMB_SPEED;
        args.x = m_X;
        args.y = ATK_NA_BULLET_Y1;
        args.z = m_MakeMap->GetBossZ() + m_Z;
        args.form = cBossShotArgs::Form::Target;
        args.tx = tx;
        args.tz = ATK_NA_POS_ZT;
        Obj<GameObject> obj;
        Fire(BULLET_CLASSES[2], args, true, obj);
        tx += spacing;
        co_yield Run(Hold(ATK_NA_INTERVAL, nullptr, x1, z1));
        if (m_HoldDead)
            co_return;
        // Counts the planned interval, not the measured time, so slow frames do not change the
        // number of grenades.
        remaining -= ATK_NA_INTERVAL;
    }
    m_Clock = 0;
    // The part of the first life left over after the firing time; the explosion sound follows it.
    co_yield Run(Hold(ATK_NA_BULLET_LIFE1 - ATK_NA_WAIT2, &cBoss001Behaviour::CheckAtkNA, x1, z1));
    if (m_HoldDead)
        co_return;
    PlayAudio(SE_EXPLOSION_P_GRENADE, nullptr);
    // Makes up the rest of ATK_NA_WAIT3, so this hold and the one before add up to it. With a
    // total of 2 s and a first hold of 0.5 s, this one lasts 1.5 s. The clock is kept, so the
    // guide mark may fall in either.
    co_yield Run(Hold(ATK_NA_WAIT3 - (ATK_NA_BULLET_LIFE1 - ATK_NA_WAIT2), &cBoss001Behaviour::CheckAtkNA, x1, z1));
    if (m_HoldDead)
        co_return;
    co_yield nullptr;
    Closing();
}

IEnumerator cBoss001Behaviour::ActionTypeNAtkB() {
    co_yield Run(Opening(A::ACTION_NEAR_ATTACK_B));
    co_yield Run(ActionMoveZ(ATK_NB_POS_Z1, 1.0f));
    co_yield Run(ActionTypeNAtkB2());
    co_yield Run(ActionMoveZ0(ATK_NB_POS_Z2, 1.0f));
    SetAnimTrigger(STATE_ATTACK05);
    // Reset together with the animation trigger, so the effect and firing marks are measured from
    // the start of the animation.
    m_Clock = 0;
    const float x1 = m_X, z1 = m_Z;
    co_yield Run(Hold(ATK_NB_WAIT1, &cBoss001Behaviour::CheckAtkNB, x1, z1));
    if (m_HoldDead)
        co_return;
    // Continues on the same clock; a mark not reached in the first hold can still be reached in
    // this one.
    co_yield Run(Hold(ATK_NB_WAIT2, &cBoss001Behaviour::CheckAtkNB, x1, z1));
    if (m_HoldDead)
        co_return;
    co_yield nullptr;
    Closing();
}

IEnumerator cBoss001Behaviour::ActionTypeNAtkC() {
    co_yield Run(Opening(A::ACTION_NEAR_ATTACK_C));
    const auto ease = &cChaseInterpolate::EaseInOutQuad;
    float x1 = m_X;
    // Chooses the side away from the player. Within 10 units the player is compared with the boss,
    // farther off with x 0. With the boss at x 1 and the player at 0.5, a gap of 5 sends the boss
    // to 2.5, while a gap of 20 sends it to -2.5.
    const float d = m_MakeMap->GetPlayerZ() - m_MakeMap->GetBossZ();
    const float reference = std::fabs(d) < 10.0f ? m_X : 0.0f;
    const bool right = m_MakeMap->GetPlayerX() < reference;
    float x2 = right ? 2.5f : -2.5f;
    float z1 = m_Z;
    for (float t = ATK_NC_WAIT1; t > 0;) {
        t -= TavroEngine::Time::deltaTime();
        // The last step usually takes t below zero; the clamp makes the move end exactly on x2.
        const float rate = TavroEngine::Mathf::Clamp01((ATK_NC_WAIT1 - t) / ATK_NC_WAIT1);
        m_X = ease(x1, x2 - x1, rate, 1.0f);
        m_Z = z1;
        // Follows every change of m_X or m_Z in these loops, so the 2D collision is refreshed from
        // the new place.
        ResetCollision2D();
        // The only yield in the loop, so besides noticing death it is the sole point where the
        // move can wait for the next frame.
        co_yield Run(ActionDeadCheck());
        if (m_NextAction == A::ACTION_DEAD)
            co_return;
    }
    Effect(m_Aria_Demo_00Org, transform());
    PlayAudio(SE_MAGIC_CIRCLE, nullptr);
    SetAnimTrigger(STATE_ATTACK01);
    co_yield Run(ActionMovePZ(ATK_NC_POS_Z1));

    // The clock for this attack starts only now, after the approach, and runs without a reset
    // until the last hold.
    m_Clock = 0;
    PlayAudio(SE_SHOCKWAVE, nullptr);
    const Obj<cChasePlayer> p = m_MakeMap->get_ChasePlayer();
    const float px = m_MakeMap->GetPlayerX();
    const System::String& sideBool = right ? STATE_ATTACK08L : STATE_ATTACK08R;
    // Distance from the player's present x to the side opposite the boss, the one the boss will
    // sweep towards. With the boss on the right and the player at -1, this is -2.5 + 1 = -1.5.
    if (p != nullptr)
        p->LaneAdd = (right ? -2.5f : 2.5f) - px;
    SetAnimBool(sideBool, true);
    const Obj<GameObject> spin =
        Effect(m_SpinAttack_00Org, m_ControlObject != nullptr ? m_ControlObject->transform() : Obj<Transform>());
    if (spin != nullptr) {
        // The effect is turned to face the side the boss will sweep to, so the sign follows the
        // chosen side.
        spin->transform()->set_localRotation(Quaternion::Euler(0, right ? -90.0f : 90.0f, 0));
        // Makes the effect object itself carry the attack: its kind and the deceleration read from
        // the stage parameters, cut to a whole number.
        const Obj<cChaseAttackInfo> cai = spin->AddComponent<cChaseAttackInfo>();
        cai->m_Kind = eStageParamKind::BOSS_ATTACK_NC;
        cai->m_SpeedDeceleration = float(int32_t(cMakeMap::GetStageParam(eStageParamKind::BOSS_DECELERATION_NC)));
    }
    x1 = m_X;
    z1 = m_Z;
    for (float t = ATK_NC_WAIT2; t > 0;) {
        const float dt = TavroEngine::Time::deltaTime();
        t -= dt;
        const float rate = TavroEngine::Mathf::Clamp01((ATK_NC_WAIT2 - t) / ATK_NC_WAIT2);
        m_X = x1;
        // Worked out anew in each frame because player and boss both keep moving along the track.
        // The target is an offset from the boss position, like m_Z: player at 110, boss at 100 and
        // a distance of 3 give 13.
        const float z2 = ATK_NC_POS_Z1 + m_MakeMap->GetPlayerZ() - m_MakeMap->GetBossZ();
        m_Z = ease(z1, z2 - z1, rate, 1.0f);
        ResetCollision2D();
        CheckAtkNC(m_Clock, dt);
        co_yield Run(ActionDeadCheck());
        if (m_NextAction == A::ACTION_DEAD)
            co_return;
    }
    // Off only for the sweep across the lane, and switched on again after the loop.
    if (m_MakeMap->GetBoss() != nullptr)
        m_MakeMap->GetBoss()->SetCollision2D(false);
    // The sweep crosses to the opposite side, starting from wherever the previous loop left the
    // boss.
    x2 = right ? -2.5f : 2.5f;
    x1 = m_X;
    z1 = m_Z;
    bool hit = false;
    for (float t = ATK_NC_WAIT3; t > 0;) {
        // Latched: once a hit is seen it stays true even if the counters fall back to zero, and
        // the push on the player is set a single time.
        if (!hit) {
            hit = m_MakeMap->get_DamageCameraCount() > 0 || m_MakeMap->get_BarrierWaitCount() > 0;
            // The direction depends on how far forward the player is: an offset of 3.75 or more
            // gives -15, a smaller one 15. It is taken back to 0 further down.
            if (hit && p != nullptr)
                p->ZposAdd = p->PlayerOffsetZ >= 3.75f ? -15.0f : 15.0f;
        }
        const float dt = TavroEngine::Time::deltaTime();
        t -= dt;
        const float rate = TavroEngine::Mathf::Clamp01((ATK_NC_WAIT3 - t) / ATK_NC_WAIT3);
        m_X = ease(x1, x2 - x1, rate, 1.0f);
        // As in the loop before, the goal follows the player, so the boss stays level with a
        // player who changes speed during the sweep.
        const float z2 = m_MakeMap->GetPlayerZ() - m_MakeMap->GetBossZ() + ATK_NC_POS_Z1;
        m_Z = ease(z1, z2 - z1, rate, 1.0f);
        ResetCollision2D();
        CheckAtkNC(m_Clock, dt);
        co_yield Run(ActionDeadCheck());
        if (m_NextAction == A::ACTION_DEAD)
            co_return;
    }
    if (m_MakeMap->GetBoss() != nullptr)
        m_MakeMap->GetBoss()->SetCollision2D(true);
    if (spin != nullptr)
        TavroEngine::Object::Destroy(spin);
    // Set before the side flag is cleared, so the animator already knows the outcome when it
    // leaves the sweep.
    SetAnimBool(STATE_ATTACK_HIT, hit);
    SetAnimBool(sideBool, false);
    const Obj<Transform> control = m_ControlObject != nullptr ? m_ControlObject->transform() : Obj<Transform>();
    if (hit) {
        Effect(m_SpinAttack_01Org, control);
    } else {
        // A miss leaves the boss confused for ATK_NC_WAIT4; after a hit this whole stage is
        // skipped.
        const Obj<GameObject> mark = Effect(m_ConfuMark_00Org, control);
        Effect(m_SpinAttack_01Org, control);
        PlayAudio(SE_STUN_LOOP, nullptr);
        co_yield Run(Hold(ATK_NC_WAIT4, &cBoss001Behaviour::CheckAtkNC, m_X, m_Z));
        // The looping sound would go on after an early return, so it is stopped on this path as
        // well.
        if (m_HoldDead) {
            StopAudio(SE_STUN_LOOP);
            co_return;
        }
        if (mark != nullptr)
            TavroEngine::Object::Destroy(mark);
        // Releases the animator from its looping state; needed only after a miss, since a hit
        // never enters the waiting stage.
        SetAnimTrigger(STATE_LOOP_OFF);
        StopAudio(SE_STUN_LOOP);
    }
    // Ends the push that the hit started; without a hit it was never set by this attack.
    if (hit && p != nullptr)
        p->ZposAdd = 0;
    co_yield Run(Hold(ATK_NC_WAIT5, &cBoss001Behaviour::CheckAtkNC, m_X, m_Z));
    if (m_HoldDead)
        co_return;
    co_yield nullptr;
    Closing();
}

// ---- sounds of the projectiles ----

void cBoss001Behaviour::PlayBulletSe(std::string_view seField, const Obj<GameObject>& targetObj) {
    // Maps the field names that projectiles pass in to the sound names set on this boss. Pointers
    // are used so that the table is built on each call without copying the strings.
    const std::pair<std::string_view, const System::String*> fields[] = {
        {"SE_ENGINE_LOOP", &SE_ENGINE_LOOP},
        {"SE_MAGIC_CAST", &SE_MAGIC_CAST},
        {"SE_MAGIC_CIRCLE", &SE_MAGIC_CIRCLE},
        {"SE_THUNDERBALL", &SE_THUNDERBALL},
        {"SE_LASER_LOOP", &SE_LASER_LOOP},
        {"SE_LASER_SHOT", &SE_LASER_SHOT},
        {"SE_EXPLOSION_P_GRENADE", &SE_EXPLOSION_P_GRENADE},
        {"SE_SHOCKWAVE", &SE_SHOCKWAVE},
        {"SE_STUN_LOOP", &SE_STUN_LOOP}};
    // Compares by content and stops at the first match; a name that is not in the table, such as
    // SE_SWORD_HIT, plays nothing.
    for (const auto& [name, sound] : fields)
        if (name == seField) {
            PlayAudio(*sound, targetObj);
            return;
        }
}

Ref<System::Array<Vector3>> cBoss001Behaviour::DefaultBulletPos() {
    // A new array on each call, so changing the offsets of one boss does not affect another.
    Ref<System::Array<Vector3>> offsets = MakeRef<System::Array<Vector3>>(3);
    (*offsets)[0] = Vector3(-1, 4, 0);
    (*offsets)[1] = Vector3(1, 4, 0);
    (*offsets)[2] = Vector3(0, 6, 0);
    return offsets;
}

// Explicit instantiation: the template's members for this boss are generated here, so other units
// can link to them.
template class cBossRiderOf<cBoss001Behaviour>;

TAVRO_REGISTER_SCRIPT_CLASS(cBoss001Behaviour, "", "Tovrin1.dll") {
    // Every tuning field is a setting of the prefab, in declaration order.
    klass.Fields<
        &cBoss001Behaviour::FRONT_TIRE, &cBoss001Behaviour::REAR_TIRE, &cBoss001Behaviour::BIKE_BODY_NAME,
        &cBoss001Behaviour::SE_ENGINE_LOOP, &cBoss001Behaviour::SE_MAGIC_CAST, &cBoss001Behaviour::SE_MAGIC_CIRCLE,
        &cBoss001Behaviour::SE_THUNDERBALL, &cBoss001Behaviour::SE_LASER_LOOP, &cBoss001Behaviour::SE_LASER_SHOT,
        &cBoss001Behaviour::SE_EXPLOSION_P_GRENADE, &cBoss001Behaviour::SE_SHOCKWAVE, &cBoss001Behaviour::SE_STUN_LOOP,
        &cBoss001Behaviour::SE_SWORD_HIT, &cBoss001Behaviour::STATE_ATTACK01, &cBoss001Behaviour::STATE_DAMAGE_L,
        &cBoss001Behaviour::STATE_DAMAGE_R, &cBoss001Behaviour::STATE_DEATH_L, &cBoss001Behaviour::STATE_DEATH_R,
        &cBoss001Behaviour::STATE_WILLY, &cBoss001Behaviour::STATE_ATTACK03, &cBoss001Behaviour::STATE_ATTACK05,
        &cBoss001Behaviour::STATE_ATTACK08L, &cBoss001Behaviour::STATE_ATTACK08R, &cBoss001Behaviour::STATE_ATTACK_HIT,
        &cBoss001Behaviour::STATE_LOOP_OFF, &cBoss001Behaviour::ACTION_WAIT, &cBoss001Behaviour::ATK_A_KEY_WAIT,
        &cBoss001Behaviour::ATK_A_POS_Z, &cBoss001Behaviour::ATK_A_WAIT1, &cBoss001Behaviour::ATK_A_WAIT2,
        &cBoss001Behaviour::ATK_A_WAIT3, &cBoss001Behaviour::ATK_A_TUTORIAL, &cBoss001Behaviour::ATK_B_KEY_WAIT,
        &cBoss001Behaviour::ATK_B_POS_Z, &cBoss001Behaviour::ATK_B_WAIT1, &cBoss001Behaviour::ATK_B_WAIT2,
        &cBoss001Behaviour::ATK_B_TUTORIAL, &cBoss001Behaviour::ATK_B_OFFSET_Z, &cBoss001Behaviour::ATK_NA_KEY_WAIT,
        &cBoss001Behaviour::ATK_NA_POS_Z0, &cBoss001Behaviour::ATK_NA_POS_Z, &cBoss001Behaviour::ATK_NA_POS_ZT,
        &cBoss001Behaviour::ATK_NA_WAIT1, &cBoss001Behaviour::ATK_NA_WAIT2, &cBoss001Behaviour::ATK_NA_WAIT3,
        &cBoss001Behaviour::ATK_NA_INTERVAL, &cBoss001Behaviour::ATK_NA_BULLET_Y1,
        &cBoss001Behaviour::ATK_NA_BULLET_TOP_Y, &cBoss001Behaviour::ATK_NA_BULLET_LIFE1,
        &cBoss001Behaviour::ATK_NA_BULLET_LIFE2, &cBoss001Behaviour::ATK_NA_BOMB_SPEED,
        &cBoss001Behaviour::ATK_NA_TUTORIAL, &cBoss001Behaviour::ATK_NB_KEY_WAIT, &cBoss001Behaviour::ATK_NB_POS_Z1,
        &cBoss001Behaviour::ATK_NB_POS_Z2, &cBoss001Behaviour::ATK_NB_POS_ZT, &cBoss001Behaviour::ATK_NB_BULLET_TOP_Y,
        &cBoss001Behaviour::ATK_NB_BULLET_LAST_Y, &cBoss001Behaviour::ATK_NB_BULLET_LIFE1,
        &cBoss001Behaviour::ATK_NB_BULLET_LIFE2, &cBoss001Behaviour::ATK_NB_BULLET_LIFE3,
        &cBoss001Behaviour::ATK_NB_WAIT1, &cBoss001Behaviour::ATK_NB_WAIT2, &cBoss001Behaviour::ATK_NB_EF1_TIME,
        &cBoss001Behaviour::ATK_NB_EF2_TIME, &cBoss001Behaviour::ATK_NB_EF3_TIME, &cBoss001Behaviour::ATK_NB_TUTORIAL,
        &cBoss001Behaviour::ATK_NC_POS_Z1, &cBoss001Behaviour::ATK_NC_POS_Z2, &cBoss001Behaviour::ATK_NC_WAIT1,
        &cBoss001Behaviour::ATK_NC_WAIT2, &cBoss001Behaviour::ATK_NC_WAIT3, &cBoss001Behaviour::ATK_NC_WAIT4,
        &cBoss001Behaviour::ATK_NC_WAIT5, &cBoss001Behaviour::ATK_NC_TUTORIAL, &cBoss001Behaviour::WALL_ATTACK_RADIUS,
        &cBoss001Behaviour::WALL_ATTACK_LIMIT, &cBoss001Behaviour::m_ControlObject, &cBoss001Behaviour::m_LastZ,
        &cBoss001Behaviour::bulletPos, &cBoss001Behaviour::m_BikeAnim>();
    // Registered by name in addition to the fields, so unload is also known to the script runtime.
    klass.Method<&cBoss001Behaviour::unload>();
}
