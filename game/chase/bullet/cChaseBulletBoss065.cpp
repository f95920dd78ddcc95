/*
 * Makes and steps boss 065's four effects as small state machines driven by m_WaitCount, which
 * holds the time left in the current state. The pillar and the ground fire strike: they need boss
 * 065, carry a count that must be given back, and share the boss's m_DistanceMin with each other.
 * That field holds the nearest approach to the player and also acts as the latch for the burn
 * roll, since a value of 0 stops both measuring and rolling until it is raised again. The mark and
 * the wind touch no boss field, so their entries do not check the boss.
 */
#include "game/chase/bullet/cChaseBulletBoss065.h"

#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Random.h"
#include "engine/script/api/Transform.h"
#include "game/boss/types/cBoss065Behaviour.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "game/effects/ChaseEffects.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

using TavroEngine::GameObject;
using TavroEngine::Transform;
using TavroEngine::Vector3;
using AI = cChaseEnemy::eAIState;

namespace {

// Null stands for no map, no boss or another boss type. The updates call this every frame and do
// nothing to the boss when it gives null.
cBoss065Behaviour* StageBoss065(const Obj<cMakeMap>& mm) {
    if (mm == nullptr)
        return nullptr;
    const Obj<cBossBehaviour> beh = mm->GetBossBehaviour();
    return beh != nullptr ? dynamic_cast<cBoss065Behaviour*>(beh.Get()) : nullptr;
}

// Runs before Begin in the entries that use it, so a refusal leaves no object behind.
bool Refuse065(const Obj<cMakeMap>& mm, const char* cls) {
    if (StageBoss065(mm) != nullptr)
        return false;
    Logger::error(std::string(cls) + ": the stage's boss is not boss 65; not entered");
    return true;
}

// The root must not be null. Names are compared whole, and the first match in the child order
// wins.
Obj<GameObject> NamedCollision065(const Obj<GameObject>& root, const char16_t* name) {
    const auto all = root->GetComponentsInChildren<cChaseCollision>(true);
    for (int32_t i = 0; i < all->Length(); ++i)
        if ((*all)[i]->gameObject()->name() == name)
            return (*all)[i]->gameObject();
    return nullptr;
}

// The burn roll and the reset that follows it: one hit gives one roll an attack.
void BurnAndReset065(cBoss065Behaviour& b, const cMakeMap& mm, float rate, float time, float interval, float damage) {
    // The roll has to come before the reset, because it needs m_DistanceMin still above 0. While
    // the damage camera runs on, later steps find 0 and do not roll again. A hit taken by the
    // barrier resets the distance without a roll.
    if (mm.get_DamageCameraCount() > 0 && b.m_DistanceMin > 0)
        cBoss065Behaviour::RollBurn(rate, time, interval, damage);
    if (mm.get_DamageCameraCount() > 0)
        b.m_DistanceMin = 0;
    else if (mm.get_BarrierWaitCount() > 0)
        b.m_DistanceMin = 0;
}

} // namespace

// ---- fire pillar ----

Obj<GameObject> cChaseBullet0651::EntryDirect(const Obj<Transform>& parent, float x, float y, float z, float scale,
                                              float startTime) {
    // A missing hole template gives null without a log line; a missing pillar template is accepted
    // and handled at the eruption.
    if (m_EffOrg[0] == nullptr)
        return nullptr;
    if (Refuse065(m_MakeMap, "cChaseBullet0651"))
        return nullptr;
    // Written as a negated test so that NaN is refused along with zero and negative times.
    // UpdateEnemy counts down only from a value above 0.
    if (!(startTime > 0)) {
        // A hole that never erupts keeps the count raised and holds the attack's end.
        Logger::error("cChaseBullet0651: start time " + std::to_string(startTime) + " refused");
        return nullptr;
    }
    if (!Begin())
        return AbortEntry("no template");
    ParentTo(parent);
    m_Scale = scale;
    m_X = x;
    m_Y = y;
    m_Z = z;
    GetObjControl();
    TagAttackFromStage(eStageParamKind::BOSS_ATTACK_B, eStageParamKind::BOSS_DECELERATION_B);
    LinkBoss(65, false, true);
    m_State = AI::AI_STATE_APPEAR;
    // The hole's waiting time. KillSoon overwrites the same field, so during this state it brings
    // the eruption forward instead of removing the hole.
    m_WaitCount = startTime;
    ScaleControl(m_Scale);
    return m_Object;
}

