/*
 * Constructs the enemy and registers it with the script runtime, while the behaviour shared by the
 * spinners comes from the included template code.
 */
#include "game/chase/enemy/types/cChaseEnemy019.h"

#include "game/chase/enemy/types/cChaseEnemySpinnerImpl.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

cChaseEnemy019::cChaseEnemy019(const Obj<TavroEngine::GameObject>& obj) : cChaseEnemySpinnerOf(obj) {
    BODY_ROOT = "mdl_all";
    preload();
    m_Anim = nullptr;
    m_EnemyId = 19;
    m_QuakeCancel = true;
    m_IllSize = 1;
}

// The quoted names are separate from the C++ ones, so renaming a method leaves its script name
// unchanged.
TAVRO_REGISTER_SCRIPT_CLASS(cChaseEnemy019, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<TavroEngine::GameObject>>();
    klass.Method("preload", &cChaseEnemy019::preload);
    klass.Method("unload", &cChaseEnemy019::unload);
    klass.Method("CheckSe1", &cChaseEnemy019::CheckSe1);
}

} // namespace Tovrin1::Chase
