/*
 * Loads, links, moves and removes boss projectiles, with one step function for each flight
 * pattern. The steps share m_State, m_WaitCount and the position in m_X, m_Y and m_Z: most use the
 * first update to prepare and fly in the later ones, and they return to AI_STATE_NONE on removal.
 * The stage and the object must be in place before LinkBoss, which ties the projectile to the boss
 * behaviour and can count it in. Through that link the projectile lowers the boss's
 * closest-approach distance, and ReleaseCount later takes it out of the count.
 */
#include "game/chase/bullet/cChaseBullet.h"

#include "engine/particles/api/ParticleSystemScripting.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Rigidbody.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/boss/cBossBehaviour.h"
#include "game/chase/enemy/ChaseEnemyDetail.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseInterpolate.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "game/sys/cResources.h"

#include <algorithm>
#include <cmath>

namespace Tovrin1::Chase {

using TavroEngine::GameObject;
using TavroEngine::Transform;
using TavroEngine::Vector3;

float cChaseBullet::DeltaTime() {
    return TavroEngine::Time::deltaTime();
}

Obj<GameObject> cChaseBullet::LoadTemplate(std::string_view effPath, std::string_view file, bool typed) {
    if (Tovrin1::Sys::cResources::instance() == nullptr)
        return nullptr;
    // The two pieces are joined without a separator, so effPath has to end in a slash:
    // "Assets/Fx/" and "shot.prefab" give "Assets/Fx/shot.prefab". A file that already starts with
    // "Assets/" ignores effPath.
    std::string path = file.starts_with("Assets/") ? std::string(file) : std::string(effPath) + std::string(file);
    if (typed)
        return Tovrin1::Sys::cResources::LoadGameObject(path);
    return Tovrin1::Sys::cResources::Load(path).As<GameObject>();
}

bool cChaseBullet::InstantiateEffect(const Obj<GameObject>& org) {
    // A template that did not load leaves m_Object untouched, and the false result tells the entry
    // to stop.
    if (org == nullptr)
        return false;
    const Obj<Transform> t = org->transform();
    m_Object = TavroEngine::Object::Instantiate(org, t->position(), t->rotation());
    return m_Object != nullptr;
}

float cChaseBullet::TruncateDeceleration(float value) {
    // Cuts toward zero: 2.9 becomes 2 and -2.9 becomes -2, where rounding down would give -3.
    return std::trunc(value);
}

Obj<cChaseAttackInfo> cChaseBullet::TagAttack(eStageParamKind kind, float deceleration, const Obj<GameObject>& target) {
    const Obj<GameObject> on = target != nullptr ? target : m_Object;
    if (on == nullptr)
        return nullptr;
    // Adds a component on each call without looking for an existing one, so an object should be
    // tagged once per attack.
    const Obj<cChaseAttackInfo> cai = on->AddComponent<cChaseAttackInfo>();
    cai->m_Kind = kind;
    cai->m_SpeedDeceleration = deceleration;
    return cai;
}

Obj<cChaseAttackInfo> cChaseBullet::TagAttackFromStage(eStageParamKind kind, eStageParamKind decelKind,
                                                       const Obj<GameObject>& target) {
    // The stage parameter is stored as a whole number; a class's own SPEED_DECELERATION is stored as it is.
    return TagAttack(kind, TruncateDeceleration(cMakeMap::GetStageParam(decelKind)), target);
}

void cChaseBullet::ParentTo(const Obj<Transform>& parent) {
    if (m_Object != nullptr)
        m_Object->transform()->set_parent(parent);
}

void cChaseBullet::TakeMapRootStage() {
    // Without a map root the old m_MakeMap stays; with a root that has no cMakeMap it becomes
    // null.
    if (const Obj<TavroEngine::GameObject> root = cMakeMap::get_MapRoot(); root != nullptr)
        m_MakeMap = root->GetComponent<cMakeMap>();
}

bool cChaseBullet::FindControl(bool required) {
    GetObjControl();
    // A missing control child counts as success when it is not required, so such callers must cope
    // with a null m_ObjControl. On false the entry has already been torn down and must not go on.
    if (m_ObjControl != nullptr || !required)
        return true;
    AbortEntry("no control child");
    return false;
}

void cChaseBullet::ScaleControl(float scale) {
    if (m_ObjControl != nullptr)
        m_ObjControl->transform()->set_localScale(Vector3(scale, scale, scale));
}

// Passes on DropEntry's null, so an entry can log, clean up and return in one statement.
Obj<GameObject> cChaseBullet::AbortEntry(std::string_view why) {
    std::string text = std::string(GetScriptClass().name) + ": entry refused, " + std::string(why);
    Logger::error(text);
    return DropEntry();
}

Obj<GameObject> cChaseBullet::DropEntry() {
    if (m_Object != nullptr)
        TavroEngine::Object::Destroy(m_Object);
    m_Object = nullptr;
    m_ObjControl = nullptr;
    // Gives the count back for a projectile that was linked before its entry failed; otherwise the
    // boss would go on waiting for it.
    ReleaseCount();
    m_State = eAIState::AI_STATE_NONE;
    return nullptr;
}

// ---- boss link ----

cBossBulletLink* cChaseBullet::BossLink() const {
    if (m_BehObj == nullptr)
        return nullptr;
    return dynamic_cast<cBossBulletLink*>(m_BehObj.Get());
}

void cChaseBullet::LinkBoss(int32_t bossNumber, bool rigid, bool count) {
    // The span points at the parameter itself, which is enough because the other overload does not
    // keep it.
    LinkBoss(std::span<const int32_t>(&bossNumber, 1), rigid, count);
}

void cChaseBullet::LinkBoss(std::span<const int32_t> bossNumbers, bool rigid, bool count) {
    // Cleared first, so each early return below leaves the projectile without a link instead of
    // with an old one.
    m_BehObj = nullptr;
    const Obj<cBossBehaviour> beh = m_MakeMap != nullptr ? m_MakeMap->GetBossBehaviour() : nullptr;
    if (beh == nullptr || bossNumbers.empty())
        return;
    auto* link = dynamic_cast<cBossBulletLink*>(beh.Get());
    // One number out of the list is enough for a match. The log names just the first: with {12,
    // 13} under boss 20 it says the boss is not boss 12.
    if (link == nullptr ||
        std::find(bossNumbers.begin(), bossNumbers.end(), link->BulletLinkBossNumber()) == bossNumbers.end()) {
        // Fired under a boss of another class: the projectile flies on without a link.
        Logger::error(std::string(GetScriptClass().name) + ": the stage's boss is not boss " +
                      std::to_string(bossNumbers.front()) + ", no link");
        return;
    }
    m_BehObj = beh;
    if (rigid && m_Object != nullptr)
        cMakeMap::SetRigidbodySetting(m_Object, TavroEngine::RigidbodyInterpolation(link->m_Interpolation),
                                      TavroEngine::CollisionDetectionMode(link->m_DetectionMode));
    if (count) {
        link->set_BulletNum(link->get_BulletNum() + 1);
        // Remembers that this projectile raised the count, so that ReleaseCount lowers it once and
        // uncounted projectiles leave it alone.
        m_Counted = true;
    }
}

void cChaseBullet::ReleaseCount() {
    if (!m_Counted)
        return;
    // Cleared before the link is used, which makes repeated calls harmless: with a count of 3, two
    // calls leave 2.
    m_Counted = false;
    if (cBossBulletLink* link = BossLink())
        link->set_BulletNum(link->get_BulletNum() - 1);
}

void cChaseBullet::BulletDropped() {
    ReleaseCount();
}

void cChaseBullet::TrackNearMiss(bool gate, bool semiAutoRule) {
    // Measuring comes first, so a hit or barrier in the same update overwrites the new distance
    // with 0. That 0 then stays, because MeasureNearMiss works just while the value is above 0.
    MeasureNearMiss(gate, semiAutoRule);
    ResetNearMiss();
}

float cChaseBullet::PlayerDistance() const {
    // Needs a stage, which MeasureNearMiss tests before calling. Lanes are scaled by the lane size
    // and z by 0.3, while y is taken as it is: in the same lane, 10 apart in z and 4 in y give
    // sides of 3 and 4, so a distance of 5.
    const cMakeMap& mm = *m_MakeMap;
    const float lane = cMakeMap::GetLaneSize();
    const float dx = lane * mm.GetPlayerX() - lane * m_X;
    const float dy = mm.GetPlayerY() - m_Y;
    const float dz = mm.GetPlayerZ() * 0.3f - m_Z * 0.3f;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

void cChaseBullet::TurnToPlayer(const Obj<TavroEngine::Transform>& bulletTrans) const {
    if (bulletTrans == nullptr || m_MakeMap == nullptr)
        return;
    if (const Obj<TavroEngine::GameObject> body = m_MakeMap->GetPlayerBody(); body != nullptr)
        bulletTrans->LookAt(body->transform());
}

void cChaseBullet::SetSmokeEmission(bool val) const {
    if (m_ObjControl == nullptr)
        return;
    // Takes every particle system found under the control object, whatever it shows, not just
    // smoke.
    const auto systems = m_ObjControl->GetComponentsInChildren<TavroEngine::ParticleSystem>();
    for (int32_t i = 0; i < systems->Length(); ++i)
        (*systems)[i]->set_enableEmission(val);
}

void cChaseBullet::MeasureNearMiss(bool gate, bool semiAutoRule) {
    cBossBulletLink* b = BossLink();
    if (b == nullptr || m_MakeMap == nullptr || !gate || m_SemiAuto || !(b->DistanceMin() > 0))
        return;
    const cMakeMap& mm = *m_MakeMap;
    const float d = PlayerDistance();
    // Keeps the smallest value: distances of 8, 5 and 6 leave 5. The field belongs to the boss, so
    // all projectiles linked to it lower the same minimum.
    if (d < b->DistanceMin())
        b->set_DistanceMin(d);
    // A jump made with the semi-auto input wipes the approach recorded so far, and m_SemiAuto
    // stops this projectile from measuring again. Others linked to the boss can still lower the
    // value.
    if (semiAutoRule && b->m_DistanceMin > 0 && mm.IsJumping() && mm.get_InputSemiAuto()) {
        b->m_DistanceMin = LARGE_NUM;
        m_SemiAuto = true;
    }
}

void cChaseBullet::ResetNearMiss() {
    cBossBulletLink* b = BossLink();
    if (b == nullptr || m_MakeMap == nullptr)
        return;
    if (m_MakeMap->get_DamageCameraCount() > 0)
        b->set_DistanceMin(0);
    else if (m_MakeMap->get_BarrierWaitCount() > 0)
        b->set_DistanceMin(0);
}

// ---- timers and removal ----

bool cChaseBullet::CountDown(float& t, float dt) {
    t -= dt;
    return t <= 0;
}

// Differs from CountDown at exactly 0: a timer of 0.5 less a frame of 0.5 ends CountDown at once,
// but this one not before the next call.
bool cChaseBullet::CountDownBelow(float& t, float dt) {
    t -= dt;
    return t < 0;
}

bool cChaseBullet::StepStrictEnd() {
    if (m_WaitCount <= 0 || !CountDownBelow(m_WaitCount, DeltaTime()))
        return false;
    RemoveBullet();
    return true;
}

// Destroys the object and clears the state but leaves the boss's count alone; that is given back
// through BulletDropped or DropEntry. With resetWait false the remaining wait can still be read
// afterwards.
void cChaseBullet::RemoveBullet(bool resetWait) {
    if (resetWait)
        m_WaitCount = 0;
    if (m_Object != nullptr)
        TavroEngine::Object::Destroy(m_Object);
    m_Object = nullptr;
    m_ObjControl = nullptr;
    m_State = eAIState::AI_STATE_NONE;
}

// ---- pattern 1 ----

void cChaseBullet::StepCountdownPlain(float& counter) {
    // The object itself serves as the state here: m_State and m_ObjControl are not touched, and
    // the time left is in the caller's counter.
    if (m_Object == nullptr)
        return;
    if (CountDownBelow(counter, DeltaTime())) {
        TavroEngine::Object::Destroy(m_Object);
        m_Object = nullptr;
    }
}

void cChaseBullet::StepCountdownTwoStep(float life) {
    // The first call just loads the lifetime. With a life of 1.0 and frames of 0.5 s, the second
    // call leaves 0.5 and the third reaches 0 and removes the projectile.
    if (m_State == eAIState::AI_STATE_APPEAR) {
        m_WaitCount = life;
        m_State = eAIState::AI_STATE_ACCEL1;
        return;
    }
    if (m_State != eAIState::AI_STATE_ACCEL1)
        return;
    if (m_WaitCount > 0)
        m_WaitCount -= DeltaTime();
    if (m_WaitCount <= 0)
        RemoveBullet();
}

// ---- pattern 2 ----

void cChaseBullet::StepAimedShot(const std::function<void()>& followUp) {
    if (m_MakeMap == nullptr)
        return;
    const float lane = cMakeMap::GetLaneSize();
    if (m_State == eAIState::AI_STATE_APPEAR) {
        m_WaitCount = LIFE_SPAN;
        m_State = eAIState::AI_STATE_ACCEL1;
        // The player's place is read once, so the shot flies straight on and does not follow later
        // moves.
        m_TargetX = m_MakeMap->GetPlayerX();
        m_TargetZ = m_MakeMap->GetPlayerZ();
        // Both axes are brought to one scale before normalizing, with the z part in the vector's
        // y. For a lane size of 2, a target 2 lanes and 10 in z away gives (4, 3), so (0.8, 0.6).
        // At speed 10 that is 8 and 6, and the flight step divides them back to 4 lanes and 20 in
        // z per second, the same 1 to 5 slope.
        Vector3 d(lane * (m_TargetX - m_X), (m_TargetZ - m_Z) * 0.3f, 0);
        d = d.normalized();
        m_AddX = BULLET_SPEED * d.x;
        m_AddZ = BULLET_SPEED * d.y;
        // Turns the direction into degrees about y: straight toward greater z gives -90 + 270 =
        // 180, and straight toward greater x gives 270.
        if (m_ObjControl != nullptr)
            m_ObjControl->transform()->set_localRotation(
                TavroEngine::Quaternion::Euler(0, std::atan2(d.y, d.x) * -57.29578f + 270.0f, 0));
        return;
    }
    if (m_State != eAIState::AI_STATE_ACCEL1)
        return;
    const float dt = DeltaTime();
    const bool damageCamera = m_MakeMap->get_DamageCameraCount() > 0;
    m_X += dt * m_AddX / lane;
    m_Z += dt * m_AddZ / 0.3f;
    if (m_WaitCount > 0)
        m_WaitCount -= dt;
    if (m_WaitCount > 0 && -WALL_LIMIT <= m_X && m_X <= WALL_LIMIT && !damageCamera)
        return;
    // Time left at this point means that a wall or the damage camera ended the flight, not the
    // lifetime. The follow-up runs before the removal, while the object still exists.
    if (m_WaitCount > 0 && followUp)
        followUp();
    RemoveBullet(false);
}

// ---- patterns 3 and 4 ----

namespace {

std::vector<Vector3> CatmullRomPoints(const Vector3& s, const Vector3& a, const Vector3& e) {
    const auto points = MakeRef<System::Array<Vector3>>(std::initializer_list<Vector3>{s, a, e});
    std::vector<Vector3> out;
    auto it = cChaseInterpolate::NewCatmullRom(points, cChaseBullet::SUVDIVISIONS, false).GetEnumerator();
    while (it.MoveNext())
        out.push_back(it.Current());
    return out;
}

} // namespace

void cChaseBullet::SetupArc(const Vector3& s, const Vector3& a, const Vector3& e, float time1, float time2) {
    LIFE_LIMIT1 = time1;
    LIFE_LIMIT2 = time2;
    m_X = s.x;
    m_Y = s.y;
    m_Z = s.z;
    m_v2 = a;
    smoothTipList = CatmullRomPoints(s, a, e);
    sum.assign(smoothTipList.size(), 0.0f);
    // Running length up to each point: gaps of 3 and 4 give 0, 3 and 7, and totalSum is 7. GetPos
    // uses it to move evenly along the curve however the points are spaced.
    for (size_t i = 1; i < smoothTipList.size(); ++i)
        sum[i] = sum[i - 1] + Vector3::Distance(smoothTipList[i - 1], smoothTipList[i]);
    totalSum = sum.empty() ? 0.0f : sum.back();
    m_index = 0;
    m_time1 = 0;
}

Vector3 cChaseBullet::GetPos(float rate) {
    if (smoothTipList.empty())
        return Vector3(m_X, m_Y, m_Z);
    const int32_t last = int32_t(smoothTipList.size()) - 1;
    // Gives the exact end point and also covers a curve of one point, which has no segment to
    // walk.
    if (rate >= 1 || last == 0) {
        m_index = last;
        return smoothTipList[size_t(last)];
    }
    // With lengths 0, 3 and 7, a rate of 0.5 gives 3.5: the walk stops at index 1 and the result
    // lies 0.5 / 4 = 0.125 into the second segment. m_index just moves forward here, so rates must
    // not fall until it is reset.
    const float d = rate * totalSum;
    // Bounded by the last segment: on a curve of no length every sum is 0 and the walk stops at its end.
    while (m_index + 1 < last && d >= sum[size_t(m_index + 1)])
        ++m_index;
    m_index = std::min(m_index, last - 1);
    const float s0 = sum[size_t(m_index)];
    const float s1 = sum[size_t(m_index + 1)];
    // A segment without length would divide by 0, so its end point is taken instead.
    const float f = s1 > s0 ? std::clamp((d - s0) / (s1 - s0), 0.0f, 1.0f) : 1.0f;
    return Vector3::Lerp(smoothTipList[size_t(m_index)], smoothTipList[size_t(m_index + 1)], f);
}

bool cChaseBullet::StepArc() {
    const float dt = DeltaTime();
    const auto place = [this](const Vector3& p) {
        m_X = p.x;
        m_Y = p.y;
        m_Z = p.z;
    };
    switch (m_State) {
    case eAIState::AI_STATE_APPEAR:
        m_State = eAIState::AI_STATE_ACCEL1;
        // Unlike the patterns that only prepare on the first update, the arc already moves here,
        // and the lock-on marker is shown once.
        m_time1 += dt;
        place(GetPos(LIFE_LIMIT1 > 0 ? m_time1 / LIFE_LIMIT1 : 1.0f));
        EnemyDetail::SendRequired(m_LockOnObj, u"SetVisible", true);
        return false;
    case eAIState::AI_STATE_ACCEL1:
    case eAIState::AI_STATE_REFLECT1: {
        const float limit = m_State == eAIState::AI_STATE_ACCEL1 ? LIFE_LIMIT1 : LIFE_LIMIT2;
        m_time1 += dt;
        // A limit of 0 counts as arrived. On arrival the end point is stored before the removal,
        // so m_X, m_Y and m_Z still hold it when true is returned.
        place(GetPos(limit > 0 ? m_time1 / limit : 1.0f));
        if (m_time1 < limit)
            return false;
        RemoveBullet(false);
        DestroyLockOn();
        return true;
    }
    default:
        return false;
    }
}

void cChaseBullet::StartReturnArc(const Vector3& end) {
    if (m_State == eAIState::AI_STATE_NONE)
        return;
    if (!ReflectBase())
        return;
    m_State = eAIState::AI_STATE_REFLECT1;
    // Both restart because GetPos does not walk backwards and StepArc now measures time against
    // LIFE_LIMIT2.
    m_index = 0;
    m_time1 = 0;
    const Vector3 start(m_X, m_Y, m_Z);
    // The top lies halfway in x and z at the fixed height REFLECT_TOP_Y: from x 2 to x 6 it stands
    // at 4.
    const Vector3 apex((start.x + end.x) * 0.5f, REFLECT_TOP_Y, (start.z + end.z) * 0.5f);
    // The return flight is paced by the outward curve's lengths: sum and totalSum stay.
    smoothTipList = CatmullRomPoints(start, apex, end);
    DestroyLockOn();
}

// ---- pattern 5 ----

cChaseBullet::eDropEvent cChaseBullet::StepGravityDrop(bool splintered) {
    const float dt = DeltaTime();
    switch (m_State) {
    case eAIState::AI_STATE_APPEAR:
        m_State = eAIState::AI_STATE_ACCEL1;
        m_WaitCount = FALL_TIME;
        return eDropEvent::None;
    case eAIState::AI_STATE_ACCEL1:
        if (!CountDownBelow(m_WaitCount, dt))
            return eDropEvent::None;
        m_timer = 0;
        m_State = eAIState::AI_STATE_ACCEL2;
        return eDropEvent::FallStarted;
    case eAIState::AI_STATE_ACCEL2:
        m_timer += dt;
        // Computed from the whole fall time, not added up per frame. From a height of 5 with
        // BULLET_SPEED 10, 0.9 s gives 5 - 4.05 = 0.95.
        m_Y = m_firstY - 0.5f * BULLET_SPEED * m_timer * m_timer;
        // Landing is tested first, so a long frame that passes from above 0.5 to below 0 reports
        // Landed without a Splinter.
        if (m_Y < 0) {
            m_WaitCount = 2.0f;
            m_State = eAIState::AI_STATE_ACCEL3;
            return eDropEvent::Landed;
        }
        // Splinter is reported on each update in this band until the caller passes splintered as
        // true.
        if (m_Y < 0.5f && !splintered)
            return eDropEvent::Splinter;
        return eDropEvent::None;
    case eAIState::AI_STATE_ACCEL3:
        if (!CountDownBelow(m_WaitCount, dt))
            return eDropEvent::None;
        RemoveBullet();
        return eDropEvent::Ended;
    default:
        return eDropEvent::None;
    }
}

// ---- pattern 6 ----

void cChaseBullet::StepCourseRush(float pz) {
    const float dt = DeltaTime();
    if (m_State == eAIState::AI_STATE_APPEAR) {
        // Before the rush, m_WaitCount is an optional start delay; the same field is then reloaded
        // with the length of the rush.
        if (m_WaitCount > 0) {
            m_WaitCount -= dt;
            if (m_WaitCount > 0)
                return;
        }
        m_State = eAIState::AI_STATE_ACCEL1;
        // Speed grows with the distance, so pz is reached after 1 / BULLET_SPEED seconds. At 0.5
        // and 20 away that is 10 per second for 2 s, and the extra 0.5 s carries it 5 further.
        m_AddZ = BULLET_SPEED * (pz - m_Z);
        m_WaitCount = BULLET_SPEED != 0 ? 1.0f / BULLET_SPEED + 0.5f : 0.5f;
        return;
    }
    if (m_State != eAIState::AI_STATE_ACCEL1)
        return;
    m_Z += dt * m_AddZ;
    // The rush ends below 0; a counter that lands on exactly 0 still drops on the next frame, so the drum cannot
    // stay on the road for good.
    if (m_WaitCount >= 0)
        m_WaitCount -= dt;
    if (m_WaitCount < 0)
        RemoveBullet();
}

// ---- pattern 7 ----

void cChaseBullet::PlaceAtBoss() {
    const Ref<cChaseEnemy> boss = m_MakeMap != nullptr ? m_MakeMap->GetBoss() : nullptr;
    if (boss == nullptr)
        throw System::NullReferenceException();
    // Sideways the offset is added to the boss's own place, but the height is the offset alone, so
    // the boss's m_Y has no effect.
    m_X = m_OfsX + boss->m_X;
    m_Y = m_OfsY;
    m_Z = m_OfsZ + m_MakeMap->GetBossZ() + boss->m_Z;
}

void cChaseBullet::StepBossAnchored(float life) {
    // The entry placed it; the first update only starts the countdown, the flying ones follow the boss.
    if (m_State == eAIState::AI_STATE_ACCEL1)
        PlaceAtBoss();
    StepCountdownTwoStep(life);
}

} // namespace Tovrin1::Chase
