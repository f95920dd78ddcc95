#pragma once

// The working copy behind a weapon's orbium slot screen: the four slots and the orbium listed beside them, what is
// selected, and whether the player changed anything. Every move works on this copy only; the screen sends the slots
// once, on leaving, and mirrors each move on its widgets from the OrbiumMove it gets back. The list entries are
// numbered by their place (an entry's Order is its index): a removed entry moves the later ones up, an added one
// goes last. Data only, no widgets. Main thread only.

#include "game/data/model/OrbiumRows.h"
#include "game/data/model/WeaponRows.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace Tovrin1::Custom {

enum class OrbiumSelectedStatus : int32_t { None = 0, Equip = 1, List = 2 };

// The sound a move plays.
enum class OrbiumMoveSound : int32_t { None, Select, Equip, Exchange, Release };

struct OrbiumMove {
    enum class Kind : int32_t {
        Nothing,        // the move changed nothing
        SlotSelected,   // a slot chosen (cursor, information, remove button when filled, the list's plural marks)
        Deselected,     // the chosen slot tapped again
        Swapped,        // two slots exchanged their orbium
        ListSelected,   // a list entry chosen (the others covered)
        PlacedFromList, // a list entry went into a slot (after choosing either first, or the quick equip)
        Refused,        // an orbium that may not be equipped twice meets its kind in another slot
        Removed,        // the chosen slot's orbium back to the list
    };
    enum class ListChange : int32_t { None, Replaced, Removed, Added };
    Kind kind = Kind::Nothing;
    OrbiumMoveSound sound = OrbiumMoveSound::None;
    ListChange list = ListChange::None;
    int32_t order = -1; // the entry replaced or removed; the new entry's place when added
    bool operator==(const OrbiumMove&) const = default;
};

class WeaponOrbiumWork {
public:
    static constexpr int32_t kSlots = 4;

    std::array<Tovrin1::Model::Orbium, kSlots> Slots;
    std::vector<Tovrin1::Model::Orbium> List; // by Order
    OrbiumSelectedStatus Status = OrbiumSelectedStatus::None;
    int32_t SelectNumber = 0; // the slot (Equip) or the entry (List)
    bool IsChanged = false;
    int32_t UnlockSlots = 0; // the number of the highest released slot

    // An empty slot: an orbium whose Id is "0".
    static Tovrin1::Model::Orbium Empty();
    // A slot holds an orbium (icons, levels, the remove button, the exchange sound).
    static bool Filled(const Tovrin1::Model::Orbium& o) { return o.Id.value_or("0") != "0"; }
    // A slot holds an orbium with its look (moves back into the list, the quick equip, long presses).
    static bool HasAsset(const Tovrin1::Model::Orbium& o) { return o.AssetBundleName && !o.AssetBundleName->empty(); }

    // An entry's plural mark against the slots given: never for an orbium that may be equipped twice; for one that
    // may not, whether a given slot holds its kind (empty slots hold none); with no slots given, `previous`.
    static bool PluralMarkOf(const Tovrin1::Model::Orbium& o, const std::vector<const Tovrin1::Model::Orbium*>* slots,
                             bool previous);

    // Four empty slots, nothing chosen, nothing changed, no list.
    void reset(int32_t unlockSlots);
    // The orbium rows, sorted: a row in one of the weapon's slots fills it (the first slot naming its id), the rest
    // are listed, the tutorial's orbium (when given) first. An id no row matches leaves its slot empty.
    void fill(const Tovrin1::Model::Weapon& weapon, const std::vector<Tovrin1::Model::Orbium>& sortedRows,
              const std::optional<std::string>& tutorialOrbiumId);

    OrbiumMove tapSlot(int32_t slot);
    // Any list tap marks the visit as changed, whatever it did.
    OrbiumMove tapListItem(int32_t order);
    OrbiumMove remove();
    // Back to nothing chosen; false when nothing was.
    bool cancel();

    // The slots an entry's plural mark is tested against while a slot is chosen: the other three.
    std::vector<const Tovrin1::Model::Orbium*> otherSlots() const;
    // The slot orbium in slot order, as sent on leaving.
    std::vector<const Tovrin1::Model::Orbium*> equipList() const;
    // True when an entry of `o`'s kind would meet one in a slot: `o` may not be equipped twice and a counted slot
    // (all four, or the three beside the chosen one) holds its kind.
    bool pluralRefused(const Tovrin1::Model::Orbium& o) const;

private:
    // `slot` takes the entry `order`; the entry then shows the slot's former orbium or goes.
    OrbiumMove::ListChange placeEntry(int32_t order, int32_t slot);
};

} // namespace Tovrin1::Custom
