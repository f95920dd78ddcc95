#pragma once

// Enemy type 014, the flying bomb: four attack patterns by kind, all run by this class (its behaviour holds the
// tuning and plays the sounds). Pattern 1 (kind 01) drops in beside the player, swells and explodes in place;
// pattern 2 (02) flies down the course swinging from side to side, draws a magic circle and fires one shot; pattern
// 3 (03) hovers in, homes onto a point beside the player and grows until it bursts; pattern 5 (05) hangs in front of
// the boss and blows up after a countdown. Kind 04 has no enemy and, like every other kind, is refused before
// anything is made; kind 05 is refused on a stage without a boss. Explosions and shots are the projectiles E0141 to
// E0145. On the common frame (cChaseEnemyFrame.h). Main thread only.

#include "game/chase/enemy/types/cChaseEnemyBomb.h"
#include "game/chase/enemybehaviours/mbChaseEnemyRunners.h"

namespace Tovrin1::Chase {

class cChaseEnemy014 : public cChaseEnemyBombOf<cChaseEnemy014, mbChaseEnemy014> {
    TAVRO_SCRIPT_CLASS(cChaseEnemy014, cChaseEnemy)
public:
    enum eEAI : int32_t {
        EAI_NONE = 0,
        EAI_FALL,
        EAI_DEAD,
        EAI_KILL,
        EAI_01_APPEAR,
        EAI_01_RUN1,
        EAI_01_RUN2,
        EAI_01_BOMB,
        EAI_01_BOMB2,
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
    static constexpr int32_t EAI_FIRST = EAI_01_APPEAR;

    // ---- the type's row of the frame ----
    static constexpr std::array<cChaseEnemyKindRow, 4> kKinds = {{{eItemKind::ENEMY_014_01, 4},
                                                                  {eItemKind::ENEMY_014_02, 1},
                                                                  {eItemKind::ENEMY_014_03, 1},
                                                                  {eItemKind::ENEMY_014_05, 1}}};
    static constexpr const char* kEnemyPrefab = "Enemy/enemy014.prefab";
    static constexpr const char* kOutEffect =
        "Effect/Enemy/Boss/Common000/Eff_Fade_00/Eff_AnimalEnemyFadeOut_M_00.prefab";
    static constexpr eStageParamKind kDefense = eStageParamKind::ENEMY_014_DEFENSE;
    static constexpr eStageParamKind kParticle = eStageParamKind::ENEMY_014_PARTICLE;
    static constexpr Model::eChaseEnemy kChaseEnemy = Model::eChaseEnemy::z005001;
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
    static constexpr bool kBehPosition = false;
    static constexpr bool kUpdateAge = true;
    static constexpr bool kCheckDeadFirst = false;
    static constexpr bool kCheckDeadInUpdate = true;
    static constexpr bool kFreezeTest = false;
    static constexpr bool kCopyBehPos = false;
    static constexpr bool kFallMovesY = true;
    static constexpr System::String ChaseEnemyBombValues::*kCircleFlag = &ChaseEnemyBombValues::STATE_ATTACK004;
    static constexpr bool kHideMarkBeforeBurst = false;
    // Its last step hides the body before destroying it (015 and 016 destroy it as it stands).
    static constexpr bool kKillHides = true;

    static inline Obj<TavroEngine::GameObject> m_Destruct_00Org;
    static inline Obj<TavroEngine::GameObject> m_Destruct_01Org;

    Obj<TavroEngine::GameObject> m_HipsObj;
    Obj<TavroEngine::GameObject> m_Destruct_00;
    Obj<TavroEngine::GameObject> m_Destruct_01;
    float m_WaitTime1 = 1.0f;
    float m_WaitTime2 = 1.0f;
    float m_BombScale = 1.0f;

    explicit cChaseEnemy014(const Obj<TavroEngine::GameObject>& obj);
    ~cChaseEnemy014() override;
    static void preload();
    static void unload();
    static void EffectStop(const Obj<TavroEngine::GameObject>& obj);

    // ---- where the type differs from the frame and the bombs ----
    bool AcceptEntry(const cChaseEnemyKindRow& row, std::span<const int32_t>);
    void SetupKind(const cChaseEnemyKindRow& row, int32_t posX, std::span<const int32_t> target);
    System::String ObjectName(eItemKind kind);
    void StepKind(float f);
    void BeforeDead();
    void Sound(eBombSound s) {
        m_Beh->PlayAudio(s == eBombSound::Charge ? m_Beh->SE_CHARGE : m_Beh->SE_EXPLOSION, nullptr);
    }

private:
    void FollowBoss();
    float HipsHeight() const;
};

} // namespace Tovrin1::Chase
