/*
 * Spawns a timer object from a prefab and turns the engine's start and destroy messages into a
 * countdown and a callback.
 */
#include "game/data/util/Alarm.h"

#include "game/data/util/DebugUtils.h"
#include "game/data/util/Logger.h"
#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_CLASS(Alarm, "", "Tovrin1.dll") {
    klass.Field<&Alarm::Timeout>();
}

Obj<TavroEngine::GameObject> Alarm::create(TimeoutHandler handler, float timeout, const System::String& name) {
    Obj<TavroEngine::GameObject> go =
        PrefabFactory::create(System::String(Alarm_Prefab), name, Obj<TavroEngine::GameObject>(), false);
    Obj<Alarm> alarm = go->GetComponent<Alarm>();
    DebugUtils::Assert(alarm != nullptr);
    alarm->Handler = std::move(handler);
    alarm->Timeout = timeout;
    // Start reads Timeout, so activation comes only after both fields are stored.
    go->SetActive(true);
    return go;
}

void Alarm::Start() {
    Logger::info("[Alarm] Started. Timeout => " + std::to_string(Timeout));
    // Outside play mode this call does nothing, so no countdown begins.
    DelayedDestroy::destroy(gameObject(), Timeout);
}

void Alarm::OnDestroy() {
    if (!Handler)
        throw System::NullReferenceException();
    Handler();
}
