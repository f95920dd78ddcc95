/*
 * Runs boss 021's projectiles: homing ray balls with their burst and pyramid trap, the helicopter,
 * its rockets with their ground burst, followers and the strafe. An EntryDirect builds the object,
 * stores its place and sets m_State, which UpdateEnemy then tests to choose the stage; m_WaitCount
 * mostly times these stages. Places are kept as x in lanes, y in world units and z in steps of 0.3
 * world units, so distances and angles are worked out only after conversion. Ray balls share the
 * boss's m_DistanceMin, through which one ball's hit changes what the later ones do.
 */
#include "game/chase/bullet/cChaseBulletBoss021.h"

#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Random.h"
#include "engine/script/api/Rigidbody.h"
#include "engine/script/api/Transform.h"
#include "game/boss/types/cBoss021Behaviour.h"
#include "game/chase/bullet/cChaseBulletShapesImpl.h"
#include "game/chase/runtime/cChaseRaceView.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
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
// Gives null for no stage, no boss or a boss of another type, so callers must test the result.
// They ask again at each use instead of keeping the pointer, since the boss belongs to the stage.
cBoss021Behaviour* StageBoss021(const Obj<cMakeMap>& mm) {
    if (mm == nullptr)
        return nullptr;
    const Obj<cBossBehaviour> beh = mm->GetBossBehaviour();
    return beh != nullptr ? dynamic_cast<cBoss021Behaviour*>(beh.Get()) : nullptr;
}
} // namespace

// ---- ray ball ----

cBoss021Behaviour* cChaseBullet0211::Boss() const {
    return StageBoss021(m_MakeMap);
}

Obj<GameObject> cChaseBullet0211::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    // Its flight reads boss 021's closest approach and pyramid wait every frame: under another boss it does not enter.
    if (Boss() == nullptr) {
        Logger::error("cChaseBullet0211: the stage's boss is not boss 21; not entered");
        return nullptr;
    }
    if (!Begin(0))
        return AbortEntry("no template");
    m_MakeMap->SetCollisionLayer(m_Object, -1, TavroEngine::RigidbodyInterpolation::Interpolate,
                                 TavroEngine::CollisionDetectionMode::Continuous);
    ParentTo(parent);
    m_X = x;
    m_Y = y;
    m_Z = z;
    const float lane = cMakeMap::GetLaneSize();
    // The aim is taken in world units with the height left out, so the unspread direction is
    // level.
    const Vector3 d0 =
        Vector3(lane * (m_MakeMap->GetPlayerX() - x), 0, 0.3f * (m_MakeMap->GetPlayerZ() - z)).normalized();
    Vector3 r = TavroEngine::Random::onUnitSphere();
    // Folding the lower half of the sphere upward means the spread can tilt the level aim up but
    // not below the horizon. The turn toward r is at most RANGE_WIDTH radians and stops at r if
    // that is nearer.
    r.y = std::fabs(r.y);
    const Vector3 d = Vector3::RotateTowards(d0, r, TavroEngine::Random::Range(0.0f, RANGE_WIDTH), 0);
    m_AddX = d.x;
    m_AddY = d.y;
    m_AddZ = d.z;
    GetObjControl();
    m_WaitCount = LIFE_LIMIT;
    m_State = AI::AI_STATE_ACCEL1;
    LinkBoss(21, false, false);
    return m_Object;
}

