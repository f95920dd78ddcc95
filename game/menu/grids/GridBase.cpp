/*
 * Runs the shared layout pass of the item grids and describes their settings to the script
 * runtime. A layout request goes first to a placeholder list that has entries; otherwise the
 * children are switched on, the concrete grid's customFilter is asked about each, the rejected
 * ones are switched off and the kit sorts and lays out. The kit's sort comes back through Sort to
 * the concrete grid's customSort. Awake resets the settings, so screens hand theirs in after it
 * has run. One name table serves both SortTypeName and the registration of the sort keys.
 */
#include "game/menu/grids/GridBase.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/menu/framework/PlaceholderList.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <iterator>

using TavroEngine::Transform;

// The range is checked on the 64-bit value before it is narrowed: 4294967296 would become 0, and
// so Sort, if it were cast first. 51 gives None, while 53 and -1 give the fallback.
GridBase::SortType GridBase::SortTypeOr(int64_t value, SortType fallback) {
    return IsSortType(value) ? SortType(value) : fallback;
}

GridBase::OrderType GridBase::OrderTypeOr(int64_t value, OrderType fallback) {
    // Tested against literal numbers because OrderType has no end marker such as None; a third
    // order would have to be added here too. 1 gives Descending, 2 gives the fallback.
    return value == 0 || value == 1 ? OrderType(value) : fallback;
}

namespace {
// The position is the key's number, so entries stay in the order of SortType. ElementStart and
// ElementEnd have no entries of their own: they share 29 and 50 with AttackElementPhysical and
// DefenceElementNone.
constexpr const char* kSortTypeNames[] = {"Sort",
                                          "Rarity",
                                          "Count",
                                          "ItemType",
                                          "LimitedTime",
                                          "Login",
                                          "Entry",
                                          "Name",
                                          "Level",
                                          "MaxLevel",
                                          "GetTiming",
                                          "AttackPower",
                                          "AttackingSpeed",
                                          "CharacteristicValue",
                                          "Category",
                                          "WaitTime",
                                          "RecentlyUsed",
                                          "HitPoint",
                                          "Handling",
                                          "Acceleration",
                                          "Defence",
                                          "Price",
                                          "EffectValue",
                                          "Element",
                                          "Charge",
                                          "NowOrbiumSlot",
                                          "MaxOrbiumSlot",
                                          "AttackingCount",
                                          "TotalAttackPower",
                                          "AttackElementPhysical",
                                          "AttackElementFire",
                                          "AttackElementThunder",
                                          "AttackElementFreeze",
                                          "AttackElementWater",
                                          "AttackElementAir",
                                          "AttackElementEarth",
                                          "AttackElementGravity",
                                          "AttackElementPoison",
                                          "AttackElementHoly",
                                          "AttackElementNone",
                                          "DefenceElementPhysical",
                                          "DefenceElementFire",
                                          "DefenceElementThunder",
                                          "DefenceElementFreeze",
                                          "DefenceElementWater",
                                          "DefenceElementAir",
                                          "DefenceElementEarth",
                                          "DefenceElementGravity",
                                          "DefenceElementPoison",
                                          "DefenceElementHoly",
                                          "DefenceElementNone",
                                          "None",
                                          "Dummy"};
// Checks the length only (52 + 1 = 53 names); two names swapped by mistake would still compile.
static_assert(std::size(kSortTypeNames) == size_t(GridBase::SortType::Dummy) + 1);
} // namespace

const char* GridBase::SortTypeName(SortType type) {
    // The check keeps a cast, out-of-range key from indexing past the table, so callers must be
    // ready for null.
    return IsSortType(int64_t(type)) ? kSortTypeNames[int32_t(type)] : nullptr;
}

// Replaces whatever the fields held before, including values set on the component in advance. Each
// grid starts with a SortInfo of its own, so SortInfoData is not null even if no screen hands one
// in.
void GridBase::Awake() {
    Type = SortType::None;
    SortInfoData = MakeRef<SortInfo>();
    RarityFilter = RarityFilterType::None;
    ItemFilter = ItemFilterType::None;
    WeaponFilter = WeaponFilterType::None;
    MaterialFilter = MaterialFilterType::None;
    MaterialAllFilter = MaterialAllFilterType::None;
    OrbiumFilter = OrbiumFilterType::None;
    BikeFilter = BikeFilterType::None;
    // Selects the kit's custom mode, the one that orders the children through the Sort override
    // below.
    sorting = Sorting::Custom;
}

