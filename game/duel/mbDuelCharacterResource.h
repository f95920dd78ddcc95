#pragma once

// Builds the visible body of one duel participant from its prefab union: the rider "character", the "bike" and
// the weapon "wpn" (in the rider's "skl_all" node), the sound player manager fed with the situation sound prefabs,
// the clips of every situation label on the rider, the bike and (in the duel scene) the two duel cameras, and the
// participant's demo parameters, which go to Common and under the duel camera. A "shadow" object with the duel
// shadow goes beside the models, as the menus' displays expect.
//
// The duel scene holds three participant objects ("duel_character_player", "duel_character_enemy",
// "duel_character_support") carrying this behaviour: it sets Category, hands over the valid unions through the
// properties and calls initialize(), then reads PlayerUnion and EnemyUnion back for the effect manager. The menus'
// model displays call the static ConstructData with the category Player and a player union only (model-only for the
// diorama). Every prefab is loaded by full path through cDuelResourceModule::loadPrefab; missing ones are skipped.
//
// InstallCommonModelLinks fills the empty slots of the 2D layer's model displays (cCommonModelLinks) with this
// builder, the duel shadow and the chase's auto-kill timer; linking the duel adds it to the system layer's
// installation (the game manager's wake-up), and test fixtures call it themselves. Main thread only.

#include "engine/script/api/ScriptBehaviour.h"
#include "game/duel/cDuelPrefabUnion.h"
#include "game/duel/eDuelKeys.h"

#include <string>

namespace TavroEngine {
class GameObject;
}

namespace Tovrin1::Duel {

enum class eCommonObject : int32_t { None = 0, Player = 1, Enemy = 2, Support = 3, Camera = 4 };

class mbDuelCharacterResource : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbDuelCharacterResource, TavroEngine::ScriptBehaviour)
public:
    mbDuelCharacterResource();

    // Applies the key fields that are not None to the unions, clears all three, then builds.
    void initialize();
    // Destroys the children and builds this participant under the own object (scene flag set).
    void constructData();
    void killChildren();

    static void ConstructData(const Obj<TavroEngine::GameObject>& root, eCommonObject category,
                              const Ref<cDuelPrefabUnion>& player_union, const Ref<cDuelPrefabUnion>& enemy_union,
                              const Ref<cDuelPrefabUnion>& support_union, bool scene, bool model_only);

    static Obj<TavroEngine::GameObject> load(const std::string& path);
    // Situation: the motion owner's name + "_" + label. Demo parameters ("sbp_"), motion and sound ("se_") try the
    // motion owner (the union's own name for sound), then weapon, bike and character type 1 in turn, the changes
    // accumulating on a copy; null with a warning when all are missing.
    static Obj<TavroEngine::GameObject> loadSituationPrefab(const cDuelPrefabUnion& prefab_union,
                                                            const std::string& label);
    static Obj<TavroEngine::GameObject> loadSubParam(const cDuelPrefabUnion& prefab_union);
    static Obj<TavroEngine::GameObject> loadMotion(const cDuelPrefabUnion& prefab_union);
    static Obj<TavroEngine::GameObject> loadSePrefab(const cDuelPrefabUnion& prefab_union);
    // Bike category 1, 2 and 601 give 1, 2 and 3; anything else 0.
    static int32_t getBikeType(eDuelBike bike);

    const Ref<cDuelPrefabUnion>& PlayerUnion() const { return m_PlayerUnion; }
    const Ref<cDuelPrefabUnion>& EnemyUnion() const { return m_EnemyUnion; }
    const Ref<cDuelPrefabUnion>& SupportUnion() const { return m_SupportUnion; }
    // Setting a union clears the key field that initialize would otherwise apply over it.
    void set_PlayerUnion(const Ref<cDuelPrefabUnion>& value);
    void set_EnemyUnion(const Ref<cDuelPrefabUnion>& value);
    void set_SupportUnion(const Ref<cDuelPrefabUnion>& value);

    Ref<cDuelPrefabUnion> m_PlayerUnion;
    Ref<cDuelPrefabUnion> m_EnemyUnion;
    Ref<cDuelPrefabUnion> m_SupportUnion;
    eCommonObject Category = eCommonObject::None;
    eDuelPlayerUnion PlayerUnionID = eDuelPlayerUnion::None;
    eDuelEnemyUnion EnemyUnionID = eDuelEnemyUnion::None;
    eDuelPlayerUnion SupportUnionID = eDuelPlayerUnion::None;
};

void InstallCommonModelLinks();

} // namespace Tovrin1::Duel

TAVRO_DECLARE_SCRIPT_TYPE(Tovrin1::Duel::eCommonObject)
