#pragma once

// The chase player: bike, rider and weapon as one behaviour on the stage object. The stage manager adds it (as a
// cChaseBike), calls Init and EntryPlayer, then UpdatePlayerAction and UpdatePlayer once per frame. It turns the
// stick, taps and the jump and slide requests into movement of its 2D body across the lanes, attacks, takes damage
// and heals (the hit points live in the battle parameters, not here), and carries the player's ailments through its
// mbChaseIll. Plain state the stage, camera, HUD and enemies read or write is kept in public fields named as their
// property (LaneNow, PlayerOffsetZ ...); state with rules of its own goes through get_/set_ operations.
// Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector3.h"
#include "game/chase/player/cChaseTimer.h"
#include "game/chase/stage/eStageParamKind.h"
#include "game/sys/cSe.h"
#include "platform/runtime/IEnumerator.h"
#include "platform/runtime/Object.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace TavroEngine {
class Animator;
class AudioSource;
class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;
} // namespace TavroEngine

namespace Tovrin1::Chase {
class cChaseEnemy;
class cChaseInput;
class cChaseRaceView;
} // namespace Tovrin1::Chase

namespace Tovrin1::GM {
enum class eEffectType : int32_t;
}

namespace Tovrin1::Sys {
class cSePlayer;
}

class cChaseAudioClip;
class cChaseCamera;
class cChaseCollision;
class cChaseDamage;
class cChaseMove2D;
class cChaseShadow;
class cMakeMap;
class cPlayer01Behaviour;
class mbChaseBuff;
class mbChaseIll;

class cChasePlayer : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(cChasePlayer, TavroEngine::ScriptBehaviour)

