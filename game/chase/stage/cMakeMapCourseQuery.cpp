// The course queries of the stage manager: which piece lies at a course position, whether there is road under it,
// the road point and rotation there, and the small set-up services every spawned chase object passes through.

#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/animation/api/AnimationApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Matrix4x4.h"
#include "engine/script/api/Rigidbody.h"
#include "engine/script/api/Transform.h"
#include "engine/render/api/MeshApi.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"

#include <cmath>

// Turns a distance along the rail into a piece of the course ring, a frame within that piece and a
// fraction between frames, then reads the sampled road there. GetMapKind does the walk over the
// pieces, and ExistFloor, IsMapJump and CalcObjectTrans start from its result. CalcObjectTrans
// passes the frame on to CalcFloor, which interpolates between neighbouring samples through
// SamplePoint and GetLinearTbl, and it records the piece it used in m_LastMapIdx. The remaining
// functions walk an object's hierarchy, to match a name upwards or to apply animation, rigidbody
// and layer settings downwards.
int32_t cMakeMap::GetFrames(int32_t kind) {
    if (kind < 0 || kind >= MAP_PARTS_KIND || m_FloorInfo[size_t(kind)].empty())
        return 0;
    // Samples are fence posts: 31 samples make a piece 30 frames long.
    return int32_t(m_FloorInfo[size_t(kind)][0].size()) - 1;
}

int32_t cMakeMap::GetMapKind(float offsetFrame, float ctime, int32_t& mapidx, int32_t& objFrame,
                             float& subFrame) const {
    const float p = offsetFrame + ctime * SEC2FRAME;
    objFrame = int32_t(p);
    // The cast truncates toward zero, so a negative p leaves a negative fraction: p = -2.5 gives
    // frame -2 and fraction -0.5. On a 30-frame piece behind, that becomes frame 28 with -0.5,
    // which is still 27.5.
    subFrame = p - float(objFrame);
    const int32_t n = int32_t(m_Maps.size());
    // The walk starts on the piece before m_animIdx, wrapping to the last piece of the ring when
    // m_animIdx is 0.
    mapidx = m_animIdx != 0 ? m_animIdx - 1 : n - 1;
    const auto kindAt = [](int32_t idx) {
        return idx >= 0 && size_t(idx) < m_PartsIdx.size() ? m_PartsIdx[size_t(idx)] : 0;
    };
    int32_t kind = kindAt(mapidx);
    // A ring without any sampled frame would never advance: the walk gives up after one ring of empty pieces.
    int32_t empty = 0;
    if (offsetFrame > 0) {
        // Reaching the length already moves on, so with 30-frame pieces frame 30 is frame 0 of the
        // next piece, and frame 70 ends two pieces ahead at frame 10.
        while (objFrame >= GetFrames(kind) && empty <= n) {
            const int32_t f = GetFrames(kind);
            // Any piece with frames resets the count, so a long offset may lap the ring several
            // times and only an unbroken run of empty pieces stops the walk.
            empty = f > 0 ? 0 : empty + 1;
            if (++mapidx >= m_MapPartsNum)
                mapidx = 0;
            objFrame -= f;
            kind = kindAt(mapidx);
        }
    } else {
        while (objFrame < 0 && empty <= n) {
            if (--mapidx < 0)
                mapidx = n - 1;
            kind = kindAt(mapidx);
            const int32_t f = GetFrames(kind);
            empty = f > 0 ? 0 : empty + 1;
            objFrame += f;
        }
    }
    return kind;
}

bool cMakeMap::ExistFloor(float offsetFrame) const {
    int32_t mapidx = 0, objFrame = 0;
    float subFrame = 0;
    const int32_t kind = GetMapKind(offsetFrame, m_Ctime, mapidx, objFrame, subFrame);
    if (kind != MAP_KIND_JUMP)
        return true;
    const auto& jump = m_FloorInfo[size_t(MAP_KIND_JUMP)];
    // Missing samples count as road, so a gap in the data does not make an actor fall.
    if (jump.size() < 2 || objFrame < 0 || size_t(objFrame) >= jump[0].size() || size_t(objFrame) >= jump[1].size())
        return true;
    // Where the two branches part, the main course has road only if its floor is there: a jump over a gap leaves
    // none under the jump course, and an actor there falls; a jump course that rises off a road laid whole (as this
    // world's jump piece does, which the rider rides across) leaves the road under it, and an actor on it rides on.
    const cFloorInfo& main = jump[0][size_t(objFrame)];
    return main.ground || std::fabs(main.pos.y - jump[1][size_t(objFrame)].pos.y) < 0.2f;
}

