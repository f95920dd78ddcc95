// The player's frame: the action step (requests, stick, taps, attacks, the 2D body's direction, lane and depth
// follow, steer smoothing) and the bookkeeping step (timers, blinking, engine sound, tyres, signals).

#include "game/chase/player/cChasePlayer.h"

#include "engine/audio/api/Audio.h"
#include "engine/core/log/Log.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/runtime/cChaseAudioClip.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/cChaseInput.h"
#include "game/chase/runtime/cChaseMove2D.h"
#include "game/chase/stage/cChaseCamera.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/model/cBattleParam.h"
#include "game/sys/cDebugSetting.h"

#include <algorithm>
#include <cmath>

namespace {

using TavroEngine::Vector3;

// The auto-steer pad toward a target on one axis: ramps by KEY_PAD_SPEED per second while far, proportional
// within `ramp`, 0 inside `dead` (reached).
float PadToward(float pad, float pos, float target, float dead, float ramp, float dt, bool& reached) {
    // The flag starts out false and turns true only when the position lies inside the dead zone,
    // so the caller can test both axes together.
    reached = false;
    // With dead 0.1 and ramp 0.6, a target 0.35 ahead gives 0.35 / 0.5 = 0.7 at once, whatever the
    // old pad was. A target 1.0 ahead adds KEY_PAD_SPEED * dt to the old pad instead, up to 2.
    if (pos < target - dead)
        return target - pos >= ramp ? std::clamp(pad + cChasePlayer::KEY_PAD_SPEED * dt, -2.0f, 2.0f)
                                    : (target - pos) / (ramp - dead);
    if (pos > target + dead)
        return pos - target >= ramp ? std::clamp(pad - cChasePlayer::KEY_PAD_SPEED * dt, -2.0f, 2.0f)
                                    : (pos - target) / -(ramp - dead);
    reached = true;
    return 0;
}

// Moves `value` toward `target` by at most `step`.
float StepToward(float value, float target, float step) {
    // The min and max keep the step from passing the target. Equal values take the second path,
    // which returns the target itself.
    if (value < target)
        return std::min(value + step, target);
    return std::max(value - step, target);
}

// The side's auto-attack flag: a locked-on near enemy whose attack colliders (layer 11) are all off.
bool AutoFlag(const cMakeMap& mm, int32_t side) {
    // Index 0 is the left side and 1 the right, as in m_NearEnemy. Without a lock-on there is
    // nothing to strike, so the collider search is skipped.
    if (mm.m_LockOnNums[size_t(side)] == 0)
        return false;
    const Ref<Tovrin1::Chase::cChaseEnemy>& enemy = mm.m_NearEnemy[size_t(side)];
    if (enemy == nullptr || enemy->GetControlObject() == nullptr)
        return false;
    const auto collisions = enemy->GetControlObject()->GetComponentsInChildren<cChaseCollision>(true);
    for (int32_t i = 0; collisions != nullptr && i < collisions->Length(); ++i) {
        const Obj<cChaseCollision>& cc = (*collisions)[i];
        if (cc->gameObject()->layer() != 11)
            continue;
        const auto colliders = cc->gameObject()->GetComponentsInChildren<TavroEngine::Collider>(false);
        // One enabled collider on that layer is enough to hold the automatic attack back. An enemy
        // with no such collider at all passes.
        for (int32_t k = 0; colliders != nullptr && k < colliders->Length(); ++k)
            if ((*colliders)[k]->enabled())
                return false;
    }
    return true;
}

} // namespace

bool cChasePlayer::CheckAttackOk() const {
    // Outside the BOSS and CONVOY goals this holds at all times. In those two it turns false once
    // the enemy's hp is used up, which stops lane steering and attacks in UpdatePlayerAction and
    // damage in CollisionCheckPlayerFence.
    const auto goal = cMakeMap::m_MissionGoal;
    if (goal != Tovrin1::GM::eMissionGoal::BOSS && goal != Tovrin1::GM::eMissionGoal::CONVOY)
        return true;
    return Tovrin1::GM::cBattleParam::instance()->enemy.hp > 0;
}

