#pragma once

// Enemy type 011, the flying one-eyed searchlight: its behaviour (mbChaseEnemy011) hovers facing the player, turns
// aside, sweeps its searchlight across 180 degrees, flashes its eye when the beam crosses the player, fires its laser
// (the type's attack) and leaves; this class enters it with the hover time, the sweep's speed and time and the leaving
// speed from the entry (the tuning rows), follows its position, takes hits and dies. Only kind ENEMY_011_01 (five
// target values) attacks; its other kinds are refused before anything is made, a kind of another type stands
// unconfigured. On the searchlights' design
// (cChaseEnemySearchlight.h). Main thread only.

#include "game/chase/enemy/types/cChaseEnemySearchlight.h"
#include "game/chase/enemybehaviours/mbChaseEnemy011.h"

namespace Tovrin1::Chase {

class cChaseEnemy011 : public cChaseEnemySearchlightOf<cChaseEnemy011, mbChaseEnemy011> {
    TAVRO_SCRIPT_CLASS(cChaseEnemy011, cChaseEnemy)
public:
    // ---- the type's row of the design ----
    static constexpr std::array<eItemKind, 3> kDeclinedKinds = {eItemKind::ENEMY_011_02, eItemKind::ENEMY_011_03,
                                                                eItemKind::ENEMY_011_04};
    static constexpr std::array<cChaseEnemyKindRow, 1> kKinds = {{{eItemKind::ENEMY_011_01, 5}}};
    using Tuning = cChaseEnemyTuningRow<mbChaseEnemy011>;
    static constexpr std::array<Tuning, 4> kTuning = {{{&mbChaseEnemy011::ATK01_WAIT1, 1, 0.01f, 0.01f},
                                                       {&mbChaseEnemy011::ATK01_SEARCH_SPD, 2, 0.02f, 0.02f},
                                                       {&mbChaseEnemy011::ATK01_SEARCH_TIME, 3, 0.01f, 0.01f},
                                                       {&mbChaseEnemy011::ATK01_MOVE_SPD2, 4, 1.0f, 1.0f}}};
    static constexpr const char* kEnemyPrefab = "Enemy/enemy011.prefab";
    static constexpr const char* kObjectName = "enemy011_01";
    static constexpr eStageParamKind kDefense = eStageParamKind::ENEMY_011_DEFENSE;
    static constexpr eStageParamKind kParticle = eStageParamKind::ENEMY_011_PARTICLE;
    static constexpr Model::eChaseEnemy kChaseEnemy = Model::eChaseEnemy::z004001;

    explicit cChaseEnemy011(const Obj<TavroEngine::GameObject>& obj);
    static void preload();
    static void unload();
};

} // namespace Tovrin1::Chase
