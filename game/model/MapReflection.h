#pragma once

// The map being played and its reflection, as the chase and the duel take it. The stage manager makes its map
// current when a chase stage starts (`Setup`, with the stage's map id) and the map stays current through the duels
// between the stage's turns; the end of the mission in the battle model lets it go (`Release`). The player's bike,
// the enemy riders and the duel's bike hand their new objects to `SetReflection`, which gives their reflective
// materials the current map's reflection cube map (loaded on first use from the map's folder of the chase bundles);
// without a current map, or while the map's cube map cannot be found, it does nothing. Main thread only.

#include "engine/script/Obj.h"
#include "game/model/eMap.h"

#include <functional>
#include <memory>
#include <string>

namespace TavroEngine {
class GameObject;
class Texture;
} // namespace TavroEngine

namespace Tovrin1::Map {

class cMap {
public:
    explicit cMap(eMap id) : m_ID(id) {}

    // A new map object for `id` becomes the current map; an id that names no map (None, Max, out of range) leaves
    // no map current.
    static void Setup(eMap id);
    // No map is current afterwards.
    static void Release();
    // Null while no map is current.
    static const std::shared_ptr<cMap>& Current() { return s_Current; }

    // Gives `obj`'s reflective materials the current map's reflection; nothing without a current map, for a missing
    // object, or while the map has no reflection to give.
    static void SetReflection(const Obj<TavroEngine::GameObject>& obj);

    eMap getID() const { return m_ID; }
    // The map's reflection cube map, loaded through the loader the first time it is asked for (and again once the
    // bundle that held it has gone); null when it cannot be found.
    Obj<TavroEngine::Texture> getReflection();

    // Where the map's reflection cube map is: the map's folder of the chase bundles + "reflection.cubemap"
    // ("Assets/ABResources/Chase/MapParts/BG/m001/003/reflection.cubemap" for m001003).
    static std::string ReflectionPath(eMap id);

    // How the map finds an asset by path: the game's bundle registry, set by the system layer when it starts
    // (the model sits below it). Unset, nothing is found.
    using Loader = std::function<Obj<TavroEngine::Texture>(const std::string& path)>;
    static inline Loader s_Loader;

private:
    static inline std::shared_ptr<cMap> s_Current;
    eMap m_ID;
    Obj<TavroEngine::Texture> m_Reflection;
};

} // namespace Tovrin1::Map
