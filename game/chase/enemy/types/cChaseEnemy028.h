#pragma once

// Enemy type 028, the fire beast: its behaviour (mbChaseEnemy028) passes (kind 01), claws (02) or casts a homing
// fireball (03); this class enters it with the kind's tuning (the caster shape, cChaseEnemyCasterBeast.h), hangs
// the fireball's signal point under every "Head" of the model and fades it out through its behaviour at death.
// Kind 04 is refused; a kind of another type stands without a pattern. Main thread only.

#include "engine/script/api/Quaternion.h"
#include "game/chase/enemy/types/cChaseEnemyCasterBeast.h"
#include "game/chase/enemybehaviours/mbChaseEnemy028.h"

namespace Tovrin1::Chase {

class cChaseEnemy028 : public cChaseEnemyCasterBeastOf<cChaseEnemy028, mbChaseEnemy028> {
    TAVRO_SCRIPT_CLASS(cChaseEnemy028, cChaseEnemy)
public:
    static inline const std::string EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne011_001/";

    // ---- the type's row of the frame ----
    static constexpr std::array<cChaseEnemyKindRow, 3> kKinds = {
        {{eItemKind::ENEMY_028_01, 4}, {eItemKind::ENEMY_028_02, 7}, {eItemKind::ENEMY_028_03, 7}}};
    // A kind of another type still makes the prefab and runs the common tail, without the kind's step.
    static constexpr bool kForeignKindEnters = true;
    // The knock-hit of a death stays where it happened (029's goes with the body).
    static constexpr bool kKnockHitStays = true;
    static constexpr std::array<eItemKind, 1> kDeclinedKinds = {eItemKind::ENEMY_028_04};
    using Tuning = cChaseEnemyTuningRow<mbChaseEnemy028>;
    static constexpr std::array<Tuning, 2> kTuning01 = {
        {{&mbChaseEnemy028::ATK01_WAIT2, 2, 0.01f, 0.01f}, {&mbChaseEnemy028::ATK01_MOVE_SPD2, 3, 1.0f, 1.0f}}};
    static constexpr std::array<Tuning, 5> kTuning02 = {{{&mbChaseEnemy028::ATK02_WAIT1, 2, 0.01f, 0.01f},
                                                         {&mbChaseEnemy028::ATK02_MOVE_SPD1, 3, 0.05f, 0.05f},
                                                         {&mbChaseEnemy028::ATK02_ATTACK_Z, 4, 0.1f, 0.1f},
                                                         {&mbChaseEnemy028::ATK02_MOVE_SPD2, 5, 0.2f, 0.2f},
                                                         {&mbChaseEnemy028::ATK02_POS_LEN, 6, 0.1f, 0.1f}}};
    static constexpr std::array<Tuning, 5> kTuning03 = {{{&mbChaseEnemy028::ATK03_WAIT2, 2, 0.01f, 0.01f},
                                                         {&mbChaseEnemy028::ATK03_MOVE_SPD2, 3, 1.0f, 1.0f},
                                                         {&mbChaseEnemy028::ATK03_BULLET_SPD, 4, 1.0f, 1.0f},
                                                         {&mbChaseEnemy028::ATK03_BULLET_SCALE, 5, 0.1f, 0.1f},
                                                         {&mbChaseEnemy028::ATK03_WAIT3, 6, 0.01f, 0.01f}}};
    static constexpr const char* kEnemyPrefab = "Enemy/enemy028.prefab";
    // The fade-out at death is the behaviour's own effect.
    static constexpr const char* kOutEffect = nullptr;
    static constexpr eStageParamKind kDefense = eStageParamKind::ENEMY_028_DEFENSE;
    static constexpr eStageParamKind kParticle = eStageParamKind::ENEMY_028_PARTICLE;
    static constexpr Model::eChaseEnemy kChaseEnemy = Model::eChaseEnemy::z011001;

    TAVRO_ENEMY_PROPERTY(DEAD_MOVE_SPD)
    // Declared by the type and not used by it.
    TavroEngine::Quaternion m_Quat1;
    TavroEngine::Quaternion m_Quat2;
    float m_interTimeMax = 0;
    float m_interTime = 0;
    explicit cChaseEnemy028(const Obj<TavroEngine::GameObject>& obj);
    static void preload();
    static void unload();

    void SetupKind(const cChaseEnemyKindRow& row, int32_t posX, std::span<const int32_t> target);
    System::String ObjectName(eItemKind kind);
    // The fade-out at death is the behaviour's (after the knock-hit, before the energy).
    void OutEffect();
    void ForeignKindHead();
};

} // namespace Tovrin1::Chase
