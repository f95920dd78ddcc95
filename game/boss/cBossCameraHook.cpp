#include "game/boss/cBossCameraHook.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/Transform.h"
#include "game/boss/cBossBehaviour.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseInterpolate.h"
#include "game/chase/stage/cChaseCamera.h"
#include "game/chase/stage/cMakeMap.h"

#include <algorithm>
#include <memory>
#include <utility>

using TavroEngine::Quaternion;
using TavroEngine::Vector3;

namespace {

// The attacks give their angles as (lean, yaw, pitch) with the normal view at yaw -90; the stand camera of this rig
// looks along +Z at yaw 0 with the pitch about its X axis.
Quaternion StandRotation(const Vector3& a) {
    return Quaternion::Euler(a.z, a.y + 90.0f, a.x);
}

std::vector<Vector3> Sampled(const std::array<Vector3, 3>& keys, int32_t divisions) {
    const auto points = MakeRef<System::Array<Vector3>>(3);
    for (int32_t i = 0; i < 3; ++i)
        (*points)[i] = keys[size_t(i)];
    std::vector<Vector3> out;
    for (const Vector3& p : cChaseInterpolate::NewCatmullRom(points, std::max(divisions, 1), false))
        out.push_back(p);
    return out;
}

// The call the chase camera holds: the boss by handle, so a boss that is gone takes its hook with it.
struct cBossCameraHookCall {
    Obj<cBossBehaviour> owner;
    Obj<cMakeMap> map;
    std::shared_ptr<cBossCameraHook::Frame> frame;

    void operator()() const {
        cMakeMap* mm = map.Get();
        if (mm == nullptr)
            return;
        const Obj<cChaseCamera> cam = mm->get_ChaseCamera();
        const bool keep = owner != nullptr && (*frame)();
        if (keep)
            return;
        if (owner == nullptr) {
            mm->set_BossCamera(0);
            cBossCameraHook::NormalFrame(*mm, false);
        }
        // Last: this call is the camera's hook, which goes with it.
        if (cam != nullptr)
            cam->func1 = nullptr;
    }
};

} // namespace

// ---- the orbit path ----

void cBossOrbitFields::Clear() {
    m_CameraSPos = nullptr;
    m_CameraSAng = nullptr;
    sum = nullptr;
    m_totalSum = 0;
    m_index = 0;
    m_Back = false;
}

bool cBossOrbitFields::Build(const std::array<Vector3, 3>& positions, const std::array<Vector3, 3>& angles,
                             int32_t divisions) {
    Clear();
    const std::vector<Vector3> p = Sampled(positions, divisions), a = Sampled(angles, divisions);
    // The two walks come from the same settings; a shorter angle walk would leave points without their angle.
    const int32_t n = int32_t(std::min(p.size(), a.size()));
    m_CameraSPos = MakeRef<System::Collections::Generic::List<Vector3>>(n);
    m_CameraSAng = MakeRef<System::Collections::Generic::List<Vector3>>(n);
    for (int32_t k = 0; k < n; ++k) {
        m_CameraSPos->Add(p[size_t(k)]);
        m_CameraSAng->Add(a[size_t(k)]);
    }
    sum = MakeRef<System::Array<float>>(n);
    for (int32_t k = 0; k + 1 < n; ++k) {
        (*sum)[k] = m_totalSum;
        m_totalSum += Vector3::Distance((*m_CameraSPos)[k + 1], (*m_CameraSPos)[k]);
    }
    if (n > 0)
        (*sum)[n - 1] = m_totalSum;
    return Valid();
}

