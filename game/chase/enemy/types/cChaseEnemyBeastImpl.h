#pragma once

// The definitions of cChaseEnemyBeastOf, included by the sources of types 013 and 021 only.

#include "game/chase/enemy/types/cChaseEnemyBeast.h"

#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/audio/api/Audio.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Rigidbody.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/enemybehaviours/mbChaseEnemy.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/cChaseMove2D.h"
#include "game/chase/runtime/cChaseSe.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/model/cBattleParam.h"
#include "game/sys/cResources.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>

namespace Tovrin1::Chase {

namespace BeastDetail {
inline Obj<TavroEngine::GameObject> Load(const char* relative) {
    if (Tovrin1::Sys::cResources::instance() == nullptr)
        return nullptr;
    return Tovrin1::Sys::cResources::Load(std::string("Assets/ABResources/Chase/") + relative)
        .As<TavroEngine::GameObject>();
}
} // namespace BeastDetail

template <class T> cChaseEnemyBeastOf<T>::cChaseEnemyBeastOf(const Obj<TavroEngine::GameObject>& obj) : cChaseEnemy(obj) {
    preload();
    m_Anim = nullptr;
    m_EnemyId = T::kEnemyId;
    m_IllSize = T::kIllSize;
}

template <class T> void cChaseEnemyBeastOf<T>::preload() {
    if (m_Loaded)
        return;
    m_Enemy02Org = BeastDetail::Load(T::kEnemyPrefab);
    m_HitEffect01Org = BeastDetail::Load("Effect/Hit/Eff_Hit_Demo_00.prefab");
    m_HitEffect02Org = BeastDetail::Load("Effect/Hit/Eff_KnockHit_Demo_00.prefab");
    m_InEffect00Org = BeastDetail::Load("Effect/Enemy/Eff_Enemy_in_00.prefab");
    m_OutEffect00Org = BeastDetail::Load("Effect/Enemy/Eff_Enemy_out_00.prefab");
    m_Eff_Attack_00Org = BeastDetail::Load("Effect/Enemy/Eff_Enemy002_Attack_00.prefab");
    m_Loaded = true;
}

template <class T> void cChaseEnemyBeastOf<T>::unload() {
    m_Enemy02Org = m_HitEffect01Org = m_HitEffect02Org = m_InEffect00Org = m_OutEffect00Org = m_Eff_Attack_00Org =
        nullptr;
    m_Loaded = false;
}

template <class T>
Obj<TavroEngine::GameObject> cChaseEnemyBeastOf<T>::EntryEnemy(const Obj<TavroEngine::Transform>& parent,
                                                               eItemKind kind, int32_t posX, bool group, int32_t delay,
                                                               std::span<const int32_t>) {
    if (m_MakeMap == nullptr)
        return nullptr;
    const float playerX = m_MakeMap->GetPlayerX();
    m_IsGroup = group;
    m_X = float(posX) - 2.0f;
    m_Z = 0;
    m_Object = nullptr;
    m_Kind = kind;
    const cChaseEnemyBeastKindRow* row = nullptr;
    for (const cChaseEnemyBeastKindRow& r : T::kKinds)
        if (r.kind == kind)
            row = &r;
    // A kind of another type, or no floor where it appears: nothing is made, the hub offers the entry again.
    if (row == nullptr || !m_MakeMap->ExistFloor(row->floorDepth) || m_Enemy02Org == nullptr)
        return nullptr;
    m_Type = row->pattern;
    const Obj<TavroEngine::Transform> t = m_Enemy02Org->transform();
    m_Object = TavroEngine::Object::Instantiate(m_Enemy02Org, t->position(), t->rotation());
    m_Object->transform()->set_parent(parent);
    m_State = row->first;
    m_Z = row->startZ;
    if (row->first == eAIState::AI02_STATE_APPEAR)
        m_side = m_X;
    m_MakeMap->SetCollisionLayer(m_Object, -1, TavroEngine::RigidbodyInterpolation::Interpolate,
                                 TavroEngine::CollisionDetectionMode::Continuous);
    cMakeMap::SetModelLayer(m_Object, 16);
    GetObjControl();
    m_Anim = m_Object->GetComponentInChildren<TavroEngine::Animator>();
    SetEntry(delay, "Hips");
    // Alone, it enters on the side away from the player.
    if (m_State == eAIState::AI_STATE_APPEAR && !group)
        m_X = m_side = playerX > 0 ? -2.0f : 2.0f;
    m_Xadd = m_X > 0 ? -0.5f : 0.5f;
    if (m_Collision2D != nullptr) {
        m_Collision2D->transform()->set_position(
            TavroEngine::Vector3(m_X * cMakeMap::GetLaneSize(), m_Z * cMakeMap::GetCollision2DScaleY(), 0));
        m_Collision2D->set_layer(LAYER_COLLISION2D);
    }
    SetupAlphaShader("dummy", BODY_ROOT);
    return m_Object;
}

template <class T> std::string cChaseEnemyBeastOf<T>::Sound(const char* what) {
    return std::string("Assets/ABResources/Sound/Se/Enemy/en_007001/se_") + T::kSoundName + "_" + what + ".wav";
}

template <class T>
void cChaseEnemyBeastOf<T>::Play(const char* path, const Obj<TavroEngine::GameObject>& at, bool loop) {
    if (at == nullptr)
        return;
    if (cChaseSe::PlayAtObj(at, std::string(path), loop) != nullptr) {
        const std::string_view p(path);
        ChaseSoundTrace::Started(p.substr(p.rfind('/') + 1));
    }
}

template <class T> void cChaseEnemyBeastOf<T>::SpawnAt(const Obj<TavroEngine::GameObject>& org) {
    if (org == nullptr || m_Object == nullptr)
        return;
    const Obj<TavroEngine::Transform> t = m_Object->transform();
    TavroEngine::Object::Instantiate(org, t->position(), t->rotation())->transform()->set_parent(t);
}

template <class T> void cChaseEnemyBeastOf<T>::Direction(float x, float y) {
    if (m_Move2D != nullptr)
        m_Move2D->SetDirection(x, y);
}

template <class T> void cChaseEnemyBeastOf<T>::UpdateEnemy(float px, float pz) {
    cChaseEnemy::UpdateEnemy(px, pz);
    if constexpr (T::kDeath.ages)
        CheckDead();
    if (m_AppearWait > 0) {
        if (!T::kAppearWaitsForRace || (m_MakeMap != nullptr && m_MakeMap->IsRaceStatRace()))
            m_AppearWait -= TavroEngine::Time::deltaTime();
        if (m_AppearWait >= 0)
            return;
        m_AppearWait = 0;
        SetRenderer(true);
    }
    if constexpr (T::kDeath.ages) {
        if (UpdateAge())
            return;
    }
    if (m_Type >= eAIType::AI_PATTERN1 && m_Type <= eAIType::AI_PATTERN4)
        UpdateA();
}

template <class T> void cChaseEnemyBeastOf<T>::Leave() {
    if (m_Object != nullptr)
        m_Object->SetActive(false);
    m_State = eAIState::AI_STATE_KILL;
}

template <class T> void cChaseEnemyBeastOf<T>::UpdateA() {
    UpdateLockOn();
    const float frameTime = TavroEngine::Time::deltaTime();
    const float dt = GetDeltaTime();
    if (m_State != eAIState::AI_STATE_FALL && m_State != eAIState::AI_STATE_KILL && !m_MakeMap->ExistFloor(m_Z)) {
        if (m_State == eAIState::AI_STATE_APPEAR || m_State == eAIState::AI02_STATE_APPEAR) {
            Leave();
        } else {
            SetCollision2D(false);
            Direction(0, -1.0f);
            m_State = eAIState::AI_STATE_FALL;
            m_Drop = 0.25f;
        }
    }
    if (m_Collision2D != nullptr) {
        const TavroEngine::Vector3 p = m_Collision2D->transform()->position();
        m_X = p.x / cMakeMap::GetLaneSize();
        m_Z = std::max(p.y / cMakeMap::GetCollision2DScaleY(), POS_Z_LIMIT);
    }
    const auto slowDown = [&](float limit) {
        if (m_Move2D != nullptr) {
            const float y = m_Move2D->GetDirectionY();
            if (y > limit)
                m_Move2D->SetDirectionY(std::max(y - frameTime, limit));
        }
        if (m_Z < -5.0f)
            Leave();
    };
    switch (m_State) {
    case eAIState::AI_STATE_APPEAR:
        m_Y = 0;
        Play(Sound("arrive").c_str(), m_Object, false);
        m_State = eAIState::AI_STATE_ACCEL1;
        return;
    case eAIState::AI_STATE_ACCEL1:
        if (m_Collision == nullptr) {
            Direction(0, 0.6f);
            if (m_Z > 0 && !m_Running) {
                Play(Sound("footstep_loop").c_str(), m_ObjControl, true);
                m_Running = true;
            }
            if (m_Z > 30.0f)
                m_State = eAIState::AI_STATE_ACCEL2;
        }
        CheckDead();
        return;
    case eAIState::AI_STATE_ACCEL2:
        if (m_Collision == nullptr) {
            if (m_Z >= 20.0f) {
                Direction(0, -0.3f);
            } else {
                Direction(0, 0);
                m_WaitCount = 3.0f;
                m_State = eAIState::AI_STATE_RUN;
            }
        }
        CheckDead();
        return;
    case eAIState::AI_STATE_RUN:
        if (m_WaitCount > 0) {
            m_WaitCount -= frameTime;
            if (m_WaitCount < 0) {
                m_WaitCount = 0;
                Direction(m_Xadd, -0.2f);
                m_State = eAIState::AI_STATE_DECELE;
            }
        }
        if (m_Collision == nullptr && (m_Type == eAIType::AI_PATTERN1 || m_Type == eAIType::AI_PATTERN2)) {
            m_Xold = m_X;
            Direction(m_side <= 0 ? 0.04f : -0.04f, 0);
        }
        CheckDead();
        return;
    case eAIState::AI_STATE_DECELE:
        slowDown(-0.2f);
        return;
    case eAIState::AI_STATE_FALL:
        m_Y -= dt * m_Drop;
        if (m_Z < -5.0f)
            Leave();
        return;
    case eAIState::AI02_STATE_APPEAR:
        m_Y = -1.0f;
        m_Xadd = m_X > 0 ? -0.5f : 0.5f;
        m_WaitCount = 1.0f;
        Play(Sound("arrive").c_str(), m_Object, false);
        SpawnAt(m_InEffect00Org);
        m_State = eAIState::AI02_STATE_RUN;
        return;
    case eAIState::AI02_STATE_RUN:
        if (m_WaitCount > 0) {
            m_WaitCount -= frameTime;
            m_Y = -m_WaitCount;
            if (m_WaitCount < 0) {
                m_Y = 0;
                m_WaitCount = 0;
                Play(Sound("footstep_loop").c_str(), m_ObjControl, true);
                Direction(m_Xadd, -0.4f);
                m_Running = true;
                m_State = eAIState::AI02_STATE_DECELE;
            }
        }
        return;
    case eAIState::AI02_STATE_DECELE:
        slowDown(-0.4f);
        CheckDead();
        return;
    case eAIState::AI_STATE_DEAD:
        Direction(0, -0.1f);
        m_Y -= dt * 0.02f;
        m_Alpha = std::max(m_Alpha - dt * 0.02f, 0.0f);
        SetAlpha(m_Alpha);
        // The opacity reaching 0 leaves in that frame.
        if (m_Z < -5.0f || m_Alpha == 0)
            Leave();
        return;
    case eAIState::AI_STATE_KILL:
        if (m_Object != nullptr)
            TavroEngine::Object::Destroy(m_Object);
        m_Object = nullptr;
        m_ObjControl = nullptr;
        DestroyCollision();
        m_State = eAIState::AI_STATE_NONE;
        return;
    default:
        return;
    }
}

template <class T> bool cChaseEnemyBeastOf<T>::Killable() const {
    return m_State != eAIState::AI_STATE_DEAD && m_State != eAIState::AI_STATE_KILL &&
           m_State != eAIState::AI_STATE_NONE;
}

template <class T>
bool cChaseEnemyBeastOf<T>::KilledBy(std::vector<Obj<TavroEngine::GameObject>>& list, eCauseOfDeath cause) {
    for (size_t i = 0; i < list.size(); ++i) {
        const Obj<TavroEngine::GameObject>& hit = list[i];
        if (hit == nullptr || hit->GetComponentInChildren<cChaseCollision>() == nullptr || !IsChild(hit))
            continue;
        Play(SE_SWORD_HIT, m_Object, false);
        Play(Sound("erase").c_str(), m_Object, false);
        m_State = eAIState::AI_STATE_DEAD;
        SetDead(cause);
        if constexpr (T::kDeath.killsAtZeroHp) {
            DestroyLockOn();
            m_HP = 0;
        }
        // A dead beast checks no list again, so the entry only has to go where later readers of the frame must not
        // see it (021's fence list).
        if constexpr (T::kDeath.removesHit)
            list.erase(list.begin() + std::ptrdiff_t(i));
        return true;
    }
    return false;
}

template <class T> void cChaseEnemyBeastOf<T>::CheckDead() {
    if (m_MakeMap == nullptr || m_Object == nullptr || !Killable())
        return;
    if constexpr (T::kDeath.weaponList) {
        if (KilledBy(m_MakeMap->GetEnemyPlayerWepHit(), eCauseOfDeath::HIT_TO_WEAPON))
            return;
    }
    KilledBy(m_MakeMap->GetEnemyFenceHit(), eCauseOfDeath::HIT_TO_FENCE);
}

template <class T> void cChaseEnemyBeastOf<T>::SetDead(eCauseOfDeath deadType) {
    SetCollision2D(false);
    RemoveCollision();
    m_CauseOfDeath = deadType;
    if (m_Running && m_ObjControl != nullptr) {
        if (const Obj<TavroEngine::AudioSource> s = m_ObjControl->GetComponent<TavroEngine::AudioSource>();
            s != nullptr)
            s->Stop();
        m_Running = false;
    }
    Play(SE_SWORD_HIT, m_Object, false);
    m_State = eAIState::AI_STATE_DEAD;
    m_Alpha = 1.0f;
    if (deadType != eCauseOfDeath::HIT_TO_WEAPON)
        SpawnAt(m_HitEffect02Org);
    SpawnAt(m_OutEffect00Org);
    if (deadType != eCauseOfDeath::HIT_TO_FENCE)
        EmitGlowtide(m_Object, 0.0f, int32_t(cMakeMap::GetStageParam(T::kParticle)),
                     GM::cBattleParam::GetLimitPointOfEnemyDead(int32_t(T::kChaseEnemy)));
    if (m_Anim != nullptr)
        m_Anim->SetBool(System::String(u"Death_Normal"), true);
    ExecDead();
}

// The states in which the machine watches for a kill: running up, settling, alongside and pattern 4's run back. A
// beast falling back (AI_STATE_DECELE) or still rising cannot be killed; it leaves by itself.
template <class T> bool cChaseEnemyBeastOf<T>::InKillableRun() const {
    return m_State == eAIState::AI_STATE_ACCEL1 || m_State == eAIState::AI_STATE_ACCEL2 ||
           m_State == eAIState::AI_STATE_RUN || m_State == eAIState::AI02_STATE_DECELE;
}

// The cause a damaging hit of `kind` leaves: the weapon's, a skill's, a limit burst's or a wall attack's.
inline cChaseEnemy::eCauseOfDeath BeastCauseOf(eStageParamKind kind) {
    switch (kind) {
    case eStageParamKind::ORBIUM_ATTACK:
        return cChaseEnemy::eCauseOfDeath::HIT_TO_ORBIUM;
    case eStageParamKind::LIMIT_BURST:
        return cChaseEnemy::eCauseOfDeath::HIT_TO_LIMIT_BURST;
    case eStageParamKind::WALL_ATTACK:
        return cChaseEnemy::eCauseOfDeath::HIT_TO_WALL_ATTACK;
    default:
        return cChaseEnemy::eCauseOfDeath::HIT_TO_WEAPON;
    }
}

template <class T> void cChaseEnemyBeastOf<T>::ExecDamage(int64_t damageValue, int32_t flag) {
    // 013: one damaging hit of the player's weapon kills it (its hit points never decide; skills, limit bursts and
    // wall attacks only report to the mark). Its weapon kill is left to a list of weapon hits that nothing fills, so
    // the weapon's damage entry stands in for it, in the states where the machine would look at that list, and kills
    // as that list's kill does: the two kill sounds and the death, its hit points and marks left as they are. The
    // death keeps the cause of the hit that dealt it. 021 keeps the base damage: only a fence found by CheckDead ends
    // it, whatever its hit points.
    if constexpr (T::kDeath.singleHitKills) {
        if (InKillableRun() && m_Object != nullptr && damageValue > 0 &&
            m_LastDamageKind == eStageParamKind::PLAYER_WEAPON) {
            Play(SE_SWORD_HIT, m_Object, false);
            Play(Sound("erase").c_str(), m_Object, false);
            m_State = eAIState::AI_STATE_DEAD;
            SetDead(BeastCauseOf(m_LastDamageKind));
        }
    }
    cChaseEnemy::ExecDamage(damageValue, flag);
    // The mark has been told; a hit that did not kill must not leave 013 at zero hit points, or the damage entry
    // (which ignores an enemy at zero) would never bring it the weapon hit that kills it.
    if constexpr (T::kDeath.singleHitKills) {
        if (m_HP == 0 && m_State != eAIState::AI_STATE_DEAD && m_Object != nullptr) {
            m_HP = std::max<int64_t>(m_MaxHP, 1);
            if (const Obj<cChaseHP> hp = m_Object->GetComponent<cChaseHP>(); hp != nullptr)
                hp->m_HP = int32_t(m_HP);
        }
    }
}

// What script code reaches of a beast: its construction and its loading.
template <class T> void RegisterBeast(ScriptClassBuilder<T>& klass) {
    klass.template Constructor<Obj<TavroEngine::GameObject>>();
    klass.Method("preload", &T::preload);
    klass.Method("unload", &T::unload);
}

} // namespace Tovrin1::Chase
