/*
 * Carries a plain boss from prefab to moving chase object. The constructor loads the class's
 * shared template, EntryEnemy clones it, finds its behaviour and parts and sets up its body, and
 * UpdateEnemy then copies the behaviour's position into the entity. Template and loaded flag are
 * static per entity class, so its entities share them. Class-specific steps are called through T
 * or Self(), which picks a class's own version over the default here without virtual calls.
 */
#pragma once

// The definitions of cChaseBossPlainOf, included by the plain bosses' entity files, which instantiate it.

#include "game/boss/cChaseBossPlain.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Physics2D.h"
#include "engine/script/api/Rigidbody.h"
#include "engine/script/api/Transform.h"
#include "game/boss/cBossBehaviour.h"
#include "game/boss/cChaseBossTypes.h"
#include "game/chase/player/cPlayerBehaviour.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "game/sys/cResources.h"

#include <string>

namespace Tovrin1::Chase {

// A fire-point node under a prefab part: an empty object at a local position, unscaled and unturned.
inline Obj<TavroEngine::GameObject> MakeFirePoint(const Obj<TavroEngine::GameObject>& part, const char16_t* name,
                                                  const TavroEngine::Vector3& at) {
    const Obj<TavroEngine::GameObject> node = TavroEngine::GameObject::Create(name);
    // The parent comes first, so that the local values after it are relative to the part: an
    // offset of (0, 1, 0) lies one unit along the part's own y axis. The part must not be null.
    node->transform()->set_parent(part->transform());
    node->transform()->set_localPosition(at);
    node->transform()->set_localScale(TavroEngine::Vector3(1, 1, 1));
    node->transform()->set_localRotation(TavroEngine::Quaternion::identity());
    return node;
}

template <class T, class Beh>
cChaseBossPlainOf<T, Beh>::cChaseBossPlainOf(const Obj<TavroEngine::GameObject>& obj) : cChaseEnemy(obj) {
    // A class that needs a stage and has none is still constructed, but without template, distance
    // offset or quake cancel; EntryEnemy then returns null for it.
    if (T::kNeedsStage && m_MakeMap == nullptr)
        return;
    preload();
    set_BossDistanceOffset(T::kDistanceOffset);
    if (T::kQuakeCancel)
        set_QuakeCancel(true);
}

template <class T, class Beh> void cChaseBossPlainOf<T, Beh>::preload() {
    // A scene change within a mission (a duel, a continue) may have released the template: it is loaded again.
    if (m_Loaded && m_Enemy01Org != nullptr)
        return;
    // The class's number must have a row in the boss type table, as the result is used without a
    // check here, in the entry and in the update.
    m_Enemy01Org =
        Sys::cResources::Load(FindChaseBossType(T::kNumber)->prefab, &ScriptClassOf<TavroEngine::GameObject>())
            .template As<TavroEngine::GameObject>();
    // Runs again whenever the main template is reloaded, so a class's own loading has to bear
    // being repeated.
    T::PreloadMore();
    m_Loaded = true;
}

template <class T, class Beh> void cChaseBossPlainOf<T, Beh>::unload() {
    m_Enemy01Org = nullptr;
    T::UnloadMore();
    m_Loaded = false;
}

template <class T, class Beh>
Obj<TavroEngine::GameObject> cChaseBossPlainOf<T, Beh>::EntryEnemy(const Obj<TavroEngine::Transform>& parent,
                                                                   eItemKind kind, int32_t, bool, int32_t, int32_t,
                                                                   int32_t) {
    using TavroEngine::GameObject;
    const cChaseBossTypeRow& row = *FindChaseBossType(T::kNumber);
    if (m_MakeMap == nullptr)
        return nullptr;
    m_Defense = int64_t(cMakeMap::GetStageParam(eStageParamKind::BOSS_DEFENSE));
    if (m_Enemy01Org == nullptr) {
        Logger::error(std::string(T::kEntryLog) + ": the boss prefab " + row.prefab + " is not loaded");
        return nullptr;
    }
    m_Object = nullptr;
    // A kind other than the row's ends the entry with no object held, before anything is
    // instantiated.
    if (kind != row.kind)
        return nullptr;
    m_Kind = row.kind;
    m_Type = eAIType::AI_NONE;
    m_Object = TavroEngine::Object::Instantiate(m_Enemy01Org, m_Enemy01Org->transform()->position(),
                                                m_Enemy01Org->transform()->rotation());
    m_Beh = m_Object->template GetComponentInChildren<Beh>();
    if (m_Beh != nullptr)
        Self().BehaviourFound();
    m_Object->transform()->set_parent(parent);
    // The classes without rider or bike animations (kRiderAnimations false) leave the animations' player ids alone.
    constexpr bool marksRiders = [] {
        // A class that doesn't declare the constant counts as true; the requires test lets it
        // leave the name out altogether.
        if constexpr (requires { T::kRiderAnimations; })
            return T::kRiderAnimations;
        else
            return true;
    }();
    if constexpr (marksRiders) {
        const auto riders = m_Object->template GetComponentsInChildren<cPlayerBehaviour>(true);
        for (int32_t i = 0; i < riders->Length(); ++i)
            (*riders)[i]->m_PlayerID = 1;
    }
    const auto nodes = m_Object->template GetComponentsInChildren<TavroEngine::Transform>(true);
    for (int32_t i = 0; i < nodes->Length(); ++i) {
        const Obj<GameObject> part = (*nodes)[i]->gameObject();
        // If two parts map to the same field, the later one in the walk replaces the earlier.
        switch (T::NamePart(part->name())) {
        case ePart::kSignal:
            m_Signal = part;
            break;
        case ePart::kEmitter:
            m_Emitter = part;
            break;
        case ePart::kNone:
            Self().ExtraPart(part);
            break;
        }
    }
    Self().RigidSetup();
    cMakeMap::SetModelLayer(m_Object, 16);
    // Cleared first so that no control object from an earlier entry is still held when the lookup
    // starts.
    m_ObjControl = nullptr;
    GetObjControl();
    m_Behaviour = m_Object->template GetComponentInChildren<cBossBehaviour>();
    // A prefab without its behaviour makes no boss: nothing would move or end it.
    if (m_Behaviour == nullptr || m_Beh == nullptr) {
        Logger::error(std::string(T::kEntryLog) + ": the boss prefab has no behaviour of its class");
        TavroEngine::Object::Destroy(m_Object);
        m_Object = nullptr;
        return nullptr;
    }
    m_Behaviour->m_X = 2.0f;
    Self().BehaviourPlaced();
    // A class whose 2D body stands on another part names it (CollisionTarget).
    Obj<TavroEngine::GameObject> target = T::kCollisionOnEmitter ? m_Emitter : m_ObjControl;
    if constexpr (requires(const T& t) { t.CollisionTarget(); })
        target = Self().CollisionTarget();
    // The row's lock-on height is used as y alone: 1.5 would give the offset (0, 1.5, 0). The slot
    // is always 0, because the entry ignores the one it is given.
    SetupBossCollision(target, row.radius, row.length, TavroEngine::Vector3(0, row.lockOnY, 0), 0);
    if (m_Rigidbody2D != nullptr)
        m_Rigidbody2D->set_mass(row.BOSS_MASS);
    // The typed behaviour can't be null here, since the check above has already ended the entry
    // without it.
    m_WallAttackRadius = m_Beh->WALL_ATTACK_RADIUS;
    m_WallAttackLimit = m_Beh->WALL_ATTACK_LIMIT;
    return m_Object;
}

template <class T, class Beh> void cChaseBossPlainOf<T, Beh>::RigidSetup() {
    using TavroEngine::CollisionDetectionMode;
    using TavroEngine::RigidbodyInterpolation;
    cMakeMap::SetRigidbodySetting(m_Object, RigidbodyInterpolation::Interpolate, CollisionDetectionMode::Continuous);
    m_MakeMap->SetCollisionLayer(m_Object, -1, RigidbodyInterpolation::Interpolate, CollisionDetectionMode::Continuous);
}

template <class T, class Beh> void cChaseBossPlainOf<T, Beh>::UpdateEnemy(float px, float pz) {
    if (m_MakeMap == nullptr)
        return;
    cChaseEnemy::UpdateEnemy(px, pz);
    UpdateLockOn();
    UpdateLockOnBoss(FindChaseBossType(T::kNumber)->lockOnLimit);
    Self().PerFrame();
    // During a wall attack the behaviour's position is not copied, so m_X, m_Y and m_Z keep what
    // the steps above left in them. The first update after the attack takes the behaviour's
    // position again. The test follows PerFrame, so a type changed there already counts in this
    // update.
    if (m_Type == eAIType::AI_WALL_ATTACK)
        return;
    if (m_Behaviour != nullptr) {
        m_X = m_Behaviour->m_X;
        m_Y = m_Behaviour->m_Y;
        m_Z = m_Behaviour->m_Z;
    }
    Self().AfterMove();
}

} // namespace Tovrin1::Chase