// The arranging() test ends the round trip: arrange() calls back into this method while it is
// working, and that inner call must fall through to the pass below instead of starting another
// arrange().
void GridBase::Reposition() {
    // A list that keeps its placeholders as rows orders and filters the rows, then comes back for the cells.
    if (const Obj<PlaceholderList> list = gameObject()->GetComponent<PlaceholderList>();
        list != nullptr && list->count() > 0 && !list->arranging()) {
        list->arrange();
        return;
    }
    Obj<Transform> myTrans = transform();
    const int32_t count = myTrans->childCount();
    // The children are gathered before any filter runs, so the filter loop works on a fixed list
    // that holds its own references.
    std::vector<Obj<Transform>> children;
    children.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i) {
        Obj<Transform> child = myTrans->GetChild(i);
        Obj<TavroEngine::GameObject> go = child->gameObject();
        // Items hidden by the previous pass are switched on again here; without this, an item once
        // filtered out could not return when the filter changes.
        if (!go->activeSelf())
            go->SetActive(true);
        children.push_back(std::move(child));
    }
    // Hiding waits until customFilter has seen every child, so each item is judged while it and
    // its siblings are still switched on. With five children and two rejected, the kit is left
    // with three to place.
    std::vector<Obj<Transform>> hidden;
    for (const Obj<Transform>& child : children)
        if (customFilter(child))
            hidden.push_back(child);
    activeFilter(hidden);
    // Must come last, since the kit works from the active states set above.
    UIGrid::Reposition();
}

// The qualified call bypasses the override above, so neither the placeholder list nor customFilter
// is consulted.
void GridBase::RepositionBase() {
    UIGrid::Reposition();
}

// Entries are dereferenced unchecked, so the list must not contain null. A switched-off item
// remains a child of the grid, which is how the next Reposition finds it again.
void GridBase::activeFilter(const std::vector<Obj<Transform>>& filterList) {
    for (const Obj<Transform>& item : filterList)
        item->gameObject()->SetActive(false);
}

// The pointer names the base method, but the call is virtual and lands in the concrete grid's
// customSort. The comparison is bound to this grid, so it reads the current SortInfoData and
// filters during the sort.
void GridBase::Sort(TransformList& list) {
    list.Sort(TransformList::CompareFunc(this, &GridBase::customSort));
}

TAVRO_REGISTER_SCRIPT_TYPE(GridBase::SortType, "", "GridBase/SortType", "Tovrin1.dll") {
    // Runs up to and including Dummy, so a key added to the enumeration and the table is
    // registered without a change here. The index stays in range, so the name is not null.
    for (int32_t i = 0; i <= int32_t(GridBase::SortType::Dummy); ++i)
        klass.EnumValue(GridBase::SortTypeName(GridBase::SortType(i)), GridBase::SortType(i));
}

TAVRO_REGISTER_SCRIPT_TYPE(GridBase::OrderType, "", "GridBase/OrderType", "Tovrin1.dll") {
    klass.EnumValue("Ascending", GridBase::OrderType::Ascending);
    klass.EnumValue("Descending", GridBase::OrderType::Descending);
}

TAVRO_REGISTER_SCRIPT_TYPE(GridBase::RarityFilterType, "", "GridBase/RarityFilterType", "Tovrin1.dll") {
    using R = GridBase::RarityFilterType;
    // The index becomes the enumeration number: "Rarity_Sr" is fifth and registers as 4. Nothing
    // checks the length here, so a new member has to be added in the same place in both lists.
    static constexpr const char* kNames[] = {"Rarity_N",   "Rarity_Np",  "Rarity_R",    "Rarity_Rp", "Rarity_Sr",
                                             "Rarity_Srp", "Rarity_Ssr", "Rarity_Ssrp", "None"};
    for (size_t i = 0; i < std::size(kNames); ++i)
        klass.EnumValue(kNames[i], R(i));
}

