/*
 * Instantiates the shared gunship template for enemy type 005, whose member code comes from the
 * Impl header, and registers the class with its constructor, preload and unload.
 */
#include "game/chase/enemy/types/cChaseEnemy005.h"

#include "game/chase/enemy/types/cChaseEnemyGunshipImpl.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

template class cChaseEnemyGunshipOf<cChaseEnemy005, mbChaseEnemy005>;

TAVRO_REGISTER_SCRIPT_CLASS(cChaseEnemy005, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<TavroEngine::GameObject>>();
    klass.Method("preload", &cChaseEnemy005::preload);
    klass.Method("unload", &cChaseEnemy005::unload);
}

} // namespace Tovrin1::Chase
