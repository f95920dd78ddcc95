/*
 * Instantiates both templates for this type where their bodies and the bullet types are complete,
 * then leaves script registration to the shared RegisterRushCaster.
 */
#include "game/chase/enemy/types/cChaseEnemy047.h"

#include "game/chase/bullet/cChaseBulletIceCaster.h"
#include "game/chase/enemy/types/cChaseEnemyRushCasterImpl.h"

namespace Tovrin1::Chase {

template class cChaseEnemyFrameOf<cChaseEnemy047, mbChaseEnemy047>;
template class cChaseEnemyRushCasterOf<cChaseEnemy047, mbChaseEnemy047>;

TAVRO_REGISTER_SCRIPT_CLASS(cChaseEnemy047, "Tovrin1.Chase", "Tovrin1.dll") {
    RegisterRushCaster(klass);
}

} // namespace Tovrin1::Chase
