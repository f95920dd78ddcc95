#pragma once

// The behaviour on the prefab of enemy type 060, the acid hoverer (first family of the later types). Kind 01: it
// appears (held 0.5 s), hovers aimed ATK01_WAIT1, moves to the other side of the road ATK01_WARP_NUM times, winds up
// and charges along its facing with its hurting rush effect; the charge ends at depth 12 (removed at once), at the
// road's edge or when held (then a hover of ATK01_WAIT2 and a 1 s fade). Kind 02: it flies to ATK02_PLAYER_DIST from
// the player, circles the player, charges at the kept distance and spits an acid (E0601) that may poison the
// player, then hovers and fades; a wall attack during the charge skips the spit. Kinds 03 and 04 start no attack.
// Main thread only.

#include "game/chase/enemybehaviours/mbChaseEnemyCommon.h"

namespace Tovrin1::Chase {
class cChaseEnemy060;
}

class mbChaseEnemy060 : public mbChaseEnemyCommonOf<mbChaseEnemy060, Tovrin1::Chase::cChaseEnemy060> {
    TAVRO_SCRIPT_CLASS(mbChaseEnemy060, TavroEngine::ScriptBehaviour)
public:
    static constexpr const char* SE_NAME = "en_060001";
    static constexpr float RUSH_END_Z = 12.0f;
    static constexpr float RUSH_LANE_BOUND = 2.5f;
    static constexpr float RUSH_WINDUP_TIME = 0.35f;
    static constexpr float ACID_AFTER_TIME = 2.0f;
    static inline Obj<TavroEngine::GameObject> m_InEffect00Org;
    static inline Obj<TavroEngine::GameObject> m_RushEffect00Org;
    static inline Obj<TavroEngine::GameObject> m_AcidChargeEffectOrg;
    static inline Obj<TavroEngine::GameObject> m_AcidShootOutEffectOrg;

    System::String SE_APPEAR = u"se_appear";
    System::String SE_MOVE = u"se_chase_kaikichuu_wing";
    System::String SE_ACID_CHARGE = u"se_chase_kaikichuu_charge";
    System::String SE_RUSH = u"se_chase_kaikichuu_rush";
    System::String SE_SWORD_HIT = u"se_sword_hit_02";
    System::String SE_HOVERING = u"se_chase_kaikichuu_hovering";
    System::String SE_HIT_WALL = u"se_chase_kaikichuu_smash";
    System::String SE_DAMAGE = u"se_cry";
    System::String SE_DEAD = u"se_dead";
    System::String SE_SCREAM = u"se_scream";
    System::String SE_ACID = u"se_chase_kaikichuu_acid";
    System::String STATE_APPEAR = u"Hovering";
    System::String STATE_MOVE = u"Hovering";
    System::String STATE_HOVERING = u"Hovering";
    System::String STATE_RUSH = u"Attack001";
    System::String STATE_HIT_WALL = u"Attack001_ifWallTouch";
    System::String STATE_ACID = u"Attack002";
    System::String STATE_DAMAGE = u"Damage";
    System::String STATE_DEATH = u"Death";
    System::String ATK01_RUSH_MOTION_KINETRA_NAME = u"Base Layer.Attack001_00";
    System::String ATK02_CHARGE_MOTION_KINETRA_NAME = u"Base Layer.Attack002_01";
    System::String ATK02_ACID_MOTION_KINETRA_NAME = u"Base Layer.Attack002_02";
    System::String ATK_HOVERING_MOTION_KINETRA_NAME = u"Base Layer.Hovering";
    System::String ATK_RUN_MOTION_KINETRA_NAME = u"Base Layer.Run_Normal";
    float ATK01_WAIT1 = 3.0f;
    int32_t ATK01_WARP_NUM = 1;
    float ATK01_ATK_SPEED = 10.0f;
    float ATK01_WAIT2 = 5.0f;
    float ATK02_MOVE_SPD1 = 1.0f;
    float ATK02_PLAYER_DIST = 1.0f;
    float ATK02_SPIN_STOP_TIME = 5.0f;
    float ATK02_CHARGE_TIME = 5.0f;
    float ATK02_ACID_MOVE_SPD = 1.0f;
    float ATK02_WAIT_TIME = 5.0f;
    float ATK02_POISON_RATE = 50.0f;
    float ATK02_POISON_SLIP_TIME = 10.0f;
    float ATK02_POISON_SLIP_INTERVAL = 0.5f;
    float ATK02_POISON_SLIP_DAMAGE = 10.0f;
    float WALL_ATTACK_RADIUS = 0.3f;
    float WALL_ATTACK_LIMIT = 5.0f;
    float ATK_WARP_OUT_TIME = 0.5f;
    float ATK_POS_Z1 = 40.0f;
    float ATK_POS_Z2 = 20.0f;
    float ATK01_RANDOM_MOVE_SPD = 4.0f;
    float ATK01_RANDOM_MOVE_TIME = 2.0f;
    float ATK01_RANDOM_MOVE_WAIT = 0.5f;
    float ATK02_ACID_LIFE_TIME = 7.0f;
    float ATK02_CIRCLE_SPD_COEFFICIENT = 1.5f;
    float POS_Z_LIMIT = -10.0f;
    // 060 hovers at the height it appears at: Start leaves m_Y at 0.
    static constexpr float ATK_APPEAR_Y = 0;
    // The freeze wait and the height moves test the hit points (see mbChaseEnemyCommon.h).
    static constexpr bool kHoldTestsHitPoints = true;
    bool m_damaged = false;
    Obj<TavroEngine::GameObject> m_rushEffect;
    Obj<TavroEngine::GameObject> m_acidChargeEffect00;
    Obj<TavroEngine::GameObject> m_acidEffect00;
    Obj<TavroEngine::GameObject> m_acidEffect01;

