#pragma once

// The over-limit's and the orbium evolution's presentations: three items side by side, the item before, what was
// spent on it (a second item of the kind, or the ticket) and the item after, with the plain-success or the
// great-success objects as gv.IsGreatSuccess says. Bikes and orbium are three icon triples (icon, background by
// rarity, rarity frame) drawn with the UI kit's sprites ("Prefabs/UI/DirectionEvolutionBike", "...Orbium");
// weapons are three 3D models loaded from their "Duel_" bundles into the mounts of their holders
// ("Prefabs/UI/DirectionEvolutionWeapon"), a spent ticket an icon triple in the middle holder's place; the weapon's
// content stays hidden until the third model is in place and one more frame has passed. The calling screen places
// the presentation under its presentation parent, times it and destroys it. Main thread only.

#include "game/data/model/BikeRows.h"
#include "game/data/model/Item.h"
#include "game/data/model/OrbiumRows.h"
#include "game/data/model/WeaponRows.h"
#include "game/data/util/GameObjectUtils.h"
#include "platform/runtime/IEnumerator.h"

#include <array>
#include <optional>
#include <string>

class UISprite;

namespace Tovrin1::Custom {
// What one icon position shows: the row's icon and its rarity.
struct EvolutionIcon {
    NString assetName;
    GameEnum::Rarity rarity = GameEnum::Rarity::None;
    bool operator==(const EvolutionIcon&) const = default;
};
// The three positions: the item before; the ticket (its icon and rarity) when one was spent, else the second item;
// the item after. A missing row shows an empty position.
template <class Row>
std::array<EvolutionIcon, 3> EvolutionIconsOf(const Row* before, const Row* spent, const Tovrin1::Model::Item* ticket,
                                              const Row* after) {
    auto of = [](const Row* r) { return r != nullptr ? EvolutionIcon{r->AssetName(), r->Rarity} : EvolutionIcon{}; };
    return {of(before), ticket != nullptr ? EvolutionIcon{ticket->AssetName(), ticket->Rarity} : of(spent), of(after)};
}
} // namespace Tovrin1::Custom

// The icon triples' presentation, shared by the bike and the orbium forms (they differ in the item kind only).
class DirectionEvolutionIcons : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(DirectionEvolutionIcons, TavroEngine::ScriptBehaviour)
public:
    Ref<System::Array<Obj<TavroEngine::GameObject>>> success, greatSuccess;
    // Per position (0 before, 1 spent, 2 after): the icon's object, its background and its rarity frame.
    Ref<System::Array<Obj<TavroEngine::GameObject>>> icons;
    Ref<System::Array<Obj<UISprite>>> iconBgs, rarities;

    void setIcons(const std::array<Tovrin1::Custom::EvolutionIcon, 3>& shown, GameEnum::Item kind);

protected:
    static Obj<TavroEngine::GameObject> make(const char16_t* prefab, const Obj<TavroEngine::GameObject>& direction,
                                             const std::array<Tovrin1::Custom::EvolutionIcon, 3>& shown,
                                             GameEnum::Item kind);
};

class DirectionEvolutionBike : public DirectionEvolutionIcons {
    TAVRO_SCRIPT_CLASS(DirectionEvolutionBike, DirectionEvolutionIcons)
public:
    // `ticket` set: the ticket was spent (`material` is then not shown; the ticket screen passes the base again).
    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& direction,
                                               const Tovrin1::Model::Bike* base, const Tovrin1::Model::Bike* material,
                                               const Tovrin1::Model::Bike* raised, const Tovrin1::Model::Item* ticket);
};

class DirectionEvolutionOrbium : public DirectionEvolutionIcons {
    TAVRO_SCRIPT_CLASS(DirectionEvolutionOrbium, DirectionEvolutionIcons)
public:
    // `added` is none when a ticket was spent.
    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& direction,
                                               const Tovrin1::Model::Orbium* base, const Tovrin1::Model::Orbium* added,
                                               const Tovrin1::Model::Orbium* evolved,
                                               const Tovrin1::Model::Item* ticket);
};

class DirectionEvolutionWeapon : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(DirectionEvolutionWeapon, TavroEngine::ScriptBehaviour)
public:
    Ref<System::Array<Obj<TavroEngine::GameObject>>> success, greatSuccess;
    // Each holder's first child is the model's mount, whose first child is the placeholder the model replaces.
    Obj<TavroEngine::GameObject> baseWeaponParent, addWeaponParent, evolveWeaponParent;
    Obj<TavroEngine::GameObject> ticketParent, ticketIcon;
    Obj<UISprite> ticketIconBg, ticketRarity;

    // Exactly one of `material` and `ticket` is given (the ticket screen passes no material).
    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& direction,
                                               const Tovrin1::Model::Weapon* base,
                                               const Tovrin1::Model::Weapon* material,
                                               const Tovrin1::Model::Weapon* raised,
                                               const Tovrin1::Model::Item* ticket);
    void setData(const Tovrin1::Model::Weapon* base, const Tovrin1::Model::Weapon* material,
                 const Tovrin1::Model::Item* ticket, const Tovrin1::Model::Weapon* raised);
    // Shows or hides the content (the first child of the presentation's own object).
    void setActive(bool f);

private:
    void Awake() { setActive(false); }
    // The three positions in turn (the spent weapon's model, or the ticket's icon when no weapon was spent), then one
    // frame, then the content shown.
    static IEnumerator loadModels(Obj<DirectionEvolutionWeapon> self, std::string baseId, bool useMaterial,
                                  std::string materialId, std::optional<Tovrin1::Model::Item> ticket,
                                  std::string raisedId);
    // The ticket's icon triple, then one frame.
    static IEnumerator loadIcon(Obj<DirectionEvolutionWeapon> self, Tovrin1::Model::Item item);
    // The weapon model of `id` (the first model for an id outside the range) into `target`'s mount, in place of
    // its placeholder, once its bundle is registered.
    static IEnumerator loadModel(Obj<TavroEngine::GameObject> target, std::string id);
};
