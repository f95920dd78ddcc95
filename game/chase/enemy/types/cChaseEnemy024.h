#pragma once

// Enemy type 024, the rider on a motorbike: its behaviour (mbChaseEnemy024) flies one of five attacks (the jump-in
// shot, the grenade drift, the two swarms beside the boss, the side attack); this class enters it with the kind's
// tuning from the entry, keeps the tyres turning, follows its position, takes hits and dies. Kind 01 lives at most
// 5 s (aged twice a frame while its machine runs). Boss 002 calls kinds 01 and 02 through the enemy factory. The
// swarm kinds 03 and 04 need a boss on the stage and are refused without one. On the riders' design
// (cChaseEnemyRider.h). Main thread only.

#include "game/chase/enemy/types/cChaseEnemyRider.h"
#include "game/chase/enemybehaviours/mbChaseEnemyRiders.h"

namespace Tovrin1::Chase {

class cChaseEnemy024 : public cChaseEnemyRiderOf<cChaseEnemy024, mbChaseEnemy024> {
    TAVRO_SCRIPT_CLASS(cChaseEnemy024, cChaseEnemy)
public:
    enum eEAI : int32_t { EAI_NONE = 0, EAI_FALL, EAI_DEAD, EAI_KILL, EAI_01_RUN };

    // ---- the type's row of the frame ----
    static constexpr std::array<cChaseEnemyKindRow, 5> kKinds = {{{eItemKind::ENEMY_024_01, 2},
                                                                  {eItemKind::ENEMY_024_02, 8},
                                                                  {eItemKind::ENEMY_024_03, 3},
                                                                  {eItemKind::ENEMY_024_04, 3},
                                                                  {eItemKind::ENEMY_024_05, 8}}};
    // The swarms strike beside the boss and steer by it.
    static constexpr std::array<eItemKind, 2> kSwarmKinds = {eItemKind::ENEMY_024_03, eItemKind::ENEMY_024_04};
    static constexpr eItemKind kLifeKind = eItemKind::ENEMY_024_01;
    static constexpr const char* kEnemyPrefab = "Enemy/enemy024.prefab";
    static constexpr eStageParamKind kDefense = eStageParamKind::ENEMY_024_DEFENSE;
    static constexpr eStageParamKind kParticle = eStageParamKind::ENEMY_024_PARTICLE;
    static constexpr Model::eChaseEnemy kChaseEnemy = Model::eChaseEnemy::z009001;
    static constexpr bool kEntryFloorTest = false;
    static constexpr float kEntryFloor = 0;
    static constexpr eEnemyLaneRule kLaneRule = eEnemyLaneRule::Offset2;
    static constexpr bool kLinkBehaviour = true;
    static constexpr bool kCheckDeadFirst = true;
    static constexpr bool kRemoveFenceHit = true;
    static constexpr bool kGimmickKills = true;

    explicit cChaseEnemy024(const Obj<TavroEngine::GameObject>& obj);
    static void preload();
    static void unload();

    void SetupKind(const cChaseEnemyKindRow& row, int32_t posX, std::span<const int32_t> target);
};

} // namespace Tovrin1::Chase
