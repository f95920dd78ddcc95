// Jumps, slides, the fence and wall collision pass and the damage reactions of the player.

#include "game/chase/player/cChasePlayer.h"

#include "engine/audio/api/Audio.h"
#include "engine/core/log/Log.h"
#include "engine/render/api/CameraApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/Matrix4x4.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/Vector2.h"
#include "engine/script/api/YieldInstruction.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/cChaseDamage.h"
#include "game/chase/runtime/cChaseInput.h"
#include "game/chase/runtime/cChaseInterpolate.h"
#include "game/chase/runtime/cChaseRaceView.h"
#include "game/chase/runtime/cChaseSe.h"
#include "game/chase/runtime/cChaseShadow.h"
#include "game/chase/runtime/mbChasePool.h"
#include "game/chase/stage/cChaseAutoKill.h"
#include "game/chase/stage/cChaseCamera.h"
#include "game/chase/stage/cFloorInfo.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/model/cBattleParam.h"

#include <algorithm>
#include <cmath>

namespace {

using TavroEngine::GameObject;
using TavroEngine::Vector3;

// A copy of `prefab` at `at`'s position and rotation, parented to it; null without either.
Obj<TavroEngine::GameObject> AttachCopy(const Obj<TavroEngine::GameObject>& prefab,
                                        const Obj<TavroEngine::GameObject>& at) {
    // Callers pass effect getters and body parts straight in, so a missing one means no effect and
    // a null result.
    if (prefab == nullptr || at == nullptr)
        return nullptr;
    const Obj<TavroEngine::Transform> t = at->transform();
    const Obj<TavroEngine::GameObject> copy = TavroEngine::Object::Instantiate(prefab, t->position(), t->rotation());
    copy->transform()->set_parent(t);
    return copy;
}

void DestroyAndClear(Obj<TavroEngine::GameObject>& obj) {
    if (obj != nullptr)
        TavroEngine::Object::Destroy(obj);
    // The argument is the caller's own field, so clearing it here makes a second call harmless and
    // lets the caller test for null.
    obj = nullptr;
}

void PlayBike(const cMakeMap* mm, cMakeMap::eACIDbike id) {
    if (mm != nullptr)
        cChaseSe::PlayOneShot(mm->GetBikeAC(id));
}

bool Named(const Obj<TavroEngine::GameObject>& obj, const char* name) {
    // The whole name has to match, and a null object matches nothing.
    return obj != nullptr && obj->name() == System::String(name);
}

// The eased camera writes of the reactions and the air-speed zoom.
struct CameraEase {
    cChasePlayer::EaseCurve ease;
    float d1, d2, y1, y2, fov1, fov2;
    void Apply(cChaseCamera& cc, float rate, bool height) const {
        // Start and change are passed, not start and end, so rate 1 lands on d2. With `height`
        // false, CameraYOld is left to UpdateCameraY, as IEAirSpeedAction needs.
        cc.CameraDistanceOld = ease(d1, d2 - d1, rate, 1);
        if (height)
            cc.CameraYOld = ease(y1, y2 - y1, rate, 1);
        cc.CameraFovOld = ease(fov1, fov2 - fov1, rate, 1);
    }
};

} // namespace

// ---- Jumps.

void cChasePlayer::UpdatePlayerJump(float v) {
    cMakeMap* mm = m_MakeMap.Get();
    if (Collision2D != nullptr)
        Collision2D->set_layer(m_PlayerBehaviour != nullptr && m_PlayerBehaviour->IsJumpStart() ? 19 : 18);
    cMakeMap::ReduceTime(m_AfterJumpCount, 1.0f);
    // During a big jump none of these counts moves. JumpCountWait1 therefore stays above 0 until
    // the "JumpEnd" branch in CollisionCheckPlayerFence lets it run out.
    if (!BigJumping) {
        bool tookOff = false;
        // A jump can start from the ground, or again during the rise once the 0.5 s prohibition is
        // over. The latched input also has to wait for JumpCountWait2; a direct v or a reserved
        // jump does not.
        const bool request = (JumpCountWait1 == 0 || JumpProhibitedTime == 0) &&
                             ((InputJump && JumpCountWait2 == 0) || v > 0.1f || m_ReserveJump);
        // A request too soon after the last jump is stored and not lost. It is carried out in the
        // first frame where m_AfterJumpCount is 0 and a jump may start.
        if (request && m_AfterJumpCount > 0) {
            m_ReserveJump = true;
            InputJump = false;
        } else if (request) {
            m_ReserveJump = false;
            InputJump = false;
            if (JumpCountWait1 == 0) {
                JumpCountWait1 = JUMP_WAIT_TIME1;
                PrintfConsoleTrace("cChasePlayer: jump\n");
                PlayBike(mm, cMakeMap::eACIDbike::SE_BIKE_JUMP);
                DestroyAndClear(m_Effect01);
                m_Effect01 = AttachCopy(GetEff_AfterFire_Jump_Demo(), m_Player_hd_body);
            } else {
                // A request while the rise is still running is no second take-off: it opens the
                // jump attack time and leaves JumpCountWait1 as it is.
                m_JumpAttackTime = JUMP_ATTACK_TIME;
            }
            // Marks the rider as off the ground. It stays at 1 until Landing finds the body low
            // enough, and both the fence pass and the super jump test rely on it.
            JumpCountHeight = 1.0f;
            JumpProhibitedTime = 0.5f;
            // A jump cancels a running slide completely, its sound and effects as well as both of
            // its counts, so a new slide can be asked for right away.
            StopBikeSlide();
            SlideCountWait1 = 0;
            SlideProhibitedTime = 0;
            tookOff = true;
        }
        // The rise is not counted down on the frame of a request.
        if (!tookOff && cMakeMap::ReduceTime(JumpCountWait1, 1.0f)) {
            JumpCountWait2 = AFTER_JUMP_WAIT;
            m_AfterJumpCount = AFTER_JUMP_WAIT;
            DestroyAndClear(m_Effect01);
        }
        cMakeMap::ReduceTime(m_JumpAttackTime, 1.0f);
        cMakeMap::ReduceTime(JumpProhibitedTime, 1.0f);
        cMakeMap::ReduceTime(JumpCountWait2, 1.0f);
    }
    // Repeated each frame after the rise has run out, until the body has come down far enough for
    // Landing to clear JumpCountHeight.
    if (JumpCountHeight > 0 && JumpCountWait1 == 0)
        Landing();
}