void cChaseBullet0651::UpdateEnemy(float, float) {
    cBoss065Behaviour* b = StageBoss065(m_MakeMap);
    if (b == nullptr || m_MakeMap == nullptr)
        return;
    const float dt = DeltaTime();
    if (m_State == AI::AI_STATE_APPEAR) {
        if (m_WaitCount > 0) {
            m_WaitCount -= dt;
            if (m_WaitCount <= 0) {
                // Both clocks start at the eruption: the strike runs 1.5 s and the whole pillar
                // 5.5 s, so the fire stays about 4 s after its count has gone back.
                m_CollsionCount = COLLISION_LIFE;
                m_WaitCount = PILLAR_LIFE;
                m_State = AI::AI_STATE_ACCEL1;
                Obj<GameObject> pillar;
                if (m_EffOrg[1] != nullptr) {
                    pillar = TavroEngine::Object::Instantiate(m_EffOrg[1], m_Object->transform()->position(),
                                                              m_Object->transform()->rotation());
                    // Parented to the hole, so the pillar belongs to the object this bullet
                    // removes at the end.
                    pillar->transform()->set_parent(m_Object->transform());
                }
                // The roar goes with the eruption, before the pillar takes its size and its strike body.
                b->PlayAudio(b->SE_PILLAR, m_Object);
                if (pillar != nullptr) {
                    const auto all = pillar->GetComponentsInChildren<Transform>(true);
                    for (int32_t i = 0; i < all->Length(); ++i) {
                        const std::string n = (*all)[i]->gameObject()->name().ToUTF8();
                        // Only the first child whose name starts with "control" is scaled; the
                        // size test adds nothing to the prefix test, as "control" itself has 7
                        // letters.
                        if (n.size() > 6 && n.rfind("control", 0) == 0) {
                            (*all)[i]->set_localScale(Vector3(m_Scale, m_Scale, m_Scale));
                            break;
                        }
                    }
                    // The strike body exists only from here on. Until then m_Bomb is null and
                    // UpdateEnemy returns before the near-miss code anyway.
                    m_Bomb = NamedCollision065(pillar, u"bomb");
                    if (m_Bomb != nullptr)
                        if (const auto cap = m_Bomb->GetComponent<TavroEngine::CapsuleCollider>(); cap != nullptr)
                            cap->set_radius(cap->radius() * m_Scale);
                }
            }
        }
        return;
    }
    if (m_State != AI::AI_STATE_ACCEL1)
        return;
    const cMakeMap& mm = *m_MakeMap;
    if (m_CollsionCount > 0) {
        m_CollsionCount -= dt;
        if (m_CollsionCount <= 0) {
            // The attack waits for the count, not for the flames, so it is given back when the
            // strike ends while the fade effects are told to stop.
            ReleaseCount();
            m_CollsionCount = 0;
            const auto fades = m_Object->GetComponentsInChildren<Eff_EnemyEffFade>(true);
            for (int32_t i = 0; i < fades->Length(); ++i)
                (*fades)[i]->m_EffStop = true;
        }
    }
    if (m_Bomb != nullptr && !mm.get_PlayerInvincible() && b->m_DistanceMin > 0 && mm.GetPlayer() != nullptr) {
        // 0 (inside) and -1 (no enabled collider) are no measurement here.
        const float d = cChaseCollision::GetDistance(m_Bomb, mm.GetPlayer()->transform()->position());
        // Storing a 0 here would close the latch, and BurnAndReset065 below would then skip the
        // roll for a player standing in the fire.
        if (d > 0 && d < b->m_DistanceMin)
            b->m_DistanceMin = d;
    }
    BurnAndReset065(*b, mm, b->ATK_B_SLIP_RATE, b->ATK_B_SLIP_TIME, b->ATK_B_SLIP_INTERVAL, b->ATK_B_SLIP_DAMAGE);
    if (m_WaitCount > 0 && CountDown(m_WaitCount, dt)) {
        // Needed when KillSoon cuts the life short before COLLISION_LIFE has passed; in the normal
        // course the count went back earlier.
        ReleaseCount();
        m_WaitCount = 0;
        RemoveBullet();
    }
}

// ---- attack mark ----

Obj<GameObject> cChaseBullet0652::EntryDirect(const Obj<Transform>& parent, float x, float y, float z, float scale) {
    // No boss check, attack tag or boss link: the mark is display only and works under any boss.
    if (!Begin())
        return AbortEntry("no template");
    ParentTo(parent);
    m_Anim = m_Object->GetComponentInChildren<TavroEngine::Animator>();
    m_X = x;
    m_Y = y;
    m_Z = z;
    GetObjControl();
    ScaleControl(scale);
    m_State = AI::AI_STATE_APPEAR;
    m_WaitCount = LIFE_TIME1;
    return m_Object;
}

// Three timed phases, one state each: 0.833 s, the red phase, then 0.167 s, about 2 s in all at
// RED_SPEED 1. KillSoon ends only the current phase, not the whole mark.
void cChaseBullet0652::UpdateEnemy(float, float) {
    if (m_State == AI::AI_STATE_NONE)
        return;
    if (m_WaitCount > 0)
        m_WaitCount -= DeltaTime();
    if (m_WaitCount > 0)
        return;
    if (m_State == AI::AI_STATE_APPEAR) {
        m_State = AI::AI_STATE_ACCEL1;
        if (m_Anim != nullptr)
            m_Anim->set_speed(RED_SPEED);
        // The red phase shrinks as its animation speeds up, so both end together: at RED_SPEED 2
        // it lasts 0.5 s. A speed of 0 or less gives no wait, and the next update moves on.
        // RED_SPEED is read here, so it must be set before the first phase ends.
        m_WaitCount = RED_SPEED > 0 ? LIFE_TIME2 / RED_SPEED : 0;
    } else if (m_State == AI::AI_STATE_ACCEL1) {
        m_State = AI::AI_STATE_ACCEL2;
        m_WaitCount = LIFE_TIME3;
        if (m_Anim != nullptr)
            m_Anim->set_speed(1.0f);
    } else if (m_State == AI::AI_STATE_ACCEL2)
        RemoveBullet(false);
}

