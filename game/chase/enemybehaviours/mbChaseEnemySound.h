#pragma once

// The shape the per-type enemy behaviours repeat: the type's sound prefab loaded once per stage
// ("Assets/ABResources/Chase/Enemy/SE/" + T::SE_NAME + ".prefab", by the logic class's preload), the sound body
// wired at Start (no sound prefab: nothing at all; no animator: no sound body but the appearance still runs), the
// appearance (one frame, the appear sound, 0.2 s, the type's loop sound, then the lock-on marker may show) and
// PlayAudio/StopAudio on the sound body. T names SE_NAME and its loop sound (LoopSe()); the concrete class declares
// `void Start() { ShapeStart(); }`, since engine messages are found on the class that declares them.

#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/script/api/YieldInstruction.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/enemybehaviours/EnemyPrefabLoad.h"
#include "game/chase/enemybehaviours/mbChaseEnemy.h"
#include "game/sys/cResources.h"

// The shape's stored references, after the type's tuning values: the stage, the sound body and the animator. The
// logic object is a run-time script object, registered as not stored.
#define TAVRO_SOUND_SHAPE_FIELDS(C) &C::m_MakeMap, &C::m_SeBody, &C::m_Anim
#define TAVRO_SOUND_SHAPE_LOGIC(C) klass.Field<&C::m_Enemy>(kFieldPublic | kFieldNotSerialized)

// The loop sound of the behaviours whose loop follows their animator: `loop` starts when the animator enters the
// state `run` and stops when it leaves it; `playing` remembers which. B is any behaviour with m_Anim, PlayAudio
// and StopAudio.
template <class B> void FollowRunLoop(B& beh, const System::String& run, const System::String& loop, bool& playing) {
    if (beh.m_Anim == nullptr)
        return;
    const bool now = beh.m_Anim->GetCurrentAnimatorStateInfo(0).IsName(run);
    if (now && !playing) {
        beh.PlayAudio(loop, nullptr);
        playing = true;
    } else if (!now && playing) {
        beh.StopAudio(loop);
        playing = false;
    }
}

// A hit that does not kill, for the behaviours with a damage trigger: the trigger (B's STATE_DAMAGE) while the
// animator is in B's SINFO_RUN, else B's cry.
template <class B> void DamageTriggerOrCry(B& beh) {
    if (beh.m_Anim == nullptr)
        return;
    if (beh.m_Anim->GetCurrentAnimatorStateInfo(0).IsName(beh.SINFO_RUN))
        beh.m_Anim->SetTrigger(beh.STATE_DAMAGE);
    else
        beh.PlayAudio(beh.SE_CRY, nullptr);
}

// TEnemy is the type's logic class, the type of m_Enemy.
template <class T, class TEnemy> class mbChaseEnemySoundOf : public TavroEngine::ScriptBehaviour {
public:
    static inline bool m_Loaded = false;
    static inline Obj<TavroEngine::GameObject> m_SeObjOrg;

    static void preload() {
        if (m_Loaded)
            return;
        if (Tovrin1::Sys::cResources::instance() != nullptr)
            m_SeObjOrg = LoadEnemyPrefab("Assets/ABResources/Chase/Enemy/SE/" + std::string(T::SE_NAME) + ".prefab");
        m_Loaded = true;
    }
    static void unload() {
        m_SeObjOrg = nullptr;
        m_Loaded = false;
    }

    Obj<cMakeMap> m_MakeMap;
    Obj<TavroEngine::GameObject> m_SeBody;
    Obj<TavroEngine::Animator> m_Anim;
    // The logic object, typed as the type's cChaseEnemyNNN; set by logic objects that link themselves.
    Ref<TEnemy> m_Enemy;

    void PlayAudio(const System::String& str, const Obj<TavroEngine::GameObject>& targetObj) {
        mbChaseEnemy::PlayOn(m_SeBody, str, targetObj);
    }
    void StopAudio(const System::String& str) { mbChaseEnemy::StopOn(m_SeBody, str); }

protected:
    void ShapeStart() {
        if (m_SeObjOrg == nullptr)
            return;
        m_Anim = mbChaseEnemy::WireSoundBody(*this, m_SeObjOrg, m_SeBody);
        StartCoroutine(StartAction());
    }
    IEnumerator StartAction() {
        co_yield nullptr;
        PlayAudio(static_cast<T*>(this)->SE_APPEAR, nullptr);
        co_yield MakeRef<TavroEngine::WaitForSeconds>(0.2f);
        PlayAudio(static_cast<T*>(this)->LoopSe(), nullptr);
        if (m_Enemy != nullptr)
            m_Enemy->SetVisibleLockOn(true);
    }
};