void cChasePlayer::Landing() {
    if (m_Player_body != nullptr && m_Bike != nullptr) {
        // The height of the body above the bike, so the test also works on a sloping road.
        const float h = m_Player_body->transform()->position().y - m_Bike->transform()->position().y;
        if (h < m_LandingHeight) {
            PlayBike(m_MakeMap.Get(), cMakeMap::eACIDbike::SE_BIKE_LANDING);
            AttachCopy(GetEff_Jump_out_Demo_00(), m_Player_body);
            JumpCountHeight = 0;
        }
    }
    // True when UpdatePlayerSlide calls this to break off a rise. The call from UpdatePlayerJump
    // comes with the count at 0 and skips this part.
    if (JumpCountWait1 > 0) {
        JumpCountWait1 = 0;
        StartCoroutine(LandingCamera());
    }
}

float cChasePlayer::ApproximateValue(float val, float target, float step) {
    // cMakeMap's version changes its argument in place. Here that is the local copy, which is
    // returned, so the caller's value stays as it was.
    cMakeMap::ApproximateValue(val, target, step);
    return val;
}

IEnumerator cChasePlayer::LandingCamera() {
    float waitCount = 0.5f;
    while (waitCount > 0) {
        waitCount -= TavroEngine::Time::deltaTime();
        if (m_CC != nullptr && m_Player_body != nullptr && m_Bike != nullptr) {
            // How far the body is above its normal height over the bike. Adding it to the target
            // makes the camera sink together with the rider for half a second.
            const float yofs =
                m_Player_body->transform()->position().y - (m_Bike->transform()->position().y + JumpYOrg);
            m_CC->CameraYOld = ApproximateValue(m_CC->CameraYOld, m_CC->CameraY + yofs, 0.3f);
        }
        co_yield nullptr;
    }
}

IEnumerator cChasePlayer::BigJumpActionIE() {
    // Ramp positions along the piece and the camera keys: 0-3 the big jump, 4-7 the super jump.
    static constexpr float kZ[6] = {85, 108, 172, 184, 210, 222};
    static constexpr float kDistance[8] = {0.4f, 0.5f, 0.55f, 0.6f, 0.2f, 1.0f, 0.8f, 0.6f};
    static constexpr float kPitch[8] = {20, -15, -11, -7, 25, 20, 15, 10};
    // WallHitCheck keeps the wall sound and sparks off while this is set.
    BigJumpAction = true;
    cMakeMap* mm = m_MakeMap.Get();
    if (mm == nullptr || m_CC == nullptr) {
        BigJumpAction = false;
        co_return;
    }
    // The road part the ramp belongs to is the one under the bike when the jump starts; the keys are measured along
    // it for the whole jump, however far the course moves on.
    const Obj<TavroEngine::GameObject> trueCamera = cMakeMap::GetTrueCamera();
    const Obj<TavroEngine::Camera> camera =
        trueCamera != nullptr ? trueCamera->GetComponent<TavroEngine::Camera>() : Obj<TavroEngine::Camera>();
    // The same fallback as in UpdatePlayerAction: without an animation index, the map number is
    // used. If neither points to a loaded part, baseTrans is null and the loop below leaves the
    // camera as it is.
    const int32_t n = cMakeMap::get_animIdx() > 0 ? cMakeMap::get_animIdx() : mm->GetMapNum();
    const Obj<TavroEngine::GameObject> part =
        n >= 1 && size_t(n - 1) < mm->GetMaps().size() ? mm->GetMaps()[size_t(n - 1)] : Obj<TavroEngine::GameObject>();
    const Obj<TavroEngine::Transform> baseTrans = part != nullptr ? part->transform() : Obj<TavroEngine::Transform>();
    const float distanceOld = m_CC->CameraDistanceOld;
    const float yOld = m_CC->CameraYOld;
    const float pitchOld = m_CC->CameraPitchOld;
    // The first entry is the present height, so a plain big jump keeps its height over the first
    // stretch; `fov` starts with the present field of view in the same way. A super jump starts at
    // entry 4 and goes to -1.0 and 110 there.
    const float y[8] = {yOld, 1.0f, 1.2f, 1.3f, -1.0f, 1.4f, 1.3f, 1.3f};
    const float fov[8] = {m_CC->CameraFovOld, 90, 92, 110, 110, 98, 96, 110};
    // Read once, so SuperJumping has to be set before this coroutine is started.
    const int32_t idx = SuperJumping ? 4 : 0;
    StopBikeSlide();
    // Runs until the "JumpEnd" branch clears BigJumping. Callers set that flag before starting the
    // coroutine, or the loop could end at once.
    while (BigJumping) {
        const Obj<TavroEngine::GameObject> base = mm->GetPlayerBase(0);
        if (baseTrans != nullptr && base != nullptr) {
            // The distance travelled along the part. The sign is turned because the bike moves
            // against the part's forward axis.
            const float z = -Vector3::Dot(base->transform()->position() - baseTrans->position(), baseTrans->forward());
            // At z = 140 the second stretch, 108 to 172, applies and r is 32 / 64 = 0.5. In a big
            // jump the distance is then halfway from 0.4 to 0.5, which is 0.45, and the pitch
            // halfway from 20 to -15, which is 2.5. Before 85 and from 222 on nothing is written.
            for (int32_t hit = 0; hit < 5; ++hit) {
                if (!(kZ[hit] <= z && z < kZ[hit + 1]))
                    continue;
                const float r = (z - kZ[hit]) / (kZ[hit + 1] - kZ[hit]);
                float d0, d1, p0, p1, y0, y1, f0, f1;
                // The camera's own field of view (its placement's value), which the jump does not write.
                const float fovNow = m_CC->CameraFovOld;
                if (hit == 0) {
                    d0 = distanceOld, d1 = kDistance[idx], p0 = pitchOld, p1 = kPitch[idx], y0 = yOld, y1 = y[idx];
                    f0 = fovNow, f1 = fov[idx];
                    // The shadow fades out over the first stretch and comes back over the last,
                    // reaching the stored rates again at its end.
                    SetShadowRate(TavroEngine::Mathf::Lerp(m_BikeShadowRate0, 0, r),
                                  TavroEngine::Mathf::Lerp(m_BikeShadowRate1, 0, r));
                } else if (hit == 4) {
                    d0 = kDistance[idx + 3], d1 = distanceOld, p0 = kPitch[idx + 3], p1 = pitchOld;
                    y0 = y[idx + 3], y1 = yOld, f0 = fov[idx + 3], f1 = fovNow;
                    SetShadowRate(m_BikeShadowRate0 * r, r * m_BikeShadowRate1);
                } else {
                    const int32_t a = idx + hit - 1, b = idx + hit;
                    d0 = kDistance[a], d1 = kDistance[b], p0 = kPitch[a], p1 = kPitch[b], y0 = y[a], y1 = y[b];
                    f0 = fov[a], f1 = fov[b];
                }
                m_CC->CameraDistanceOld = TavroEngine::Mathf::Lerp(d0, d1, r);
                m_CC->CameraPitchOld = TavroEngine::Mathf::Lerp(p0, p1, r);
                m_CC->CameraYOld = TavroEngine::Mathf::Lerp(y0, y1, r);
                if (camera != nullptr)
                    camera->set_fieldOfView(TavroEngine::Mathf::Lerp(f0, f1, r));
                break;
            }
        }
        co_yield nullptr;
    }
    BigJumpAction = false;
}