// ---- ground fire ----

Obj<GameObject> cChaseBullet0653::EntryDirect(const Obj<Transform>& parent, float x, float, float z) {
    if (Refuse065(m_MakeMap, "cChaseBullet0653"))
        return nullptr;
    // The speed divides the running time in UpdateEnemy, and a negative one would send the fire
    // away along +z.
    if (!(BULLET_SPEED > 0)) {
        Logger::error("cChaseBullet0653: speed " + std::to_string(BULLET_SPEED) + " refused");
        return nullptr;
    }
    if (!Begin())
        return AbortEntry("no template");
    TagAttackFromStage(eStageParamKind::BOSS_ATTACK_E, eStageParamKind::BOSS_DECELERATION_E);
    ParentTo(parent);
    m_Bomb = NamedCollision065(m_Object, u"bomb");
    m_X = x;
    // The height passed in is ignored: the fire always starts at road level.
    m_Y = 0;
    m_Z = z;
    GetObjControl();
    m_State = AI::AI_STATE_APPEAR;
    LinkBoss(65, false, true);
    if (cBoss065Behaviour* b = StageBoss065(m_MakeMap))
        b->PlayAudio(b->SE_FLAME, m_Object);
    return m_Object;
}

void cChaseBullet0653::UpdateEnemy(float, float) {
    if (m_State == AI::AI_STATE_APPEAR) {
        m_State = AI::AI_STATE_ACCEL1;
        m_AddX = 0;
        m_AddZ = -BULLET_SPEED;
        // Time to run 40 units of z plus half a second: at speed 5 that is 8.5 s, at speed 10 it
        // is 4.5 s.
        m_WaitCount = 40.0f / BULLET_SPEED + 0.5f;
        return;
    }
    if (m_State != AI::AI_STATE_ACCEL1)
        return;
    const float dt = DeltaTime();
    m_X += dt * m_AddX;
    m_Z += dt * m_AddZ;
    if (m_WaitCount <= 0)
        return;
    m_WaitCount -= dt;
    cBoss065Behaviour* b = StageBoss065(m_MakeMap);
    if (b != nullptr && m_MakeMap != nullptr) {
        const cMakeMap& mm = *m_MakeMap;
        if (!m_SemiAuto) {
            const Obj<TavroEngine::Collider> col =
                m_Bomb != nullptr ? m_Bomb->GetComponent<TavroEngine::Collider>() : nullptr;
            if (m_Bomb != nullptr && !mm.get_PlayerInvincible() && b->m_DistanceMin > 0 && col != nullptr &&
                col->enabled()) {
                // Unlike the pillar, any smaller value is taken, without a test for 0.
                if (const float d = PlayerDistance(); d < b->m_DistanceMin)
                    b->m_DistanceMin = d;
                if (b->m_DistanceMin > 0 && mm.IsJumping() && mm.get_InputSemiAuto()) {
                    // A semi-automatic jump wipes the near miss measured so far, and m_SemiAuto
                    // stops this fire from measuring again. The burn check below still runs.
                    b->m_DistanceMin = LARGE_NUM;
                    m_SemiAuto = true;
                }
            }
        }
        // Runs after the measuring, so a hit seen in this step has the last word on m_DistanceMin.
        BurnAndReset065(*b, mm, b->ATK_E_SLIP_RATE, b->ATK_E_SLIP_TIME, b->ATK_E_SLIP_INTERVAL, b->ATK_E_SLIP_DAMAGE);
    }
    if (m_WaitCount <= 0) {
        ReleaseCount();
        m_WaitCount = 0;
        RemoveBullet();
    }
}

// ---- wind ----

Obj<GameObject> cChaseBullet0654::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    // Only a visual: with no tag and no boss link it can neither strike nor hold up an attack, so
    // UpdateEnemy has no count to release.
    if (!Begin())
        return AbortEntry("no template");
    ParentTo(parent);
    m_X = x;
    m_Y = y;
    m_Z = z;
    GetObjControl();
    m_State = AI::AI_STATE_APPEAR;
    return m_Object;
}

void cChaseBullet0654::UpdateEnemy(float, float) {
    if (m_State == AI::AI_STATE_APPEAR) {
        m_State = AI::AI_STATE_ACCEL1;
        // The 3 s begin at the first update, not at the entry.
        m_WaitCount = LIFE_TIME;
        return;
    }
    if (m_State == AI::AI_STATE_ACCEL1 && m_WaitCount > 0 && CountDown(m_WaitCount, DeltaTime())) {
        m_WaitCount = 0;
        RemoveBullet();
    }
}

TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0651)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0652)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0653)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0654)

} // namespace Tovrin1::Chase
