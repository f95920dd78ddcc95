/*
 * Turns each member's recent motion into a steered step of its enemy's collision object. AddFlock
 * and RemoveFlock keep the static m_FlockList, and the group methods reach their members through
 * Group. Update drives the rest: it samples the position, measures the velocity, lets the leader
 * refresh the centre, then sums the steering terms and writes the position back. The terms read
 * the stored centre and the neighbours' m_Velocity as they stand, so results depend on the order
 * in which members update.
 */
#include "game/chase/enemy/mbChaseFlock.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/stage/cMakeMap.h"
#include "platform/runtime/ScriptClassBuilder.h"

// Out of line: the enemy's handle needs its complete class.
mbChaseFlock::mbChaseFlock() = default;
mbChaseFlock::~mbChaseFlock() = default;

using TavroEngine::Vector3;

void mbChaseFlock::ClearGroups() {
    m_FlockList.clear();
}

void mbChaseFlock::AddFlock(const Ref<Tovrin1::Chase::cChaseEnemy>& enemy, int32_t id) {
    // The id is stored first because GetFlockIndex searches by m_FlockId; a search before this
    // line would look for the previous id.
    m_FlockId = id;
    m_Enemy = enemy;
    const int32_t index = GetFlockIndex();
    if (index < 0) {
        m_IsLeader = true;
        m_FlockList.push_back(cChaseFlock{id, {Obj<mbChaseFlock>(this)}});
        return;
    }
    m_FlockList[size_t(index)].flock.push_back(Obj<mbChaseFlock>(this));
}

void mbChaseFlock::RemoveFlock() {
    if (m_FlockList.empty())
        return;
    const int32_t index = GetFlockIndex();
    if (index < 0)
        return;
    cChaseFlock& g = m_FlockList[size_t(index)];
    for (auto it = g.flock.begin(); it != g.flock.end(); ++it)
        if (it->Get() == this) {
            g.flock.erase(it);
            break;
        }
    if (g.flock.empty()) {
        // No emptied group stays in the list. Erasing one moves the later groups down by one index
        // and leaves g dangling, hence the return at once.
        m_FlockList.erase(m_FlockList.begin() + index);
        return;
    }
    // The role passes to the member now first.
    if (m_IsLeader) {
        m_IsLeader = false;
        if (g.flock.front() != nullptr)
            g.flock.front()->m_IsLeader = true;
    }
}

int32_t mbChaseFlock::GetFlockIndex() const {
    for (size_t i = 0; i < m_FlockList.size(); ++i)
        if (m_FlockList[i].id == m_FlockId)
            return int32_t(i);
    return -1;
}

// The pointer reaches into m_FlockList, so it holds only until a group is added or removed.
cChaseFlock* mbChaseFlock::Group(int32_t index) {
    if (index < 0)
        index = GetFlockIndex();
    if (index < 0 || size_t(index) >= m_FlockList.size())
        return nullptr;
    return &m_FlockList[size_t(index)];
}

bool mbChaseFlock::Live(const Obj<mbChaseFlock>& m, Vector3& pos) {
    if (m == nullptr || m->m_Enemy == nullptr || m->m_Enemy->get_Collision2D() == nullptr)
        return false;
    pos = m->m_Enemy->get_Collision2D()->transform()->position();
    return true;
}

Vector3 mbChaseFlock::GetPos() const {
    if (m_Enemy == nullptr || m_Enemy->get_Collision2D() == nullptr)
        return Vector3();
    return m_Enemy->get_Collision2D()->transform()->position();
}

// Averages the live members, the caller included. Members at (0, 0), (2, 0) and (4, 6) give (2, 2,
// 0); with none live, the zero vector avoids a division by 0.
Vector3 mbChaseFlock::FlockCenter(int32_t index) {
    cChaseFlock* g = Group(index);
    if (g == nullptr)
        return Vector3();
    Vector3 sum;
    int32_t n = 0;
    for (const Obj<mbChaseFlock>& m : g->flock) {
        Vector3 p;
        if (!Live(m, p))
            continue;
        sum = sum + p;
        ++n;
    }
    return n == 0 ? Vector3() : Vector3(sum.x / float(n), sum.y / float(n), 0);
}