void cChasePlayer::SetShadowRate(float rate0, float rate1) {
    if (m_Bike == nullptr)
        return;
    // Applies to each shadow found under the bike; the two rates are the lower and upper ends.
    if (const auto shadows = m_Bike->GetComponentsInChildren<cChaseShadow>(true); shadows != nullptr)
        for (int32_t i = 0; i < shadows->Length(); ++i) {
            (*shadows)[i]->m_RateYmin = rate0;
            (*shadows)[i]->m_RateYmax = rate1;
        }
}

IEnumerator cChasePlayer::IEAirSpeedAction() {
    m_AirSpeedAction = true;
    // The level is used as level - 1 into tables of three, so it is kept between 1 and 3 whatever
    // m_SpeedLevel holds.
    const int32_t level = std::clamp(m_SpeedLevel, 1, 3);
    if (m_MakeMap != nullptr && m_Bike != nullptr)
        cChaseSe::PlayAtObj(m_Bike, m_MakeMap->GetAC(cMakeMap::eACID::SE_BIKE_BOOST), false, false);
    const Obj<mbChasePool> pool = mbChasePool::instance();
    // The effect came from the pool and goes back there. It is released before a new one is taken,
    // so a repeated boost does not leave two running.
    if (m_AirSpeedLoop != nullptr && pool != nullptr)
        pool->ReleaseGameObject(m_AirSpeedLoop);
    m_AirSpeedLoop = nullptr;
    const Obj<TavroEngine::GameObject> stand = cChaseCamera::get_StandCamera();
    if (pool != nullptr && m_AirSpeed_Org[1][size_t(level - 1)] != nullptr && stand != nullptr) {
        m_AirSpeedLoop = pool->GetGameObject(m_AirSpeed_Org[1][size_t(level - 1)], TavroEngine::Vector2(0, 0),
                                             TavroEngine::Quaternion::identity());
        if (m_AirSpeedLoop != nullptr) {
            m_AirSpeedLoop->transform()->set_parent(stand->transform()->parent());
            // Set after the parent is assigned, so that these values are relative to the camera
            // stand.
            m_AirSpeedLoop->transform()->set_localPosition(Vector3());
            m_AirSpeedLoop->transform()->set_localRotation(TavroEngine::Quaternion::identity());
            m_AirSpeedLoop->transform()->set_localScale(Vector3(1, 1, 1));
        }
    }
    float time1 = 0.5f, time2 = 0;
    if (m_CC != nullptr) {
        CameraEase e{EaseOf(), m_CC->CameraDistanceOld, m_AirSpeedTable[0][level - 1], 0,
                     0,        m_CC->CameraFovOld,      m_AirSpeedTable[1][level - 1]};
        bool cut = false;
        while (time1 > 0) {
            // A good slide writes the same camera distance, so this move gives way at once and
            // also skips its return.
            if (GoodSliding) {
                cut = true;
                break;
            }
            time1 -= TavroEngine::Time::deltaTime();
            e.Apply(*m_CC, TavroEngine::Mathf::Clamp01((0.5f - time1) * 2), false);
            m_CC->UpdateCameraY();
            co_yield nullptr;
        }
        time2 = 3.0f;
        // The way back starts from the values reached and ends at the camera's own placement, over
        // 3 s.
        e = CameraEase{EaseOf(), m_CC->CameraDistanceOld, m_CC->CameraDistance, 0,
                       0,        m_CC->CameraFovOld,      m_CC->CameraFov};
        while (!cut && time2 > 0 && !GoodSliding) {
            time2 -= TavroEngine::Time::deltaTime();
            e.Apply(*m_CC, TavroEngine::Mathf::Clamp01((3.0f - time2) / 3.0f), false);
            m_CC->UpdateCameraY();
            co_yield nullptr;
        }
    }
    // A move that was cut short still keeps its flag up for 1.5 s in all. Cut 0.2 s into the zoom,
    // time1 is 0.3 and time2 is 3, so t is 0.2 and 1.3 s are waited. A full run has no time left
    // over and waits no more.
    if (time1 > 0 || time2 > 0) {
        const float t = (3.0f - time2) + (0.5f - time1);
        if (t < 1.5f)
            co_yield MakeRef<TavroEngine::WaitForSeconds>(1.5f - t);
    }
    m_AirSpeedAction = false;
}