public:
    enum class ePlayerID : int32_t { PLAYER_NONE = 0, KAELO_VARNE = 1 };

    // Skill bits of the equipped bike.
    enum eBikeSkillFlag : int32_t {
        None = 0,
        SuperWallAttack = 2,
        BarricadeBreak = 4,
        HeatUp = 8,
        ChargeBoost = 16,
        SuperWallAttack2 = 32,
    };

    // ---- Constants.
    static constexpr float STURDY_WAIT = 0.5f;
    static constexpr float KEY_PAD_SPEED = 240.0f;
    static constexpr float PAD_ROOMX = 0.3f;
    static constexpr float PAD_ROOMY = 0.3f;
    static constexpr float GOOD_SLIDING_ROOM = 8.0f;
    static constexpr float PLAYER_RADIUS = 0.6f;
    static constexpr float COLLISION_SCALE = 0.8f;
    static constexpr float PLAYER_RANGE_MINZ = -2.5f;
    static constexpr float PLAYER_RANGE_MAXZ = 10.0f;
    static constexpr float PLAYER_RANGE_ROOMZ1 = 0.2f;
    static constexpr float PLAYER_RANGE_ROOMZ2 = 6.0f;
    static constexpr float WALL_ATTACK_TAPX = 2.5f;
    static constexpr float WALL_ATTACK_AREAX = 2.0f;
    static constexpr float WALL_ATTACK_GAP = 0.1f;
    static constexpr float WALL_ATTACK_LANE = 2.4f;
    static constexpr float WALL_ATTACK_SWING_SPEED = 15.0f;
    static constexpr float WALL_ATTACK_SWING_X = 0.1f;
    static constexpr float WALL_ATTACK_SWING_Y = 0.2f;
    static constexpr float WIND_WAIT_TIME = 0.1f;
    static constexpr float WIND_SCALE_X = 0.0333f;
    static constexpr float WIND_SCALE_Z = 0.0333f;
    static constexpr float DAMAGED_CAMERA_SPEED1 = 2.0f;
    static constexpr float DAMAGED_CAMERA_SPEED2 = 0.25f;
    static constexpr float DAMAGED_CAMERA_TIME1 = 0.4f;
    static constexpr float DAMAGED_CAMERA_TIME2 = 4.0f;
    static constexpr float SPEED_MAX_TIME0 = 1.5f;
    static constexpr float SPEED_MAX_TIME1 = 0.5f;
    static constexpr float SPEED_MAX_TIME2 = 3.0f;
    static constexpr float BEST_SLIDING_ROT_OFS1 = 180.0f;
    static constexpr float BEST_SLIDING_ROT_OFS2 = 210.0f;
    static constexpr float BEST_SLIDING_ROT_OFS3 = 190.0f;
    static constexpr float BEST_SLIDING_Z1 = -30.0f;
    static constexpr float BEST_SLIDING_Z2 = 2.0f;
    static constexpr float BEST_SLIDING_TIME_SCALE = 0.3f;
    static constexpr float NEAR_GAP_X = 0.2f;
    static constexpr float NEAR_GAP_Z = 0.2f;
    static constexpr float COLLISION2D_WALLX = 7.5f;
    static constexpr float PLAYER_FOLLOW_RATEX = 7.5f;
    static constexpr float PLAYER_FOLLOW_RATEZ = 7.5f;
    static constexpr float GOOD_JOB_SPEED_BONUS = 1.0f;
    static constexpr float LATENCY_AFTER_FORCE_SLIDE = 1.0f;
    static constexpr float RADIAN2DEGREE = 57.29576f;
    static constexpr float SLIDE_WAIT_TIME1 = 1.1f;
    static constexpr float SLIDE_WAIT_TIMES = 0.3f;
    static constexpr float SLIDE_WAIT_TIME2 = 0.3f;
    static constexpr float SLIDE_WAIT_TIME2B = 0.5f;
    static constexpr float SLIDE_WAIT_TIME3 = 0.5f;
    static constexpr float SLIDE_WAIT_TIMEB = 0.45f;
    static constexpr float JUMP_WAIT_TIME1 = 0.3f;
    static constexpr float JUMP_WAIT_TIME3 = 0.5f;
    static constexpr float AFTER_JUMP_WAIT = 0.6666667f;
    static constexpr float AFTER_SLIDE_WAIT = 0.1f;
    static constexpr float JUMP_ATTACK_TIME = 0.5f;
    static constexpr float HANDLE_SCALE_X = 0.2f;
    static constexpr float HANDLE_SCALE_Z = 0.2f;
    static constexpr float STEER_INPUT_GAP = 0.4f;
    static constexpr float PUSH_SPEED = 6.0f;
    static constexpr float BIKE_SE_COUNT_MAX = 5.0f;
    static constexpr float BIKE_SE_PITCH_MIN = 1.0f;
    static constexpr float BIKE_SE_PITCH_ADD = 0.3f;
    static constexpr float TireRadius = 0.6f;
    static constexpr float TAP_ROOM_X1 = 0.01f;
    static constexpr float TAP_ROOM_Z1 = 0.0867f;
    static constexpr float TAP_ROOM_X2 = 0.4f;
    static constexpr float TAP_ROOM_Z2 = 3.467f;
    static constexpr float WIND_ROOM_X1 = 0.1f;
    static constexpr float WIND_ROOM_Z1 = 0.867f;
    static constexpr float WIND_ROOM_X2 = 0.2f;
    static constexpr float WIND_ROOM_Z2 = 1.7333f;
    static constexpr int32_t SD_POISON = 8;
    static constexpr int32_t SD_PARALIZE = 10;

    // Rows and columns of the ailment table.
    static constexpr int32_t ILL_ROWS = 5;
    static constexpr int32_t ILL_KINDS = 16;
    using IllTable = std::array<std::array<float, ILL_KINDS>, ILL_ROWS>;

    // ---- Class-wide state (held between stages until unloaded).
    // The active player (the stage sets it before anything below runs; null outside a stage).
    static inline Obj<cChasePlayer> s_Current;
    // HP healed since the stage was built.
    static inline int64_t HealSum = 0;
    static inline IllTable m_IllParams{};
    static inline bool m_baseLoaded = false;
    static inline std::array<Obj<TavroEngine::GameObject>, 3> m_Sword_Org{};
    static inline std::array<std::array<Obj<TavroEngine::GameObject>, 4>, 2> m_SwordLine_Org{};
    static inline Obj<TavroEngine::GameObject> m_BackBodyHit_Org;
    static inline std::array<std::array<Obj<TavroEngine::GameObject>, 3>, 2> m_AirSpeed_Org{};
    static constexpr float m_AirSpeedTable[2][3] = {{0.2f, 0.1f, 0.0f}, {90.0f, 95.0f, 100.0f}};
    static inline Obj<TavroEngine::GameObject> m_Eff_SlideSpin_Demo_00_Org;
    static inline Obj<TavroEngine::GameObject> m_Eff_AirSword_Attack_Demo_00_Org;
    static inline Obj<TavroEngine::GameObject> m_SuperWallAttack_00_Org;
    static inline Obj<TavroEngine::GameObject> m_SuperWallAttack_01_Org;
    static inline Obj<TavroEngine::GameObject> m_BarricadeBreak_00_Org;
    static inline Obj<TavroEngine::GameObject> m_BarricadeBreakHit_00_Org;
    static inline Obj<TavroEngine::GameObject> m_BarricadeBreakHit_02_Org;
    static inline Obj<TavroEngine::GameObject> m_BikeOrg;
    static inline Obj<TavroEngine::GameObject> m_CharOrg;
    static inline Obj<TavroEngine::GameObject> m_WeaponOrg;
    static inline Obj<TavroEngine::GameObject> m_Controller02Org;
    static inline std::string m_CharOrgName;
    static inline std::string m_WeaponOrgName;

    // ---- Shared assets.
    static void basePreload();
    static void afterBasePreload();
    static void PreloadModel(const std::string& name);
    static void baseUnload();
    static void unloadAll();

    // ---- Per stage.
    cChasePlayer();
    ~cChasePlayer() override;
    void Init(const Obj<TavroEngine::GameObject>& stage);
    void Start();
    virtual Obj<TavroEngine::GameObject> EntryPlayer(const Obj<TavroEngine::Transform>& parent);
    void ChangeController2();
    void DestroyCollision();
    void JumpParamSetup();
    void FireMagic(int32_t num);

    // ---- Equipped bike.
    void setSkill(int32_t flags);
    // X_SPEED_RATE = clamp(value x 1.5 / 1000, 0.2, 2.0).
    void setHandling(int32_t value);
    // The chase camera's gear time limit = clamp((1200 - value) / 20, 3, 60) s.
    void setAccel(int32_t value);

    // ---- Frame (per-frame update and steering).
    // The action step: answers the distance between the main and the sub camera before this frame's move.
    float UpdatePlayerAction(float v);
    virtual void UpdatePlayer(float speed);
    void SetBikeVisible(bool val);
    void SetSteerInputRotate(float degree);
    float GetHandleVertical() const { return m_JumpAttackTime > 0 ? 2.0f * m_JumpAttackTime : 0.0f; }
    bool CheckAttackOk() const;

    // ---- Damage, healing and ailments.
    int64_t ReducePlayerHP(eStageParamKind kind, float scale, bool& noEffect);
    int64_t calcDamage(eStageParamKind kind, float scale, Tovrin1::GM::eEffectType& effType, bool& noEffect);
    void DirectReducePlayerHP(int64_t damage, float scale);
    void HealHP(int64_t val);
    IEnumerator RedAction();
    IEnumerator DamagedCameraAction();
    // The ease-in-out curve the camera reactions use, called as f(start, change, rate, 1).
    using EaseCurve = float (*)(float, float, float, float);
    static EaseCurve EaseOf();
    // Takes hit points (not below 0) and tells the race view; a fall to 0 off a circuit stops the slide sound.
    void TakeHp(int64_t damage);
    Ref<Tovrin1::Chase::cChaseRaceView> RaceView() const;
    // Where damage and heal numbers pop up: the hips on the true camera's screen, centred, at z -101.
    TavroEngine::Vector3 NumberPosition() const;

    // Ailment forwarders through the active player's mbChaseIll (0 / nothing without an active player).
    static void SetIllTime(int32_t id, float value);
    static float GetIllTime(int32_t id);
    static void SetIllInterval(int32_t sdIdx, float value);
    static void SetIllDamage(int32_t sdIdx, float value);
    static void ResetIll();
    static float get_PoisonCount();
    static float get_ParalyzeCount();
    static float get_AngryCount();
    static float get_AngryDamage();
    static void set_AngryDamage(float v);
    static float get_AngryEnergy();
    static void set_AngryEnergy(float v);
    static float get_SadCount();
    static float get_SadDamage();
    static void set_SadDamage(float v);
    static float get_SadEnergy();
    static void set_SadEnergy(float v);
    static float get_SilenceCount();
    static float get_DarknessCount();
    static float get_DarknessRate();
    static void set_DarknessRate(float v);
    static float get_MinimumCount();
    static float get_MinimumAttack();
    static void set_MinimumAttack(float v);
    static float get_MinimumDefense();
    static void set_MinimumDefense(float v);
    static float get_BossBarrierCount();
    static void set_BossBarrierCount(float v);
    static float get_BossMBarrierCount();
    static void set_BossMBarrierCount(float v);

    // ---- Wall attack and signals (least: no wall attack without its Part).
    bool HaveSuperWallAttack() const { return m_SuperWallAttackSkill; }
    bool IsBarricadeBreak() const { return m_SturdyWait > 0; }
    // The dash factor against the boss: 1, 0.3 (pushing into it) or 0 (it is against the wall behind it).
    float CheckAgainstBoss(float h);
    // Runs the wall attack for this frame; true while it owns the player's lateral position.
    bool UpdateWallAttackSkill(float h);
    void EndWallAttack();
    // The radius of an enemy's 2D body, in the units of the lateral position.
    static float EnemyRadius2D(const Tovrin1::Chase::cChaseEnemy& enemy);
    // The sign of the last attack, which then decays toward 0.
    float GetHandleAttack();
    float GetHandleWallAttack() const { return m_WallAttacked ? m_WallAttackSide : 0.0f; }
    // The counter's side, once.
    float GetHandleWallCounterAttack();
    bool HaveWallAttack() const { return m_WallAttackSkill; }
    bool HaveBarricadeBreak() const { return m_BarricadeBreakSkill; }
    bool HaveHeatUp() const { return m_HeatUpRate != 1.0f; }
    bool HaveChargeBoost() const { return m_ChargeBoostRate != 1.0f; }
    float HeatUpRate() const { return m_HeatUpRate; }
    float ChargeBoostRate() const { return m_ChargeBoostRate; }
    // Sword-line template [side][count]; none outside two sides of four.
    static Obj<TavroEngine::GameObject> GetEff_Sword_Line(int32_t side, int32_t count);
    // The sword template of a speed level; none outside levels 1 to 3.
    static Obj<TavroEngine::GameObject> GetSwordTemplate(int32_t level);
    void UpdateSwordSignal();
    void UpdateSpeedSignal();

    // ---- Jumps, slides, fences.
    void UpdatePlayerJump(float v);
    // Tests for the landing; ends a rise that is still running (a slide cuts it).
    void Landing();
    IEnumerator LandingCamera();
    // `val` moved toward `target` by step x 30 x the frame time, never past it (the stage's rule, as a value).
    static float ApproximateValue(float val, float target, float step);
    IEnumerator BigJumpActionIE();
    IEnumerator IEAirSpeedAction();
    void SetShadowRate(float rate0, float rate1);
    void UpdatePlayerSlide(float v);
    IEnumerator SlidingAction();
    void StopBikeSlide();
    void WallHitCheck();
    IEnumerator WallHitAction();
    void CollisionCheckPlayerFence(float ctime);
    void EscapePlayer(const Obj<cChaseCollision>& cc, const TavroEngine::Vector3& pos1,
                      const TavroEngine::Vector3& dir1);
    // ---- Good and best slides.
    // A good-sliding gate was entered (`cool` is not used): starts the camera swing unless one runs, good slides
    // are off or the damage lock runs; a gate deeper than GOOD_SLIDING_ROOM in front of the bike waits first.
    void ExecGoodSliding(bool cool, const Obj<TavroEngine::GameObject>& fence);
    // (depth - 8) / (camera speed x 60 x 0.3), 0 within the room.
    static float GoodSlidingPreWait(float depth, float cameraSpeed);
    // Live enemies strictly within (pz - 30, pz + 2); 0 when the gate is given and is not part of a "fence01".
    int32_t CountBestSlidingEnemies(const Obj<TavroEngine::GameObject>& fenceObj, float pz) const;
    // The best slide's camera turn by lane: 180 within 1, 210 toward the side within 2, else 190 over 0.45 s.
    static void BestSlidingTurn(float px, float& rotOffset, float& rotTime);
    IEnumerator GoodSlidingAction(float preWait, Obj<TavroEngine::GameObject> fenceObj);
    IEnumerator BestSlidingRotation(float r1, float r2, float wait);
    IEnumerator BestSlidingBack1(float wait);
    void set_BestSliding(bool value) { BestSliding = value; }
    // The stand camera parent's resting local position.
    TavroEngine::Vector3 StandCameraRest() const;

    // ---- Sounds.
    void StopSe_BikeSpin();
    void StopSe_BikeSlip();
    void StopSe_BikeWallHit();
    void PlaySe_BikeSlip();
    void PlaySe_BikeWallHit();
    void StopSe_BikeSlide();
    void PlaySe_BikeSlide();
    void PlaySe_BikeSpin();
    void PauseSe();

    // ---- Model and effect getters (the bike overrides the virtual ones).
    virtual Obj<TavroEngine::GameObject> Get_Bike() { return {}; }
    virtual Obj<TavroEngine::GameObject> GetEff_AfterFire_Jump_Demo() { return {}; }
    virtual Obj<TavroEngine::GameObject> GetEff_Slide_00() { return {}; }
    virtual Obj<TavroEngine::GameObject> GetEff_Slide_01() { return {}; }
    virtual Obj<TavroEngine::GameObject> GetEff_WheelSmoke_Move() { return {}; }
    virtual Obj<TavroEngine::GameObject> GetEff_WallHit_00() { return {}; }
    virtual Obj<TavroEngine::GameObject> GetEff_Jump_out_Demo_00() { return {}; }
    virtual Obj<TavroEngine::GameObject> GetEff_FrontLight_00() { return {}; }
    virtual Obj<TavroEngine::GameObject> GetEff_TailLight_00() { return {}; }
    virtual Obj<TavroEngine::GameObject> GetEff_WallSlideHit_L_00() { return {}; }
    virtual Obj<TavroEngine::GameObject> GetEff_WallSlideHit_R_00() { return {}; }
    virtual Obj<TavroEngine::GameObject> GetEff_Wheelmark_00() { return {}; }
    static Obj<TavroEngine::GameObject> GetEff_AirSword_Attack_Demo_00() { return m_Eff_AirSword_Attack_Demo_00_Org; }
    static Obj<TavroEngine::GameObject> GetEff_SlideSpin() { return m_Eff_SlideSpin_Demo_00_Org; }

    Obj<TavroEngine::GameObject> GetPlayer() const { return m_Bike; }
    Obj<TavroEngine::GameObject> GetPlayerControl() const { return m_BikeControl; }
    Obj<TavroEngine::GameObject> GetPlayerBody() const { return m_Player_hd_body; }
    Obj<TavroEngine::GameObject> GetPlayerHips() const { return m_Player_body; }
    Obj<TavroEngine::GameObject> GetPlayerHole() const { return m_Player_hd_hole; }
    Obj<TavroEngine::GameObject> GetPlayerBike001() const { return m_Player_bike001; }
    Obj<TavroEngine::GameObject> GetSwordRoot() const { return m_SwordRoot; }
    Obj<cPlayer01Behaviour> GetPlayerBehavior() const { return m_PlayerBehaviour; }

    // ---- Accessors with rules of their own.
    bool get_ForceSlide() const { return m_ForceSlide; }
    // Leaving a forced slide holds auto attacks off for LATENCY_AFTER_FORCE_SLIDE s.
    void set_ForceSlide(bool v);
    bool get_ForceSlideWait() const { return m_ForceSlideWait > 0; }
    // A one-frame steering push (a boss's field): the next movement update adds it and clears it.
    void set_LaneFieldAdd(float v) { LaneFieldAdd = v; }
    // 0 while the player is marked undamaged.
    float get_DamageCameraCount() const { return m_NoDamaged ? 0.0f : DamageCameraCount; }
    bool get_DamagedCamera() const { return m_DamagedCameraAction; }
    void set_DamagedCamera(bool v) { m_DamagedCameraAction = v; }
    bool get_AirSpeedAction() const { return m_AirSpeedAction; }
    float get_SteerZInput() const { return m_SteerZInput; }
    float get_ImpactResistance() const { return m_ImpactResistance; }

    // ---- Tuning (the bike replaces several on entry).
    float ATTACK_LANE = 0;
    float ATTACK_MOVE_SPEED = 6.0f;
    float ATTACK_BANK_RATE = 6.0f;
    float BLOW_MOVE_SPEED = 1.7f;
    float BLOW_REDUCE_SCALE = 30.0f;
    float X_SPEED_RATE = 1.0f;
    float Z_SPEED_RATE = 1.0f;
    float STEER_UP_SPEED = 0.05f;
    float STEER_DOWN_SPEED = 0.025f;
    float m_ImpactResistance = 0.2f;
    std::string BARRICADE_BREAK_ATTACH = "eff_BarricadeBreak_00";
    float PLAYER_2D_RADIUS = 0.6f;
    float PLAYER_2D_HEIGHT = 1.3f;
    float WALL_ATTACK_SEPARATE = 2.0f;
    float WALL_ATTACK_WAIT_TIME = 1.0f;
    float WALL_ATTACK_TIME2 = 0.4f;
    float m_WallAttackRadius = 0.15f;

    // ---- Skills of the equipped bike.
    bool m_BarricadeBreakSkill = false;
    bool m_WallAttackSkill = false;
    bool m_SuperWallAttackSkill = false;
    float m_HeatUpRate = 1.0f;
    float m_ChargeBoostRate = 1.0f;
    float m_SturdyWait = 0;

    // ---- Links to the stage.
    float BikeSeCount = 0;
    ePlayerID m_ID = ePlayerID::PLAYER_NONE;
    Ref<Tovrin1::Chase::cChaseInput> m_input;
    Obj<cChaseCamera> m_CC;
    Obj<mbChaseIll> m_Ill;
    Obj<mbChaseBuff> m_Buff;
    Obj<cChaseDamage> m_ChaseDamage;

    // ---- Wall attack state.
    float m_WallAttackX1 = 0;
    float m_WallAttackX2 = 0;
    float m_WallAttackTime = 0;
    bool m_WallAttacked = false;
    float m_WallCounterAttack = 0;
    float m_WallAttackSide = 0;
    Ref<Tovrin1::Chase::cChaseEnemy> m_WallAttackEnemy;

    // ---- Models (the bike's entry fills them).
    bool m_BikeVisible = true;
    float m_TireAngle = 0;
    Obj<TavroEngine::GameObject> m_SwingObj;
    Obj<TavroEngine::GameObject> m_Bike;
    Obj<TavroEngine::GameObject> m_Char;
    Obj<TavroEngine::GameObject> m_Weapon;
    Obj<TavroEngine::GameObject> m_BikeControl;
    Obj<TavroEngine::GameObject> m_BikeFrontTire;
    Obj<TavroEngine::GameObject> m_BikeRearTire;
    Obj<TavroEngine::GameObject> m_Player_body;
    Obj<TavroEngine::GameObject> m_Player_hd_body;
    Obj<TavroEngine::GameObject> m_Player_hd_hole;
    Obj<TavroEngine::GameObject> m_Player_bike001;
    Obj<TavroEngine::GameObject> m_SwordRoot;
    Obj<TavroEngine::GameObject> m_BarricadeBreakAttach;
    Obj<cChaseShadow> m_BikeShadow;
    float m_BikeShadowRate0 = 0;
    float m_BikeShadowRate1 = 0;
    Obj<cPlayer01Behaviour> m_PlayerBehaviour;

    // ---- 2D physics body (Collision2D is the body's object).
    Obj<TavroEngine::GameObject> Collision2D;
    Obj<TavroEngine::Rigidbody2D> m_PlayerRigidbody2D;
    std::vector<Obj<TavroEngine::Collider2D>> m_PlayerCollider2D;
    Obj<cChaseMove2D> m_PlayerMove2D;

    // ---- Sounds.
    Obj<TavroEngine::AudioSource> m_BikeSePlayer;
    bool m_SeEnd = false;
    Ref<Tovrin1::Sys::cSePlayer> m_BikeSlidePlayer;
    Ref<Tovrin1::Sys::cSePlayer> m_BikeSpinPlayer;
    Ref<Tovrin1::Sys::cSePlayer> m_BikeWallHitPlayer;
    Ref<Tovrin1::Sys::cSePlayer> m_BikeSlipPlayer;

    // ---- Jump and slide state.
    float m_JumpAttackTime = 0;
    float JumpProhibitedTime = 0;
    float JumpCountWait1 = 0;
    float JumpCountWait2 = 0;
    float JumpCountHeight = 0;
    float m_WallHitCount = 0;
    float m_AfterJumpCount = 0;
    bool m_ReserveJump = false;
    bool BigJumping = false;
    bool BigJumpAction = false;
    bool SuperJumping = false;
    bool GoodSliding = false;
    bool BestSliding = false;
    bool m_ReserveSlide = false;
    float SlideCountWait1 = 0;
    float SlideProhibitedTime = 0;
    float m_AfterSlideCount = 0;
    float m_SlipCountWait1 = 0;
    bool InputJump = false;
    bool InputSlide = false;
    bool InputSemiAuto = false;

    // ---- Timers and counters (seconds).
    float NoOpWaitCount = 0;
    float InvincibleCount = 0;
    float DamageWaitCount = 0;
    float BarrierWaitCount = 0;
    float SlipWaitCount = 0;
    // Written directly as DamageCameraCountW; read through get_DamageCameraCount.
    float DamageCameraCount = 0;
    bool m_NoDamaged = false;
    float PushBike = 0;
    float WallHitCameraCount = 0;
    float JumpYOrg = 0;
    float m_LandingHeight = 0;

    // ---- Steering and position.
    float Steer = 0;
    float CurveSteer = 0;
    float SteerInput = 0;
    float SteerInputOld = 0;
    TavroEngine::Vector3 SteerInputScale{1, 1, 1};
    TavroEngine::Vector3 SteerInputRotateX{1, 1, 0};
    TavroEngine::Vector3 SteerInputRotateZ{0, 1, 1};
    float m_SteerZInput = 0;
    float SteerLaneScale = 1.0f;
    float LaneAdd = 0;
    float ZposAdd = 0;
    float LaneFieldAdd = 0;
    float m_Attack = 0;
    float m_AttackSide = 0;
    float m_WheelSmokeWait = 0;
    float m_ForceSlideWait = 0;
    float WindX = 0;
    float WindZ = 0;
    bool TappedFloor = false;
    float TapX = 0;
    float TapZ = 0;
    Ref<Tovrin1::Chase::cChaseEnemy> TappedEnemy;
    bool m_TappedEnemyDisconnected = false;
    float LaneNow = 0;
    // The side of the road last said in the log (-1 left, 0 middle, 1 right).
    int32_t m_LaneSaid = 0;
    float LaneTarget = 0;
    float PlayerOffsetZ = 0;
    float PlayerOffsetZTarget = 0;
    bool ExecGoodSlidingOk = true;

    // ---- Boss barriers (seconds).
    float m_BossBarrierCount = 0;
    float m_BossMBarrierCount = 0;

    // ---- Effects kept alive by the player.
    Obj<TavroEngine::GameObject> m_Effect01;
    Obj<TavroEngine::GameObject> m_Effect03;
    Obj<TavroEngine::GameObject> m_Eff_Wheelmark;
    Obj<TavroEngine::GameObject> m_SuperWallAttackObj;
    Obj<TavroEngine::GameObject> m_BarricadeBreakObj;

    // ---- Damage presentation.
    bool m_RedAction = false;
    bool m_DamagedCameraAction = false;
    float m_DamagedCameraRate = 1.0f;

    // ---- Auto-steer pad.
    float m_Kpx = 0;
    float m_Kpy = 0;
    float m_KeypadX = 0;
    float m_KeypadY = 0;

    // ---- Signals.
    int32_t m_LastSwordLevel = 0;
    Obj<TavroEngine::GameObject> m_SwordSignal;
    int32_t m_SpeedLevel = 0;
    int32_t m_LastSpeedLevel = 0;
    bool m_AirSpeedAction = false;
    bool Damaged = false;
    bool m_LastDamaged = false;
    Obj<TavroEngine::GameObject> m_AirSpeedLoop;

    // The displayed speed per unit of camera speed (camera and race view read it).
    float Camera2DispSpeed = 153.3f;

    // Frames the player was stepped (UpdatePlayer), for the stage's tests.
    int32_t m_UpdateCount = 0;

