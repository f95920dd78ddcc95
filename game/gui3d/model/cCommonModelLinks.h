#pragma once

// What the menus' model displays use of the duel and the chase stage, which are built above the 2D layer and so
// cannot be linked from it: the duel's model builder and shadow behaviour, and the chase's self-destroying timer.
// The owners fill these slots (InstallCommonModelLinks in game/duel, called with the game's other installs and by
// test fixtures). An empty slot does nothing: no model is built, no shadow is found, no timer is added. Main thread
// only.

#include "engine/script/Obj.h"
#include "game/model/cGM.h"

#include <functional>
#include <vector>

namespace TavroEngine {
class Behaviour;
class GameObject;
} // namespace TavroEngine

struct cCommonModelLinks {
    // The duel's builder: rider, bike and weapon of the three ids under `root` as the player's model, without a duel
    // camera; `modelOnly` stops after the models (the diorama), otherwise the builder also gives the rider its sounds,
    // situation clips and demo parameters (the older screens' rider).
    static inline std::function<void(const Obj<TavroEngine::GameObject>& root, Tovrin1::GM::eCharaId,
                                     Tovrin1::GM::eBike, Tovrin1::GM::eWeapon, bool modelOnly)>
        ConstructPlayerModel;
    // The duel's shadow behaviours on `obj` and under it, in hierarchy order (inactive ones too when asked).
    static inline std::function<std::vector<Obj<TavroEngine::Behaviour>>(const Obj<TavroEngine::GameObject>& obj,
                                                                         bool includeInactive)>
        FindShadows;
    // Marks a shadow as belonging to a menu model display.
    static inline std::function<void(const Obj<TavroEngine::Behaviour>& shadow)> MarkCommonModelShadow;
    // Adds the chase's auto-kill behaviour to `obj`: the object is destroyed once `seconds` have run out.
    static inline std::function<void(const Obj<TavroEngine::GameObject>& obj, float seconds)> AddAutoKill;

    static std::vector<Obj<TavroEngine::Behaviour>> Shadows(const Obj<TavroEngine::GameObject>& obj,
                                                            bool includeInactive) {
        return FindShadows ? FindShadows(obj, includeInactive) : std::vector<Obj<TavroEngine::Behaviour>>{};
    }
};