// ---- Slides.

void cChasePlayer::UpdatePlayerSlide(float v) {
    cMakeMap::ReduceTime(m_AfterSlideCount, 1.0f);
    if (BigJumping)
        return;
    // A new slide can start when none is running, or over a running one once its 0.5 s prohibition
    // has passed.
    if (SlideCountWait1 == 0 || SlideProhibitedTime == 0) {
        const bool allowed = m_PlayerBehaviour == nullptr || m_PlayerBehaviour->GetEnableSlide();
        // A reserved slide goes ahead without asking GetEnableSlide again, because it was stored
        // from an earlier request.
        const bool request = (allowed && (InputSlide || v < -0.1f)) || m_ReserveSlide;
        if (request && m_AfterSlideCount > 0) {
            m_ReserveSlide = true;
            InputSlide = false;
        } else if (request) {
            m_ReserveSlide = false;
            // Set before SlidingAction is started, since both loops there run on this count.
            SlideCountWait1 = SLIDE_WAIT_TIME1;
            SlideProhibitedTime = 0.5f;
            PrintfConsoleTrace("cChasePlayer: slide\n");
            if (JumpCountWait1 > 0)
                Landing();
            StartCoroutine(SlidingAction());
            InputSlide = false;
            cMakeMap::ReduceTime(SlideProhibitedTime, 1.0f);
            return;
        }
    }
    // A forced slide stops counting down below 0.2 s, so it does not end by itself. When the force
    // is lifted, the remaining time runs out as usual.
    const float rate = m_ForceSlide && SlideCountWait1 < 0.2f ? 0.0f : 1.0f;
    // This is the end of the slide: the pause before the next one starts, the sound and effects
    // stop, and a burst is left behind that removes itself after 2.5 s.
    if (cMakeMap::ReduceTime(SlideCountWait1, rate)) {
        m_AfterSlideCount = AFTER_SLIDE_WAIT;
        if (m_Bike != nullptr)
            if (const Obj<TavroEngine::AudioSource> audio = m_Bike->GetComponent<TavroEngine::AudioSource>();
                audio != nullptr)
                audio->Stop();
        StopBikeSlide();
        if (const Obj<TavroEngine::GameObject> burst = AttachCopy(GetEff_Slide_01(), m_Player_hd_body);
            burst != nullptr)
            burst->AddComponent<cChaseAutoKill>()->m_KillTime = 2.5f;
    }
    cMakeMap::ReduceTime(SlideProhibitedTime, 1.0f);
}

IEnumerator cChasePlayer::SlidingAction() {
    // Waits until the count has fallen to 0.9, unless the behaviour has already chosen kind 1.
    while (SlideCountWait1 > 0.9f && (m_PlayerBehaviour == nullptr || m_PlayerBehaviour->m_SlideKind != 1))
        co_yield nullptr;
    while (SlideCountWait1 > 0) {
        if (m_PlayerBehaviour == nullptr) {
            co_yield nullptr;
            continue;
        }
        const int32_t kind = m_PlayerBehaviour->m_SlideKind;
        if (kind == 1) {
            PlaySe_BikeSpin();
            DestroyAndClear(m_Effect03);
            m_Effect03 = AttachCopy(GetEff_SlideSpin(), m_Player_bike001);
            // The coroutine ends here, but the effect stays. StopBikeSlide removes it when the
            // slide ends or a jump cancels it.
            co_return;
        }
        if (kind == 0) {
            PlaySe_BikeSlide();
            DestroyAndClear(m_Effect03);
            const Obj<TavroEngine::GameObject> spray = GetEff_Slide_00();
            const Obj<TavroEngine::GameObject> marks = GetEff_Wheelmark_00();
            // Without all four objects neither the spray nor the wheel marks are made, though the
            // slide sound is already playing.
            if (spray == nullptr || marks == nullptr || m_Player_bike001 == nullptr || m_Player_hd_body == nullptr)
                co_return;
            m_Effect03 = AttachCopy(spray, m_Player_bike001);
            m_Eff_Wheelmark = AttachCopy(marks, m_Player_hd_body);
            co_return;
        }
        co_yield nullptr;
        // Kind -1 waits one more frame before it is looked at again.
        if (kind == -1)
            co_yield nullptr;
    }
}