protected:
    Obj<TavroEngine::GameObject> m_MakeMapObject;
    Obj<cMakeMap> m_MakeMap;
    bool m_ForceSlide = false;
};

// The rider behaviour: drives the bike's and the rider's animators from the stage's control state and tracks the
// jump, slide and attack states the player and the stage read back. It sits on the machine (m_IsHuman false) and
// on the rider under it; the machine steps both. Without an animator it only keeps its flags (nothing gates the
// slide then). Main thread only.
class cPlayer01Behaviour : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(cPlayer01Behaviour, TavroEngine::ScriptBehaviour)

public:
    static constexpr float ANIM_SPEED_MIN = 0.5f;
    static constexpr float ANIM_SPEED_MAX = 2.0f;
    static constexpr float JUMP_START_TIME = 0.3f;
    static constexpr float TIME_ATTACK_BAN4 = 0.5f;
    // What an attack's collider grows by in height and depth, the normal animation speed, and the attacks a combo
    // can run to.
    static constexpr float ADDITIONAL_COLLISION_Y = 2.0f;
    static constexpr float ADDITIONAL_COLLISION_Z = 1.0f;
    static constexpr float DEFAULT_ANIM_SPEED = 1.0f;
    static constexpr int32_t ATTACK_COUNT = 10;
    // Attacks in a combo that have timings.
    static constexpr int32_t ATTACK_TIMINGS = 4;
    static constexpr float onWait[ATTACK_TIMINGS] = {0.14f, 0.1f, 0.167f, 0.3f};
    static constexpr float offWait[ATTACK_TIMINGS] = {0.11f, 0.1f, 0.1f, 0.33f};
    static constexpr float banTime[ATTACK_TIMINGS] = {0.2f, 0.15f, 0.2f, 0.1f};
    static constexpr float effStart[ATTACK_TIMINGS] = {0.1f, 0.1f, 0.16f, 0.24f};
    static constexpr float effWait[ATTACK_TIMINGS] = {0.5f, 0.5f, 0.5f, 0.5f};
    static constexpr const char* STATE_JUMP_START = "Base.jump_start";
    static constexpr const char* STATE_JUMP_LAND = "Base.jump_land";
    static constexpr const char* STATE_JUMP_SPIN_TO_END = "Base.jump_spin_to_end";
    static constexpr const char* STATE_SLIDE_L_START = "Base.slide_left_start";
    static constexpr const char* STATE_SLIDE_L_LOOP = "Base.slide_left_loop";
    static constexpr const char* STATE_SLIDE_L_END = "Base.slide_left_end";
    static constexpr const char* STATE_SLIDE_R_START = "Base.slide_right_start";
    static constexpr const char* STATE_SLIDE_R_LOOP = "Base.slide_right_loop";
    static constexpr const char* STATE_SLIDE_R_END = "Base.slide_right_end";
    static constexpr const char* STATE_SLIDE_SPIN = "Base.slide_spin";
    static constexpr const char* STATE_ATTACK = "Base.attack";
    static constexpr const char* STATE_RUN = "Base.run";
    static constexpr const char* STATE_BIG_JUMP_SUCCESS_END = "Base.big_jump_success_end2";
    static constexpr const char* STATE_BIG_JUMP_FAULT_END = "Base.big_jump_fault_end2";
    static constexpr const char* PARAM_ENABLE_JUMP = "Enable_Jump";
    static constexpr const char* PARAM_ENABLE_SLIDE = "Enable_Slide";
    static constexpr const char* PARAM_ENABLE_ATTACK = "Enable_Attack";
    static constexpr const char* PARAM_ATTACK_DIRECTION = "Attack_Direction";
    static constexpr const char* PARAM_LIMITE_BURST = "limit_burst";
    static constexpr const char* PARAM_SLIP = "Slip";
    static constexpr const char* PARAM_RESTART = "Chase_Restart_Player";
    static constexpr const char* PARAM_VELOCITY = "Velocity";
    static constexpr const char* PARAM_SPEED = "Speed";
    static constexpr const char* PARAM_DIRECTION = "Direction";
    static constexpr const char* PARAM_VERTICAL = "Vertical";
    static constexpr const char* PARAM_BIG_JUMP = "Big_Jump";
    static constexpr const char* PARAM_WALL_ATTACK_START = "Wall_Attack_Start";
    static constexpr const char* PARAM_WALL_ATTACK_END = "Wall_Attack_End";

    float m_TimeScale = 1.0f;
    float m_AttackSpeed = 1.0f;
    int32_t m_ContinuousAttackMax = 4;
    bool m_IsHuman = false;
    int32_t m_PlayerID = 0;
    // -1 not sliding, 0 sliding left or right, 1 slide spin.
    int32_t m_SlideKind = -1;
    int32_t m_AttackCount = 0;
    float m_AttackBanWait = 0;
    bool m_IsJump = false;
    bool m_JumpStart = false;
    bool m_Slip = false;
    bool m_KeyCodeP = false;
    bool m_KeyCodeL = false;
    float m_WallAttack = 0;
    float m_WallCounterAttack = 0;
    bool m_WallAttackAction = false;
    // Set 0.1 s after each wall-attack swing begins; the pinned enemy takes it as the hit.
    bool m_WallHit = false;
    Obj<TavroEngine::GameObject> m_PlayerObj;

    bool get_IsJump() const { return m_IsJump; }
    bool get_IsSlide() const { return m_SlideKind != -1; }
    bool IsJumpStart() const { return m_JumpStart; }
    // The animator's "Enable_Slide"; true without an animator.
    bool GetEnableSlide();
    // "Base.attack" for 1, else "Base.attack_00n".
    static std::string GetAttackName(int32_t id);
    std::string GetAttackName() const { return GetAttackName(m_AttackCount); }
    // The weapon's combo length for the timing tables: at most ATTACK_TIMINGS (longer combos are cut, logged).
    static int32_t ClampAttackMax(int32_t weaponAttackMax);
    // The first rider behaviour on t or its ancestors.
    static Obj<cPlayer01Behaviour> GetBike(Obj<TavroEngine::Transform> t);
    static float get_cChaseTimer_TimeScale();
    float get_cChaseTimer_AttackSpeed() const;
    void setAnimeSpeed(float speed);
    IEnumerator JumpStartAction();
    void Start();
    void Update();
    void UpdateAnim();

    // ---- Hit colliders, sword lines, scanners (the machine side owns the colliders; the rider the sword lines).
    static constexpr int32_t LAYER_PLAYER_WEAPON = 13;
    static constexpr int32_t LAYER_SCAN = 20;
    static constexpr int32_t LAYER_SEMI_SCAN = 26;
    const TavroEngine::Vector3 SEMI_CENTER{-3.0f, 1.5f, 0}, SEMI_SIZE{9.0f, 3.8f, 5.0f};
    const TavroEngine::Vector3 SEMI_CENTER_BOSS{-2.0f, 1.5f, 0}, SEMI_SIZE_BOSS{7.0f, 3.8f, 5.0f};
    bool m_HitOk = false, m_SpinBombOk = false, m_JumpBombOk = false, m_RightBombOk = false, m_LeftBombOk = false;
    bool m_ScannerJump = false;
    bool m_SemiAutoOffAction = false;
    float lastH = 0;
    std::vector<Obj<TavroEngine::GameObject>> m_RightBombHit, m_LeftBombHit, m_JumpBombHit, m_ScanHit;
    // Per scan object: its local position, box centre and box size, saved on the first scanner change.
    std::vector<TavroEngine::Vector3> m_ScanSave;
    std::array<Obj<TavroEngine::GameObject>, ATTACK_TIMINGS> m_SwordEffect{};
    // The model's Animator, taken once at Start; everything that moves the model asks it.
    Obj<TavroEngine::Animator> anim;
    Obj<TavroEngine::GameObject> m_SemiObj;

    // Sorts the model's hit, jump and scan colliders and makes the semi-auto scanner beside each scan object.
    void SetupColliderInfo();
    void SetSemiAutoSize(const TavroEngine::Vector3& center, const TavroEngine::Vector3& size);
    void SetJumpBombColliderActive(bool val);
    void SetRightBombColliderActive(bool val);
    void SetLeftBombColliderActive(bool val);
    // The scan objects take the jump bomb's shapes while jumping and their saved ones otherwise.
    void SetScanner(bool jump);
    IEnumerator SetCollisionEnable(int32_t side, int32_t attackCount);
    IEnumerator SwordEffectAct(int32_t side, int32_t attackCount);
    IEnumerator WallAttackAction();
    IEnumerator WallAttackAnim();
    IEnumerator WallAttackSub(float waitTime);
    IEnumerator SemiAutoOff();

