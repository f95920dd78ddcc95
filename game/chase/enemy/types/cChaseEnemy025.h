#pragma once

// Enemy type 025, the shielded rider, twin of 024: its behaviour (mbChaseEnemy025) flies the shield blow (kind 01),
// the side attack (02) or one of the two swarms beside the boss (03, 04); this class enters it with the kind's
// tuning, keeps the tyres turning, follows its position, takes hits and dies. Where it differs from 024: it checks
// for its death after the frame's own update, its kind 01 keeps the life of 1000 s, a fence hit stays in the
// stage's list and a gimmick it passes does not kill it. Kind 05 is refused, and the swarm kinds without a boss.
// On the riders' design (cChaseEnemyRider.h). Main thread only.

#include "game/chase/enemy/types/cChaseEnemyRider.h"
#include "game/chase/enemybehaviours/mbChaseEnemyRiders.h"

namespace Tovrin1::Chase {

class cChaseEnemy025 : public cChaseEnemyRiderOf<cChaseEnemy025, mbChaseEnemy025> {
    TAVRO_SCRIPT_CLASS(cChaseEnemy025, cChaseEnemy)
public:
    enum eEAI : int32_t { EAI_NONE = 0, EAI_FALL, EAI_DEAD, EAI_KILL, EAI_01_RUN };

    // ---- the type's row of the frame ----
    static constexpr std::array<cChaseEnemyKindRow, 4> kKinds = {{{eItemKind::ENEMY_025_01, 7},
                                                                  {eItemKind::ENEMY_025_02, 8},
                                                                  {eItemKind::ENEMY_025_03, 3},
                                                                  {eItemKind::ENEMY_025_04, 3}}};
    // The swarms strike beside the boss and steer by it.
    static constexpr std::array<eItemKind, 2> kSwarmKinds = {eItemKind::ENEMY_025_03, eItemKind::ENEMY_025_04};
    static constexpr eItemKind kLifeKind = eItemKind::ENEMY_025_01;
    static constexpr const char* kEnemyPrefab = "Enemy/enemy025.prefab";
    static constexpr eStageParamKind kDefense = eStageParamKind::ENEMY_025_DEFENSE;
    static constexpr eStageParamKind kParticle = eStageParamKind::ENEMY_025_PARTICLE;
    static constexpr Model::eChaseEnemy kChaseEnemy = Model::eChaseEnemy::z009002;
    static constexpr bool kEntryFloorTest = false;
    static constexpr float kEntryFloor = 0;
    static constexpr eEnemyLaneRule kLaneRule = eEnemyLaneRule::Offset2;
    static constexpr bool kLinkBehaviour = true;
    static constexpr bool kCheckDeadFirst = false;
    static constexpr bool kRemoveFenceHit = false;
    static constexpr bool kGimmickKills = false;

    explicit cChaseEnemy025(const Obj<TavroEngine::GameObject>& obj);
    static void preload();
    static void unload();

    void SetupKind(const cChaseEnemyKindRow& row, int32_t posX, std::span<const int32_t> target);
};

} // namespace Tovrin1::Chase
