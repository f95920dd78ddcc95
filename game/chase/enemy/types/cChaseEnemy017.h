#pragma once

// Enemy type 017, the slasher robot: its behaviour (mbChaseEnemy017) runs the attack (up the course, a sway from
// side to side, the rolling attack, away); this class turns the entry into the run's tuning, lets it fall over a
// gap, chooses the damage and death motions by the player's side and cleans up. Kinds 01 and 02 are placed by the
// course data (seven target values); 03 and 04 start at the behaviour's ATK03_POS_Z0 and take distance and sway
// time from one value (thousands and the rest), swaying first to the right (03) or the left (04). Every entry runs
// as kind 01, a kind of another type too (it stands without a pattern). On the common frame (cChaseEnemyFrame.h).
// Main thread only.

#include "engine/script/api/Quaternion.h"
#include "game/chase/enemy/cChaseEnemyFrame.h"
#include "game/chase/enemybehaviours/mbChaseEnemy017.h"

#include <array>

namespace Tovrin1::Chase {

class cChaseEnemy017 : public cChaseEnemyFrameOf<cChaseEnemy017, mbChaseEnemy017> {
    TAVRO_SCRIPT_CLASS(cChaseEnemy017, cChaseEnemy)
public:
    enum eEAI : int32_t { EAI_NONE = 0, EAI_FALL, EAI_DEAD, EAI_KILL, EAI_01_RUN };
    static constexpr int32_t EAI_FIRST = EAI_01_RUN;
    static constexpr int32_t TURN_MASK = 100;
    static inline const std::string EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne006_001/";

    // ---- the type's row of the frame ----
    static constexpr std::array<cChaseEnemyKindRow, 4> kKinds = {{{eItemKind::ENEMY_017_01, 7},
                                                                  {eItemKind::ENEMY_017_02, 7},
                                                                  {eItemKind::ENEMY_017_03, 1},
                                                                  {eItemKind::ENEMY_017_04, 1}}};
    // A kind of another type still makes the prefab and runs the common tail, without the kind's step.
    static constexpr bool kForeignKindEnters = true;
    static constexpr const char* kEnemyPrefab = "Enemy/enemy017.prefab";
    static constexpr const char* kOutEffect =
        "Effect/Enemy/Boss/Common000/Eff_Fade_00/Eff_RobotEnemyFadeOut_M_00.prefab";
    static constexpr eStageParamKind kDefense = eStageParamKind::ENEMY_017_DEFENSE;
    static constexpr eStageParamKind kParticle = eStageParamKind::ENEMY_017_PARTICLE;
    static constexpr Model::eChaseEnemy kChaseEnemy = Model::eChaseEnemy::z006001;
    static constexpr bool kEntryFloorTest = true;
    static constexpr float kEntryFloor = 10.0f;
    static constexpr eEnemyLaneRule kLaneRule = eEnemyLaneRule::LastDigits;
    static constexpr const char* kHips = "Hips";
    static constexpr float kHipsOffsetY = 0;
    static constexpr float kBodyRadius = 0.6f;
    static constexpr float kBodyHeight = 0.65f;
    static constexpr int32_t kBodyLayer = 18;
    static constexpr bool kShadowNode = false;
    static constexpr bool kEmitterHips = false;
    static constexpr bool kLinkBehaviour = true;
    static constexpr bool kBehPosition = true;
    static constexpr bool kUpdateAge = false;
    static constexpr bool kCheckDeadFirst = false;
    static constexpr bool kCheckDeadInUpdate = true;
    static constexpr bool kFreezeTest = true;
    static constexpr bool kCopyBehPos = true;
    static constexpr bool kFallMovesY = true;

    static inline Obj<TavroEngine::GameObject> m_DrillAttack_00Org;
    static inline Obj<TavroEngine::GameObject> m_TyphoonAttack_00Org;

    // Declared by the type and not used by its operations.
    std::string ATK_TURN_END;
    Obj<TavroEngine::GameObject> m_AttackObj;
    Obj<TavroEngine::AudioSource> m_AttackAudio;
    TavroEngine::Quaternion m_Quat1;
    TavroEngine::Quaternion m_Quat2;
    float m_interTimeMax = 0;
    float m_interTime = 0;
    float m_MoveZ = 0;

    // The behaviour's values the type offers (the damage motions are the behaviour's "...1" names).
    TAVRO_ENEMY_PROPERTY(STATE_DEATH_RIGHT)
    TAVRO_ENEMY_PROPERTY(STATE_DEATH_LEFT)
    TAVRO_ENEMY_PROPERTY_OF(STATE_DAMAGE_RIGHT, STATE_DAMAGE_RIGHT1)
    TAVRO_ENEMY_PROPERTY_OF(STATE_DAMAGE_LEFT, STATE_DAMAGE_LEFT1)
    TAVRO_ENEMY_PROPERTY(STATE_ATTACK001_RIGHT)
    TAVRO_ENEMY_PROPERTY(STATE_ATTACK001_LEFT)
    TAVRO_ENEMY_PROPERTY(STATE_ATTACK002_RIGHT)
    TAVRO_ENEMY_PROPERTY(STATE_ATTACK002_LEFT)
    TAVRO_ENEMY_PROPERTY(STATE_RIGHT_ROTATION)
    TAVRO_ENEMY_PROPERTY(STATE_RIGHT_ROTATION_SW)
    TAVRO_ENEMY_PROPERTY(STATE_LEFT_ROTATION)
    TAVRO_ENEMY_PROPERTY(STATE_LEFT_ROTATION_SW)
    TAVRO_ENEMY_PROPERTY(STATE_ATTACK003)
    TAVRO_ENEMY_PROPERTY(LOCKOFF_POS_Z)
    TAVRO_ENEMY_PROPERTY(ATK01_DECELERATION)
    TAVRO_ENEMY_PROPERTY(DEAD_MOVE_SPD)
    TAVRO_ENEMY_PROPERTY(ATK03_POS_Z0)
    TAVRO_ENEMY_PROPERTY(ATK03_MOVE_SPD1)
    TAVRO_ENEMY_PROPERTY(ATK03_MOVE_SPD2)
    TAVRO_ENEMY_PROPERTY(ATK03_POS_ZA)
    TAVRO_ENEMY_PROPERTY(ATK03_MOVE_SPDX)
    TAVRO_ENEMY_PROPERTY(ATK04_POS_Z0)
    TAVRO_ENEMY_PROPERTY(POS_Z_LIMIT)

    explicit cChaseEnemy017(const Obj<TavroEngine::GameObject>& obj);
    static void preload();
    static void unload();

    // ---- where the type differs from the frame ----
    void SetupKind(const cChaseEnemyKindRow& row, int32_t posX, std::span<const int32_t> target);
    System::String ObjectName(eItemKind kind);
    void StepKind(float dt);
    void DamageReaction();
    void DeathFlag();
    void DeathSide();
    // A kind of another type: the lane from posX and, as every entry, kind 01's run.
    void ForeignKindLane(int32_t posX) { ForeignKindLaneOfRule(posX); }
    // A kind of another type enters as kind 01, named so from the common tail on.
    void ForeignKindHead() { m_Kind = eItemKind::ENEMY_017_01; }
    // The kind-01 direction's sign from target[3] (an angle: below 0 or from 180 on, to the left).
    static float DirectionSign(int32_t angle) { return angle < 0 || angle >= 180 ? -1.0f : 1.0f; }
};

} // namespace Tovrin1::Chase
