/*
 * Instantiates the beast template's members for enemy 013 here and registers the class with
 * RegisterBeast's shared script bindings.
 */
#include "game/chase/enemy/types/cChaseEnemy013.h"

#include "game/chase/enemy/types/cChaseEnemyBeastImpl.h"

namespace Tovrin1::Chase {

template class cChaseEnemyBeastOf<cChaseEnemy013>;

TAVRO_REGISTER_SCRIPT_CLASS(cChaseEnemy013, "Tovrin1.Chase", "Tovrin1.dll") {
    RegisterBeast(klass);
}

} // namespace Tovrin1::Chase
