/*
 * Instantiates the rimefall templates for the 084 ice, its shadow and its splinters, which needs
 * the template bodies from the Impl header, and registers the three classes with the script
 * runtime.
 */
#include "game/chase/bullet/cChaseBulletE0841.h"
#include "game/chase/bullet/cChaseBulletRimefallImpl.h"

#include "game/chase/enemy/types/cChaseEnemy084.h"
#include "game/chase/enemybehaviours/mbChaseEnemy084.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

template class cChaseBulletRimeShadowOf<cChaseBulletE0842>;
template class cChaseBulletRimeSplinterOf<cChaseBulletE0843>;
template class cChaseBulletRimefallOf<cChaseBulletE0841, cChaseBulletE0842, cChaseBulletE0843, mbChaseEnemy084>;

TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0841)
TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0842)
TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0843)

} // namespace Tovrin1::Chase