// The term points from the member towards the stored centre and is shared out over the other live
// members. With three live, the centre 2 to the right and the default 0.01, it is 2 * 0.01 / 2 =
// 0.01 to the right. A lone member gets none.
Vector3 mbChaseFlock::FlockSeparation2(int32_t index) {
    cChaseFlock* g = Group(index);
    if (g == nullptr)
        return Vector3();
    int32_t n = 0;
    for (const Obj<mbChaseFlock>& m : g->flock) {
        Vector3 p;
        n += Live(m, p);
    }
    if (n - 1 <= 0)
        return Vector3();
    return ((m_FlockCenter - GetPos()) * FLOCK_SEPARATION_VAL) / float(n - 1);
}

// Sums the reversed offsets of the other members that are nearer to the centre than
// FLOCK_ALIGNMENT_VAL. With the default 3, others at 1 and 5 to the right of the centre give -1 in
// x, as the second is too far out.
Vector3 mbChaseFlock::FlockAlignment(int32_t index) {
    cChaseFlock* g = Group(index);
    if (g == nullptr)
        return Vector3();
    Vector3 sum;
    for (const Obj<mbChaseFlock>& m : g->flock) {
        Vector3 p;
        if (m.Get() == this || !Live(m, p))
            continue;
        const Vector3 d = p - m_FlockCenter;
        if (d.magnitude() < FLOCK_ALIGNMENT_VAL)
            sum = sum - d;
    }
    return sum;
}

// Takes a share of the others' mean velocity: x speeds 4 and 8 with the default 0.125 give 12 *
// 0.125 / 2 = 0.75. A member already updated this frame contributes its new velocity, a later one
// still its last.
Vector3 mbChaseFlock::FlockCohesion(int32_t index) {
    cChaseFlock* g = Group(index);
    if (g == nullptr)
        return Vector3();
    Vector3 sum;
    int32_t k = 0;
    for (const Obj<mbChaseFlock>& m : g->flock) {
        Vector3 p;
        if (m.Get() == this || !Live(m, p))
            continue;
        sum = sum + m->m_Velocity;
        ++k;
    }
    if (k == 0)
        return Vector3();
    return Vector3(sum.x * FLOCK_COHESION_VAL / float(k), sum.y * FLOCK_COHESION_VAL / float(k), 0);
}

void mbChaseFlock::SetFlockCenter(int32_t index) {
    if (cChaseFlock* g = Group(index); g != nullptr)
        for (const Obj<mbChaseFlock>& m : g->flock)
            if (m != nullptr)
                m->m_FlockCenter = m_FlockCenter;
}

void mbChaseFlock::SetFlockForce(int32_t index, const Vector3& force) {
    if (cChaseFlock* g = Group(index); g != nullptr)
        for (const Obj<mbChaseFlock>& m : g->flock)
            if (m != nullptr)
                m->m_Force = force;
}

void mbChaseFlock::SetFlockRotation(int32_t index, float rot) {
    cChaseFlock* g = Group(index);
    if (g == nullptr)
        return;
    for (const Obj<mbChaseFlock>& m : g->flock) {
        Vector3 p;
        if (!Live(m, p))
            continue;
        // At right angles to the line from the centre, stronger further out.
        const Vector3 d = p - m_FlockCenter;
        // An offset of (2, 0) with rot 0.5 gives (0, -1), so a positive rot turns the swarm
        // clockwise with y up.
        m->m_RotForce = Vector3(rot * d.y, -(rot * d.x), 0);
    }
}

int32_t mbChaseFlock::GetFlockCount(int32_t index) {
    cChaseFlock* g = Group(index);
    return g == nullptr ? 0 : int32_t(g->flock.size());
}

int32_t mbChaseFlock::GetFlockSleep(int32_t index) {
    cChaseFlock* g = Group(index);
    if (g == nullptr)
        return 0;
    int32_t n = 0;
    for (const Obj<mbChaseFlock>& m : g->flock)
        n += m != nullptr && m->m_Sleep;
    return n;
}

void mbChaseFlock::GetNearestFlock(int32_t index, const Vector3& pos) {
    cChaseFlock* g = Group(index);
    if (g == nullptr)
        return;
    float best = 100000.0f;
    mbChaseFlock* nearest = nullptr;
    for (const Obj<mbChaseFlock>& m : g->flock) {
        if (m == nullptr)
            continue;
        // Cleared before the body test, so a member that has lost its body loses the mark too, and
        // at most one keeps it.
        m->m_Nearest = false;
        Vector3 p;
        if (!Live(m, p))
            continue;
        // Ties keep the earlier member.
        const float d = (p - pos).magnitude();
        if (d < best) {
            best = d;
            nearest = m.Get();
        }
    }
    if (nearest != nullptr)
        nearest->m_Nearest = true;
}

