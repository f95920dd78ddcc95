#pragma once

// A scene-wide pool of game objects keyed by prefab: the player's marks and effects take copies from it instead of
// instantiating a fresh one each time. The stage manager adds one to its own object at start, so the pool (and
// every copy parented to it) dies with the stage; `instance` finds or creates one elsewhere.
// GetGameObject hands out the first copy of that prefab that is not active in the hierarchy, placed at z = 0 (the
// caller places it afterwards), or a new copy when all are in use; ReleaseGameObject deactivates a copy, which
// makes it free again. Copies are never removed from the lists, even when a caller re-parents one.
// Keys are prefab instance IDs: two copies of one asset with different IDs never share objects. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"

#include <cstdint>
#include <map>
#include <vector>

namespace TavroEngine {
class GameObject;
struct Quaternion;
struct Vector2;
} // namespace TavroEngine

class mbChasePool : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbChasePool, TavroEngine::ScriptBehaviour)

public:
    static Obj<mbChasePool> instance();

    Obj<TavroEngine::GameObject> GetGameObject(const Obj<TavroEngine::GameObject>& prefab,
                                               const TavroEngine::Vector2& position,
                                               const TavroEngine::Quaternion& rotation);
    void ReleaseGameObject(const Obj<TavroEngine::GameObject>& go);

    static inline Obj<mbChasePool> _instance;
    std::map<int32_t, std::vector<Obj<TavroEngine::GameObject>>> pooledGameObjects;

    void Start();
};
