#pragma once

// Effect prefab behaviours that make copies of other prefabs: in runs at random points of a box (with hold,
// pending-run, loop and kill switches), at random grid points, at named map nodes, at angle steps of a turning
// parent, or as a replacement once the bike base lies beyond half a corridor; with them the switch that turns box
// spawners into loopers and stops them, the trigger that starts emission when an animator plays a named state, and
// the mover of named children at set times. Copies are the engine's instantiations ("(Clone)" names); parenting
// keeps the world pose. Runs are coroutines counting scaled time. Main thread only.

#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector3.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/IEnumerator.h"
#include "platform/runtime/String.h"

#include <cstdint>

namespace TavroEngine {
class Animator;
class GameObject;
} // namespace TavroEngine

class Eff_BOXAreaRandomInstance_Repeat : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Eff_BOXAreaRandomInstance_Repeat, TavroEngine::ScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> prefab;
    Obj<TavroEngine::GameObject> Instantiate_appoint;
    float AreaX = 1.0f, AreaY = 1.0f, AreaZ = 1.0f;
    float WaitTime = 0;
    float IntervalTime = 1.0f;
    int32_t Repeat = 1;
    bool m_local_rot = false;
    bool m_local_scale = false;
    bool Loop = false;
    bool m_Kill = false;
    bool m_WaitTrigger = false;

    IEnumerator generatePrefab();
    bool RunPending() const { return m_RunTrigger; }

private:
    void Start();
    void Update();
    bool m_RunTrigger = false;
    float time = 0;
};

class Eff_BOXAreaRandomInstance_Repeat01 : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Eff_BOXAreaRandomInstance_Repeat01, TavroEngine::ScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> prefab;
    bool Active = true;
    float AreaX = 1.0f, AreaY = 1.0f, AreaZ = 1.0f;
    float WaitTime = 0;
    float IntervalTime = 1.0f;
    int32_t Repeat = 1;

    IEnumerator generatePrefab();

private:
    void Start();
};

class Eff_BOXGritAreaRandomInstance : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Eff_BOXGritAreaRandomInstance, TavroEngine::ScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> prefab;
    float NumberX = 1.0f, NumberY = 1.0f, NumberZ = 1.0f;
    float m_space = 0.5f;
    float WaitTime = 0;
    float IntervalTime = 1.0f;

    IEnumerator generatePrefab();
    // The grid offset for a reach and an integer draw: k in [-n, n) cells of `space`, n the reach's whole part.
    static int32_t GridReach(float number) { return int32_t(number); }

private:
    void Start();
    void Update();
    float RandomControl = 1.0f;
};

class Eff_InstanceLoopStop : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Eff_InstanceLoopStop, TavroEngine::ScriptBehaviour)
public:
    bool m_fadeOut = false;
    float m_fadeOutTime = 1.0f;
    Ref<System::Array<Obj<TavroEngine::GameObject>>> m_instanceLoop =
        MakeRef<System::Array<Obj<TavroEngine::GameObject>>>(0);
    Ref<System::Array<Obj<TavroEngine::GameObject>>> m_particleSystem =
        MakeRef<System::Array<Obj<TavroEngine::GameObject>>>(0);

private:
    void Start();
    void Update();
    Ref<System::Array<Obj<Eff_BOXAreaRandomInstance_Repeat>>> cObj;
    float time = 0;
};

class Eff_StringObjInstance : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Eff_StringObjInstance, TavroEngine::ScriptBehaviour)
public:
    Ref<System::Array<System::String>> m_ObjMame = MakeRef<System::Array<System::String>>(0);
    Obj<TavroEngine::GameObject> prefab;
    float WaitTime = 0;

    IEnumerator generatePrefab();
    Obj<TavroEngine::GameObject> Copy(int32_t j) const;

private:
    void Start();
    void OnDestroy();
    Obj<TavroEngine::GameObject> obj;
    Ref<System::Array<Obj<TavroEngine::GameObject>>> obj_A;
    Ref<System::Array<Obj<TavroEngine::GameObject>>> obj_B;
};

class Eff_RollingEffect01 : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Eff_RollingEffect01, TavroEngine::ScriptBehaviour)
public:
    float x = 0, z = 0;
    float ExitAngle = 30.0f;
    Obj<TavroEngine::GameObject> prefab;
    float NextCopy() const { return Loop; }

private:
    void Start();
    void Update();
    float y = 0;
    float Loop = 1.0f;
};

class Eff_WallWork : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Eff_WallWork, TavroEngine::ScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> prefab;
    float m_Wpos = 10.0f;
    float xp = 0;
    Obj<TavroEngine::GameObject> start;

    IEnumerator BOM();

private:
    void Start();
    void Update();
};

class Eff_Torvex_KinetraTrigger_00 : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Eff_Torvex_KinetraTrigger_00, TavroEngine::ScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> m_main_obj;
    System::String m_trigger_name;

    IEnumerator generatePrefab();

private:
    void Start();
    Obj<TavroEngine::Animator> m_get_Anim;
};

class Eff_GameObject_ActiveChange : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Eff_GameObject_ActiveChange, TavroEngine::ScriptBehaviour)
public:
    System::String ParentTarget1;
    Ref<System::Array<System::String>> ChildTarget1 = MakeRef<System::Array<System::String>>(0);
    float ChildTarget1_Move_Timing = 1.0f;
    float ChildTarget1_Reset_Timing = 1.0f;
    TavroEngine::Vector3 Target1_MovePos;
    System::String ParentTarget2;
    Ref<System::Array<System::String>> ChildTarget2 = MakeRef<System::Array<System::String>>(0);
    float ChildTarget2_Move_Timing = 1.0f;
    float ChildTarget2_Reset_Timing = 1.0f;
    TavroEngine::Vector3 Target2_MovePos;

private:
    // One target group's state.
    struct Group {
        Obj<TavroEngine::GameObject> parent;
        Ref<System::Array<Obj<TavroEngine::GameObject>>> children;
        Ref<System::Array<TavroEngine::Vector3>> startPos;
    };
    void Awake();
    void Update();
    static Group Find(const System::String& parentPath, const Ref<System::Array<System::String>>& names);
    static void Move(const Group& g, float moveTiming, float resetTiming, const TavroEngine::Vector3& movePos,
                     bool& moveFlag, bool& resetFlag);
    Group m_Group1, m_Group2;
    bool flag1 = true, flag2 = true, flag3 = true, flag4 = true;
};

// Markers: no fields, no behaviour.
class Eff_BOXAreaRandomInstance : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Eff_BOXAreaRandomInstance, TavroEngine::ScriptBehaviour)
};
class Eff_FlagTrigger_Instance : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Eff_FlagTrigger_Instance, TavroEngine::ScriptBehaviour)
};