void cChaseBullet0211::UpdateEnemy(float, float) {
    cBoss021Behaviour* beh = Boss();
    if (m_State != AI::AI_STATE_ACCEL1 || beh == nullptr)
        return;
    const float dt = DeltaTime();
    const float lane = cMakeMap::GetLaneSize();
    const Vector3 v(lane * m_MakeMap->GetPlayerX() - lane * m_X, m_MakeMap->GetPlayerY() - m_Y,
                    0.3f * m_MakeMap->GetPlayerZ() - 0.3f * m_Z);
    const float d = v.magnitude();
    // The ball counts as arrived when the gap is shorter than this frame's step, which keeps it
    // from jumping over the player: at speed 10 and a frame of 0.02 s, that is under 0.2. An
    // invincible player is not reached, and the ball steers and moves on.
    const bool reached = d < dt * BULLET_SPEED && !m_MakeMap->get_PlayerInvincible();
    if (reached) {
        // m_DistanceMin is both the nearest approach so far and the mark of a finished catch. Once
        // it is 0, a later ball that arrives only bursts, and the minimum below cannot raise it
        // again. It is cleared before the pyramid enters, so a failed entry is not retried by the
        // next ball.
        if (beh->m_DistanceMin > 0) {
            // The first ball of the attack to reach the player traps it.
            beh->m_DistanceMin = 0;
            const Ref<cChaseBullet02112> pyramid = MakeRef<cChaseBullet02112>(m_MakeMap->gameObject());
            if (pyramid->EntryDirect(m_MakeMap->transform(), m_MakeMap->GetPlayerX(), m_MakeMap->GetPlayerY() - 0.8f,
                                     m_MakeMap->GetPlayerZ()) != nullptr) {
                beh->PlayAudio(beh->SE_PYRAMID, nullptr);
                m_MakeMap->AddBullets(pyramid);
                if (m_MakeMap->get_raceView() != nullptr)
                    m_MakeMap->get_raceView()->set_OrbiumDisableCount(beh->ATK_B_PYRAMID_WAIT);
                // The second template is placed on the player and parented to him so that it moves
                // along with him; without a player or that template the pyramid still runs.
                if (const Obj<GameObject> player = m_MakeMap->GetPlayer();
                    player != nullptr && m_EffOrg[1] != nullptr) {
                    const Obj<GameObject> bomb = TavroEngine::Object::Instantiate(
                        m_EffOrg[1], player->transform()->position(), player->transform()->rotation());
                    bomb->transform()->set_parent(player->transform());
                }
            }
        }
    } else {
        if (d < beh->m_DistanceMin)
            beh->m_DistanceMin = d;
        // The test guards the division by d. The turn is limited to dt * HORMING_RATE radians, and
        // to 1 radian on a long frame: a rate of 2 at 0.02 s allows 0.04. Normalizing keeps the
        // speed constant while the ball turns.
        if (d > 0) {
            const Vector3 dir =
                Vector3::RotateTowards(Vector3(m_AddX, m_AddY, m_AddZ), v / d, Mathf::Clamp01(dt * HORMING_RATE), 0)
                    .normalized();
            m_AddX = dir.x;
            m_AddY = dir.y;
            m_AddZ = dir.z;
        }
        // The step is in world units, so x is divided by the lane size and z by 0.3: a step of 0.6
        // along z adds 2 to m_Z. The height needs no conversion.
        m_X += dt * m_AddX * BULLET_SPEED / lane;
        m_Y += dt * m_AddY * BULLET_SPEED;
        m_Z += dt * m_AddZ * BULLET_SPEED / 0.3f;
    }
    // Passing Z_LIMIT or running out of time returns before the burst below, so a ball that ends
    // this way leaves none.
    if (m_WaitCount > 0) {
        m_WaitCount -= dt;
        if (m_Z < Z_LIMIT) {
            RemoveBullet();
            return;
        }
    }
    if (m_WaitCount <= 0) {
        RemoveBullet();
        return;
    }
    // The wall limits are compared in lanes, not world units. The ball is removed even if its
    // burst does not enter.
    if (m_X > WALL_LIMIT_X || m_X < -WALL_LIMIT_X || reached) {
        const Ref<cChaseBullet02111> burst = MakeRef<cChaseBullet02111>(m_MakeMap->gameObject());
        if (burst->EntryDirect(m_MakeMap->transform(), m_X, m_Y, m_Z) != nullptr)
            m_MakeMap->AddBullets(burst);
        RemoveBullet();
    }
}

Obj<GameObject> cChaseBullet02111::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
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

// EntryDirect sets no wait count; the shared step gets the life span here and runs the stages from
// APPEAR.
void cChaseBullet02111::UpdateEnemy(float, float) {
    StepCountdownTwoStep(LIFE_SPAN);
}

// ---- pyramid ----

