#pragma once

// Enemy type 058, the flying fire rusher: its behaviour (mbChaseEnemy058, the second family) drops in from above,
// rushes at the player and may set the player on fire, then leaves by rising and fading out. This class enters
// kind 01 (eight target values) on the common frame, offers the behaviour its fade and the fade's length, takes
// hits (the damage motion on every surviving hit, through the behaviour's animator call) and dies. Every other
// kind is refused. Boss 065's attack F makes it through the enemy factory by its number, as a course entry would.
// Main thread only.

#include "game/chase/enemy/cChaseEnemyFrame.h"
#include "game/chase/enemybehaviours/mbChaseEnemy058.h"

#include <array>

namespace Tovrin1::Chase {

class cChaseEnemy058 : public cChaseEnemyFrameOf<cChaseEnemy058, mbChaseEnemy058> {
    TAVRO_SCRIPT_CLASS(cChaseEnemy058, cChaseEnemy)
public:
    enum eEAI : int32_t { EAI_NONE = 0, EAI_FALL, EAI_DEAD, EAI_KILL, EAI_01_RUN };
    static constexpr int32_t EAI_FIRST = EAI_01_RUN;
    static inline const std::string EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne014_003/";
    static inline const std::string COMPATH = "Assets/ABResources/Chase/Effect/Enemy/Boss/Common000/";

    // ---- the type's row of the frame ----
    static constexpr std::array<cChaseEnemyKindRow, 1> kKinds = {{{eItemKind::ENEMY_058_01, 8}}};
    static constexpr const char* kEnemyPrefab = "Enemy/enemy058.prefab";
    static constexpr const char* kOutEffect =
        "Effect/Enemy/Boss/Common000/Eff_Fade_00/Eff_AnimalEnemyFadeOut_M_00.prefab";
    static constexpr eStageParamKind kDefense = eStageParamKind::ENEMY_058_DEFENSE;
    static constexpr eStageParamKind kParticle = eStageParamKind::ENEMY_058_PARTICLE;
    static constexpr Model::eChaseEnemy kChaseEnemy = Model::eChaseEnemy::z014003;
    static constexpr bool kEntryFloorTest = true;
    static constexpr float kEntryFloor = 10.0f;
    static constexpr eEnemyLaneRule kLaneRule = eEnemyLaneRule::Offset2;
    static constexpr const char* kHips = "Hips";
    static constexpr float kHipsOffsetY = 0;
    static constexpr float kBodyRadius = 0.6f;
    static constexpr float kBodyHeight = 1.0f;
    static constexpr int32_t kBodyLayer = 18;
    static constexpr bool kShadowNode = true;
    static constexpr bool kEmitterHips = false;
    static constexpr bool kLinkBehaviour = true;
    static constexpr bool kBehPosition = true;
    static constexpr bool kUpdateAge = false;
    static constexpr bool kCheckDeadFirst = false;
    static constexpr bool kCheckDeadInUpdate = true;
    static constexpr bool kFreezeTest = true;
    static constexpr bool kCopyBehPos = true;
    static constexpr bool kFallMovesY = true;
    // The entry leaves the pattern to the kind's set-up; the class keeps no animator (its motions go through the
    // behaviour), and the body goes from the kind's set-up straight to its place.
    static constexpr bool kKeepsType = true;
    static constexpr bool kNoAnimator = true;
    static constexpr bool kNoLifeTestAfterKind = true;

    explicit cChaseEnemy058(const Obj<TavroEngine::GameObject>& obj);
    static void preload();
    static void unload();

    // The behaviour's fields of the same name.
    const System::String& get_STATE_DEATH() const { return m_Beh->STATE_DEATH; }
    const System::String& get_STATE_DAMAGE() const { return m_Beh->STATE_DAMAGE; }
    const System::String& get_SE_SWORD_HIT() const { return m_Beh->SE_SWORD_HIT; }
    float get_POS_Z_LIMIT() const { return m_Beh->POS_Z_LIMIT; }

    // The burn's slip damage at entry: t[7] when at least 1, else 1.
    static float SlipDamage(int32_t t7) { return t7 >= 1 ? float(t7) : 1.0f; }
    // The kind's set-up on its own (nothing in the game calls it; the entry sets the kind up itself).
    bool setEntryParameter(eItemKind kind, std::span<const int32_t> target);
    bool setAttack1EntryParameter(std::span<const int32_t> target);
    // The behaviour's sound and animator bool.
    void playAudio(const System::String& seName) { m_Beh->PlayAudio(seName, nullptr); }
    void setAnimationParameter(const System::String& stateName, bool enable) {
        m_Beh->SetAnimationParameter(stateName, enable);
    }

    // ---- the behaviour's call-backs ----
    void SetFadeIn(bool val) { cChaseEnemy::SetFadeIn(val); }
    void SetFadeTime(float time);
    Obj<TavroEngine::Transform> GetControlTransform() const {
        return m_ObjControl != nullptr ? m_ObjControl->transform() : nullptr;
    }

    // ---- where the type differs from the frame ----
    void SetupKind(const cChaseEnemyKindRow& row, int32_t posX, std::span<const int32_t> target);
    System::String ObjectName(eItemKind) { return System::String(u"enemy058_01"); }
    void EntryTail(int32_t delay) {
        cChaseEnemyFrameOf::EntryTail(delay);
        m_Xadd = m_X > 0 ? -0.5f : 0.5f;
    }
    void StepKind(float) {
        if (m_Eai == EAI_01_RUN)
            CheckDead();
    }
    void ExecDamage(int64_t damageValue, int32_t flag) override {
        // A hit while removed changes nothing either.
        if (m_State == eAIState::AI_STATE_KILL)
            return;
        cChaseEnemyFrameOf::ExecDamage(damageValue, flag);
    }
    // Every surviving hit shows the damage motion: no switch is consulted.
    void DamageReaction() { setAnimationParameter(m_Beh->STATE_DAMAGE, true); }
    void DeathFlag() { setAnimationParameter(m_Beh->STATE_DEATH, true); }
    void DeathSide() { setAnimationParameter(m_Beh->STATE_DEATH, true); }
};

} // namespace Tovrin1::Chase
