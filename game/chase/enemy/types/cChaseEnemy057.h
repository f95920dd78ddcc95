#pragma once

// Enemy type 057, the thunder flyer: its behaviour (mbChaseEnemy057) runs both attacks; this class enters kind 01
// (the rush: depth, hover time, rush speed, exit hover time) and kind 02 (the thunder: depth, hover time, the
// longest wait for the player in front, range, thunder time, exit hover time). Kinds 03 and 04 are refused. On the
// flyers' shape (cChaseEnemyFlyer.h). Main thread only.

#include "game/chase/enemy/types/cChaseEnemyFlyer.h"
#include "game/chase/enemybehaviours/mbChaseEnemy057.h"

#include <array>

namespace Tovrin1::Chase {

class cChaseEnemy057 : public cChaseEnemyFlyerOf<cChaseEnemy057, mbChaseEnemy057> {
    TAVRO_SCRIPT_CLASS(cChaseEnemy057, cChaseEnemy)
public:
    static inline const std::string EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne014_002/";

    // ---- the type's row of the frame ----
    static constexpr std::array<cChaseEnemyKindRow, 2> kKinds = {
        {{eItemKind::ENEMY_057_01, 4}, {eItemKind::ENEMY_057_02, 6}}};
    static constexpr std::array<eItemKind, 2> kDeclinedKinds = {eItemKind::ENEMY_057_03, eItemKind::ENEMY_057_04};
    static constexpr const char* kEnemyPrefab = "Enemy/enemy057.prefab";
    static constexpr const char* kOutEffect =
        "Effect/Enemy/Boss/Common000/Eff_Fade_00/Eff_AnimalEnemyFadeOut_M_00.prefab";
    static constexpr eStageParamKind kDefense = eStageParamKind::ENEMY_057_DEFENSE;
    static constexpr eStageParamKind kParticle = eStageParamKind::ENEMY_057_PARTICLE;
    static constexpr Model::eChaseEnemy kChaseEnemy = Model::eChaseEnemy::z014002;

    explicit cChaseEnemy057(const Obj<TavroEngine::GameObject>& obj);
    static void preload();
    static void unload();

    void SetupKind(const cChaseEnemyKindRow& row, int32_t posX, std::span<const int32_t> target);
    System::String ObjectName(eItemKind kind) {
        return System::String(kind == eItemKind::ENEMY_057_02 ? u"enemy057_02" : u"enemy057_01");
    }
};

} // namespace Tovrin1::Chase
