#pragma once

// Enemy type 012, the second flying searchlight: its behaviour (mbChaseEnemy012) hovers facing the player, sweeps
// its searchlight, flashes its eye when the beam crosses the player, then swings its laser (the type's attack) back
// towards the player and leaves; this class enters it with the hover time, the sweep's speed and time, the laser's
// swing speed and time and the leaving speed from the entry (the tuning rows), follows its position, takes hits and
// dies. Only kind ENEMY_012_01 (seven target values) attacks; its other kinds and a short list are refused before
// anything is made, a kind of another type stands unconfigured.
// On the searchlights' design (cChaseEnemySearchlight.h). Main thread only.

#include "game/chase/enemy/types/cChaseEnemySearchlight.h"
#include "game/chase/enemybehaviours/mbChaseEnemy012.h"

namespace Tovrin1::Chase {

class cChaseEnemy012 : public cChaseEnemySearchlightOf<cChaseEnemy012, mbChaseEnemy012> {
    TAVRO_SCRIPT_CLASS(cChaseEnemy012, cChaseEnemy)
public:
    // ---- the type's row of the design ----
    static constexpr std::array<eItemKind, 3> kDeclinedKinds = {eItemKind::ENEMY_012_02, eItemKind::ENEMY_012_03,
                                                                eItemKind::ENEMY_012_04};
    static constexpr std::array<cChaseEnemyKindRow, 1> kKinds = {{{eItemKind::ENEMY_012_01, 7}}};
    using Tuning = cChaseEnemyTuningRow<mbChaseEnemy012>;
    static constexpr std::array<Tuning, 6> kTuning = {{{&mbChaseEnemy012::ATK01_WAIT1, 1, 0.01f, 0.01f},
                                                       {&mbChaseEnemy012::ATK01_SEARCH_SPD, 2, 0.02f, 0.02f},
                                                       {&mbChaseEnemy012::ATK01_SEARCH_TIME, 3, 0.01f, 0.01f},
                                                       {&mbChaseEnemy012::ATK01_LASER_SPD, 4, 0.1f, 0.1f},
                                                       {&mbChaseEnemy012::ATK01_LASER_TIME, 5, 0.01f, 0.01f},
                                                       {&mbChaseEnemy012::ATK01_MOVE_SPD2, 6, 1.0f, 1.0f}}};
    static constexpr const char* kEnemyPrefab = "Enemy/enemy012.prefab";
    static constexpr const char* kObjectName = "enemy012_01";
    static constexpr eStageParamKind kDefense = eStageParamKind::ENEMY_012_DEFENSE;
    static constexpr eStageParamKind kParticle = eStageParamKind::ENEMY_012_PARTICLE;
    static constexpr Model::eChaseEnemy kChaseEnemy = Model::eChaseEnemy::z004002;

    explicit cChaseEnemy012(const Obj<TavroEngine::GameObject>& obj);
    static void preload();
    static void unload();
};

} // namespace Tovrin1::Chase
