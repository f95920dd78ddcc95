#pragma once

// Enemy type 064, the energy-stealing rider: no course kind is configured for it, so its entry makes nothing and
// answers null for every kind (ENEMY_064_01 included, with floor ahead or not); the type's prefab and behaviour are
// loaded all the same, and the rest of the class (damage, death without energy, the fades over the whole object,
// the closing white fade its behaviour asks for) is complete for a placement of its own. On the common frame
// (cChaseEnemyFrame.h) with an empty kind table. Main thread only.

#include "game/chase/enemy/cChaseEnemyFrame.h"
#include "game/chase/enemybehaviours/mbChaseEnemy064.h"

#include <array>

namespace Tovrin1::Chase {

class cChaseEnemy064 : public cChaseEnemyFrameOf<cChaseEnemy064, mbChaseEnemy064> {
    TAVRO_SCRIPT_CLASS(cChaseEnemy064, cChaseEnemy)
public:
    enum eEAI : int32_t { EAI_NONE = 0, EAI_FALL, EAI_DEAD, EAI_KILL, EAI_01_RUN };
    static constexpr int32_t EAI_FIRST = EAI_01_RUN;
    static inline const std::string EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne016_001/";
    static inline const std::string COMPATH = "Assets/ABResources/Chase/Effect/Enemy/Boss/Common000/";

    // ---- the type's row of the frame: no kind enters ----
    static constexpr std::array<cChaseEnemyKindRow, 0> kKinds = {};
    static constexpr const char* kEnemyPrefab = "Enemy/enemy064.prefab";
    static constexpr const char* kOutEffect =
        "Effect/Enemy/Boss/Common000/Eff_Fade_00/Eff_AnimalEnemyFadeOut_M_00.prefab";
    static constexpr eStageParamKind kDefense = eStageParamKind::NONE;
    static constexpr eStageParamKind kParticle = eStageParamKind::NONE;
    static constexpr Model::eChaseEnemy kChaseEnemy = Model::eChaseEnemy(64);
    static constexpr bool kEntryFloorTest = false;
    static constexpr float kEntryFloor = 10.0f;
    static constexpr eEnemyLaneRule kLaneRule = eEnemyLaneRule::Offset2;
    static constexpr const char* kHips = "Hips";
    static constexpr float kHipsOffsetY = 0;
    static constexpr float kBodyRadius = 0.6f;
    static constexpr float kBodyHeight = 1.0f;
    static constexpr int32_t kBodyLayer = 18;
    static constexpr bool kShadowNode = false;
    static constexpr bool kEmitterHips = false;
    static constexpr bool kLinkBehaviour = true;
    static constexpr bool kBehPosition = true;
    static constexpr bool kUpdateAge = false;
    static constexpr bool kCheckDeadFirst = false;
    static constexpr bool kCheckDeadInUpdate = true;
    static constexpr bool kFreezeTest = true;
    static constexpr bool kCopyBehPos = true;
    static constexpr bool kFallMovesY = true;

    Obj<TavroEngine::GameObject> m_ScaleObj;
    Obj<TavroEngine::GameObject> m_HipsObj;

    explicit cChaseEnemy064(const Obj<TavroEngine::GameObject>& obj);
    static void preload();
    static void unload();

    float get_POS_Z_LIMIT() const { return m_Beh->POS_Z_LIMIT; }
    // The fades over the whole object (the base's over the body root only).
    void SetFadeIn(bool val);
    // The closing fade: out to white in 0.07 s, the effects stopped.
    void SetFadeWhite();

    // ---- where the type differs from the frame ----
    void SetupKind(const cChaseEnemyKindRow&, int32_t, std::span<const int32_t>) {}
    void StepKind(float) {
        if (m_Eai == EAI_01_RUN)
            CheckDead();
    }
    void DamageReaction();
    void DeathSide() { m_Beh->SetAnimationParameter(m_Beh->STATE_DEATH, true); }
    void DeathFlag() { m_Beh->SetAnimationParameter(m_Beh->STATE_DEATH, true); }
    void SetDead(eCauseOfDeath deadType);
};

} // namespace Tovrin1::Chase