Obj<GameObject> cChaseBullet02112::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    if (!Begin())
        return AbortEntry("no template");
    ParentTo(parent);
    m_X = x;
    m_Y = y;
    m_Z = z;
    m_WaitCount = START_TIME;
    // The control object is required, not optional, because the three parts are looked up among
    // its children below.
    if (!FindControl(true))
        return nullptr;
    static constexpr const char16_t* kParts[3] = {u"Eff_Boss010_Type001_Pyramid_00_start",
                                                  u"Eff_Boss010_Type001_Pyramid_01_loop",
                                                  u"Eff_Boss010_Type001_Pyramid_02_end"};
    const Obj<Transform> control = m_ObjControl->transform();
    // Only direct children with exactly these names match, and the index in kParts is the stage
    // that shows the part: 0 start, 1 loop, 2 end. If a name occurs twice, the later child wins.
    for (int32_t i = 0; i < control->childCount(); ++i) {
        const Obj<GameObject> child = control->GetChild(i)->gameObject();
        for (int32_t k = 0; k < 3; ++k)
            if (child->name() == kParts[k])
                m_Pyramid[size_t(k)] = child;
    }
    // Its stages switch the three parts: a template without them would fail in its first update.
    if (m_Pyramid[0] == nullptr || m_Pyramid[1] == nullptr || m_Pyramid[2] == nullptr)
        return AbortEntry("the pyramid lacks its start, loop or end part");
    // The start part keeps the state its template gives it, while the other two wait for their
    // stages.
    m_Pyramid[1]->SetActive(false);
    m_Pyramid[2]->SetActive(false);
    m_State = AI::AI_STATE_APPEAR;
    return m_Object;
}

void cChaseBullet02112::UpdateEnemy(float px, float) {
    if (m_State == AI::AI_STATE_NONE || m_MakeMap == nullptr)
        return;
    // The trap is put back under the player each frame before the countdown, with the same 0.8
    // drop as at its spawn, so it follows him through all three stages.
    m_X = px;
    m_Y = m_MakeMap->GetPlayerY() - 0.8f;
    m_Z = m_MakeMap->GetPlayerZ();
    if (!CountDown(m_WaitCount, DeltaTime()))
        return;
    // Each stage sets the next state, its time and its part together. The order is APPEAR for
    // START_TIME, ACCEL1 for LOOP_TIME, ACCEL2 for END_TIME, then removal.
    if (m_State == AI::AI_STATE_APPEAR) {
        m_State = AI::AI_STATE_ACCEL1;
        m_WaitCount = LOOP_TIME;
        m_Pyramid[0]->SetActive(false);
        m_Pyramid[1]->SetActive(true);
    } else if (m_State == AI::AI_STATE_ACCEL1) {
        m_State = AI::AI_STATE_ACCEL2;
        m_WaitCount = END_TIME;
        m_Pyramid[1]->SetActive(false);
        m_Pyramid[2]->SetActive(true);
    } else {
        RemoveBullet();
    }
}

// ---- helicopter ----

Obj<GameObject> cChaseBullet0214::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    if (!Begin())
        return AbortEntry("no template");
    ParentTo(parent);
    // The meshes stay hidden for the first 0.05 s, about three frames at 60 per second, and are
    // shown when the APPEAR countdown ends.
    MeshDisp(false);
    m_WaitCount = 0.05f;
    m_X = x;
    m_Y = y;
    m_Z = z;
    GetObjControl();
    m_State = AI::AI_STATE_APPEAR;
    return m_Object;
}

void cChaseBullet0214::UpdateEnemy(float, float) {
    if (m_State == AI::AI_STATE_APPEAR) {
        if (CountDown(m_WaitCount, DeltaTime())) {
            m_State = AI::AI_STATE_ACCEL1;
            MeshDisp(true);
            // 1000 s is over 16 minutes, so this is an upper bound on its life.
            m_WaitCount = 1000.0f;
        }
        return;
    }
    if (m_State == AI::AI_STATE_ACCEL1 && CountDown(m_WaitCount, DeltaTime()))
        RemoveBullet();
}

// ---- rocket and its burst ----

Obj<GameObject> cChaseBullet0215::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    // Parked at its muzzle: a holder with its control child, no template.
    m_Object = GameObject::Create(u"bullets0215");
    m_Object->transform()->set_parent(parent);
    GameObject::Create(u"control")->transform()->set_parent(m_Object->transform());
    m_X = x;
    m_Y = y;
    m_Z = z;
    GetObjControl();
    // APPEAR marks a parked rocket and ACCEL1 a flying one; UpdateEnemy chooses its branch by
    // this.
    m_State = AI::AI_STATE_APPEAR;
    return m_Object;
}

