/*
 * Drives a boss whose attacks are coroutines laid over a shared frame. An attack marks itself as
 * running, places the boss frame by frame through m_X and m_Z, and starts helper coroutines for
 * shots, hit zones and camera turns. Main and helper coroutines meet in shared fields: m_AtkB2
 * holds attack B open, m_curRate turns the view and the steering together, and m_DistanceMin
 * gathers the nearest approach that the dodge is judged by. m_Z counts from GetBossZ(), so the two
 * are added for a course position. Attack C borrows the camera and the steering, which a death in
 * the middle must hand back.
 */
#include "game/boss/types/cBoss032Behaviour.h"

#include "game/boss/cBossBehemothImpl.h"

#include "engine/script/api/YieldInstruction.h"
#include "game/chase/bullet/cChaseBulletBoss032.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/effects/ChaseEffects.h"
#include "game/sys/cResources.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

using A = cBossBehaviour::eAction;
using K = eStageParamKind;
using TavroEngine::GameObject;
using TavroEngine::Mathf;
using TavroEngine::Vector3;
using Tovrin1::Sys::cResources;
namespace C = Tovrin1::Chase;

// The frame's members this beast uses (the maelstrom's are not: it has none).
using cBoss032Frame = cBossBehemothOf<cBoss032Behaviour>;
// Explicit instantiation emits the member's code in this translation unit, so a caller that sees
// only the template's declaration can still link to it. A further frame member used that way needs
// its own line here.
template void cBoss032Frame::Start();
template void cBoss032Frame::Update();
template void cBoss032Frame::ExecDamage(int64_t, int32_t);
template IEnumerator cBoss032Frame::ActionTypeJump();
template IEnumerator cBoss032Frame::ActionTypeDead();
template IEnumerator cBoss032Frame::ActionTypeRestart();
template int32_t cBoss032Frame::LayerFor(int32_t, float, float);
template void cBoss032Frame::CheckRestart(float&, float);
template IEnumerator cBoss032Frame::RunAction();
template int32_t cBoss032Frame::DodgeGrade(float, float);
template void cBoss032Frame::JudgeDodge(float);

// ---- set-up ----

void cBoss032Behaviour::preload() {
    // Leaving here keeps m_Loaded false, so a later call with a stage present still loads the
    // effects.
    if (m_MakeMap == nullptr)
        return;
    // Loaded on every call, outside the m_Loaded guard, because its path is built from SE_NAME
    // while the effects below come from the fixed EFFPATH.
    m_SeObjOrg = cResources::LoadGameObject("Assets/ABResources/Chase/Boss/SE/" + SE_NAME.ToUTF8() + ".prefab");
    if (!m_Loaded) {
        const std::string path = EFFPATH;
        m_NearRollingAttack_00Org =
            cResources::LoadGameObject(path + "Eff_Boss006_Type003_NearRollingAttack_00.prefab");
        m_Restart_00Org = cResources::LoadGameObject(path + "Eff_Boss006_Type003_Restart_00.prefab");
        m_HeadAttack_00Org = cResources::LoadGameObject(path + "Eff_Boss006_Type003_HeadAttack_00.prefab");
        m_HeadAttack_01Org = cResources::LoadGameObject(path + "Eff_Boss006_Type003_HeadAttack_01.prefab");
        m_Barrier_00Org = cResources::LoadGameObject(path + "Eff_Boss006_Type003_Barrier_00.prefab");
        m_MBarrier_00Org = cResources::LoadGameObject(path + "Eff_Boss006_Type003_MBarrier_00.prefab");
        m_Loaded = true;
    }
    C::cChaseBullet0321::preload();
    C::cChaseBullet0322::preload();
}

void cBoss032Behaviour::unload() {
    // The prefabs and m_Loaded must be dropped together: with the flag left true the next preload
    // would skip the effects and the attacks would find null prefabs.
    m_NearRollingAttack_00Org = m_Restart_00Org = m_HeadAttack_00Org = m_HeadAttack_01Org = m_Barrier_00Org =
        m_MBarrier_00Org = m_SeObjOrg = nullptr;
    m_Loaded = false;
    C::cChaseBullet0321::unload();
    C::cChaseBullet0322::unload();
}

void cBoss032Behaviour::Update() {
    // Without a stage there is nothing to place or switch, not even the base's step.
    if (m_MakeMap == nullptr)
        return;
    cBossBehemothOf::Update();
}

// Attacks call this before their first wait, so the action already counts as running while the
// approach is still under way.
void cBoss032Behaviour::Open(eAction action) {
    m_ActionRunning = true;
    m_Action = action;
}

IEnumerator cBoss032Behaviour::FollowUp(float wait, eActionGuide mark) {
    co_yield MakeRef<TavroEngine::WaitForSeconds>(wait);
    ShowGuide(mark);
}

// The hook is released even when there is no player to give the steering back to; without a stage
// there is neither to undo.
void cBoss032Behaviour::GiveBackCamera() {
    if (m_MakeMap == nullptr)
        return;
    if (const Obj<cChasePlayer> player = m_MakeMap->get_ChasePlayer(); player != nullptr)
        m_PlayerHold.RestoreSteering(*player);
    cBossCameraHook::Release(*m_MakeMap, *this);
}

