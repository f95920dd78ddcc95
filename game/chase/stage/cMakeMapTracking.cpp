// Course tracking: the rail clip runs at the course speed and hands over to the next piece's clip, the piece half a
// ring behind is recycled, the junction branch is chosen, the distances are kept, and every actor is placed on the
// course from its course position, lateral offset and branch.

#include "engine/animation/api/AnimationApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Matrix4x4.h"
#include "engine/script/api/Transform.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/cChaseItem.h"
#include "game/chase/runtime/cChaseLink.h"
#include "game/chase/runtime/mbChasePrevent.h"
#include "game/chase/stage/cItemTrans.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"

#include <algorithm>
#include <cmath>

namespace {

// The first enabled state of the rail animation, or null.
Ref<TavroEngine::AnimationState> FirstEnabledState(const Obj<TavroEngine::Animation>& anim) {
    const int32_t n = anim->GetStateCount();
    for (int32_t i = 0; i < n; ++i) {
        Ref<TavroEngine::AnimationState> state = anim->GetStateAtIndex(i);
        if (state != nullptr && state->enabled())
            return state;
    }
    return nullptr;
}

} // namespace

float cMakeMap::UpdateRailClip(float deltaTime) {
    const float speed = m_CameraSpeed * CAMERA_SPEED;
    m_ClipTime += deltaTime * speed;
    m_ClipStarted = false;
    if (m_CameraAnim == nullptr)
        return std::max(m_ClipTime, 0.0f);
    if (m_CameraAnim->isPlaying()) {
        float ctime = m_ClipTime;
        if (const Ref<TavroEngine::AnimationState> state = FirstEnabledState(m_CameraAnim); state != nullptr) {
            state->set_speed(speed);
            ctime = state->time();
        }
        return std::max(ctime, 0.0f);
    }

    // The current piece's clip has ended: the next one starts with the overshoot carried over.
    m_FrameSum += m_ClipLength + deltaTime;
    m_ClipTime -= m_ClipLength;
    m_ClipLengthOld = m_ClipLength;
    const int32_t n = int32_t(m_Maps.size());
    if (m_animIdx < 0 || m_animIdx >= n || size_t(m_animIdx) >= m_PartsIdx.size())
        return std::max(m_ClipTime, 0.0f);
    const std::string name = "clip" + std::to_string(m_PartsIdx[size_t(m_animIdx)]);
    if (const Ref<TavroEngine::AnimationState> named = m_CameraAnim->GetState(System::String(name.c_str()));
        named != nullptr)
        named->set_speed(speed);
    m_CameraAnim->Play(System::String(name.c_str()));
    if (const Ref<TavroEngine::AnimationState> state = FirstEnabledState(m_CameraAnim); state != nullptr) {
        m_ClipLength = state->length();
        state->set_time(m_ClipTime);
        m_ClipStarted = true;
    }
    MoveRailToPiece(m_Maps[size_t(m_animIdx)]);
    RecyclePart(m_animIdx);
    m_animIdx += 1;
    CheckMapRound();
    return m_ClipStarted ? 0.0f : m_ClipTime;
}

void cMakeMap::GetRecycleIndex(int32_t animIdx, int32_t n, int32_t& k, int32_t& prev) {
    const int32_t h = n / 2;
    k = animIdx >= h ? animIdx - h : animIdx + n - h;
    prev = k == 0 ? n - 1 : k - 1;
}

void cMakeMap::RecyclePart(int32_t animIdx) {
    const int32_t n = int32_t(m_Maps.size());
    if (n == 0)
        return;
    int32_t k = 0, prev = 0;
    GetRecycleIndex(animIdx, n, k, prev);
    if (m_Maps[size_t(k)] == nullptr)
        return;
    // The piece half a ring behind joins the far end of the ring: its link hangs it on its predecessor's end joint.
    if (const Obj<cChaseLink> link = m_Maps[size_t(k)]->GetComponent<cChaseLink>(); link != nullptr)
        link->m_Parent = m_Maps[size_t(prev)];
    RecycleItems(m_Maps[size_t(k)], m_Maps[size_t(prev)]);
}

void cMakeMap::MoveRailToPiece(const Obj<TavroEngine::GameObject>& piece) {
    if (piece == nullptr)
        return;
    // The rail camera is a child of the rig root: it goes with it, its own pose being its clip's.
    if (m_RootCamera == nullptr)
        return;
    const Obj<TavroEngine::Transform> at = piece->transform();
    m_RootCamera->transform()->set_position(at->position());
    m_RootCamera->transform()->set_rotation(at->rotation());
}

void cMakeMap::PreventEnable(bool value) {
    if (m_Prevent != nullptr)
        m_Prevent->set_enabled(value);
}

int32_t cMakeMap::GetRailKind() const {
    const int32_t n = int32_t(std::min(m_Maps.size(), m_PartsIdx.size()));
    if (n == 0)
        return -1;
    // m_animIdx is already the next clip's index.
    const int32_t current = ((m_animIdx - 1) % n + n) % n;
    return m_PartsIdx[size_t(current)];
}

