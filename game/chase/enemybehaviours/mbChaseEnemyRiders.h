#pragma once

// The behaviours of enemy types 024 and 025 (the boss-class riders on motorbikes, 025 the shielded twin of 024;
// the caster 023 is in mbChaseEnemy023.h), with every instance field of their stored form in declaration order and
// the constructor's defaults: sound and animator names, the tuning constants of their moves and attacks (the logic
// objects overwrite some at entry), and the references and state the behaviours keep. The references to run-time
// script objects (the logic object, the falling ice) are registered as not stored; fields marked as run-time state
// are registered private and not stored. What the projectiles of these types use is here already: the sound names
// they play through PlayAudio, the tuning values they read and the logic object. The types' own issue completes
// them in place (their attacks, Start and the rest). Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector2.h"
#include "engine/script/api/Vector3.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/enemybehaviours/mbChaseEnemy.h"
#include "game/chase/enemybehaviours/mbChaseEnemy023.h"
#include "game/chase/runtime/eItemKind.h"
#include "game/chase/stage/eStageParamKind.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/String.h"

#include <cstdint>

namespace TavroEngine {
class Animator;
class AudioSource;
class Collider;
class GameObject;
} // namespace TavroEngine

namespace Tovrin1::Chase {
class cChaseBulletE0236;
class cChaseBulletE0243;
class cChaseBulletE0245;
class cChaseBulletE0253;
class cChaseBulletE0255;
} // namespace Tovrin1::Chase

class cMakeMap;
class mbChaseFlock;
class cChaseMove2D;
namespace Tovrin1::Chase {
class cChaseEnemy024;
class cChaseEnemy025;
} // namespace Tovrin1::Chase

// What types 024 and 025 share (the stored order is each class's registration): the names, moves and attack values
// both declare alike, the animator parameter names (set on both animators), the constants of attacks 3 to 5 (the
// flock ids differ: FlockBase + 3 and FlockBase + 4) and the references and state after the attack constants.
// The logic class of behaviour T (type = cChaseEnemyNNN), so that the shared base can type m_Enemy.
template <class T> struct mbChaseEnemyLogicOf;
class mbChaseEnemy024;
class mbChaseEnemy025;
template <> struct mbChaseEnemyLogicOf<mbChaseEnemy024> {
    using type = Tovrin1::Chase::cChaseEnemy024;
};
template <> struct mbChaseEnemyLogicOf<mbChaseEnemy025> {
    using type = Tovrin1::Chase::cChaseEnemy025;
};

