#pragma once

// Enemy type 080, the winged creature with a scorpion's tail: its behaviour (mbChaseEnemy080, the second family)
// runs the tail attack (kind 01, nine target values) or the tornado attack (kind 02, five); this class enters them
// on the common frame, offers the behaviour its fade, the fade's length and the control node, takes hits (the
// damage motion through the behaviour's animator call) and dies. Kinds 03 and 04 are refused. Main thread only.

#include "game/chase/enemy/cChaseEnemyFrame.h"
#include "game/chase/enemybehaviours/mbChaseEnemy080.h"

#include <array>

namespace Tovrin1::Chase {

class cChaseEnemy080 : public cChaseEnemyFrameOf<cChaseEnemy080, mbChaseEnemy080> {
    TAVRO_SCRIPT_CLASS(cChaseEnemy080, cChaseEnemy)
public:
    enum eEAI : int32_t { EAI_NONE = 0, EAI_FALL, EAI_DEAD, EAI_KILL, EAI_01_RUN };
    static constexpr int32_t EAI_FIRST = EAI_01_RUN;
    static inline const std::string EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne020_001/";
    static inline const std::string COMPATH = "Assets/ABResources/Chase/Effect/Enemy/Boss/Common000/";

    // ---- the type's row of the frame ----
    static constexpr std::array<cChaseEnemyKindRow, 2> kKinds = {
        {{eItemKind::ENEMY_080_01, 9}, {eItemKind::ENEMY_080_02, 5}}};
    static constexpr const char* kEnemyPrefab = "Enemy/enemy080.prefab";
    static constexpr const char* kOutEffect =
        "Effect/Enemy/Boss/Common000/Eff_Fade_00/Eff_AnimalEnemyFadeOut_M_00.prefab";
    static constexpr eStageParamKind kDefense = eStageParamKind::ENEMY_080_DEFENSE;
    static constexpr eStageParamKind kParticle = eStageParamKind::ENEMY_080_PARTICLE;
    static constexpr Model::eChaseEnemy kChaseEnemy = Model::eChaseEnemy::z020001;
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

    explicit cChaseEnemy080(const Obj<TavroEngine::GameObject>& obj);
    static void preload();
    static void unload();

    // The behaviour's fields of the same name.
    const System::String& get_STATE_DEATH() const { return m_Beh->STATE_DEATH; }
    const System::String& get_STATE_DAMAGE() const { return m_Beh->STATE_DAMAGE; }
    const System::String& get_SE_SWORD_HIT() const { return m_Beh->SE_SWORD_HIT; }
    float get_POS_Z_LIMIT() const { return m_Beh->POS_Z_LIMIT; }

    // ---- the behaviour's call-backs ----
    void SetFadeIn(bool val) { cChaseEnemy::SetFadeIn(val); }
    void SetFadeTime(float time);
    // The entry's tuning by kind (false: a kind or a list this type does not take), and the behaviour's sound and
    // animator bool.
    bool setEntryParameter(eItemKind kind, std::span<const int32_t> target);
    bool setAttack1EntryParameter(std::span<const int32_t> target);
    bool setAttack2EntryParameter(std::span<const int32_t> target);
    void playAudio(const System::String& seName) { m_Beh->PlayAudio(seName, nullptr); }
    void setAnimationParameter(const System::String& stateName, bool enable) {
        m_Beh->SetAnimationParameter(stateName, enable);
    }
    Obj<TavroEngine::Transform> GetControlTransform() const {
        return m_ObjControl != nullptr ? m_ObjControl->transform() : nullptr;
    }

    // ---- where the type differs from the frame ----
    void SetupKind(const cChaseEnemyKindRow& row, int32_t posX, std::span<const int32_t> target);
    System::String ObjectName(eItemKind kind) {
        return System::String(kind == eItemKind::ENEMY_080_02 ? u"enemy080_02" : u"enemy080_01");
    }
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
    void DamageReaction() { setAnimationParameter(m_Beh->STATE_DAMAGE, true); }
    void DeathFlag() { setAnimationParameter(m_Beh->STATE_DEATH, true); }
    void DeathSide() { setAnimationParameter(m_Beh->STATE_DEATH, true); }
};

} // namespace Tovrin1::Chase
