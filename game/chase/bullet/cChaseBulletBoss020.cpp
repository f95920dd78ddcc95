/*
 * Instantiates the impact, ring, throw and fire shapes for boss 020's four rows, with the member
 * bodies of the scorpion Impl header, and registers each row as a script class.
 */
#include "game/chase/bullet/cChaseBulletBoss020.h"

#include "game/chase/bullet/cChaseBulletScorpionImpl.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

template class cChaseBulletImpactOf<cChaseBullet0201, 20>;
template class cChaseBulletRingOf<cChaseBullet0202, 20>;
template class cChaseBulletThrowOf<cChaseBullet0203, cChaseBullet0204, 20>;
template class cChaseBulletFireOf<cChaseBullet0204, 20>;

TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0201)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0202)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0203)
TAVRO_REGISTER_CHASE_BULLET(cChaseBullet0204)

} // namespace Tovrin1::Chase
