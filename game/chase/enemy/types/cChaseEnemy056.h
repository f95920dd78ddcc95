#pragma once

// Enemy type 056, the flying rusher: its behaviour (mbChaseEnemy056) runs the attack (appearance, aimed hover,
// rush, rise and fade-out); this class enters kind 01 from four target values (depth, hover time, rush speed, exit
// hover time; no defaults). Kinds 02 to 04 are refused. On the flyers' shape (cChaseEnemyFlyer.h). Main thread
// only.

#include "game/chase/enemy/types/cChaseEnemyFlyer.h"
#include "game/chase/enemybehaviours/mbChaseEnemy056.h"

#include <array>

namespace Tovrin1::Chase {

class cChaseEnemy056 : public cChaseEnemyFlyerOf<cChaseEnemy056, mbChaseEnemy056> {
    TAVRO_SCRIPT_CLASS(cChaseEnemy056, cChaseEnemy)
public:
    static inline const std::string EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne014_001/";

    // ---- the type's row of the frame ----
    static constexpr std::array<cChaseEnemyKindRow, 1> kKinds = {{{eItemKind::ENEMY_056_01, 4}}};
    static constexpr std::array<eItemKind, 3> kDeclinedKinds = {eItemKind::ENEMY_056_02, eItemKind::ENEMY_056_03, eItemKind::ENEMY_056_04};
    static constexpr const char* kEnemyPrefab = "Enemy/enemy056.prefab";
    static constexpr const char* kOutEffect =
        "Effect/Enemy/Boss/Common000/Eff_Fade_00/Eff_AnimalEnemyFadeOut_M_00.prefab";
    static constexpr eStageParamKind kDefense = eStageParamKind::ENEMY_056_DEFENSE;
    static constexpr eStageParamKind kParticle = eStageParamKind::ENEMY_056_PARTICLE;
    static constexpr Model::eChaseEnemy kChaseEnemy = Model::eChaseEnemy::z014001;

    explicit cChaseEnemy056(const Obj<TavroEngine::GameObject>& obj);
    static void preload();
    static void unload();

    void SetupKind(const cChaseEnemyKindRow& row, int32_t posX, std::span<const int32_t> target);
    System::String ObjectName(eItemKind) { return System::String(u"enemy056_01"); }
};

} // namespace Tovrin1::Chase