// A plain function and not a coroutine, as it has no co_yield: the camera goes back at the moment
// of the call, before the returned coroutine takes its first step.
IEnumerator cBoss032Behaviour::ActionTypeDead() {
    // The killing hit stopped every attack. The steering comes back together with the normal view (a view left
    // looking back over straight steering would reverse the controls); a rolling zone or a barrier still up stays
    // on the falling body, whose children they are.
    GiveBackCamera();
    return cBossBehemothOf::ActionTypeDead();
}

// ---- attack A: the shock wave ----

void cBoss032Behaviour::CheckAtkA(float& curTime, float deltaTime) {
    // Passes gets the clock as it stood before this frame together with the frame's step, so the
    // step is added only afterwards. Adding it first would shift the tested span by one frame.
    if (Passes(curTime, deltaTime, ATK_A_TUTORIAL))
        ShowGuide(ATK_A_TUTORIAL_MARK);
    curTime += deltaTime;
}

IEnumerator cBoss032Behaviour::ActionTypeAtkA() {
    const float v = cMakeMap::GetStageParam(K::BOSSVAR_001);
    // A value not above 0 counts as unset and becomes 5; the rest is held to 0.1..10, so 0 gives
    // 5, 0.05 gives 0.1 and 30 gives 10. The result is a factor on ATK_A_BULLET_SPEED0, not a
    // speed by itself.
    ATK_A_BULLET_SPEED = std::clamp(v > 0 ? v : 5.0f, 0.1f, 10.0f);
    Open(A::ACTION_ATTACK_A);
    co_yield Run(ActionWaitZ(ACTION_WAIT));
    SetNotCollision2D(true);
    co_yield Run(ActionMoveZ0(ATK_A_POS_Z, 1.0f));
    if (m_Anim != nullptr)
        m_Anim->SetBool(STATE_ATTACK003, true);
    float curTime = 0;
    // The lane is taken once and written back each frame of both holds, so the boss keeps to it
    // until the attack closes.
    const float x1 = m_X;
    // Two holds share one loop body: phase 0 waits ATK_A_WAIT1 and then fires, phase 1 waits
    // ATK_A_WAIT2 and leaves. curTime runs on across both, so the guide's time may fall in either
    // hold.
    for (int32_t phase = 0; phase < 2; ++phase) {
        for (float t = phase == 0 ? ATK_A_WAIT1 : ATK_A_WAIT2; t > 0;) {
            const float dt = TavroEngine::Time::deltaTime();
            // The step is taken off before the boss is placed, so the frame that uses up the time
            // is still played: 0.05 seconds at 0.02 a frame makes three passes. A wait of 0 or
            // less makes none.
            t -= dt;
            m_X = x1;
            m_Z = Ahead(ATK_A_POS_Z);
            CheckAtkA(curTime, dt);
            ResetCollision2D();
            co_yield nullptr;
        }
        if (phase != 0)
            break;
        // A stored point list shorter than the count fires the points it has.
        const int32_t points = bulletPosA != nullptr ? bulletPosA->Length() : 0;
        // Both limits apply: a count of 3 with 2 stored points fires 2 waves, and points beyond
        // BULLET_NUM are not used.
        for (int32_t i = 0; i < BULLET_NUM && i < points; ++i) {
            const Ref<C::cChaseBullet0321> wave = MakeRef<C::cChaseBullet0321>(m_MakeMap->gameObject());
            wave->BULLET_SPEED = ATK_A_BULLET_SPEED0 * ATK_A_BULLET_SPEED;
            const TavroEngine::Vector3 at = (*bulletPosA)[i];
            // The stored point gives the height and the distance ahead of the boss; its x is not
            // read, and 0 is passed in that place.
            const Obj<GameObject> o =
                wave->EntryDirect(m_MakeMap->transform(), 0, at.y, m_MakeMap->GetBossZ() + m_Z + at.z, 0);
            // A wave is let go by clearing m_Wait only after Register has accepted it; one that
            // was refused gets neither the sound nor the release.
            if (Register(wave, o)) {
                PlayAudio(SE_SHOCKWAVE, o);
                wave->m_Wait = false;
            }
        }
    }
    Closing();
}

// ---- attack B: the ring of thunder pillars ----

void cBoss032Behaviour::TuneAtkB() {
    // The pillar count is an integer, so its row leaves the float pointer null and fills the
    // pointer after it; the other rows fill float fields.
    cBossForms::ReadStageTuning({{K::BOSSVAR_002, 5, 1, 16, nullptr, &ATK_B_EF_NUM},
                                 {K::BOSSVAR_003, 0.2f, 0.01f, 1, &ATK_B_EF_INTERVAL},
                                 {K::BOSSVAR_004, 8, 0.1f, 20, &ATK_B_EF_RADIUS},
                                 {K::BOSSVAR_010, 70, 0, 1000000, &ATK_B_SLIP_RATE},
                                 {K::BOSSVAR_011, 10, 0.01f, 120, &ATK_B_SLIP_TIME}},
                                true);
    // The distance is drawn once per attack and kept in the field, so the approach and both holds
    // aim at the same place.
    ATK_B_POS_Z = TavroEngine::Random::Range(ATK_B_POS_Z1, ATK_B_POS_Z2);
}

// Spreads n points evenly round a circle, starting straight ahead at i = 0. With n = 4 and radius
// 8, i = 0 gives z = 8 / 0.3, about 26.7, and x = 0; i = 1 is a quarter turn on and gives x = 8 /
// lane size and z near 0. Taking n as at least 1 keeps the division defined.
Vector3 cBoss032Behaviour::RingOffset(int32_t i, int32_t n, float radius) {
    const float angle = float(i) * 6.2831855f / float(std::max(n, 1));
    // The radius in lanes across and in course units along, each taken once, then scaled by the angle.
    const float sx = radius / cMakeMap::GetLaneSize(), sz = radius / 0.3f;
    return Vector3(std::sin(angle) * sx, 0, std::cos(angle) * sz);
}

