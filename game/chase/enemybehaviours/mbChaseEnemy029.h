#pragma once

// The behaviour on the prefab of enemy type 029, the winged caster. Kind 01 flies at the player, marks the ground
// around itself (cChaseBulletE0291) and, with the player inside the mark and not invincible, drains the player's
// hit points (the circle cChaseBulletE0294, the hit on the bike cChaseBulletE0292, which flies the life back as
// cChaseBulletE0293) and heals itself by what was drained; otherwise it shows "MISS!". Kind 02 turns to the player,
// waits for the player to come level and casts a thunder beam from its body whose colliders hurt. Both fade out and
// are removed. Every wait stands still while the enemy is held and a kill found on a step ends the attack with the
// death second. The logic object (cChaseEnemy029) sets m_Enemy, m_MakeMap and the tuning before Start. Main thread
// only.

#include "game/chase/enemybehaviours/mbChaseEnemyShape.h"

namespace Tovrin1::Chase {
class cChaseEnemy029;
}

class mbChaseEnemy029 : public mbChaseEnemyShapeOf<mbChaseEnemy029, Tovrin1::Chase::cChaseEnemy029> {
    TAVRO_SCRIPT_CLASS(mbChaseEnemy029, TavroEngine::ScriptBehaviour)
public:
    static constexpr const char* SE_NAME = "en_029001";
    static inline const std::string EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/Boss/Common000/";
    static inline Obj<TavroEngine::GameObject> m_InEffect00Org;
    static inline Obj<TavroEngine::GameObject> m_OutEffect00Org;
    static inline Obj<TavroEngine::GameObject> m_Aria_00Org;
    static inline Obj<TavroEngine::GameObject> m_Thunder_00Org;
    static inline Obj<TavroEngine::GameObject> m_Drain_getOrg;

    System::String BODY_ROOT = u"en_012_001_body";
    System::String SE_APPEAR = u"se_appear";
    System::String SE_FLY_LOOP = u"se_chase_flap_loop";
    System::String SE_CRY = u"se_chase_cry";
    System::String SE_MAGIC_CAST = u"se_chase_gargoyle_magic_cast";
    System::String SE_MAGIC_CIRCLE = u"se_chase_gargoyle_magic_circle";
    System::String SE_DRAIN_LOOP = u"se_chase_gargoyle_drain_loop";
    System::String SE_BULLET = u"se_chase_gargoyle_bullet";
    System::String SE_RECOVER = u"se_chase_gargoyle_recover";
    System::String SE_THUNDER_LOOP = u"se_chase_gargoyle_thunder_loop";
    System::String SE_MISS = u"se_miss";
    System::String SE_SWORD_HIT = u"se_sword_hit_02";
    System::String SINFO_RUN = u"Base Layer.Run Normal";
    System::String STATE_DEATH = u"death";
    System::String STATE_DAMAGE = u"damage";
    System::String STATE_ATTACK1 = u"attack001";
    System::String STATE_LOOP_OFF = u"Loop_Off";
    float LOCKON_POS_Z = 15.0f;
    float WALL_ATTACK_RADIUS = 0.3f;
    float WALL_ATTACK_LIMIT = 0;
    float ATK01_POS_Z0 = 30.0f;
    float ATK01_WAIT1 = 2.0f;
    float ATK01_MOVE_SPD1 = 1.0f;
    float ATK01_WAIT2 = 2.0f;
    float ATK01_WAIT2A = 0.5f;
    float ATK01_WAIT2B = 1.0f;
    float ATK01_WAIT2C = 2.0f;
    float ATK01_WAIT2B1 = 1.0f;
    float ATK01_RADIUS = 1.0f;
    float ATK01_WAIT3 = 2.0f;
    float ATK01_WAIT4 = 1.0f;
    float ATK01_POS_Z1 = 27.0f;
    float ATK01_DECELERATION = 10.0f;
    float ATK01_MARK_Y = 0.5f;
    float ATK01_MARK_TIME1 = 0.5f;
    float ATK01_MARK_TIME2 = 0.5f;
    float ATK01_MISS_Y = 1.5f;
    System::String ATK01_MISS_NAME = u"MISS!";
    float ATK01_DRAIN_T1 = 0.1f;
    float ATK01_DRAIN_T2 = 1.4f;
    float ATK01_DRAIN_T3 = 1.5f;
    float ATK01_DRAIN_Y0 = 0.88f;
    float ATK01_DRAIN_Y1 = 0.88f;
    float DEAD_MOVE_SPD = -0.4f;
    int64_t m_AbsorpVal = 0;
    float ATK02_POS_Z0 = 30.0f;
    float ATK02_WAIT1 = 1.0f;
    float ATK02_WAIT2 = 1.0f;
    float ATK02_WAIT2B = 1.0f;
    float ATK02_RANGE = 1.0f;
    float ATK02_WAIT3 = 2.0f;
    float ATK02_WAIT4 = 2.0f;
    float ATK02_WAIT5 = 1.0f;
    float ATK02_RANGE_X = 1.0f;
    float ATK02_THUNDER_POSY = 1.0f;
    float ATK02_THUNDER_ROTY = 180.0f;
    float ATK02_DECELERATION = 10.0f;
    float POS_Z_LIMIT = -10.0f;
    bool m_FlySe = false;
    bool m_CancelAttack = false;
    Obj<TavroEngine::GameObject> m_SearchLightObj;
    Obj<TavroEngine::GameObject> m_EyeLightObj;
    Obj<TavroEngine::GameObject> m_ThunderObj;
    Obj<TavroEngine::GameObject> m_DrainHitObj;
    Obj<TavroEngine::Transform> m_ControlTrans;
    Obj<TavroEngine::Transform> m_HipTrans;

    static void preload();
    static void unload();
    const System::String& LoopSe() const { return SE_FLY_LOOP; }
    // The yaw (degrees) that turns the caster to a point p in its own space: 0 for a point straight behind it.
    static float AimYaw(const TavroEngine::Vector3& p);
    // The thunder's wait ends with the player level beside the caster: within rangeX across and no further than
    // range behind, in the caster's space.
    static bool PlayerLevel(const TavroEngine::Vector3& p, float rangeX, float range) {
        return std::fabs(p.x) < rangeX && p.z > -range;
    }

    void Start();
    // The flap is heard only while the caster flies.
    void Update() {
        FollowRunLoop(*this, SINFO_RUN, SE_FLY_LOOP, m_FlySe);
        TrackPlane();
    }
    void Damage() { DamageTriggerOrCry(*this); }
    void DestroyLiveEffects() { DestroyEffect(m_ThunderObj); }

    IEnumerator ActionAttack1();
    IEnumerator ActionAttack2();
    IEnumerator CheckFreezeW();

private:
    // The player in this object's space; the control object turned to it at once.
    TavroEngine::Vector3 Aim();
    TavroEngine::Vector3 PlayerLocal();
    void Miss();
    void Drain();
    void Recover();
};
