#pragma once

// What the weapon creation and strengthening presentations share beside the frame of every presentation.
// - The weapon model: a coroutine that puts the 3D model of a weapon id in place of the placeholder its holder
//   starts with. The id text names the model (1 to 63; anything else shows the first model); unless the assets are
//   built in, the model's "Duel_" bundle is asked for and the coroutine waits a frame at a time (the first test after
//   one frame, also when the bundle is already there) until it is registered. The model then takes the
//   placeholder's place under the holder at the holder's origin, unturned and at unit scale, drawn with its children
//   in the presentations' model layer. A bundle that never registers keeps the placeholder (the presentation's owner
//   ends it by time or touch as usual), and destroying the presentation ends the wait.
// - The creation's material slots: slot i shows material i of the recipe; a slot past the recipe's materials or
//   whose material has no id is hidden; an unassigned slot ends the filling there (the later slots keep their
//   prefab state and the model is not asked for).
// Main thread only.

#include "engine/script/api/GameObject.h"
#include "platform/runtime/IEnumerator.h"

#include <string>
#include <vector>

namespace Tovrin1::Custom {

IEnumerator LoadPresentationWeaponModel(Obj<TavroEngine::GameObject> target, std::string id);

enum class SlotLook { Kept, Shown, Hidden };
struct CreationSlots {
    std::vector<SlotLook> slots; // one per slot of the prefab
    bool loadsModel = true;
    bool operator==(const CreationSlots&) const = default;
};
// `materialIds`: the recipe's material ids in order; `slotAssigned`: whether each slot of the prefab is set.
CreationSlots CreationPresentationSlots(const std::vector<std::string>& materialIds,
                                        const std::vector<bool>& slotAssigned);

} // namespace Tovrin1::Custom
