#pragma once

// The asset bundles a duel needs, by name: per participant its bike, weapon and character models and the
// "Situation_" bundles of its motion owner (common, own attack, received attack, the supporter's attack; every
// motion key when any attack is Max), then the effect bundle of the player and enemy pair and the common bundle.
// Only names the asset server's version list knows are listed (the no-enemy effects name excepted). The mission
// flow registers the list before "Duel" is loaded; the debug tools list every bundle any duel could need and the
// complement of a load list. Static only. Main thread.

#include "game/duel/cDuelPrefabUnion.h"
#include "game/duel/eDuelKeys.h"

#include <string>
#include <string_view>
#include <vector>

namespace Tovrin1::Duel {

enum class eCommonObject : int32_t;

// What a duel's bundle list is made from.
struct cDuelAssetBundleLoadParam {
    Ref<cDuelPrefabUnion> PlayerUnion, EnemyUnion, SupportUnion;
    eDuelAttack PlayerAttack = eDuelAttack::None;
    eDuelAttack EnemyAttack = eDuelAttack::None;
    eDuelAttack SupportAttack = eDuelAttack::None;
};

class cAssetBundler {
public:
    static constexpr std::string_view DuelAssetBundlePrefix = "Duel_";

    // The list for the current duel settings; without an enemy the attacks go, and the supporter too unless it
    // has a demo after the mission start.
    static std::vector<std::string> getAssetBundleItems();
    // Player items, enemy items, supporter items, pair effects, common, in this order.
    static std::vector<std::string> getAssetBundleItems(const cDuelAssetBundleLoadParam& param);
    static std::vector<std::string> extractAssetBundleItems(const cDuelAssetBundleLoadParam& load_param,
                                                            eCommonObject category);
    static std::vector<std::string> extractAssetBundleCombination(const cDuelAssetBundleLoadParam& param);
    static std::vector<std::string> getAssetBundleCommons();
    static bool checkAssetBundleExist(const std::string& name);
    // The union of the battle set-up's player model (its ModelParam: the equipped character, bike and weapon; the
    // first of each before a mission filled it).
    static Ref<cDuelPrefabUnion> playerModelUnion();
    // Every bundle of every player union with every enemy union (supporter 32, every motion), sorted.
    static std::vector<std::string> getAssetBundleAll() { return extractAssetBundleAll(); }
    static std::vector<std::string> extractAssetBundleAll();
    // The duel bundles `load_list` does not name (names in `load_list` that are no duel bundle are not returned).
    static std::vector<std::string> extractUnloadList(const std::vector<std::string>& load_list);
};

} // namespace Tovrin1::Duel
