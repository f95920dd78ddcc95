#pragma once

// Enemy type 021, the running beast: no behaviour component; this class runs its whole movement as a state machine
// on m_State and steers its 2D mover itself. Patterns 1 to 3 come from behind (depth -10), run forward beyond depth
// 30, settle back to 20, keep pace for 3 s (1 and 2 drifting across) and fall back until removed behind -5; pattern
// 4 rises out of the road at depth 40 and runs back diagonally. Its kind table gives each kind's pattern, the depth
// that needs a floor, the start depth and the first state; other kinds are refused before anything is made. Dies by
// a fence and, unlike the description it follows, by a killing weapon hit too (an enemy at 0 hit points that cannot
// die was a fault). Made by the enemy factory by name, entered and stepped by the stage hub. Main thread only.

#include "game/chase/enemy/cChaseEnemy.h"

#include <array>

namespace TavroEngine {
class Animator;
}

namespace Tovrin1::Chase {

class cChaseEnemy021 : public cChaseEnemy {
    TAVRO_SCRIPT_CLASS(cChaseEnemy021, cChaseEnemy)
public:
    static constexpr float POS_Z_LIMIT = -10.0f;
    static constexpr const char* SE_ARRIVE = "Assets/ABResources/Sound/Se/Enemy/en_007001/se_sablewick_arrive.wav";
    static constexpr const char* SE_FOOTSTEP =
        "Assets/ABResources/Sound/Se/Enemy/en_007001/se_sablewick_footstep_loop.wav";
    static constexpr const char* SE_ERASE = "Assets/ABResources/Sound/Se/Enemy/en_007001/se_sablewick_erase.wav";
    static constexpr const char* SE_SWORD_HIT = "Assets/ABResources/Sound/Se/se_sword_hit_02.wav";

    // The type's kind table.
    struct KindRow {
        eItemKind kind;
        eAIType pattern;
        float floorDepth;
        float startZ;
        eAIState first;
    };
    static constexpr std::array<KindRow, 4> kKinds = {{
        {eItemKind::ENEMY_021_01, eAIType::AI_PATTERN1, -10.0f, -10.0f, eAIState::AI_STATE_APPEAR},
        {eItemKind::ENEMY_021_02, eAIType::AI_PATTERN2, -10.0f, -10.0f, eAIState::AI_STATE_APPEAR},
        {eItemKind::ENEMY_021_03, eAIType::AI_PATTERN3, -10.0f, -10.0f, eAIState::AI_STATE_APPEAR},
        {eItemKind::ENEMY_021_04, eAIType::AI_PATTERN4, 40.0f, 40.0f, eAIState::AI02_STATE_APPEAR},
    }};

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

    explicit cChaseEnemy021(const Obj<TavroEngine::GameObject>& obj);
    static void preload();
    static void unload();
    Obj<TavroEngine::GameObject> EntryEnemy(const Obj<TavroEngine::Transform>& parent, eItemKind kind, int32_t posX,
                                            bool group, int32_t delay, std::span<const int32_t> target) override;
    void UpdateEnemy(float px, float pz) override;
    int32_t TraceEai() const override { return int32_t(m_State); }
    void CheckDead();
    void SetDead(eCauseOfDeath deadType);

protected:
    void ExecDamage(int64_t damageValue, int32_t flag) override;

private:
    void UpdateA();
    void Leave();
    void Direction(float x, float y);
    void Play(const char* path, const Obj<TavroEngine::GameObject>& at, bool loop);
    void SpawnAt(const Obj<TavroEngine::GameObject>& org);
};

} // namespace Tovrin1::Chase
