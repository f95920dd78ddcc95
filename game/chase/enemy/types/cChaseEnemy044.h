#pragma once

// Enemy type 044, the rushing bike rider: its behaviour (mbChaseEnemy044) closes to the player, weaves, dashes ahead
// and rushes back through the player's lane; this class enters kind ENEMY_044_01 with its speeds, weave time, dash
// length and rush speed from seven target values, follows its position, takes hits (the damage side only until the
// rush's turn), dies with the death side by its lane and fades out white once when the race closes. Kinds 02 to 04
// are refused. On the bike riders' design (cChaseEnemyBiker.h). Main thread only.

#include "game/chase/enemy/types/cChaseEnemyBiker.h"
#include "game/chase/enemybehaviours/mbChaseEnemy044.h"

namespace Tovrin1::Chase {

class cChaseEnemy044 : public cChaseEnemyBikerOf<cChaseEnemy044, mbChaseEnemy044> {
    TAVRO_SCRIPT_CLASS(cChaseEnemy044, cChaseEnemy)
public:
    enum eEAI : int32_t { EAI_NONE = 0, EAI_FALL, EAI_DEAD, EAI_KILL, EAI_01_RUN };
    static inline const std::string EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne010_001/";
    static inline const std::string COMPATH = "Assets/ABResources/Chase/Effect/Enemy/Boss/Common000/";

    // ---- the type's row of the frame ----
    static constexpr std::array<cChaseEnemyKindRow, 1> kKinds = {{{eItemKind::ENEMY_044_01, 7}}};
    static constexpr const char* kNum = "044";
    static constexpr const char* kEnemyPrefab = "Enemy/enemy044.prefab";
    static constexpr eStageParamKind kDefense = eStageParamKind::ENEMY_044_DEFENSE;
    static constexpr eStageParamKind kParticle = eStageParamKind::ENEMY_044_PARTICLE;
    static constexpr Model::eChaseEnemy kChaseEnemy = Model::eChaseEnemy::z010003;

    Obj<TavroEngine::GameObject> m_ScaleObj;
    Obj<TavroEngine::GameObject> m_HipsObj;

    explicit cChaseEnemy044(const Obj<TavroEngine::GameObject>& obj);
    static void preload();
    static void unload();

    void SetupKind(const cChaseEnemyKindRow& row, int32_t posX, std::span<const int32_t> target);
    void EntryTail(int32_t delay);
    bool DamageMotion() const { return m_Beh->m_damageMotionEnable; }
    float get_POS_Z_LIMIT() const { return m_Beh->POS_Z_LIMIT; }
};

} // namespace Tovrin1::Chase
