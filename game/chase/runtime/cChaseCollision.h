#pragma once

// Collision dispatch of the chase. Every collider that takes part in game logic (the player's bike bodies, enemies,
// bosses, escorts, weapons and bullets, items, fences, walls, gates, tunnel marks, the goal) carries one
// cChaseCollision on its game object. The physics reports contacts to it; it decides from its own engine layer,
// the other object's layer and the two objects' names (compared exactly) what the contact means, and either acts
// at once (damage to an enemy, an auto-play jump or slide, a tunnel switch, a lock-on mark) or records the hit in
// the stage manager's hit registries, which the stage frame works off later in the frame. It also keeps a few
// per-object timers (wake-up 0.2 s after creation, lock-on 0.1 s after the last scan contact, escort
// invincibility, the gravity field's 0.3 s), the cool-gate state of a player body, and the pull of items towards
// the player.
//
// Physics callbacks arrive on the main thread before the stage's Update. The contact work is in Dispatch, which
// takes the contact points as plain records so that the rules can be driven without a physics step.
//
// Also here: cChaseColliderSet (colliders that appear and go on a timer), cChaseID (an identity tag found up the
// parent chain), cChaseHP (a plain hit-point holder) and cChaseGoalEnemy (defeat so many enemies of one kind).

#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector3.h"
#include "engine/script/Obj.h"
#include "platform/runtime/IEnumerator.h"
#include "platform/runtime/Object.h"

#include <cstdint>
#include <string>
#include <vector>

namespace TavroEngine {
class Collider;
class Collision;
class GameObject;
class Transform;
} // namespace TavroEngine
namespace Tovrin1::Chase {
class cChaseEnemy;
}
class cMakeMap;

class cChaseCollision : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(cChaseCollision, TavroEngine::ScriptBehaviour)
public:
    static constexpr float IDLE_TIME = 1.0f;
    static constexpr float LOCKON_TIME = 0.1f;
    static constexpr float GRAVITY_TIME = 0.3f;

    enum class eType : int32_t { TYPE_MOVE = 0, TYPE_JUMP = 1, TYPE_SLIDE = 2, TYPE_DENY_X = 3, TYPE_DENY_Z = 4 };
    enum class eState : int32_t {
        STATE_NONE = 0,
        STATE_IN_C2 = 1,
        STATE_OUT_C2 = 2,
        STATE_IN_C1 = 3,
        STATE_OUT_C1 = 4,
        STATE_IN_C0 = 5,
        STATE_OUT_C0 = 6,
        STATE_IN_FENCE = 7,
    };

    // One contact point as the dispatch sees it: this side's object, the other side's object, point and normal.
    struct Contact {
        Obj<TavroEngine::GameObject> self;
        Obj<TavroEngine::GameObject> other;
        TavroEngine::Vector3 point;
        TavroEngine::Vector3 normal;
    };

    bool m_EscortTarget = false;
    float m_EscortInvincibleTime = 0;
    float m_EscortInvincibleWait = 0;
    bool m_Hit = false;
    bool m_Trigger = false;
    TavroEngine::Vector3 m_AbsorptionRange;
    TavroEngine::Vector3 m_ContactPos;
    TavroEngine::Vector3 m_ContactNormal;
    Obj<TavroEngine::GameObject> m_OtherObject;
    Obj<TavroEngine::GameObject> m_MakeMapObject;
    Obj<cMakeMap> m_MakeMap;
    int32_t m_ObjectID = 0;
    bool m_SingleHit = false;
    bool m_LockOn = false;
    bool m_LockOnNext = false;
    float m_LockOnWait = 0;
    float m_WakupWait = 0.2f;
    bool m_Sleep = false;
    bool m_Idle = false;
    eType m_Type = eType::TYPE_MOVE;
    eState m_State = eState::STATE_NONE;
    float m_StateCount = 0;
    // Enemies this weapon has hit already (attacks that hit each enemy once); held weakly by identity.
    std::vector<const Tovrin1::Chase::cChaseEnemy*> m_IgnoreEnemy;
    TavroEngine::Vector3 m_DefaultPos;
    Obj<TavroEngine::Transform> m_EffRoot;
    bool m_Absorption = false;
    float m_GravityCount = 0;
    bool m_EnemyCollisionEnemy = false;

    void Awake();
    void Start();
    void Update();
    void OnCollisionEnter(Ref<TavroEngine::Collision> c);
    void OnCollisionStay(Ref<TavroEngine::Collision> c);
    void OnCollisionExit(Ref<TavroEngine::Collision> c);
    void OnTriggerEnter(Obj<TavroEngine::Collider> other);
    void OnDestroy() { ReduceLockOn(); }

    void Setup(const Obj<TavroEngine::GameObject>& makeMap, const TavroEngine::Vector3& absorptionRange);
    void SetIdle(float seconds);
    void SetIdleByName(const std::string& name, float seconds);
    void SetIdleAll(float seconds);
    void ResetPos();
    Ref<Tovrin1::Chase::cChaseEnemy> GetEnemy(const Obj<TavroEngine::Transform>& t) const;
    void SetJudge(const Obj<cChaseCollision>& gate, bool good, bool isEnter);
    void ReduceLockOn();
    // Distance from a world point to the nearest surface of obj's enabled sphere, capsule and box colliders,
    // measured in obj's local space: 0 inside one, -1 for a null object or one without such colliders.
    static float GetDistance(const Obj<TavroEngine::GameObject>& obj, const TavroEngine::Vector3& point);

    // The contact work of enter (isEnter) and stay, the stay extras, and exit, on plain contact records.
    void Dispatch(const std::vector<Contact>& contacts, bool isEnter);
    void StayExtras(const std::vector<Contact>& contacts);
    void Exit(const std::vector<Contact>& contacts);
    void TriggerEnter(const Obj<TavroEngine::GameObject>& other);