bool cMakeMap::IsMapJump(float offsetFrame, float ctime) const {
    int32_t mapidx = 0, objFrame = 0;
    float subFrame = 0;
    // True off the jump part: the name is the callers' contract.
    return GetMapKind(offsetFrame, ctime, mapidx, objFrame, subFrame) != MAP_KIND_JUMP;
}

// Reads a table at a fractional index and continues the end slopes beyond it, so n must be at
// least 2. With {0, 1, 3}, x = 1.5 gives 2, x = 3 gives 5 and x = -1 gives -1.
float cMakeMap::GetLinearTbl(const float* tbl, int32_t n, float x) {
    if (x < 0)
        return tbl[0] + x * (tbl[1] - tbl[0]);
    if (x < float(n - 1)) {
        const int32_t i = int32_t(x);
        if (x == float(i))
            return tbl[i];
        return tbl[i] + (tbl[i + 1] - tbl[i]) * (x - float(i));
    }
    return tbl[n - 1] + (x - float(n - 1)) * (tbl[n - 1] - tbl[n - 2]);
}

namespace {

TavroEngine::Vector3 SamplePoint(const cFloorInfo& s, float x) {
    // Height is taken relative to entry 2, so x = 2 adds nothing and laneY needs at least three
    // entries. Only the height follows x; the sideways offset is not part of the returned point.
    const float h = cMakeMap::GetLinearTbl(s.laneY.data(), int32_t(s.laneY.size()), x) - s.laneY[2];
    return TavroEngine::Vector3(s.pos.x, s.pos.y + h, s.pos.z);
}

TavroEngine::Vector3 LerpUnclamped(const TavroEngine::Vector3& a, const TavroEngine::Vector3& b, float t) {
    return a + (b - a) * t;
}

} // namespace

// fi must be the sample at objFrame in branch ki of this kind, because the neighbour is looked up
// from those indices.
TavroEngine::Vector3 cMakeMap::CalcFloor(const cFloorInfo& fi, TavroEngine::Quaternion& qu, int32_t kind, int32_t ki,
                                         int32_t objFrame, float subframe, float posX) {
    using TavroEngine::Quaternion;
    // posX is measured from the middle lane: posX 0 becomes table index 2, where SamplePoint adds
    // no height.
    const float x = posX + 2.0f;
    const auto& branch = m_FloorInfo[size_t(kind)][size_t(ki)];
    const TavroEngine::Vector3 p = SamplePoint(fi, x);
    if (size_t(objFrame) + 1 < branch.size()) {
        const cFloorInfo& w = branch[size_t(objFrame) + 1];
        qu = Quaternion::Lerp(fi.camRot, w.camRot, subframe);
        return LerpUnclamped(p, SamplePoint(w, x), subframe);
    }
    // The last sample: the last step is carried on.
    const cFloorInfo& v = branch[size_t(objFrame > 0 ? objFrame - 1 : 0)];
    const TavroEngine::Vector3 pv = SamplePoint(v, x);
    qu = Quaternion::Lerp(fi.camRot, fi.camRot * (fi.camRot * Quaternion::Inverse(v.camRot)), subframe);
    // The target is p plus the last step: heights 1.0 then 1.2 aim at 1.4, so a fraction of 0.5
    // gives 1.3.
    return LerpUnclamped(p, p * 2.0f - pv, subframe);
}

// Returns the road point as sampled, with the piece's matrix handed back separately in m; neither
// the point nor ang has that matrix applied. junc picks the branch: 0 or less the first, 1 or more
// the second, anything between a blend of both.
TavroEngine::Vector3 cMakeMap::CalcObjectTrans(cFloorInfo& fi, TavroEngine::Matrix4x4& m, TavroEngine::Vector3& ang,
                                               float offsetFrame, float ctime, float junc, float posX) {
    using TavroEngine::Quaternion;
    using TavroEngine::Vector3;
    int32_t mapidx = 0, objFrame = 0;
    float subFrame = 0;
    const int32_t kind = GetMapKind(offsetFrame, ctime, mapidx, objFrame, subFrame);
    const auto& table = m_FloorInfo[size_t(kind)];
    // A position off the built course (no course yet, or a broken ring) places at the piece's origin.
    const bool sampled = !table.empty() && objFrame >= 0 && size_t(objFrame) < table[0].size() &&
                         (table.size() < 2 || size_t(objFrame) < table[1].size());
    const bool hasPiece = mapidx >= 0 && size_t(mapidx) < m_Maps.size() && m_Maps[size_t(mapidx)] != nullptr;
    if (!sampled || !hasPiece) {
        Logger::warning("CalcObjectTrans: no course sample at piece " + std::to_string(mapidx) + " frame " +
                        std::to_string(objFrame));
        fi = cFloorInfo();
        ang = Vector3::zero();
        m_LastMapIdx = mapidx;
        m = hasPiece ? m_Maps[size_t(mapidx)]->transform()->localToWorldMatrix() : TavroEngine::Matrix4x4::identity();
        return Vector3::zero();
    }
    Quaternion q;
    Vector3 p;
    if (table.size() < 2 || junc <= 0 || junc >= 1) {
        // A piece with one branch ignores junc, so callers may pass any value there.
        const size_t b = table.size() < 2 || junc <= 0 ? 0 : 1;
        const cFloorInfo& s = table[b][size_t(objFrame)];
        p = CalcFloor(s, q, kind, int32_t(b), objFrame, subFrame, posX);
        fi = s;
    } else {
        const cFloorInfo& s0 = table[0][size_t(objFrame)];
        const cFloorInfo& s1 = table[1][size_t(objFrame)];
        Quaternion q0, q1;
        const Vector3 p0 = CalcFloor(s0, q0, kind, 0, objFrame, subFrame, posX);
        const Vector3 p1 = CalcFloor(s1, q1, kind, 1, objFrame, subFrame, posX);
        p = Vector3::Lerp(p0, p1, junc);
        q = Quaternion::Lerp(q0, q1, junc);
        fi = cFloorInfo(s0, s1, junc);
    }
    ang = q.eulerAngles();
    m_LastMapIdx = mapidx;
    m = m_Maps[size_t(mapidx)]->transform()->localToWorldMatrix();
    return p;
}

