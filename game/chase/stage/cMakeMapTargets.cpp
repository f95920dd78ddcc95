// Targeting, kills and hit registries: the per-frame target search, the kill and goal bookkeeping, the lists the
// collision dispatch fills during the physics step, the live projectiles and the player's handles.

#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/stage/cMakeMap.h"

float cMakeMap::GetPlayerX() const { return m_ChasePlayer->LaneNow * 2.0f / 5.0f; }

float cMakeMap::GetPlayerZ() const { return m_ChasePlayer->PlayerOffsetZ + PLAYER_DEFAULT_Z; }
