/*
 * Makes and steps boss 085's ice projectiles: a straight spike, a spear that circles the boss
 * before it is thrown, a falling block and a short burst. Each entry checks the boss, makes the
 * object, links it and sets a first state; UpdateEnemy then runs the states on m_WaitCount. All
 * four write the nearest approach to the player into the boss's m_DistanceMin, and a hit sets it
 * to 0, which shuts off measuring and freeze rolls until it is raised again. Grid positions are
 * turned into world units by the lane size for x and by 0.3 for z, so speeds and offsets must be
 * converted the same way.
 */
#include "game/chase/bullet/cChaseBulletBoss085.h"

#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Random.h"
#include "engine/script/api/Transform.h"
#include "game/boss/types/cBoss085Behaviour.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "game/effects/FallingEffects.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cmath>

namespace Tovrin1::Chase {

using TavroEngine::GameObject;
using TavroEngine::Mathf;
using TavroEngine::Transform;
using TavroEngine::Vector3;
using AI = cChaseEnemy::eAIState;

namespace {

// One null result covers no map, no boss and a boss of another type. It is looked up anew each
// step, so no pointer to the boss is held between frames.
cBoss085Behaviour* StageBoss085(const Obj<cMakeMap>& mm) {
    if (mm == nullptr)
        return nullptr;
    const Obj<cBossBehaviour> beh = mm->GetBossBehaviour();
    return beh != nullptr ? dynamic_cast<cBoss085Behaviour*>(beh.Get()) : nullptr;
}

// Every class reads and writes boss 085's fields unchecked in its updates: under another boss nothing is made.
bool Refuse085(const Obj<cMakeMap>& mm, const char* cls) {
    if (StageBoss085(mm) != nullptr)
        return false;
    Logger::error(std::string(cls) + ": the stage's boss is not boss 85; not entered");
    return true;
}

// Without a name the first collision child is taken, whatever it is called; the block asks for
// "bomb" by name. The root must not be null, and callers must accept a null result.
Obj<GameObject> FirstCollision085(const Obj<GameObject>& root, const char16_t* name = nullptr) {
    const auto all = root->GetComponentsInChildren<cChaseCollision>(true);
    for (int32_t i = 0; i < all->Length(); ++i)
        if (name == nullptr || (*all)[i]->gameObject()->name() == name)
            return (*all)[i]->gameObject();
    return nullptr;
}

// A missing object or collider counts as off, so a projectile without a body never lowers the
// near-miss distance.
bool ColliderOn085(const Obj<GameObject>& o) {
    if (o == nullptr)
        return false;
    const Obj<TavroEngine::Collider> c = o->GetComponent<TavroEngine::Collider>();
    return c != nullptr && c->enabled();
}

// The near-miss distance in world units from the projectile at (x, y, z) to the player.
float LaneDistance085(const cMakeMap& mm, float x, float y, float z) {
    const float lane = cMakeMap::GetLaneSize();
    // Only x and z are scaled, since y is already in world units. A z gap of 10 grid units counts
    // as 3.
    const float dx = lane * mm.GetPlayerX() - lane * x, dy = mm.GetPlayerY() - y,
                dz = mm.GetPlayerZ() * 0.3f - z * 0.3f;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// True for a hit that did damage and for one the barrier took. The spike and the spear use it for
// both the freeze roll and the reset.
bool HitSeen085(const cMakeMap& mm) {
    return mm.get_DamageCameraCount() > 0 || mm.get_BarrierWaitCount() > 0;
}

} // namespace

// ---- ice spike ----

Obj<GameObject> cChaseBullet0851::EntryDirect(const Obj<Transform>& parent, float x, float y, float z, float angle) {
    if (Refuse085(m_MakeMap, "cChaseBullet0851"))
        return nullptr;
    if (!Begin())
        return AbortEntry("no template");
    TagAttackFromStage(eStageParamKind::BOSS_ATTACK_A, eStageParamKind::BOSS_DECELERATION_A);
    ParentTo(parent);
    // Stored in radians here, while the spear keeps its m_Angle in degrees.
    m_Angle = angle * 0.017453292f;
    m_X = x;
    m_Y = y;
    m_Z = z;
    // The control child must be found before ScaleControl below.
    if (!FindControl(true))
        return nullptr;
    ScaleControl(BULLET_SCALE);
    m_State = AI::AI_STATE_APPEAR;
    LinkBoss(85, false, true);
    m_Bomb = FirstCollision085(m_Object);
    return m_Object;
}

void cChaseBullet0851::UpdateEnemy(float, float) {
    if (m_State == AI::AI_STATE_APPEAR) {
        m_State = AI::AI_STATE_ACCEL1;
        m_AddY = 0;
        // Angle 0 flies straight down the course towards -z and 90 degrees flies towards -x. The
        // direction has length 1, so BULLET_SPEED alone sets the pace.
        m_AddX = -std::sin(m_Angle);
        m_AddZ = -std::cos(m_Angle);
        m_WaitCount = LIFE_SPAN;
        return;
    }
    if (m_State != AI::AI_STATE_ACCEL1)
        return;
    const float dt = DeltaTime();
    // BULLET_SPEED is in world units, so each axis is divided by its own grid size: 3 units a
    // second along z move m_Z by 10. Without this the flight angle would be skewed.
    m_X += dt * BULLET_SPEED * m_AddX / cMakeMap::GetLaneSize();
    m_Z += dt * BULLET_SPEED * m_AddZ / 0.3f;
    cBoss085Behaviour* b = StageBoss085(m_MakeMap);
    if (b != nullptr && m_MakeMap != nullptr && b->m_DistanceMin > 0) {
        const cMakeMap& mm = *m_MakeMap;
        if (m_Bomb != nullptr && !mm.get_PlayerInvincible() && ColliderOn085(m_Bomb))
            b->m_DistanceMin = std::min(b->m_DistanceMin, LaneDistance085(mm, m_X, m_Y, m_Z));
        // Measuring comes first, because the reset to 0 must be the last write of the step. The
        // roll sits inside the m_DistanceMin > 0 test, so one hit rolls once even though the hit
        // counters stay up for several frames.
        if (HitSeen085(mm)) {
            cBoss085Behaviour::RollFreeze(b->ATK_A_SLIP_RATE, b->ATK_A_SLIP_TIME, b->ATK_A_SLIP_INTERVAL,
                                          b->ATK_A_SLIP_DAMAGE);
            b->m_DistanceMin = 0;
        }
    }
    if (m_WaitCount > 0)
        m_WaitCount -= dt;
    // The negated comparison also ends the spike if m_Z is NaN. The count goes back before the
    // removal so that the attack can finish.
    if (m_WaitCount <= 0 || !(m_Z >= LIMIT_Z)) {
        m_WaitCount = 0;
        ReleaseCount();
        RemoveBullet();
    }
}

// ---- ice spear ----

float cChaseBullet0852::CapsuleDistance(const Vector3& q, const Vector3& c, float height, float radius) {
    // Distance from q to an upright capsule, with all values in the capsule's own space. h is half
    // the straight part; q is measured from the nearer cap centre or from the axis, and then the
    // radius comes off. With height 2, radius 0.5 and centre 0, h is 0.5, and q at y = 2 gives 1.5
    // - 0.5 = 1. Points inside would come out negative and are raised to DIFF_MIN.
    const float h = height * 0.5f - radius;
    Vector3 v(0, 0, 0);
    if (q.y > c.y + h)
        v = q - (c + Vector3(0, h, 0));
    else if (q.y < c.y - h)
        v = q - (c - Vector3(0, h, 0));
    else
        v = Vector3(q.x - c.x, 0, q.z - c.z);
    return std::max(v.magnitude() - radius, DIFF_MIN);
}

Obj<GameObject> cChaseBullet0852::EntryDirect(const Obj<Transform>& parent, float x, float y, float z, float angle) {
    if (Refuse085(m_MakeMap, "cChaseBullet0852"))
        return nullptr;
    // All four stages of the spear are needed: a missing one would leave it circling or falling without a body.
    for (size_t i = 0; i < m_EffOrg.size(); ++i)
        if (m_EffOrg[i] == nullptr)
            return AbortEntry("template " + std::to_string(i) + " missing");
    if (!Begin())
        return AbortEntry("no template");
    // Kept because the throw replaces m_Object with a new one, which has to be put under the same
    // parent again.
    m_ParentObj = parent != nullptr ? parent->gameObject() : nullptr;
    ParentTo(parent);
    m_Angle = angle;
    m_X = x;
    m_Y = y;
    m_Z = z;
    if (!FindControl(true))
        return nullptr;
    ScaleControl(BULLET_SCALE);
    m_State = AI::AI_STATE_APPEAR;
    // No attack tag yet: the circling object is destroyed before the fall, so the tag is put on
    // the falling one.
    m_WaitCount = WAIT1;
    m_Time = 0;
    LinkBoss(85, false, true);
    if (cBoss085Behaviour* b = StageBoss085(m_MakeMap)) {
        // A second count beside the one from LinkBoss. m_BulletCount holds the spears still
        // circling and goes down at the throw; the linked count is held until the spear is gone.
        ++b->m_BulletCount;
        m_Circling = true;
        b->PlayAudio(b->SE_SPAIR_MAKE, m_Object);
    }
    return m_Object;
}

// m_Circling is true exactly while this spear is included in m_BulletCount, so the number goes
// down once, either here or at the throw. The base call must still follow for the rest of the
// clean-up.
void cChaseBullet0852::BulletDropped() {
    // Dropped while it circled: the attack's wait for the throws would never end.
    if (m_Circling)
        if (cBoss085Behaviour* b = StageBoss085(m_MakeMap))
            --b->m_BulletCount;
    m_Circling = false;
    cChaseBullet::BulletDropped();
}

// The spear runs through four states: circling the boss, held at its side after the throw, falling
// to a fixed point, and lying on the road. Without the boss nothing moves and no timer runs.
void cChaseBullet0852::UpdateEnemy(float, float) {
    cBoss085Behaviour* b = StageBoss085(m_MakeMap);
    if (b == nullptr || m_MakeMap == nullptr)
        return;
    const float dt = DeltaTime();
    const float lane = cMakeMap::GetLaneSize();
    if (m_State == AI::AI_STATE_APPEAR) {
        m_Time += dt;
        // The circle opens from the boss outwards: halfway through WAIT0 the radius is half of
        // OFFSET, and after it the full OFFSET. The WAIT0 > 0 test avoids a division by zero.
        const float r = m_Time <= WAIT0 && WAIT0 > 0 ? OFFSET * m_Time / WAIT0 : OFFSET;
        const float s = std::sin(m_Angle * 0.017453292f), c = std::cos(m_Angle * 0.017453292f);
        // Rebuilt from the boss's position each step, so the ring of spears follows the boss as it
        // moves.
        m_X = b->m_X - s * r / lane;
        m_Z = m_MakeMap->GetBossZ() + b->m_Z - c * r / 0.3f;
        if (m_WaitCount > 0) {
            m_WaitCount -= dt;
            if (m_WaitCount <= 0) {
                const Obj<GameObject> next = TavroEngine::Object::Instantiate(
                    m_EffOrg[1], m_Object->transform()->position(), m_Object->transform()->rotation());
                // The new stage is attached after the loop, otherwise it would be destroyed with
                // the old children. Counting down keeps the indexes valid whether a child goes at
                // once or at the end of the frame.
                const Obj<Transform> ct = m_ObjControl->transform();
                for (int32_t i = ct->childCount() - 1; i >= 0; --i)
                    TavroEngine::Object::Destroy(ct->GetChild(i)->gameObject());
                next->transform()->set_parent(ct);
                next->transform()->set_localPosition(Vector3(0, 0, 0));
                next->transform()->set_localRotation(TavroEngine::Quaternion::identity());
                // The fall takes WAIT4, so holding for WAIT2 - WAIT4 makes the spear come down
                // WAIT2 after the throw. WAIT2 must be larger than WAIT4, because the next state
                // counts only from a value above 0.
                m_WaitCount = WAIT2 - WAIT4;
                m_State = AI::AI_STATE_ACCEL1;
                b->PlayAudio(b->SE_SPAIR_SHOT, m_Object);
                // The attack may go on once every spear is thrown. Both lines belong together:
                // with m_Circling left true, a later BulletDropped would subtract a second time.
                --b->m_BulletCount;
                m_Circling = false;
            }
        }
        m_Angle += dt * ROT_SPEED;
        return;
    }
    if (m_State == AI::AI_STATE_ACCEL1) {
        // The angle no longer advances, so the spear keeps its bearing from the boss. 3.3333333 is
        // 1 / 0.3, the same z conversion as above.
        const float s = std::sin(m_Angle * 0.017453292f), c = std::cos(m_Angle * 0.017453292f);
        m_X = b->m_X - s * OFFSET / lane;
        m_Z = m_MakeMap->GetBossZ() + b->m_Z - c * OFFSET * 3.3333333f;
        if (m_WaitCount > 0) {
            m_WaitCount -= dt;
            if (m_WaitCount <= 0) {
                // Position and rotation are read before the old object is destroyed, as the new
                // one is built from them.
                const Vector3 pos = m_Object->transform()->position();
                const auto rot = m_Object->transform()->rotation();
                TavroEngine::Object::Destroy(m_Object);
                m_Object = TavroEngine::Object::Instantiate(m_EffOrg[3], pos + Vector3(0, 100, 0), rot);
                // The old control child went with the old object, so it must be fetched again
                // before anything is turned or moved through it.
                GetObjControl();
                m_Y = TOP_Y;
                if (m_ParentObj != nullptr)
                    m_Object->transform()->set_parent(m_ParentObj->transform());
                m_WaitCount = WAIT4;
                m_State = AI::AI_STATE_ACCEL2;
                // Start and target are fixed once, so the player can step out of the way during
                // the fall. The target is a random point within AREA world units of the player's
                // position as the boss holds it; an offset of 0.6 along z adds 2 grid units.
                m_X0 = m_X;
                m_Z0 = m_Z;
                const TavroEngine::Vector2 u = TavroEngine::Random::insideUnitCircle() * AREA;
                m_PlayerX = b->m_PlayerX + u.x / lane;
                m_PlayerZ = b->m_PlayerZ + u.y * 3.3333333f;
                // Tilts the spear along its path, measured in world units. The first angle is the
                // lean from straight down: 3 units across and 3 down give 45 degrees. The second
                // is the heading, 0 when the target lies straight towards -z.
                const float dx = lane * (m_PlayerX - m_X0), dz = (m_PlayerZ - m_Z0) * 0.3f;
                if (m_ObjControl != nullptr && m_ObjControl->transform()->childCount() > 0)
                    m_ObjControl->transform()->GetChild(0)->set_localRotation(
                        TavroEngine::Quaternion::Euler(std::atan2(std::sqrt(dx * dx + dz * dz), m_Y) * 57.29578f,
                                                       std::atan2(-dx, -dz) * 57.29578f, 0));
                m_Bomb = FirstCollision085(m_Object);
                // Body and tag are taken from the new object, so both lines must follow the swap
                // above.
                TagAttackFromStage(eStageParamKind::BOSS_ATTACK_B, eStageParamKind::BOSS_DECELERATION_B);
                b->PlayAudio(b->SE_SPAIR_FALL, m_Object);
            }
        }
        return;
    }
    if (m_State == AI::AI_STATE_ACCEL2) {
        // t is the share of the fall still left, going from 1 to 0. It stays 0 when the timer runs
        // out, so the last step puts the spear exactly on its target at BOTTOM_Y however long the
        // frame was.
        float t = 0;
        if (m_WaitCount > 0) {
            m_WaitCount -= dt;
            if (m_WaitCount > 0)
                t = Mathf::Clamp01(m_WaitCount / WAIT4);
            else {
                m_WaitCount = LIFE_TIME;
                m_State = AI::AI_STATE_ACCEL3;
            }
        }
        // Comparing the heights before and after the step catches the crossing of LAND_Y in one
        // step only, so effect, sound and m_Impacts happen once.
        const float oldY = m_Y;
        m_X = Mathf::Lerp(m_PlayerX, m_X0, t);
        m_Z = Mathf::Lerp(m_PlayerZ, m_Z0, t);
        m_Y = Mathf::Lerp(BOTTOM_Y, TOP_Y, t);
        if (m_Y < LAND_Y && oldY >= LAND_Y) {
            if (m_EffOrg[2] != nullptr) {
                const Obj<GameObject> hit = TavroEngine::Object::Instantiate(
                    m_EffOrg[2], m_Object->transform()->position(), m_Object->transform()->rotation());
                hit->transform()->set_parent(m_Object->transform());
            }
            ++m_Impacts;
            b->PlayAudio(b->SE_SPAIR_HIT, m_Object);
        }
        CheckCool();
        return;
    }
    if (m_State == AI::AI_STATE_ACCEL3) {
        // Here BULLET_SPEED is applied to m_Z directly, in grid units, without the division by 0.3
        // the spike uses.
        m_Z -= dt * BULLET_SPEED;
        CheckCool();
        if (m_WaitCount > 0) {
            m_WaitCount -= dt;
        }
        if (m_WaitCount <= 0 || !(m_Z >= LIMIT_Z)) {
            ReleaseCount();
            m_WaitCount = 0;
            RemoveBullet();
        }
    }
}

// Called while the spear falls and while it lies. An m_DistanceMin of 0 or less ends it at once,
// so several spears in one attack share a single freeze roll.
void cChaseBullet0852::CheckCool() {
    cBoss085Behaviour* b = StageBoss085(m_MakeMap);
    if (b == nullptr || m_MakeMap == nullptr || b->m_DistanceMin <= 0)
        return;
    const cMakeMap& mm = *m_MakeMap;
    if (m_Bomb != nullptr && !mm.get_PlayerInvincible()) {
        const Obj<TavroEngine::CapsuleCollider> cap = m_Bomb->GetComponent<TavroEngine::CapsuleCollider>();
        // This leaves before the hit test too, so with a switched-off or missing capsule a
        // vulnerable player gets no freeze roll from this spear.
        if (cap == nullptr || !cap->enabled())
            return;
        if (mm.GetPlayer() != nullptr) {
            // In the bomb's own space the tilted capsule stands upright, as CapsuleDistance
            // expects.
            const Vector3 q = m_Bomb->transform()->InverseTransformPoint(mm.GetPlayer()->transform()->position());
            const float d = CapsuleDistance(q, cap->center(), cap->height(), cap->radius());
            if (d < b->m_DistanceMin)
                b->m_DistanceMin = d;
        }
    }
    if (HitSeen085(mm)) {
        cBoss085Behaviour::RollFreeze(b->ATK_B_SLIP_RATE, b->ATK_B_SLIP_TIME, b->ATK_B_SLIP_INTERVAL,
                                      b->ATK_B_SLIP_DAMAGE);
        b->m_DistanceMin = 0;
    }
}

// ---- ice fall ----

Obj<GameObject> cChaseBullet0853::EntryDirect(const Obj<Transform>& parent, float x, float y, float z, float fallSpeed,
                                              float startTime) {
    if (m_EffOrg[0] == nullptr)
        return nullptr;
    if (Refuse085(m_MakeMap, "cChaseBullet0853"))
        return nullptr;
    // The speed divides both the effect's play speed and the length of the fall, so zero, negative
    // and NaN values are turned away before anything is made.
    if (!(fallSpeed > 0)) {
        Logger::error("cChaseBullet0853: fall speed " + std::to_string(fallSpeed) + " refused");
        return nullptr;
    }
    if (!Begin())
        return AbortEntry("no template");
    ParentTo(parent);
    m_X = x;
    m_Y = y;
    m_Z = z;
    GetObjControl();
    TagAttackFromStage(eStageParamKind::BOSS_ATTACK_C, eStageParamKind::BOSS_DECELERATION_C);
    if (const auto fall = m_Object->GetComponentInChildren<Eff_Boss022_Type001_IceFall>(); fall != nullptr) {
        fall->m_playSpeed = 1.0f / fallSpeed;
        // The effect gets the same start time as m_WaitCount below, so its motion and the state
        // change in UpdateEnemy keep step.
        fall->m_EffAutoStartTime = startTime;
        fall->m_shadowSizeA = SHADOW_SIZE_A;
        fall->m_shadowSizeB = SHADOW_SIZE_B;
    }
    m_Bomb = FirstCollision085(m_Object, u"bomb");
    LinkBoss(85, false, true);
    if (cBoss085Behaviour* b = StageBoss085(m_MakeMap))
        b->PlayAudio(b->SE_ROCK_MAKE, m_Object);
    m_State = AI::AI_STATE_APPEAR;
    m_FallSpeed = fallSpeed;
    m_WaitCount = startTime;
    m_FallDone = false;
    return m_Object;
}

// This update never changes m_Y. The effect moves the "bomb" child, and the code watches that
// child to learn when the block has landed.
void cChaseBullet0853::UpdateEnemy(float, float) {
    cBoss085Behaviour* b = StageBoss085(m_MakeMap);
    if (b == nullptr || m_MakeMap == nullptr)
        return;
    const float dt = DeltaTime();
    if (m_State == AI::AI_STATE_APPEAR) {
        if (m_WaitCount > 0) {
            m_WaitCount -= dt;
            if (m_WaitCount <= 0) {
                // The fall's share shrinks with the speed, while the lying time stays
                // DEFAULT_LIFE: at speed 2 the total is half of FALL_LIFE plus DEFAULT_LIFE.
                m_WaitCount = FALL_LIFE / m_FallSpeed + DEFAULT_LIFE;
                m_State = AI::AI_STATE_ACCEL1;
                b->PlayAudio(b->SE_ROCK_FALL, m_Object);
            }
        }
        return;
    }
    if (m_State != AI::AI_STATE_ACCEL1 || m_WaitCount <= 0)
        return;
    m_WaitCount -= dt;
    cMakeMap& mm = *m_MakeMap;
    if (m_Bomb != nullptr) {
        // Landed means the bomb is more than 1 unit below the block's own object: with the object
        // at height 5, a bomb at 3.9 counts and one at 4.1 does not. The count goes back here so
        // the attack need not wait while the block lies, and m_FallDone keeps sound and camera to
        // one time.
        if (!m_FallDone && m_Bomb->transform()->position().y < m_Object->transform()->position().y - 1.0f) {
            ReleaseCount();
            m_FallDone = true;
            b->PlayAudio(b->SE_ROCK_HIT, m_Object);
            mm.set_BossCamera(DOSIN_WAIT);
        }
        if (!m_FallDone && !mm.get_PlayerInvincible() && b->m_DistanceMin > 0 && mm.GetPlayer() != nullptr) {
            // 0 (the player inside) and -1 (no enabled collider) lower it too: the attack then counts no dodge.
            const float d = cChaseCollision::GetDistance(m_Bomb, mm.GetPlayer()->transform()->position());
            if (d < b->m_DistanceMin)
                b->m_DistanceMin = d;
        }
        // Only damage rolls the freeze here; a hit on the barrier just resets the distance, unlike
        // the spike and the spear. The roll must stand before the reset, since it needs
        // m_DistanceMin above 0.
        if (mm.get_DamageCameraCount() > 0 && b->m_DistanceMin > 0)
            cBoss085Behaviour::RollFreeze(b->ATK_C_SLIP_RATE, b->ATK_C_SLIP_TIME, b->ATK_C_SLIP_INTERVAL,
                                          b->ATK_C_SLIP_DAMAGE);
        if (mm.get_DamageCameraCount() > 0)
            b->m_DistanceMin = 0;
        else if (mm.get_BarrierWaitCount() > 0)
            b->m_DistanceMin = 0;
    }
    if (m_WaitCount <= 0) {
        // A block that never landed (no "bomb", or a short drop) gives its count back here, once: the attack waits
        // for the count.
        ReleaseCount();
        m_WaitCount = 0;
        RemoveBullet();
    }
}

// ---- sword burst ----

Obj<GameObject> cChaseBullet0854::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    if (Refuse085(m_MakeMap, "cChaseBullet0854"))
        return nullptr;
    if (!Begin())
        return AbortEntry("no template");
    TagAttackFromStage(eStageParamKind::BOSS_ATTACK_E, eStageParamKind::BOSS_DECELERATION_E);
    ParentTo(parent);
    m_X = x;
    m_Y = y;
    m_Z = z;
    GetObjControl();
    m_State = AI::AI_STATE_ACCEL1;
    // The last flag is false and this class never calls ReleaseCount, while the other three pass
    // true and do.
    LinkBoss(85, false, false);
    m_Bomb = FirstCollision085(m_Object);
    m_WaitCount = LIFE_SPAN;
    return m_Object;
}

// The burst stays where it was placed: it strikes for LIFE_SPAN, then fades for FADE_TIME. A hit
// only sets m_DistanceMin to 0; there is no freeze roll.
void cChaseBullet0854::UpdateEnemy(float, float) {
    const float dt = DeltaTime();
    if (m_State == AI::AI_STATE_ACCEL1) {
        cBoss085Behaviour* b = StageBoss085(m_MakeMap);
        if (b != nullptr && m_MakeMap != nullptr && b->m_DistanceMin > 0) {
            const cMakeMap& mm = *m_MakeMap;
            if (m_Bomb != nullptr && !mm.get_PlayerInvincible() && ColliderOn085(m_Bomb))
                b->m_DistanceMin = std::min(b->m_DistanceMin, LaneDistance085(mm, m_X, m_Y, m_Z));
            if (mm.get_DamageCameraCount() > 0)
                b->m_DistanceMin = 0;
            else if (mm.get_BarrierWaitCount() > 0)
                b->m_DistanceMin = 0;
        }
        if (m_WaitCount > 0 && CountDown(m_WaitCount, dt)) {
            // The collider goes off as the fade begins, so the dying effect cannot hit the player
            // while it is still visible.
            m_WaitCount = FADE_TIME;
            m_State = AI::AI_STATE_ACCEL2;
            if (m_Bomb != nullptr)
                if (const Obj<TavroEngine::Collider> c = m_Bomb->GetComponent<TavroEngine::Collider>(); c != nullptr)
                    c->set_enabled(false);
        }
        return;
    }
    if (m_State == AI::AI_STATE_ACCEL2 && m_WaitCount > 0 && CountDown(m_WaitCount, dt)) {
        m_WaitCount = 0;
        RemoveBullet();
    }
}

TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0851)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0852)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0853)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0854)

} // namespace Tovrin1::Chase