void cChasePlayer::SetSteerInputRotate(float degree) {
    // The factor turns degrees into radians. UpdatePlayerAction reads the x parts: at 0 degrees
    // they are 1 and 0, so the stick moves the lane alone; at 90 degrees they are 0 and 1, so it
    // moves the depth instead.
    const float t = degree * 0.017453292f;
    SteerInputRotateX = Vector3(std::cos(t), 1, -std::sin(t));
    SteerInputRotateZ = Vector3(std::sin(t), 1, std::cos(t));
}

void cChasePlayer::SetBikeVisible(bool val) {
    if (m_BikeControl == nullptr)
        return;
    if (const auto renderers = m_BikeControl->GetComponentsInChildren<TavroEngine::Renderer>(true);
        renderers != nullptr)
        for (int32_t i = 0; i < renderers->Length(); ++i)
            (*renderers)[i]->set_enabled(val);
    // Kept in step with the renderers so that UpdatePlayer can tell whether a blink left the bike
    // hidden.
    m_BikeVisible = val;
}

float cChasePlayer::UpdatePlayerAction(float v) {
    const float dt = TavroEngine::Time::deltaTime();
    cMakeMap* mm = m_MakeMap.Get();

    // 1. Vertical requests.
    if (get_ParalyzeCount() > 0 || NoOpWaitCount > 0)
        v = 0;
    // While jumping is prohibited, a request latched earlier is dropped instead of being kept for
    // later.
    if (JumpProhibitedTime != 0) {
        InputJump = false;
    } else if (v > 0) {
        InputJump = true;
        // The latch now carries the request. Left in v, it would also satisfy the v > 0.1 test in
        // UpdatePlayerJump, which does not look at JumpCountWait2.
        v = 0;
    }
    if (SlideProhibitedTime != 0) {
        InputSlide = false;
    } else if (v < 0) {
        InputSlide = true;
        v = 0;
    }
    // 2, 3. Jump and slide steps.
    UpdatePlayerJump(v);
    cMakeMap::ReduceTime(m_ForceSlideWait, 1.0f);
    const bool sliding = mm != nullptr && mm->IsSliding();
    // A forced slide asks again whenever no slide is running and sends 0 while one is.
    // UpdatePlayerSlide then holds the running slide near its end for as long as the force lasts.
    UpdatePlayerSlide(m_ForceSlide ? (sliding ? 0.0f : -1.0f) : v);

    // 4. The camera distance before this frame's move.
    float distance = 0;
    {
        const Obj<TavroEngine::GameObject> main = cChaseCamera::get_MainCamera();
        const Obj<TavroEngine::GameObject> sub = cChaseCamera::get_SubCamera();
        if (main != nullptr && sub != nullptr)
            distance = Vector3::Distance(main->transform()->position(), sub->transform()->position());
    }
    // Cleared before the early return, so a frame without a map leaves no old bank command behind.
    SteerInput = 0;
    if (mm == nullptr)
        return distance;

    // 5. Stick.
    float h = m_input != nullptr ? m_input->get_handle() * SteerInputScale.x : 0.0f;
    if (NoOpWaitCount > 0)
        h = 0;
    float z = 0;
    bool autoSteer = false;
    const float px = mm->GetPlayerX();
    const float pz = mm->GetPlayerZ();

    // 6. Target.
    bool hasTarget = false;
    float tx = 0, tz = 0, ex = 0;
    const bool enemyTarget = TappedEnemy != nullptr;
    if (!Tovrin1_Debug::cDebugSetting::isVirtualPad()) {
        if (enemyTarget) {
            ex = TappedEnemy->m_X;
            // The sum of both radii, expressed in lanes, puts the rider beside the enemy and not
            // on top of it. With the enemy at 1, r at 0.8 and the rider at 0, the target is 1 -
            // 0.8 - 0.1 = 0.1. During a wall attack, or when the enemy is beyond 2 lanes on the
            // side being approached, the target is fixed at 2.5 on that side.
            const float r = (EnemyRadius2D(*TappedEnemy) + PLAYER_2D_RADIUS) / cMakeMap::GetLaneSize();
            if (ex < px)
                tx = m_WallAttacked || ex < -2.0f ? -2.5f : ex + r + 0.1f;
            else
                tx = m_WallAttacked || ex > 2.0f ? 2.5f : ex - r - 0.1f;
            tz = TappedEnemy->m_Z;
            if (TappedEnemy == mm->GetBoss())
                tz += mm->GetBossZ();
            hasTarget = true;
            // Once the wind has broken the pursuit near an end of the depth range, the enemy stays
            // tapped but is not steered to until its depth is back inside this window.
            if (m_TappedEnemyDisconnected) {
                if (tz > cMakeMap::GetPlayerOffset() - 8.5f && tz < cMakeMap::GetPlayerOffset() + 16.0f)
                    m_TappedEnemyDisconnected = false;
                else
                    hasTarget = false;
            }
        } else if (TappedFloor) {
            tx = TapX;
            tz = TapZ;
            hasTarget = true;
        }
    }

    // 7. Auto-steer toward the target.
    if (hasTarget) {
        // Moves the target upwind by one frame's drift: with WindX 2 and dt 0.05 it shifts by
        // -0.1.
        tx -= WindX * dt;
        tz -= WindZ * dt;
        bool reachedX = false, reachedZ = false;
        m_Kpx = PadToward(m_Kpx, px, tx, TAP_ROOM_X1, TAP_ROOM_X2, dt, reachedX);
        m_Kpy = PadToward(m_Kpy, pz, tz, TAP_ROOM_Z1, TAP_ROOM_Z2, dt, reachedZ);
        m_KeypadX = m_Kpx;
        m_KeypadY = m_Kpy;
        const float kx = m_Kpx * SteerInputScale.x;
        const float kz = m_Kpy * SteerInputScale.z;
        // With the stick almost at rest, the pad takes over fully. Otherwise the rider keeps most
        // of the control: stick 1 against pad -1 gives 1 + (-2 * 0.3) = 0.4, and the depth keeps
        // 30% of the pad.
        if (std::fabs(h) < 0.1f) {
            h = kx;
            z = kz;
        } else {
            h = h + (kx - h) * 0.3f;
            z = 0.3f * kz;
        }
        const bool wind = WindX != 0 || WindZ != 0;
        const float lo = cMakeMap::GetPlayerOffset() + PLAYER_RANGE_MINZ;
        const float hi = cMakeMap::GetPlayerOffset() + PLAYER_RANGE_MAXZ;
        if (wind && enemyTarget && (pz <= lo + WIND_ROOM_Z2 || pz >= hi - WIND_ROOM_Z2))
            m_TappedEnemyDisconnected = true;
        autoSteer = true;
        // Wind keeps pushing the rider off the point, so the tolerance grows by one frame's drift
        // on the axis it blows along. Without this the tap might not count as reached.
        if (TappedFloor && wind) {
            const float tolX = WindX != 0 ? std::fabs(WindX * dt) + WIND_ROOM_X2 : WIND_ROOM_X2;
            const float tolZ = WindX != 0 ? WIND_ROOM_Z2 : std::fabs(WindZ * dt) + WIND_ROOM_Z2;
            // With wind along x, a tap further out than the rider can go in depth is accepted
            // where the rider stands. Setting the target to the current position makes the next
            // test succeed.
            if (WindX != 0 && std::fabs(px - tx) < tolX &&
                ((pz > tz + WIND_ROOM_Z2 && pz < lo + WIND_ROOM_X2) ||
                 (pz < tz - WIND_ROOM_Z2 && pz > hi - WIND_ROOM_X2))) {
                tx = px;
                tz = pz;
            }
            if (std::fabs(px - tx) < tolX && std::fabs(pz - tz) < tolZ) {
                m_KeypadX = 0;
                reachedX = reachedZ = true;
            }
        }
        // Both axes have to be reached in the same frame. Until then the tap stays alive and
        // steering goes on.
        if (TappedFloor && reachedX && reachedZ)
            TappedFloor = false;
    }
    // Stays 0 for floor taps and for a disconnected enemy, so neither starts an attack through
    // `side`.
    const int32_t side = hasTarget && enemyTarget ? (ex - px >= 0 ? 1 : -1) : 0;

    // 8. Manual steering.
    if (mm->PlayerOperationOk() && NoOpWaitCount == 0) {
        m_KeypadX = 0;
        if (!autoSteer) {
            m_KeypadY = 0;
            // The lane part is held in hx because the depth part on the next line still needs the
            // unrotated h.
            const float hx = SteerInputScale.x * h * SteerInputRotateX.x;
            z = SteerInputScale.z * h * SteerInputRotateZ.x;
            h = hx;
        }
    }

    // 9. Boss and wall attack checks.
    const float cb = CheckAgainstBoss(h);
    const bool wa = UpdateWallAttackSkill(h);
    // From here on the lane uses `a`. Once the battle is decided it is 0, while the wind,
    // LaneFieldAdd and the depth input still act.
    const float a = CheckAttackOk() ? h : 0.0f;

    // 10. Attack decision.
    if (mm->m_AutoAttack && CheckAttackOk()) {
        if (!wa && !m_ForceSlide && m_ForceSlideWait == 0 && get_ParalyzeCount() <= 0) {
            bool autoFlag[2] = {false, false};
            if (!mm->IsJumping() && !mm->IsSliding() && cMakeMap::m_IsAutoPlay)
                for (int32_t i = 0; i < 2; ++i)
                    autoFlag[i] = AutoFlag(*mm, i);
            const bool wantLeft = mm->m_LockOnNums[0] >= 1 && (a < -0.1f || side == -1 || autoFlag[0]);
            const bool wantRight = mm->m_LockOnNums[1] >= 1 && (a > 0.1f || side == 1 || autoFlag[1]);
            const int32_t attackCount = m_PlayerBehaviour != nullptr ? m_PlayerBehaviour->m_AttackCount : 0;
            // A count of 0 starts a new attack, and left wins when both sides are wanted. A
            // running attack stays on its side while that side has a lock-on and changes over when
            // only the other side is wanted.
            if (attackCount == 0) {
                const int32_t s = wantLeft ? -1 : wantRight ? 1 : 0;
                m_AttackSide = s;
                if (s != 0) {
                    m_Attack = s;
                    PrintfConsoleTrace("cChasePlayer: sword attack %s\n", s < 0 ? "left" : "right");
                    if (enemyTarget) {
                        // Lined up beside the tapped enemy already: no dash.
                    } else if (TappedFloor) {
                        // The dash ends at the tapped point or after ATTACK_LANE, whichever is
                        // nearer. A tap closer than TAP_ROOM_X2 is used up by the dash, so
                        // auto-steer does not go on chasing it.
                        const float d = s < 0 ? px - TapX : TapX - px;
                        LaneAdd = float(s) * std::min(ATTACK_LANE, d);
                        if (d < TAP_ROOM_X2)
                            TappedFloor = false;
                    } else if (const Ref<Tovrin1::Chase::cChaseEnemy>& near = mm->m_NearEnemy[s < 0 ? 0 : 1];
                               near != nullptr) {
                        const float reach =
                            (EnemyRadius2D(*near) + PLAYER_RADIUS) * COLLISION_SCALE / cMakeMap::GetLaneSize();
                        // The distance left between the two bodies, in lanes. Bodies that already
                        // touch would give a negative gap, which is raised to 0 so that the rider
                        // does not dash backwards.
                        const float d = std::max(s < 0 ? px - near->m_X - reach : near->m_X - px - reach, 0.0f);
                        LaneAdd = float(s) * std::min(ATTACK_LANE, d);
                    } else {
                        LaneAdd = float(s) * ATTACK_LANE;
                    }
                }
            } else if (m_AttackSide > 0) {
                if (mm->m_LockOnNums[1] >= 1)
                    m_Attack = 1;
                else if (wantLeft)
                    m_Attack = -1;
            } else if (m_AttackSide < 0) {
                if (mm->m_LockOnNums[0] >= 1)
                    m_Attack = -1;
                else if (wantRight)
                    m_Attack = 1;
            }
        }
    } else if (m_input != nullptr) {
        if (m_input->get_isLeftAttack()) {
            LaneAdd = -ATTACK_LANE;
            m_Attack = -1;
            PrintfConsoleTrace("cChasePlayer: sword attack left\n");
        } else if (m_input->get_isRightAttack()) {
            LaneAdd = ATTACK_LANE;
            m_Attack = 1;
            PrintfConsoleTrace("cChasePlayer: sword attack right\n");
        }
    }

    // 11, 12. No dash while wall-attacking; lane and depth targets from the body.
    if (m_WallAttacked)
        LaneAdd = 0;
    // LaneTarget and PlayerOffsetZTarget are read back from the 2D body, so they hold what the
    // physics allowed and not what the stick asked for. The body's y is the depth on the course.
    if (Collision2D != nullptr && !m_WallAttacked) {
        const Vector3 p = Collision2D->transform()->position();
        LaneTarget = p.x * SteerLaneScale;
        PlayerOffsetZTarget = p.y / cMakeMap::GetCollision2DScaleY() - cMakeMap::GetPlayerOffset();
    }

    // 13. Direction of the 2D body.
    if (LaneAdd == 0) {
        const float s = a + LaneFieldAdd;
        SteerInput = 0.2f * s;
        m_SteerZInput = z;
        float depthSpeed = z;
        // While ZposAdd is not 0, a blow sets the depth speed by its sign and the rider's own
        // depth input is ignored.
        if (ZposAdd != 0) {
            depthSpeed = ZposAdd > 0 ? BLOW_MOVE_SPEED : -BLOW_MOVE_SPEED;
            cMakeMap::ReduceTime(ZposAdd, BLOW_REDUCE_SCALE);
        }
        if (m_PlayerMove2D != nullptr) {
            m_PlayerMove2D->SetDirection(
                cMakeMap::GetLaneSize() * s * X_SPEED_RATE * Tovrin1_Debug::cDebugSetting::xMoveScale() * 0.2f +
                    WindX * WIND_SCALE_X,
                Z_SPEED_RATE * Tovrin1_Debug::cDebugSetting::zMoveScale() * depthSpeed + WindZ * WIND_SCALE_Z);
            m_PlayerMove2D->ForceUpdate();
        }
        // The field push lasts for one steering frame. During a dash this branch is not taken, so
        // the push waits until the dash is over.
        LaneFieldAdd = 0;
    } else {
        // The step is a share of what is left, so the dash slows as it ends. With cb at 1 and
        // ATTACK_MOVE_SPEED * dt at 0.1, LaneAdd goes 1, 0.9, 0.81, and is cut to 0 below 0.1.
        // Without that cut it would shrink without ending and block normal steering. A cb of 0
        // stops both the movement and the shrinking.
        const float step = cb * LaneAdd * ATTACK_MOVE_SPEED * dt;
        if (m_PlayerMove2D != nullptr)
            m_PlayerMove2D->SetDirection(cb * LaneAdd * ATTACK_MOVE_SPEED * 0.2f + WindX * WIND_SCALE_X,
                                         z * Z_SPEED_RATE + WindZ * WIND_SCALE_Z);
        LaneAdd -= step;
        if (std::fabs(LaneAdd) < 0.1f)
            LaneAdd = 0;
        SteerInput = step * ATTACK_BANK_RATE;
        m_SteerZInput = z;
    }

    // 14. Walls.
    WallHitCheck();

    // 15. Wheel smoke on a sharp change of bank.
    cMakeMap::ReduceTime(m_WheelSmokeWait, 1.0f);
    // SteerInputOld still holds the smoothed value of the earlier frames here. Smoothing it before
    // this test would hide the sharp change.
    if (std::fabs(SteerInput - SteerInputOld) > STEER_INPUT_GAP && !BigJumping && !mm->IsJumping() &&
        !mm->IsSliding() && m_WheelSmokeWait == 0) {
        if (mm->m_SettingAC != nullptr)
            mm->m_SettingAC->PlayAudio(System::String::FromUTF8(mm->SE_MAP_BIKE_SLIP));
        const Obj<TavroEngine::GameObject> smoke = GetEff_WheelSmoke_Move();
        if (smoke != nullptr && m_Player_hd_body != nullptr) {
            const Obj<TavroEngine::Transform> at = m_Player_hd_body->transform();
            const Obj<TavroEngine::GameObject> copy =
                TavroEngine::Object::Instantiate(smoke, at->position(), at->rotation());
            copy->transform()->set_parent(at);
        }
        m_WheelSmokeWait = 1.0f;
    }

    // 16, 17. Lane and depth follow.
    if (PushBike != 0 || LaneNow != LaneTarget) {
        LaneNow = LaneTarget;
        PushBike -= PushBike * PUSH_SPEED * dt;
        if (std::fabs(PushBike) < 0.01f)
            PushBike = 0;
    }
    // The side of the road the rider is on, said as it changes (a lane change's outcome, whatever steered it).
    if (const int32_t lane = mm->GetPlayerX() < -0.5f ? -1 : mm->GetPlayerX() > 0.5f ? 1 : 0; lane != m_LaneSaid) {
        m_LaneSaid = lane;
        PrintfConsoleTrace("cChasePlayer: lane %s\n", lane < 0 ? "left" : lane > 0 ? "right" : "middle");
    }
    if (PlayerOffsetZ != PlayerOffsetZTarget) {
        // The share closed grows with the gap. With dt * PLAYER_FOLLOW_RATEZ at 0.1, a gap of 5
        // shrinks to 2.5 and a gap of 1 to 0.9. The upper limit of 1 keeps a long frame from
        // passing the target.
        const float t =
            std::clamp(dt * PLAYER_FOLLOW_RATEZ * std::fabs(PlayerOffsetZ - PlayerOffsetZTarget), 0.0f, 1.0f);
        PlayerOffsetZ += (PlayerOffsetZTarget - PlayerOffsetZ) * t;
    }

    // 18, 19. Steer smoothing; no bank command while a jump or slide winds up.
    cMakeMap::ApproximateValue(SteerInputOld, SteerInput, SteerInput != 0 ? STEER_UP_SPEED : STEER_DOWN_SPEED);
    // Zeroed after SteerInputOld has taken the value, so `Steer` levels out while the smoke test
    // keeps following the real input.
    if (JumpCountWait1 > 0 || SlideCountWait1 > 0)
        SteerInput = 0;

    // 20, 21. Curve and steer follow.
    int32_t n = cMakeMap::get_animIdx();
    if (n <= 0)
        n = mm->GetMapNum();
    int32_t kind = 0;
    // Part numbers start at 1, so n - 1 is the index. Anything outside the list counts as
    // straight.
    if (n >= 1 && size_t(n - 1) < cMakeMap::m_PartsIdx.size())
        kind = cMakeMap::m_PartsIdx[size_t(n - 1)];
    // The step is per call and not scaled by dt: from 0 to a full curve takes about ten calls.
    CurveSteer = StepToward(CurveSteer, kind == 3 ? 1.0f : kind == 2 ? -1.0f : 0.0f, 0.1f);
    Steer = StepToward(Steer, SteerInput, 0.1f);
    return distance;
}