IEnumerator cBoss032Behaviour::ActionTypeAtkB() {
    TuneAtkB();
    Open(A::ACTION_ATTACK_B);
    co_yield Run(ActionWaitZ(ACTION_WAIT));
    SetNotCollision2D(true);
    co_yield Run(ActionMoveZ0(ATK_B_POS_Z, 1.0f));
    if (m_Anim != nullptr)
        m_Anim->SetTrigger(STATE_ATTACK007);
    StartCoroutine(ActionTypeAtkB1());
    StartCoroutine(ActionTypeAtkB2());
    const float x1 = m_X;
    for (float t = ATK_B_WAIT1; t > 0;) {
        t -= TavroEngine::Time::deltaTime();
        m_X = x1;
        m_Z = Ahead(ATK_B_POS_Z);
        ResetCollision2D();
        co_yield nullptr;
    }
    // The second hold lasts at least ATK_B_WAIT2 seconds and then goes on until the pillar
    // coroutine clears m_AtkB2. Pillars are placed from m_X and m_Z, so the boss has to stay put
    // until the ring is finished.
    for (float t = ATK_B_WAIT2; t > 0 || m_AtkB2;) {
        t -= TavroEngine::Time::deltaTime();
        m_X = x1;
        m_Z = Ahead(ATK_B_POS_Z);
        ResetCollision2D();
        co_yield nullptr;
    }
    Closing();
}

IEnumerator cBoss032Behaviour::ActionTypeAtkB2() {
    // Raised before the first wait, so the attack's second hold sees the ring as pending even
    // while no pillar stands yet.
    m_AtkB2 = true;
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_B_EF_TIME);
    // The count and the distance restart just before the first pillar, so nothing left by an
    // earlier attack enters this ring's wait or its judgement.
    m_BulletNum = 0;
    m_DistanceMin = LARGE_NUM;
    for (int32_t i = 0; i < ATK_B_EF_NUM; ++i) {
        const Ref<C::cChaseBullet0322> pillar = MakeRef<C::cChaseBullet0322>(m_MakeMap->gameObject());
        pillar->LIFE_TIME = ATK_B_EF_LIFE;
        const Vector3 at = RingOffset(i, ATK_B_EF_NUM, ATK_B_EF_RADIUS);
        // The boss's place is read again for every pillar, so a ring raised over several intervals
        // follows the boss as it advances along the course.
        if (Register(pillar, pillar->EntryDirect(m_MakeMap->transform(), m_X + at.x, ATK_B_EF_POSY,
                                                 m_MakeMap->GetBossZ() + m_Z + at.z))) {
            ++m_Pillars;
            m_MakeMap->set_BossCamera(ATK_B_DOSIN_WAIT);
        }
        // The pause falls between pillars and not after the last: 5 pillars at 0.2 seconds take
        // four pauses, 0.8 seconds in all.
        if (i + 1 < ATK_B_EF_NUM)
            co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_B_EF_INTERVAL);
    }
    // Each pillar counts itself out when its strike ends (or when the stage drops it).
    while (m_BulletNum >= 1)
        co_yield nullptr;
    // Judged once for the whole ring, after the last pillar has counted itself out. The flag is
    // cleared after that, so the attack cannot close before the judgement is made.
    JudgeDodge(ATK_B_COOL);
    m_AtkB2 = false;
}

// ---- attack C: the close combat ----

void cBoss032Behaviour::TuneAtkC() {
    float speed = cMakeMap::GetStageParam(K::BOSSVAR_005);
    int32_t count = int32_t(cMakeMap::GetStageParam(K::BOSSVAR_006));
    float pause = cMakeMap::GetStageParam(K::BOSSVAR_007);
    // The speed decides for all three: when it is not above 0, the count and the pause are
    // replaced too, whatever the stage gave. The negated test also catches NaN, which would pass
    // through the clamp.
    if (!(speed > 0)) {
        speed = 5;
        count = 3;
        pause = 2;
    }
    // With a speed of 4 and the other two at 0, the speed stands, the count rises to 1 and the
    // pause to 0.01. The lower bound on the speed also keeps the divisions by it finite.
    ATK_C_RUSH_SPEED = std::clamp(speed, 0.1f, 20.0f);
    ATK_C_RUSH_NUM = std::clamp(count, 1, 5);
    ATK_C_WAIT3 = std::clamp(pause, 0.01f, 10.0f);
}

// Needs TuneAtkC first. It adds a camera turn at either end and, per rush, two legs and a pause:
// with ATK_C_WAIT1 1, ATK_C_WAIT2 5, speed 5, 3 rushes and a pause of 2, a leg takes 1 second and
// the sum is 2 + 3 * (2 + 2) = 14. The last rush has no retreat, so the sum holds one leg more
// than is played.
float cBoss032Behaviour::AtkCCameraTime() const {
    const float rushTime = ATK_C_WAIT2 / ATK_C_RUSH_SPEED;
    return 2 * ATK_C_WAIT1 + float(ATK_C_RUSH_NUM) * (2 * rushTime + ATK_C_WAIT3);
}

