#pragma once

// The behaviour on the prefab of enemy type 020, the running cactus: the run sound and the foot smoke in step with
// its animation, its body on layer 19 while high in a jump, and for kind ENEMY_020_01 one attack (fade in, run down
// the course, stop and taunt over a warning area, the needle ring carrying the type's attack, a second taunt, away).
// The logic object (cChaseEnemy020) sets m_Enemy, m_MakeMap and the run's tuning values before Start. Main thread
// only.

#include "game/chase/enemybehaviours/mbChaseEnemyShape.h"

namespace Tovrin1::Chase {
class cChaseEnemy020;
}

class mbChaseEnemy020 : public mbChaseEnemyShapeOf<mbChaseEnemy020, Tovrin1::Chase::cChaseEnemy020> {
    TAVRO_SCRIPT_CLASS(mbChaseEnemy020, TavroEngine::ScriptBehaviour)
public:
    static constexpr const char* SE_NAME = "en_020001";
    static inline const std::string EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne007_001/";
    static inline Obj<TavroEngine::GameObject> m_InEffect00Org;
    static inline Obj<TavroEngine::GameObject> m_WarningArea_00Org;
    static inline Obj<TavroEngine::GameObject> m_ThousandNeedle00Org;
    static inline Obj<TavroEngine::GameObject> m_FootSmoke_00Org;

    System::String SE_CROSS_LIGHT = u"se_chase_cactus_cross_light";
    System::String SE_APPEAR = u"se_appear";
    System::String SE_RUN_LOOP = u"se_chase_cactus_run_loop";
    System::String SE_JUMP = u"se_chase_cactus_jump";
    System::String SE_CRY = u"se_chase_cactus_cry";
    System::String SE_SWORD_HIT = u"se_sword_hit_02";
    System::String STATE_DEATH = u"death";
    System::String STATE_DAMAGE = u"damage";
    System::String STATE_ATTACK2 = u"Attack002";
    System::String STATE_PROVOCATION = u"Provocation";
    System::String STATE_INFO_RUN1 = u"Base Layer.Run_Nomal";
    System::String STATE_INFO_RUN2 = u"Base Layer.Provocation";
    float LOCKON_POS_Z = 15.0f;
    float WALL_ATTACK_RADIUS = 0.3f;
    float WALL_ATTACK_LIMIT = 0;
    float ATK01_OFS_Z = 30.0f;
    float ATK01_POS_Z1 = 30.0f;
    float ATK01_POS_Z2 = 27.0f;
    float ATK01_POS_ZE = 0;
    float ATK01_POS_Y = 0.6f;
    float ATK01_WAIT0 = 0.5f;
    float ATK01_WAIT1 = 9.0f;
    float ATK01_SPEED1 = 1.0f;
    float ATK01_WAIT2 = 1.0f;
    float ATK01_WAIT2B = 0.5f;
    float ATK01_WAIT3 = 2.0f;
    float ATK01_WAIT4 = 2.0f;
    float ATK01_WAIT5 = 2.0f;
    float ATK01_WAIT6 = 2.0f;
    bool ATK01_SKIP = false;
    float ATK01_JUMP_OFF = 0.2f;
    float ATK01_SPEED2 = 2.0f;
    float ATK01_DECELERATION = 10.0f;
    float DEAD_MOVE_SPD = -0.4f;
    float POS_Z_LIMIT = -10.0f;
    float LAYER_Y = 1.5f;

    static void preload();
    static void unload();
    const System::String& LoopSe() const { return SE_RUN_LOOP; }

    void Start();
    void Update();
    // A hit that does not kill: the damage motion while running or taunting, else the cry.
    void Damage();

    IEnumerator StartAction();
    IEnumerator DamageAction();
    IEnumerator ActionAttack1();
    IEnumerator CheckFreeze();
    IEnumerator ActionDead();

    // The live effects, for the tests.
    const Obj<TavroEngine::GameObject>& FootSmoke() const { return m_FootSmokeObj; }
    const Obj<TavroEngine::GameObject>& WarningArea() const { return m_WarningAreaObj; }
    const Obj<TavroEngine::GameObject>& ThousandNeedle() const { return m_ThousandNeedleObj; }

private:
    bool InState(const System::String& name) const;
    void SetFootSmoke(bool val);
    void SetBool(const System::String& name, bool value);
    Obj<TavroEngine::GameObject> Place(const Obj<TavroEngine::GameObject>& org);

    // A countdown of the attack, each frame watched (it ends in the death second, with m_Died set).
    IEnumerator CountDown(float time);
    Obj<TavroEngine::GameObject> m_FootSmokeObj;
    Obj<TavroEngine::GameObject> m_WarningAreaObj;
    Obj<TavroEngine::GameObject> m_ThousandNeedleObj;
};
