// Good and best slides: a slide through a good-sliding gate swings the camera; with enemies just ahead or behind on
// the course it becomes a best slide, which slows the game to 0.3 while the camera circles the bike.

#include "game/chase/player/cChasePlayer.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/runtime/cChaseInterpolate.h"
#include "game/chase/stage/cChaseCamera.h"
#include "game/chase/stage/cMakeMap.h"

#include <cmath>

using TavroEngine::Mathf;
using TavroEngine::Quaternion;
using TavroEngine::Vector3;
using Ease = cChaseInterpolate::EaseType;

namespace {

Obj<TavroEngine::Transform> StandParent() {
    // The camera's parent is looked up again for each write, so the coroutines below skip a frame
    // in which there is no stand camera.
    const Obj<TavroEngine::GameObject> stand = cChaseCamera::get_StandCamera();
    return stand != nullptr ? stand->transform()->parent() : nullptr;
}

float Curve(Ease type, float from, float to, float rate) {
    // The easing functions take a start, a change, a time and a duration. With a duration of 1,
    // rate 0 gives `from` and rate 1 gives `to`.
    return cChaseInterpolate::EaseFunction(type)(from, to - from, rate, 1.0f);
}

} // namespace

Vector3 cChasePlayer::StandCameraRest() const {
    // The resting place follows the rider's depth: a PlayerOffsetZ of 2 gives (0, 0.1, -0.6).
    return Vector3(0, PlayerOffsetZ * 0.05f, PlayerOffsetZ * -0.3f);
}

void cChasePlayer::ExecGoodSliding(bool, const Obj<TavroEngine::GameObject>& fence) {
    // GoodSliding keeps a second gate from starting another camera move over a running one, and a
    // rider still in the damage count gets no slide reward.
    if (!ExecGoodSlidingOk || GoodSliding || DamageWaitCount != 0 || fence == nullptr || m_MakeMap == nullptr)
        return;
    // The gate is the ancestor of the trigger whose grandparent is the stage object (or the last one reached).
    const Obj<TavroEngine::Transform> hub = m_MakeMap->transform();
    Obj<TavroEngine::Transform> gate = fence->transform()->parent();
    if (gate == nullptr)
        gate = fence->transform();
    while (gate->parent() != nullptr && gate->parent()->parent() != nullptr && gate->parent()->parent() != hub)
        gate = gate->parent();
    // The distance to the gate along the bike's own forward axis. Without a bike it equals
    // GOOD_SLIDING_ROOM, which makes the pre-wait 0.
    const float depth =
        m_Bike != nullptr ? m_Bike->transform()->InverseTransformPoint(gate->position()).z : GOOD_SLIDING_ROOM;
    StartCoroutine(GoodSlidingAction(GoodSlidingPreWait(depth, m_MakeMap->get_CameraSpeed()), fence));
}

float cChasePlayer::GoodSlidingPreWait(float depth, float cameraSpeed) {
    // Covers a gate already within reach and also keeps a standing camera from causing a division
    // by zero.
    if (depth <= GOOD_SLIDING_ROOM || cameraSpeed <= 0)
        return 0;
    // A gate 9 beyond the room at camera speed 0.5 gives 9 / (0.5 * 60 * 0.3) = 1 s.
    return (depth - GOOD_SLIDING_ROOM) / (cameraSpeed * 60.0f * 0.3f);
}

int32_t cChasePlayer::CountBestSlidingEnemies(const Obj<TavroEngine::GameObject>& fenceObj, float pz) const {
    if (m_MakeMap == nullptr)
        return 0;
    int32_t count = 0;
    // Counts living enemies that are not disappearing and whose course position lies strictly
    // between the two bounds around pz.
    for (const Ref<Tovrin1::Chase::cChaseEnemy>& e : m_MakeMap->get_ChaseEnemies())
        if (e != nullptr && e->GetObject() != nullptr && e->CurrentHP() != 0 && !e->get_Disappear() &&
            e->m_Z > pz + BEST_SLIDING_Z1 && e->m_Z < pz + BEST_SLIDING_Z2)
            ++count;
    // A gate that is not part of a "fence01" gives only the good slide.
    if (count > 0 && fenceObj != nullptr && !cMakeMap::IsParent(fenceObj->transform(), "fence01"))
        return 0;
    return count;
}

