#pragma once

// Enemy type 026, the provoking bike rider: its behaviour (mbChaseEnemy026) rides along the course, keeps station near
// the player and steers away when it comes close, then drains the player's energy in timed bursts during its provoke;
// this class enters it with the speeds, waits and the energy per steal from the entry (kind 02 rides the other way),
// follows its position, takes hits and dies. Kinds 03 and 04 are refused before anything is made (a
// kind of another type stands without a pattern). On the bike
// riders' design (cChaseEnemyBiker.h). Main thread only.

#include "game/chase/enemy/types/cChaseEnemyBiker.h"
#include "game/chase/enemybehaviours/mbChaseEnemy026.h"

#include <string>

namespace Tovrin1::Chase {

class cChaseEnemy026 : public cChaseEnemyBikerOf<cChaseEnemy026, mbChaseEnemy026> {
    TAVRO_SCRIPT_CLASS(cChaseEnemy026, cChaseEnemy)
public:
    enum eEAI : int32_t { EAI_NONE = 0, EAI_FALL, EAI_DEAD, EAI_KILL, EAI_01_RUN };

    // ---- the type's row of the frame ----
    static constexpr std::array<cChaseEnemyKindRow, 2> kKinds = {
        {{eItemKind::ENEMY_026_01, 7}, {eItemKind::ENEMY_026_02, 7}}};
    // A kind of another type still makes the prefab and runs the common tail, without the kind's step.
    static constexpr bool kForeignKindEnters = true;
    static constexpr std::array<eItemKind, 2> kDeclinedKinds = {eItemKind::ENEMY_026_03, eItemKind::ENEMY_026_04};
    static constexpr const char* kNum = "026";
    static constexpr const char* kEnemyPrefab = "Enemy/enemy026.prefab";
    static inline const std::string EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne010_003/";
    static constexpr eStageParamKind kDefense = eStageParamKind::ENEMY_026_DEFENSE;
    static constexpr eStageParamKind kParticle = eStageParamKind::ENEMY_026_PARTICLE;
    static constexpr Model::eChaseEnemy kChaseEnemy = Model::eChaseEnemy::z010001;

    explicit cChaseEnemy026(const Obj<TavroEngine::GameObject>& obj);
    static void preload();
    static void unload();

    void SetupKind(const cChaseEnemyKindRow& row, int32_t posX, std::span<const int32_t> target);
    bool DamageMotion() const;
    float get_POS_Z_LIMIT() const { return m_Beh->POS_Z_LIMIT; }
};

} // namespace Tovrin1::Chase