bool cBoss032Behaviour::CameraFuncC() {
    // The close combat runs the quake down itself, on top of the quake's own count in its shake; its normal view
    // leans with the rider's steering.
    m_MakeMap->set_QuakeCamera(cMakeMap::DecreaseTime(m_MakeMap->get_QuakeCamera(), 1));
    // The rate comes from CameraTurn, which runs as a coroutine of its own; the hook just draws
    // whatever rate was written last.
    const bool keep = cBossCameraHook::OrbitFrame(*m_MakeMap, CameraPath(), m_curRate, true, true);
    UpdateStandCameraParentPosition();
    return keep;
}

void cBoss032Behaviour::UpdateStandCameraParentPosition() {
    if (m_MakeMap != nullptr)
        cBossCameraHook::FollowStandParent(*m_MakeMap);
}

// Moves m_curRate from 0 to 1, or from 1 to 0 when turning back, and rotates the steering by the
// same rate: 0.5 is 90 degrees, 1 is fully reversed. Both must move together, or the controls
// would not match the view. The clamp makes the last frame land on the end of the curve.
IEnumerator cBoss032Behaviour::CameraTurn(bool back) {
    const auto ease = cChaseInterpolate::EaseFunction(ATK_C_CAM_EASE);
    for (float t = ATK_C_WAIT1; t > 0;) {
        t -= TavroEngine::Time::deltaTime();
        const float r = Mathf::Clamp01((ATK_C_WAIT1 - t) / ATK_C_WAIT1);
        const float e = ease(0, 1, r, 1);
        m_curRate = back ? 1 - e : e;
        if (const Obj<cChasePlayer> player = m_MakeMap->get_ChasePlayer(); player != nullptr)
            player->SetSteerInputRotate(m_curRate * 180.0f);
        co_yield nullptr;
    }
}

IEnumerator cBoss032Behaviour::ActionTypeAtkC() {
    TuneAtkC();
    const Obj<cChaseCamera> cc = m_MakeMap->get_ChaseCamera();
    if (cc != nullptr)
        cc->SetBossAim(0);
    Open(A::ACTION_ATTACK_C);
    co_yield Run(ActionWaitZ(ACTION_WAIT));
    SetNotCollision2D(true);
    co_yield Run(ActionMovePX(0, ATK_C_POS_Z0, ATK_C_POS_SPEED0));

    // The orbit: out on the side away from the player, over the bike, looking back.
    m_Side = m_MakeMap->GetPlayerX() >= 0 ? 1 : 0;
    // A player at x of 0 or more sets m_Side to 1 and this sign to -1. The same sign steers the
    // camera's orbit and the boss's half circle below, so the two stay matched.
    const float side = m_Side == 1 ? -1.0f : 1.0f;
    cBossCameraHook::BuildOrbit(
        *m_MakeMap, CameraPath(), side, Vector3(ATK_C_CAMPOS_R1, ATK_C_CAMPOS_U1, ATK_C_CAMPOS_F1), ATK_C_CAMROT_P1,
        Vector3(ATK_C_CAMPOS_R2, ATK_C_CAMPOS_U2, ATK_C_CAMPOS_F2), ATK_C_CAMROT_P2, ATK_C_DIVISIONS);
    // Set before the hook goes in, since its camera function reads m_curRate and must start from
    // the unturned view.
    m_time1 = 0;
    m_curRate = 0;
    const float rushTime = ATK_C_WAIT2 / ATK_C_RUSH_SPEED;
    // Saved while this attack has not yet turned the steering, so that GiveBackCamera restores the
    // state from before the turn if the boss dies midway.
    if (const Obj<cChasePlayer> player = m_MakeMap->get_ChasePlayer(); player != nullptr)
        m_PlayerHold.Save(*player);
    // The function captures this, so the hook must not outlive the behaviour; GiveBackCamera
    // releases it by the same owner.
    cBossCameraHook::Install(*m_MakeMap, *this, AtkCCameraTime(), [this] { return CameraFuncC(); });
    StartCoroutine(ActionTypeAtkC1());

    // The half circle round the player.
    {
        const auto ease = cChaseInterpolate::EaseFunction(ATK_C_MOVE_EASE);
        const float sx = 2.6f, sz = 0.3f;
        // The offset from the player is taken once and then rotated, while the player's own place
        // is read each frame, so the circle travels with the bike. z0 adds GetBossZ() to leave
        // m_Z's own frame, and the placing below subtracts it again.
        const float x0 = m_X - m_MakeMap->GetPlayerX();
        const float z0 = m_Z - m_MakeMap->GetPlayerZ() + m_MakeMap->GetBossZ();
        for (float t = ATK_C_WAIT1; t > 0;) {
            t -= TavroEngine::Time::deltaTime();
            // The rate is not clamped: past the time the curve itself stands at its end (the half turn).
            const float r = (ATK_C_WAIT1 - t) / ATK_C_WAIT1;
            const float a = -side * Mathf::PI * ease(0, 1, r, 1);
            // Across and along are in different units, so an offset that crosses over is scaled: a
            // z0 of 13 counts as 13 * 0.3 / 2.6 = 1.5 across. At the half turn the cosine is -1
            // and the sine about 0, so a boss 30 ahead ends 30 behind, with its side offset
            // mirrored and scaled by ATK_C_MOVE_SX.
            m_X = std::clamp(m_MakeMap->GetPlayerX() + ATK_C_MOVE_SX * (x0 * std::cos(a) - z0 * std::sin(a) * sz / sx),
                             -ATK_C_RANGE_X, ATK_C_RANGE_X);
            m_Z = m_MakeMap->GetPlayerZ() + z0 * std::cos(a) + x0 * std::sin(a) * sx / sz - m_MakeMap->GetBossZ();
            ResetCollision2D();
            co_yield nullptr;
        }
    }

    // The rushes, each with its hit zone, and the retreats between them.
    StartCoroutine(ActionTypeAtkC4());
    const auto ease = cChaseInterpolate::EaseFunction(ATK_C_RUSH_EASE);
    for (int32_t i = 0; i < ATK_C_RUSH_NUM; ++i) {
        if (m_Anim != nullptr)
            m_Anim->SetBool(STATE_ATTACK008, true);
        StartCoroutine(ActionTypeAtkC5());
        // Leg 0 is the rush and leg 1 the retreat. The last rush skips its retreat because the
        // move back ahead follows it: 3 rushes make 3 legs in and 2 legs out.
        for (int32_t leg = 0; leg < 2; ++leg) {
            if (leg == 1 && i + 1 >= ATK_C_RUSH_NUM)
                break;
            const float x1 = m_X, z1 = m_Z;
            float x2 = m_MakeMap->GetPlayerX();
            for (float t = rushTime; t > 0;) {
                t -= TavroEngine::Time::deltaTime();
                // Not clamped either: the curve stands at its end once the time is past it.
                const float r = (rushTime - t) / rushTime;
                // In the last ATK_C_RUSH_ZAN seconds of a rush the target lane is frozen, which
                // gives the player time to step aside. With a 1 second rush and 0.3 here, the lane
                // stops following after 0.7 seconds. A retreat follows to its end.
                if (leg == 1 || t > ATK_C_RUSH_ZAN)
                    x2 = m_MakeMap->GetPlayerX();
                // The goal is worked out anew each frame from the player's place, while z1 stays
                // where the leg began; the curve therefore ends at the wanted gap even though the
                // player keeps moving.
                const float z2 =
                    m_MakeMap->GetPlayerZ() + (leg == 0 ? ATK_C_POS_Z2 : ATK_C_POS_Z1) - m_MakeMap->GetBossZ();
                m_X = std::clamp(ease(x1, x2 - x1, r, 1), -ATK_C_RANGE_X, ATK_C_RANGE_X);
                m_Z = ease(z1, z2 - z1, r, 1);
                ResetCollision2D();
                co_yield nullptr;
            }
            if (leg == 0) {
                ++m_Rushes;
                // The hit zone runs beside the pause, on its own clock, and may reach into the
                // retreat. During the pause this coroutine does not write m_X or m_Z.
                StartCoroutine(ActionTypeAtkC3());
                if (m_Anim != nullptr)
                    m_Anim->SetBool(STATE_ATTACK008, false);
                co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_C_WAIT3);
            }
        }
    }

    // Back ahead while the camera turns back.
    StartCoroutine(ActionTypeAtkC2());
    co_yield Run(ActionMoveZ(ATK_C_POS_Z3, 1.0f));
    co_yield MakeRef<TavroEngine::WaitForSeconds>(1.0f);
    if (cc != nullptr)
        cc->SetBossAim(1);
    // The turn back has put the steering straight: what else the player's settings became meanwhile stands. The
    // hold is only for a death in the middle; the hook itself goes when its time has run out.
    m_PlayerHold.Release();
    Closing();
}

