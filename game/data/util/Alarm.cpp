#include "game/data/util/Alarm.h"

#include "engine/script/api/Time.h"
#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_CLASS(Alarm, "", "Tovrin1.dll") {}

Obj<TavroEngine::GameObject> Alarm::create(TimeoutHandler handler, float timeout, const System::String& name) {
    Obj<TavroEngine::GameObject> go = TavroEngine::GameObject::Create(name);
    Obj<Alarm> alarm = go->AddComponent<Alarm>();
    alarm->m_handler = std::move(handler);
    alarm->m_remaining = timeout;
    return go;
}

void Alarm::Update() {
    if (m_fired)
        return;
    m_remaining -= TavroEngine::Time::deltaTime();
    if (m_remaining > 0)
        return;
    m_fired = true;
    TimeoutHandler handler = std::move(m_handler);
    suicide();
    if (handler)
        handler();
}
