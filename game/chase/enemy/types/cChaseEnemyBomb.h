#pragma once

// The shared design of the flying bombs 014, 015 and 016: on the common frame, they run their patterns themselves
// (their behaviours hold the tuning). Shared here: the swing of the fly-by (SetParam1) and the swell code of the
// homing bomb (SetParam3), the frame's common states, pattern 2 (down the course swinging, the circle, one shot)
// and pattern 3 (in, home beside the player, swell, burst). T gives its pattern 1 (and 014 its pattern 5), its eEAI
// values and the hooks: Sound (014 plays through its behaviour, 015/016 play nothing), Arm (015/016 show the lock-on
// mark when armed), kCircleFlag (the animator bool of the circle), kHideMarkBeforeBurst. Main thread only.

#include "engine/script/api/Quaternion.h"
#include "game/chase/enemy/cChaseEnemyFrame.h"
#include "game/chase/enemybehaviours/mbChaseEnemyValues.h"

namespace Tovrin1::Chase {

class cChaseBulletE0141;

// The sounds the shared patterns ask for (only 014 plays them).
enum class eBombSound : uint8_t { Charge, Explosion };

template <class T, class TBeh> class cChaseEnemyBombOf : public cChaseEnemyFrameOf<T, TBeh> {
public:
    static inline const std::string EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne005_001/";
    static inline const std::string COMPATH = "Assets/ABResources/Chase/Effect/Enemy/Boss/Common000/";
    static inline Obj<TavroEngine::GameObject> m_InforLoopOrg;
    static inline Obj<TavroEngine::GameObject> m_BigBurst_01Org;
    static inline Obj<TavroEngine::GameObject> m_InEffect00Org;
    static inline Obj<TavroEngine::GameObject> m_Aria_00Org;

    Obj<TavroEngine::GameObject> m_AriaObj;
    Ref<cChaseBulletE0141> m_Yokoku;
    float m_SwingTime = 0;
    float m_SwingSize = 0.5f;
    float m_SwingTimeScale = 2.0f;
    float m_MoveTime = 0;
    Obj<TavroEngine::GameObject> m_ScaleObj;
    // Kept in the type's layout; no step of these bombs reads them.
    TavroEngine::Quaternion m_Quat1;
    TavroEngine::Quaternion m_Quat2;
    float m_interTimeMax = 0;
    float m_lapTime = 0;
    bool m_RightSide = false;
    bool m_IsNear = false;
    Obj<TavroEngine::GameObject> m_InforLoopObj;
    float ATK05_WAIT_TIME = 0;
    float m_ScaleX = 0;
    float m_ScaleZ = 0;

    // The behaviour's tuning as read-only properties (each the live field of the prefab's behaviour), and the three
    // remaining times of the countdown at which pattern 5's effect, sound and blast happen.
    TAVRO_ENEMY_PROPERTY(STATE_DEATH)
    TAVRO_ENEMY_PROPERTY(STATE_DAMAGE)
    TAVRO_ENEMY_PROPERTY(STATE_ATTACK001)
    TAVRO_ENEMY_PROPERTY(STATE_ATTACK002)
    TAVRO_ENEMY_PROPERTY(STATE_ATTACK003)
    TAVRO_ENEMY_PROPERTY(STATE_ATTACK004)
    TAVRO_ENEMY_PROPERTY(LOCKON_POS_Z)
    TAVRO_ENEMY_PROPERTY(ATK01_POS_Z0)
    TAVRO_ENEMY_PROPERTY(ATK01_POS_Z1)
    TAVRO_ENEMY_PROPERTY(ATK01_POS_Z2)
    TAVRO_ENEMY_PROPERTY(ATK01_POS_Y)
    TAVRO_ENEMY_PROPERTY(ATK01_POS_ZE)
    TAVRO_ENEMY_PROPERTY(ATK01_MOVE_SPD1T)
    TAVRO_ENEMY_PROPERTY(ATK01_MOVE_SPD1X)
    TAVRO_ENEMY_PROPERTY(ATK01_MOVE_SPD1Y)
    TAVRO_ENEMY_PROPERTY(ATK01_MOVE_SPD2)
    TAVRO_ENEMY_PROPERTY(ATK01_MOVE_SPD3)
    TAVRO_ENEMY_PROPERTY(ATK01_WAIT)
    TAVRO_ENEMY_PROPERTY(ATK01_BOMB_TIME)
    TAVRO_ENEMY_PROPERTY(ATK01_DECELERATION)
    TAVRO_ENEMY_PROPERTY(ATK02_POS_Y)
    TAVRO_ENEMY_PROPERTY(ATK02_POS_Z0)
    TAVRO_ENEMY_PROPERTY(ATK02_POS_Z1)
    TAVRO_ENEMY_PROPERTY(ATK02_POS_ZE)
    TAVRO_ENEMY_PROPERTY(ATK02_MOVE_SPD2)
    TAVRO_ENEMY_PROPERTY(ATK02_MOVE_SPD1X)
    TAVRO_ENEMY_PROPERTY(ATK02_MOVE_SPD1Y)
    TAVRO_ENEMY_PROPERTY(ATK02_FIRE_TIME)
    TAVRO_ENEMY_PROPERTY(ATK02_DECELERATION)
    TAVRO_ENEMY_PROPERTY(ATK03_POS_Z0)
    TAVRO_ENEMY_PROPERTY(ATK03_POS_Z1)
    TAVRO_ENEMY_PROPERTY(ATK03_SCALE_1)
    TAVRO_ENEMY_PROPERTY(ATK03_SCALE_2)
    TAVRO_ENEMY_PROPERTY(ATK03_SCALE_POSY1)
    TAVRO_ENEMY_PROPERTY(ATK03_SCALE_POSY2)
    TAVRO_ENEMY_PROPERTY(ATK03_OFFSET_X)
    TAVRO_ENEMY_PROPERTY(ATK03_OFFSET_ROOM)
    TAVRO_ENEMY_PROPERTY(ATK03_MOVE_SPD_X)
    TAVRO_ENEMY_PROPERTY(ATK03_MOVE_SPD_Z1)
    TAVRO_ENEMY_PROPERTY(ATK03_MOVE_SPD_Z2)
    TAVRO_ENEMY_PROPERTY(ATK03_YOKOKU_TIME)
    TAVRO_ENEMY_PROPERTY(ATK03_DECELERATION)
    TAVRO_ENEMY_PROPERTY(ATK05_POS_Z0)
    TAVRO_ENEMY_PROPERTY(ATK05_KILL_TIME)
    TAVRO_ENEMY_PROPERTY(ATK05_DECELERATION)
    TAVRO_ENEMY_PROPERTY(DEAD_MOVE_SPD)
    TAVRO_ENEMY_PROPERTY(POS_Z_LIMIT)
    float get_ATK05_EF_TIME() const { return this->m_Beh->ATK05_KILL_TIME - this->m_Beh->ATK05_EF_TIME; }
    float get_ATK05_SE_TIME() const { return this->m_Beh->ATK05_KILL_TIME - this->m_Beh->ATK05_SE_TIME; }
    float get_ATK05_BOMB_TIME() const { return this->m_Beh->ATK05_KILL_TIME - this->m_Beh->ATK05_BOMB_TIME; }

    // The swing of pattern 2 from p's digits: ss ddd tt (amplitude, start phase in degrees, speed in tenths).
    void SetParam1(int32_t p) {
        const int32_t t = (p % 100000) % 100;
        const int32_t d = (p % 100000) / 100;
        const int32_t s = p / 100000;
        m_SwingTimeScale = t == 0 ? 1.0f : float(t) * 0.1f;
        m_SwingTime = float(d) * 0.017453292f / m_SwingTimeScale;
        m_SwingSize = float(s) * 0.03f * m_SwingTimeScale;
    }
    // Pattern 3: the swelling time from the last three digits (tenths; 0.1 when none); a thousands digit aims left.
    void SetParam3(int32_t p) {
        const int32_t r = p % 1000;
        m_MoveTime = r >= 1 ? float(r) * 0.1f : 0.1f;
        m_RightSide = p >= -999 && p <= 999;
        m_SwingSize = 0;
    }
    void ResetCollision2D();
    void UpdateEnemy(float px, float pz) override;

    // ---- where the bombs differ from the frame ----
    void EntryTail(int32_t delay);
    void NoFloor();
    void UpdateA();
    void KillingHit() { this->m_Eai = T::EAI_DEAD; }
    void DamageReaction() { this->AnimBool(this->m_Beh->STATE_DAMAGE, true); }
    void DeathSide() { this->AnimBool(this->m_Beh->STATE_DEATH, true); }
    void setDeadByGimmick();
    // Hooks with the shared default.
    void Sound(eBombSound) {}
    void Arm() {}

protected:
    explicit cChaseEnemyBombOf(const Obj<TavroEngine::GameObject>& obj) : cChaseEnemyFrameOf<T, TBeh>(obj) {}
    static void LoadBomb();
    static void ClearBomb();
    // The shared states; false: not one of them.
    bool StepShared(float f);
    void Dir(float x, float y);
    bool CountDown(float dt);
    void HideAndKill();
    Obj<TavroEngine::GameObject> Spawn(const Obj<TavroEngine::GameObject>& org, const Obj<TavroEngine::GameObject>& at,
                                       const Obj<TavroEngine::GameObject>& under);
    static bool IsAppear(int32_t eai) {
        return eai == T::EAI_01_APPEAR || eai == T::EAI_02_APPEAR || eai == T::EAI_03_APPEAR ||
               eai == T::EAI_04_APPEAR || eai == T::EAI_05_APPEAR;
    }
    float m_Px = 0;
    float m_Pz = 0;
    // This frame's sideways swing of pattern 2.
    float m_SwingW = 0;
};

} // namespace Tovrin1::Chase