private:
    // Whether the animator's current (or, with `next`, next) state is `name`.
    bool InState(const std::string& name, bool next = false);
    Obj<cMakeMap> m_MakeMap;
};

namespace Tovrin1::Chase {

// The concrete player: the bike's effect templates, the bike, rider and sword models assembled into one tree with
// its named parts found for the player code, the bike's handling values, and the effect getters. Without a bike
// model (a stage built in code) the entry builds a bare tree of the same parts so the player still rides.
class cChaseBike : public cChasePlayer {
    TAVRO_SCRIPT_CLASS(cChaseBike, cChasePlayer)

public:
    static constexpr float MY_IMPACT_RESISTANCE = 0.5f;
    static constexpr float MY_ATTACK_LANE = 1.5f;
    static constexpr float MY_ATTACK_MOVE_SPEED = 5.0f;
    static constexpr float MY_ATTACK_BANK_RATE = 9.0f;
    static constexpr float MY_X_SPEED_RATE = 0.6f;
    static constexpr float MY_Z_SPEED_RATE = 0.6f;
    static constexpr float MY_STEER_UP_SPEED = 0.05f;
    static constexpr float MY_STEER_DOWN_SPEED = 0.025f;

    std::string FRONT_TIRE = "front_tire";
    std::string REAR_TIRE = "rear_tire";
    Obj<cChaseAudioClip> m_AudioClip;

