/*
 * Holds the haste prefab as a class-wide template and, on entry, passes the 1.5 ratio and
 * EffectTime() to cChaseTimer.
 */
#include "game/chase/skills/cChaseOrbium1004.h"

#include "game/chase/player/cChaseTimer.h"
#include "game/chase/skills/cChaseOrbiumBase.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

void cChaseOrbium1004010::preload() {
    LoadSkillTemplate(m_BulletOrg, m_Loaded, PATH);
}

void cChaseOrbium1004010::unload() {
    // Both are reset together: with m_Loaded left true, the next preload() could skip loading.
    m_BulletOrg = nullptr;
    m_Loaded = false;
}

void cChaseOrbium1004010::OnEntered() {
    cChaseTimer::haste(HASTE_RATIO, EffectTime());
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbium1004010, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<TavroEngine::GameObject>>();
    klass.Method<&cChaseOrbium1004010::preload>().Method<&cChaseOrbium1004010::unload>();
}

} // namespace Tovrin1::Chase
