#pragma once

// Enemy type 014, the flying bomb: four attack patterns by kind, all run by this class (its behaviour holds the
// tuning and plays the sounds). Pattern 1 (kind 01) drops in beside the player, swells and explodes in place;
// pattern 2 (02) flies down the course swinging from side to side, draws a magic circle and fires one shot; pattern
// 3 (03) hovers in, homes onto a point beside the player and grows until it bursts; pattern 5 (05) hangs in front of
// the boss and blows up after a countdown. Kind 04 has no enemy and, like every other kind, is refused before
// anything is made; kind 05 is refused on a stage without a boss. Explosions and shots are the projectiles E0141 to
// E0145. On the common frame (cChaseEnemyFrame.h). Main thread only.

#include "game/chase/enemy/cChaseEnemyFrame.h"
#include "game/chase/enemybehaviours/mbChaseEnemyRunners.h"

namespace Tovrin1::Chase {

class cChaseBulletE0141;

class cChaseEnemy014 : public cChaseEnemyFrameOf<cChaseEnemy014, mbChaseEnemy014> {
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
    static inline const std::string EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne005_001/";
    static inline const std::string COMPATH = "Assets/ABResources/Chase/Effect/Enemy/Boss/Common000/";

    static inline Obj<TavroEngine::GameObject> m_InforLoopOrg;
    static inline Obj<TavroEngine::GameObject> m_BigBurst_01Org;
    static inline Obj<TavroEngine::GameObject> m_Destruct_00Org;
    static inline Obj<TavroEngine::GameObject> m_Destruct_01Org;
    static inline Obj<TavroEngine::GameObject> m_InEffect00Org;
    static inline Obj<TavroEngine::GameObject> m_Aria_00Org;

    Obj<TavroEngine::GameObject> m_AriaObj;
    Ref<cChaseBulletE0141> m_Yokoku;
    float m_SwingTime = 0;
    float m_SwingSize = 0.5f;
    float m_SwingTimeScale = 2.0f;
    float m_MoveTime = 0;
    Obj<TavroEngine::GameObject> m_ScaleObj;
    float m_lapTime = 0;
    bool m_RightSide = false;
    bool m_IsNear = false;
    Obj<TavroEngine::GameObject> m_InforLoopObj;
    Obj<TavroEngine::GameObject> m_HipsObj;
    Obj<TavroEngine::GameObject> m_Destruct_00;
    Obj<TavroEngine::GameObject> m_Destruct_01;
    float m_WaitTime1 = 1.0f;
    float m_WaitTime2 = 1.0f;
    float m_BombScale = 1.0f;
    float ATK05_WAIT_TIME = 0;
    float m_ScaleX = 0;
    float m_ScaleZ = 0;

    explicit cChaseEnemy014(const Obj<TavroEngine::GameObject>& obj);
    ~cChaseEnemy014() override;
    static void preload();
    static void unload();
    // The swing of pattern 2 from p's digits: ss ddd tt (amplitude, start phase in degrees, speed in tenths).
    void SetParam1(int32_t p);
    // Pattern 3: the swelling time from the last three digits (tenths; 0.1 when none); a thousands digit aims left.
    void SetParam3(int32_t p);
    static void EffectStop(const Obj<TavroEngine::GameObject>& obj);
    void ResetCollision2D();
    float get_ATK05_EF_TIME() const { return m_Beh->ATK05_KILL_TIME - m_Beh->ATK05_EF_TIME; }
    float get_ATK05_BOMB_TIME() const { return m_Beh->ATK05_KILL_TIME - m_Beh->ATK05_BOMB_TIME; }
    void UpdateEnemy(float px, float pz) override;

    // ---- where the type differs from the frame ----
    bool AcceptEntry(const cChaseEnemyKindRow& row);
    void SetupKind(const cChaseEnemyKindRow& row, int32_t posX, std::span<const int32_t> target);
    System::String ObjectName(eItemKind kind);
    void EntryTail(int32_t delay);
    void NoFloor();
    void UpdateA();
    void StepKind(float f);
    void DamageReaction() { AnimBool(m_Beh->STATE_DAMAGE, true); }
    void KillingHit() { m_Eai = EAI_DEAD; }
    void DeathSide() { AnimBool(m_Beh->STATE_DEATH, true); }
    void BeforeDead();
    void setDeadByGimmick();

private:
    void Dir(float x, float y);
    bool CountDown(float dt);
    void HideAndKill();
    Obj<TavroEngine::GameObject> Spawn(const Obj<TavroEngine::GameObject>& org, const Obj<TavroEngine::GameObject>& at,
                                       const Obj<TavroEngine::GameObject>& under);
    void FollowBoss();
    float HipsHeight() const;
    float m_Px = 0;
    float m_Pz = 0;
    // This frame's sideways swing of pattern 2.
    float m_SwingW = 0;
};

} // namespace Tovrin1::Chase
