#pragma once

// The base the behaviours that derive from mbChaseEnemy (047 and the later family) stand on to share code with the
// types built on the behaviours' shape (mbChaseEnemyShape.h): the same names for the logic object (m_Enemy,
// Enemy(), HP()), the freeze test, the collision-plane place, the sound prefab's statics and the appearance, so a
// design written once over its base serves both. T names SE_NAME, SE_APPEAR and LoopSe(), and kSoundPrefabUntyped
// when its sound prefab is loaded untyped; TEnemy is its logic class. Main thread only.

#include "engine/script/api/Time.h"
#include "engine/script/api/YieldInstruction.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/enemybehaviours/EnemyPrefabLoad.h"
#include "game/chase/enemybehaviours/mbChaseEnemy.h"
#include "game/chase/runtime/cChaseMove2D.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/sys/cResources.h"

template <class T, class TEnemy> class mbChaseEnemyLinkedOf : public mbChaseEnemy {
public:
    // The sound prefab's loaded flag and template are the type's own statics, one of each per type and named as the
    // type names them (T::LoadedFlag(), T::SeObjOrgRef()); these are the names the shared code reaches them by.
    static constinit inline bool& m_Loaded = T::LoadedFlag();
    static constinit inline Obj<TavroEngine::GameObject>& m_SeObjOrg = T::SeObjOrgRef();

    static void preload() {
        if (m_Loaded)
            return;
        // The sound prefab is asked for as a game object, unless the type (T::kSoundPrefabUntyped: 084) takes
        // whatever asset stands at the path and keeps it when it is one.
        const std::string path = "Assets/ABResources/Chase/Enemy/SE/" + std::string(T::SE_NAME) + ".prefab";
        if (Tovrin1::Sys::cResources::instance() != nullptr) {
            if constexpr (requires { T::kSoundPrefabUntyped; })
                m_SeObjOrg = LoadEnemyPrefabUntyped(path);
            else
                m_SeObjOrg = LoadEnemyPrefab(path);
        }
        m_Loaded = true;
    }
    static void unload() {
        m_SeObjOrg = nullptr;
        m_Loaded = false;
    }

    // The logic object, typed as the type's cChaseEnemyNNN.
    Ref<TEnemy> m_Enemy;

    TEnemy* Enemy() const { return m_Enemy.Get(); }
    int64_t HP() const { return m_Enemy != nullptr ? m_Enemy->CurrentHP() : 0; }

protected:
    bool Frozen() const { return checkFreeze(m_Enemy.Get()); }
    void ScalesFromStage() {
        if (m_MakeMap == nullptr)
            return;
        m_ScaleX = cMakeMap::GetLaneSize();
        m_ScaleZ = cMakeMap::GetCollision2DScaleY();
    }
    void TrackPlane() { update(m_Enemy.Get()); }
    IEnumerator StartAction() {
        co_yield nullptr;
        PlayAudio(static_cast<T*>(this)->SE_APPEAR, nullptr);
        co_yield MakeRef<TavroEngine::WaitForSeconds>(0.2f);
        PlayAudio(static_cast<T*>(this)->LoopSe(), nullptr);
        if (m_Enemy != nullptr)
            m_Enemy->SetVisibleLockOn(true);
    }
};