void cChasePlayer::StopBikeSlide() {
    // Each step tolerates having nothing to stop, so the jump, the end of a slide and the big jump
    // can all call this freely.
    StopSe_BikeSlide();
    DestroyAndClear(m_Effect03);
    DestroyAndClear(m_Eff_Wheelmark);
}

// ---- Walls and fences.

void cChasePlayer::WallHitCheck() {
    cMakeMap* mm = m_MakeMap.Get();
    // In the air there is no contact with the wall, so a sound still running from before the
    // take-off is stopped as well.
    if ((mm != nullptr && mm->IsJumping()) || JumpCountWait2 > 0 || BigJumpAction) {
        StopSe_BikeWallHit();
        return;
    }
    const bool right = LaneNow >= 6.7f, left = LaneNow <= -6.7f;
    if (right || left)
        PlaySe_BikeWallHit();
    else
        StopSe_BikeWallHit();
    // The sound follows the contact from frame to frame, but the sparks wait for m_WallHitCount.
    // WallHitAction holds it at 1 for 0.5 s, so a long scrape gives one burst per half second.
    if (m_WallHitCount != 0 || !(right || left))
        return;
    AttachCopy(right ? GetEff_WallSlideHit_R_00() : GetEff_WallSlideHit_L_00(), m_Player_hd_body);
    StartCoroutine(WallHitAction());
}

IEnumerator cChasePlayer::WallHitAction() {
    m_WallHitCount = 1.0f;
    for (float wait = 0.5f; wait > 0; wait -= TavroEngine::Time::deltaTime())
        co_yield nullptr;
    m_WallHitCount = 0;
}

void cChasePlayer::EscapePlayer(const Obj<cChaseCollision>& cc, const Vector3& pos1, const Vector3& dir1) {
    if (cc == nullptr || cc->m_OtherObject == nullptr)
        return;
    float best = 10000.0f;
    bool found = false;
    float target = 0;
    const auto points = cc->m_OtherObject->GetComponentsInChildren<TavroEngine::Transform>(true);
    for (int32_t i = 0; points != nullptr && i < points->Length(); ++i) {
        const Obj<TavroEngine::Transform>& t = (*points)[i];
        const std::string name = t->gameObject()->name().ToUTF8();
        // The obstacle marks its ways out with children whose names begin with "escape"; the
        // others are passed over.
        if (name.size() < 6 || name.compare(0, 6, "escape") != 0)
            continue;
        // The point's sideways offset from the course position, divided by 1.3. An offset of 2.6
        // becomes 2.0, which can be compared with LaneNow.
        const float h = Vector3::Dot(t->position() - pos1, dir1) * 0.7692308f;
        if (h <= -4.99f || h >= 4.99f)
            continue;
        // The nearest way out to the rider's present lane wins, and on a tie the first one found.
        if (std::fabs(h - LaneNow) < best) {
            best = std::fabs(h - LaneNow);
            target = h;
            found = true;
        }
    }
    if (found)
        LaneAdd += (target - LaneNow) * (cMakeMap::GetLaneSize() / ATTACK_MOVE_SPEED);
}

