// Gimmick crossing: an enemy moving freely in the 2D plane can pass a fence or gate between two frames without
// touching it, so each object keeps the fence gimmicks of the previous, current and next road part of the player and
// tests whether its path since the last test went through one of them.

#include "game/chase/enemy/cChaseEnemy.h"

#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/enemy/ChaseEnemyDetail.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"

namespace Tovrin1::Chase {

using namespace EnemyDetail;
using TavroEngine::GameObject;
using TavroEngine::Transform;
using TavroEngine::Vector3;

// Tests the straight path from m_beforePosition to the present position against the stored
// gimmicks and stops at the first one crossed. The start point moves on only when nothing was
// crossed.
bool cChaseEnemy::checkThroughGimmicks() {
    if (m_MakeMap == nullptr || m_Object == nullptr)
        return false;
    if (m_MakeMap->IsRaceStatClosing()) {
        m_nearGimmickTrans.clear();
        return false;
    }
    if (!m_enableHitFence && !m_enableHitGate)
        return false;
    // Kept before getNearGimmick overwrites it: a negative value means this is the first test,
    // with no earlier position to draw a path from. A stored position within 0.01 of the world
    // origin is likewise treated as unset.
    const int32_t before = m_roadIndexMem;
    getNearGimmick();
    if (before >= 0 && m_beforePosition.magnitude() >= 0.01f)
        for (const auto& row : m_nearGimmickTrans)
            for (const Obj<Transform>& cell : row)
                if (checkThroughGimmick(cell, m_Object->transform()))
                    return true;
    m_beforePosition = m_Object->transform()->position();
    return false;
}

void cChaseEnemy::getNearGimmick() {
    if (m_MakeMap == nullptr)
        return;
    const int32_t p = m_MakeMap->get_PlayerMapIdx();
    if (p == m_roadIndexMem)
        return;
    const auto& maps = m_MakeMap->GetMaps();
    const auto road = [&](int32_t i) {
        return i >= 0 && size_t(i) < maps.size() ? maps[size_t(i)] : Obj<GameObject>();
    };
    // On the first call the current road part goes into the last row, and the shift below moves it
    // one row down. With three rows and p = 5, the rows become empty, 5, 6; at p = 6 they become
    // 5, 6, 7. The shift relies on the player advancing one part at a time.
    if (m_nearGimmickTrans.empty()) {
        m_nearGimmickTrans.assign(GIMMICK_TRANS_LENGTH, {});
        getGimmickTrans(GIMMICK_TRANS_LENGTH - 1, road(p));
    }
    for (int32_t r = 0; r + 1 < GIMMICK_TRANS_LENGTH; ++r)
        m_nearGimmickTrans[size_t(r)] = m_nearGimmickTrans[size_t(r) + 1];
    m_roadIndexMem = p;
    const int32_t count = m_MakeMap->GetMapNum();
    // The course is a ring: with 8 parts, the part after 7 is (7 + 1) % 8 = 0.
    getGimmickTrans(GIMMICK_TRANS_LENGTH - 1, road(count > 0 ? (p + 1) % count : 0));
}

void cChaseEnemy::getGimmickTrans(int32_t arrayNum, const Obj<GameObject>& road) {
    if (road == nullptr || arrayNum < 0 || size_t(arrayNum) >= m_nearGimmickTrans.size())
        return;
    auto& row = m_nearGimmickTrans[size_t(arrayNum)];
    size_t column = 0;
    const Obj<Transform> parent = road->transform();
    for (int32_t i = 0; i < parent->childCount(); ++i) {
        const Obj<Transform> child = parent->GetChild(i);
        if (!child->gameObject()->name().StartsWith(System::String(u"fence")))
            continue;
        // The enable flags are applied when the row is filled, so a later change counts from the
        // next road part loaded. A fence without a cChaseCollision is kept whatever the flags say.
        if (const Obj<cChaseCollision> c = child->GetComponentInChildren<cChaseCollision>(); c != nullptr) {
            if (c->m_Type == cChaseCollision::eType::TYPE_JUMP && !m_enableHitFence)
                continue;
            if (c->m_Type == cChaseCollision::eType::TYPE_SLIDE && !m_enableHitGate)
                continue;
        }
        // The row holds GIMMICK_MAX_IN_ROAD gimmicks; a road part with more keeps the first ones.
        if (column >= row.size()) {
            Logger::info("chase object: more fence gimmicks on one road part than a row holds; the rest are dropped");
            break;
        }
        row[column++] = child;
    }
    // After a shift the last row still holds the gimmicks copied from it, so unused columns must
    // be emptied.
    for (; column < row.size(); ++column)
        row[column] = nullptr;
}

bool cChaseEnemy::checkThroughGimmick(const Obj<Transform>& gimmickTrans, const Obj<Transform>& objTrans) {
    if (gimmickTrans == nullptr)
        return false;
    const Vector3 obj = objTrans->position();
    const Vector3 gim = gimmickTrans->position();
    const Vector3& m = m_beforePosition;
    const float dx = obj.x - m.x, dz = obj.z - m.z;
    // The two dot products ask whether the gimmick lies behind the end of the path and not behind
    // its start. Moving from z 0 to 2 past a gimmick at 1 gives 2 * -1 = -2, then 2 * 1 = 2:
    // crossed. Standing still gives 0 and is no crossing. A path ending exactly on the gimmick
    // does not count, but the next one, starting there and moving on, does.
    if (dx * (gim.x - obj.x) + dz * (gim.z - obj.z) >= 0)
        return false;
    if (dx * (gim.x - m.x) + dz * (gim.z - m.z) < 0)
        return false;
    const Obj<TavroEngine::BoxCollider> box = gimmickTrans->GetComponentInChildren<TavroEngine::BoxCollider>();
    if (box == nullptr)
        return false;
    // Sideways distance is taken in the object's own axes at the end of the path; a box 3 wide is
    // hit below 1.5.
    const Vector3 local = objTrans->InverseTransformPoint(box->transform()->position());
    return std::fabs(local.x) < box->size().x * 0.5f;
}

// Averages the collider centres, a capsule counting twice as much as a sphere: a sphere at height
// 1 and a capsule at 2.5 give (1 + 5) / 3 = 2. The mean is taken as a point in obj's local space
// and returned in world space.
Vector3 cChaseEnemy::GetColliderCenter(const Obj<GameObject>& obj) {
    Vector3 sum;
    float weight = 0;
    ForEachInChildren<TavroEngine::SphereCollider>(obj, [&](const Obj<TavroEngine::SphereCollider>& c) {
        sum += c->center();
        weight += 1;
    });
    ForEachInChildren<TavroEngine::CapsuleCollider>(obj, [&](const Obj<TavroEngine::CapsuleCollider>& c) {
        sum += c->center() * 2.0f;
        weight += 2;
    });
    // Without such colliders the object's position is returned, which also avoids dividing by
    // zero.
    if (weight == 0)
        return obj->transform()->position();
    return obj->transform()->TransformPoint(sum / weight);
}

} // namespace Tovrin1::Chase
