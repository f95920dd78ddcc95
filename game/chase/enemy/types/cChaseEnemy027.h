#pragma once

// Enemy type 027, the gun-firing bike rider: its behaviour (mbChaseEnemy027) rides along the course, weaves
// between the road's edges, aims at the player's quarter with its range wedge on the ground and fires a volley;
// this class enters it with the speeds, waits and the shot's cone from the entry (kind 02 rides the other way),
// follows its position, takes hits and dies. Kinds 03 and 04 are refused before anything is made (a
// kind of another type stands without a pattern). On the bike
// riders' design (cChaseEnemyBiker.h). Main thread only.

#include "game/chase/enemy/types/cChaseEnemyBiker.h"
#include "game/chase/enemybehaviours/mbChaseEnemy027.h"

namespace Tovrin1::Chase {

class cChaseEnemy027 : public cChaseEnemyBikerOf<cChaseEnemy027, mbChaseEnemy027> {
    TAVRO_SCRIPT_CLASS(cChaseEnemy027, cChaseEnemy)
public:
    enum eEAI : int32_t { EAI_NONE = 0, EAI_FALL, EAI_DEAD, EAI_KILL, EAI_01_RUN };

    // ---- the type's row of the frame ----
    static constexpr std::array<cChaseEnemyKindRow, 2> kKinds = {
        {{eItemKind::ENEMY_027_01, 9}, {eItemKind::ENEMY_027_02, 9}}};
    // A kind of another type still makes the prefab and runs the common tail, without the kind's step.
    static constexpr bool kForeignKindEnters = true;
    static constexpr std::array<eItemKind, 2> kDeclinedKinds = {eItemKind::ENEMY_027_03, eItemKind::ENEMY_027_04};
    static constexpr const char* kNum = "027";
    static inline const std::string EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne010_002/";
    static inline const std::string COMPATH = "Assets/ABResources/Chase/Effect/Enemy/Boss/Common000/";
    static constexpr const char* kEnemyPrefab = "Enemy/enemy027.prefab";
    static constexpr eStageParamKind kDefense = eStageParamKind::ENEMY_027_DEFENSE;
    static constexpr eStageParamKind kParticle = eStageParamKind::ENEMY_027_PARTICLE;
    static constexpr Model::eChaseEnemy kChaseEnemy = Model::eChaseEnemy::z010002;

    explicit cChaseEnemy027(const Obj<TavroEngine::GameObject>& obj);
    static void preload();
    static void unload();

    void SetupKind(const cChaseEnemyKindRow& row, int32_t posX, std::span<const int32_t> target);
    bool DamageMotion() const;
    float get_POS_Z_LIMIT() const { return m_Beh->POS_Z_LIMIT; }

    // The child "scale" of the control object; the hips are not looked up by this type.
    Obj<TavroEngine::GameObject> m_ScaleObj;
    Obj<TavroEngine::GameObject> m_HipsObj;
    void EntryTail(int32_t delay);
};

} // namespace Tovrin1::Chase