void cChasePlayer::CollisionCheckPlayerFence(float ctime) {
    cMakeMap* mm = m_MakeMap.Get();
    // Counted down before any return, so the time also passes in frames without a hit. It is
    // stopped at exactly 0 because the code below compares it with 0.
    if (m_SturdyWait > 0)
        m_SturdyWait = std::max(0.0f, m_SturdyWait - TavroEngine::Time::deltaTime());
    if (mm == nullptr)
        return;
    auto& hits = mm->GetPlayerFenceHit();
    auto& outs = mm->GetPlayerFenceOut();
    if (hits.empty() && outs.empty())
        return;
    Vector3 pos, side;
    if (!hits.empty()) {
        cFloorInfo fi;
        TavroEngine::Matrix4x4 m = TavroEngine::Matrix4x4::identity();
        Vector3 angle;
        const Vector3 p = mm->CalcObjectTrans(fi, m, angle, mm->GetPlayerZ(), ctime, mm->get_PlayerCourse(), 0.0f);
        pos = m.MultiplyPoint(p);
        // A second point, one step to the side of the first, goes through the same matrix.
        // Subtracting them leaves a pure direction: a course direction of (0, 0, 1) steps by (1,
        // 0, 0).
        side = m.MultiplyPoint(Vector3(p.x + fi.direction.z, p.y, p.z - fi.direction.x)) - pos;
    }
    auto collisionOf = [](const Obj<TavroEngine::GameObject>& entry) {
        // Entries can be null, because the step below clears some of them in the list itself.
        return entry != nullptr ? entry->GetComponent<cChaseCollision>() : Obj<cChaseCollision>();
    };

    // A clean jump over a fence puts its damaging neighbour to sleep.
    if (DamageWaitCount == 0 && JumpCountWait1 > 0) {
        for (Obj<TavroEngine::GameObject>& entry : hits) {
            const Obj<cChaseCollision> cc = collisionOf(entry);
            if (cc == nullptr || !Named(cc->m_OtherObject, "GoodFence"))
                continue;
            // The fence's own collision is excluded, so what is found is the first other one under
            // the same parent.
            const Obj<cChaseCollision> own = cc->m_OtherObject->GetComponentInChildren<cChaseCollision>();
            Obj<cChaseCollision> sibling;
            if (const Obj<TavroEngine::Transform> parent = cc->m_OtherObject->transform()->parent(); parent != nullptr)
                if (const auto all = parent->gameObject()->GetComponentsInChildren<cChaseCollision>(true);
                    all != nullptr)
                    for (int32_t i = 0; i < all->Length() && sibling == nullptr; ++i)
                        if ((*all)[i] != own)
                            sibling = (*all)[i];
            if (sibling != nullptr && !sibling->m_Idle) {
                // The entry is a reference into the hit list, so clearing it hides this hit from
                // the walk below. The idle neighbour is skipped there through its m_Idle flag.
                entry = nullptr;
                sibling->SetIdle(1.0f);
            }
            break;
        }
    }

    // The walk: at most one damaging hit per pass.
    Obj<cChaseCollision> damaging;
    Obj<cChaseAttackInfo> damagingAttack; // the attack of the crash taken, when it had one
    bool fenceKind = false, spinOut = false;
    for (const Obj<TavroEngine::GameObject>& entry : hits) {
        const Obj<cChaseCollision> cc = collisionOf(entry);
        if (cc == nullptr || cc->m_OtherObject == nullptr)
            continue;
        const Obj<TavroEngine::GameObject> other = cc->m_OtherObject;
        const bool upper = Named(entry, "bikecollisionU"), lower = Named(entry, "bikecollisionD"),
                   front = Named(entry, "bikecollisionF");
        // While sliding, the upper and front parts of the bike hit nothing that hurts. The lower
        // part is still checked.
        if (SlideCountWait1 > 0) {
            if (upper) {
                // Only outside a good slide and the damage lock: a gate touched while hurt neither slides nor
                // lifts the lock.
                if (Named(other, "GoodWall") && !GoodSliding && DamageWaitCount == 0)
                    StartCoroutine(GoodSlidingAction(0, nullptr));
                continue;
            }
            if (front || Named(other, "NiceFence"))
                continue;
        }
        const Obj<cChaseCollision> otherCc = other->GetComponent<cChaseCollision>();
        // Good walls and good fences bring rewards and are not obstacles, so they do no damage.
        if (Named(other, "GoodWall") || Named(other, "GoodFence") || (otherCc != nullptr && otherCc->m_Idle))
            continue;
        if (lower || upper) {
            if (BigJumping && Named(other, "JumpEnd")) {
                BigJumping = false;
                SuperJumping = false;
                // A tiny rest, not 0, lets the countdown in UpdatePlayerJump run out normally,
                // which sets the waits after the jump and leads on to Landing.
                JumpCountWait1 = 0.01f;
                continue;
            }
            // Touching the ramp while already off the ground gives the super jump. A rider on the
            // ground gets the plain big jump later, on leaving the ramp, in the last loop of this
            // method.
            if (!BigJumping && Named(other, "JumpStart") && JumpCountHeight == 1.0f) {
                // Both flags have to be set before the coroutine starts: it picks its camera keys
                // by SuperJumping and runs as long as BigJumping holds.
                SuperJumping = true;
                BigJumping = true;
                StartCoroutine(BigJumpActionIE());
                JumpCountWait1 = JUMP_WAIT_TIME1;
                continue;
            }
        }
        if (Named(other, "JumpStart") || Named(other, "JumpEnd") || BigJumping)
            continue;
        // A jumping rider clears obstacles with the lower and front parts, but the upper part can
        // still hit something.
        if (JumpCountHeight > 0 && (lower || front))
            continue;
        if (!CheckAttackOk() || mm->get_PlayerInvincible() || DamageWaitCount > 0 || InvincibleCount > 0)
            continue;
        const Obj<cChaseID> id = cChaseID::GetComponent(other->transform());
        const int32_t kind = id != nullptr ? id->m_Kind : 0;
        if ((kind == 14 || kind == 15) && m_BarricadeBreakSkill) {
            // For STURDY_WAIT after a break, further barricades of these kinds are passed through
            // without an effect and without damage.
            if (m_SturdyWait != 0)
                continue;
            if (kind == 14) {
                if (m_BarricadeBreakHit_00_Org != nullptr && m_Bike != nullptr)
                    TavroEngine::Object::Instantiate(m_BarricadeBreakHit_00_Org, cc->m_ContactPos,
                                                     m_Bike->transform()->rotation())
                        ->transform()
                        ->set_parent(m_Bike->transform());
            } else if (m_BarricadeBreakHit_00_Org != nullptr && m_Bike != nullptr) {
                const Vector3 local = m_Bike->transform()->InverseTransformPoint(cc->m_ContactPos);
                for (int32_t j = 0; j < 3; ++j) {
                    const Obj<TavroEngine::GameObject> copy =
                        TavroEngine::Object::Instantiate(m_BarricadeBreakHit_00_Org);
                    copy->transform()->set_parent(m_Bike->transform());
                    // Three copies are set 3 apart, at -3, 0 and 3. The term with the player's
                    // lane shifts the row back towards the middle: at lane 1 it moves by -1.3.
                    copy->transform()->set_localPosition(
                        Vector3(local.x - 1.3f * mm->GetPlayerX() + float(j - 1) * 3.0f, local.y, local.z));
                }
            }
            PlayBike(mm, cMakeMap::eACIDbike::SE_CRASH_BLOCK);
            cChaseSe::PlayOneShot(mm->GetAC(cMakeMap::eACID::SE_BARRICADE_BREAK));
            m_SturdyWait = STURDY_WAIT;
            other->SetActive(false);
            continue;
        }
        // These kinds break with or without the skill. Without it the code goes on to the damage
        // below, so the rider breaks through and is hurt too.
        if (kind == 19 || kind == 473) {
            if (m_BarricadeBreakHit_02_Org != nullptr && m_Bike != nullptr)
                TavroEngine::Object::Instantiate(m_BarricadeBreakHit_02_Org, cc->m_ContactPos,
                                                 TavroEngine::Quaternion::identity())
                    ->transform()
                    ->set_parent(m_Bike->transform());
            PlayBike(mm, cMakeMap::eACIDbike::SE_CRASH_BLOCK);
            cChaseSe::PlayOneShot(mm->GetAC(cMakeMap::eACID::SE_BARRICADE_BREAK));
            if (m_BarricadeBreakSkill && m_SturdyWait == 0)
                m_SturdyWait = STURDY_WAIT;
            if (const Obj<TavroEngine::Transform> parent = other->transform()->parent(); parent != nullptr)
                parent->gameObject()->SetActive(false);
            if (m_BarricadeBreakSkill)
                continue;
        }
        // Damage.
        const Obj<TavroEngine::Transform> parent = other->transform()->parent();
        // Without a parent there is no attack to look up: no hp is taken here, but the crash
        // reactions after the loop still follow.
        if (parent == nullptr) {
            damaging = cc;
            break;
        }
        // The attack data is looked for on the parent first and then on the object itself.
        Obj<cChaseAttackInfo> attack = cMakeMap::GetAttackInfo(parent);
        if (attack == nullptr)
            attack = cMakeMap::GetAttackInfo(other->transform());
        const Ref<Tovrin1::Chase::cChaseRaceView> raceView = RaceView();
        bool noEffect = false;
        // The rider cries out at every crash but a spin-out.
        const auto cry = [mm] {
            if (mm != nullptr)
                mm->PlayVoice(cMakeMap::eVoicePlayer::VO_DAMAGE_01);
        };
        if (attack == nullptr || attack->m_Kind == eStageParamKind::NONE) {
            // An obstacle without attack data is treated as a plain fence hit with a fixed loss of
            // speed.
            cry();
            ReducePlayerHP(eStageParamKind::FENCE_HIT, 1.0f, noEffect);
            if (m_CC != nullptr)
                m_CC->DecSpeedByKMPH(100.0f);
            if (raceView != nullptr)
                raceView->SetDamageShake(true, true);
        } else if (attack->m_Kind == eStageParamKind::FENCE_HIT) {
            // A fence of this kind costs no hp: the last damage is recorded as 0, and the price is
            // speed. Fence kinds 17 and 18 make the bike spin out instead of hurting the rider.
            fenceKind = true;
            if (const Obj<cChaseID> fence = cChaseID::GetComponent(parent); fence != nullptr) {
                StartCoroutine(DamagedCameraAction());
                spinOut = fence->m_Kind == 17 || fence->m_Kind == 18;
                if (!spinOut)
                    cry();
                attack->m_LastDamage = 0;
                if (m_CC != nullptr)
                    m_CC->DecSpeedByKMPH(attack->m_SpeedDeceleration);
                if (raceView != nullptr)
                    raceView->SetDamageShake(false, true);
            }
        } else {
            const int64_t dmg = ReducePlayerHP(attack->m_Kind, 1.0f, noEffect);
            // An attack without effect starts the barrier count and does not end the walk, so a
            // later entry can still do damage.
            if (noEffect) {
                BarrierWaitCount = 2.0f;
                continue;
            }
            cry();
            attack->m_LastDamage = dmg;
            if (m_CC != nullptr)
                m_CC->DecSpeedByKMPH(attack->m_SpeedDeceleration);
            if (raceView != nullptr)
                raceView->SetDamageShake(true, true);
        }
        // Resets the mark on the collision that was taken; the walk stops here, so the other
        // entries of this pass are dropped.
        cc->m_Hit = false;
        damaging = cc;
        damagingAttack = attack;
        break;
    }

    if (damaging != nullptr) {
        const Obj<TavroEngine::GameObject> entry = damaging->gameObject();
        // Hitting a "SlideWall" upright puts the rider into the sliding state by force. Later
        // passes then ignore the upper and front parts, so the same wall does not hit again
        // straight away.
        if (SlideCountWait1 <= 0 && Named(entry, "bikecollisionU") && Named(damaging->m_OtherObject, "SlideWall")) {
            SlideCountWait1 = SLIDE_WAIT_TIME1;
            SlideProhibitedTime = 0.5f;
        }
        EscapePlayer(damaging, pos, side);
        if (spinOut) {
            // A spin-out takes control away for 2 s but sets no damage count, so the bike does not
            // blink and can still be hit. A crash blinks for 2 s and gives control back after 1 s.
            PlaySe_BikeSlip();
            SlipWaitCount = 2.0f;
            NoOpWaitCount = 2.0f;
        } else {
            DamageWaitCount = 2.0f;
            NoOpWaitCount = 1.0f;
        }
        // UpdatePlayer switches the input on again when NoOpWaitCount runs out, so that count has
        // to be set whenever the input is switched off here.
        if (m_input != nullptr)
            m_input->set_enable(false);
        PlayBike(mm, cMakeMap::eACIDbike::SE_CRASH_BLOCK);
        // Sends the engine sound back to its lowest pitch, from which UpdatePlayer raises it
        // again.
        BikeSeCount = 0;
        if (fenceKind) {
            if (!spinOut)
                if (const Obj<TavroEngine::GameObject> effect = GetEff_WallHit_00(); effect != nullptr) {
                    const Obj<TavroEngine::GameObject> copy = TavroEngine::Object::Instantiate(
                        effect, damaging->m_ContactPos, effect->transform()->rotation());
                    copy->transform()->set_parent(transform());
                }
        } else {
            DamageCameraCount = 0.5f;
            // A comet of the orbium skills shakes no damage camera.
            if (damagingAttack != nullptr && damagingAttack->m_Kind == eStageParamKind::ORBIUM_ATTACK &&
                damagingAttack->get_orbiumAct() != nullptr &&
                damagingAttack->get_orbiumAct()->action1 == Tovrin1::GM::eOrbiumAction::COMET)
                m_NoDamaged = true;
        }
    }
    // Done after the reactions, so the same hits are not handled again in the next pass.
    mm->ClearPlayerFenceHit();

    for (const Obj<TavroEngine::GameObject>& entry : outs) {
        const Obj<cChaseCollision> cc = collisionOf(entry);
        // Once BigJumping is set below, the remaining entries fail this test, so two parts of the
        // bike leaving the ramp start one jump.
        if (cc == nullptr || BigJumping || !(Named(entry, "bikecollisionD") || Named(entry, "bikecollisionU")) ||
            !Named(cc->m_OtherObject, "JumpStart"))
            continue;
        // A slide over the edge of the ramp is broken off, with its sound and effects, before the
        // jump takes over.
        if (SlideCountWait1 > 0) {
            SlideCountWait1 = 0;
            if (m_Bike != nullptr)
                if (const Obj<TavroEngine::AudioSource> audio = m_Bike->GetComponent<TavroEngine::AudioSource>();
                    audio != nullptr)
                    audio->Stop();
            StopBikeSlide();
        }
        m_ReserveJump = false;
        JumpCountWait1 = JUMP_WAIT_TIME1;
        JumpCountHeight = 1.0f;
        PlayBike(mm, cMakeMap::eACIDbike::SE_BIKE_JUMP);
        DestroyAndClear(m_Effect01);
        m_Effect01 = AttachCopy(GetEff_AfterFire_Jump_Demo(), m_Player_hd_body);
        // SuperJumping is left alone here, and the "JumpEnd" branch has cleared it, so the plain
        // big jump keys are used.
        BigJumping = true;
        StartCoroutine(BigJumpActionIE());
    }
    mm->ClearPlayerFenceOut();
}

