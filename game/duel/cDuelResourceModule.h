#pragma once

// How the duel finds its prefabs: the asset-path prefixes of the six kinds of duel prefab, the load of one prefab
// by full asset path (prefix + name + ".prefab") as a fresh scene instance, and the choice and creation of the effect
// manager of a player and enemy pair. The duel scene's set-up calls createEffectManager once per duel after the
// participants are built; the character loader (mbDuelCharacterResource) loads every model, situation,
// sub-parameter, motion and sound prefab through loadPrefab. Static only. Main thread.

#include "engine/script/Obj.h"
#include "game/duel/cDuelPrefabUnion.h"
#include "game/duel/eDuelKeys.h"

#include <string>
#include <string_view>

namespace TavroEngine {
class GameObject;
}

namespace Tovrin1::Duel {

class mbDuelEffectManager;

class cDuelResourceModule {
public:
    static constexpr std::string_view EffectPrefabPath = "Assets/Fixdata/Duel/effect_prefab/";
    static constexpr std::string_view ModelPrefabPath = "Assets/Fixdata/Duel/model_prefab/";
    static constexpr std::string_view MotionPrefabPath = "Assets/Fixdata/Duel/motion_prefab/";
    static constexpr std::string_view SituationPrefabPath = "Assets/Fixdata/Duel/situation_prefab/";
    static constexpr std::string_view SubParamPrefabPath = "Assets/Fixdata/Duel/sub_param/";
    static constexpr std::string_view SePrefabPath = "Assets/Fixdata/Duel/se_prefab/";

    static std::string getKeyName(eDuelPlayer key) { return KeyName(key); }
    static std::string getKeyName(eDuelBike key) { return KeyName(key); }
    static std::string getKeyName(eDuelWeapon key) { return KeyName(key); }
    // The model node that carries the weapon.
    static std::string getAttachNode() { return "skl_all"; }

    // A new instance of the prefab at the origin with no parent, named as the prefab (no "(Clone)"); null, without
    // a message, when nothing is there. An asset of another kind under the path (a download can put one there) is
    // taken as missing too.
    static Obj<TavroEngine::GameObject> loadPrefab(const std::string& path);

    // Both unions followed to the end of their effect redirects.
    static eDuelPlayerUnion resolveEffectRedirect(eDuelPlayerUnion player);
    static eDuelEnemyUnion resolveEffectRedirect(eDuelEnemyUnion enemy);
    // The row serving exactly this (resolved) pair, else the first row of the player, else Max.
    static eDuelPrefabEffectManager getEffectManager(eDuelPlayerUnion player, eDuelEnemyUnion enemy);
    // The effect manager of the pair's prefab; an empty one on a new "dummy_effect_manager" when the prefab is
    // missing (logged), so a duel always has one. Null only when the prefab carries no manager.
    static Obj<mbDuelEffectManager> createEffectManager(eDuelPlayerUnion player, eDuelEnemyUnion enemy);
    static Obj<mbDuelEffectManager> createEffectManager(const cDuelPrefabUnion& player, const cDuelPrefabUnion& enemy);
};

} // namespace Tovrin1::Duel
