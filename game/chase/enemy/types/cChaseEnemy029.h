#pragma once

// Enemy type 029, the winged caster: its behaviour (mbChaseEnemy029) drains the player to heal itself (kind 01) or
// casts a thunder beam (02); this class enters it with the kind's tuning (the caster shape,
// cChaseEnemyCasterBeast.h), lets quakes pass it by and fades it out with its own effect at death. Kinds 03 and 04
// are refused; a kind of another type stands without a pattern. Main thread only.

#include "engine/script/api/Quaternion.h"
#include "game/chase/enemy/types/cChaseEnemyCasterBeast.h"
#include "game/chase/enemybehaviours/mbChaseEnemy029.h"

namespace Tovrin1::Chase {

class cChaseEnemy029 : public cChaseEnemyCasterBeastOf<cChaseEnemy029, mbChaseEnemy029> {
    TAVRO_SCRIPT_CLASS(cChaseEnemy029, cChaseEnemy)
public:
    static inline const std::string EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne012_001/";

    // ---- the type's row of the frame ----
    static constexpr std::array<cChaseEnemyKindRow, 2> kKinds = {
        {{eItemKind::ENEMY_029_01, 6}, {eItemKind::ENEMY_029_02, 6}}};
    // A kind of another type still makes the prefab and runs the common tail, without the kind's step.
    static constexpr bool kForeignKindEnters = true;
    static constexpr std::array<eItemKind, 2> kDeclinedKinds = {eItemKind::ENEMY_029_03, eItemKind::ENEMY_029_04};
    using Tuning = cChaseEnemyTuningRow<mbChaseEnemy029>;
    static constexpr std::array<Tuning, 5> kTuning01 = {{{&mbChaseEnemy029::ATK01_WAIT1, 1, 0.01f, 0.01f},
                                                         {&mbChaseEnemy029::ATK01_MOVE_SPD1, 2, 0.05f, 0.05f},
                                                         {&mbChaseEnemy029::ATK01_WAIT2, 3, 0.01f, 0.01f},
                                                         {&mbChaseEnemy029::ATK01_RADIUS, 4, 0.05f, 0.05f},
                                                         {&mbChaseEnemy029::ATK01_WAIT3, 5, 0.01f, 0.01f}}};
    static constexpr std::array<Tuning, 5> kTuning02 = {{{&mbChaseEnemy029::ATK02_WAIT1, 1, 0.01f, 0.01f},
                                                         {&mbChaseEnemy029::ATK02_WAIT2, 2, 0.01f, 0.01f},
                                                         {&mbChaseEnemy029::ATK02_RANGE, 3, 0.1f, 0.1f},
                                                         {&mbChaseEnemy029::ATK02_WAIT3, 4, 0.01f, 0.01f},
                                                         {&mbChaseEnemy029::ATK02_WAIT4, 5, 0.01f, 0.01f}}};
    static constexpr const char* kEnemyPrefab = "Enemy/enemy029.prefab";
    static constexpr const char* kOutEffect =
        "Effect/Enemy/Boss/Common000/Eff_Fade_00/Eff_AnimalEnemyFadeOut_M_00.prefab";
    static constexpr eStageParamKind kDefense = eStageParamKind::ENEMY_029_DEFENSE;
    static constexpr eStageParamKind kParticle = eStageParamKind::ENEMY_029_PARTICLE;
    static constexpr Model::eChaseEnemy kChaseEnemy = Model::eChaseEnemy::z012001;

    TAVRO_ENEMY_PROPERTY(DEAD_MOVE_SPD)
    // Declared by the type and not used by it.
    TavroEngine::Quaternion m_Quat1;
    TavroEngine::Quaternion m_Quat2;
    float m_interTimeMax = 0;
    float m_interTime = 0;
    explicit cChaseEnemy029(const Obj<TavroEngine::GameObject>& obj);
    static void preload();
    static void unload();

    void SetupKind(const cChaseEnemyKindRow& row, int32_t posX, std::span<const int32_t> target);
    System::String ObjectName(eItemKind kind) {
        return System::String(kind == eItemKind::ENEMY_029_02 ? u"enemy029_02" : u"enemy029_01");
    }
};

} // namespace Tovrin1::Chase
