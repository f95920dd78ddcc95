#pragma once

// The bike-direction machinery the bike riders share (types 026 and 027; later riders of the same shape take it too),
// deriving directly from ScriptBehaviour: the animator-array operations, the smoothed "Direction" lean (the latest
// request wins; a last request locks it), depth and target steering (setDirection, setSpeed), the start (sound body
// on the first animator, the attack started for the two kinds), the appearance, the hold test and its wait
// (CheckFreeze), the stop test that starts the death run once, the shadow's removal, PlayAudio/StopAudio and the
// collision-plane position. T is the behaviour; it names its logic class (T::Logic), its sound prefab (SE_NAME),
// the depth steering's factor (kDirFactor, or kDirDivisor for a rider that divides), its own ActionAttack1 and ActionDead, and the fields of its stored form.
// The coroutine bodies are in mbChaseEnemyBikerImpl.h, included by the riders' sources. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector3.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/String.h"

#include <cstdint>

namespace TavroEngine {
class Animator;
class GameObject;
} // namespace TavroEngine

class cMakeMap;
class cChaseMove2D;

// The logic class of behaviour T (type = cChaseEnemyNNN), given by each behaviour's header before its class, so
// that the shared base can type m_Enemy while T is still being defined.
template <class T> struct mbChaseEnemyLogicOf;

template <class T> class mbChaseEnemyBikerOf : public TavroEngine::ScriptBehaviour {
public:
    static inline bool m_Loaded = false;
    static inline Obj<TavroEngine::GameObject> m_SeObjOrg;
    static inline Obj<TavroEngine::GameObject> m_InEffect00Org;

    System::String SE_MOVE = u"se_chase_sennai_engine_loop";
    System::String SE_SWORD_HIT = u"se_sword_hit_02";
    System::String SE_DEAD = u"se_dead";
    System::String STATE_DAMAGE_R = u"Damage_Right";
    System::String STATE_DAMAGE_L = u"Damage_Left";
    System::String STATE_DEATH_L = u"Death_Left";
    System::String STATE_DEATH_R = u"Death_Right";
    System::String STATE_DIRECTION = u"Direction";
    float WALL_ATTACK_RADIUS = 0.3f;
    float WALL_ATTACK_LIMIT = 5.0f;
    float DEAD_SPEED = 2.0f;
    float POS_Z_LIMIT = 10.0f;
    float ATK_INTERVAL_MAP_WIDTH = 2.5f;

    Obj<cMakeMap> m_MakeMap;
    Obj<TavroEngine::GameObject> m_SeBody;
    Ref<System::Array<Obj<TavroEngine::Animator>>> m_Anims;
    // The logic object, typed as the type's logic class; a run-time script object, not stored.
    Ref<typename mbChaseEnemyLogicOf<T>::type> m_Enemy;
    float m_X = 0;
    float m_Y = 0;
    float m_Z = 0;
    bool m_Suctioned = false;
    float m_ScaleX = 0;
    float m_ScaleZ = 0;
    bool m_restrictChangeBikeDirection = false;
    float m_currentTargetBikeDirection = 0;
    float BIKE_DIRECTION_CHANGE_TIME_SEC = 0.5f;
    bool m_closedRace = false;

    void PlayAudio(const System::String& str, const Obj<TavroEngine::GameObject>& targetObj);
    void StopAudio(const System::String& str);
    // On every animator that still exists; nothing without the array.
    void SetAnimationParameter(const System::String& stateName, bool value);
    void SetAnimationParameter(const System::String& stateName, float value);
    float GetAnimationFloatParameter(const System::String& stateName) const;
    void ResetCollision2D();
    // Whether a Direction request differs from the current target (by more than 0.01).
    bool checkChangeCurrentTargetDirection(float targetDirection) const;

protected:
    T& self() { return *static_cast<T*>(this); }
    auto* LogicObject() const { return m_Enemy.Get(); }
    Obj<cChaseMove2D> Mover() const;
    // Held by a wall attack, a freeze or a suction.
    bool Held() const;
    // True without animators, and when the first is gone.
    bool checkCurrentAnimation(const System::String& animationName) const;
    // Depth-only steering toward targetZ (false once within 0.1).
    bool setDirection(float targetZ, float speedZ);
    // Target steering with the slow-down near the target (false once arrived).
    bool setSpeed(float targetX, float targetZ, float speedX, float speedZ);
    bool checkStopEnemyUpdate();
    // What a rider does each time the stop test holds (068 cuts its projectiles loose); nothing by default.
    void OnStopped() {}
    void destroyShadow();
    static void EffectStop(const Obj<TavroEngine::GameObject>& effect);
    // The plane position from the 2D body, at the start of every Update.
    void TrackPlane();
    Obj<TavroEngine::GameObject> SpawnHere(const Obj<TavroEngine::GameObject>& org);
    void BikerStart();

    IEnumerator changeBikeDirectionCoroutine(float targetDirection, bool isLastDirectionChange);
    IEnumerator StartAction();
    IEnumerator ActionAppear();
    IEnumerator CheckFreeze();
    // The death run, once (T::DeadFlag()): T::BeforeDeadRun(), one second falling back with a slight sideways
    // drift, then EAI_KILL: every frame until the enemy is removed (T::kKillEveryFrame), or once after stopping.
    IEnumerator DeadRun();
};