template <class T, int32_t FlockBase> class mbChaseEnemyRiderOf : public TavroEngine::ScriptBehaviour {
public:
    // Names, moves and attack-1 and 2 values the two types declare alike (the same names and defaults).
    System::String FRONT_TIRE = u"front_tire";
    System::String REAR_TIRE = u"rear_tire";
    System::String SE_ENGINE_LOOP = u"se_chase_haldor_zako_engine_loop";
    System::String SE_EXPLOSION_GRENADE = u"se_chase_haldor_zako_explosion_grenade";
    System::String SE_LASER_LOOP = u"se_chase_haldor_zako_laser_loop";
    System::String SE_SWORD_HIT = u"se_sword_hit_02";
    float WALL_ATTACK_RADIUS = 0.3f;
    float WALL_ATTACK_LIMIT = 5.0f;
    float JUMP_IN_WAIT2 = 1.0f;
    float MOVE_IN_WAIT = 1.0f;
    float DEAD_SPEED = 1.0f;
    float ATK1_DECELERATION = 10.0f;
    float ATK1_POS_ZOFF = 10.0f;
    float ATK2_POS_Z1 = 60.0f;
    float ATK2_POS_ZOFF = 10.0f;
    float ATK2_POS_Z2 = -10.0f;
    float ATK2_SPEED_Z = 20.0f;
    float ATK2_MOVE_TIME = 4.5f;
    float ATK2_FIRE_SE_TIME = 0.5f;
    float ATK2_FIRE_POS_X = -0.1f;
    float ATK2_FIRE_POS_Y = 1.3f;
    float ATK2_FIRE_POS_Z = 0.3f;
    float ATK2_FIRE_TOP_Y = 3.0f;
    float ATK2_TARGET_POS_Y = 0.0f;
    float ATK2_TARGET_POS_Z = 1.0f;
    float ATK2_REFLECT_POS_Y = 0.5f;
    float ATK2_REFLECT_POS_Z = 0.0f;
    float ATK2_THROWING_TIME1 = 2.0f;
    float ATK2_THROWING_TIME2 = 2.0f;
    float ATK2_DECELERATION = 10.0f;

    System::String STATE_DIR = u"Direction";
    System::String STATE_SPEED = u"Speed";
    System::String STATE_ENABLE_JUMP = u"Enable_Jump";
    System::String STATE_ENABLE_JUMP2 = u"Enable_Jump_2";
    System::String STATE_ENABLE_SLIDE = u"Enable_Slide";
    System::String STATE_ATTACK01 = u"Attack01";
    System::String STATE_ATTACK02 = u"Attack01";
    System::String STATE_ATTACK03 = u"Attack01";
    System::String STATE_ATTACK04 = u"Attack01";
    System::String STATE_DAMAGE_L = u"damage_left";
    System::String STATE_DAMAGE_R = u"damage_right";
    System::String STATE_DEATH_L = u"Death_Left";
    System::String STATE_DEATH_R = u"Death_Right";
    System::String STATE_ATTACK07_R = u"Attack007_R";
    System::String STATE_ATTACK07_L = u"Attack007_L";
    System::String STATE_TARGET_INSITE = u"Target_Insite";

    float ATK3_POS_Z1 = 60.0f;
    float ATK3_POS_Z2 = 30.0f;
    float ATK3_DECELERATION = 10.0f;
    float ATK3_MOVE_TIME1 = 3.5f;
    float ATK3_ATTACK_TIME1 = 1.0f;
    float ATK3_ATTACK_TIME2 = 0.5f;
    float ATK3_ATTACK_TIME3 = 0.5f;
    float ATK3_BACK_TIME = 0.5f;
    float ATK3_DEAD_TIME = 1.0f;
    float ATK3_TIME_SCALE = 0.5f;
    float ATK3_MOVE_TIME2 = 3.5f;
    float ATK3_MOVE_SPEEDX = 2.0f;
    float ATK3_MOVE_ACCELX = 1.0f;
    float ATK3_MOVE_SPEEDZ = 2.0f;
    float ATK3_MOVE_ACCELZ = 1.0f;
    float ATK3_DISTANCE_MAX = 30.0f;
    float ATK3_ROT_SPEED = 1.0f;
    float ATK3_TARGET_POS_Z1 = -15.0f;
    float ATK3_TARGET_POS_Z2 = -3.0f;
    float ATK3_TARGET_POS_Z3 = -3.0f;
    float ATK3_TARGET_POS_ZC = -3.0f;
    int32_t ATK3_FLOCK_ID = FlockBase + 3;
    float ATK3_FLOCK_SEPARATION = 0.01f;
    float ATK3_FLOCK_ALIGNMENT = 3.0f;
    float ATK3_FLOCK_COHESION = 0.25f;
    float ATK4_POS_Z1 = 60.0f;
    float ATK4_POS_ZOFF = 10.0f;
    float ATK4_POS_Z2 = -10.0f;
    float ATK4_POS_ZA = 25.0f;
    float ATK4_MOVE_SPEEDX = 2.0f;
    float ATK4_MOVE_ACCELX = 1.0f;
    float ATK4_MOVE_SPEEDZ = 2.0f;
    float ATK4_MOVE_ACCELZ = 1.0f;
    float ATK4_ROT_SPEED = 1.0f;
    float ATK4_MOVE_TIME = 3.5f;
    float ATK4_BACK_TIME = 1.0f;
    float ATK4_JUDGE_TIME = 0.5f;
    float ATK4_ATTACK_TIME = 0.7f;
    float ATK4_ACT_TIME = 0.4f;
    float ATK4_FIRE_EF_TIME = 0.5f;
    float ATK4_FIRE_SE_TIME = 0.5f;
    float ATK4_FIRE_POS_X = -0.1f;
    float ATK4_FIRE_POS_Y = 1.3f;
    float ATK4_FIRE_POS_Z = 0.3f;
    float ATK4_FIRE_TOP_Y = 3.0f;
    float ATK4_TARGET_POS_Y = 0.0f;
    float ATK4_TARGET_POS_Z = 1.0f;
    float ATK4_THROWING_TIME = 2.0f;
    int32_t ATK4_FLOCK_ID = FlockBase + 4;
    float ATK4_FLOCK_SEPARATION = 0.01f;
    float ATK4_FLOCK_ALIGNMENT = 3.0f;
    float ATK4_FLOCK_COHESION = 0.125f;
    float ATK5_MOVE_SPEED1 = 10.0f;
    float ATK5_MOVE_SPEED_X = 1.0f;
    float ATK5_MOVE_SPEED_Z = 1.0f;
    float ATK5_FIRE_TIME = 1.0f;
    float ATK5_FIRE_DISTANCE = 1.0f;
    float ATK5_FIRE_ANGLE = 10.0f;
    float ATK5_AIM_TIME = 2.0f;
    float ATK5_ONE_TIME = 0.53f;
    float ATK5_ONE_TIME2 = 0.1f;
    float ATK5_MOVE_SPEED2 = 10.0f;
    float ATK5_POS_Z2 = -10.0f;
    float ATK5_DECELERATION = 10.0f;

    Obj<cMakeMap> m_MakeMap;
    Obj<TavroEngine::GameObject> m_BikeObject;
    Obj<TavroEngine::GameObject> m_HumanObject;
    Obj<mbChaseFlock> m_Flock;
    float m_ScaleX = 0;
    float m_ScaleZ = 0;
    float m_X = 0;
    float m_Y = 0;
    float m_Z = 0;
    Obj<TavroEngine::GameObject> m_SeBody;
    // The logic object, typed as the type's logic class.
    Ref<typename mbChaseEnemyLogicOf<T>::type> m_Enemy;
    Ref<System::Array<Obj<TavroEngine::Animator>>> m_Anims;
    bool m_Lockon = false;
    Obj<TavroEngine::AudioSource> m_BikeAS;
    Obj<TavroEngine::GameObject> m_AttackRangeObj;
    bool m_Freezed = false;
    float m_direction = 0;
    float m_target = 0;
    float m_RelPlayerX = 0;
    float m_RangeZ = 0;

    // The source prefabs both load (the folder is the type's, T::kEffFolder); the types add their own.
    static inline bool m_Loaded = false;
    static inline Obj<TavroEngine::GameObject> m_Eff_Aria_Demo_00Org;
    static inline Obj<TavroEngine::GameObject> m_AttackRange_00Org;
    static inline Obj<TavroEngine::GameObject> m_MuzzleFlare_L_00Org;
    static inline Obj<TavroEngine::GameObject> m_MuzzleFlare_R_00Org;
    static inline Obj<TavroEngine::GameObject> m_Bomb_Org;
    static inline Obj<TavroEngine::GameObject> m_SeObjOrg;

    void PlayAudio(const System::String& str, const Obj<TavroEngine::GameObject>& targetObj) {
        mbChaseEnemy::PlayOn(m_SeBody, str, targetObj);
    }
    // On the bike's animator, then the rider's; a missing one is passed over.
    void SetAnimTrigger(const System::String& name);
    void SetAnimBool(const System::String& name, bool val);
    void SetAnimFloat(const System::String& name, float val);

    // The plane position of the enemy's 2D body.
    float get_Collision2DX() const;
    float get_Collision2DZ() const;
    void ResetCollision2D();
    // The race closes (true, nothing else), or the enemy has died (true, and the death run starts).
    bool checkStopEnemyUpdate();
    void UpdateLockOn() {}
    // Is the player inside the side fan (sets m_RelPlayerX and m_RangeZ); public for its test.
    bool AimOk();

protected:
    T& self() { return *static_cast<T*>(this); }
    // The logic class (complete where the moves are defined).
    auto* LogicObject() const { return m_Enemy.Get(); }
    int64_t HP() const { return m_Enemy != nullptr ? m_Enemy->CurrentHP() : 0; }
    Obj<cChaseMove2D> Mover() const { return m_Enemy != nullptr ? m_Enemy->get_Move2D() : nullptr; }
    void Move(float x, float y);
    void EndEnemy();
    Obj<TavroEngine::GameObject> SpawnHere(const Obj<TavroEngine::GameObject>& org);
    // The boss's course place (x, z), and the strike point of the near swarm.
    // Raises (and ends the rider) on a stage without a boss.
    void BossPlace(float& x, float& z);

    // The magic circle both load first (024 loads its jump effect after it), then the type's attack-range,
    // muzzle-flare and bomb effects.
    static void LoadAria();
    static void LoadShared(const std::string& folder, const std::string& prefix);
    static void ClearShared();
    void RiderStart();
    void RiderUpdate();
    void RiderDestroy();

    IEnumerator StartAction();
    IEnumerator CheckWallAttack();
    IEnumerator SetDirection(float val);
    // The drive onto the course with a sideways drift drawn in [lo, hi) (either side), ended early near targetZ;
    // 024's ActionMoveIn(targetZ, w) and 025's ActionMoveIn(targetZ) are its two forms.
    IEnumerator MoveIn(float targetZ, float lo, float hi);
    // The swarms' move-in, in the rider's own form.
    IEnumerator SwarmMoveIn(float targetZ);
    // Do the rider's runs go on: 024 while alive (race state included), 025 on its hit points alone.
    bool Going();
    IEnumerator ActionOutward();
    IEnumerator ActionReturn();
    IEnumerator ActionDead();
    // A swarm member without hit points leaves its flock and falls back to depth z2 in `time`, then ends.
    IEnumerator SwarmDeath(float z2, float time);
    IEnumerator ActionAttack3();
    IEnumerator Attack3Move(float waitVal);
    IEnumerator ActionAttack4();
    IEnumerator ActionAttack5();
    IEnumerator ActionAttack5A();
    void CheckAtk4(float& curTime, float deltaTime);
    void MoveFlock(float& direction, float& target, TavroEngine::Vector2 speed, TavroEngine::Vector2 accel,
                   float targetZ, float rot);
    float GetBossDistance();
    // A lerp from (x1, z1) to the end the caller names each step, by `ease`, for `time` while alive and not
    // interrupted by a freeze; the place is set on the 2D body each step.
    template <class End> IEnumerator EaseTo(float time, int32_t ease, End end);
};