private:
    IEnumerator IdleCollision(float seconds);
    void Record(const Contact& c);
    // An escorted vehicle meets a course object: the hit is recorded and, outside the vehicle's invincibility after
    // the last one, its owner takes the damage and the invincibility starts again.
    void EscortHit(const Contact& c);
    bool StageStopped() const;
    void CoolGate(const Contact& c, const Obj<cChaseCollision>& oc, bool isEnter);
    // Answers false when the whole call ends (a spent single-hit weapon).
    bool WeaponHit(const Contact& c, const Obj<cChaseCollision>& oc, std::vector<bool>& done,
                   const std::vector<Contact>& contacts, size_t j);
    static void MarkDone(const std::vector<Contact>& contacts, size_t j, std::vector<bool>& done);
    static std::vector<Contact> ContactsOf(const Ref<TavroEngine::Collision>& c);
};

class cChaseColliderSet : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(cChaseColliderSet, TavroEngine::ScriptBehaviour)
public:
    float m_OnTime = 0;
    float m_OffTime = 0;
    float m_CurTime = 0;
    bool m_Off = false;
    bool m_down = false;

    void Start();
    void Update();
    // Moves the centre of every box, sphere and capsule collider of the object by dy; parking them 1000 below keeps
    // them alive while nothing can touch them.
    void OffsetCenter(float dy);
};

class cChaseID : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(cChaseID, TavroEngine::ScriptBehaviour)
public:
    int32_t m_ID = 0;
    int32_t m_Kind = 0;

    // The first cChaseID from t up its parent chain, or null.
    static Obj<cChaseID> GetComponent(const Obj<TavroEngine::Transform>& t);
};

class cChaseHP : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(cChaseHP, TavroEngine::ScriptBehaviour)
public:
    int32_t m_MaxHP = 0;
    int32_t m_HP = 0;
};

class cChaseGoalEnemy : public System::Object {
    TAVRO_SCRIPT_CLASS(cChaseGoalEnemy, System::Object)
public:
    int32_t enemyId = 0;
    int32_t goalCount = 0;
    int32_t defeatedCount = 0;

    cChaseGoalEnemy() = default;
    cChaseGoalEnemy(int32_t id, int32_t count) : enemyId(id), goalCount(count), defeatedCount(0) {}
};

TAVRO_DECLARE_SCRIPT_TYPE(cChaseCollision::eType)
