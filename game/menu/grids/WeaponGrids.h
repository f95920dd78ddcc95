#pragma once

// The weapon grids: owned weapons (WeaponGrid, and its strengthen-material and equip-change variants, which sort and
// grey out alike) and the weapons that can be made (UnlockWeaponGrid). Each reads its rows through its own row
// interface, which the screens' list items implement. Order: favourites first (owned weapons, when asked), then the
// items the filter prefers, then key 1 and key 2 of SortInfoData; ties keep child order. No item is hidden; the items
// the first rules put behind the others are greyed out. Main thread only.

#include "game/data/model/WeaponRows.h"
#include "game/menu/grids/RowGrid.h"

class ListItemBase;

// What a weapon grid compares, read from the row once per sort under the grid's settings of that time.
template <class Row> struct WeaponRowEntry {
    const Row* row = nullptr;
    GridRows::IdKey id;
    int32_t rank = 0; // the first rules: items they put behind the others rank higher
    GridRows::SortKey key1, key2;
};
using WeaponGridEntry = WeaponRowEntry<Tovrin1::Model::Weapon>;
using UnlockWeaponGridEntry = WeaponRowEntry<Tovrin1::Model::UnlockWeapon>;

// The row interface of an owned-weapon grid: each grid has its own type (the grid is the tag), with the one member.
template <class Grid> class IWeaponOf {
public:
    virtual ~IWeaponOf() = default;
    virtual const Tovrin1::Model::Weapon* WeaponData() const = 0;
};

// The body of the three owned-weapon grids; `Grid` names its row interface IWeapon and answers favouriteFirst().
template <class Grid> class OwnedWeaponGrid : public RowGrid<Grid> {
public:
    using Entry = WeaponGridEntry;

    using RowGrid<Grid>::customSort;
    int32_t customSort(const Tovrin1::Model::Weapon& lhs, const Tovrin1::Model::Weapon& rhs) const;
    // Greys the item out when the first rules put it behind the others; nothing for a missing item.
    void setEnableFilter(const Tovrin1::Model::Weapon& data, const Obj<ListItemBase>& listItem) const;

    bool makeEntry(const Obj<TavroEngine::Transform>& item, Entry& entry) const;
    int32_t compareEntries(const Entry& l, const Entry& r) const;
    bool filterEntry(const Entry& entry, const Obj<TavroEngine::Transform>& item);

private:
    Entry entryOf(const Tovrin1::Model::Weapon& row) const;
};

class WeaponGrid : public OwnedWeaponGrid<WeaponGrid> {
    TAVRO_SCRIPT_CLASS(WeaponGrid, GridBase)
public:
    using IWeapon = IWeaponOf<WeaponGrid>;
    bool FavoritePrior = false;
    bool favouriteFirst() const { return FavoritePrior; }
};

class StrengthenWeaponGrid : public OwnedWeaponGrid<StrengthenWeaponGrid> {
    TAVRO_SCRIPT_CLASS(StrengthenWeaponGrid, GridBase)
public:
    using IWeapon = IWeaponOf<StrengthenWeaponGrid>;
    bool FavoritePrior = false;
    bool favouriteFirst() const { return FavoritePrior; }
};

class ChangeEquipWeaponGrid : public OwnedWeaponGrid<ChangeEquipWeaponGrid> {
    TAVRO_SCRIPT_CLASS(ChangeEquipWeaponGrid, GridBase)
public:
    using IWeapon = IWeaponOf<ChangeEquipWeaponGrid>;
    bool favoritePrior = false;
    bool favouriteFirst() const { return favoritePrior; }
};

class UnlockWeaponGrid : public RowGrid<UnlockWeaponGrid> {
    TAVRO_SCRIPT_CLASS(UnlockWeaponGrid, GridBase)
public:
    class IUnlockWeapon {
    public:
        virtual ~IUnlockWeapon() = default;
        virtual const Tovrin1::Model::UnlockWeapon* UnlockWeaponData() const = 0;
    };
    using Entry = UnlockWeaponGridEntry;

    // Every comparison, the kit's sort's too, writes "+++++++++++customSort++++++++++" at info level.
    int32_t customSort(const Obj<TavroEngine::Transform>& lhs, const Obj<TavroEngine::Transform>& rhs) override;
    int32_t customSort(const Tovrin1::Model::UnlockWeapon& lhs, const Tovrin1::Model::UnlockWeapon& rhs) const;
    void setEnableFilter(const Tovrin1::Model::UnlockWeapon& data, const Obj<ListItemBase>& listItem) const;
    void sortStep() const;

    bool makeEntry(const Obj<TavroEngine::Transform>& item, Entry& entry) const;
    int32_t compareEntries(const Entry& l, const Entry& r) const;
    bool filterEntry(const Entry& entry, const Obj<TavroEngine::Transform>& item);

private:
    Entry entryOf(const Tovrin1::Model::UnlockWeapon& row) const;
};

extern template class OwnedWeaponGrid<WeaponGrid>;
extern template class OwnedWeaponGrid<StrengthenWeaponGrid>;
extern template class OwnedWeaponGrid<ChangeEquipWeaponGrid>;
extern template class RowGrid<WeaponGrid>;
extern template class RowGrid<StrengthenWeaponGrid>;
extern template class RowGrid<ChangeEquipWeaponGrid>;
extern template class RowGrid<UnlockWeaponGrid>;
