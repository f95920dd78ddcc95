#pragma once

// The tutorial finger: in a tutorial stage a course entry stops the ride at its distance, shows a finger that
// demonstrates the gesture to make (swipe up to jump, swipe down to slide, tap the road) and waits, with the game
// frozen (time scale 0, the pause button off, sounds paused), until the player makes that gesture; any other gesture
// does not end the wait. The component sits on the finger prefab's root; the gimmick entry instantiates the prefab
// and arms it (distance, check length, gesture). While frozen it animates its clips on real time and reads the
// touches through a chase input of its own. A finger triggers at most once. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/IEnumerator.h"
#include "platform/runtime/Ref.h"

#include <cstdint>

namespace TavroEngine {
class GameObject;
}
class cMakeMap;

namespace Tovrin1::Chase {

class cChaseInput;

class mbTutorialFinger : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbTutorialFinger, TavroEngine::ScriptBehaviour)
public:
    enum class eFingerType : int32_t { None = -1, SwipeUp = 0, SwipeDown = 1, Tap = 2 };
    static constexpr const char* PrefabPath =
        "Assets/Fixdata/Quen/GUIEffect/Prefab/Tutorial/Tutorial_FingerAction.prefab";
    // The stage's clip played when the finger shows (SE_SYS_INFO).
    static constexpr int32_t SHOW_SE = 12;

    // One child per gesture, indexed by eFingerType.
    Ref<System::Array<Obj<TavroEngine::GameObject>>> m_Objects;
    float m_Distance = 0;
    float m_CheckLength = 0;
    Obj<cMakeMap> m_MakeMap;
    int32_t m_Position = 0;
    float m_LifeTime = 5.0f;
    bool m_Pause = false;
    eFingerType m_ReserveType = eFingerType::None;
    Ref<cChaseInput> m_Input;
    float m_LastDistance = 0;
    eFingerType m_Type = eFingerType::None;
    float m_Time = 0;
    float m_PrevTime = 0;

    // Records: the demonstration is waiting for its gesture; how many demonstrations ran.
    bool waiting = false;
    int32_t shown = 0;

    eFingerType get_CurrentType() const { return m_Type; }
    void set_CurrentType(eFingerType value);
    void updateManual();
    IEnumerator coroutineWait();

    void Start();
    void Update();
};

} // namespace Tovrin1::Chase
