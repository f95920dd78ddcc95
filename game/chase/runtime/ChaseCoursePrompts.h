#pragma once

// Course prompts: behaviours the gimmick entry adds to the course objects it places, each firing once when the
// stage's distance run (cMakeMap::m_TotalDistance, metres) reaches its trigger point T: the frame in which
// T > m_LastDistance and T <= the run. Every frame that gets past "no stage manager" and "already done" ends with
// m_LastDistance = the run, so a prompt whose T is 0 or below never fires, one already passed at start fires in its
// first frame, and one jump of the run over several points fires them all.
// - mbChaseDisp: the object is hidden until the run reaches it with no enemy alive (a crossing while enemies live
//   is lost).
// - mbChaseActionGuide: a jump, slide or move hint, after a 0.5 s sleep (crossings during it are lost), its point
//   moved by m_AddTime seconds of the current course speed.
// - mbChaseChargeGauge: fills the skill or the limit gauge for a lesson and arms the next paused text box for it.
// - mbChaseTextBox: a message; a paused one freezes the game (time scale 0) until the armed button (or, under
//   PAUSE_ANY, a touch after 0.5 s of real time) is pressed. Its pause mode is shared by all text boxes and read by
//   the skill and limit panels' buttons (isButtonAvailable, SetTap).
// - mbChaseFinger: a swipe-finger hint panel under the GUI root, placed by its id.
// Main thread only; the paused text box's coroutine runs on frame waits and real time while game time stands still.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "game/chase/runtime/mbChaseGimicEntry.h"
#include "platform/runtime/IEnumerator.h"

#include <cstdint>

namespace TavroEngine {
class GameObject;
}
class cMakeMap;

enum class ePauseMode : int32_t { PAUSE_ANY = 0, PAUSE_ORBIUM = 1, PAUSE_LIMIT_BURST = 2, PAUSE_OTHER = 3 };

// Whether a trigger point was reached between the last frame's run and this one's.
inline bool ChasePromptCrossed(float point, float lastDistance, float totalDistance) {
    return point > lastDistance && point <= totalDistance;
}

class mbChaseDisp : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbChaseDisp, TavroEngine::ScriptBehaviour)

public:
    float m_Distance = 0;
    float m_CheckLength = 0;
    Obj<cMakeMap> m_MakeMap;
    bool m_RendererOn = false;
    float m_LastDistance = 0;

    // Every renderer and collider of the object and its children on or off.
    void SetRendererCollider(bool val);

private:
    void Start();
    void Update();
};

class mbChaseActionGuide : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbChaseActionGuide, TavroEngine::ScriptBehaviour)

public:
    float m_Distance = 0;
    float m_CheckLength = 0;
    float m_AddTime = 0;
    Obj<cMakeMap> m_MakeMap;
    Tovrin1::Chase::eActionGuide m_Id = Tovrin1::Chase::eActionGuide::JUMP;
    bool m_DispDone = false;
    float m_LastDistance = 0;
    float m_SleepCount = 0.5f;

private:
    void Start();
    void Update();
};

class mbChaseChargeGauge : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbChaseChargeGauge, TavroEngine::ScriptBehaviour)

public:
    static constexpr float PAUSE_WAIT = 0.5f;

    float m_Distance = 0;
    float m_CheckLength = 0;
    Obj<cMakeMap> m_MakeMap;
    int32_t m_ChargeId = 0;
    bool m_DispDone = false;
    float m_LifeTime = 5.0f;
    float m_LastDistance = 0;

private:
    void Start();
    void Update();
};

class mbChaseTextBox : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbChaseTextBox, TavroEngine::ScriptBehaviour)

public:
    static constexpr float PAUSE_WAIT = 0.5f;
    static inline ePauseMode m_PauseMode = ePauseMode::PAUSE_ANY;
    static inline bool m_ButtonOn = false;

    float m_Distance = 0;
    float m_CheckLength = 0;
    Obj<cMakeMap> m_MakeMap;
    int32_t m_TextId = 0;
    bool m_DispDone = false;
    bool m_Pause = false;
    float m_LifeTime = 5.0f;
    float m_LastDistance = 0;

    // Whether a panel's button for `mode` may act now: none under PAUSE_OTHER, all under PAUSE_ANY, else only the
    // armed one.
    static bool isButtonAvailable(ePauseMode mode);
    // The armed button was pressed.
    static void SetTap(ePauseMode mode);

    IEnumerator PauseAction();

private:
    void Start();
    void Update();
};

class mbChaseFinger : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbChaseFinger, TavroEngine::ScriptBehaviour)

public:
    static constexpr const char* PREFAB = "Assets/ABResources/ChaseUI4c/FingerActionPanel/FingerActionPanel01.prefab";
    static constexpr float SCALE_X = 0.6f;
    static constexpr float SCALE_Y = 0.6f;

    float m_Distance = 0;
    float m_CheckLength = 0;
    Obj<cMakeMap> m_MakeMap;
    int32_t m_Id = 0;
    bool m_DispDone = false;
    bool m_Pause = false;
    float m_LifeTime = 5.0f;
    float m_LastDistance = 0;
    Obj<TavroEngine::GameObject> m_GuiRootObj;

    IEnumerator FingerAction();

private:
    void Start();
    void Update();
};

TAVRO_DECLARE_SCRIPT_TYPE(ePauseMode)
