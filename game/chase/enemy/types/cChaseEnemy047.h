#pragma once

// Enemy type 047, the rushing ice caster, 046's twin: its behaviour (mbChaseEnemy047) rushes with its claw (kind 01)
// or drops a block of ice on the player's place (02); this class enters it as 046 (the caster shape,
// cChaseEnemyCasterBeast.h: seven target values for the rush, eight for the cast, the cast's ice wait, speed and
// scale in their places), hangs the signal under every "Head", fades the whole model with the body and fades out
// through its behaviour at death. Kinds 03 and 04 are refused. Main thread only.

#include "game/chase/enemy/types/cChaseEnemyCasterBeast.h"
#include "game/chase/enemybehaviours/mbChaseEnemy047.h"

namespace Tovrin1::Chase {

class cChaseEnemy047 : public cChaseEnemyCasterBeastOf<cChaseEnemy047, mbChaseEnemy047> {
    TAVRO_SCRIPT_CLASS(cChaseEnemy047, cChaseEnemy)
public:
    static inline const std::string EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne011_003/";

    // ---- the type's row of the frame ----
    static constexpr std::array<cChaseEnemyKindRow, 2> kKinds = {
        {{eItemKind::ENEMY_047_01, 7}, {eItemKind::ENEMY_047_02, 8}}};
    using Tuning = cChaseEnemyTuningRow<mbChaseEnemy047>;
    static constexpr std::array<Tuning, 5> kTuning01 = {{{&mbChaseEnemy047::ATK01_WAIT1, 2, 0.01f, 0.01f},
                                                         {&mbChaseEnemy047::ATK01_MOVE_SPD1, 3, 0.05f, 0.05f},
                                                         {&mbChaseEnemy047::ATK01_ATTACK_Z, 4, 0.1f, 0.1f},
                                                         {&mbChaseEnemy047::ATK01_MOVE_SPD2, 5, 0.2f, 0.2f},
                                                         {&mbChaseEnemy047::ATK01_POS_LEN, 6, 0.1f, 0.1f}}};
    static constexpr std::array<Tuning, 5> kTuning02 = {{{&mbChaseEnemy047::ATK02_WAIT2, 2, 0.01f, 0.01f},
                                                         {&mbChaseEnemy047::ATK02_MOVE_SPD2, 3, 1.0f, 1.0f},
                                                         {&mbChaseEnemy047::ATK02_BULLET_SPD, 5, 1.0f, 1.0f},
                                                         {&mbChaseEnemy047::ATK02_BULLET_SCALE, 6, 0.1f, 0.1f},
                                                         {&mbChaseEnemy047::ATK02_WAIT3, 7, 0.01f, 0.01f}}};
    static constexpr const char* kEnemyPrefab = "Enemy/enemy047.prefab";
    // The fade-out at death is the behaviour's own effect.
    static constexpr const char* kOutEffect = nullptr;
    static constexpr eStageParamKind kDefense = eStageParamKind::ENEMY_047_DEFENSE;
    static constexpr eStageParamKind kParticle = eStageParamKind::ENEMY_047_PARTICLE;
    static constexpr Model::eChaseEnemy kChaseEnemy = Model::eChaseEnemy::z011003;

    explicit cChaseEnemy047(const Obj<TavroEngine::GameObject>& obj);
    static void preload();
    static void unload();

    void SetupKind(const cChaseEnemyKindRow& row, int32_t posX, std::span<const int32_t> target);
    System::String ObjectName(eItemKind kind) {
        return System::String(kind == eItemKind::ENEMY_047_02 ? u"enemy047_02" : u"enemy047_01");
    }
    void DeathFlag();
    // The body's fade, then every fade of the whole model.
    void SetFadeIn(bool val);
};

} // namespace Tovrin1::Chase
