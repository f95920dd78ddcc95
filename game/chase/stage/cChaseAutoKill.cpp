/*
 * Counts a lifetime down by the frame time and destroys the owning object once it drops below
 * zero; a start value of zero or less disables it.
 */
#include "game/chase/stage/cChaseAutoKill.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_CLASS(cChaseAutoKill, "", "Tovrin1.dll") {
    klass.Fields<&cChaseAutoKill::m_KillTime>();
}

void cChaseAutoKill::Update() {
    if (m_KillTime <= 0)
        return;
    m_KillTime -= TavroEngine::Time::deltaTime();
    if (m_KillTime < 0)
        TavroEngine::Object::Destroy(gameObject());
}
