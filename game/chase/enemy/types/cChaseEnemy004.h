#pragma once

// Enemy type 004, the flying gunship: a thin logic object on the common frame (cChaseEnemyFrame.h). Its behaviour
// (mbChaseEnemy004) flies it, lays the target marks and fires; this class enters the prefab with the run's tuning
// values from the entry, copies the behaviour's position back every frame, lets it drift away over a gap, reacts to
// hits and dies by weapon, fence or gimmick, and removes itself when the behaviour ends the run (EAI_KILL).
// Kinds ENEMY_004_01 to ENEMY_004_04, five target values each (distance, wait, speed, fire interval, shots); only
// kind 01 attacks. Made by the enemy factory by name, entered and stepped by the stage hub. Main thread only.

#include "game/chase/enemy/cChaseEnemyFrame.h"
#include "game/chase/enemybehaviours/mbChaseEnemy004.h"

#include <array>

namespace Tovrin1::Chase {

class cChaseEnemy004 : public cChaseEnemyFrameOf<cChaseEnemy004, mbChaseEnemy004> {
    TAVRO_SCRIPT_CLASS(cChaseEnemy004, cChaseEnemy)
public:
    enum eEAI : int32_t {
        EAI_NONE = 0,
        EAI_FALL,
        EAI_DEAD,
        EAI_DEAD2,
        EAI_KILL,
        EAI_01_APPEAR,
        EAI_01_RUN,
    };
    static constexpr int32_t EAI_FIRST = EAI_01_RUN;
    static constexpr float POS_Z_LIMIT = -10.0f;

    // ---- the type's row of the frame ----
    static constexpr std::array<cChaseEnemyKindRow, 4> kKinds = {{{eItemKind::ENEMY_004_01, 5},
                                                                  {eItemKind::ENEMY_004_02, 5},
                                                                  {eItemKind::ENEMY_004_03, 5},
                                                                  {eItemKind::ENEMY_004_04, 5}}};
    static constexpr const char* kEnemyPrefab = "Enemy/enemy004.prefab";
    static constexpr const char* kOutEffect =
        "Effect/Enemy/Boss/Common000/Eff_Fade_00/Eff_RobotEnemyFadeOut_M_00.prefab";
    static constexpr eStageParamKind kDefense = eStageParamKind::ENEMY_004_DEFENSE;
    static constexpr eStageParamKind kParticle = eStageParamKind::ENEMY_004_PARTICLE;
    static constexpr Model::eChaseEnemy kChaseEnemy = Model::eChaseEnemy::z002001;
    static constexpr bool kEntryFloorTest = true;
    static constexpr float kEntryFloor = 10.0f;
    static constexpr eEnemyLaneRule kLaneRule = eEnemyLaneRule::Offset2;
    static constexpr const char* kHips = "Hips";
    static constexpr float kHipsOffsetY = 0.5f;
    static constexpr float kBodyRadius = 0.7f;
    static constexpr float kBodyHeight = 1.1f;
    static constexpr int32_t kBodyLayer = 19;
    static constexpr bool kShadowNode = false;
    static constexpr bool kEmitterHips = true;
    static constexpr bool kLinkBehaviour = true;
    static constexpr bool kBehPosition = true;
    static constexpr bool kUpdateAge = false;
    static constexpr bool kCheckDeadFirst = false;
    static constexpr bool kCheckDeadInUpdate = false;
    static constexpr bool kFreezeTest = true;
    static constexpr bool kCopyBehPos = true;
    // The entry makes the prefab before it looks at the kind.
    static constexpr bool kForeignKindEnters = true;
    static constexpr bool kFallMovesY = false;

    // Loaded and released with the type; the behaviour and the projectiles show the effects.
    static inline Obj<TavroEngine::GameObject> m_Attack_00Org;
    static inline Obj<TavroEngine::GameObject> m_MuzzleFlashOrg;
    static inline Obj<TavroEngine::GameObject> m_AttackSpotOrg;

    explicit cChaseEnemy004(const Obj<TavroEngine::GameObject>& obj);
    static void preload();
    static void unload();
    void ExecDamage(int64_t damageValue, int32_t flag) override;
    // The behaviour's death coroutine fades the model out (lock-on hidden, 2D colliders off).
    void DeadFade() { SetFadeIn(false); }

    // ---- where the type differs from the frame ----
    void SetupKind(const cChaseEnemyKindRow& row, int32_t posX, std::span<const int32_t> target);
    void EntryTail(int32_t delay);
    void WallAttackReach() {
        m_WallAttackRadius = 1.0f;
        m_WallAttackLimit = 0;
    }
    float PosZLimit() const { return POS_Z_LIMIT; }
    void StepKind(float dt);
    void setDeadByGimmick();
    void SetDead(eCauseOfDeath deadType) { SetDead1(deadType); }
    void SetDead1(eCauseOfDeath deadType);
};

} // namespace Tovrin1::Chase
