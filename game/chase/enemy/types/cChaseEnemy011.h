#pragma once

// Enemy type 011, the flying one-eyed searchlight: its behaviour (mbChaseEnemy011) hovers facing the player, turns
// aside, sweeps its searchlight across 180 degrees, flashes its eye when the beam crosses the player, fires its laser
// (the type's attack) and leaves; this class enters it with the hover time, the sweep's speed and time and the leaving
// speed from the entry (the tuning rows), follows its position, takes hits and dies. Only kind ENEMY_011_01 (five
// target values) is entered; the others are refused before anything is made. On the common frame. Main thread only.

#include "game/chase/enemy/cChaseEnemyFrame.h"
#include "game/chase/enemybehaviours/mbChaseEnemy011.h"

namespace Tovrin1::Chase {

class cChaseEnemy011 : public cChaseEnemyFrameOf<cChaseEnemy011, mbChaseEnemy011> {
    TAVRO_SCRIPT_CLASS(cChaseEnemy011, cChaseEnemy)
public:
    enum eEAI : int32_t { EAI_NONE = 0, EAI_FALL, EAI_DEAD, EAI_KILL, EAI_01_RUN };
    static constexpr int32_t EAI_FIRST = EAI_01_RUN;

    // ---- the type's row of the frame ----
    static constexpr std::array<cChaseEnemyKindRow, 1> kKinds = {{{eItemKind::ENEMY_011_01, 5}}};
    using Tuning = cChaseEnemyTuningRow<mbChaseEnemy011>;
    static constexpr std::array<Tuning, 4> kTuning = {{{&mbChaseEnemy011::ATK01_WAIT1, 1, 0.01f, 0.01f},
                                                       {&mbChaseEnemy011::ATK01_SEARCH_SPD, 2, 0.02f, 0.02f},
                                                       {&mbChaseEnemy011::ATK01_SEARCH_TIME, 3, 0.01f, 0.01f},
                                                       {&mbChaseEnemy011::ATK01_MOVE_SPD2, 4, 1.0f, 1.0f}}};
    static constexpr const char* kEnemyPrefab = "Enemy/enemy011.prefab";
    static constexpr const char* kOutEffect =
        "Effect/Enemy/Boss/Common000/Eff_Fade_00/Eff_AnimalEnemyFadeOut_M_00.prefab";
    static constexpr eStageParamKind kDefense = eStageParamKind::ENEMY_011_DEFENSE;
    static constexpr eStageParamKind kParticle = eStageParamKind::ENEMY_011_PARTICLE;
    static constexpr Model::eChaseEnemy kChaseEnemy = Model::eChaseEnemy::z004001;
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
    static constexpr bool kLinkBehaviour = true;
    static constexpr bool kBehPosition = true;
    static constexpr bool kUpdateAge = false;
    static constexpr bool kCheckDeadFirst = false;
    static constexpr bool kCheckDeadInUpdate = true;
    static constexpr bool kFreezeTest = true;
    static constexpr bool kCopyBehPos = true;
    static constexpr bool kFallMovesY = true;

    explicit cChaseEnemy011(const Obj<TavroEngine::GameObject>& obj);
    static void preload();
    static void unload();
    // The behaviour's call-back: its attack fades the enemy in as it starts.
    void SetFadeIn(bool val) { cChaseEnemy::SetFadeIn(val); }

    // ---- where the type differs from the frame ----
    void SetupKind(const cChaseEnemyKindRow& row, int32_t posX, std::span<const int32_t> target);
    System::String ObjectName(eItemKind) { return System::String(u"enemy011_01"); }
    // The entry's delay has no effect: it shows at once.
    void EntryTail(int32_t) { cChaseEnemyFrameOf::EntryTail(0); }
    void StepKind(float) {
        if (m_Eai == EAI_01_RUN)
            CheckDead();
    }
    void DamageReaction() { m_Beh->Damage(); }
    void DeathFlag() {}
    void DeathSide() { AnimBool(m_Beh->STATE_DEATH, true); }
};

} // namespace Tovrin1::Chase
