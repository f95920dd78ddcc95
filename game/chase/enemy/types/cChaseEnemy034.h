#pragma once

// Enemy type 034, the masked caster: its behaviour (mbChaseEnemy034) fades it in, lets it wait and sends it down the
// course to its depth; this class enters kind ENEMY_034_01 with the wait, warp count and bullet values of the entry
// (the tuning rows), follows its place, takes hits and dies. Kinds 02 to 04 are refused. On the frame of the types
// whose behaviour carries the whole attack (cChaseEnemyFollower.h); its death test knows fences only. Main thread
// only.

#include "engine/script/api/Quaternion.h"
#include "game/chase/enemy/cChaseEnemyFollower.h"
#include "game/chase/enemybehaviours/mbChaseEnemy034.h"

namespace Tovrin1::Chase {

class cChaseEnemy034 : public cChaseEnemyFollowerOf<cChaseEnemy034, mbChaseEnemy034> {
    TAVRO_SCRIPT_CLASS(cChaseEnemy034, cChaseEnemy)
public:
    enum eEAI : int32_t { EAI_NONE = 0, EAI_FALL, EAI_DEAD, EAI_KILL, EAI_01_RUN };
    static inline const std::string EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne008_001/";

    // ---- the type's row of the frame ----
    static constexpr std::array<cChaseEnemyKindRow, 1> kKinds = {{{eItemKind::ENEMY_034_01, 5}}};
    using Tuning = cChaseEnemyTuningRow<mbChaseEnemy034>;
    static constexpr std::array<Tuning, 4> kTuning = {{{&mbChaseEnemy034::ATK01_WAIT1, 1, 0.01f, 0.01f},
                                                       {&mbChaseEnemy034::ATK01_WARP_NUM, 2, 1.0f, 1.0f},
                                                       {&mbChaseEnemy034::ATK01_BULLET_SPEED, 3, 1.0f, 1.0f},
                                                       {&mbChaseEnemy034::ATK01_BULLET_SCALE, 4, 0.1f, 0.1f}}};
    static constexpr const char* kEnemyPrefab = "Enemy/enemy034.prefab";
    static constexpr const char* kOutEffect =
        "Effect/Enemy/Boss/Common000/Eff_Fade_00/Eff_AnimalEnemyFadeOut_M_00.prefab";
    static constexpr eStageParamKind kDefense = eStageParamKind::ENEMY_034_DEFENSE;
    static constexpr eStageParamKind kParticle = eStageParamKind::ENEMY_034_PARTICLE;
    static constexpr Model::eChaseEnemy kChaseEnemy = Model::eChaseEnemy::z008003;

    // Declared by the type and not used by it.
    TavroEngine::Quaternion m_Quat1;
    TavroEngine::Quaternion m_Quat2;
    float m_interTimeMax = 0;
    float m_interTime = 0;

    explicit cChaseEnemy034(const Obj<TavroEngine::GameObject>& obj);
    static void preload();
    static void unload();

    void SetupKind(const cChaseEnemyKindRow&, int32_t posX, std::span<const int32_t> target) {
        PlaceFromEntry(posX, target);
        ApplyTuning(kTuning, target);
    }
    System::String ObjectName(eItemKind) { return System::String(u"enemy034_01"); }
    // Fences only: this type has no gimmick death.
    void CheckDead();
};

} // namespace Tovrin1::Chase