// The search begins at t itself, so an object bearing the name counts as its own parent. A null t
// gives false.
bool cMakeMap::IsParent(const Obj<TavroEngine::Transform>& t, const std::string& name) {
    const std::string clone = name + "(Clone)";
    for (Obj<TavroEngine::Transform> at = t; at != nullptr; at = at->parent()) {
        const std::string n = at->gameObject()->name().ToUTF8();
        if (n == name || n == clone)
            return true;
    }
    return false;
}

void cMakeMap::SetAnimationInfo(const Obj<TavroEngine::GameObject>& obj, TavroEngine::AnimationCullingType cullType) {
    const auto animList = obj->GetComponentsInChildren<TavroEngine::Animation>(true);
    for (const auto& anim : *animList)
        anim->set_cullingType(cullType);
    // Animators get a culling mode of their own type: any value other than AlwaysAnimate becomes
    // BasedOnRenderers.
    const auto mode = cullType != TavroEngine::AnimationCullingType::AlwaysAnimate
                          ? TavroEngine::AnimatorCullingMode::BasedOnRenderers
                          : TavroEngine::AnimatorCullingMode::AlwaysAnimate;
    const auto animatorList = obj->GetComponentsInChildren<TavroEngine::Animator>(true);
    for (const auto& animator : *animatorList)
        animator->set_cullingMode(mode);
}

void cMakeMap::SetRigidbodySetting(const Obj<TavroEngine::GameObject>& obj, TavroEngine::RigidbodyInterpolation ri,
                                   TavroEngine::CollisionDetectionMode cdm) {
    const auto bodyList = obj->GetComponentsInChildren<TavroEngine::Rigidbody>(true);
    for (const auto& body : *bodyList) {
        body->set_interpolation(ri);
        body->set_collisionDetectionMode(cdm);
    }
}

void cMakeMap::SetRigidContinuous(const Obj<TavroEngine::GameObject>& obj) {
    SetRigidbodySetting(obj, TavroEngine::RigidbodyInterpolation::Interpolate,
                        TavroEngine::CollisionDetectionMode::Continuous);
}

void cMakeMap::SetModelLayer(const Obj<TavroEngine::GameObject>& obj, int32_t layer) {
    const auto rendererList = obj->GetComponentsInChildren<TavroEngine::Renderer>(true);
    // Only objects that carry a renderer change layer; a collider on a separate child keeps the
    // layer it had.
    for (const auto& renderer : *rendererList)
        renderer->gameObject()->set_layer(layer);
}

void cMakeMap::SetCollisionLayer(const Obj<TavroEngine::GameObject>& obj, int32_t layer,
                                 TavroEngine::RigidbodyInterpolation ri, TavroEngine::CollisionDetectionMode cdm) {
    const auto collisionList = obj->GetComponentsInChildren<cChaseCollision>(true);
    for (const auto& collision : *collisionList) {
        collision->Setup(gameObject(), TavroEngine::Vector3::zero());
        // A negative layer leaves the layers as they are, while 0 is a real layer and is applied.
        if (layer >= 0)
            collision->gameObject()->set_layer(layer);
    }
    // This reaches every rigidbody under obj, including those on objects without a
    // cChaseCollision.
    SetRigidbodySetting(obj, ri, cdm);
}
