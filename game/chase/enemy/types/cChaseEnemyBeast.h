#pragma once

// The running beasts 013 and 021: no behaviour component; the logic runs the whole movement as a state machine on
// m_State and steers its 2D mover itself. Patterns 1 to 3 come from behind (depth -10), run forward beyond depth 30,
// settle back to 20, keep pace for 3 s (1 and 2 drifting across) and fall back until removed behind -5; pattern 4
// rises out of the road at depth 40 and runs back diagonally. The kind table gives each kind's pattern, the depth
// that needs a floor, the start depth and the first state (BeastKinds: the same for both types from their first
// kind); other kinds are refused before anything is made. T gives its id, first kind, prefab, sounds' name, particle
// parameter, its status-effect size (kIllSize) and how it dies (kDeath; 013: one hit of the player's weapon and a
// fence, 021: a fence only).
// Definitions in cChaseEnemyBeastImpl.h, included by the two types' sources. Main thread only.

#include "game/chase/enemy/cChaseEnemy.h"
#include "game/model/eIconKinds.h"

#include <array>
#include <string>

namespace TavroEngine {
class Animator;
}

namespace Tovrin1::Chase {

struct cChaseEnemyBeastKindRow {
    eItemKind kind;
    cChaseEnemy::eAIType pattern;
    float floorDepth;
    float startZ;
    cChaseEnemy::eAIState first;
};

// Start distances of the beasts: patterns 1 to 3 from behind (also the lowest distance one is given), pattern 4.
struct cChaseEnemyBeastDistances {
    static constexpr float POS_Z_LIMIT = -10.0f;
    static constexpr float ATTACK_D_APPEAR_POS = 40.0f;
};

// The kinds of a beast type, its four consecutive kinds from `first`: patterns 1 to 3 from behind, pattern 4 out of
// the road.
constexpr std::array<cChaseEnemyBeastKindRow, 4> BeastKinds(eItemKind first) {
    const auto kind = [first](int32_t i) { return eItemKind(int32_t(first) + i); };
    constexpr float behind = cChaseEnemyBeastDistances::POS_Z_LIMIT;
    constexpr float out = cChaseEnemyBeastDistances::ATTACK_D_APPEAR_POS;
    return {{
        {kind(0), cChaseEnemy::eAIType::AI_PATTERN1, behind, behind, cChaseEnemy::eAIState::AI_STATE_APPEAR},
        {kind(1), cChaseEnemy::eAIType::AI_PATTERN2, behind, behind, cChaseEnemy::eAIState::AI_STATE_APPEAR},
        {kind(2), cChaseEnemy::eAIType::AI_PATTERN3, behind, behind, cChaseEnemy::eAIState::AI_STATE_APPEAR},
        {kind(3), cChaseEnemy::eAIType::AI_PATTERN4, out, out, cChaseEnemy::eAIState::AI02_STATE_APPEAR},
    }};
}

// How a beast type dies. `ages`: it ages (and its update checks the kill first); `weaponList`: the stage's list of
// weapon hits can kill it; `killsAtZeroHp`: a kill found on a list also takes its hit points and lock-on;
// `removesHit`: a kill found on a list takes that entry off it; `singleHitKills`: one damaging hit of the player's
// weapon kills it (else no hit does, not even one that leaves no hit points).
struct cChaseEnemyBeastDeath {
    bool ages;
    bool weaponList;
    bool killsAtZeroHp;
    bool removesHit;
    bool singleHitKills;
};

template <class T> class cChaseEnemyBeastOf : public cChaseEnemy {
public:
    static constexpr float POS_Z_LIMIT = cChaseEnemyBeastDistances::POS_Z_LIMIT;
    static constexpr float ATTACK_D_APPEAR_POS = cChaseEnemyBeastDistances::ATTACK_D_APPEAR_POS;
    static constexpr const char* SE_SWORD_HIT = "Assets/ABResources/Sound/Se/se_sword_hit_02.wav";
    static inline bool m_Loaded = false;
    static inline Obj<TavroEngine::GameObject> m_Enemy02Org;
    static inline Obj<TavroEngine::GameObject> m_HitEffect01Org;
    static inline Obj<TavroEngine::GameObject> m_HitEffect02Org;
    static inline Obj<TavroEngine::GameObject> m_InEffect00Org;
    static inline Obj<TavroEngine::GameObject> m_OutEffect00Org;
    static inline Obj<TavroEngine::GameObject> m_Eff_Attack_00Org;

    std::string BODY_ROOT = "mdl_all";
    Obj<TavroEngine::Animator> m_Anim;
    float m_Drop = 0;

    static void preload();
    static void unload();
    Obj<TavroEngine::GameObject> EntryEnemy(const Obj<TavroEngine::Transform>& parent, eItemKind kind, int32_t posX,
                                            bool group, int32_t delay, std::span<const int32_t> target) override;
    void UpdateEnemy(float px, float pz) override;
    int32_t TraceEai() const override { return int32_t(m_State); }
    void CheckDead();
    void SetDead(eCauseOfDeath deadType);

protected:
    // Loads the type and takes its id (T::kEnemyId).
    explicit cChaseEnemyBeastOf(const Obj<TavroEngine::GameObject>& obj);
    void ExecDamage(int64_t damageValue, int32_t flag) override;

private:
    void UpdateA();
    void Leave();
    void Direction(float x, float y);
    // The type's sound `what` ("arrive", "footstep_loop", "erase"), by T::kSoundName.
    static std::string Sound(const char* what);
    void Play(const char* path, const Obj<TavroEngine::GameObject>& at, bool loop);
    void SpawnAt(const Obj<TavroEngine::GameObject>& org);
    bool Killable() const;
    bool InKillableRun() const;
    bool KilledBy(std::vector<Obj<TavroEngine::GameObject>>& list, eCauseOfDeath cause);
};

} // namespace Tovrin1::Chase