IEnumerator cBoss032Behaviour::ActionTypeAtkC3() {
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_C_EF_TIME);
    Obj<GameObject> zone;
    Obj<GameObject> body;
    if (m_ControlObject != nullptr) {
        if (m_HeadAttack_00Org != nullptr) {
            zone = TavroEngine::Object::Instantiate(m_HeadAttack_00Org, m_ControlObject->transform()->position(),
                                                    m_ControlObject->transform()->rotation());
            zone->transform()->set_parent(m_ControlObject->transform());
        }
        // Looked up after the zone has been attached, so a collision carried by the zone itself
        // can be found as well.
        if (const Obj<cChaseCollision> c = m_ControlObject->GetComponentInChildren<cChaseCollision>(); c != nullptr)
            body = c->gameObject();
    }
    TagAttack(zone, K::BOSS_ATTACK_C, K::BOSS_DECELERATION_C);
    m_DistanceMin = LARGE_NUM;
    for (float t = ATK_C_JUDGE_TIME; t > 0;) {
        t -= TavroEngine::Time::deltaTime();
        const Obj<GameObject> player = m_MakeMap->GetPlayer();
        // A distance of 0 doubles as the mark of a hit: once it is set, measuring stops and the
        // push below cannot be given twice for one rush.
        if (m_DistanceMin > 0 && body != nullptr && player != nullptr) {
            const Obj<TavroEngine::Transform> frame = body->transform()->parent();
            // The length is taken in the space of the collision's parent, so it counts from that
            // parent's origin and in its scale.
            const Vector3 p = frame != nullptr ? frame->InverseTransformPoint(player->transform()->position())
                                               : player->transform()->position();
            m_DistanceMin = std::min(m_DistanceMin, p.magnitude());
            // A hit is read from the player's side: a running damage camera or barrier wait count
            // is taken as contact. The push goes away from the boss, and a player exactly in its
            // lane is pushed towards positive x.
            if (m_MakeMap->get_DamageCameraCount() > 0 || m_MakeMap->get_BarrierWaitCount() > 0) {
                m_DistanceMin = 0;
                if (const Obj<cChasePlayer> cp = m_MakeMap->get_ChasePlayer(); cp != nullptr)
                    cp->LaneAdd += m_MakeMap->GetPlayerX() >= m_X ? ATK_C_PUSH_X : -ATK_C_PUSH_X;
            }
        }
        co_yield nullptr;
    }
    // Without a control object nothing was measured, so the distance is still LARGE_NUM when it is
    // judged here.
    JudgeDodge(ATK_C_COOL);
    if (zone != nullptr)
        TavroEngine::Object::Destroy(zone);
}

