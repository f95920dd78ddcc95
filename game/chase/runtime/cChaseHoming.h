#pragma once

// Effects that fly to a target and then disappear.
// - cChaseHoming2D: the one the game drives. A defeated enemy (energy) or a rare drop instantiates an effect prefab
//   carrying it, aims it at a 2D-layer (GUI3D) object such as the limit gauge or a rare-drop counter and lets it
//   start: a box leaves the start's screen point and travels at constant speed along a randomly bowed S-shaped
//   Catmull-Rom curve to the target's screen point in a randomised time (2 to 5 s with the defaults); on arrival it
//   grants its reward once (energy, or one more rare drop), stops its trails and destroys itself and the box after
//   m_KillWait seconds.
// - cChaseHoming: steers an effect in 3D towards a target with a limited turn rate, in world space or relative to a
//   base it is parented to; a running-out time limit pulls it onto its base so it always arrives.
// - cChaseHoming2DOld: the earlier 2D-layer variant that steers in screen space with a turn rate (fired 60 to 100
//   degrees off the line to the target, then turning in and pulled into a "hole" around it).
// All are configured by their fields and setup calls before their first frame. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector3.h"
#include "game/sys/cLayout.h"

#include <cstdint>
#include <vector>

namespace TavroEngine {
class GameObject;
}

class cMakeMap;

enum class eAFTER : int32_t { NONE = 0, ENERGY_UP = 1, RARE_DROP1 = 2, RARE_DROP2 = 3 };

class cChaseHoming2D : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(cChaseHoming2D, TavroEngine::ScriptBehaviour)

public:
    static constexpr float BOX_Z = -1.0f;
    static constexpr float PLANE_V_DOT_LIMIT = 0.4f;
    static constexpr int32_t SUVDIVISIONS = 64;

    float ADD_RANDOM_TIME = 0.3f;
    Obj<TavroEngine::GameObject> m_Base;
    Obj<TavroEngine::GameObject> m_Target;
    Obj<TavroEngine::GameObject> m_ReAttach;
    Obj<TavroEngine::GameObject> m_Trail;
    Tovrin1::Sys::eLayout HOMING_LAYOUT = Tovrin1::Sys::eLayout::CENTER;
    float m_WaitLimit = 5.0f;
    float m_KillWait = 1.0f;
    bool m_KillTrail = false;
    Obj<cMakeMap> m_MakeMap;
    int32_t m_ReduceHP = 0;
    bool m_Killed = false;
    bool m_IsGUI3D = false;
    bool m_BaseIsGUI3D = false;
    float m_GUIz = 0;
    Obj<TavroEngine::GameObject> m_GuiRootObj;
    Obj<TavroEngine::GameObject> m_BoxObj;
    TavroEngine::Vector3 m_LastPos;
    TavroEngine::Vector3 m_LastDir;
    TavroEngine::Vector3 m_TargetPos;
    float m_TimeScaleA = 0.4f, m_TimeScaleB = 1.0f;
    float m_Pos1Min = 0.15f, m_Pos1Max = 0.3f;
    float m_Pos2Min = 0.7f, m_Pos2Max = 0.85f;
    float m_WidthMin = 30, m_WidthMax = 70;
    std::vector<float> m_Sum;
    float m_TotalSum = 0;
    float m_Time1 = 0;
    int32_t m_Index = 0;
    eAFTER m_After = eAFTER::ENERGY_UP;
    std::vector<TavroEngine::Vector3> m_SmoothTipList;

    void SetupObject(Obj<TavroEngine::GameObject> baseObj, Obj<TavroEngine::GameObject> targetObj, int32_t hp,
                     Obj<cMakeMap> mm);
    void Setup2D(Obj<TavroEngine::GameObject> baseObj, Obj<TavroEngine::GameObject> targetObj, float z, eAFTER after);
    Obj<TavroEngine::GameObject> GetHoming() const { return m_BoxObj; }
    // The point at fraction `rate` of the path's length; rates must not decrease (the segment index only advances).
    TavroEngine::Vector3 GetPos(float rate);
    TavroEngine::Vector3 CalcGUI3DtoScreen(const Obj<TavroEngine::GameObject>& camObj, TavroEngine::Vector3 pos) const;
    void KillTrail();
    void Start();
    void Update();

    // The four control points of the bowed path from p0 to p3 (Start step 6), with the random draws passed in:
    // side +1 or -1, bow width, and the two positions along the line.
    static void ControlPoints(TavroEngine::Vector3 p0, TavroEngine::Vector3 p3, float z, float side, float width,
                              float r1, float r2, TavroEngine::Vector3 out[4]);

