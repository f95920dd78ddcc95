#pragma once

// Enemy type 064, the energy-stealing rider: no course kind is configured for it, so its entry makes nothing and
// answers null for every kind (ENEMY_064_01 included, with floor ahead or not); the type's prefab and behaviour are
// loaded all the same, and the rest of the class (damage, death without energy, the fades over the whole object,
// the closing white fade its behaviour asks for) is complete for a placement of its own. On the flyers' row
// (cChaseEnemyFlyer.h) with an empty kind table and no floor test. Main thread only.

#include "game/chase/enemy/types/cChaseEnemyFlyer.h"
#include "game/chase/enemybehaviours/mbChaseEnemy064.h"

#include <array>

namespace Tovrin1::Chase {

class cChaseEnemy064 : public cChaseEnemyFlyerOf<cChaseEnemy064, mbChaseEnemy064> {
    TAVRO_SCRIPT_CLASS(cChaseEnemy064, cChaseEnemy)
public:
    static inline const std::string EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne016_001/";

    // ---- the type's row of the frame: no kind enters ----
    static constexpr std::array<cChaseEnemyKindRow, 0> kKinds = {};
    // No kind, of this type or another, makes a body.
    static constexpr bool kForeignKindEnters = false;
    static constexpr const char* kEnemyPrefab = "Enemy/enemy064.prefab";
    static constexpr const char* kOutEffect =
        "Effect/Enemy/Boss/Common000/Eff_Fade_00/Eff_AnimalEnemyFadeOut_M_00.prefab";
    static constexpr eStageParamKind kDefense = eStageParamKind::NONE;
    static constexpr eStageParamKind kParticle = eStageParamKind::NONE;
    static constexpr Model::eChaseEnemy kChaseEnemy = Model::eChaseEnemy(64);
    // Every kind is refused with the log of a kind not of this type, floor ahead or not.
    static constexpr bool kEntryFloorTest = false;

    explicit cChaseEnemy064(const Obj<TavroEngine::GameObject>& obj);
    static void preload();
    static void unload();

    // The fades over the whole object (the base's over the body root only); the effects keep running. Without the
    // body node nothing changes, not even the marks.
    void SetFadeIn(bool val) { FadeWholeModel(val, false); }
    // The closing fade: out to white in 0.07 s, the effects stopped.
    void SetFadeWhite() { WhiteFadeWholeModel(true); }

    // ---- where the type differs from the frame ----
    void SetupKind(const cChaseEnemyKindRow&, int32_t, std::span<const int32_t>) {}
    // Its behaviour names the damage motion's switch otherwise than the flyers'.
    void DamageReaction() {
        if (m_Beh->m_motionDamageEnable)
            m_Beh->SetAnimationParameter(m_Beh->STATE_DAMAGE, true);
    }
    void DeathSide() { m_Beh->SetAnimationParameter(m_Beh->STATE_DEATH, true); }
    // The death's own motion only on a model with an animator.
    void DeathFlag() {
        if (m_Anim != nullptr)
            m_Beh->SetAnimationParameter(m_Beh->STATE_DEATH, true);
    }
    void SetDead(eCauseOfDeath deadType);
};

} // namespace Tovrin1::Chase