    static void preload();
    static void unload();

    void Start();
    void Update() { CommonUpdate(); }

    float TurnRate() const { return 15.0f; }
    Obj<TavroEngine::GameObject> InEffect() const { return m_InEffect00Org; }
    void StopRunningEffects() { stopAllEffects(); }
    void BeforeDeath() { stopAllEffects(); }
    void stopAllEffects() {
        stopRushEffect();
        stopAcidChargeEffect();
        stopAcidEffects();
    }

    // A damage motion while the hover plays also sets the hover parameter.
    void SetAnimationParameter(const System::String& stateName, bool value);
    void setAnimationRun();
    void setAnimationHovering();

    IEnumerator ActionAttack1();
    IEnumerator ActionAttack2();
    IEnumerator ActionAppear();
    IEnumerator ActionMoveFromSideToSide(int32_t warpNum);
    IEnumerator ActionMoveToSide();
    IEnumerator ActionRush();
    IEnumerator ActionDisappear(float waitTime);
    IEnumerator ActionMoveForPlayer();
    IEnumerator ActionCirclePlayer();
    IEnumerator actionAcid();
    IEnumerator setAnimationHoveringDelay();

    // Steering in the collision plane (the player P, the enemy E).
    bool setMoveSpeedForPlayer(float minimumDistance, float speedValue);
    void setMoveSpeedToCirclePlayer();
    void setMoveSpeedToKeepPlayerDistance(float keepDistance);
    // The aim at the player is the aim at the player's world place; that, the aim at the place's angle in the
    // behaviour's frame; that, the common turn (with the one-time record of m_firstDeg) at rate 15.
    void aimForPlayerDirection();
    void aimForTargetDirection(TavroEngine::Vector3 target);
    void aimForTargetAngle(float yDeg);
    // The coarse yaw into the target's quadrant: 45 or -45, 135 or -135 when the target lies further ahead.
    float calculateAimAngle(float x, float z) const;

    void startRushEffect();
    void stopRushEffect();
    void createRushShootOutEffect();
    void startAcidChargeEffect();
    void stopAcidChargeEffect() { EffectStop(m_acidChargeEffect00); }
    void startAcidEffects();
    void stopAcidEffects();

private:
    bool Held() const;
    Obj<cChaseMove2D> Mover() const;
};
