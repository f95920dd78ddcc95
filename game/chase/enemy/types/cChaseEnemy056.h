#pragma once

// Enemy type 056, the flying rusher: its behaviour (mbChaseEnemy056) runs the attack (appearance, aimed hover,
// rush, rise and fade-out); this class enters kind 01 from four target values (depth, hover time, rush speed, exit
// hover time; no defaults), and offers the behaviour its fade, the fade's length and the control node. Kinds 02 to
// 04 are refused. On the common frame (cChaseEnemyFrame.h). Main thread only.

#include "game/chase/enemy/cChaseEnemyFrame.h"
#include "game/chase/enemybehaviours/mbChaseEnemy056.h"

#include <array>

namespace Tovrin1::Chase {

class cChaseEnemy056 : public cChaseEnemyFrameOf<cChaseEnemy056, mbChaseEnemy056> {
    TAVRO_SCRIPT_CLASS(cChaseEnemy056, cChaseEnemy)
public:
    enum eEAI : int32_t { EAI_NONE = 0, EAI_FALL, EAI_DEAD, EAI_KILL, EAI_01_RUN };
    static constexpr int32_t EAI_FIRST = EAI_01_RUN;
    static inline const std::string EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne014_001/";
    static inline const std::string COMPATH = "Assets/ABResources/Chase/Effect/Enemy/Boss/Common000/";

    // ---- the type's row of the frame ----
    static constexpr std::array<cChaseEnemyKindRow, 1> kKinds = {{{eItemKind::ENEMY_056_01, 4}}};
    static constexpr const char* kEnemyPrefab = "Enemy/enemy056.prefab";
    static constexpr const char* kOutEffect =
        "Effect/Enemy/Boss/Common000/Eff_Fade_00/Eff_AnimalEnemyFadeOut_M_00.prefab";
    static constexpr eStageParamKind kDefense = eStageParamKind::ENEMY_056_DEFENSE;
    static constexpr eStageParamKind kParticle = eStageParamKind::ENEMY_056_PARTICLE;
    static constexpr Model::eChaseEnemy kChaseEnemy = Model::eChaseEnemy::z014001;
    static constexpr bool kEntryFloorTest = true;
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

    explicit cChaseEnemy056(const Obj<TavroEngine::GameObject>& obj);
    static void preload();
    static void unload();

    const System::String& get_STATE_DEATH() const { return m_Beh->STATE_DEATH; }
    const System::String& get_STATE_DAMAGE() const { return m_Beh->STATE_DAMAGE; }
    float get_POS_Z_LIMIT() const { return m_Beh->POS_Z_LIMIT; }

    // ---- the behaviour's call-backs ----
    void SetFadeIn(bool val) { cChaseEnemy::SetFadeIn(val); }
    // The fade's length on every fade under the body node (nothing before the body node is found).
    void SetFadeTime(float time);
    Obj<TavroEngine::Transform> GetControlTransform() const;

    // ---- where the type differs from the frame ----
    void SetupKind(const cChaseEnemyKindRow& row, int32_t posX, std::span<const int32_t> target);
    System::String ObjectName(eItemKind) { return System::String(u"enemy056_01"); }
    void EntryTail(int32_t delay);
    void StepKind(float) {
        if (m_Eai == EAI_01_RUN)
            CheckDead();
    }
    void DamageReaction();
    void DeathSide() { AnimBool(m_Beh->STATE_DEATH, true); }
};

} // namespace Tovrin1::Chase
