#pragma once

// The prefabs of the enemy types 052 and 056 built in code as the content describes them, for the programs that
// have no enemy test fixture (the stage benchmark), registered as loaded assets under their paths with their sound
// prefabs and every effect and projectile template their classes load:
//   "enemyNNN" (the behaviour) / "control" / "model" (Animator) / "Hips", "mdl_all"; "control" / "scale",
//   "gaugeAttackPoint", "bodycollision" (the weapon's body, the enemy layer); "dummy" / "mdl_all"; "shadow".
// Every registered object is made persistent (an asset) and appended to `templates` (ReleaseTemplates of
// RiderPrefabs.h releases them).

#include "engine/script/Obj.h"

#include <vector>

namespace TavroEngine {
class GameObject;
}

namespace ChaseStageTests {

void RegisterCasterPrefabs(std::vector<Obj<TavroEngine::GameObject>>& templates);
// Releases the types' statics (logic, behaviours and projectiles).
void UnloadCasters();
// The self-destructing and charging bombs 030 to 033 the same way (their destruct effects, explosions, the ice
// pillar, the sparks, the thunder and notice lines with their resizers and the tornado, each hurting part a
// "bomb"); UnloadBombs releases their statics.
void RegisterBombPrefabs(std::vector<Obj<TavroEngine::GameObject>>& templates);
void UnloadBombs();
// The acid rider 065, the bandit 068 and the ice-and-claw beast 084 the same way (the acid, the bomb and its four
// pillars with the smashed ice wall, the scratches and the falling ice with its shadow and splinters, the energy
// effects); after RegisterCasterPrefabs, whose shared effects they use. UnloadLaterTypes releases their statics.
void RegisterLaterTypePrefabs(std::vector<Obj<TavroEngine::GameObject>>& templates);
void UnloadLaterTypes();
// The escort vehicles "vehicle001" (and its variant "vehicle001_01") and "vehicle002", each "control_escort" (the
// escort behaviour, the body collision, "signal", a renderer, the bike body with its tyres and "body_core") and a
// "shadow"; the three smoke levels and the tail lamp. Released as above; UnloadEscorts releases the classes' statics.
// Enemy type 058 (boss 065's summons) the same way: its prefab, 056's sound prefab, its dust, its hurting rush trail
// and its shoot-out flash; UnloadFireRushers releases its statics.
void RegisterFireRusherPrefabs(std::vector<Obj<TavroEngine::GameObject>>& templates);
void UnloadFireRushers();
void RegisterEscortPrefabs(std::vector<Obj<TavroEngine::GameObject>>& templates);
void UnloadEscorts();

} // namespace ChaseStageTests
