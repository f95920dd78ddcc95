#pragma once

// The riders on motorbikes (types 024 and 025) on the common frame: the behaviour flies the whole attack and moves
// the 2D body; this class enters the prefab with the kind's tuning copied into the behaviour, keeps the tyres
// turning (a fixed angle per frame), follows the behaviour's position, takes hits (the damage side on the bike and
// the rider), dies (a suicide of the life-limited kind fades in place; any other death plays the death side) and
// removes the enemy once the behaviour or the fade sets EAI_KILL. The state machine runs only once the behaviour
// has set m_Type, and has no floor test. A type gives the frame's row plus:
//   kLifeKind (the kind whose life is limited), kRemoveFenceHit, kGimmickKills, kCheckDeadFirst,
//   kInEffect (the fade-in template relative to "Assets/ABResources/Chase/"), kBodyRoot, kSetup (per kind, the
//   place and the tuning).
// Main thread only.

#include "game/chase/enemy/cChaseEnemyFrame.h"
#include "game/chase/stage/cMakeMap.h"

namespace Tovrin1::Chase {

template <class T, class TBeh> class cChaseEnemyRiderOf : public cChaseEnemyFrameOf<T, TBeh> {
public:
    using eAIState = cChaseEnemy::eAIState;
    using eAIType = cChaseEnemy::eAIType;
    using eCauseOfDeath = cChaseEnemy::eCauseOfDeath;
    static constexpr int32_t EAI_KILL = 3;
    static constexpr int32_t EAI_01_RUN = 4;
    static constexpr int32_t EAI_FIRST = 4;
    // The frame's switches the riders hold (their own frame replaces the rest).
    static constexpr bool kCheckDeadInUpdate = false;
    static constexpr bool kUpdateAge = false;
    static constexpr bool kFreezeTest = false;
    static constexpr bool kCopyBehPos = true;
    static constexpr bool kFallMovesY = false;
    // The tyres turn this many degrees per frame, whatever the frame time.
    static constexpr float kTireStep = 19.098587f;

    static inline Obj<TavroEngine::GameObject> m_InEffect00Org;

    Obj<TavroEngine::GameObject> m_body;
    Obj<TavroEngine::GameObject> m_FrontTireObj;
    Obj<TavroEngine::GameObject> m_RearTireObj;
    float m_TireAngle = 0;
    float m_LifeTime = 1000.0f;

    void UpdateEnemy(float px, float pz) override;
    void ExecDamage(int64_t damageValue, int32_t flag) override;
    void SetDead(eCauseOfDeath deadType);
    void CheckDead();
    void setDeadByGimmick();
    void UpdateA();
    void EntryTail(int32_t delay);
    // The clone keeps the prefab's name.
    System::String ObjectName(eItemKind) { return this->m_Object->name(); }
    // One frame of the tyres (and the angle's wrap).
    void TurnTires();

    // The lane and the course depth every kind's set-up starts from.
    static float LaneX(int32_t posX) { return float(posX - 20) * 0.1f; }
    static float CourseZ(std::span<const int32_t> target) {
        return cMakeMap::GetPlayerOffset() + float(target[0]) * 0.1f / 0.3f;
    }

protected:
    explicit cChaseEnemyRiderOf(const Obj<TavroEngine::GameObject>& obj) : cChaseEnemyFrameOf<T, TBeh>(obj) {}
    static void LoadRider();
    static void ClearRider();
    // The side run and attack values of the shooters (t[1] to t[7]); the fire angle is at least 1.
    void SetupOutward(std::span<const int32_t> t);
    void SetupSwarm3(std::span<const int32_t> t);
    void SetupSwarm4(std::span<const int32_t> t);
};

} // namespace Tovrin1::Chase