class mbChaseEnemy024 : public mbChaseEnemyRiderOf<mbChaseEnemy024, 2400> {
    TAVRO_SCRIPT_CLASS(mbChaseEnemy024, TavroEngine::ScriptBehaviour)
public:
    System::String BIKE_BODY_NAME = u"bi_002_008_body";

    float JUMP_IN_X1 = 5.0f;
    float JUMP_IN_X2 = 2.5f;
    float JUMP_IN_Z1 = -5.0f;
    float JUMP_IN_Z2 = 30.0f;
    float JUMP_IN_WAIT1 = 1.5f;

    float ATK1_POS_X1 = 0.0f;
    float ATK1_POS_Z1 = 60.0f;
    float ATK1_POS_X2 = 0.0f;
    float ATK1_POS_Z2 = 100.0f;
    float ATK1_SPEED_Z = 30.0f;
    float ATK1_ACT_FIRE_TIME = 1.0f;
    float ATK1_FIRE_TIME = 2.1f;
    float ATK1_JUMP_IN_WAIT2 = 2.0f;
    float ATK1_BULLET_SPEED = 0.8f;
    float ATK2_POS_X1 = 0.0f;
    float ATK2_POS_X2 = 0.0f;
    float ATK2_FIRE_INTERVAL = 2.0f;
    float ATK2_ACT_FIRE_TIME = 0.5f;
    float ATK2_ACT_TIME = 0.5f; // run-time state: set by attack 2 from the interval and the lead
    int32_t ATK2_FIRE_NUM = 1;
    bool ATK2_JUMP = false;