Obj<TavroEngine::Transform> cMakeMap::RailView(int32_t kind, Obj<TavroEngine::Transform>& second) {
    second = nullptr;
    if (m_RailCamera == nullptr)
        return nullptr;
    const Obj<TavroEngine::Transform> rail = m_RailCamera->transform();
    if (kind >= 0 && isDoubleCourse(kind)) {
        const Obj<TavroEngine::Transform> first = rail->Find(System::String(u"Camera_00"));
        const Obj<TavroEngine::Transform> other = rail->Find(System::String(u"Camera_01"));
        if (first != nullptr && other != nullptr) {
            second = other;
            return first;
        }
    }
    if (const Obj<TavroEngine::Transform> main = rail->Find(System::String(u"Camera")); main != nullptr)
        return main;
    // A rail without the clips' children: the rail camera itself.
    return rail;
}

int32_t cMakeMap::UpdateJunction(float ctime) {
    int32_t mapidx = 0, objFrame = 0;
    float subFrame = 0;
    const int32_t kind = GetMapKind(PLAYER_DEFAULT_Z, ctime, mapidx, objFrame, subFrame);
    constexpr int32_t LJUNC_START00 = 11;
    if (kind != LJUNC_START00 || m_CourseChanging)
        return kind;
    const auto& junction = m_FloorInfo[size_t(LJUNC_START00)];
    if (junction.size() < 2 || size_t(objFrame) >= junction[0].size() || size_t(objFrame) >= junction[1].size())
        return kind;
    const float d = std::fabs(junction[1][size_t(objFrame)].pos.x - junction[0][size_t(objFrame)].pos.x);
    if (d > JUNC_DISTANCE_MIN && d < JUNC_DISTANCE_MAX) {
        // Left of the 1.8 lane line takes the second course, right of it the first; in between the choice waits.
        const float px = GetPlayerX();
        if (px <= -1.8f)
            StartCoroutine(ChangeCourse(1.0f));
        else if (px >= 1.8f)
            StartCoroutine(ChangeCourse(0.0f));
    }
    return kind;
}

void cMakeMap::UpdateDistances() {
    if (m_animIdxOld != m_animIdx) {
        // Piece 0 has just started: a new lap of the ring, whose distances count from here.
        if (m_animIdx == 1)
            m_MapPartsTime = 0;
        else
            m_MapPartsTime += m_ClipLengthOld;
    }
    const float f = (m_MapPartsTime + m_Ctime) * SEC2FRAME + GetPlayerZ();
    m_TotalDistance = m_OdoMeter = f * FRAME_2_METER;
    if (m_GoalLine > 0) {
        m_DistanceToGoal = std::max(0.0f, (m_GoalLine - f) * FRAME_2_METER);
        m_DistanceToGoalCopy = m_DistanceToGoal;
    }
}

void cMakeMap::ObjectUpdate(const Obj<TavroEngine::GameObject>& obj, const Obj<TavroEngine::GameObject>& ctrl,
                            float posX, float posY, float offsetFrame, float ctime, float junc, bool isPlayer) {
    using TavroEngine::Vector3;
    if (obj == nullptr) {
        Logger::info("ObjectUpdate null");
        return;
    }
    cFloorInfo fi;
    TavroEngine::Matrix4x4 m = TavroEngine::Matrix4x4::identity();
    Vector3 ang = Vector3::zero();
    const Vector3 p = CalcObjectTrans(fi, m, ang, offsetFrame, ctime, junc, posX);
    if (isPlayer)
        m_PlayerMapIdx = m_LastMapIdx;
    // The lateral offset runs across the course direction in the horizontal plane.
    const float o = posX * LANE_SIZE;
    const Vector3 local(p.x + o * fi.direction.z, p.y, p.z - o * fi.direction.x);
    obj->transform()->set_position(m.MultiplyPoint(local));
    if (ctrl != nullptr) {
        Vector3 lp = ctrl->transform()->localPosition();
        lp.y = posY;
        ctrl->transform()->set_localPosition(lp);
    }
    const Vector3 a = m.MultiplyPoint(fi.pos);
    const Vector3 b = m.MultiplyPoint(fi.pos + fi.direction);
    const float yaw = 90.0f - std::atan2(b.z - a.z, b.x - a.x) * 57.29578f;
    obj->transform()->set_rotation(TavroEngine::Quaternion::Euler(ang.z, yaw, -ang.x));
}

void cMakeMap::RecycleItems(const Obj<TavroEngine::GameObject>& piece, const Obj<TavroEngine::GameObject>&) {
    // The link of the piece to the one before it joins with the part link.
    using Tovrin1::Chase::cChaseItem;
    using Tovrin1::Chase::eItemGroup;
    const Obj<TavroEngine::Transform> t = piece->transform();
    const int32_t children = t->childCount();
    for (int32_t c = 0; c < children; ++c) {
        const Obj<cChaseID> id = t->GetChild(c)->gameObject()->GetComponent<cChaseID>();
        // A tag outside the list, negative as well as too large, names no entry.
        if (id == nullptr || id->m_ID < 0 || size_t(id->m_ID) >= m_Item.size())
            continue;
        const Ref<cItemTrans>& it = m_Item[size_t(id->m_ID)];
        const eItemGroup g = cChaseItem::GetItemGroup(it->kind);
        if (g == eItemGroup::ENERGY || g == eItemGroup::ITEMBOX) {
            if (it->Object != nullptr)
                it->Object->SetActive(false);
            it->done = true;
            it->visible = false;
            it->kind = Tovrin1::Chase::eItemKind::NONE;
        } else if (g == eItemGroup::FENCE) {
            it->visible = false;
            it->done = false;
        }
    }
}
