#pragma once

// The least raid announcement: when the stage is a raid, an object "RaidAnnounce" under the 2D layer's root shows
// it (its look lands with the HUD). Main thread only.

#include "engine/script/Obj.h"

namespace TavroEngine {
class GameObject;
}
class cMakeMap;

class cRaidAnnounceMessage {
public:
    static Obj<TavroEngine::GameObject> CreateRaidAnnounce(const Obj<cMakeMap>& makeMap);
};
