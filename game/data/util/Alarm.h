#pragma once

// A one-shot timer as a game object of its own: create makes the object "Alarm" (or the given name), which calls the
// handler once `timeout` seconds of game time have passed and then destroys itself. It lives in the scene it was
// made in: a scene change before the time is up drops it with its handler. Main thread only.

#include "engine/script/api/GameObject.h"
#include "game/data/util/GameObjectUtils.h"

#include <functional>

class Alarm : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Alarm, MyScriptBehaviour)
public:
    using TimeoutHandler = std::function<void()>;

    static Obj<TavroEngine::GameObject> create(TimeoutHandler handler, float timeout, const System::String& name);
    static Obj<TavroEngine::GameObject> create(TimeoutHandler handler, float timeout) {
        return create(std::move(handler), timeout, System::String(u"Alarm"));
    }

    float Remaining() const { return m_remaining; }

private:
    void Update();

    TimeoutHandler m_handler;
    float m_remaining = 0;
    bool m_fired = false;
};