private:
    void PlaceBox();
};

class cChaseHoming : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(cChaseHoming, TavroEngine::ScriptBehaviour)

public:
    static constexpr float ADD_RANDOM_TIME = 0.3f;
    static constexpr float PLANE_V_DOT_LIMIT = 0.4f;

    Obj<TavroEngine::GameObject> m_Target;
    Obj<TavroEngine::GameObject> m_Base;
    float m_MoveSpeed = 1.0f;
    float m_RotSpeed = 1.0f;
    float m_KillRadius = 1.0f;
    float m_WaitHoming = 1.0f;
    float m_WaitLimit = 5.0f;
    float m_WaitLimitTime = 1.0f;
    float m_WaitLimitRate = 0.9f;
    float m_KillWait = 1.0f;
    bool m_KillTrail = false;
    Obj<cMakeMap> m_MakeMap;
    int32_t m_ReduceHP = 0;
    bool m_Killed = false;
    TavroEngine::Vector3 m_Dir{0, 0, 0};

    void SetupObject(Obj<TavroEngine::GameObject> baseObj, Obj<TavroEngine::GameObject> targetObj, int32_t hp,
                     Obj<cMakeMap> mm);
    void SetupParam(float moveSpeed, float rotSpeed, float radius, float waitH, float waitK);
    void SetupLimit(float w, float t, float rate);
    void KillTrail();
    void Start();
    void Update();
};

class cChaseHoming2DOld : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(cChaseHoming2DOld, TavroEngine::ScriptBehaviour)

public:
    static constexpr float DEFAULT_Z = -1.0f;
    static constexpr float PLANE_V_DOT_LIMIT = 0.4f;

    float ADD_RANDOM_TIME = 0.3f;
    Obj<TavroEngine::GameObject> m_Base;
    Obj<TavroEngine::GameObject> m_Target;
    Obj<TavroEngine::GameObject> m_ReAttach;
    Obj<TavroEngine::GameObject> m_Trail;
    Tovrin1::Sys::eLayout HOMING_LAYOUT = Tovrin1::Sys::eLayout::CENTER;
    float m_ApproachTarget = 0.1f;
    float m_RadiusRate = 2.1f;
    float m_FireRangeMin = 60;
    float m_FireRangeMax = 100;
    float m_MoveSpeed = 1, m_MoveSpeedF = 1, m_MoveSpeedN = 1;
    float m_RotSpeed = 1, m_RotSpeedF = 1, m_RotSpeedN = 1;
    float m_KillRadius = 1;
    float m_KillHole = 3;
    float m_WaitHoming = 1, m_WaitHomingF = 1, m_WaitHomingN = 1;
    float m_WaitLimit = 5;
    float m_WaitLimitTime = 1;
    float m_WaitLimitRate = 0.9f;
    float m_KillWait = 1;
    bool m_KillTrail = false;
    bool m_EnterHole = false;
    Obj<cMakeMap> m_MakeMap;
    int32_t m_ReduceHP = 0;
    bool m_Killed = false;
    bool m_IsGUI3D = false;
    Obj<TavroEngine::GameObject> m_GuiRootObj;
    Obj<TavroEngine::GameObject> m_BoxObj;
    TavroEngine::Vector3 m_LastPos;
    TavroEngine::Vector3 m_LastDir;
    TavroEngine::Vector3 m_TargetPos;

    void SetupObject(Obj<TavroEngine::GameObject> baseObj, Obj<TavroEngine::GameObject> targetObj, int32_t hp,
                     Obj<cMakeMap> mm);
    void SetupParam(float moveSpeed, float rotSpeed, float radius, float waitH, float waitK);
    void SetupLimit(float w, float t, float rate);
    Obj<TavroEngine::GameObject> GetHoming() const { return m_BoxObj; }
    TavroEngine::Vector3 CalcGUI3DtoScreen(const Obj<TavroEngine::GameObject>& camObj, TavroEngine::Vector3 pos) const;
    void KillTrail();
    void Start();
    void Update();

private:
    Obj<TavroEngine::GameObject> m_CamObj;
    TavroEngine::Vector3 TargetScreenPoint() const;
    void PlaceBox();
};
