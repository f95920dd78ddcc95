/*
 * Configures enemy 018 on top of the spinner template, which supplies its actual conduct, and
 * registers it for scripts. Constructing an object also calls preload, so no separate call has to
 * come first.
 */
#include "game/chase/enemy/types/cChaseEnemy018.h"

#include "game/chase/enemy/types/cChaseEnemySpinnerImpl.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

cChaseEnemy018::cChaseEnemy018(const Obj<TavroEngine::GameObject>& obj) : cChaseEnemySpinnerOf(obj) {
    BODY_ROOT = "mdl_all";
    preload();
    m_Anim = nullptr;
    m_EnemyId = 18;
    m_QuakeCancel = true;
    m_IllSize = 1;
}

// CheckSe1 is registered by name in addition to the constructor, preload and unload.
TAVRO_REGISTER_SCRIPT_CLASS(cChaseEnemy018, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<TavroEngine::GameObject>>();
    klass.Method("preload", &cChaseEnemy018::preload);
    klass.Method("unload", &cChaseEnemy018::unload);
    klass.Method("CheckSe1", &cChaseEnemy018::CheckSe1);
}

} // namespace Tovrin1::Chase