Obj<GameObject> cChaseBullet0215::EntryDirect(const Obj<Transform>& parent, float x, float y, float z, float tx,
                                              float tz) {
    if (!Begin())
        return AbortEntry("no template");
    TagAttackFromStage(eStageParamKind::BOSS_ATTACK_NA, eStageParamKind::BOSS_DECELERATION_NA);
    ParentTo(parent);
    m_Y0 = y;
    m_X = x;
    m_Y = y;
    m_Z = z;
    GetObjControl();
    m_WaitCount = LIFE_SPAN1;
    // LIFE_SPAN1 is the time to reach the road, so each speed is distance over time: from lane 1
    // to lane 3 in 2 s gives 1 lane per second. The floor of 0.001 avoids dividing by zero. m_AddY
    // serves only the pitch below, as the height in flight comes from GetPosY.
    const float life = LIFE_SPAN1 > 0 ? LIFE_SPAN1 : 0.001f;
    m_AddX = (tx - x) / life;
    m_AddZ = (tz - z) / life;
    m_AddY = -y / life;
    m_State = AI::AI_STATE_ACCEL1;
    if (m_ObjControl != nullptr) {
        // The speeds are converted to world units first; raw lanes and z steps would skew both
        // angles.
        const float lane = cMakeMap::GetLaneSize();
        const float h = std::sqrt(m_AddX * lane * m_AddX * lane + m_AddZ * 0.3f * m_AddZ * 0.3f);
        const float pitch = std::atan2(m_AddY, h) * 57.29578f;
        const float yaw = std::atan2(m_AddZ * 0.3f, m_AddX * lane) * 57.29578f;
        m_ObjControl->transform()->set_localRotation(TavroEngine::Quaternion::Euler(pitch, yaw, 0));
    }
    m_time1 = 0;
    return m_Object;
}

// Falls in a straight line from the start height to 0. From 4, a rate of 0.25 gives 3; the clamp
// holds it at 0 once the rate passes 1.
float cChaseBullet0215::GetPosY(float rate) const {
    return m_Y0 + (0 - m_Y0) * std::clamp(rate, 0.0f, 1.0f);
}

void cChaseBullet0215::UpdateEnemy(float, float) {
    const float dt = DeltaTime();
    if (m_State == AI::AI_STATE_APPEAR) {
        if (m_Target == nullptr || m_Object == nullptr)
            return; // a parked rocket whose muzzle is gone stays where it is
        // The muzzle's place in the holder's own space is both the correction along z and, at
        // launch, the start x and height, so it must be read before the holder is destroyed. Gaps
        // up to 0.01 are ignored.
        const Vector3 p = m_Object->transform()->InverseTransformPoint(m_Target->position());
        if (std::fabs(p.z) > 0.01f)
            m_Z += p.z / 0.3f;
        if (m_Wait)
            return;
        // The holder goes first because the flight entry puts a new object into m_Object. If that
        // entry fails, NONE keeps later updates from doing anything.
        TavroEngine::Object::Destroy(m_Object);
        m_Object = nullptr;
        m_ObjControl = nullptr;
        if (m_MakeMap != nullptr && EntryDirect(m_MakeMap->transform(), p.x / cMakeMap::GetLaneSize(), p.y, m_Z,
                                                m_TargetX, BULLET_Z) == nullptr)
            m_State = AI::AI_STATE_NONE;
        return;
    }
    if (m_State != AI::AI_STATE_ACCEL1)
        return;
    const float before = m_time1;
    m_time1 += dt;
    m_X += dt * m_AddX;
    m_Y = GetPosY(LIFE_SPAN1 > 0 ? m_time1 / LIFE_SPAN1 : 1.0f);
    m_Z += dt * m_AddZ;
    // Comparing the time before and after the step makes the burst once only, on the frame that
    // crosses LIFE_SPAN1: with a span of 1, going from 0.99 to 1.01 triggers it and the next frame
    // does not.
    if (before < LIFE_SPAN1 && m_time1 >= LIFE_SPAN1 && m_MakeMap != nullptr) {
        const Ref<cChaseBullet0216> burst = MakeRef<cChaseBullet0216>(m_MakeMap->gameObject());
        burst->BULLET_SPEED = BULLET_SPEED;
        if (const Obj<GameObject> o = burst->EntryDirect(m_MakeMap->transform(), m_X, 0, BULLET_Z); o != nullptr) {
            m_MakeMap->AddBullets(burst);
            if (cBoss021Behaviour* beh = StageBoss021(m_MakeMap))
                beh->PlayAudio(beh->SE_HELI_ROCKET_EXPLOSION, o);
        }
    }
    // With LIFE_SPAN2 longer than LIFE_SPAN1, the rocket outlives its burst, at height 0 while x
    // and z keep running.
    if (m_time1 >= LIFE_SPAN2)
        RemoveBullet(false);
}

