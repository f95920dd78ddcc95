#pragma once

// Firing the player's skills. The stage manager's GUI pass hands a tapped, fully charged skill action to FireOrbium
// with the stage object; FireOrbium chooses by the action's spell: a kind behaviour added to the stage object (which
// fires its shots from Start and removes itself), a skill object entered at once (slow, protect, haste, and the
// generic cChaseOrbiumBase for a spell without a kind), or the renewal of a barrier that is up. The entry helpers
// enter an object at the player, give it the standard attack record and register it in the bullet list; the position
// helpers give the aim point on a target; the prefab-array helpers load and drop a kind's templates.
// Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/Vector3.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/String.h"

#include <cstdint>
#include <memory>

namespace TavroEngine {
class GameObject;
}
namespace Tovrin1::GM {
class cOrbiumAction;
}
namespace Tovrin1::Chase {
class cChaseEnemy;
}
class cMakeMap;

class cChaseOrbiumMisc {
public:
    // The shortest barrier time a renewal gives.
    static constexpr float LIFE_MIN = 3.0f;

    static void FireOrbium(const std::shared_ptr<Tovrin1::GM::cOrbiumAction>& ma,
                           const Obj<TavroEngine::GameObject>& obj);
    // Enters `enemy` at (player x, y, the player's default distance).
    static void entry(const Obj<cMakeMap>& mm, const std::shared_ptr<Tovrin1::GM::cOrbiumAction>& ma,
                      const Ref<Tovrin1::Chase::cChaseEnemy>& enemy, float y);
    // Enters `enemy` at `pos`; when it gives an object, the object gets the standard attack record and `enemy` goes
    // into the bullet list. Nothing without an action, object or stage, and nothing is registered when the entry
    // gives no object.
    static void entry(const Obj<cMakeMap>& mm, const std::shared_ptr<Tovrin1::GM::cOrbiumAction>& ma,
                      const Ref<Tovrin1::Chase::cChaseEnemy>& enemy, const TavroEngine::Vector3& pos);
    // Loads paths[index] into prefabs[index] once (the array made on first use); an index outside the paths or no
    // paths does nothing.
    static void loadPrefab(Ref<System::Array<Obj<TavroEngine::GameObject>>>& prefabs,
                           const Ref<System::Array<System::String>>& paths, int32_t index);
    static void unloadPrefab(Ref<System::Array<Obj<TavroEngine::GameObject>>>& prefabs);
    // The aim point on a target in course coordinates (zero without a target).
    static TavroEngine::Vector3 GetPosition(const Ref<Tovrin1::Chase::cChaseEnemy>& enemy, const Obj<cMakeMap>& mm,
                                            const TavroEngine::Vector3& bullet_scale, bool isBoss);
    // The aim point on a target in world coordinates (zero without a target).
    static TavroEngine::Vector3 GetWorldPosition(const Ref<Tovrin1::Chase::cChaseEnemy>& enemy);
};
