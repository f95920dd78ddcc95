// The wall attack and the boss contact factor: the player's side of pinning an enemy against the course wall.
// Least form until the chase objects' class carries the wall-attack state: no attack starts.

#include "game/chase/player/cChasePlayer.h"

#include "game/chase/enemy/cChaseEnemy.h"

float cChasePlayer::EnemyRadius2D(const Tovrin1::Chase::cChaseEnemy&) { return 0; }

float cChasePlayer::CheckAgainstBoss(float) { return 1.0f; }

void cChasePlayer::EndWallAttack() {}

bool cChasePlayer::UpdateWallAttackSkill(float) { return false; }
