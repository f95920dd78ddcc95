#pragma once

// The mover of a chase object's body in the stage's flat 2D world (x across the lanes, y along the course depth).
// The stage manager creates the body (a game object under "Collision2D" with a Rigidbody2D, its 2D colliders and
// this mover) and sets m_MakeMap; the object's logic then steers the body only through the mover and reads the
// body's position back to place its 3D model.
//
// Each frame Update writes the transform position directly, in the first mode that applies: frozen (m_Freeze:
// only the depth clamp), suction (m_Suction, a skill pulling enemies in), target (m_UseTarget, ends by itself on
// arrival) or direction. Targets and target speeds are given in lane and course units and scaled by the lane size
// and the 2D depth scale taken from the stage manager at Start; velocities given to SetDirection and SetSuction are
// plane units. The body bounces off the walls "R", "L", "U", "D" (keeping its speed) and off other bodies (half
// speed, recovering within HIT_WAIT_RATE seconds), stays within the lateral limits, an optional depth range and the
// plane z = 0, and may hold x, y or its rotation fixed. A boss-type target mover yields to a player steering
// against it. Main thread only; the collision messages arrive in the 2D physics step.
//
// cChaseMoveGUI3D, unrelated but small: eases a 2D-layer object between two layout positions and scales.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector2.h"
#include "engine/script/api/Vector3.h"
#include "game/sys/cLayout.h"

namespace TavroEngine {
class Collision2D;
}

class cMakeMap;

class cChaseMove2D : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(cChaseMove2D, TavroEngine::ScriptBehaviour)

public:
    static constexpr float NEAR_GAP_X = 0.2f;
    static constexpr float NEAR_GAP_Z = 0.1f;
    static constexpr float HIT_WAIT = 1.0f;
    static constexpr float HIT_WAIT_RATE = 0.5f;
    static constexpr float REFLECT_RATE = 0.5f;
    static constexpr float DONT_MOVE_TIMER = 0.2f;

    float m_Wait = 0;
    float m_Speed = 1;
    float m_SuctionSpeed = 1;
    float m_HitCount = 0;
    TavroEngine::Vector3 m_Dir{0, 0, 0};
    TavroEngine::Vector3 m_SuctionDir{0, 0, 0};
    TavroEngine::Vector2 m_ContactNormal{0, 1};
    TavroEngine::Vector2 m_Target2{0, 0};
    TavroEngine::Vector3 m_Target{0, 0, 0};
    bool m_Freeze = false;
    bool m_Suction = false;
    bool m_TypeBoss = false;
    bool m_UseTarget = false;
    bool m_Hit = false;
    bool m_LockX = false;
    bool m_LockY = false;
    bool m_LockRot = false;
    bool m_LastLockX = false;
    bool m_LastLockY = false;
    float m_LastX = 0;
    float m_LastY = 0;
    bool m_RangeLimitX = true;
    float m_LimitXMin = -7.6f;
    float m_LimitXMax = 7.6f;
    float m_XRadius = 0.6f;
    float m_YRadius = 0.6f;
    float m_DontMoveCount = 0;
    bool m_YRanged = false;
    float m_Ymin = -1000;
    float m_Ymax = 1000;
    Obj<cMakeMap> m_MakeMap;
    float m_ScaleX = 0;
    float m_ScaleZ = 0;

    bool get_IsPlayer() const { return m_IsPlayer; }
    void set_IsPlayer(bool value) { m_IsPlayer = value; }

    void SetDirection(float x, float y);
    void SetDirectionX(float x) { SetDirection(x, GetDirectionY()); }
    void SetDirectionY(float y) { SetDirection(GetDirectionX(), y); }
    float GetDirectionX() const { return m_Speed * m_Dir.x; }
    float GetDirectionY() const { return m_Speed * m_Dir.y; }
    float GetSpeed() const { return m_Speed; }
    void SetSpeed(float val) { m_Speed = val; }
    // Target mode for an ordinary object: (x, y) in lane and course units, the speed per axis in the same units.
    void SetTargetEnemy(float x, float y, float spdX, float spdY);
    // Target mode for a boss: y is relative to the boss depth, re-based every frame.
    void SetTarget(float x, float y, float spdX, float spdY);
    void SetSuction(float x, float y);
    void SetYRange(float ymin, float ymax);
    // Runs Update at once (the player moves its body inside its own update).
    void ForceUpdate() { Update(); }

    void Start();
    void Update();
    void OnCollisionEnter2D(Ref<TavroEngine::Collision2D> collision);
    void OnCollisionExit2D(Ref<TavroEngine::Collision2D> collision);

private:
    bool m_IsPlayer = false;
    // The boss yield rule: true when the boss must stop because the player steers against it.
    bool MustYield(const TavroEngine::Vector3& position) const;
};

class cChaseMoveGUI3D : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(cChaseMoveGUI3D, TavroEngine::ScriptBehaviour)

public:
    Tovrin1::Sys::eLayout m_TargetLayout = Tovrin1::Sys::eLayout::LEFT;
    TavroEngine::Vector3 m_TargetPos{0, 0, 0};
    TavroEngine::Vector3 m_Pos{0, 0, 0};
    float m_TargetScale = 0;
    float m_Scale = 0;
    float m_LapTime = 0;
    float m_Wait = 0;

    // With wait > 0 starts a move from the previous target; otherwise places at once.
    void SetTo(TavroEngine::Vector3 pos, float scale, Tovrin1::Sys::eLayout layout, float wait);
    void Start() {}
    void Update();

private:
    void Place(const TavroEngine::Vector3& pos, float scale);
};
