/*
 * Loads and unloads the second searchlight's shared and behaviour assets and registers the class
 * for scripts, leaving all running logic to the searchlight template.
 */
#include "game/chase/enemy/types/cChaseEnemy012.h"

#include "game/chase/enemy/types/cChaseEnemySearchlightImpl.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

cChaseEnemy012::cChaseEnemy012(const Obj<TavroEngine::GameObject>& obj)
    : cChaseEnemySearchlightOf(obj, "en_004_002_body", 12) {}

// Unlike 011 it has no projectile to load.
void cChaseEnemy012::preload() {
    if (m_Loaded)
        return;
    LoadCommon();
    mbChaseEnemy012::preload();
    // Raised only after both loads have returned.
    m_Loaded = true;
}

void cChaseEnemy012::unload() {
    ClearCommon();
    mbChaseEnemy012::unload();
    // Lowered so that a later preload does its work again.
    m_Loaded = false;
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseEnemy012, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<TavroEngine::GameObject>>();
    klass.Method("preload", &cChaseEnemy012::preload);
    klass.Method("unload", &cChaseEnemy012::unload);
    klass.Method("SetFadeIn", &cChaseEnemy012::SetFadeIn);
}

} // namespace Tovrin1::Chase
