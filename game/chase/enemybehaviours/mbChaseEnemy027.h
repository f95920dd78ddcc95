#pragma once

// The behaviour of enemy type 027, the gun-firing bike rider, on the bike riders' shape (mbChaseEnemyBiker.h): it
// appears beside the player, rides along the course for ATK01_WAIT1 s, weaves between the road's edges (pausing
// ATK1_MOVE2_WAIT s beyond each) for ATK01_WAIT2 s, stops, aims at the player's quarter of the plane with the shot's
// range wedge on the ground for ATK01_FIRE_WAIT s and fires a one-second volley; a player inside the shot's cone is
// hit once (an explosion carrying ENEMY_027_ATTACK1). Then it drops back behind the player and ends (EAI_KILL).
// Held while aiming, the shot is cancelled. Main thread only.

#include "game/chase/enemybehaviours/mbChaseEnemyBiker.h"

namespace Tovrin1::Chase {
class cChaseEnemy027;
}

class mbChaseEnemy027;
template <> struct mbChaseEnemyLogicOf<mbChaseEnemy027> {
    using type = Tovrin1::Chase::cChaseEnemy027;
};

class mbChaseEnemy027 : public mbChaseEnemyBikerOf<mbChaseEnemy027> {
    TAVRO_SCRIPT_CLASS(mbChaseEnemy027, TavroEngine::ScriptBehaviour)
public:
    using Logic = Tovrin1::Chase::cChaseEnemy027;
    static constexpr const char* SE_NAME = "en_026001";
    // The depth steering of this rider is slower than 026's.
    // The death run reports EAI_KILL once, after stopping.
    static constexpr bool kKillEveryFrame = false;
    static constexpr float kDirDivisor = 2.2f;
    // The aiming quarters: -2 is none.
    static constexpr int32_t kNoQuarter = -2;

    static inline Obj<TavroEngine::GameObject> m_Range_Org;
    static inline Obj<TavroEngine::GameObject> m_Bomb_Org;
    static inline Obj<TavroEngine::GameObject> m_MuzzleOrg;

    System::String SE_STAND_BY = u"se_chase_sennai_standby";
    System::String SE_SHOT = u"se_chase_sennai_shot";
    System::String STATE_FIRE = u"Attack003";
    System::String STATE_LOOP_OFF = u"Loop_Off";
    System::String STATE_FIRE_DIR = u"Aim_Direction";
    System::String STATE_FIRE_TARGET_INSITE = u"Target_Insite";
    float ATK01_MOVE_SPD1 = 1.0f;
    float ATK01_WAIT1 = 4.0f;
    float ATK01_MOVE_SPD2 = 2.0f;
    float ATK01_WAIT2 = 5.0f;
    float ATK01_FIRE_DIST = 5.0f;
    float ATK01_FIRE_ANGLE = 15.0f;
    float ATK01_MOVE_SPD3 = 1.0f;
    float ATK01_FIRE_WAIT = 3.0f;
    float ATK1_MOVE2_WAIT = 2.0f;
    System::String ATK_RUN_MOTION_KINETRA_NAME = u"Base.Run";
    float ATK_FIRE_RANGE_WAIT = 5.0f;
    Obj<TavroEngine::GameObject> m_rangeEffect;
    Obj<TavroEngine::Animator> m_rangeAnim;
    Obj<TavroEngine::GameObject> m_muzzleEffect;
    bool m_DamageMotionEnable = true;
    bool m_deadedEnemy = false;

    static void preload();
    static void unload();

    // The player's aiming quarter within `rangeDist` and `rangeAngle` degrees of a quarter's centre, or -2.
    int32_t checkPlayerPosInAttackRange(float rangeDist, float rangeAngle) const;
    // The range wedge's yaw for a quarter: -135, -45, 45, 135 degrees for -1 to 2.
    static float RangeYaw(int32_t attackDirection);

    // The first active node of that name (itself included), or null; the range wedge under "S_body1" (public for
    // their test).
    Obj<TavroEngine::Transform> GetTransform(const System::String& transName);
    void createAttackRangeEffect(int32_t attackDirection);

private:
    friend class mbChaseEnemyBikerOf<mbChaseEnemy027>;
    void Start() { BikerStart(); }
    void Update();
    void destroyAttackRangeEffect();
    void createMuzzleEffect();
    void destroyMuzzleEffect();
    IEnumerator ActionAttack1();
    IEnumerator ActionMove1();
    IEnumerator ActionMove2();
    IEnumerator ActionMove2Wait();
    IEnumerator ActionFireGun(int32_t lockOnDir);
    IEnumerator ActionBombPlayer();
    IEnumerator ActionMove3();
    IEnumerator ActionDead() { return DeadRun(); }
    bool& DeadFlag() { return m_deadedEnemy; }
    void BeforeDeadRun() {}
};