// An effect with its own delay and life, started together with the rush. The references are tested
// after the waits because the objects may have gone in the meantime.
IEnumerator cBoss032Behaviour::ActionTypeAtkC5() {
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_C_EF_TIME1);
    if (m_HeadAttack_01Org == nullptr || m_ControlObject == nullptr)
        co_return;
    const Obj<GameObject> e = TavroEngine::Object::Instantiate(
        m_HeadAttack_01Org, m_ControlObject->transform()->position(), m_ControlObject->transform()->rotation());
    e->transform()->set_parent(m_ControlObject->transform());
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_C_EF_LIFE1);
    if (e != nullptr)
        TavroEngine::Object::Destroy(e);
}

// ---- attack D: the swoop ----

void cBoss032Behaviour::CheckAtkD(float& landTime, float deltaTime) {
    // The three marks are tested against the same clock value, which moves on only at the end.
    // Clearing comes before raising, so a zone raised in this frame is not taken away in the same
    // one.
    const float c = landTime, dt = deltaTime;
    if (Passes(c, dt, ATK_D_TUTORIAL))
        ShowGuide(ATK_D_TUTORIAL_MARK);
    if (Passes(c, dt, ATK_D_CL_TIME2) && m_NearRollingAttack != nullptr) {
        TavroEngine::Object::Destroy(m_NearRollingAttack);
        m_NearRollingAttack = nullptr;
    }
    if (Passes(c, dt, ATK_D_EF_TIME)) {
        m_NearRollingAttack = AtBoss(m_NearRollingAttack_00Org);
        if (m_NearRollingAttack != nullptr) {
            m_NearRollingAttack->AddComponent<mbChaseRoot>();
            TagAttack(m_NearRollingAttack, K::BOSS_ATTACK_D, K::BOSS_DECELERATION_D);
        }
    }
    landTime = c + dt;
}

IEnumerator cBoss032Behaviour::ActionTypeAtkD() {
    Open(A::ACTION_ATTACK_D);
    const Obj<cChaseCamera> cc = m_MakeMap->get_ChaseCamera();
    if (cc != nullptr)
        cc->SetBossAim(0);
    co_yield Run(ActionWaitZ(ACTION_WAIT));
    SetNotCollision2D(true);
    float oldX = m_X, oldZ = m_Z;
    if (m_Anim != nullptr)
        m_Anim->SetBool(STATE_ATTACK005, true);
    float landTime = 0;
    const auto ease = cChaseInterpolate::EaseFunction(cChaseInterpolate::EaseType::EaseInOutQuad);
    // The swoop's loops watch m_NextAction themselves, so a pending death cuts the remaining legs
    // short instead of playing them out.
    for (float t = ATK_D_WAIT1; t > 0 && m_NextAction != A::ACTION_DEAD;) {
        const float dt = TavroEngine::Time::deltaTime();
        t -= dt;
        CheckAtkD(landTime, dt);
        const float r = Mathf::Clamp01((ATK_D_WAIT1 - t) / ATK_D_WAIT1);
        m_X = oldX;
        const float target = Ahead(ATK_D_POS_Z1);
        m_Z = ease(oldZ, target - oldZ, r, 1);
        ResetCollision2D();
        co_yield nullptr;
    }
    // The side is chosen once, towards the middle of the course: with an offset of 0.5, a player
    // at -1 is passed at -0.5 and one at 1 at 0.5. The player's lane itself is still followed
    // during the leg.
    const float offsetX = m_MakeMap->GetPlayerX() <= 0 ? ATK_D_OFFSETX : -ATK_D_OFFSETX;
    oldX = m_X;
    oldZ = m_Z;
    for (float t = ATK_D_WAIT2; t > 0 && m_NextAction != A::ACTION_DEAD;) {
        const float dt = TavroEngine::Time::deltaTime();
        t -= dt;
        CheckAtkD(landTime, dt);
        const float r = Mathf::Clamp01((ATK_D_WAIT2 - t) / ATK_D_WAIT2);
        // The rate lets the sideways move finish before the forward one: at 2 the boss is beside
        // the player by half the leg and keeps following the lane for the rest.
        m_X = ease(oldX, m_MakeMap->GetPlayerX() + offsetX - oldX, Mathf::Clamp01(ATK_D_MOVE_XRATE * r), 1);
        m_Z = Mathf::Lerp(oldZ, Ahead(ATK_D_POS_Z2), r);
        ResetCollision2D();
        co_yield nullptr;
    }
    if (ATK_D_WAIT3 > 0) {
        oldZ = m_Z;
        // CheckAtkD is not called in this leg, so the swoop's clock stands still and no further
        // mark is reached. m_X is not written either.
        for (float t = ATK_D_WAIT3; t > 0 && m_NextAction != A::ACTION_DEAD;) {
            t -= TavroEngine::Time::deltaTime();
            const float r = Mathf::Clamp01((ATK_D_WAIT3 - t) / ATK_D_WAIT3);
            m_Z = Mathf::Lerp(oldZ, Ahead(ATK_D_POS_Z3), r);
            ResetCollision2D();
            co_yield nullptr;
        }
    }
    // The rolling zone goes at ATK_D_CL_TIME2 of the swoop's clock only: one timed past the clock's end stays on.
    if (m_NextAction != A::ACTION_DEAD && cc != nullptr)
        cc->SetBossAim(1);
    // The collision switch is undone even when death cut the swoop short, whereas the camera's aim
    // is returned only without a pending death.
    SetNotCollision2D(false);
    co_yield nullptr;
    cBossForms::EndAction(*this);
}

