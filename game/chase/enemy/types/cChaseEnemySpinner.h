#pragma once

// The shared design of enemy types 018 and 019, the spinning robots: on the common frame, but driving their whole
// run themselves (their behaviours only hold tuning values and animator names). Variant 01 comes up from behind,
// overtakes, attacks with the drill, swerves to a chosen lane and drops back; 02 the same with the typhoon and the
// second set of values; 03 (kinds 03 right and 04 left) comes up and weaves between the outer lanes for a given time.
// Its looped sounds are the model's cChaseAudioClip clips (drill, motor, typhoon, sword hit). T gives its id, kinds,
// parameters and names (cChaseEnemy018.h, cChaseEnemy019.h). Main thread only.

#include "engine/script/api/Quaternion.h"
#include "game/chase/enemy/cChaseEnemyFrame.h"

class cChaseAudioClip;
namespace TavroEngine {
class AudioSource;
}

namespace Tovrin1::Chase {

template <class T, class TBeh> class cChaseEnemySpinnerOf : public cChaseEnemyFrameOf<T, TBeh> {
public:
    enum eEAI : int32_t {
        EAI_NONE = 0,
        EAI_FALL,
        EAI_DEAD,
        EAI_KILL,
        EAI_01_APPEAR,
        EAI_01_ACCEL1,
        EAI_01_ACCEL2,
        EAI_01_DECELE1,
        EAI_02_APPEAR,
        EAI_02_ACCEL1,
        EAI_02_ACCEL2,
        EAI_02_DECELE1,
        EAI_03_APPEAR,
        EAI_03_ACCEL1,
        EAI_03_ACCEL2,
        EAI_03_DECELE1,
    };
    // Indices into the model's clip list.
    enum eACID : int32_t { SE_DRILL_LOOP = 0, SE_MOTOR_LOOP, SE_TYPHOON_LOOP, SE_SWORD_HIT };
    static constexpr int32_t TURN_MASK = 100;
    static inline const std::string EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne006_001/";

    // ---- the shared row of the frame ----
    static constexpr const char* kOutEffect =
        "Effect/Enemy/Boss/Common000/Eff_Fade_00/Eff_RobotEnemyFadeOut_M_00.prefab";
    static constexpr bool kEntryFloorTest = true;
    // The death keeps the hit points as the caller set them.
    static constexpr bool kDeathKeepsHp = true;
    static constexpr float kEntryFloor = -10.0f;
    static constexpr eEnemyLaneRule kLaneRule = eEnemyLaneRule::LastDigits;
    static constexpr const char* kHips = "Hips";
    static constexpr float kHipsOffsetY = 0;
    static constexpr float kBodyRadius = 0.6f;
    static constexpr float kBodyHeight = 1.0f;
    static constexpr int32_t kBodyLayer = 18;
    static constexpr bool kShadowNode = false;
    static constexpr bool kEmitterHips = false;
    static constexpr bool kLinkBehaviour = false;
    static constexpr bool kBehPosition = false;
    static constexpr bool kUpdateAge = true;
    static constexpr bool kCheckDeadFirst = false;
    static constexpr bool kCheckDeadInUpdate = true;
    static constexpr bool kFreezeTest = false;
    static constexpr bool kCopyBehPos = false;
    static constexpr bool kFallMovesY = true;

    static inline Obj<TavroEngine::GameObject> m_DrillAttack_00Org;
    static inline Obj<TavroEngine::GameObject> m_TyphoonAttack_00Org;

    System::String ATK_TURN_END;
    Obj<TavroEngine::GameObject> m_AttackObj;
    Obj<TavroEngine::AudioSource> m_AttackAudio;
    Obj<cChaseAudioClip> m_AudioClip;
    bool m_TurnRight = false;
    float m_MoveZ = 0;
    float m_RambleTime = 0;
    // Declared by the types and not used by their operations.
    TavroEngine::Quaternion m_Quat1;
    TavroEngine::Quaternion m_Quat2;
    float m_interTimeMax = 0;
    float m_interTime = 0;

    // The behaviour's values the types offer: every one but the wall-attack reach.
    TAVRO_ENEMY_PROPERTY(STATE_DEATH_RIGHT)
    TAVRO_ENEMY_PROPERTY(STATE_DEATH_LEFT)
    TAVRO_ENEMY_PROPERTY(STATE_DAMAGE_RIGHT)
    TAVRO_ENEMY_PROPERTY(STATE_DAMAGE_LEFT)
    TAVRO_ENEMY_PROPERTY(STATE_ATTACK001_RIGHT)
    TAVRO_ENEMY_PROPERTY(STATE_ATTACK001_LEFT)
    TAVRO_ENEMY_PROPERTY(STATE_ATTACK002_RIGHT)
    TAVRO_ENEMY_PROPERTY(STATE_ATTACK002_LEFT)
    TAVRO_ENEMY_PROPERTY(STATE_RIGHT_ROTATION)
    TAVRO_ENEMY_PROPERTY(STATE_RIGHT_ROTATION_SW)
    TAVRO_ENEMY_PROPERTY(STATE_LEFT_ROTATION)
    TAVRO_ENEMY_PROPERTY(STATE_LEFT_ROTATION_SW)
    TAVRO_ENEMY_PROPERTY(LOCKOFF_POS_Z)
    TAVRO_ENEMY_PROPERTY(ATK01_POS_Z0)
    TAVRO_ENEMY_PROPERTY(ATK01_POS_ZA)
    TAVRO_ENEMY_PROPERTY(ATK01_POS_Z1)
    TAVRO_ENEMY_PROPERTY(ATK01_POS_Y)
    TAVRO_ENEMY_PROPERTY(ATK01_POS_ZE)
    TAVRO_ENEMY_PROPERTY(ATK01_MOVE_SPD1)
    TAVRO_ENEMY_PROPERTY(ATK01_MOVE_SPD2)
    TAVRO_ENEMY_PROPERTY(ATK01_MOVE_SPD3)
    TAVRO_ENEMY_PROPERTY(ATK01_TURN_L_END)
    TAVRO_ENEMY_PROPERTY(ATK01_TURN_R_END)
    TAVRO_ENEMY_PROPERTY(ATK01_WAIT2)
    TAVRO_ENEMY_PROPERTY(ATK01_DECELERATION)
    TAVRO_ENEMY_PROPERTY(ATK02_DECELERATION)
    TAVRO_ENEMY_PROPERTY(ATK02_WAIT2)
    TAVRO_ENEMY_PROPERTY(ATK02_POS_Y)
    TAVRO_ENEMY_PROPERTY(ATK02_POS_Z0)
    TAVRO_ENEMY_PROPERTY(ATK02_POS_ZA)
    TAVRO_ENEMY_PROPERTY(ATK02_POS_Z1)
    TAVRO_ENEMY_PROPERTY(ATK02_POS_ZE)
    TAVRO_ENEMY_PROPERTY(ATK02_MOVE_SPD1)
    TAVRO_ENEMY_PROPERTY(ATK02_MOVE_SPD2)
    TAVRO_ENEMY_PROPERTY(ATK02_MOVE_SPD3)
    TAVRO_ENEMY_PROPERTY(DEAD_MOVE_SPD)
    TAVRO_ENEMY_PROPERTY(ATK02_TURN_L_END)
    TAVRO_ENEMY_PROPERTY(ATK02_TURN_R_END)
    TAVRO_ENEMY_PROPERTY(ATK03_POS_Z0)
    TAVRO_ENEMY_PROPERTY(ATK03_MOVE_SPD1)
    TAVRO_ENEMY_PROPERTY(ATK03_MOVE_SPD2)
    TAVRO_ENEMY_PROPERTY(ATK03_POS_ZA)
    TAVRO_ENEMY_PROPERTY(ATK03_MOVE_SPDX)
    TAVRO_ENEMY_PROPERTY(ATK04_POS_Z0)
    TAVRO_ENEMY_PROPERTY(POS_Z_LIMIT)

    static void preload();
    static void unload();
    // The delayed start of the looped attack sound: once, when m_WaitCount runs out (and the race runs).
    void CheckSe1(float deltaTime, int32_t id);

    // ---- where these types differ from the frame ----
    void SetupKind(const cChaseEnemyKindRow& row, int32_t posX, std::span<const int32_t> target);
    System::String ObjectName(eItemKind kind);
    void EntryTail(int32_t delay);
    void NoFloor();
    void StepKind(float dt);
    void PlayHit();
    void DamageReaction() {
        this->AnimBool(m_TurnRight ? this->m_Beh->STATE_DAMAGE_RIGHT : this->m_Beh->STATE_DAMAGE_LEFT, true);
    }
    void KillingHit() { this->m_Eai = EAI_DEAD; }
    void DeathFlag() {
        this->AnimBool(m_TurnRight ? this->m_Beh->STATE_DEATH_RIGHT : this->m_Beh->STATE_DEATH_LEFT, true);
    }
    void DeathSide() { DeathFlag(); }
    void BeforeDead();
    void setDeadByGimmick();

protected:
    explicit cChaseEnemySpinnerOf(const Obj<TavroEngine::GameObject>& obj) : cChaseEnemyFrameOf<T, TBeh>(obj) {}

private:
    Obj<TavroEngine::AudioClip> Clip(int32_t id) const;
    void StartMotor();
    void ShowLockOnOnce();
    void Hide();
    void StartAttack(const System::String& anim, eStageParamKind kind, float decel, float speed,
                     const Obj<TavroEngine::GameObject>& effect);
};

} // namespace Tovrin1::Chase
