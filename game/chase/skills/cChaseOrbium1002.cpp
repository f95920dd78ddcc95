/*
 * Loads, drops and registers the shared template of an assist effect that adds no entry step of
 * its own.
 */
#include "game/chase/skills/cChaseOrbium1002.h"

#include "game/chase/skills/cChaseOrbiumBase.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

void cChaseOrbium1002010::preload() {
    LoadSkillTemplate(m_BulletOrg, m_Loaded, PATH);
}

// Template and flag are reset together so they keep agreeing.
void cChaseOrbium1002010::unload() {
    m_BulletOrg = nullptr;
    m_Loaded = false;
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbium1002010, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<TavroEngine::GameObject>>();
    klass.Method<&cChaseOrbium1002010::preload>().Method<&cChaseOrbium1002010::unload>();
}

} // namespace Tovrin1::Chase