// ---- attacks E and F: the barriers ----

IEnumerator cBoss032Behaviour::Barrier(bool physical) {
    Open(physical ? A::ACTION_ATTACK_F : A::ACTION_ATTACK_E);
    const Obj<GameObject> prefab = physical ? m_Barrier_00Org : m_MBarrier_00Org;
    // Both kinds share m_BarrierObj, so a standing barrier of one kind also blocks the other. A
    // blocked attack, or one without its prefab, just waits its short time below and asks for a
    // random action.
    if (m_BarrierObj == nullptr && prefab != nullptr) {
        const float v = cMakeMap::GetStageParam(physical ? K::BOSSVAR_009 : K::BOSSVAR_008);
        float& timer = physical ? ATK_F_TIMER : ATK_E_TIMER;
        // Written through the reference into the field of the chosen kind, where the barrier's
        // life reads it: 0 gives 15 seconds and 45 gives 30.
        timer = std::clamp(v > 0 ? v : 15.0f, 0.01f, 30.0f);
        StartCoroutine(ActionCaption(physical ? ATK_F_KEY_WAIT : ATK_E_KEY_WAIT));
        if (m_Anim != nullptr)
            m_Anim->SetTrigger(STATE_ATTACK009);
        // This coroutine is started but not waited for, so the attack can end while the barrier is
        // still standing.
        StartCoroutine(physical ? ActionTypeAtkF1() : ActionTypeAtkE1());
        co_yield MakeRef<TavroEngine::WaitForSeconds>(physical ? ATK_F_WAIT1 : ATK_E_WAIT1);
        cBossForms::EndAction(*this);
        co_return;
    }
    co_yield MakeRef<TavroEngine::WaitForSeconds>(physical ? ATK_F_WAIT0 : ATK_E_WAIT0);
    m_NextAction = A::ACTION_RANDOM;
    m_ActionRunning = false;
}

// The timer field is read when the barrier comes up and again for its life: a later attack of the same kind that
// set it meanwhile gives its time to this barrier.
IEnumerator cBoss032Behaviour::BarrierLife(bool physical) {
    const float& timer = physical ? ATK_F_TIMER : ATK_E_TIMER;
    co_yield MakeRef<TavroEngine::WaitForSeconds>(physical ? ATK_F_EF_TIME1 : ATK_E_EF_TIME1);
    // The player's count is set before the prefab is checked, so it starts even when no barrier
    // object can be shown.
    if (physical)
        cChasePlayer::set_BossBarrierCount(timer);
    else
        cChasePlayer::set_BossMBarrierCount(timer);
    PlayAudio(SE_BARRIER, nullptr);
    const Obj<GameObject> prefab = physical ? m_Barrier_00Org : m_MBarrier_00Org;
    if (m_ControlObject == nullptr || prefab == nullptr)
        co_return;
    m_BarrierObj = TavroEngine::Object::Instantiate(prefab, m_ControlObject->transform()->position(),
                                                    m_ControlObject->transform()->rotation());
    m_BarrierObj->transform()->set_parent(m_ControlObject->transform());
    ++m_Barriers;
    co_yield MakeRef<TavroEngine::WaitForSeconds>(timer);
    // Fading effects are told to stop first, inactive children included, and the object goes after
    // the fade time. m_BarrierObj stays set during the fade, so a new barrier is refused until it
    // is over.
    if (m_BarrierObj != nullptr) {
        const auto fades = m_BarrierObj->GetComponentsInChildren<Eff_EnemyEffFade>(true);
        for (int32_t i = 0; i < fades->Length(); ++i)
            (*fades)[i]->m_EffStop = true;
    }
    co_yield MakeRef<TavroEngine::WaitForSeconds>(physical ? ATK_F_EF_FADE : ATK_E_EF_FADE);
    if (m_BarrierObj != nullptr) {
        TavroEngine::Object::Destroy(m_BarrierObj);
        m_BarrierObj = nullptr;
    }
}

