#pragma once

// The definitions of cChaseBossBikeOf, included by the bike bosses' entity files, which instantiate it.

#include "game/boss/cChaseBossBike.h"

#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Physics2D.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Rigidbody.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/boss/cChaseBossTypes.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/player/cPlayerBehaviour.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/cChaseSe.h"
#include "game/chase/runtime/cChaseShadow.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "game/model/MapReflection.h"
#include "game/sys/cResources.h"

#include <algorithm>

namespace Tovrin1::Chase {

using TavroEngine::GameObject;
using TavroEngine::Quaternion;
using TavroEngine::Transform;
using TavroEngine::Vector3;

template <class T, class Beh> cChaseBossBikeOf<T, Beh>::cChaseBossBikeOf() = default;
template <class T, class Beh> cChaseBossBikeOf<T, Beh>::~cChaseBossBikeOf() = default;

template <class T, class Beh>
cChaseBossBikeOf<T, Beh>::cChaseBossBikeOf(const Obj<GameObject>& obj) : cChaseEnemy(obj) {
    preload();
    m_SlideCountWait1 = m_JumpCountWait1 = 0;
    m_BigJump = false;
    m_body = nullptr;
    if constexpr (!kBare) {
        m_Z = 0;
        // The classes that declare a distance offset keep the boss that much nearer in the duel and the camera.
        if (const float offset = FindChaseBossType(T::kNumber)->DISTANCE_OFFSET; offset >= 0)
            set_BossDistanceOffset(offset);
    }
}

template <class T, class Beh> void cChaseBossBikeOf<T, Beh>::preload() {
    // A scene change within a mission (a duel, a continue) may have released the template: it is loaded again.
    if (m_Loaded && m_Enemy01Org != nullptr)
        return;
    const cChaseBossTypeRow& row = *FindChaseBossType(T::kNumber);
    m_Enemy01Org = Sys::cResources::Load(row.prefab, &ScriptClassOf<GameObject>()).template As<GameObject>();
    if (row.copyPrefab != nullptr)
        m_Enemy02Org = Sys::cResources::Load(row.copyPrefab, &ScriptClassOf<GameObject>()).template As<GameObject>();
    if constexpr (requires { T::PreloadMore(); })
        T::PreloadMore();
    m_Loaded = true;
}

template <class T, class Beh> void cChaseBossBikeOf<T, Beh>::unload() {
    m_Enemy01Org = m_Enemy02Org = nullptr;
    if constexpr (requires { T::UnloadMore(); })
        T::UnloadMore();
    m_Loaded = false;
}

template <class T, class Beh>
Obj<GameObject> cChaseBossBikeOf<T, Beh>::EntryEnemy(const Obj<Transform>& parent, eItemKind kind, int32_t, bool,
                                                     int32_t, int32_t, int32_t slot) {
    const cChaseBossTypeRow& row = *FindChaseBossType(T::kNumber);
    if (m_MakeMap == nullptr)
        return nullptr;
    if constexpr (!kBare)
        m_Defense = int64_t(cMakeMap::GetStageParam(eStageParamKind::BOSS_DEFENSE));
    // Only some classes write an entry line, each its own.
    if constexpr (requires { T::kEntryInfo; })
        Logger::info(T::kEntryInfo);
    else if constexpr (requires { T::EntryInfo(parent, kind, slot); })
        Logger::info(T::EntryInfo(parent, kind, slot));
    m_Object = nullptr;
    if (kind != row.kind)
        return nullptr;
    m_Kind = row.kind;
    m_Type = eAIType::AI_NONE;
    // A copy (slot 1 or more) of a boss that splits (one with a copy prefab) takes the copy prefab and its place
    // from the main boss; the main boss is checked before anything is made, so a failed copy leaves nothing in the
    // scene. The bosses that never split use only the parent and the kind: any slot enters the boss itself.
    const bool copy = row.copyPrefab != nullptr && slot >= 1;
    Obj<Beh> main;
    if (copy) {
        main = m_MakeMap->GetBossBehaviour().template As<Beh>();
        if (main == nullptr) {
            Logger::error(std::string(T::kEntryLog) + ": no copy without a main boss of this class");
            return nullptr;
        }
    }
    const Obj<GameObject> org = copy ? m_Enemy02Org : m_Enemy01Org;
    // A stage without the boss prefab goes on without its boss rather than stopping its start.
    if (org == nullptr) {
        Logger::error(std::string(T::kEntryLog) + ": the boss prefab " +
                      std::string(copy ? row.copyPrefab : row.prefab) + " is not loaded");
        return nullptr;
    }
    m_Object = TavroEngine::Object::Instantiate(org, org->transform()->position(), org->transform()->rotation());
    if constexpr (requires { T::kCopyName; })
        if (copy)
            m_Object->set_name(System::String((std::string(T::kCopyName) + std::to_string(slot)).c_str()));
    Map::cMap::SetReflection(m_Object);
    if constexpr (!kBare)
        m_Beh = m_Object->template GetComponentInChildren<Beh>();
    m_Object->transform()->set_parent(parent);
    if (const Obj<cChaseShadow> shadow = m_Object->GetComponentInChildren<cChaseShadow>(); shadow != nullptr)
        m_ChaseBossShadow = shadow->gameObject()->GetComponentInChildren<TavroEngine::MeshRenderer>();
    const auto riders = m_Object->GetComponentsInChildren<cPlayerBehaviour>(true);
    for (int32_t i = 0; i < riders->Length(); ++i)
        (*riders)[i]->m_PlayerID = 1;
    const auto nodes = m_Object->GetComponentsInChildren<Transform>(true);
    for (int32_t i = 0; i < nodes->Length(); ++i) {
        const Obj<GameObject> part = (*nodes)[i]->gameObject();
        const System::String name = part->name();
        // A class's own parts (019's tail lamps and body, the effect and muzzle parts of 021 and 057). A class that
        // names all its parts itself (kOwnNames: 019 and the number-less shape) passes every other name over.
        if constexpr (requires(T & t) { t.BikePart(part, name); })
            static_cast<T*>(this)->BikePart(part, name);
        if constexpr (requires { T::kOwnNames; })
            continue;
        if (name == u"emitter")
            m_Emitter = part;
        else if (name == u"signal")
            m_Signal = part;
        else if (BodyName(name))
            m_body = part;
        else if (name == u"body_core")
            continue;
        else if (TireName(name, true))
            m_FrontTireObj = part;
        else if (TireName(name, false))
            m_RearTireObj = part;
        if constexpr (requires(Beh & b) { b.RIGHT_HAND; })
            if (m_Beh != nullptr && name == m_Beh->RIGHT_HAND)
                m_RightHandObj = part;
        if constexpr (requires(T & t) { t.m_EffectObject; })
            if (name == u"effect")
                static_cast<T*>(this)->m_EffectObject = part;
    }
    using TavroEngine::CollisionDetectionMode;
    using TavroEngine::RigidbodyInterpolation;
    cMakeMap::SetRigidbodySetting(m_Object, RigidbodyInterpolation::Interpolate, CollisionDetectionMode::Continuous);
    m_MakeMap->SetCollisionLayer(m_Object, -1, RigidbodyInterpolation::Interpolate, CollisionDetectionMode::Continuous);
    cMakeMap::SetModelLayer(m_Object, 16);
    m_ObjControl = nullptr;
    GetObjControl();
    // The classes with an engine of their own (kEngineLoop) start its loop at the control object; the source is not
    // kept, it goes with the object.
    if constexpr (requires { T::kEngineLoop; })
        if (m_ObjControl != nullptr)
            cChaseSe::PlayAtObj(m_ObjControl, std::string(T::kEngineLoop), true);
    // The bosses that split and 057 (kBehaviourIsBeh) take their typed behaviour as the boss behaviour; the others
    // search for one.
    if (row.copyPrefab != nullptr || requires { T::kBehaviourIsBeh; })
        m_Behaviour = m_Beh;
    else
        m_Behaviour = m_Object->GetComponentInChildren<cBossBehaviour>();
    if (copy) {
        if (m_Beh != nullptr) {
            m_Beh->m_Slot = slot;
            m_Beh->m_X = main->m_X;
            m_Beh->m_Z = main->m_Z;
            if constexpr (requires { Beh::CopyLane(slot, 0); })
                m_Beh->m_BodyX = Beh::CopyLane(slot, main->m_BodyX);
            m_Beh->m_ChaseEnemy = Ref<cChaseEnemy>(this);
            m_Beh->SetMakeMap(m_MakeMap);
        }
    } else if (m_Behaviour != nullptr)
        m_Behaviour->m_X = 2.0f;
    // The number-less shape sets up no 2D body, mass or wall attack: those steps are each boss class's own.
    if constexpr (!kBare) {
        SetupBossCollision(m_ObjControl, row.radius, row.length, Vector3(0, row.lockOnY, 0), copy ? slot : 0);
        if (m_Rigidbody2D != nullptr)
            m_Rigidbody2D->set_mass(BOSS_MASS);
        if (m_Beh != nullptr) {
            m_WallAttackRadius = m_Beh->WALL_ATTACK_RADIUS;
            m_WallAttackLimit = m_Beh->WALL_ATTACK_LIMIT;
        }
    }
    return m_Object;
}

template <class T, class Beh> void cChaseBossBikeOf<T, Beh>::UpdateEnemy(float px, float pz) {
    if (m_MakeMap == nullptr)
        return;
    if constexpr (kBare) {
        // The number-less shape runs no enemy update, lock-on or tyre spin and takes only the behaviour's x.
        if (m_Behaviour != nullptr)
            m_X = m_Behaviour->m_X;
        FenceContacts();
        Timers();
        return;
    }
    cChaseEnemy::UpdateEnemy(px, pz);
    UpdateLockOn();
    UpdateLockOnBoss(FindChaseBossType(T::kNumber)->lockOnLimit);
    SpinTires();
    if (m_Type == eAIType::AI_WALL_ATTACK)
        return;
    if (m_Behaviour != nullptr) {
        m_X = m_Behaviour->m_X;
        m_Y = m_Behaviour->m_Y;
        m_Z = m_Behaviour->m_Z;
    }
    FenceContacts();
    Timers();
}

template <class T, class Beh> bool cChaseBossBikeOf<T, Beh>::BodyName(const System::String& name) const {
    if constexpr (requires(Beh & b) { b.BIKE_BODY_NAME; })
        return m_Beh != nullptr && name == m_Beh->BIKE_BODY_NAME;
    return false;
}

template <class T, class Beh> bool cChaseBossBikeOf<T, Beh>::TireName(const System::String& name, bool front) const {
    if constexpr (requires { T::kNoTyres; })
        return false;
    if constexpr (requires(Beh & b) { b.FRONT_TIRE; })
        return m_Beh != nullptr && name == (front ? m_Beh->FRONT_TIRE : m_Beh->REAR_TIRE);
    return false;
}

template <class T, class Beh> void cChaseBossBikeOf<T, Beh>::SpinTires() {
    // 021 turns no tyres (its behaviour keeps its own wheel angle); 057's behaviour keeps the tyre angle and turns
    // the tyres itself, so the entity only advances that angle.
    if constexpr (requires { T::kNoTyres; })
        return;
    if constexpr (requires { T::kBehaviourTyres; }) {
        if (m_Beh != nullptr) {
            m_Beh->m_TireAngle += TIRE_STEP;
            if (m_Beh->m_TireAngle >= 360.0f)
                m_Beh->m_TireAngle -= 360.0f;
        }
        return;
    }
    if (m_FrontTireObj != nullptr)
        m_FrontTireObj->transform()->set_localRotation(Quaternion::Euler(m_TireAngle, 0, 0));
    if (m_RearTireObj != nullptr)
        m_RearTireObj->transform()->set_localRotation(Quaternion::Euler(m_TireAngle, 0, 0));
    m_TireAngle += TIRE_STEP;
    if (m_TireAngle >= 360.0f)
        m_TireAngle -= 360.0f;
}

// The SlideWall variant of the bike bosses: "Tunnel..." contacts are ignored, "SlideWall" touched by the upper
// collision slides, "JumpStart" touched by the lower one makes a big jump, "JumpEnd" ends a jump and the walk, any
// other contact jumps. The GoodWall variant (a class declaring kGoodWallVariant) slides on "GoodWall" and ignores
// "SlideWall", tested in that order.
template <class T, class Beh> void cChaseBossBikeOf<T, Beh>::FenceContacts() {
    cMakeMap::HitList& hits = m_MakeMap->GetBossFenceHit();
    for (size_t i = 0; i < hits.size(); ++i) {
        const Obj<GameObject> part = hits[i];
        if (part == nullptr)
            continue;
        const Obj<cChaseCollision> cc = part->GetComponentInChildren<cChaseCollision>();
        if (cc == nullptr || cc->m_OtherObject == nullptr)
            continue;
        const std::u16string wall(cc->m_OtherObject->name().View());
        const std::u16string partName(part->name().View());
        constexpr bool goodWall = requires {
            T::kGoodWallVariant;
        };
        if (!goodWall && wall.size() >= 6 && wall.starts_with(u"Tunnel"))
            continue;
        if (wall == (goodWall ? u"GoodWall" : u"SlideWall")) {
            if (m_SlideCountWait1 != 0 || partName != u"bikecollisionU")
                continue;
            m_SlideCountWait1 = SLIDE_WAIT_TIME1;
            if (const Obj<GameObject> slide = m_MakeMap->GetChasePlayer()->GetEff_Slide_00(); slide != nullptr)
                CloneUnder(slide, m_Object);
            m_JumpCountWait1 = 0;
            continue;
        }
        if (goodWall && wall == u"SlideWall")
            continue;
        if (m_JumpCountWait1 > 0 && wall == u"JumpEnd") {
            if (m_ChaseBossShadow != nullptr)
                m_ChaseBossShadow->set_enabled(true);
            m_BigJump = false;
            m_JumpCountWait1 = 0.01f;
            break;
        }
        if (m_JumpCountWait1 == 0 && partName == u"bikecollisionD" && wall == u"JumpStart") {
            if (m_ChaseBossShadow != nullptr)
                m_ChaseBossShadow->set_enabled(false);
            m_BigJump = true;
        }
        if (m_JumpCountWait1 == 0 && wall != u"JumpEnd") {
            m_JumpCountWait1 = JUMP_WAIT_TIME;
            const Obj<GameObject> jump = m_MakeMap->GetChasePlayer()->GetEff_AfterFire_Jump_Demo();
            if (jump != nullptr && m_body != nullptr) {
                const Obj<GameObject> e = TavroEngine::Object::Instantiate(jump, m_body->transform()->position(),
                                                                           m_body->transform()->rotation());
                e->transform()->set_parent(m_body->transform());
                e->transform()->set_localPosition(Vector3(0, 0, 0));
                e->transform()->set_localRotation(Quaternion::Euler(0, 270, 0));
            }
            m_SlideCountWait1 = 0;
        }
    }
}

template <class T, class Beh>
Obj<GameObject> cChaseBossBikeOf<T, Beh>::CloneUnder(const Obj<GameObject>& org, const Obj<GameObject>& part) {
    const Obj<GameObject> e =
        TavroEngine::Object::Instantiate(org, part->transform()->position(), part->transform()->rotation());
    e->transform()->set_parent(part->transform());
    return e;
}

template <class T> void cChaseBossTailLampsOf<T>::PreloadMore() {
    m_Eff_Enemy_TailLamp_00Org = Sys::cResources::LoadGameObject(TAIL_LAMP);
}

template <class T> void cChaseBossTailLampsOf<T>::UnloadMore() {
    m_Eff_Enemy_TailLamp_00Org = nullptr;
}

template <class T> bool cChaseBossTailLampsOf<T>::BodyAndLamp(const Obj<GameObject>& part, const System::String& name) {
    if (name == u"body") {
        static_cast<T&>(*this).m_body = part;
        return true;
    }
    if (name != u"body_core")
        return false;
    if (m_Eff_Enemy_TailLamp_00Org != nullptr)
        T::CloneUnder(m_Eff_Enemy_TailLamp_00Org, part);
    return true;
}

template <class T, class Beh> void cChaseBossBikeOf<T, Beh>::Timers() {
    const float dt = TavroEngine::Time::deltaTime();
    m_SlideCountWait1 = std::max(0.0f, m_SlideCountWait1 - dt);
    if (!m_BigJump)
        m_JumpCountWait1 -= dt;
    if (m_JumpCountWait1 < 0)
        m_JumpCountWait1 = 0;
}

} // namespace Tovrin1::Chase
