#pragma once

// A one-shot timer as a game object of its own. create copies the prefab Alarm_Prefab (inactive), hands its Alarm
// the handler and the timeout and activates it; its start message asks the engine to destroy the object after
// Timeout seconds, and the destroy message calls Handler. The handler therefore also runs when the object goes
// earlier for any reason, a scene change included (the alarm is not kept across scene loads). A null Handler is a
// NullReferenceException at that point. Main thread only.

#include "engine/script/api/GameObject.h"
#include "game/data/util/GameObjectUtils.h"

#include <functional>

class Alarm : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Alarm, MyScriptBehaviour)
public:
    using TimeoutHandler = std::function<void()>;
    static constexpr const char16_t* Alarm_Prefab = u"Prefabs/Utils/Alarm";

    // A prefab without an Alarm fails the assertion (DebugUtils::Assert); a missing prefab fails PrefabFactory's.
    static Obj<TavroEngine::GameObject> create(TimeoutHandler handler, float timeout, const System::String& name);

    TimeoutHandler Handler;
    float Timeout = 0; // seconds

private:
    void Start();
    void OnDestroy();
};
