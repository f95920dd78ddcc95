#pragma once
// The duel's opponent drawn as the mission's boss. The one enemy rig the duel has (every motion, camera and timing is
// made for it) stays; it carries the shape of the boss the stage fields and its rider and bike take that boss's
// colours, both read off the boss's chase prefab (the mission brings its bundle, so nothing more is fetched).

#include "engine/script/api/Color.h"
#include "engine/script/api/GameObject.h"

#include <string>
#include <vector>

namespace Tovrin1::Duel {

struct cDuelLookColour {
    // The imported material's part ("Suit", "Paint", "Hull"): its name without a copy's " (Instance)" or a
    // reflective material's "_ref".
    std::string material;
    TavroEngine::Color colour;
};

class cDuelBossLook {
public:
    // One recolouring: vertices of colour `from` (within a step of 8 bits) become `to`, alpha kept.
    struct Swap {
        TavroEngine::Color from;
        TavroEngine::Color to;
    };

    // The swaps that dress the rig's materials in the boss's: a material the boss has by the same name takes its
    // colour; otherwise the rig's body ("Suit", "Paint") takes the boss's main colour (its first material) and the
    // helmet its second, and the rest (tyres, chrome, gloves, lights) stay as they are.
    static std::vector<Swap> Swaps(const std::vector<cDuelLookColour>& rig, const std::vector<cDuelLookColour>& boss);

    // The boss's chase prefab for its number ("Assets/ABResources/Chase/Boss/boss009.prefab").
    static std::string BossPrefabPath(int32_t bossNumber);

    // The colours of a model's materials, each once, in its renderers' order (skinned ones first).
    static std::vector<cDuelLookColour> Colours(const Obj<TavroEngine::GameObject>& root);

    // Recolours `model` (the duel's rider or bike) in the boss's colours, after giving its meshes their own colours
    // back; an empty `boss` only gives them back. False when no vertex changed.
    static bool Apply(const Obj<TavroEngine::GameObject>& model, const std::vector<cDuelLookColour>& boss);

    // The boss of the mission the duel opens (the stage's entry), 0 when the stage names none.
    static int32_t MissionBossNumber();

    // Gives the duel enemy the shape of the boss `prefab` (its chase model): a still copy of the boss's drawn meshes
    // (no scripts, colliders, effects or shadow of the chase's) rides on the rig's bike, sized to the rig's height,
    // and the rig's own rider and bike are no longer drawn. The rig's motions, camera and timing stay the duel's.
    // Answers the copy, or null when the prefab draws nothing.
    static Obj<TavroEngine::GameObject> ShapeEnemy(const Obj<TavroEngine::GameObject>& character,
                                                   const Obj<TavroEngine::GameObject>& bike,
                                                   const Obj<TavroEngine::GameObject>& prefab);

    // Dresses the duel enemy as the mission's boss, when its prefab is at hand: its colours, and the boss's own
    // shape unless the boss is itself a rider on a bike (which the rig is, with its motions). Without the prefab,
    // the colours the chase kept of that boss (KeepColours) dress it.
    static void DressEnemy(const Obj<TavroEngine::GameObject>& character, const Obj<TavroEngine::GameObject>& bike);

    // Called by the chase when it fields boss `bossNumber`: keeps the colours of its chase prefab while the prefab's
    // bundle is loaded. A boss whose bundle only the chase scene loads (boss 001, which every chase stage brings) is
    // gone once the duel's scene is up; its duels take these.
    static void KeepColours(int32_t bossNumber);

private:
    static inline int32_t s_KeptNumber = 0;
    static inline std::vector<cDuelLookColour> s_KeptColours;
};

} // namespace Tovrin1::Duel