TAVRO_REGISTER_SCRIPT_TYPE(GridBase::ItemFilterType, "", "GridBase/ItemFilterType", "Tovrin1.dll") {
    using I = GridBase::ItemFilterType;
    // Positions are the numbers here as well, from "Kor" as 0 to "None" as 10.
    static constexpr const char* kNames[] = {"Kor",     "Crystal", "Costume",  "Orbium",    "Bike", "Weapon",
                                             "Consume", "Icon",    "Material", "Supporter", "None"};
    for (size_t i = 0; i < std::size(kNames); ++i)
        klass.EnumValue(kNames[i], I(i));
}

// Names are paired with members explicitly, so the order of these lines carries no meaning. All is
// 1 in this enumeration but 0 in the filters registered below, so a number cannot be carried over
// from one family to another.
TAVRO_REGISTER_SCRIPT_TYPE(GridBase::WeaponFilterType, "", "GridBase/WeaponFilterType", "Tovrin1.dll") {
    klass.EnumValue("EnableStrengthen", GridBase::WeaponFilterType::EnableStrengthen);
    klass.EnumValue("All", GridBase::WeaponFilterType::All);
    klass.EnumValue("None", GridBase::WeaponFilterType::None);
}

TAVRO_REGISTER_SCRIPT_TYPE(GridBase::MaterialFilterType, "", "GridBase/MaterialFilterType", "Tovrin1.dll") {
    klass.EnumValue("All", GridBase::MaterialFilterType::All);
    klass.EnumValue("General", GridBase::MaterialFilterType::General);
    klass.EnumValue("Weapon", GridBase::MaterialFilterType::Weapon);
    klass.EnumValue("Bike", GridBase::MaterialFilterType::Bike);
    // None is the highest member, and FilterOr relies on that as its upper bound: a stored 4 is
    // accepted and 5 gives the fallback. A new filter therefore has to be numbered so that None
    // still bounds it.
    klass.EnumValue("None", GridBase::MaterialFilterType::None);
}

TAVRO_REGISTER_SCRIPT_TYPE(GridBase::MaterialAllFilterType, "", "GridBase/MaterialAllFilterType", "Tovrin1.dll") {
    klass.EnumValue("All", GridBase::MaterialAllFilterType::All);
    klass.EnumValue("InPossession", GridBase::MaterialAllFilterType::InPossession);
    klass.EnumValue("None", GridBase::MaterialAllFilterType::None);
}

TAVRO_REGISTER_SCRIPT_TYPE(GridBase::OrbiumFilterType, "", "GridBase/OrbiumFilterType", "Tovrin1.dll") {
    klass.EnumValue("All", GridBase::OrbiumFilterType::All);
    klass.EnumValue("IsEvolve", GridBase::OrbiumFilterType::IsEvolve);
    klass.EnumValue("None", GridBase::OrbiumFilterType::None);
}

TAVRO_REGISTER_SCRIPT_TYPE(GridBase::BikeFilterType, "", "GridBase/BikeFilterType", "Tovrin1.dll") {
    klass.EnumValue("All", GridBase::BikeFilterType::All);
    klass.EnumValue("IsStrengthen", GridBase::BikeFilterType::IsStrengthen);
    klass.EnumValue("IsCreate", GridBase::BikeFilterType::IsCreate);
    klass.EnumValue("None", GridBase::BikeFilterType::None);
}

// Registered as a class of its own because grids hold it by reference, not as values copied into
// each grid.
TAVRO_REGISTER_SCRIPT_CLASS_NAMED(GridBase::SortInfo, "", "GridBase/SortInfo", "Tovrin1.dll") {
    klass.Fields<&GridBase::SortInfo::Type1, &GridBase::SortInfo::Type2, &GridBase::SortInfo::OrderType1,
                 &GridBase::SortInfo::OrderType2>();
}

TAVRO_REGISTER_SCRIPT_CLASS(GridBase, "", "Tovrin1.dll") {
    // The sort settings are made in Awake and then handed in by the sort window (which keeps them in the preference
    // store); the grid does not store them.
    klass.Field<&GridBase::Type>().Field<&GridBase::SortInfoData>(kFieldPublic | kFieldNotSerialized);
    // These take the default field flags, as Type does, but Awake still sets them to None, so a
    // value saved with the component does not last beyond it.
    klass.Fields<&GridBase::RarityFilter, &GridBase::ItemFilter, &GridBase::WeaponFilter, &GridBase::MaterialFilter,
                 &GridBase::MaterialAllFilter, &GridBase::OrbiumFilter, &GridBase::BikeFilter>();
}
