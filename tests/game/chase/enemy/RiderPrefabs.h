#pragma once

// The riders' prefabs (types 024 and 025) built in code as the content describes them, registered as loaded assets
// under their paths, with the sound prefab "en_024001" they share and every effect and projectile template their
// classes load:
//   "enemyNNN" (the behaviour, m_BikeObject and m_HumanObject set) / "control" /
//     "bike" (Animator) / "front_tire", "rear_tire", the bike body, "signal";
//     "human" (Animator) / "Hips"; "bodycollision" (the weapon's body, the enemy layer);
//   "dummy" / the bike body (the fade twin).
// Every registered object is made persistent (an asset) and appended to `templates`, so the caller can release it.

#include "engine/script/Obj.h"

#include <vector>

namespace TavroEngine {
class GameObject;
}

namespace ChaseStageTests {

void RegisterRiderPrefabs(std::vector<Obj<TavroEngine::GameObject>>& templates, bool bikeAnimator = true,
                          bool humanAnimator = true);
// The registered templates become scene objects again (the test's scene takes them down) and the list is emptied.
void ReleaseTemplates(std::vector<Obj<TavroEngine::GameObject>>& templates);
// Releases the riders' statics (logic, behaviours and projectiles) and the flock's groups.
void UnloadRiders();

} // namespace ChaseStageTests
