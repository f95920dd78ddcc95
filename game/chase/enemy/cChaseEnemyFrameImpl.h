/*
 * Runs an enemy's life from a refused or accepted entry, through a per-frame state machine, to
 * death and removal of the body. An entry is checked first, then the prefab copy is made, the
 * type's kind set-up fills the behaviour, and a common tail adds collisions and sets the first
 * m_Eai. Each frame, death by fence is tested around the base update, and the machine steps while
 * m_Type holds a pattern. Damage and fence hits meet in one death sequence that leaves the body
 * standing; a later EAI_KILL step destroys it. The templates and the log flag are static, so the
 * enemies of one type share them and the templates must be loaded before an entry.
 */
#pragma once

// The definitions of cChaseEnemyFrameOf, included by the types' sources only (each instantiates its own).

#include "game/chase/enemy/cChaseEnemyFrame.h"

#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/audio/api/Audio.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Physics2D.h"
#include "engine/script/api/Rigidbody.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/cChaseMove2D.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "game/model/cBattleParam.h"
#include "game/sys/cResources.h"

#include <algorithm>
#include <cmath>

namespace Tovrin1::Chase {

namespace FrameDetail {
inline Obj<TavroEngine::GameObject> Load(const std::string& path) {
    // An empty path or a missing resource manager gives null instead of an error. Later steps
    // allow for it: without the enemy template MakeBody returns false, and without an effect
    // template SpawnAtObject does nothing.
    if (path.empty() || Tovrin1::Sys::cResources::instance() == nullptr)
        return nullptr;
    return Tovrin1::Sys::cResources::Load(path).As<TavroEngine::GameObject>();
}
inline std::string Chase(const char* relative) {
    // A null relative path becomes an empty string, which Load turns into null, so a type can set
    // a path constant to nullptr to go without that asset.
    return relative == nullptr ? std::string() : std::string("Assets/ABResources/Chase/") + relative;
}
} // namespace FrameDetail

template <class T, class TBeh> void cChaseEnemyFrameOf<T, TBeh>::LoadCommon() {
    using namespace FrameDetail;
    m_EnemyOrg = Load(Chase(T::kEnemyPrefab));
    m_HitEffect01Org = Load(Chase("Effect/Hit/Eff_Hit_Demo_00.prefab"));
    m_HitEffect02Org = Load(Chase("Effect/Hit/Eff_KnockHit_Demo_00.prefab"));
    T::LoadBeforeOutEffect();
    m_OutEffect00Org = Load(Chase(T::kOutEffect));
}

template <class T, class TBeh> void cChaseEnemyFrameOf<T, TBeh>::ClearCommon() {
    m_EnemyOrg = m_HitEffect01Org = m_HitEffect02Org = m_OutEffect00Org = nullptr;
    // A new stage logs a refused entry again.
    s_ShortTargetLogged = false;
}

// ---- entry ----

template <class T, class TBeh>
Obj<TavroEngine::GameObject> cChaseEnemyFrameOf<T, TBeh>::EntryEnemy(const Obj<TavroEngine::Transform>& parent,
                                                                     eItemKind kind, int32_t posX, bool group,
                                                                     int32_t delay, std::span<const int32_t> target) {
    // Nothing on the object has changed up to the AcceptEntry test, so a refused entry leaves the
    // enemy as it was.
    if (m_MakeMap == nullptr)
        return nullptr;
    if (T::kEntryFloorTest && !m_MakeMap->ExistFloor(T::kEntryFloor))
        return nullptr;
    // The kind and the target values it reads are settled before anything is made: a hub that offers a refused
    // entry again each frame makes nothing each time.
    const cChaseEnemyKindRow* row = FindKind(kind);
    // The nested requires makes the switch optional: a type that does not declare it counts as
    // false instead of failing to compile. Switches read plainly, such as T::kLinkBehaviour, must
    // be declared by every type.
    if constexpr (requires { requires T::kForeignKindEnters; }) {
        if (row == nullptr && !Declines(kind))
            return EnterForeignKind(parent, kind, posX, group, delay, target);
    }
    // The null test must come first because the count is read through row. ApplyTuning indexes
    // target without a bounds test, so targetCount has to exceed the highest index the set-up
    // reads: a row using index 2 needs a count of 3, and an entry with 2 values is refused here.
    if (row == nullptr || target.size() < row->targetCount) {
        if (!s_ShortTargetLogged) {
            // One flag serves every kind of refusal of the type, so after the first message
            // further refusals are silent until ClearCommon.
            s_ShortTargetLogged = true;
            if (row == nullptr && Declines(kind))
                Logger::error(std::string(T::StaticClass().name) + ": entry " + std::string(Chase::ToString(kind)) +
                              " is a kind this type declines");
            else if (row == nullptr)
                Logger::error(std::string(T::StaticClass().name) + ": entry " + std::string(Chase::ToString(kind)) +
                              " is not a kind of this type");
            else
                Logger::error(std::string(T::StaticClass().name) + ": entry " + std::string(Chase::ToString(kind)) +
                              " needs " + std::to_string(row->targetCount) + " target values, has " +
                              std::to_string(target.size()));
        }
        return nullptr;
    }
    if (!self().AcceptEntry(*row, target))
        return nullptr;
    m_Defense = int64_t(cMakeMap::GetStageParam(T::kDefense));
    m_IsGroup = group;
    // This is the lane before the kind's set-up, which may replace it. With LastDigits, posX 103
    // gives 3 - 2 = 1, one lane off the centre; with Offset2, posX 3 gives the same lane.
    m_X = LaneOf(posX);
    m_Z = 0;
    m_Object = nullptr;
    m_Kind = kind;
    ResetType();
    if (!MakeBody())
        return nullptr;
    constexpr bool placesFirst = requires { requires T::kPlacesBeforeKind; };
    // Both orders end with the same calls, but here the set-up finds the body already parented and
    // in AI_STATE_RUN, and anything it changes of these stays changed.
    if constexpr (placesFirst)
        PlaceBody(parent, kind);
    self().SetupKind(*row, posX, target);
    if constexpr (!requires { requires T::kNoLifeTestAfterKind; }) {
        // The kind's set-up may have destroyed the body and cleared m_Object, and the steps below
        // dereference it. A type with kNoLifeTestAfterKind must therefore have a set-up that
        // leaves the body in place.
        if (m_Object == nullptr) {
            self().EntryBodyLost();
            return nullptr;
        }
    }
    if constexpr (!placesFirst)
        PlaceBody(parent, kind);
    self().EntryTail(delay);
    return m_Object;
}

template <class T, class TBeh>
void cChaseEnemyFrameOf<T, TBeh>::PlaceBody(const Obj<TavroEngine::Transform>& parent, eItemKind kind) {
    m_Object->transform()->set_parent(parent);
    m_Object->set_name(self().ObjectName(kind));
    m_State = eAIState::AI_STATE_RUN;
}

template <class T, class TBeh> void cChaseEnemyFrameOf<T, TBeh>::ResetType() {
    if constexpr (!requires { requires T::kKeepsType; })
        m_Type = eAIType::AI_NONE;
}

// Copies the template at its own position and rotation; the parent and the course place come
// later. On success m_Object and m_Beh are both non-null, which the set-up and the tail rely on.
template <class T, class TBeh> bool cChaseEnemyFrameOf<T, TBeh>::MakeBody() {
    if (m_EnemyOrg == nullptr)
        return false;
    const Obj<TavroEngine::Transform> t = m_EnemyOrg->transform();
    m_Object = TavroEngine::Object::Instantiate(m_EnemyOrg, t->position(), t->rotation());
    m_Beh = m_Object->template GetComponentInChildren<TBeh>();
    if (m_Beh == nullptr) {
        // Every tuning value is read through the behaviour: without it the enemy cannot run.
        Logger::error(std::string(T::StaticClass().name) + ": the prefab has no " + TBeh::StaticClass().name);
        TavroEngine::Object::Destroy(m_Object);
        m_Object = nullptr;
        return false;
    }
    // Linked before the kind's set-up runs, so the behaviour can already reach its enemy and the
    // stage when its fields are filled.
    if constexpr (T::kLinkBehaviour) {
        m_Beh->m_Enemy = &self();
        m_Beh->m_MakeMap = m_MakeMap;
    }
    return true;
}

template <class T, class TBeh>
Obj<TavroEngine::GameObject>
cChaseEnemyFrameOf<T, TBeh>::EnterForeignKind(const Obj<TavroEngine::Transform>&, eItemKind kind, int32_t posX,
                                              bool group, int32_t delay, std::span<const int32_t> target) {
    // The types whose entry makes the prefab before it looks at the kind: a kind of another type still gets the
    // body, its collisions and its layers, but no course place, no parent, no name, no pattern and no state, so
    // the state machine never runs for it. The hub keeps what it is given; the log says which entry was wrong.
    // A type that reads target values for every kind refuses such an entry without them, before anything is made.
    if (!self().ForeignKindTarget(target)) {
        if (!s_ShortTargetLogged) {
            s_ShortTargetLogged = true;
            Logger::error(std::string(T::StaticClass().name) + ": entry " + std::string(Chase::ToString(kind)) +
                          " is not a kind of this type and has " + std::to_string(target.size()) + " target values");
        }
        return nullptr;
    }
    if (!s_ShortTargetLogged) {
        s_ShortTargetLogged = true;
        Logger::error(std::string(T::StaticClass().name) + ": entry " + std::string(Chase::ToString(kind)) +
                      " is not a kind of this type; it stands without a pattern");
    }
    m_Defense = int64_t(cMakeMap::GetStageParam(T::kDefense));
    m_IsGroup = group;
    // By default this takes no lane, and m_X and m_Z keep what they held. A type that wants a lane
    // from posX can call ForeignKindLaneOfRule from its own version.
    self().ForeignKindLane(posX);
    m_Kind = kind;
    ResetType();
    if (!MakeBody())
        return nullptr;
    self().ForeignKindHead();
    self().EntryTail(delay);
    self().ForeignKindTail();
    // Repeated after the tail and the type's hooks, so a pattern set during them does not start
    // the state machine. For a kKeepsType type this call does nothing and m_Type stays as those
    // steps left it.
    ResetType();
    m_State = eAIState::AI_STATE_NONE;
    return m_Object;
}

template <class T, class TBeh> void cChaseEnemyFrameOf<T, TBeh>::EntryTail(int32_t delay) {
    // The result may be null for a model without an animator; AnimBool then ignores the change.
    if constexpr (!requires { requires T::kNoAnimator; })
        m_Anim = m_Object->template GetComponentInChildren<TavroEngine::Animator>();
    if constexpr (T::kEmitterHips) {
        // The effect emitter: the last node named "Hips" of the model (a later match replaces an earlier one);
        // inactive nodes count unless the type says kEmitterActiveOnly.
        m_Emitter = nullptr;
        constexpr bool activeOnly = requires { requires T::kEmitterActiveOnly; };
        const auto all = m_Object->template GetComponentsInChildren<TavroEngine::Transform>(!activeOnly);
        for (int32_t i = 0; i < all->Length(); ++i)
            if ((*all)[i]->gameObject()->name() == System::String(u"Hips"))
                m_Emitter = (*all)[i]->gameObject();
    }
    SetEntry(delay, T::kHips, TavroEngine::Vector3(0, T::kHipsOffsetY, 0), T::kBodyRadius, T::kBodyHeight, false);
    if (m_Rigidbody2D != nullptr)
        m_Rigidbody2D->set_mass(1.0f);
    self().WallAttackReach();
    if (m_Collision2D != nullptr) {
        // The 2D collision plane carries the lane on x and the course depth on y, each with its
        // own scale. UpdateA divides by the same two scales to get m_X and m_Z back, so the two
        // places must change together.
        m_Collision2D->transform()->set_position(
            TavroEngine::Vector3(m_X * cMakeMap::GetLaneSize(), m_Z * cMakeMap::GetCollision2DScaleY(), 0));
        m_Collision2D->set_layer(T::kBodyLayer);
    }
    SetupAlphaShader("dummy", BODY_ROOT);
    self().EntryLayers();
    if constexpr (T::kShadowNode) {
        const Obj<TavroEngine::Transform> s = m_Object->transform()->Find(System::String(u"shadow"));
        m_ShadowObj = s != nullptr ? s->gameObject() : nullptr;
    }
    // Handed over this late so that the behaviour receives the lane and depth as the kind's set-up
    // left them.
    if constexpr (T::kBehPosition) {
        m_Beh->m_X = m_X;
        m_Beh->m_Z = m_Z;
    }
    // Sets the first state, but UpdateEnemy does not step the machine until m_Type is one of the
    // four patterns.
    m_Eai = T::EAI_FIRST;
}

template <class T, class TBeh> void cChaseEnemyFrameOf<T, TBeh>::EntryLayers() {
    m_MakeMap->SetCollisionLayer(m_Object, -1, TavroEngine::RigidbodyInterpolation::Interpolate,
                                 TavroEngine::CollisionDetectionMode::Continuous);
    cMakeMap::SetModelLayer(m_Object, 16);
    m_ObjControl = nullptr;
    GetObjControl();
}

// ---- the frame ----

template <class T, class TBeh> void cChaseEnemyFrameOf<T, TBeh>::UpdateEnemy(float px, float pz) {
    if (m_MakeMap == nullptr)
        return;
    if constexpr (T::kCheckDeadFirst)
        self().CheckDead();
    // The qualified name calls the base version directly; an unqualified call would be virtual and
    // come back to this method.
    cChaseEnemy::UpdateEnemy(px, pz);
    if constexpr (T::kCheckDeadInUpdate)
        self().CheckDead();
    if (m_AppearWait > 0) {
        if (m_MakeMap->IsRaceStatRace())
            m_AppearWait -= TavroEngine::Time::deltaTime();
        if (m_AppearWait >= 0)
            return;
        m_AppearWait = 0;
        SetRenderer(true);
    }
    if constexpr (T::kUpdateAge) {
        // The types that age: the machine runs while the race runs, frozen or not.
        if (UpdateAge())
            return;
        if (m_Type >= eAIType::AI_PATTERN1 && m_Type <= eAIType::AI_PATTERN4)
            self().UpdateA();
        // An ageing type leaves here in every case, so the kCopyBehPos step below has no effect on
        // it.
        return;
    }
    const bool running = m_MakeMap->IsRaceStatRace() && (!T::kFreezeTest || !get_Freezed());
    // An enemy with no hit points is stepped even while the race is stopped or it is frozen, so
    // its death can run on to EAI_KILL and the body is removed. The test is for exactly 0, which
    // is why ExecDamage raises a negative m_HP to 0.
    if ((running || m_HP == 0) && m_Type >= eAIType::AI_PATTERN1 && m_Type <= eAIType::AI_PATTERN4)
        self().UpdateA();
    // What the behaviour holds wins: its flight is the enemy's position.
    if constexpr (T::kCopyBehPos) {
        if (m_Beh == nullptr)
            return;
        m_X = m_Beh->m_X;
        m_Y = m_Beh->m_Y;
        m_Z = m_Beh->m_Z;
    }
}

template <class T, class TBeh> void cChaseEnemyFrameOf<T, TBeh>::UpdateA() {
    UpdateLockOn();
    const float dt = GetDeltaTime();
    // The floor is looked up at the depth held from before this step, since m_Z is read from the
    // 2D body further down. The default NoFloor changes m_Eai and not m_State, so it runs again
    // with the same values on each step spent over a gap.
    if (m_State != eAIState::AI_STATE_FALL && m_State != eAIState::AI_STATE_KILL && !m_MakeMap->ExistFloor(m_Z))
        self().NoFloor();
    if (m_Collision2D != nullptr) {
        const TavroEngine::Vector3 p = m_Collision2D->transform()->position();
        m_X = p.x / cMakeMap::GetLaneSize();
        // Depth is held at or above the type's limit. That limit must lie below -5 for a fall to
        // finish: with a limit of -4, a body at -7 would read as -4 and never pass the m_Z < -5
        // test in EAI_FALL.
        m_Z = std::max(p.y / cMakeMap::GetCollision2DScaleY(), self().PosZLimit());
    }
    switch (m_Eai) {
    case EAI_FALL:
        // With the 0.25 set by NoFloor, a step of 0.02 lowers m_Y by 0.005.
        if constexpr (T::kFallMovesY)
            m_Y -= dt * m_Drop;
        if (m_Z < -5.0f) {
            if (m_Object != nullptr)
                m_Object->SetActive(false);
            // Both are set together: AI_STATE_KILL keeps the floor test from putting m_Eai back to
            // EAI_FALL, so the next step reaches the EAI_KILL case.
            m_State = eAIState::AI_STATE_KILL;
            m_Eai = T::EAI_KILL;
        }
        return;
    // Destroys the body and then clears the pointers to it, so later null tests on m_Object hold.
    // m_Type is not reset here, so a further step would reach StepKind with EAI_NONE and no body.
    case T::EAI_KILL:
        SeSuccession();
        DestroyLockOn();
        if (m_Object != nullptr) {
            if constexpr (requires { requires T::kKillHides; })
                m_Object->SetActive(false);
            TavroEngine::Object::Destroy(m_Object);
        }
        m_Object = nullptr;
        m_ObjControl = nullptr;
        DestroyCollision();
        m_State = eAIState::AI_STATE_NONE;
        m_Eai = EAI_NONE;
        return;
    default:
        self().StepKind(dt);
        return;
    }
}

template <class T, class TBeh> void cChaseEnemyFrameOf<T, TBeh>::NoFloor() {
    SetCollision2D(false);
    // With the floor and 2D collision gone, the enemy is sent towards lower depth, which brings it
    // to the -5 mark that ends the fall.
    if (m_Move2D != nullptr)
        m_Move2D->SetDirection(0, -1.0f);
    m_Eai = EAI_FALL;
    m_Drop = 0.25f;
}

// ---- damage and death ----

template <class T, class TBeh> void cChaseEnemyFrameOf<T, TBeh>::PlayHit() {
    if (m_Beh != nullptr)
        m_Beh->PlayAudio(m_Beh->SE_SWORD_HIT, nullptr);
}

template <class T, class TBeh> void cChaseEnemyFrameOf<T, TBeh>::DeathFlag() {
    AnimBool(m_Beh->STATE_DEATH, true);
}

template <class T, class TBeh> void cChaseEnemyFrameOf<T, TBeh>::AnimBool(const System::String& name, bool value) {
    if (m_Anim != nullptr)
        m_Anim->SetBool(name, value);
}

// Reacts to m_HP as it already stands and subtracts nothing itself: above 0 is a surviving hit, 0
// or less a killing one. A damageValue of 0 or less skips both and goes straight to the base
// method.
template <class T, class TBeh> void cChaseEnemyFrameOf<T, TBeh>::ExecDamage(int64_t damageValue, int32_t flag) {
    if (m_State == eAIState::AI_STATE_DEAD)
        return;
    if (damageValue > 0) {
        if (m_HP > 0) {
            if (flag == 0)
                self().PlayHit();
            self().DamageReaction();
        } else {
            m_HP = 0;
            if (flag == 0)
                self().PlayHit();
            self().KillingHit();
            // Set before the fade and SetDead, so a further hit or a CheckDead call arriving from
            // here on returns at once and the death is not started twice.
            m_State = eAIState::AI_STATE_DEAD;
            // A type's own fade (declared under the same name) is the one that runs.
            self().SetFadeIn(false);
            self().KillingHitFaded();
            self().SetDead(eCauseOfDeath::HIT_TO_WEAPON);
            self().DeathSide();
            DestroyLockOn();
        }
    }
    cChaseEnemy::ExecDamage(damageValue, flag);
}

template <class T, class TBeh> void cChaseEnemyFrameOf<T, TBeh>::CheckDead() {
    if (m_MakeMap == nullptr || m_Object == nullptr || m_State == eAIState::AI_STATE_DEAD ||
        m_State == eAIState::AI_STATE_KILL)
        return;
    // The list belongs to the stage, so entries that are not this enemy's are left in it.
    auto& fences = m_MakeMap->GetEnemyFenceHit();
    for (size_t i = 0; i < fences.size(); ++i) {
        const Obj<TavroEngine::GameObject>& hit = fences[i];
        if (hit == nullptr || hit->template GetComponentInChildren<cChaseCollision>() == nullptr || !IsChild(hit))
            continue;
        self().FenceHit();
        self().setDeadByGimmick();
        // The same fence hit is not counted twice.
        fences.erase(fences.begin() + std::ptrdiff_t(i));
        return;
    }
    // Reached when no reported contact matched; it catches a fence jumped over between two frames.
    if (checkThroughGimmicks())
        self().setDeadByGimmick();
}

template <class T, class TBeh> void cChaseEnemyFrameOf<T, TBeh>::setDeadByGimmick() {
    self().PlayHit();
    m_State = eAIState::AI_STATE_DEAD;
    self().SetDead(eCauseOfDeath::HIT_TO_FENCE);
    DestroyLockOn();
    // Empties the hit points even for a type whose kDeathKeepsHp made SetDead leave them; a type
    // that keeps them through a fence death needs its own version of this method.
    m_HP = 0;
}

template <class T, class TBeh>
void cChaseEnemyFrameOf<T, TBeh>::SpawnAtObject(const Obj<TavroEngine::GameObject>& org) {
    if (org == nullptr || m_Object == nullptr)
        return;
    const Obj<TavroEngine::Transform> t = m_Object->transform();
    // The effect becomes a child of the body, so it follows the body and is destroyed with it.
    TavroEngine::Object::Instantiate(org, t->position(), t->rotation())->transform()->set_parent(t);
}

template <class T, class TBeh> void cChaseEnemyFrameOf<T, TBeh>::SetDead(eCauseOfDeath deadType) {
    // Runs while the collisions are still in place and m_State and m_CauseOfDeath are not yet
    // written by this method.
    self().BeforeDead();
    SetCollision2D(false);
    RemoveCollision();
    m_CauseOfDeath = deadType;
    if (m_Running && m_ObjControl != nullptr) {
        if (const Obj<TavroEngine::AudioSource> s = m_ObjControl->template GetComponent<TavroEngine::AudioSource>();
            s != nullptr)
            s->Stop();
        m_Running = false;
    }
    self().PlayHit();
    m_State = eAIState::AI_STATE_DEAD;
    m_Alpha = 1.0f;
    // A type declaring `static constexpr bool kDeathKeepsHp = true` keeps its hit points through a death that did
    // not come from damage (010's fence kill); every other type's death empties them.
    if constexpr (!requires { requires T::kDeathKeepsHp; })
        m_HP = 0;
    // The cause picks the effects: a weapon death gives energy without the knock-hit effect, a
    // fence death the knock-hit effect without energy, and another cause gives both. The fade-out
    // effect is common to them.
    if (deadType != eCauseOfDeath::HIT_TO_WEAPON) {
        if constexpr (requires { requires T::kKnockHitStays; }) {
            // It stays where the death was, outliving the body's removal.
            if (m_HitEffect02Org != nullptr && m_Object != nullptr)
                TavroEngine::Object::Instantiate(m_HitEffect02Org, m_Object->transform()->position(),
                                                 m_Object->transform()->rotation());
        } else {
            SpawnAtObject(m_HitEffect02Org);
        }
    }
    self().OutEffect();
    if (deadType != eCauseOfDeath::HIT_TO_FENCE)
        EmitGlowtide(m_Object, 0.0f, int32_t(cMakeMap::GetStageParam(T::kParticle)),
                     GM::cBattleParam::GetLimitPointOfEnemyDead(int32_t(T::kChaseEnemy)));
    // The default DeathFlag reads the state name through m_Beh without a null test, so a type that
    // can die without its behaviour must declare its own.
    self().DeathFlag();
    ExecDead();
}

template <class T, class TBeh> void cChaseEnemyFrameOf<T, TBeh>::SetAttackInfo(eStageParamKind kind, float decval) {
    if (m_Object == nullptr)
        return;
    // An existing component is reused, so repeated calls overwrite its values instead of stacking
    // components.
    Obj<cChaseAttackInfo> info = m_Object->template GetComponent<cChaseAttackInfo>();
    if (info == nullptr)
        info = m_Object->template AddComponent<cChaseAttackInfo>();
    info->m_Kind = kind;
    info->m_SpeedDeceleration = decval;
}

} // namespace Tovrin1::Chase
