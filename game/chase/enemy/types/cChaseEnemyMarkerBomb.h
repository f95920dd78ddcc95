#pragma once

// The flying bombs 015 and 016 (one design, cChaseEnemyBomb.h for what all bombs share): their pattern 1 flies in,
// stops in front of the player, lays a warning marker on the road (E0141) and explodes 1.4 s later (E0142); patterns
// 2 and 3 as 014's, silent, with the lock-on mark shown only once armed. Their hit sound is the model's first clip.
// Kinds 01 to 03 are entered (one target value each); 04 and any other kind are refused before anything is made.
// Definitions in cChaseEnemyMarkerBombImpl.h, included by the two types' sources only. Main thread only.

#include "game/chase/enemy/types/cChaseEnemyBomb.h"
#include "game/chase/enemybehaviours/mbChaseEnemyHolders.h"
#include "game/data/util/Logger.h"

class cChaseAudioClip;

namespace Tovrin1::Chase {

template <class T, class TBeh> class cChaseEnemyMarkerBombOf : public cChaseEnemyBombOf<T, TBeh> {
public:
    enum eEAI : int32_t {
        EAI_NONE = 0,
        EAI_FALL,
        EAI_DEAD,
        EAI_KILL,
        EAI_01_APPEAR,
        EAI_01_RUN,
        EAI_01_DECELE1,
        EAI_01_DECELE2,
        EAI_01_STOP1,
        EAI_01_STOP2,
        EAI_01_BOMB,
        EAI_02_APPEAR,
        EAI_02_RUN,
        EAI_02_DECELE1,
        EAI_02_DECELE2,
        EAI_02_DECELE3,
        EAI_03_APPEAR,
        EAI_03_RUN1,
        EAI_03_RUN2,
        EAI_03_STOP1,
        EAI_03_DECELE2,
        EAI_04_APPEAR,
        EAI_04_RUN,
        EAI_04_DECELE1,
        EAI_04_DECELE2,
        EAI_04_DECELE3,
        EAI_05_APPEAR,
        EAI_05_RUN1,
        EAI_05_RUN2,
        EAI_05_STOP1,
        EAI_05_DECELE2,
    };
    enum eACID : int32_t { SE_SWORD_HIT = 0 };
    static constexpr int32_t EAI_FIRST = EAI_01_APPEAR;

    // ---- the shared row of the frame ----
    static constexpr const char* kOutEffect =
        "Effect/Enemy/Boss/Common000/Eff_Fade_00/Eff_AnimalEnemyFadeOut_M_00.prefab";
    static constexpr bool kEntryFloorTest = true;
    // The death keeps the hit points as the caller set them.
    static constexpr bool kDeathKeepsHp = true;
    static constexpr float kEntryFloor = -10.0f;
    static constexpr eEnemyLaneRule kLaneRule = eEnemyLaneRule::Offset2;
    static constexpr const char* kHips = "Hips";
    static constexpr float kHipsOffsetY = 0;
    static constexpr float kBodyRadius = 0.6f;
    static constexpr float kBodyHeight = 1.0f;
    static constexpr int32_t kBodyLayer = 18;
    static constexpr bool kShadowNode = true;
    static constexpr bool kEmitterHips = false;
    static constexpr bool kLinkBehaviour = false;
    static constexpr bool kBehPosition = false;
    static constexpr bool kUpdateAge = true;
    static constexpr bool kCheckDeadFirst = false;
    static constexpr bool kCheckDeadInUpdate = true;
    static constexpr bool kFreezeTest = false;
    static constexpr bool kCopyBehPos = false;
    static constexpr bool kFallMovesY = true;
    static constexpr System::String ChaseEnemyBombValues::*kCircleFlag = &ChaseEnemyBombValues::STATE_ATTACK002;
    static constexpr bool kHideMarkBeforeBurst = true;

    Obj<cChaseAudioClip> m_AudioClip;

    static void preload();
    static void unload();
    // The info line the type writes for its pattern-3 code.
    void SetParam3(int32_t p) {
        cChaseEnemyBombOf<T, TBeh>::SetParam3(p);
        Logger::info("SetParam3 " + std::to_string(p) + " " + (this->m_RightSide ? "True" : "False") + " " +
                     std::to_string(this->m_MoveTime));
        this->m_SwingSize = 0;
    }

    // ---- where these types differ from the bombs ----
    void SetupKind(const cChaseEnemyKindRow& row, int32_t, std::span<const int32_t> target);
    System::String ObjectName(eItemKind kind);
    void EntryTail(int32_t delay);
    void PlayHit();
    // Armed: the lock-on mark shows.
    void Arm() {
        if (this->m_LockOnObj != nullptr)
            this->SetVisibleLockOn(true);
    }
    void BeforeDead();
    void StepKind(float);
    // A fence hit plays the hit clip before the death; the gimmick's death itself has no sound of its own (SetDead
    // plays the one death sound), so a pass through a gimmick plays it once.
    void FenceHit() { PlayHit(); }
    void setDeadByGimmick();

protected:
    explicit cChaseEnemyMarkerBombOf(const Obj<TavroEngine::GameObject>& obj) : cChaseEnemyBombOf<T, TBeh>(obj) {}
};

} // namespace Tovrin1::Chase