// ---- Damage reactions.

cChasePlayer::EaseCurve cChasePlayer::EaseOf() {
    return cChaseInterpolate::EaseFunction(cChaseInterpolate::EaseType::EaseInOutQuad);
}

IEnumerator cChasePlayer::RedAction() {
    m_RedAction = true;
    if (m_ChaseDamage != nullptr) {
        const float rise = m_ChaseDamage->m_FadeOutTime;
        for (float time1 = rise; time1 > 0;) {
            // Taken before the time is reduced, so the first frame starts at 0. A fade time of 0
            // skips the loop and with it the division.
            const float alpha = (rise - time1) / rise;
            time1 -= TavroEngine::Time::deltaTime();
            // The damage object may have gone away during the yield, so it is tested again before
            // each use.
            if (m_ChaseDamage == nullptr)
                break;
            m_ChaseDamage->fadeSet(m_ChaseDamage->m_FadeColor, alpha);
            co_yield nullptr;
        }
        const float fall = m_ChaseDamage != nullptr ? m_ChaseDamage->m_FadeInTime : 0.0f;
        for (float time1 = fall; time1 > 0 && m_ChaseDamage != nullptr;) {
            time1 -= TavroEngine::Time::deltaTime();
            // The time can pass below 0 in the last frame; the lower limit makes the fade end at
            // exactly 0.
            m_ChaseDamage->fadeSet(m_ChaseDamage->m_FadeColor, std::max(time1, 0.0f) / fall);
            co_yield nullptr;
        }
    }
    m_RedAction = false;
}