void cChasePlayer::UpdatePlayer(float speed) {
    ++m_UpdateCount;
    const float dt = TavroEngine::Time::deltaTime();
    if (BarrierWaitCount > 0)
        cMakeMap::ReduceTime(BarrierWaitCount, 1.0f);
    if (SlipWaitCount > 0) {
        cMakeMap::ReduceTime(SlipWaitCount, 1.0f);
        // Tested inside the branch for a running count, so the sound is stopped once, in the frame
        // where the count reaches exactly 0.
        if (SlipWaitCount == 0)
            StopSe_BikeSlip();
    }
    if (DamageWaitCount > 0) {
        // The sine has a period of 2 pi / 60.475, about 0.104 s, so the bike is hidden and shown
        // for about 0.05 s each. A 2 s damage count gives roughly 19 blinks.
        SetBikeVisible(std::sin(DamageWaitCount * 60.475f) >= 0);
        cMakeMap::ReduceTime(DamageWaitCount, 1.0f);
        if (DamageWaitCount == 0)
            m_NoDamaged = false;
    } else if (!m_BikeVisible) {
        // The last blink can end on the hidden half, so the first frame after the count brings the
        // bike back.
        SetBikeVisible(true);
    }
    if (InvincibleCount > 0)
        cMakeMap::ReduceTime(InvincibleCount, 1.0f);
    // The counterpart of the set_enable(false) in CollisionCheckPlayerFence: input comes back when
    // the no-operation count runs out.
    if (cMakeMap::ReduceTime(NoOpWaitCount, 1.0f)) {
        if (m_input != nullptr)
            m_input->set_enable(true);
        m_NoDamaged = false;
    }
    if (m_BikeSePlayer != nullptr) {
        if (m_MakeMap != nullptr && m_MakeMap->IsRaceStatClosing()) {
            if (!m_SeEnd) {
                m_BikeSePlayer->Stop();
                m_SeEnd = true;
            }
        } else if (BikeSeCount < BIKE_SE_COUNT_MAX) {
            BikeSeCount += dt;
            // The pitch climbs in a straight line from BIKE_SE_PITCH_MIN by BIKE_SE_PITCH_ADD over
            // BIKE_SE_COUNT_MAX seconds. A crash sets BikeSeCount back to 0, so the engine revs up
            // again from the bottom.
            m_BikeSePlayer->set_pitch(BikeSeCount * BIKE_SE_PITCH_ADD / BIKE_SE_COUNT_MAX + BIKE_SE_PITCH_MIN);
        }
    }
    const TavroEngine::Quaternion spin = TavroEngine::Quaternion::Euler(m_TireAngle, 0, 0);
    if (m_BikeFrontTire != nullptr)
        m_BikeFrontTire->transform()->set_localRotation(spin);
    if (m_BikeRearTire != nullptr)
        m_BikeRearTire->transform()->set_localRotation(spin);
    // Distance over radius gives radians, which are then turned into degrees. Speed 1 on a radius
    // of 0.5 adds 0.2 / 0.5 = 0.4 radians, about 22.9 degrees. The new angle is shown in the next
    // frame.
    m_TireAngle += speed * RADIAN2DEGREE * 0.2f / TireRadius;
    if (m_TireAngle >= 360.0f)
        m_TireAngle -= 360.0f;
    UpdateSwordSignal();
    UpdateSpeedSignal();
    // The null test on the object lets this run each frame yet create one copy.
    if (m_BarricadeBreakSkill && m_BarricadeBreakObj == nullptr && m_BarricadeBreak_00_Org != nullptr &&
        m_BarricadeBreakAttach != nullptr) {
        const Obj<TavroEngine::Transform> at = m_BarricadeBreakAttach->transform();
        m_BarricadeBreakObj = TavroEngine::Object::Instantiate(m_BarricadeBreak_00_Org, at->position(), at->rotation());
        m_BarricadeBreakObj->transform()->set_parent(at);
    }
    // These two are reduced directly and can end slightly below 0, so test them with > 0 and not
    // with == 0.
    if (m_BossBarrierCount > 0)
        m_BossBarrierCount -= dt;
    if (m_BossMBarrierCount > 0)
        m_BossMBarrierCount -= dt;
}