void mbChaseFlock::set_Sleep(bool v) {
    // Only a real wake-up restarts the ring; setting false on a member already awake leaves its
    // samples in use.
    if (m_Sleep && !v) {
        m_History = 0;
        m_full = false;
    }
    m_Sleep = v;
}

void mbChaseFlock::Start() {
    if (m_MakeMap == nullptr)
        return;
    m_Pos = MakeRef<System::Array<Vector3>>(HISTORY_NUM);
    m_DeltaTime = MakeRef<System::Array<float>>(HISTORY_NUM);
    m_History = 0;
    m_full = false;
}

void mbChaseFlock::Update() {
    if (m_MakeMap == nullptr)
        return;
    Vector3 self;
    if (!Live(Obj<mbChaseFlock>(this), self))
        return;
    const float dt = TavroEngine::Time::deltaTime();
    (*m_Pos)[m_History] = self;
    (*m_DeltaTime)[m_History] = dt;
    if (++m_History == HISTORY_NUM) {
        m_full = true;
        m_History = 0;
    }
    // m_History already points at the next slot to write, which in a full ring holds the oldest
    // sample: after writing slot 2, the newest is 2 and the oldest 3.
    const int32_t newest = m_History == 0 ? HISTORY_NUM - 1 : m_History - 1;
    // A single sample measures nothing: the oldest is the newest then.
    const int32_t oldest = m_full ? m_History : (m_History >= 2 ? 0 : newest);
    // Each time belongs to the step that led to its sample, so the oldest one's lies outside the
    // measured stretch. Eight samples 0.02 apart span 7 * 0.02 = 0.14; a move of 0.7 then gives a
    // velocity of 5.
    float T = 0;
    for (int32_t i = 0; i < HISTORY_NUM; ++i)
        if (i != oldest)
            T += (*m_DeltaTime)[i];
    m_Velocity = T > 0.001f ? ((*m_Pos)[newest] - (*m_Pos)[oldest]) * (1.0f / T) : Vector3();
    const int32_t index = GetFlockIndex();
    if (index < 0)
        return;
    // The leader must refresh the centre before its own terms are worked out below; members
    // updated earlier in the frame used the last one.
    if (m_IsLeader) {
        m_FlockCenter = FlockCenter(index);
        SetFlockCenter(index);
    }
    // A sleeping member still records samples and, as leader, still supplies the centre; it is
    // just not steered.
    if (m_Sleep)
        return;
    m_Separation = FlockSeparation2(index);
    m_Alignment = FlockAlignment(index);
    m_Cohesion = FlockCohesion(index);
    if (!m_full)
        return;
    m_Velocity = m_Velocity + m_Separation + m_Alignment + m_Cohesion + m_Force + m_RotForce;
    // A velocity of 5 at a dt of 0.02 moves the object by 5 * 0.02 * 0.3 = 0.03. The next samples
    // include this step, so steering feeds back into the measured velocity.
    m_Enemy->get_Collision2D()->transform()->set_position(self + (m_Velocity * dt) * 0.3f);
}

TAVRO_REGISTER_SCRIPT_CLASS(mbChaseFlock, "", "Tovrin1.dll") {
    using C = mbChaseFlock;
    klass
        .Fields<&C::FLOCK_SEPARATION_VAL, &C::FLOCK_ALIGNMENT_VAL, &C::FLOCK_COHESION_VAL, &C::m_History, &C::m_full,
                &C::m_FlockId, &C::m_Sleep>()
        .Field<&C::m_Enemy>(kFieldPublic | kFieldNotSerialized)
        .Fields<&C::m_IsLeader, &C::m_FlockCenter, &C::m_Velocity, &C::m_Force, &C::m_RotForce, &C::m_Separation,
                &C::m_Alignment, &C::m_Cohesion, &C::m_Pos, &C::m_DeltaTime, &C::m_MakeMap, &C::m_Nearest>();
    klass.Method<&C::SetParam>();
}