    // ---- where 024 stands in the shared moves ----
    using Logic = Tovrin1::Chase::cChaseEnemy024;
    using Strike = Tovrin1::Chase::cChaseBulletE0245;
    using Grenade = Tovrin1::Chase::cChaseBulletE0243;
    static constexpr const char* SE_NAME = "en_024001";
    static constexpr eStageParamKind kStrikeAttack = eStageParamKind::ENEMY_024_ATTACK3;
    static constexpr eStageParamKind kSideAttack = eStageParamKind::ENEMY_024_ATTACK5;
    // The moves end when the enemy is no longer alive (race state included) ...
    static constexpr bool kMovesOnHP = false;
    // ... and the side attack's aim cancels freezing and suction.
    static constexpr bool kAimCancelsSuction = true;

    static inline Obj<TavroEngine::GameObject> m_LaserDrum_00Org;
    static inline Obj<TavroEngine::GameObject> m_Jump_out_00Org;
    static void preload();
    static void unload();

    // The variant's attack by the logic object's kind (none for another kind).
    IEnumerator AttackRoutine(Tovrin1::Chase::eItemKind kind);
    // The drift's throw timing: the motion and the throw when their time points fall in this frame (public for its
    // timing test).
    void CheckAtk2(int32_t& fireCount, float& curTime, float deltaTime);
    // In the race and with hit points left (025 has no such test: its runs watch the hit points alone).
    bool IsAlive() const;

private:
    friend class mbChaseEnemyRiderOf<mbChaseEnemy024, 2400>;
    void Start() { RiderStart(); }
    void Update() { RiderUpdate(); }
    void OnDestroy() { RiderDestroy(); }
    IEnumerator ActionJumpInLanding();
    IEnumerator ActionJumpIn(float targetZ);
    IEnumerator ActionMoveIn(float targetZ, float w) { return MoveIn(targetZ, w * 0.1f, w); }
    IEnumerator ActionAttack1();
    IEnumerator ActionAttack1A();
    IEnumerator ActionAttack2();
};

