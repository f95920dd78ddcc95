#pragma once

// Enemy type 084, the ice-and-claw beast: its behaviour (mbChaseEnemy084) carries both attacks; this class enters
// kind 01 (the claw rush, seven target values: depth, a reversal flag, the run-ahead wait and speed, the rush's
// reach, speed and length, each with its floor) and kind 02 (the ice, eight: depth, the flag, the advance's time
// and speed, the ice's delay (no floor), speed and scale, the wait after the cast). Kinds 03 and 04 are refused.
// On the common frame, with the entry's own body (no delay, the hips' offset 0.5, height 0.65, the "signal" under
// "Head"), the hit's reaction through the behaviour (Damage), and a death whose knock-hit stays where it happened
// and whose fade-out is the behaviour's. Main thread only.

#include "engine/script/api/Quaternion.h"
#include "game/chase/enemy/cChaseEnemyFrame.h"
#include "game/chase/enemybehaviours/mbChaseEnemy084.h"

#include <array>

namespace Tovrin1::Chase {

class cChaseEnemy084 : public cChaseEnemyFrameOf<cChaseEnemy084, mbChaseEnemy084> {
    TAVRO_SCRIPT_CLASS(cChaseEnemy084, cChaseEnemy)
public:
    enum eEAI : int32_t { EAI_NONE = 0, EAI_FALL, EAI_DEAD, EAI_KILL, EAI_01_RUN };
    static constexpr int32_t EAI_FIRST = EAI_01_RUN;
    static inline const std::string EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne021_001/";

    // ---- the type's row of the frame ----
    static constexpr std::array<cChaseEnemyKindRow, 2> kKinds = {
        {{eItemKind::ENEMY_084_01, 7}, {eItemKind::ENEMY_084_02, 8}}};
    static constexpr std::array<eItemKind, 2> kDeclinedKinds = {eItemKind::ENEMY_084_03, eItemKind::ENEMY_084_04};
    static constexpr const char* kEnemyPrefab = "Enemy/enemy084.prefab";
    // The fade-out is the behaviour's (FadeOutEffect).
    static constexpr const char* kOutEffect = nullptr;
    static constexpr eStageParamKind kDefense = eStageParamKind::ENEMY_084_DEFENSE;
    static constexpr eStageParamKind kParticle = eStageParamKind::ENEMY_084_PARTICLE;
    static constexpr Model::eChaseEnemy kChaseEnemy = Model::eChaseEnemy::z021001;
    // The entry makes the prefab before it looks at the kind: a kind of another type still gets the body,
    // unparented, unnamed and unconfigured, and never attacks; kDeclinedKinds make nothing.
    static constexpr bool kForeignKindEnters = true;
    static constexpr bool kEntryFloorTest = true;
    static constexpr float kEntryFloor = 10.0f;
    static constexpr eEnemyLaneRule kLaneRule = eEnemyLaneRule::Offset2;
    static constexpr const char* kHips = "Hips";
    static constexpr float kHipsOffsetY = 0.5f;
    static constexpr float kBodyRadius = 0.6f;
    static constexpr float kBodyHeight = 0.65f;
    static constexpr int32_t kBodyLayer = 18;
    static constexpr bool kShadowNode = false;
    static constexpr bool kEmitterHips = true;
    // Its emitter is the last active "Hips" (a node switched off at the entry is not one).
    static constexpr bool kEmitterActiveOnly = true;
    static constexpr bool kLinkBehaviour = true;
    static constexpr bool kBehPosition = true;
    static constexpr bool kUpdateAge = false;
    static constexpr bool kCheckDeadFirst = false;
    static constexpr bool kCheckDeadInUpdate = true;
    static constexpr bool kFreezeTest = true;
    static constexpr bool kCopyBehPos = true;
    static constexpr bool kFallMovesY = true;
    // The class keeps no animator (its motions go through the behaviour), and the body is parented, named and
    // running before the kind's values reach the behaviour.
    static constexpr bool kNoAnimator = true;
    static constexpr bool kPlacesBeforeKind = true;

    // Declared by the type's stored form; never set or read.
    TavroEngine::Quaternion m_Quat1;
    TavroEngine::Quaternion m_Quat2;
    float m_interTimeMax = 0;
    float m_interTime = 0;

    explicit cChaseEnemy084(const Obj<TavroEngine::GameObject>& obj);
    static void preload();
    static void unload();

    const System::String& get_STATE_DEATH() const { return m_Beh->STATE_DEATH; }
    const System::String& get_STATE_DAMAGE() const { return m_Beh->STATE_DAMAGE; }
    float get_LOCKON_POS_Z() const { return m_Beh->LOCKON_POS_Z; }
    float get_POS_Z_LIMIT() const { return m_Beh->POS_Z_LIMIT; }

    // A kind of another type keeps the entry's first lane (posX - 2) and depth 0.
    void ForeignKindLane(int32_t posX) {
        m_X = LaneOf(posX);
        m_Z = 0;
    }

    // The base fade, then every active fade of the object restarted forwards (in) or backwards (out); a part switched
    // off keeps its fade for when it is shown.
    void SetFadeIn(bool val);

    // ---- where the type differs from the frame ----
    void SetupKind(const cChaseEnemyKindRow& row, int32_t posX, std::span<const int32_t> target);
    System::String ObjectName(eItemKind kind) {
        return System::String(kind == eItemKind::ENEMY_084_02 ? u"enemy084_02" : u"enemy084_01");
    }
    // The body enters at once, whatever the entry's delay, with the signal point under "Head".
    void EntryTail(int32_t delay);
    void StepKind(float) {
        if (m_Eai == EAI_01_RUN)
            CheckDead();
    }
    void DamageReaction() { m_Beh->Damage(); }
    // The death motion through the behaviour's animator.
    void DeathSide() { m_Beh->SetAnimationParameter(m_Beh->STATE_DEATH, true); }
    void SetDead(eCauseOfDeath deadType);
};

} // namespace Tovrin1::Chase