void cBossOrbitFields::Place(float rate, const Vector3& base, const Vector3& normal, float kx, float ky,
                             Vector3& position, Quaternion& rotation) {
    const Vector3 shake(kx, ky, 0);
    const Vector3 n(normal.x, normal.y + 5.0f * kx, normal.z + 10.0f * ky);
    const System::Collections::Generic::List<Vector3>& positions = *m_CameraSPos;
    const System::Collections::Generic::List<Vector3>& angles = *m_CameraSAng;
    const System::Array<float>& sums = *sum;
    const int32_t last = positions.Count() - 1;
    if (rate >= 1.0f) {
        m_index = last;
        const Vector3& a = angles[last];
        position = positions[last] + shake;
        rotation = StandRotation(Vector3(a.x, a.y + 5.0f * kx, a.z + 10.0f * ky));
        m_Back = true;
        return;
    }
    const float d = rate * m_totalSum;
    // The walk goes on from the last frame's segment and never leaves the list (segments 0 to last - 1).
    m_index = std::clamp(m_index, 0, last - 1);
    if (m_Back) {
        while (m_index >= 1 && sums[m_index] > d)
            --m_index;
    } else {
        while (m_index < last - 1 && sums[m_index + 1] <= d)
            ++m_index;
    }
    const int32_t i = m_index;
    const float length = sums[i + 1] - sums[i];
    const float t = length > 0 ? TavroEngine::Mathf::Clamp01((d - sums[i]) / length) : 0.0f;
    const Vector3 p = Vector3::Lerp(positions[i], positions[i + 1], t);
    const Vector3 a = Vector3::Lerp(angles[i], angles[i + 1], t);
    const Vector3 pos = Vector3::Lerp(base, p, rate) + shake;
    const float yaw = m_Back ? 180.0f - a.y : a.y;
    position = m_Back ? Vector3(-pos.x, pos.y, pos.z) : pos;
    rotation = Quaternion::Lerp(StandRotation(n), StandRotation(Vector3(a.x, yaw + 5.0f * kx, a.z + 10.0f * ky)), rate);
}

// ---- the player's steering settings ----

void cBossPlayerHold::Save(cChasePlayer& player) {
    if (m_Held)
        return;
    m_Held = true;
    m_RotateX = player.SteerInputRotateX;
    m_RotateZ = player.SteerInputRotateZ;
    m_Scale = player.SteerInputScale;
    m_OffsetZ = player.PlayerOffsetZ;
    m_LaneScale = player.SteerLaneScale;
    m_Sliding = player.ExecGoodSlidingOk;
}

void cBossPlayerHold::Restore(cChasePlayer& player) {
    if (!m_Held)
        return;
    m_Held = false;
    player.SteerInputRotateX = m_RotateX;
    player.SteerInputRotateZ = m_RotateZ;
    player.SteerInputScale = m_Scale;
    player.PlayerOffsetZ = m_OffsetZ;
    player.SteerLaneScale = m_LaneScale;
    player.ExecGoodSlidingOk = m_Sliding;
}

void cBossPlayerHold::RestoreSteering(cChasePlayer& player) {
    if (!m_Held)
        return;
    m_Held = false;
    player.SteerInputRotateX = m_RotateX;
    player.SteerInputRotateZ = m_RotateZ;
}

// ---- the hook ----

void cBossCameraHook::Install(cMakeMap& map, cBossBehaviour& owner, float time, Frame frame) {
    const Obj<cChaseCamera> cam = map.get_ChaseCamera();
    map.set_BossCamera(time);
    if (cam == nullptr)
        return;
    cam->func1 = cBossCameraHookCall{Obj<cBossBehaviour>(&owner), Obj<cMakeMap>(&map),
                                     std::make_shared<Frame>(std::move(frame))};
}

bool cBossCameraHook::IsInstalled(const cMakeMap& map, const cBossBehaviour& owner) {
    const Obj<cChaseCamera> cam = map.get_ChaseCamera();
    if (cam == nullptr || !cam->func1)
        return false;
    const cBossCameraHookCall* call = cam->func1.target<cBossCameraHookCall>();
    return call != nullptr && call->owner.Get() == &owner;
}

bool cBossCameraHook::Release(cMakeMap& map, const cBossBehaviour& owner) {
    if (!IsInstalled(map, owner))
        return false;
    map.get_ChaseCamera()->func1 = nullptr;
    map.set_BossCamera(0);
    NormalFrame(map, false);
    return true;
}

