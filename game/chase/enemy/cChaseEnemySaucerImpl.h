/*
 * Carries a saucer enemy from its prefab through entry, movement and shots to its removal, with
 * the concrete type T supplying hooks that are resolved at compile time. MakeInstance has to
 * succeed before CommonSetup, and FinishSaucerEntry then links the animator, places the collider
 * and prepares the fade nodes. Each frame UpdateEnemy runs the base update, the death checks and
 * the appearance delay, then UpdateA, which reads the position back from the 2D collider and
 * switches on m_Eai. Steps that UpdateA does not handle itself go to T::StepKind, which can build
 * on the shared Step functions and MoveDecele. Falling and dying both lead to EAI_KILL, where the
 * object and its collision are destroyed.
 */
#pragma once

// The definitions of cChaseEnemySaucerOf, included by the three types' sources only (each instantiates its own).

#include "game/chase/enemy/cChaseEnemySaucer.h"

#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/audio/api/Audio.h"
#include "engine/core/log/Log.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Physics2D.h"
#include "engine/script/api/Rigidbody.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/bullet/cChaseBulletNormalEnemy.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/cChaseMove2D.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "game/model/cBattleParam.h"
#include "game/sys/cResources.h"

#include <algorithm>

namespace Tovrin1::Chase {

namespace SaucerDetail {
inline Obj<TavroEngine::GameObject> Load(const std::string& path) {
    // Without the resource manager the handle stays null. A null enemy prefab makes MakeInstance
    // refuse the entry, and a null effect prefab makes SpawnEffect do nothing.
    if (Tovrin1::Sys::cResources::instance() == nullptr)
        return nullptr;
    return Tovrin1::Sys::cResources::Load(path).As<TavroEngine::GameObject>();
}
inline std::string Chase(const char* relative) {
    return std::string("Assets/ABResources/Chase/") + relative;
}
} // namespace SaucerDetail

// The handles are static members of a template, so each pair of T and TBeh has its own set, and
// clearing one type leaves the others loaded.
template <class T, class TBeh> void cChaseEnemySaucerOf<T, TBeh>::LoadCommon() {
    using namespace SaucerDetail;
    m_Enemy01Org = Load(Chase(T::kEnemyPrefab));
    m_HitEffect01Org = Load(Chase("Effect/Hit/Eff_Hit_Demo_00.prefab"));
    m_HitEffect02Org = Load(Chase("Effect/Hit/Eff_KnockHit_Demo_00.prefab"));
    m_InEffect00Org = Load(Chase(T::kInEffect));
    m_OutEffect00Org = Load(Chase("Effect/Enemy/Boss/Common000/Eff_Fade_00/Eff_RobotEnemyFadeOut_S_00.prefab"));
    m_ThunderBallStart_00Org =
        Load("Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne001_001/Eff_ne001_001_ThunderBallStart_00.prefab");
}

template <class T, class TBeh> void cChaseEnemySaucerOf<T, TBeh>::ClearCommon() {
    m_Enemy01Org = m_HitEffect01Org = m_HitEffect02Org = nullptr;
    m_InEffect00Org = m_OutEffect00Org = m_ThunderBallStart_00Org = nullptr;
    // A new stage logs a short target again.
    s_ShortTargetLogged = false;
}

// ---- entry ----

template <class T, class TBeh>
bool cChaseEnemySaucerOf<T, TBeh>::TargetTooShort(std::span<const int32_t> target, size_t need, eItemKind kind) {
    // True means refuse. The need is a minimum: with need 6, five values are refused, while six or
    // more pass.
    if (target.size() >= need)
        return false;
    if (!s_ShortTargetLogged) {
        s_ShortTargetLogged = true;
        Logger::error(std::string(T::StaticClass().name) + ": entry " + std::string(Chase::ToString(kind)) + " needs " +
                      std::to_string(need) + " target values, has " + std::to_string(target.size()));
    }
    return true;
}

template <class T, class TBeh> bool cChaseEnemySaucerOf<T, TBeh>::MakeInstance(bool link) {
    if (m_Enemy01Org == nullptr)
        return false;
    const Obj<TavroEngine::Transform> t = m_Enemy01Org->transform();
    m_Object = TavroEngine::Object::Instantiate(m_Enemy01Org, t->position(), t->rotation());
    m_Beh = m_Object->template GetComponentInChildren<TBeh>();
    if (m_Beh == nullptr) {
        // Every tuning value is read through the behaviour: without it the enemy cannot run.
        Logger::error(std::string(T::StaticClass().name) + ": the prefab has no " + TBeh::StaticClass().name);
        // The half-made instance is destroyed and the pointer cleared, so the null test in
        // FinishSaucerEntry also holds after a refused entry.
        TavroEngine::Object::Destroy(m_Object);
        m_Object = nullptr;
        return false;
    }
    if (link) {
        // The behaviour's m_Enemy is typed as the type's logic class (003's as 001's: 003 never links).
        using Linked = typename decltype(TBeh::m_Enemy)::element_type;
        // The test is made at compile time: where T does not fit the behaviour's pointer type the
        // assignment is left out, but the map is still linked.
        if constexpr (std::is_convertible_v<T*, Linked*>)
            m_Beh->m_Enemy = static_cast<T*>(this);
        m_Beh->m_MakeMap = m_MakeMap;
    }
    return true;
}

template <class T, class TBeh>
void cChaseEnemySaucerOf<T, TBeh>::CommonSetup(const Obj<TavroEngine::Transform>& parent, const char16_t* name,
                                               int32_t firstEai) {
    // Needs m_Object and m_MakeMap to be set, since both are used here without a test.
    m_Object->transform()->set_parent(parent);
    m_Object->set_name(System::String(name));
    m_State = eAIState::AI_STATE_RUN;
    m_Eai = firstEai;
    m_MakeMap->SetCollisionLayer(m_Object, -1, TavroEngine::RigidbodyInterpolation::Interpolate,
                                 TavroEngine::CollisionDetectionMode::Continuous);
    cMakeMap::SetModelLayer(m_Object, 16);
    GetObjControl();
}

template <class T, class TBeh>
Obj<TavroEngine::GameObject> cChaseEnemySaucerOf<T, TBeh>::FinishSaucerEntry(int32_t delay) {
    if (m_Object == nullptr)
        return m_Object;
    m_Anim = m_Object->template GetComponentInChildren<TavroEngine::Animator>();
    static_cast<T*>(this)->AfterAnimator();
    SetEntry(delay, "S_body", 0.6f, 0.6f);
    if (m_Rigidbody2D != nullptr)
        m_Rigidbody2D->set_mass(0.1f);
    m_WallAttackRadius = m_Beh->WALL_ATTACK_RADIUS;
    m_WallAttackLimit = m_Beh->WALL_ATTACK_LIMIT;
    if (m_Collision2D != nullptr) {
        // Lane units become positions on the 2D physics plane, where depth along the course is the
        // y axis. With lane size 2 and scale 0.5, m_X 1 and m_Z 40 give (2, 20), which UpdateA
        // divides back to 1 and 40. Without this placement the first UpdateA would overwrite the
        // entry position with the collider's old one.
        m_Collision2D->transform()->set_position(
            TavroEngine::Vector3(m_X * cMakeMap::GetLaneSize(), m_Z * cMakeMap::GetCollision2DScaleY(), 0));
        m_Collision2D->set_layer(LAYER_COLLISION2D);
    }
    // BODY_ROOT must be filled before this point, as it names the node that SetFadeIn and SetAlpha
    // work on.
    SetupAlphaShader("dummy", BODY_ROOT);
    return m_Object;
}

template <class T, class TBeh> void cChaseEnemySaucerOf<T, TBeh>::SpawnEffect(const Obj<TavroEngine::GameObject>& org) {
    if (org == nullptr || m_Object == nullptr)
        return;
    const Obj<TavroEngine::Transform> t = m_Object->transform();
    const Obj<TavroEngine::GameObject> e = TavroEngine::Object::Instantiate(org, t->position(), t->rotation());
    // As a child the effect follows the enemy, disappears when the enemy is set inactive, and is
    // destroyed with it in EAI_KILL.
    e->transform()->set_parent(t);
}

template <class T, class TBeh> void cChaseEnemySaucerOf<T, TBeh>::AnimBool(const System::String& name, bool value) {
    if (m_Anim != nullptr)
        m_Anim->SetBool(name, value);
}

// ---- the frame ----

template <class T, class TBeh> void cChaseEnemySaucerOf<T, TBeh>::UpdateEnemy(float px, float pz) {
    cChaseEnemy::UpdateEnemy(px, pz);
    // This runs before the appearance delay, so an enemy that is still waiting can already be
    // killed by a fence or gimmick.
    CheckDead();
    if (m_AppearWait > 0) {
        // The delay stands still unless the race is running. With 0.02 left and a frame of 0.033
        // it drops below zero, the renderer comes on, and the enemy is stepped in that same frame.
        if (m_MakeMap != nullptr && m_MakeMap->IsRaceStatRace())
            m_AppearWait -= TavroEngine::Time::deltaTime();
        if (m_AppearWait >= 0)
            return;
        m_AppearWait = 0;
        SetRenderer(true);
    }
    static_cast<T*>(this)->AfterAppearWait();
    if (UpdateAge())
        return;
    if (m_Type >= eAIType::AI_PATTERN1 && m_Type <= eAIType::AI_PATTERN4)
        UpdateA();
}

template <class T, class TBeh> void cChaseEnemySaucerOf<T, TBeh>::UpdateA() {
    UpdateLockOn();
    const float dt = TavroEngine::Time::deltaTime();
    // Scales amounts written for 30 frames a second: f is 1 at 30 fps and 0.5 at 60 fps, so both
    // give the same speed.
    const float f = dt * 30.0f;
    T& self = *static_cast<T*>(this);
    if (m_State != eAIState::AI_STATE_FALL && m_State != eAIState::AI_STATE_KILL && m_MakeMap != nullptr &&
        !m_MakeMap->ExistFloor(m_Z)) {
        // An enemy still appearing is hidden at once when the floor is gone; one that is already
        // on the course falls instead.
        if (T::IsAppear(m_Eai)) {
            if (m_Object != nullptr)
                m_Object->SetActive(false);
            m_State = eAIState::AI_STATE_KILL;
            m_Eai = T::EAI_NONE;
        } else {
            SetCollision2D(false);
            // Moving down the 2D y axis lowers m_Z, which the fall needs, because EAI_FALL ends
            // only when m_Z is below -5.
            if (m_Move2D != nullptr)
                m_Move2D->SetDirection(0, -1);
            m_Eai = T::EAI_FALL;
            m_Drop = 0.25f;
        }
    }
    if (m_Collision2D != nullptr) {
        // The collider is the authority on position: a value written to m_X or m_Z alone is lost
        // here. The lower clamp of -10 lies beyond the -5 at which a fall ends, so it does not
        // hold that test up.
        const TavroEngine::Vector3 p = m_Collision2D->transform()->position();
        m_X = p.x / cMakeMap::GetLaneSize();
        m_Z = std::max(p.y / cMakeMap::GetCollision2DScaleY(), POS_Z_LIMIT);
    }
    const auto hide = [this] {
        if (m_Object != nullptr)
            m_Object->SetActive(false);
    };
    switch (m_Eai) {
    case T::EAI_FALL:
        m_Y -= f * m_Drop;
        if (m_Z < -5.0f) {
            hide();
            m_State = eAIState::AI_STATE_KILL;
            m_Eai = T::EAI_KILL;
        }
        return;
    case T::EAI_DEAD:
        if (m_Move2D != nullptr)
            m_Move2D->SetDirectionY(m_Beh->DEAD_MOVE_SPD);
        // Takes 0.02 for each thirtieth of a second, so a fade from 1.0 lasts 50 steps at 30 fps,
        // or about 1.7 seconds.
        m_Alpha = std::max(m_Alpha - 0.02f * f, 0.0f);
        if (m_Alpha <= 0) {
            hide();
            m_State = eAIState::AI_STATE_KILL;
            m_Eai = T::EAI_KILL;
        }
        return;
    case T::EAI_KILL:
        SeSuccession();
        // The marks are dismissed while the object still exists. Clearing the pointers and moving
        // to EAI_NONE afterwards makes this cleanup run once.
        DestroyLockOn();
        if (m_Object != nullptr)
            TavroEngine::Object::Destroy(m_Object);
        m_Object = nullptr;
        m_ObjControl = nullptr;
        DestroyCollision();
        m_State = eAIState::AI_STATE_NONE;
        m_Eai = T::EAI_NONE;
        return;
    default:
        self.StepKind(dt);
        return;
    }
}

// Runs for a single frame and hands over to the next step. The wait must be above zero, because
// StepRunWait advances only by counting a positive wait down past zero.
template <class T, class TBeh> void cChaseEnemySaucerOf<T, TBeh>::StepAppear(float y, float wait, int32_t next) {
    m_Y = y;
    SetFadeIn(true);
    m_Xadd = 0;
    m_WaitCount = wait;
    m_Eai = next;
}

template <class T, class TBeh>
void cChaseEnemySaucerOf<T, TBeh>::StepRunWait(float dt, float y, float ofsZ, int32_t next) {
    if (m_WaitCount > 0) {
        m_WaitCount -= dt;
        if (m_WaitCount < 0) {
            m_Y = y;
            m_WaitCount = 0;
            m_Eai = next;
            // The first stop is measured from the present depth. From m_Z 60 an offset of 20 puts
            // it at 40; a negative offset, which comes from a negative m_MoveSpeedZ, puts it
            // farther away.
            m_NextZ = m_Z - ofsZ;
            static_cast<T*>(this)->StartRunLoop();
            // Only the lock-on mark is told here; the goal and rare marks get no message, unlike
            // in SetVisibleLockOn.
            if (m_LockOnObj != nullptr)
                m_LockOnObj->SendMessage(System::String(u"SetVisible"), true,
                                         TavroEngine::SendMessageOptions::DontRequireReceiver);
        }
    }
    CheckDead();
}

template <class T, class TBeh> bool cChaseEnemySaucerOf<T, TBeh>::StepPattern2Approach(float dt) {
    switch (m_Eai) {
    case T::EAI_02_APPEAR:
        StepAppear(m_Beh->ATK02_POS_Y, 1.0f, T::EAI_02_RUN);
        SpawnEffect(m_InEffect00Org);
        return true;
    case T::EAI_02_RUN:
        StepRunWait(dt, m_Beh->ATK02_POS_Y, m_Beh->ATK02_OFS_Z * m_MoveSpeedZ, T::EAI_02_DECELE1);
        return true;
    case T::EAI_02_DECELE1: {
        // The sign of m_MoveSpeedZ decides from which side the stop is reached, with a tolerance
        // of 0.1. For a stop at 40, an approaching enemy has arrived below 40.1 and a receding one
        // above 39.9.
        const bool arrived = (m_Z < m_NextZ + 0.1f && m_MoveSpeedZ > 0) || (m_Z > m_NextZ - 0.1f && m_MoveSpeedZ < 0);
        MoveDecele(m_MoveSpeedX * m_Beh->ATK02_MOVE_SPDX, m_Beh->ATK02_MOVE_SPDZ * m_MoveSpeedZ, arrived, true);
        return true;
    }
    default:
        return false;
    }
}

template <class T, class TBeh>
void cChaseEnemySaucerOf<T, TBeh>::MoveDecele(float speedX, float speedZ, bool arrivedTowards, bool reverseFar) {
    if (m_Move2D != nullptr)
        m_Move2D->SetTargetEnemy(m_X1, m_NextZ, speedX, speedZ);
    if (arrivedTowards)
        static_cast<T*>(this)->Arrive();
    if (m_Z < LOCKON_POS_Z)
        DestroyLockOn();
    // An enemy moving away turns back past depth 100: a factor of -1 becomes 1, so the speeds and
    // offsets computed from it afterwards point towards the player.
    if (reverseFar && m_Z > ATK02_POS_ZEND && m_MoveSpeedZ < 0)
        m_MoveSpeedZ = -m_MoveSpeedZ;
    if (m_Z < m_Beh->ATK02_POS_ZE) {
        if (m_Object != nullptr)
            m_Object->SetActive(false);
        // Only the step changes here; the destruction itself happens in the next UpdateA that
        // reaches EAI_KILL.
        m_Eai = T::EAI_KILL;
    }
    CheckDead();
}

template <class T, class TBeh> void cChaseEnemySaucerOf<T, TBeh>::FireThunderBall(bool withSound) {
    if (m_MakeMap == nullptr)
        return;
    const Ref<cChaseBulletE0011> ball = MakeRef<cChaseBulletE0011>(m_MakeMap->gameObject());
    // The deceleration is set before EntryDirect so that the entry already sees it. A ball whose
    // entry returns nothing is dropped without being added to the map's bullets.
    ball->SPEED_DECELERATION = m_Beh->ATK02_DECELERATION;
    const Obj<TavroEngine::GameObject> obj =
        ball->EntryDirect(m_MakeMap->transform(), m_X, m_Y, m_Z, m_BulletSpeed, m_BulletScale);
    if (obj == nullptr)
        return;
    if (withSound)
        m_Beh->PlayAudio(m_Beh->SE_THUNDER_BULLET, obj);
    PrintfConsoleTrace("cChaseEnemy: %s fires a thunder ball\n",
                  m_Object != nullptr ? m_Object->name().ToUTF8().c_str() : "-");
    m_MakeMap->AddBullets(ball);
}

// ---- death ----

template <class T, class TBeh> void cChaseEnemySaucerOf<T, TBeh>::CheckDead() {
    if (m_MakeMap == nullptr)
        return;
    if (T::kHasLifetime && m_Age > m_LifeTime) {
        // The inner test starts this death only once, while the return below skips the fence and
        // gimmick checks for an enemy past its lifetime.
        if (m_Eai != T::EAI_DEAD && m_Eai != T::EAI_KILL) {
            m_State = eAIState::AI_STATE_DEAD;
            m_Eai = T::EAI_DEAD;
            SetFadeIn(false);
            SetDead(eCauseOfDeath::SUICIDE);
            DestroyLockOn();
        }
        return;
    }
    if (m_Object == nullptr || m_State == eAIState::AI_STATE_DEAD || m_State == eAIState::AI_STATE_KILL)
        return;
    auto& fences = m_MakeMap->GetEnemyFenceHit();
    for (size_t i = 0; i < fences.size(); ++i) {
        const Obj<TavroEngine::GameObject>& hit = fences[i];
        // The list of fence hits belongs to the map and can hold hits on other enemies, so only an
        // entry within this enemy's own hierarchy is taken.
        if (hit == nullptr || hit->template GetComponentInChildren<cChaseCollision>() == nullptr || !IsChild(hit))
            continue;
        setDeadByGimmick();
        // Erasing shifts the later entries and invalidates the hit reference, so the loop must end
        // here.
        fences.erase(fences.begin() + std::ptrdiff_t(i));
        return;
    }
    if (checkThroughGimmicks())
        setDeadByGimmick();
}

template <class T, class TBeh> void cChaseEnemySaucerOf<T, TBeh>::setDeadByGimmick() {
    static_cast<T*>(this)->PlayHit();
    m_State = eAIState::AI_STATE_DEAD;
    m_Eai = T::EAI_DEAD;
    SetDead(eCauseOfDeath::HIT_TO_FENCE);
    DestroyLockOn();
    m_HP = 0;
}

// Collision goes first so that nothing more can hit the enemy, and the running loop is silenced.
// What follows depends on the cause: a weapon kill has no knock effect, a fence kill gives no
// glowtide, and an expired lifetime shows just the in-effect and skips ExecDead.
template <class T, class TBeh> void cChaseEnemySaucerOf<T, TBeh>::SetDead(eCauseOfDeath deadType) {
    SetCollision2D(false);
    RemoveCollision();
    m_CauseOfDeath = deadType;
    if (m_Running && m_ObjControl != nullptr) {
        if (const Obj<TavroEngine::AudioSource> s = m_ObjControl->template GetComponent<TavroEngine::AudioSource>();
            s != nullptr)
            s->Stop();
        m_Running = false;
    }
    if (T::kHasLifetime && deadType == eCauseOfDeath::SUICIDE) {
        SpawnEffect(m_InEffect00Org);
        m_State = eAIState::AI_STATE_DEAD;
        // EAI_DEAD fades from this value, so it must start at full.
        m_Alpha = 1.0f;
        return;
    }
    static_cast<T*>(this)->PlayHit();
    m_State = eAIState::AI_STATE_DEAD;
    m_Alpha = 1.0f;
    if (deadType != eCauseOfDeath::HIT_TO_WEAPON)
        SpawnEffect(m_HitEffect02Org);
    SpawnEffect(m_OutEffect00Org);
    if (deadType != eCauseOfDeath::HIT_TO_FENCE)
        EmitGlowtide(m_Object, TavroEngine::Vector3(), int32_t(cMakeMap::GetStageParam(T::kParticle)),
                     GM::cBattleParam::GetLimitPointOfEnemyDead(int32_t(T::kChaseEnemy)));
    AnimBool(m_Beh->STATE_DEATH, true);
    ExecDead();
}

template <class T, class TBeh> void cChaseEnemySaucerOf<T, TBeh>::ExecDamage(int64_t damageValue, int32_t flag) {
    if (m_State == eAIState::AI_STATE_DEAD)
        return;
    if (damageValue > 0) {
        // The damage is not subtracted here; m_HP is judged as it stands. With 5 left the hit
        // plays the damage animation, at 0 or below it kills.
        if (m_HP > 0) {
            if (flag == 0)
                static_cast<T*>(this)->PlayHit();
            AnimBool(m_Beh->STATE_DAMAGE, true);
        } else {
            m_HP = 0;
            if (flag == 0)
                static_cast<T*>(this)->PlayHit();
            m_State = eAIState::AI_STATE_DEAD;
            m_Eai = T::EAI_DEAD;
            SetFadeIn(false);
            SetDead(eCauseOfDeath::HIT_TO_WEAPON);
            AnimBool(m_Beh->STATE_DEATH, true);
            DestroyLockOn();
            static_cast<T*>(this)->AfterKillingBlow();
        }
    }
    // The base method also runs after a killing blow and for zero damage; only an enemy that was
    // already dead on entry skips it.
    cChaseEnemy::ExecDamage(damageValue, flag);
}

} // namespace Tovrin1::Chase