// The shot sound plays only when the slider entry succeeded. For a rocket's burst it comes before
// the explosion sound, which the rocket plays on the same object afterwards.
Obj<GameObject> cChaseBullet0216::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    const Obj<GameObject> o = cChaseBulletSliderOf::EntryDirect(parent, x, y, z);
    if (o != nullptr)
        if (cBoss021Behaviour* beh = StageBoss021(m_MakeMap))
            beh->PlayAudio(beh->SE_HELI_ROCKET_SHOT, o);
    return o;
}

// ---- hover point and danger marker ----

template <class T>
Obj<GameObject> cChaseBulletFollowerOf<T>::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    if (!this->Begin())
        return this->AbortEntry("no template");
    this->ParentTo(parent);
    this->m_X = x;
    this->m_Y = y;
    this->m_Z = z;
    this->GetObjControl();
    this->m_State = AI::AI_STATE_APPEAR;
    return this->m_Object;
}

template <class T> void cChaseBulletFollowerOf<T>::UpdateEnemy(float, float) {
    // The first update only changes the state, so following starts with the second.
    if (this->m_State == AI::AI_STATE_APPEAR) {
        this->m_State = AI::AI_STATE_ACCEL1;
        this->m_WaitCount = 1000.0f;
        return;
    }
    if (this->m_State != AI::AI_STATE_ACCEL1)
        return;
    // A target that is gone (the helicopter ended first) is as none: the follower keeps its last place.
    if (m_Target != nullptr && this->m_Object != nullptr) {
        Vector3 at = m_Target->position();
        // The offset is given in the target's own directions and turns with it. Rows with kOffset
        // false skip it at compile time.
        if constexpr (T::kOffset)
            at = at + m_Target->TransformDirection(m_Offset);
        // The gap is measured from the follower itself, so it is added to the stored place as a
        // correction: 0.6 along z adds 2 to m_Z. The height is not followed.
        const Vector3 p = this->m_Object->transform()->InverseTransformPoint(at);
        if (std::fabs(p.z) > 0.01f)
            this->m_Z += p.z / 0.3f;
        if (std::fabs(p.x) > 0.01f)
            this->m_X += p.x / cMakeMap::GetLaneSize();
    }
    if (this->CountDown(this->m_WaitCount, this->DeltaTime()))
        this->RemoveBullet();
}

// The follower's member bodies are defined in this source file, so a new row of the shape needs
// its own line here or it will not link.
template class cChaseBulletFollowerOf<cChaseBullet0217>;
template class cChaseBulletFollowerOf<cChaseBullet0218>;

// ---- machine-gun strafe ----

Obj<GameObject> cChaseBullet0219::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    if (!Begin())
        return AbortEntry("no template");
    ParentTo(parent);
    TagAttackFromStage(eStageParamKind::BOSS_ATTACK_NC, eStageParamKind::BOSS_DECELERATION_NC);
    m_X = x;
    m_Y = y;
    m_Z = z;
    GetObjControl();
    m_AddZ = BULLET_SPEED;
    m_State = AI::AI_STATE_ACCEL1;
    m_WaitCount = 1000.0f;
    return m_Object;
}

void cChaseBullet0219::UpdateEnemy(float, float) {
    // The wait count test keeps a strafe whose time has run out from moving or being removed
    // again.
    if (m_State != AI::AI_STATE_ACCEL1 || m_WaitCount <= 0)
        return;
    const float dt = DeltaTime();
    // The speed is in z steps, not world units: 10 here covers 3 world units per second, toward
    // smaller z.
    m_Z -= dt * m_AddZ;
    if (CountDown(m_WaitCount, dt))
        RemoveBullet();
}

// The slider and lob bodies come from the shapes' Impl header, and these lines instantiate them
// for the three rows.
template class cChaseBulletSliderOf<cChaseBullet0213>;
template class cChaseBulletSliderOf<cChaseBullet0216>;
template class cChaseBulletLobOf<cChaseBullet0212>;

TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0211)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet02111)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet02112)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0212)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0213)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0214)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0215)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0216)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0217)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0218)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0219)

} // namespace Tovrin1::Chase
