#pragma once

// Enemy type 023, the warping fire and ice caster: its behaviour (mbChaseEnemy023) warps it and casts a fire bullet
// (kind ENEMY_023_01) or the falling ice (ENEMY_023_02); this class enters it with the wait, the warp count and the
// spell's speed and size from the entry (one tuning row set per kind), follows its position, takes hits and dies,
// and loads the type's projectile classes. Kinds 03 and 04 are refused before anything is made (a
// kind of another type stands without a pattern). On the common
// frame, as a type its behaviour drives (cChaseEnemyFollower.h). Main thread only.

#include "game/chase/enemy/cChaseEnemyFollower.h"
#include "game/chase/enemybehaviours/mbChaseEnemy023.h"

#include <string>

namespace Tovrin1::Chase {

class cChaseEnemy023 : public cChaseEnemyFollowerOf<cChaseEnemy023, mbChaseEnemy023> {
    TAVRO_SCRIPT_CLASS(cChaseEnemy023, cChaseEnemy)
public:
    enum eEAI : int32_t { EAI_NONE = 0, EAI_FALL, EAI_DEAD, EAI_KILL, EAI_01_RUN };

    // ---- the type's row of the frame ----
    static constexpr std::array<cChaseEnemyKindRow, 2> kKinds = {
        {{eItemKind::ENEMY_023_01, 5}, {eItemKind::ENEMY_023_02, 5}}};
    // A kind of another type still makes the prefab and runs the common tail, without the kind's step.
    static constexpr bool kForeignKindEnters = true;
    static constexpr std::array<eItemKind, 2> kDeclinedKinds = {eItemKind::ENEMY_023_03, eItemKind::ENEMY_023_04};
    using Tuning = cChaseEnemyTuningRow<mbChaseEnemy023>;
    static constexpr std::array<Tuning, 4> kTuning01 = {{{&mbChaseEnemy023::ATK01_WAIT1, 1, 0.01f, 0.01f},
                                                         {&mbChaseEnemy023::ATK01_WARP_NUM, 2, 1.0f, 1.0f},
                                                         {&mbChaseEnemy023::ATK01_BULLET_SPEED, 3, 1.0f, 1.0f},
                                                         {&mbChaseEnemy023::ATK01_BULLET_SCALE, 4, 0.1f, 0.1f}}};
    static constexpr std::array<Tuning, 4> kTuning02 = {{{&mbChaseEnemy023::ATK02_WAIT1, 1, 0.01f, 0.01f},
                                                         {&mbChaseEnemy023::ATK02_WARP_NUM, 2, 1.0f, 1.0f},
                                                         {&mbChaseEnemy023::ATK02_BULLET_SPEED, 3, 1.0f, 1.0f},
                                                         {&mbChaseEnemy023::ATK02_BULLET_SCALE, 4, 0.025f, 0.025f}}};
    static constexpr const char* kEnemyPrefab = "Enemy/enemy023.prefab";
    static inline const std::string EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne008_002/";
    static constexpr const char* kOutEffect =
        "Effect/Enemy/Boss/Common000/Eff_Fade_00/Eff_AnimalEnemyFadeOut_M_00.prefab";
    static constexpr eStageParamKind kDefense = eStageParamKind::ENEMY_023_DEFENSE;
    static constexpr eStageParamKind kParticle = eStageParamKind::ENEMY_023_PARTICLE;
    static constexpr Model::eChaseEnemy kChaseEnemy = Model::eChaseEnemy::z008002;

    explicit cChaseEnemy023(const Obj<TavroEngine::GameObject>& obj);
    static void preload();
    static void unload();
    // The behaviour reads the control node's parent orientation once before it turns the model.
    Obj<TavroEngine::Transform> GetControlTransform() const;

    void SetupKind(const cChaseEnemyKindRow& row, int32_t posX, std::span<const int32_t> target);
    System::String ObjectName(eItemKind kind) {
        return System::String(kind == eItemKind::ENEMY_023_02 ? u"enemy023_02" : u"enemy023_01");
    }
};

} // namespace Tovrin1::Chase