IEnumerator cChasePlayer::DamagedCameraAction() {
    m_DamagedCameraAction = true;
    if (m_AirSpeedLoop != nullptr) {
        // The boost effect goes back to the pool, because the crash camera ends the impression of
        // speed. Clearing the field keeps IEAirSpeedAction from releasing it a second time.
        if (const Obj<mbChasePool> pool = mbChasePool::instance(); pool != nullptr)
            pool->ReleaseGameObject(m_AirSpeedLoop);
        m_AirSpeedLoop = nullptr;
    }
    if (m_CC != nullptr) {
        // Moves in to distance 0.65, height 0.6 and field of view 67. The starts are the present
        // values, so a crash during another camera move does not make the picture jump.
        CameraEase e{EaseOf(), m_CC->CameraDistanceOld, 0.65f, m_CC->CameraYOld, 0.6f, m_CC->CameraFovOld, 67.0f};
        for (float time1 = DAMAGED_CAMERA_TIME1; time1 > 0 && m_CC != nullptr;) {
            time1 -= TavroEngine::Time::deltaTime();
            e.Apply(*m_CC, TavroEngine::Mathf::Clamp01((DAMAGED_CAMERA_TIME1 - time1) / DAMAGED_CAMERA_TIME1), true);
            co_yield nullptr;
        }
        if (m_CC != nullptr) {
            e = CameraEase{EaseOf(),      m_CC->CameraDistanceOld, m_CC->CameraDistance, m_CC->CameraYOld,
                           m_CC->CameraY, m_CC->CameraFovOld,      m_CC->CameraFov};
            for (float time1 = DAMAGED_CAMERA_TIME2; time1 > 0 && m_CC != nullptr;) {
                time1 -= TavroEngine::Time::deltaTime();
                // The return advances by 0.25 per second, so 2 s in the rate is 0.5 and the camera
                // is halfway back to its own placement.
                e.Apply(*m_CC, TavroEngine::Mathf::Clamp01((DAMAGED_CAMERA_TIME2 - time1) * 0.25f), true);
                co_yield nullptr;
            }
        }
    }
    m_DamagedCameraAction = false;
}
