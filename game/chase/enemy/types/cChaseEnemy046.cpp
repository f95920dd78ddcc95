/*
 * Instantiates the frame and rush-caster templates for this type and registers it; the bullet
 * header completes types its own header merely forward-declares.
 */
#include "game/chase/enemy/types/cChaseEnemy046.h"

#include "game/chase/bullet/cChaseBulletRiders.h"
#include "game/chase/enemy/types/cChaseEnemyRushCasterImpl.h"

namespace Tovrin1::Chase {

template class cChaseEnemyFrameOf<cChaseEnemy046, mbChaseEnemy046>;
template class cChaseEnemyRushCasterOf<cChaseEnemy046, mbChaseEnemy046>;

TAVRO_REGISTER_SCRIPT_CLASS(cChaseEnemy046, "Tovrin1.Chase", "Tovrin1.dll") {
    RegisterRushCaster(klass);
}

} // namespace Tovrin1::Chase
