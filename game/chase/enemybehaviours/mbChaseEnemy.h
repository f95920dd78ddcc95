#pragma once

// The behaviour on a chase enemy's prefab: the prefab's half of an enemy whose logic object (cChaseEnemyNNN) owns
// hit points, removal and the state machine. It plays the enemy's sounds through its sound body (the animator's
// object with a cChaseAudioClip that refers to the type's sound prefab instance), sets animator parameters, and
// runs the enemy's timed actions as coroutines: freeze waits, a timed wait with a per-frame callback, aiming the
// "control" child at the player, and the still second before death. The logic object sets m_MakeMap (and the
// derived types their m_Enemy) right after it instantiates the prefab; Start follows before the first Update.
// Main thread only; coroutines of one behaviour interleave only at their yields.
//
// Most types do not derive from it but repeat its shape (mbChaseEnemySoundOf<T, TEnemy> in mbChaseEnemySound.h).

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector3.h"
#include "platform/runtime/Delegate.h"
#include "platform/runtime/IEnumerator.h"
#include "platform/runtime/String.h"

#include <string_view>

// A behaviour's value offered as a property (get_NAME / set_NAME) over its private field m_NAME: the logic object
// sets it at the entry, and it is not stored with the prefab.
#define TAVRO_BEHAVIOUR_PROPERTY(TYPE, NAME)                                                                           \
    TYPE get_##NAME() const {                                                                                          \
        return m_##NAME;                                                                                               \
    }                                                                                                                  \
    void set_##NAME(TYPE v) {                                                                                          \
        m_##NAME = v;                                                                                                  \
    }

namespace TavroEngine {
class Animator;
class GameObject;
class Transform;
} // namespace TavroEngine

class cMakeMap;

namespace Tovrin1::Chase {
class cChaseEnemy;

// Where the sounds an enemy really starts are reported (the trace harness listens; nobody else does).
struct ChaseSoundTrace {
    using Sink = void (*)(std::string_view name);
    static inline Sink sink = nullptr;
    static void Started(std::string_view name) {
        if (sink != nullptr)
            sink(name);
    }
};
} // namespace Tovrin1::Chase

class mbChaseEnemy : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbChaseEnemy, TavroEngine::ScriptBehaviour)

public:
    using dCoroutineUpdateFunction = System::Delegate<bool()>;
    using EnemyRef = Ref<Tovrin1::Chase::cChaseEnemy>;

    Obj<TavroEngine::GameObject> m_SeBody;
    Obj<TavroEngine::Animator> m_Anim;
    System::String STATE_DAMAGE = u"Damage";
    bool m_enableDamageMotion = true;
    bool m_needActionDead = false;
    bool m_deadedEnemy = false;
    Obj<cMakeMap> m_MakeMap;
    float m_X = 0;
    float m_Y = 0;
    float m_Z = 0;
    bool m_Suctioned = false;
    float m_ScaleX = 0;
    float m_ScaleZ = 0;
    TavroEngine::Vector3 m_firstDeg;
    bool m_memoryFirstDeg = false;
    float m_LastYDeg = 0;
    float MOVE_TIME_K = 15;
    float m_YDegOffset = 0;
    Obj<TavroEngine::Transform> m_controlTrans;

    void PlayAudio(const System::String& str, const Obj<TavroEngine::GameObject>& targetObj);
    void StopAudio(const System::String& str);
    virtual void SetAnimationParameter(const System::String& stateName, bool enable);
    virtual void SetAnimationParameter(const System::String& stateName, float value);

    // Shared by the types that repeat the shape: the sound body wiring of Start (steps 3 to 6), and a sound of a
    // body.
    static void PlayOn(const Obj<TavroEngine::GameObject>& seBody, const System::String& str,
                       const Obj<TavroEngine::GameObject>& targetObj);
    static void StopOn(const Obj<TavroEngine::GameObject>& seBody, const System::String& str);
    // Instantiates the sound prefab under `self`, finds the animator and wires its cChaseAudioClip; answers the
    // animator (null: none, and no sound body).
    static Obj<TavroEngine::Animator> WireSoundBody(TavroEngine::ScriptBehaviour& self,
                                                    const Obj<TavroEngine::GameObject>& seObjOrg,
                                                    Obj<TavroEngine::GameObject>& seBody);
    // Every active fading part (Eff_EnemyEffFade) under `effect` fades out by itself.
    static void StopEffectFades(const Obj<TavroEngine::GameObject>& effect);

protected:
    // ---- for the derived behaviours ----
    virtual bool checkCurrentAnimation(const System::String& animationName);
    IEnumerator actionDeadCoroutine(EnemyRef enemy);
    IEnumerator checkFreezeCoroutine(EnemyRef enemy);
    static bool checkFreeze(const Tovrin1::Chase::cChaseEnemy* enemy);
    IEnumerator freezeAttackCoroutine(EnemyRef enemy);
    void aimForPlayerDirection();
    virtual void stopAllEffect() {}
    bool checkStopEnemyUpdate(const Tovrin1::Chase::cChaseEnemy* enemy);
    IEnumerator waitCoroutine(float waitTime, EnemyRef enemy, bool enableAimming, dCoroutineUpdateFunction updateFunc);
    void start(const Obj<TavroEngine::GameObject>& seObjOrg);
    void update(const Tovrin1::Chase::cChaseEnemy* enemy);
};