void cBossCameraHook::Shake(cMakeMap& map, float& kx, float& ky) {
    const Obj<cChaseCamera> cam = map.get_ChaseCamera();
    if (cam == nullptr)
        return;
    if (map.get_DamageCameraCount() > 0)
        cam->GetDamageCameraParam(kx, ky);
    if (map.get_QuakeCamera() > 0)
        cam->UpdateQuakeCamera(kx, ky);
}

Vector3 cBossCameraHook::NormalAngles(cMakeMap& map, bool lean) {
    const Obj<cChaseCamera> cam = map.get_ChaseCamera();
    const Obj<cChasePlayer> player = map.get_ChasePlayer();
    const float roll = lean && player != nullptr ? -25.0f * player->SteerInputOld : 0.0f;
    return Vector3(roll, -90.0f, cam != nullptr ? cam->CameraPitchOld : cChaseCamera::DEFAULT_PITCH);
}

float cBossCameraHook::ViewForward(cMakeMap& map) {
    // Where the attacks' places put the rider: 3 m ahead of the resting view.
    constexpr float laidOutRest = 3.0f;
    const Obj<cChaseCamera> cam = map.get_ChaseCamera();
    const Obj<TavroEngine::GameObject> rig = cChaseCamera::get_MainCamera();
    const Obj<TavroEngine::GameObject> base = map.GetPlayerBase(0);
    const Obj<cChasePlayer> player = map.get_ChasePlayer();
    if (cam == nullptr || rig == nullptr || base == nullptr)
        return 0;
    // The drawn rider leads its base (where the attacks bring the boss) by a few metres: the views are laid out
    // about the middle of the two, so both stay in the picture.
    const Obj<TavroEngine::Transform> frame = rig->transform();
    float ahead = frame->InverseTransformPoint(base->transform()->position()).z;
    if (player != nullptr && player->GetPlayer() != nullptr)
        ahead = 0.5f * (ahead + frame->InverseTransformPoint(player->GetPlayer()->transform()->position()).z);
    return std::max(0.0f, ahead - cam->m_CameraBasePos.z - laidOutRest);
}

Vector3 cBossCameraHook::ViewOffset(cMakeMap& map, float right, float up, float forward) {
    return Vector3(right, up, forward + ViewForward(map));
}

bool cBossCameraHook::BuildOrbit(cMakeMap& map, cBossOrbitFields path, float side, const Vector3& middle,
                                 float middlePitch, const Vector3& end, float endPitch, int32_t divisions) {
    const Obj<cChaseCamera> cam = map.get_ChaseCamera();
    const Vector3 base = cam != nullptr
                             ? cam->m_CameraBasePos
                             : cChaseCamera::StandPosition(cChaseCamera::DEFAULT_Y, cChaseCamera::DEFAULT_DISTANCE);
    const float pitch = cam != nullptr ? cam->CameraPitchOld : cChaseCamera::DEFAULT_PITCH;
    const bool mirrored = side < 0;
    return path.Build({base, base + Vector3(middle.x * side, middle.y, middle.z), base + end},
                      {Vector3(0, mirrored ? 270.0f : -90.0f, pitch), Vector3(0, mirrored ? 180.0f : 0.0f, middlePitch),
                       Vector3(0, 90, endPitch)},
                      divisions);
}

void cBossCameraHook::FollowStandParent(cMakeMap& map) {
    const Obj<TavroEngine::GameObject> stand = cChaseCamera::get_StandCamera();
    const Obj<cChasePlayer> player = map.get_ChasePlayer();
    if (stand == nullptr || player == nullptr || stand->transform()->parent() == nullptr)
        return;
    const float oz = player->PlayerOffsetZ;
    stand->transform()->parent()->set_localPosition(Vector3(0, 0.05f * oz, -0.3f * oz));
}

