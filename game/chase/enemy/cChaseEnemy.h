#pragma once

// The least chase actor: the base of every enemy, boss, projectile and skill object of the chase. None has an
// update of its own: the stage frame calls UpdateEnemy(px, pz) once per frame on each, then places it on the
// course from m_X, m_Y, m_Z. The enemies' own issue completes the class in place; until then it holds the state
// the stage reads and the operations it calls, doing what their lines say and no more. Main thread only.

#include "engine/script/Obj.h"
#include "game/model/eMissionGoal.h"
#include "platform/runtime/Object.h"

#include <cstdint>

namespace TavroEngine {
class GameObject;
class Transform;
} // namespace TavroEngine

class cChaseCollision;

namespace Tovrin1::Chase {

class cChaseEnemy : public System::Object {
    TAVRO_SCRIPT_CLASS(cChaseEnemy, System::Object)

public:
    static constexpr float ENEMY_LIFE_TIME = 60.0f;
    // Serial numbers of the actors entered in a stage; the stage resets it to 1 in its set-up.
    static inline int32_t m_SerialID = 0;

    static void preloadCommon() {}
    static void unloadAll() {}
    // The stage's boss for an item kind, or null: no kind has a boss class until the bosses land.
    static Ref<cChaseEnemy> CreateBoss(int32_t kind, const Obj<TavroEngine::GameObject>& stage);
    // An enemy of an entry kind: the plain actor until the enemy classes land (found by name then).
    static Ref<cChaseEnemy> CreateEnemy(int32_t kind, const Obj<TavroEngine::GameObject>& stage);
    static void FireLimitBurst(int32_t, const Obj<TavroEngine::GameObject>&) {}

    virtual ~cChaseEnemy() = default;
    // The per-frame update; called only by the stage frame with the player's lateral position and 20.
    virtual void UpdateEnemy(float px, float pz);
    // Enters the actor: an object of its own under `parent`.
    virtual Obj<TavroEngine::GameObject> EntryEnemy(const Obj<TavroEngine::Transform>& parent, int32_t kind,
                                                    int32_t posX, bool group, int32_t delay, int32_t target,
                                                    int32_t slot);
    virtual bool IsSliding() const { return false; }
    virtual bool IsJumping() const { return false; }
    virtual void SetReflect(bool) {}
    // The actor takes the damage of the attack whose collision hit it (the descriptor found from the hit's other
    // object), not below 0; HitSignal is the per-type reaction, none in the base.
    virtual void ExecuteDamage(const Obj<cChaseCollision>& hit);
    virtual void HitSignal(const Obj<cChaseCollision>&) {}

    // The actor's object (null once destroyed) and the object it moves.
    Obj<TavroEngine::GameObject> GetObject() const { return m_Obj; }
    Obj<TavroEngine::GameObject> GetControlObject() const { return m_Obj; }
    int64_t CurrentHP() const { return m_HP; }
    bool IsLockOn() const { return false; }
    // Gives `obj` the ailment-tick attack of ailment `slipIdx` and takes its damage at once. The least form takes
    // the damage the actor's ailment component gives for that kind (truncated, not below 0 hit points) and counts
    // the call; the attack descriptor it hands over lands with the chase input.
    virtual void AddIllAttack(const Obj<TavroEngine::GameObject>& obj, int32_t slipIdx);
    // The actor is defeated: the stage manager counts it (through the map root; nothing outside a stage).
    void ExecDead();
    bool IsFlyType() const { return false; }

    float m_X = 0;
    float m_Y = 0;
    float m_Z = 0;
    float m_Course = 0;
    int32_t m_EnemyId = 0;
    Tovrin1::GM::eCauseOfDeath m_CauseOfDeath = Tovrin1::GM::eCauseOfDeath::NONE;
    float m_Age = 0;
    float m_WallAttackLimit = 0;
    float m_PeakburstDistance = 0;
    float BossDistanceOffset = 0;
    bool Disappear = false;
    bool Targeted = false;
    int32_t IllSize = 0;
    int64_t m_HP = 1;
    int32_t m_IllAttacks = 0;
    // Frames this actor was stepped, for the stage's tests.
    int32_t m_UpdateCount = 0;

protected:
    Obj<TavroEngine::GameObject> m_Obj;
};

// The reward object of the projectiles: enters itself at a course position and registers in the stage's list.
class cChaseBullet0000 : public cChaseEnemy {
    TAVRO_SCRIPT_CLASS(cChaseBullet0000, cChaseEnemy)

public:
    explicit cChaseBullet0000(const Obj<TavroEngine::GameObject>& owner) : m_Owner(owner) {}
    cChaseBullet0000() = default;

    // Enters the reward object at a course position (lane x, height y, course frame z) under `parent` and adds it
    // to the stage's projectile list; it waits `wait` seconds, then carries `energy`. The least form places and
    // registers it; the pick-up lands with the projectiles.
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                             float wait, float energy, int32_t particle);
    float m_Wait = 0;
    float m_Energy = 0;
    int32_t m_Particle = 0;

private:
    Obj<TavroEngine::GameObject> m_Owner;
};

} // namespace Tovrin1::Chase