void cChasePlayer::BestSlidingTurn(float px, float& rotOffset, float& rotTime) {
    rotTime = 0.3f;
    const float a = std::fabs(px), side = px >= 0 ? 1.0f : -1.0f;
    // Near the middle the turn has a fixed direction; further out it follows the rider's side.
    // Lane -1.5 gives -BEST_SLIDING_ROT_OFS2 in 0.3, and lane 2.4 gives BEST_SLIDING_ROT_OFS3 in
    // 0.45.
    if (a <= 1) {
        rotOffset = BEST_SLIDING_ROT_OFS1;
    } else if (a <= 2) {
        rotOffset = side * BEST_SLIDING_ROT_OFS2;
    } else {
        rotOffset = side * BEST_SLIDING_ROT_OFS3;
        rotTime = 0.45f;
    }
}

IEnumerator cChasePlayer::GoodSlidingAction(float preWait, Obj<TavroEngine::GameObject> fenceObj) {
    // While this is set, other slides are refused and IEAirSpeedAction leaves the camera alone, so
    // each way out of the coroutine has to clear it.
    GoodSliding = true;
    // The window is placed round where the player was when the gate was met, not where it is after the pre-wait.
    const float pz = m_MakeMap != nullptr ? m_MakeMap->GetPlayerZ() : 0.0f;
    // Waits count the frames' game time, so they follow the time scale the best slide sets.
    for (float w = preWait; w > 0; w -= TavroEngine::Time::deltaTime())
        co_yield nullptr;
    const int32_t count = CountBestSlidingEnemies(fenceObj, pz);
    if (m_CC == nullptr || m_MakeMap == nullptr) {
        GoodSliding = false;
        co_return;
    }
    if (count > 0) {
        BestSliding = true;
        // Matches the 0.09 zoom, the 0.24 hold and the 0.3 return below, so control comes back as
        // the camera does.
        NoOpWaitCount = 0.63f;
        TavroEngine::Time::set_timeScale(BEST_SLIDING_TIME_SCALE);
        const float rotY1 = m_CC->StandCameraParentRotY;
        float offset = 0, rotTime = 0;
        BestSlidingTurn(m_MakeMap->GetPlayerX(), offset, rotTime);
        const float rotY2 = rotY1 + offset;
        // Runs alongside the zoom and lasts 0.3 of rotTime, that is 0.09 or 0.135 s. It is over
        // well before the return below starts to write the same rotation.
        StartCoroutine(BestSlidingRotation(rotY1, rotY2, rotTime));
        // Zoom in over 0.09 s of game time.
        float d0 = m_CC->CameraDistanceOld, y0 = m_CC->CameraYOld, p0 = m_CC->CameraPitchOld;
        for (float time1 = 0.09f; time1 > 0;) {
            // Distance moves relative to where it was, while height and pitch go to the fixed
            // values -0.2 and 20. At the 0.3 time scale, these 0.09 s of game time last about 0.3
            // s for the person playing.
            time1 -= TavroEngine::Time::deltaTime();
            const float rate = Mathf::Clamp01((0.09f - time1) / 0.09f);
            m_CC->CameraDistanceOld = Curve(Ease::EaseInOutQuad, d0, d0 + 0.3f, rate);
            m_CC->CameraYOld = Curve(Ease::EaseInOutQuad, y0, -0.2f, rate);
            m_CC->CameraPitchOld = Curve(Ease::EaseInOutQuad, p0, 20.0f, rate);
            co_yield nullptr;
        }
        for (float w = 0.24f; w > 0; w -= TavroEngine::Time::deltaTime())
            co_yield nullptr;
        // Its 0.5 s cover the 0.3 s return and the 0.2 s wait below, so the camera stand is back
        // at rest when the flags are cleared.
        StartCoroutine(BestSlidingBack1(0.5f));
        // Ends the slow motion. Nothing between setting the slow scale and this line leaves the
        // coroutine; a new early exit up there would have to restore the scale too.
        TavroEngine::Time::set_timeScale(1.0f);
        // The start values are read again so that the return begins where the camera now stands,
        // without a jump.
        d0 = m_CC->CameraDistanceOld, y0 = m_CC->CameraYOld, p0 = m_CC->CameraPitchOld;
        for (float time1 = 0.3f; time1 > 0;) {
            time1 -= TavroEngine::Time::deltaTime();
            const float rate = Mathf::Clamp01((0.3f - time1) / 0.3f);
            m_CC->CameraDistanceOld = Curve(Ease::EaseInOutQuad, d0, m_CC->CameraDistance, rate);
            m_CC->CameraYOld = Curve(Ease::EaseInOutQuad, y0, m_CC->CameraY, rate);
            m_CC->CameraPitchOld = Curve(Ease::EaseInOutQuad, p0, m_CC->CameraPitch, rate);
            if (const Obj<TavroEngine::Transform> parent = StandParent(); parent != nullptr)
                parent->set_localRotation(Quaternion::Euler(0, Curve(Ease::EaseInOutQuad, rotY2, rotY1, rate), 0));
            co_yield nullptr;
        }
        for (float w = 0.2f; w > 0; w -= TavroEngine::Time::deltaTime())
            co_yield nullptr;
        BestSliding = false;
        GoodSliding = false;
        co_return;
    }
    // The good slide: linear zoom in, hold through the slide, zoom back.
    const Vector3 rest = StandCameraRest();
    for (int32_t phase = 0; phase < 2; ++phase) {
        // Read anew in each phase, so the way back starts from where the hold left the camera.
        const float d0 = m_CC->CameraDistanceOld, y0 = m_CC->CameraYOld, p0 = m_CC->CameraPitchOld;
        const float d1 = phase == 0 ? d0 + 0.3f : m_CC->CameraDistance;
        const float y1 = phase == 0 ? -0.2f : m_CC->CameraY;
        const float p1 = phase == 0 ? 20.0f : m_CC->CameraPitch;
        for (float time1 = 0.3f; time1 > 0;) {
            time1 -= TavroEngine::Time::deltaTime();
            const float rate = Mathf::Clamp01((0.3f - time1) / 0.3f);
            m_CC->CameraDistanceOld = Mathf::Lerp(d0, d1, rate);
            m_CC->CameraYOld = Mathf::Lerp(y0, y1, rate);
            m_CC->CameraPitchOld = Mathf::Lerp(p0, p1, rate);
            const float height = phase == 0 ? Mathf::Lerp(rest.y, 0, rate) : Mathf::Lerp(0, rest.y, rate);
            if (const Obj<TavroEngine::Transform> parent = StandParent(); parent != nullptr)
                parent->set_localPosition(Vector3(0, height, rest.z));
            co_yield nullptr;
        }
        if (phase == 0) {
            // The hold is 0.8 s plus the time the course needs to cover the rider's offset: offset
            // 3 at speed 0.1 adds 3 / 6 = 0.5 s. At speed 0 the extra part is dropped to avoid
            // dividing by it.
            const float speed = m_MakeMap->get_CameraSpeed();
            for (float w = 0.8f + (speed > 0 ? PlayerOffsetZ / (speed * 60.0f) : 0.0f); w > 0;
                 w -= TavroEngine::Time::deltaTime())
                co_yield nullptr;
        }
    }
    GoodSliding = false;
}