void cBossCameraHook::NormalFrame(cMakeMap& map, bool shakePosition, bool follow, bool lean) {
    const Obj<cChaseCamera> cam = map.get_ChaseCamera();
    const Obj<TavroEngine::GameObject> stand = cChaseCamera::get_StandCamera();
    if (cam == nullptr || stand == nullptr)
        return;
    float kx = 0, ky = 0;
    Shake(map, kx, ky);
    const Vector3 n = NormalAngles(map, lean);
    stand->transform()->set_localPosition(shakePosition ? cam->m_CameraPos + Vector3(kx, ky, 0) : cam->m_CameraPos);
    stand->transform()->set_localRotation(StandRotation(Vector3(n.x, n.y + 5.0f * kx, n.z + 10.0f * ky)));
    if (follow)
        FollowStandParent(map);
}

bool cBossCameraHook::OrbitFrame(cMakeMap& map, cBossOrbitFields path, float rate, bool shakeWhenDone, bool lean) {
    map.set_BossCamera(cMakeMap::DecreaseTime(map.get_BossCamera(), 1.0f));
    const Obj<cChaseCamera> cam = map.get_ChaseCamera();
    const Obj<TavroEngine::GameObject> stand = cChaseCamera::get_StandCamera();
    // The stand camera's parent is left to the boss's own follow in every case, as in the side view.
    if (map.get_BossCamera() <= 0 || cam == nullptr || stand == nullptr) {
        NormalFrame(map, shakeWhenDone, false, lean);
        return false;
    }
    if (!path.Valid()) {
        NormalFrame(map, false, false, lean);
        return true;
    }
    float kx = 0, ky = 0;
    Shake(map, kx, ky);
    ky += cam->m_CameraPos.y - cam->m_CameraBasePos.y;
    Vector3 position;
    Quaternion rotation;
    path.Place(rate, cam->m_CameraBasePos, NormalAngles(map, lean), kx, ky, position, rotation);
    stand->transform()->set_localPosition(position);
    stand->transform()->set_localRotation(rotation);
    return true;
}

bool cBossCameraHook::SideFrame(cMakeMap& map, float rate, int32_t side, float r, float u, float f, float p) {
    map.set_BossCamera(cMakeMap::DecreaseTime(map.get_BossCamera(), 1.0f));
    const Obj<cChaseCamera> cam = map.get_ChaseCamera();
    const Obj<TavroEngine::GameObject> stand = cChaseCamera::get_StandCamera();
    if (map.get_BossCamera() <= 0 || cam == nullptr || stand == nullptr) {
        NormalFrame(map, false, false, true);
        return false;
    }
    float kx = 0, ky = 0;
    Shake(map, kx, ky);
    const Vector3 n = NormalAngles(map, true);
    const float yaw = side != 0 ? 180.0f : 0.0f;
    const float sign = side != 0 ? -1.0f : 1.0f;
    // Kept on purpose, against the attacks' own figures: the side place across the road counts in lanes, as every
    // distance across the course does, and the forward offset takes ViewForward on top. With the offsets as given
    // (metres, from this rig's resting view) the view lost the rider and the boss from the picture: 2 m from the
    // road's middle, where the boss rides, a flyer's body filled the picture with the rider cut off at its edge, and
    // 3 m short of the base it looked across the road with both out of it (frames of either placement compared).
    // Two lanes out and brought level with them, both are framed whole.
    const Vector3 target = cam->m_CameraPos + ViewOffset(map, sign * r * cMakeMap::GetLaneSize(), u, f);
    stand->transform()->set_localPosition(Vector3::Lerp(cam->m_CameraBasePos, target, rate) +
                                          Vector3(kx, cam->m_CameraPos.y - cam->m_CameraBasePos.y + ky, 0));
    stand->transform()->set_localRotation(
        Quaternion::Lerp(StandRotation(Vector3(n.x, n.y + 5.0f * kx, n.z + 10.0f * ky)),
                         StandRotation(Vector3(0, yaw + 5.0f * kx, p + 10.0f * ky)), rate));
    return true;
}

float cBossCameraHook::BlendRate(float curTime, float t1, float t2, float length, float frame, float current) {
    if (curTime < t1 + frame)
        return TavroEngine::Mathf::Clamp01(t1 > 0 ? curTime / t1 : 1.0f);
    if (curTime >= length - t2)
        return TavroEngine::Mathf::Clamp01(t2 > 0 ? (length - curTime) / t2 : 0.0f);
    return current;
}
