#pragma once

// The behaviour on the prefab of enemy type 022, the warping caster: for kind ENEMY_022_01 one attack (fade in,
// wait, vanish and reappear on the other side of the course as many times as the entry says, cast, fire one magic
// bullet, vanish for good). While hidden the enemy has no 2D or 3D collision, no lock-on mark, no fence or gate hits
// and no wall-attack reach. The logic object (cChaseEnemy022) sets m_Enemy, m_MakeMap and the tuning before Start.
// Main thread only.

#include "game/chase/enemybehaviours/mbChaseEnemyWarper.h"

namespace Tovrin1::Chase {
class cChaseEnemy022;
}

class mbChaseEnemy022 : public mbChaseEnemyWarperOf<mbChaseEnemy022, Tovrin1::Chase::cChaseEnemy022> {
    TAVRO_SCRIPT_CLASS(mbChaseEnemy022, TavroEngine::ScriptBehaviour)
public:
    static constexpr const char* SE_NAME = "en_022001";
    static inline Obj<TavroEngine::GameObject> m_MuzzleFlare_00Org;

    System::String SE_APPEAR = u"se_appear";
    System::String SE_RUN_LOOP = u"se_chase_wispmask_move_loop";
    System::String SE_MAGIC_CAST = u"se_chase_wispmask_magic_cast";
    System::String SE_MAGIC_INVO = u"se_chase_wispmask_magic_invocation";
    System::String SE_LIGHTWALL_LOOP = u"se_chase_wispmask_lightwall_loop";
    System::String SE_WARP = u"se_chase_wispmask_warp";
    System::String SE_WARP_OUT = u"se_chase_wispmask_warp_out";
    System::String SE_SHOT = u"se_chase_wispmask_shot";
    System::String SE_CRY = u"se_chase_wispmask_cry";
    System::String SE_SWORD_HIT = u"se_sword_hit_02";
    System::String STATE_DEATH = u"death";
    System::String STATE_DAMAGE = u"damage";
    System::String STATE_ATTACK2 = u"Attack002";
    System::String STATE_APPEAR = u"Appear";
    System::String STATE_DISAPPEAR = u"Disappear";
    System::String STATE_INFO_RUN = u"Base Layer.Run";
    float LOCKON_POS_Z = 15.0f;
    float WALL_ATTACK_RADIUS = 0.3f;
    float WALL_ATTACK_LIMIT = 0;
    float ATK01_SCALE = 8.0f;
    float ATK01_POS_Z1 = 30.0f;
    float ATK01_POS_Z2 = 27.0f;
    float ATK01_POS_ZE = 0;
    float ATK01_WAIT1 = 9.0f;
    float ATK01_WARP_NUM = 1.0f;
    float ATK01_BULLET_SPEED = 10.0f;
    float ATK01_BULLET_SCALE = 1.0f;
    float ATK01_BULLET_Y = 0.5f;
    float ATK01_WARP_IN_TIME = 0.5f;
    float ATK01_WARP_OFF_TIME = 0.5f;
    float ATK01_WARP_OUT_TIME = 0.5f;
    float ATK01_WARP_ON_TIME = 0.5f;
    float ATK01_WAIT2 = 1.0f;
    float ATK01_WAIT3 = 1.0f;
    float ATK01_WAIT4 = 2.0f;
    float ATK01_WAIT5 = 1.5f;
    float ATK01_WAIT6 = 1.0f;
    float ATK01_SPEED2 = 2.0f;
    float POS_Z_LIMIT = -10.0f;
    Obj<TavroEngine::GameObject> scaleObj;

    static void preload();
    static void unload();
    const System::String& LoopSe() const { return SE_RUN_LOOP; }

    void Start();
    void Update() { TrackPlane(); }

    IEnumerator ActionAttack1();

    // Vanishing (the shared steps; the sound body, renamed at start, stays).
    void Dissapear();

private:
    void SetTrigger(const System::String& name);
};
