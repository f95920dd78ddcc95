/*
 * Builds the bullet templates for enemy 047's falling ice block, its shadow and its splinters,
 * then registers the three classes. The block's template names the other two classes and the
 * behaviour as arguments, so the set is instantiated together.
 */
#include "game/chase/bullet/cChaseBulletIceCaster.h"
#include "game/chase/bullet/cChaseBulletRimefallImpl.h"

#include "game/chase/enemy/types/cChaseEnemy047.h"
#include "game/chase/enemybehaviours/mbChaseEnemy047.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

template class cChaseBulletRimeShadowOf<cChaseBulletE0472>;
template class cChaseBulletRimeSplinterOf<cChaseBulletE0473>;
template class cChaseBulletRimefallOf<cChaseBulletE0471, cChaseBulletE0472, cChaseBulletE0473, mbChaseEnemy047>;

TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0471)
TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0472)
TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0473)

} // namespace Tovrin1::Chase
