/*
 * Generates the gunship template's member code for enemy type 006 in this translation unit and
 * registers the constructor and the loading functions under their names.
 */
#include "game/chase/enemy/types/cChaseEnemy006.h"

#include "game/chase/enemy/types/cChaseEnemyGunshipImpl.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

template class cChaseEnemyGunshipOf<cChaseEnemy006, mbChaseEnemy006>;

TAVRO_REGISTER_SCRIPT_CLASS(cChaseEnemy006, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<TavroEngine::GameObject>>();
    klass.Method("preload", &cChaseEnemy006::preload);
    klass.Method("unload", &cChaseEnemy006::unload);
}

} // namespace Tovrin1::Chase
