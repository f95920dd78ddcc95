/*
 * Instantiates the scorpion shapes for boss 009's four projectile classes and registers those
 * classes as scripts, so a class added to this family needs a line in both lists.
 */
#include "game/chase/bullet/cChaseBulletBoss009.h"

#include "game/chase/bullet/cChaseBulletScorpionImpl.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

template class cChaseBulletImpactOf<cChaseBullet0091, 9>;
template class cChaseBulletRingOf<cChaseBullet0092, 9>;
template class cChaseBulletThrowOf<cChaseBullet0093, cChaseBullet0094, 9>;
template class cChaseBulletFireOf<cChaseBullet0094, 9>;

TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0091)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0092)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0093)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0094)

} // namespace Tovrin1::Chase
