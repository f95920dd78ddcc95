#pragma once

// The least chase player: the body the stage steps, with its 2D body on lane 0. The stage manager adds it (as a
// cChaseBike) to the stage object in its set-up, calls Init and EntryPlayer, then UpdatePlayerAction and
// UpdatePlayer once per frame; everything of the chase that asks about the player reads the state below. It does
// what the stage and the runtime need of it and no more: it does not steer, jump, slide or take damage by itself
// (the player's own issue completes it in place). Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "platform/runtime/Object.h"

#include <cstdint>

namespace TavroEngine {
class GameObject;
class Transform;
} // namespace TavroEngine

namespace Tovrin1::Chase {
class cChaseEnemy;
class cChaseInput;
}

class cMakeMap;
class cPlayer01Behaviour;
class mbChaseBuff;
class mbChaseIll;

class cChasePlayer : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(cChasePlayer, TavroEngine::ScriptBehaviour)

public:
    // The player of the running stage (null outside one).
    static inline Obj<cChasePlayer> s_Current;
    static inline float ParalyzeCount = 0;
    static inline float BossBarrierCount = 0;
    static inline float BossMBarrierCount = 0;
    static inline float DarknessCount = 0;
    static inline float DarknessRate = 0;

    static void basePreload() {}
    static void unloadAll() {}
    static void ResetIll() {}

    // Binds the player to the stage object.
    void Init(const Obj<TavroEngine::GameObject>& stage);
    // Creates the player object ("Player", on layer LAYER_MDL_PLAYER) with its body ("body", whose hips are the
    // body itself), its control object and its 2D body ("Collision2D", on layer LAYER_HIT2D_0) under `parent`.
    virtual Obj<TavroEngine::GameObject> EntryPlayer(const Obj<TavroEngine::Transform>& parent);
    // The action step: answers the distance between the main and the sub camera before this frame's move.
    float UpdatePlayerAction(float v);
    virtual void UpdatePlayer(float speed);
    void PauseSe() {}
    void setSkill(int32_t flags) { m_SkillFlag = flags; }
    void setHandling(int32_t value) { m_Handling = value; }
    // The gear time of the chase camera follows the bike's acceleration: clamp((1200 - value) / 20, 3, 60) s.
    void setAccel(int32_t value);
    bool HaveSuperWallAttack() const { return false; }
    bool IsBarricadeBreak() const { return false; }
    // Grants the good (or nice) slide under an obstacle: least form, the stage's GoodSliding is set.
    void ExecGoodSliding(bool, const Obj<TavroEngine::GameObject>&) { GoodSliding = true; }
    void StopSe_BikeSlide() {}
    void PlaySe_BikeSlide() {}
    void StopSe_BikeSpin() {}
    void PlaySe_BikeSpin() {}
    void StopSe_BikeWallHit() {}
    void CollisionCheckPlayerFence(float) {}
    void JumpParamSetup() {}
    // Subtracts damage * scale (truncated, not below 0) while the hit points are above 0. The damage number, the
    // gauge and the damage animation come with the race view and the player.
    void DirectReducePlayerHP(int64_t damage, float scale);

    float GetHandleVertical() const { return 0; }
    float GetHandleAttack() const { return 0; }
    float GetHandleWallAttack() const { return 0; }
    float GetHandleWallCounterAttack() const { return 0; }

    Obj<TavroEngine::GameObject> GetPlayer() const { return m_Player; }
    Obj<TavroEngine::GameObject> GetPlayerControl() const { return m_Control; }
    Obj<TavroEngine::GameObject> GetPlayerBody() const { return m_Body; }
    Obj<TavroEngine::GameObject> GetPlayerHole() const { return m_Body; }
    Obj<TavroEngine::GameObject> GetPlayerHips() const { return m_Body; }
    Obj<TavroEngine::GameObject> GetPlayerBike001() const { return m_Control; }
    Obj<TavroEngine::GameObject> GetSwordRoot() const { return m_Control; }
    Obj<cPlayer01Behaviour> GetPlayerBehavior() const { return m_Behaviour; }

    // State the chase reads; the least player keeps it at rest on lane 0.
    float LaneNow = 0;
    float PlayerOffsetZ = 0;
    float SteerInput = 0;
    float SteerInputOld = 0;
    float Camera2DispSpeed = 100.0f;
    float DamageWaitCount = 0;
    float BarrierWaitCount = 0;
    float SlipWaitCount = 0;
    float InvincibleCount = 0;
    float NoOpWaitCount = 0;
    int64_t HealSum = 0;
    Ref<Tovrin1::Chase::cChaseEnemy> TappedEnemy;
    Ref<Tovrin1::Chase::cChaseInput> m_input;
    Obj<mbChaseIll> m_Ill;
    Obj<mbChaseBuff> m_Buff;
    Obj<TavroEngine::GameObject> Collision2D;

    // Properties the stage forwards.
    bool ForceSlide = false;
    bool ForceSlideWait = false;
    float JumpCountWait1 = 0;
    float JumpCountWait2 = 0;
    bool BigJumping = false;
    bool SuperJumping = false;
    float SlideCountWait1 = 0;
    float JumpYOrg = 0;
    float DamageCameraCount = 0;
    float DamageCameraCountW = 0;
    float WallHitCameraCount = 0;
    float JumpCountHeight = 0;
    bool GoodSliding = false;
    bool BigJumpAction = false;
    bool InputJump = false;
    bool InputSlide = false;
    bool InputSemiAuto = false;
    float PushBike = 0;

    // Frames the player was stepped (UpdatePlayer), for the stage's tests.
    int32_t m_UpdateCount = 0;

protected:
    Obj<TavroEngine::GameObject> m_MakeMapObject;
    Obj<cMakeMap> m_MakeMap;
    Obj<TavroEngine::GameObject> m_Player;
    Obj<TavroEngine::GameObject> m_Body;
    Obj<TavroEngine::GameObject> m_Control;
    Obj<cPlayer01Behaviour> m_Behaviour;
    int32_t m_SkillFlag = 0;
    int32_t m_Handling = 0;
};

// The rider behaviour: whether the rider is in a jump or a slide.
class cPlayer01Behaviour : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(cPlayer01Behaviour, TavroEngine::ScriptBehaviour)

public:
    bool IsJump = false;
    bool IsSlide = false;
    void UpdateAnim() {}
};

namespace Tovrin1::Chase {

class cChaseBike : public cChasePlayer {
    TAVRO_SCRIPT_CLASS(cChaseBike, cChasePlayer)

public:
    static void preload(int32_t bikeID) { s_PreloadedBike = bikeID; }
    static inline int32_t s_PreloadedBike = 0;
};

// The chase's clock of slow motion: TimeScale is the chase's slow-motion factor; while a slow-motion timer runs the
// engine's time scale is set to it, and when it ends the time scale returns to 1.
class cChaseTimer {
public:
    static void StartMission();
    static void StartChase(const Obj<cMakeMap>& makeMap);
    static void EndChase();
    static void Update();
    // Restores the time scale in force before the pause.
    static void EndPause();
    // Slows the game to `scale` for `seconds` of real time.
    static void SetSlow(float scale, float seconds);
    static float TimeScale() { return s_TimeScale; }
    static bool IsRunning() { return s_Running; }

private:
    static inline float s_TimeScale = 1.0f;
    static inline float s_SlowTime = 0;
    static inline bool s_Running = false;
};

// Lock-on marks: loaded with the stage, dropped after it.
class cChaseMark {
public:
    static void preload() {}
    static void unload() {}
};

} // namespace Tovrin1::Chase