class mbChaseEnemy025 : public mbChaseEnemyRiderOf<mbChaseEnemy025, 2500> {
    TAVRO_SCRIPT_CLASS(mbChaseEnemy025, TavroEngine::ScriptBehaviour)
public:
    System::String BIKE_BODY_NAME = u"bi_002_009_body";
    System::String SE_LANDING = u"se_chase_haldor_zako_landing";
    System::String SE_SHIELD_LOOP = u"se_chase_haldor_shield_loop";

    float JUMP_IN_WAIT1 = 1.0f;

    float ATK1_ARIA_SHIELD_WAIT = 0.2f;
    float ATK1_BLOW_WAIT = 1.0f;
    float ATK1_BLOW_SPEED2 = 1.0f;
    float ATK1_BLOW_RANGE_X = 7.0f;
    float ATK1_BLOW_RANGE_Z = 1.5f;
    float ATK1_FADE_WAIT = 0.5f;
    float ATK1_POS_Z2 = -10.0f;

    float ATK2_ACT_TIME = 0.5f;
    float ATK2_FIRE_EF_TIME = 0.5f;

    Obj<TavroEngine::GameObject> m_BarrierAttackObj; // run-time state: the live barrier of attack 1

    void StopAudio(const System::String& str) { mbChaseEnemy::StopOn(m_SeBody, str); }

    // ---- where 025 stands in the shared moves ----
    using Logic = Tovrin1::Chase::cChaseEnemy025;
    using Strike = Tovrin1::Chase::cChaseBulletE0255;
    using Grenade = Tovrin1::Chase::cChaseBulletE0253;
    static constexpr const char* SE_NAME = "en_024001";
    static constexpr eStageParamKind kStrikeAttack = eStageParamKind::ENEMY_025_ATTACK3;
    static constexpr eStageParamKind kSideAttack = eStageParamKind::ENEMY_025_ATTACK2;
    // The runs end on the hit points alone, whatever the race's state ...
    static constexpr bool kMovesOnHP = true;
    // ... and the side attack's aim cancels freezing only.
    static constexpr bool kAimCancelsSuction = false;

    static inline Obj<TavroEngine::GameObject> m_BarrierAttack_00Org;
    static void preload();
    static void unload();

    IEnumerator AttackRoutine(Tovrin1::Chase::eItemKind kind);

private:
    friend class mbChaseEnemyRiderOf<mbChaseEnemy025, 2500>;
    void Start() { RiderStart(); }
    void Update();
    void OnDestroy() { RiderDestroy(); }
    // Is the player within reach of the blow.
    bool Attack1Ok();
    // The drift is drawn in [0.01, 0.1), the bounds as they stand (024's form with w = 0.1 would take 0.1 x 0.1).
    IEnumerator ActionMoveIn(float targetZ) { return MoveIn(targetZ, 0.01f, 0.1f); }
    IEnumerator ActionAttack1();
};
