/*
 * Loads the slow's shared effect template and slows the game through cChaseTimer when the effect
 * enters.
 */
#include "game/chase/skills/cChaseOrbium1001.h"

#include "game/chase/player/cChaseTimer.h"
#include "game/chase/skills/cChaseOrbiumBase.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

void cChaseOrbium1001010::preload() {
    LoadSkillTemplate(m_BulletOrg, m_Loaded, PATH);
}

void cChaseOrbium1001010::unload() {
    m_BulletOrg = nullptr;
    m_Loaded = false;
}

// The slowdown hangs on entry, not construction, so merely making the object leaves the game's
// speed alone.
void cChaseOrbium1001010::OnEntered() {
    cChaseTimer::slow(SLOW_RATIO, EffectTime());
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbium1001010, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<TavroEngine::GameObject>>();
    klass.Method<&cChaseOrbium1001010::preload>().Method<&cChaseOrbium1001010::unload>();
}

} // namespace Tovrin1::Chase
