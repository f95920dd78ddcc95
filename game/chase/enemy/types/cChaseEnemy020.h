#pragma once

// Enemy type 020, the running cactus: its behaviour (mbChaseEnemy020) runs the attack (fade in, run down the
// course, taunt over a warning area, the needle burst, a second taunt, away); this class enters it with the run's
// waits and speeds from the entry (the tuning rows below), follows the behaviour's position, takes hits (the
// behaviour's damage motion) and dies. Only kind ENEMY_020_01 (seven target values) is entered; its kinds 02 to 04
// are refused before anything is made, and a kind of another type stands without a pattern. On the common frame
// (cChaseEnemyFrame.h). Main thread only.

#include "game/chase/enemy/cChaseEnemyFollower.h"
#include "game/chase/enemybehaviours/mbChaseEnemy020.h"

#include <string>

namespace Tovrin1::Chase {

class cChaseEnemy020 : public cChaseEnemyFollowerOf<cChaseEnemy020, mbChaseEnemy020> {
    TAVRO_SCRIPT_CLASS(cChaseEnemy020, cChaseEnemy)
public:
    enum eEAI : int32_t { EAI_NONE = 0, EAI_FALL, EAI_DEAD, EAI_KILL, EAI_01_RUN };

    // ---- the type's row of the frame ----
    static constexpr std::array<cChaseEnemyKindRow, 1> kKinds = {{{eItemKind::ENEMY_020_01, 7}}};
    // A kind of another type still makes the prefab and runs the common tail, without the kind's step.
    static constexpr bool kForeignKindEnters = true;
    static constexpr std::array<eItemKind, 3> kDeclinedKinds = {eItemKind::ENEMY_020_02, eItemKind::ENEMY_020_03,
                                                                eItemKind::ENEMY_020_04};
    using Tuning = cChaseEnemyTuningRow<mbChaseEnemy020>;
    static constexpr std::array<Tuning, 5> kTuning = {{{&mbChaseEnemy020::ATK01_WAIT1, 1, 0.01f, 0.01f},
                                                       {&mbChaseEnemy020::ATK01_SPEED1, 2, 1.0f, 1.0f},
                                                       {&mbChaseEnemy020::ATK01_WAIT2, 3, 0.01f, 0.0f},
                                                       {&mbChaseEnemy020::ATK01_WAIT5, 4, 0.01f, 0.01f},
                                                       {&mbChaseEnemy020::ATK01_SPEED2, 5, 1.0f, 1.0f}}};
    static constexpr const char* kEnemyPrefab = "Enemy/enemy020.prefab";
    static inline const std::string EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne004_001/";
    static constexpr const char* kOutEffect =
        "Effect/Enemy/Boss/Common000/Eff_Fade_00/Eff_AnimalEnemyFadeOut_M_00.prefab";
    static constexpr eStageParamKind kDefense = eStageParamKind::ENEMY_020_DEFENSE;
    static constexpr eStageParamKind kParticle = eStageParamKind::ENEMY_020_PARTICLE;
    static constexpr Model::eChaseEnemy kChaseEnemy = Model::eChaseEnemy::z007001;

    TAVRO_ENEMY_PROPERTY(DEAD_MOVE_SPD)
    explicit cChaseEnemy020(const Obj<TavroEngine::GameObject>& obj);
    static void preload();
    static void unload();

    // ---- where the type differs from the frame ----
    void SetupKind(const cChaseEnemyKindRow& row, int32_t posX, std::span<const int32_t> target);
    System::String ObjectName(eItemKind) { return System::String(u"enemy020_01"); }
};

} // namespace Tovrin1::Chase
