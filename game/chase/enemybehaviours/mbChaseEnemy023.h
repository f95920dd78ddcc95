#pragma once

// The behaviour on the prefab of enemy type 023, the warping fire and ice caster: it turns its "control" child to
// the player every frame and, for kind ENEMY_023_01, appears, waits, warps across the centre line, chants and throws
// a fire bullet (cChaseBulletE0233 with its fire hit E0234); for ENEMY_023_02 the same with a block of ice that falls
// on the player's place (cChaseBulletE0236, which plays its fall and crash through this behaviour); then vanishes.
// Vanish and appear effects are projectiles too (E0231, E0232). Its Update finds the death of the enemy on any frame,
// so a killed enemy of the kinds without an attack dies too. The logic object (cChaseEnemy023) sets m_Enemy,
// m_MakeMap and the tuning before Start. Main thread only.

#include "game/chase/enemybehaviours/mbChaseEnemyWarper.h"

namespace Tovrin1::Chase {
class cChaseBulletE0236;
class cChaseEnemy023;
} // namespace Tovrin1::Chase

class mbChaseEnemy023 : public mbChaseEnemyWarperOf<mbChaseEnemy023, Tovrin1::Chase::cChaseEnemy023> {
    TAVRO_SCRIPT_CLASS(mbChaseEnemy023, TavroEngine::ScriptBehaviour)
public:
    static constexpr const char* SE_NAME = "en_023001";

    // Out of line: the falling ice's handle needs its complete class.
    mbChaseEnemy023();
    ~mbChaseEnemy023() override;

    System::String SE_APPEAR = u"se_appear";
    System::String SE_RUN_LOOP = u"se_chase_wispmask_move_loop";
    System::String SE_MAGIC_CAST = u"se_chase_wispmask_magic_cast";
    System::String SE_WARP = u"se_chase_wispmask_warp";
    System::String SE_WARP_OUT = u"se_chase_wispmask_warp_out";
    System::String SE_FIRE = u"se_chase_wispmask_shot";
    System::String SE_FIRE_HIT = u"se_chase_nightmare_shot";
    System::String SE_CRY = u"se_cry";
    System::String SE_SCREAM = u"se_scream";
    System::String SE_MAKE_ICE = u"se_chase_nightmare_make_ice";
    System::String SE_FALL_ICE = u"se_chase_nightmare_fall_ice";
    System::String SE_CRASH_ICE = u"se_chase_nightmare_crash_ice";
    System::String SE_SWORD_HIT = u"se_sword_hit_02";
    System::String STATE_DEATH = u"Death";
    System::String STATE_DAMAGE = u"Damage";
    System::String STATE_ATTACK2 = u"Attack002";
    System::String STATE_APPEAR = u"Appear";
    System::String STATE_DISAPPEAR = u"Disappear";
    System::String STATE_INFO_RUN = u"Base Layer.Run";
    float LOCKON_POS_Z = 15.0f;
    float WALL_ATTACK_RADIUS = 0.3f;
    float WALL_ATTACK_LIMIT = 5.0f;
    float ATK01_SCALE = 8.0f;
    float ATK01_POS_Z1 = 40.0f;
    float ATK01_POS_Z2 = 20.0f;
    float ATK01_POS_ZE = 0.0f;
    float ATK01_WAIT1 = 9.0f;
    float ATK01_WARP_NUM = 1.0f;
    float ATK01_BULLET_SPEED = 10.0f;
    float ATK01_BULLET_SCALE = 1.0f;
    float ATK01_BULLET_Y = 0.5f;
    float ATK01_WARP_IN_TIME = 0.66f;
    float ATK01_WARP_OFF_TIME = 0.4f;
    float ATK01_WARP_OUT_TIME = 0.66f;
    float ATK01_WARP_ON_TIME = 1.5f;
    float ATK01_WAIT2 = 0.5f;
    float ATK01_WAIT3 = 1.3f;
    float ATK01_WAIT4 = 1.5f;
    float ATK01_WAIT5 = 1.5f;
    float ATK01_WAIT6 = 1.0f;
    float ATK02_SCALE = 8.0f;
    float ATK02_POS_Z1 = 40.0f;
    float ATK02_POS_Z2 = 20.0f;
    float ATK02_POS_ZE = 0.0f;
    float ATK02_WAIT1 = 9.0f;
    float ATK02_WARP_NUM = 1.0f;
    float ATK02_BULLET_SPEED = 10.0f;
    float ATK02_BULLET_SCALE = 1.0f;
    float ATK02_BULLET_Y = 3.0f;
    float ATK02_WAIT2 = 0.5f;
    float ATK02_WAIT3 = 1.3f;
    float ATK02_WAIT4 = 1.5f;
    float ATK02_WAIT5 = 1.5f;
    float ATK02_WAIT6 = 1.0f;
    Ref<Tovrin1::Chase::cChaseBulletE0236> m_hoarvelBullet;
    float POS_Z_LIMIT = -10.0f;
    Obj<TavroEngine::GameObject> m_scaleObj;
    bool m_enemyDeaded = false;
    TavroEngine::Vector3 m_firstDeg;
    bool m_memoryFirstDeg = false;
    float m_LastYDeg = 0.0f;

    static void preload();
    static void unload();
    const System::String& LoopSe() const { return SE_RUN_LOOP; }

    void Start();
    void Update();

    IEnumerator ActionAttack1();
    IEnumerator ActionAttack2();
    IEnumerator ActionWarp(int32_t warpMax);
    IEnumerator ActionWarpOut();
    IEnumerator ActionCantillateMagic(float waitTime2, float waitTime3);
    // The death second of the behaviours' shape, started once however often the stop test finds the death.
    IEnumerator ActionDead();

    // Vanishing: the shared steps (the sound body keeps its clone's name), then the fade-out projectile.
    void Dissapear();
    void aimForPlayerDirection();
    void createFireEffect();
    void createHoarvelEffect();
    void stopAllEffects();

private:
    // The common run of the two variants; `ice` chooses the spell.
    IEnumerator Attack(bool ice);
};