    static inline bool m_Loaded = false;
    static inline Obj<TavroEngine::GameObject> m_Eff_WallHit_Org, m_Eff_Jump_out_Demo_00_Org,
        m_Eff_WallSlideHit_L_00_Org, m_Eff_WallSlideHit_R_00_Org, m_Eff_Slide_00_Org, m_Eff_Slide_01_Org,
        m_Eff_WheelSmoke_Move_00_Demo_00_Org, m_Eff_AfterFire_Jump_Demo_Org, m_Eff_Wheelmark_00_Org;
    static inline int32_t m_BikeID = 0;

    // Loads the bike's model (with the stage's rider and sword) and, once, its effect templates.
    static void preload(int32_t bikeID);
    // Drops the models and the bike's templates, then the shared ones.
    static void unload();
    // The family of a bike id ("b002003" is 2); 0 for an id without a name.
    static int32_t BikeFamily(int32_t bikeID);
    Obj<TavroEngine::GameObject> EntryPlayer(const Obj<TavroEngine::Transform>& parent) override;

    Obj<TavroEngine::GameObject> Get_Bike() override { return m_BikeOrg; }
    Obj<TavroEngine::GameObject> GetEff_AfterFire_Jump_Demo() override { return m_Eff_AfterFire_Jump_Demo_Org; }
    Obj<TavroEngine::GameObject> GetEff_Slide_00() override { return m_Eff_Slide_00_Org; }
    Obj<TavroEngine::GameObject> GetEff_Slide_01() override { return m_Eff_Slide_01_Org; }
    Obj<TavroEngine::GameObject> GetEff_WheelSmoke_Move() override { return m_Eff_WheelSmoke_Move_00_Demo_00_Org; }
    Obj<TavroEngine::GameObject> GetEff_WallHit_00() override { return m_Eff_WallHit_Org; }
    Obj<TavroEngine::GameObject> GetEff_Jump_out_Demo_00() override { return m_Eff_Jump_out_Demo_00_Org; }
    Obj<TavroEngine::GameObject> GetEff_WallSlideHit_L_00() override { return m_Eff_WallSlideHit_L_00_Org; }
    Obj<TavroEngine::GameObject> GetEff_WallSlideHit_R_00() override { return m_Eff_WallSlideHit_R_00_Org; }
    Obj<TavroEngine::GameObject> GetEff_Wheelmark_00() override { return m_Eff_Wheelmark_00_Org; }

private:
    // The tree a stage without a bike model rides: "Player" / "control" / "body", no rider or sword.
    void EntryBare(const Obj<TavroEngine::Transform>& parent);
    // Finds the named parts of the assembled tree and starts the engine loop on its control node.
    void FindParts();
    void MakeCollision2D();
};

} // namespace Tovrin1::Chase
