#pragma once

// One placed entry of a stage's entry list: where on the ring it lies, what it is after the set-up's filtering, and
// how far it has come (hidden, shown, near look, done). The stage manager builds the list once per stage
// (cMakeMap::EnergySetup) and walks it every frame with its far and near windows and its entry step; the recycling
// of road parts and each new lap reset the flags. Course objects carry their index in the list (cChaseID).

#include "engine/script/Obj.h"
#include "game/chase/runtime/eItemKind.h"
#include "platform/runtime/Object.h"

#include <cstdint>
#include <vector>

namespace TavroEngine {
class GameObject;
}

class cItemTrans : public System::Object {
    TAVRO_SCRIPT_CLASS(cItemTrans, System::Object)

public:
    // The course object made for the entry, or null (enemies, boss actions and text boxes have none).
    Obj<TavroEngine::GameObject> Object;
    int32_t mapIdx = 0;
    int32_t frame = 0;
    // Frames from the start of the lap: frames of the pieces before it plus `frame`.
    int32_t sum = 0;
    // NONE once consumed.
    Tovrin1::Chase::eItemKind kind = Tovrin1::Chase::eItemKind::NONE;
    // course * 100 + lane.
    int32_t lane = 0;
    int32_t group = -1;
    int32_t delay = 0;
    std::vector<int32_t> target = std::vector<int32_t>(1, 0);
    // Index among the fences, -1 for other kinds.
    int32_t dataIdx = -1;
    bool visible = false;
    bool done = false;
    // Suppressed the first time the far window reaches it (entries on the pieces the stage starts from).
    bool ban = false;
};
