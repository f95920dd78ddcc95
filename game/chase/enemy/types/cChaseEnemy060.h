#pragma once

// Enemy type 060, the acid hoverer: its behaviour (mbChaseEnemy060) runs both attacks; this class enters kind 01
// (the rush: depth, hover time, the number of side moves (unscaled), rush speed, exit hover time) and kind 02 (the
// acid: depth, approach speed, kept distance, circling time, charge time, acid speed, exit hover time, poison rate,
// time, interval and damage (1 below 1)). Kinds 03 and 04 are refused. On the flyers' shape (cChaseEnemyFlyer.h).
// Main thread only.

#include "game/chase/enemy/types/cChaseEnemyFlyer.h"
#include "game/chase/enemybehaviours/mbChaseEnemy060.h"

#include <array>

namespace Tovrin1::Chase {

class cChaseEnemy060 : public cChaseEnemyFlyerOf<cChaseEnemy060, mbChaseEnemy060> {
    TAVRO_SCRIPT_CLASS(cChaseEnemy060, cChaseEnemy)
public:
    static inline const std::string EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne015_001/";

    // ---- the type's row of the frame ----
    static constexpr std::array<cChaseEnemyKindRow, 2> kKinds = {
        {{eItemKind::ENEMY_060_01, 5}, {eItemKind::ENEMY_060_02, 11}}};
    static constexpr std::array<eItemKind, 2> kDeclinedKinds = {eItemKind::ENEMY_060_03, eItemKind::ENEMY_060_04};
    static constexpr const char* kEnemyPrefab = "Enemy/enemy060.prefab";
    static constexpr const char* kOutEffect =
        "Effect/Enemy/Boss/Common000/Eff_Fade_00/Eff_AnimalEnemyFadeOut_S_00.prefab";
    static constexpr eStageParamKind kDefense = eStageParamKind::ENEMY_060_DEFENSE;
    static constexpr eStageParamKind kParticle = eStageParamKind::ENEMY_060_PARTICLE;
    static constexpr Model::eChaseEnemy kChaseEnemy = Model::eChaseEnemy::z015001;

    explicit cChaseEnemy060(const Obj<TavroEngine::GameObject>& obj);
    static void preload();
    static void unload();

    void SetupKind(const cChaseEnemyKindRow& row, int32_t posX, std::span<const int32_t> target);
    System::String ObjectName(eItemKind kind) {
        return System::String(kind == eItemKind::ENEMY_060_02 ? u"enemy060_02" : u"enemy060_01");
    }
};

} // namespace Tovrin1::Chase