TAVRO_REGISTER_SCRIPT_CLASS(cBoss032Behaviour, "", "Tovrin1.dll") {
    using C = cBoss032Behaviour;
    // Within this block C is the behaviour class and hides the namespace alias of the same name
    // used in the rest of the code.
    klass
        .Fields<&C::SE_RUN, &C::SE_SHOCKWAVE, &C::SE_MAGIC_CAST, &C::SE_THUNDER, &C::SE_ROAR, &C::SE_BARRIER,
                &C::SE_SWORD_HIT, &C::SE_NAME, &C::ACTION_WAIT, &C::STATE_ATTACK003, &C::STATE_ATTACK007,
                &C::STATE_ATTACK008, &C::STATE_ATTACK005, &C::STATE_ATTACK009, &C::STATE_DAMAGE_L, &C::STATE_DAMAGE_R,
                &C::STATE_DEATH, &C::STATE_JUMP, &C::STATE_RESTART, &C::STATE_RUN, &C::WALL_ATTACK_RADIUS,
                &C::WALL_ATTACK_LIMIT, &C::ATK_A_POS_Z, &C::ATK_A_WAIT1, &C::ATK_A_WAIT2, &C::ATK_A_TUTORIAL,
                &C::ATK_A_TUTORIAL_MARK, &C::ATK_A_BULLET_SPEED0, &C::ATK_A_BULLET_SPEED, &C::ATK_B_POS_Z,
                &C::ATK_B_POS_Z1, &C::ATK_B_POS_Z2, &C::ATK_B_WAIT1, &C::ATK_B_WAIT2, &C::ATK_B_EF_TIME,
                &C::ATK_B_EF_POSY, &C::ATK_B_EF_LIFE, &C::ATK_B_EF_NUM, &C::ATK_B_EF_INTERVAL, &C::ATK_B_EF_RADIUS,
                &C::ATK_B_TUTORIAL, &C::ATK_B_TUTORIAL_MARK, &C::ATK_B_COOL, &C::ATK_B_SLIP_RATE, &C::ATK_B_SLIP_TIME,
                &C::ATK_B_DOSIN_WAIT, &C::ATK_C_POS_Z0, &C::ATK_C_POS_SPEED0, &C::ATK_C_POS_Z1, &C::ATK_C_POS_Z2,
                &C::ATK_C_POS_Z3, &C::ATK_C_MOVE_SX, &C::ATK_C_WAIT1, &C::ATK_C_WAIT2, &C::ATK_C_RUSH_ZAN,
                &C::ATK_C_RUSH_SPEED, &C::ATK_C_RUSH_NUM, &C::ATK_C_WAIT3, &C::ATK_C_TUTORIAL, &C::ATK_C_TUTORIAL_MARK,
                &C::ATK_C_CAMPOS_R1, &C::ATK_C_CAMPOS_U1, &C::ATK_C_CAMPOS_F1, &C::ATK_C_CAMROT_P1, &C::ATK_C_CAMPOS_R2,
                &C::ATK_C_CAMPOS_U2, &C::ATK_C_CAMPOS_F2, &C::ATK_C_CAMROT_P2, &C::ATK_C_DIVISIONS, &C::ATK_C_MOVE_EASE,
                &C::ATK_C_CAM_EASE, &C::ATK_C_RUSH_EASE, &C::ATK_C_RANGE_X, &C::ATK_C_EF_TIME, &C::ATK_C_EF_TIME1,
                &C::ATK_C_EF_LIFE1, &C::ATK_C_COOL, &C::ATK_C_JUDGE_TIME, &C::ATK_C_PUSH_X, &C::ATK_D_KEY_WAIT,
                &C::ATK_D_WAIT1, &C::ATK_D_WAIT2, &C::ATK_D_WAIT3, &C::ATK_D_SE_TIME, &C::ATK_D_EF_TIME,
                &C::ATK_D_CL_TIME1, &C::ATK_D_CL_TIME2, &C::ATK_D_POS_Z1, &C::ATK_D_POS_Z2, &C::ATK_D_POS_Z3,
                &C::ATK_D_TUTORIAL, &C::ATK_D_TUTORIAL_MARK, &C::ATK_D_MOVE_XRATE, &C::ATK_D_OFFSETX,
                &C::ATK_E_KEY_WAIT, &C::ATK_E_WAIT0, &C::ATK_E_WAIT1, &C::ATK_E_TIMER, &C::ATK_E_EF_TIME1,
                &C::ATK_E_EF_FADE, &C::ATK_F_KEY_WAIT, &C::ATK_F_WAIT0, &C::ATK_F_WAIT1, &C::ATK_F_TIMER,
                &C::ATK_F_EF_TIME1, &C::ATK_F_EF_FADE, &C::RESTART_EF_TIME, &C::RESTART_EF_SCALE, &C::LAYER_Y,
                &C::m_BulletNum>()
        .Field<&C::m_index>(kFieldPrivate)
        .Field<&C::m_CameraSPos>(kFieldPrivate)
        .Field<&C::m_CameraSAng>(kFieldPrivate)
        .Field<&C::sum>(kFieldPrivate)
        .Field<&C::m_totalSum>(kFieldPrivate)
        .Field<&C::m_time1>(kFieldPrivate)
        .Field<&C::m_Side>(kFieldPrivate)
        .Field<&C::m_curTime>(kFieldPrivate)
        .Field<&C::m_curRate>(kFieldPrivate)
        .Field<&C::m_Back>(kFieldPrivate)
        .Field<&C::m_DistanceMin>(kFieldPrivate)
        .Field<&C::m_BarrierObj>(kFieldPrivate)
        .Field<&C::bulletPosC>(kFieldPrivate)
        .Field<&C::bulletPosA>(kFieldPrivate)
        .Field<&C::m_ControlObject>(kFieldPrivate)
        .Field<&C::m_LastZ>(kFieldPrivate)
        .Field<&C::m_AtkB2>(kFieldPrivate)
        .Field<&C::m_NearRollingAttack>(kFieldPrivate)
        .Field<&C::restartObj>(kFieldPrivate);
    klass.Method<&C::unload>();
}