IEnumerator cChasePlayer::BestSlidingRotation(float r1, float r2, float wait) {
    // `wait` is multiplied by 0.3 because the loop counts slowed game time, so at that scale it
    // lasts about `wait` seconds of real time.
    const float timeMax = wait * 0.3f;
    const Vector3 rest = StandCameraRest();
    for (float time1 = timeMax; time1 > 0;) {
        time1 -= TavroEngine::Time::deltaTime();
        const float rate = timeMax > 0 ? Mathf::Clamp01((timeMax - time1) / timeMax) : 1.0f;
        if (const Obj<TavroEngine::Transform> parent = StandParent(); parent != nullptr) {
            parent->set_localRotation(Quaternion::Euler(0, Curve(Ease::EaseInOutQuad, r1, r2, rate), 0));
            // The stand moves from its rest to the origin while it turns. BestSlidingBack1 later
            // takes it back.
            parent->set_localPosition(Vector3::Lerp(rest, Vector3(), Curve(Ease::EaseInOutQuad, 0, 1, rate)));
        }
        co_yield nullptr;
    }
    co_yield nullptr;
}

IEnumerator cChasePlayer::BestSlidingBack1(float wait) {
    for (float time1 = wait; time1 > 0;) {
        time1 -= TavroEngine::Time::deltaTime();
        const float rate = wait > 0 ? Mathf::Clamp01((wait - time1) / wait) : 1.0f;
        // Starts slowly: halfway through the time r is 0.25. PlayerOffsetZ is read each frame, so
        // the stand ends at the rest place valid then, even if the rider has moved in depth.
        const float r = Curve(Ease::EaseInQuad, 0, 1, rate);
        if (const Obj<TavroEngine::Transform> parent = StandParent(); parent != nullptr)
            parent->set_localPosition(Vector3(0, PlayerOffsetZ * 0.05f * r, PlayerOffsetZ * -0.3f * r));
        co_yield nullptr;
    }
    co_yield nullptr;
}
