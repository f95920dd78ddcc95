#pragma once

// Enemy type 022, the warping caster: its behaviour (mbChaseEnemy022) fades it in, warps it to the other side of the
// course, casts and fires one magic bullet (cChaseBulletE0222) and vanishes; this class enters it with the wait, the
// warp count and the bullet's speed and size from the entry (the tuning rows below), follows its position, takes
// hits and dies. Only kind ENEMY_022_01 (five target values) runs: 02 to 04 are refused, and a kind of another
// type stands without a pattern. On the common frame, as a type its behaviour drives (cChaseEnemyFollower.h).
// Main thread only.

#include "game/chase/enemy/cChaseEnemyFollower.h"
#include "game/chase/enemybehaviours/mbChaseEnemy022.h"

#include <string>

namespace Tovrin1::Chase {

class cChaseEnemy022 : public cChaseEnemyFollowerOf<cChaseEnemy022, mbChaseEnemy022> {
    TAVRO_SCRIPT_CLASS(cChaseEnemy022, cChaseEnemy)
public:
    enum eEAI : int32_t { EAI_NONE = 0, EAI_FALL, EAI_DEAD, EAI_KILL, EAI_01_RUN };

    // ---- the type's row of the frame ----
    static constexpr std::array<cChaseEnemyKindRow, 1> kKinds = {{{eItemKind::ENEMY_022_01, 5}}};
    // A kind of another type still makes the prefab and runs the common tail, without the kind's step.
    static constexpr bool kForeignKindEnters = true;
    static constexpr std::array<eItemKind, 3> kDeclinedKinds = {eItemKind::ENEMY_022_02, eItemKind::ENEMY_022_03,
                                                                eItemKind::ENEMY_022_04};
    using Tuning = cChaseEnemyTuningRow<mbChaseEnemy022>;
    static constexpr std::array<Tuning, 4> kTuning = {{{&mbChaseEnemy022::ATK01_WAIT1, 1, 0.01f, 0.01f},
                                                       {&mbChaseEnemy022::ATK01_WARP_NUM, 2, 1.0f, 1.0f},
                                                       {&mbChaseEnemy022::ATK01_BULLET_SPEED, 3, 1.0f, 1.0f},
                                                       {&mbChaseEnemy022::ATK01_BULLET_SCALE, 4, 0.1f, 0.1f}}};
    static constexpr const char* kEnemyPrefab = "Enemy/enemy022.prefab";
    static inline const std::string EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne008_001/";
    static constexpr const char* kOutEffect =
        "Effect/Enemy/Boss/Common000/Eff_Fade_00/Eff_AnimalEnemyFadeOut_M_00.prefab";
    static constexpr eStageParamKind kDefense = eStageParamKind::ENEMY_022_DEFENSE;
    static constexpr eStageParamKind kParticle = eStageParamKind::ENEMY_022_PARTICLE;
    static constexpr Model::eChaseEnemy kChaseEnemy = Model::eChaseEnemy::z008001;

    explicit cChaseEnemy022(const Obj<TavroEngine::GameObject>& obj);
    static void preload();
    static void unload();

    void SetupKind(const cChaseEnemyKindRow& row, int32_t posX, std::span<const int32_t> target);
    System::String ObjectName(eItemKind) { return System::String(u"enemy022_01"); }
};

} // namespace Tovrin1::Chase
