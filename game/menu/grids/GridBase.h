#pragma once

// The common base of the menus' item grids: the kit grid, plus the sort settings the screens hand in (one key, or a
// SortInfo with two keys and two orders that the sort window fills and saves), one filter setting per list family,
// and a fixed repositioning pass: every child is switched on, the concrete grid decides per item whether to hide it
// (refreshing the item's grey-out cover on the way), the hidden ones are switched off, and the kit sorts what is left
// through the concrete grid's comparison and lays it out.
//
// The enumerations' numbers are kept in the preference file by the sort window, so they never change. A stored number
// can be anything, so every reader goes through the ...Or() checks below: a value outside its enumeration reads as the
// caller's default and never reaches a table index. Main thread only.

#include <cstdint>
#include <vector>

#include "game/uikit/UIGrid.h"

namespace TavroEngine {
class Transform;
} // namespace TavroEngine

class GridBase : public UIGrid {
    TAVRO_SCRIPT_CLASS(GridBase, UIGrid)
public:
    enum class SortType : int32_t {
        Sort = 0,
        Rarity = 1,
        Count = 2,
        ItemType = 3,
        LimitedTime = 4,
        Login = 5,
        Entry = 6,
        Name = 7,
        Level = 8,
        MaxLevel = 9,
        GetTiming = 10,
        AttackPower = 11,
        AttackingSpeed = 12,
        CharacteristicValue = 13,
        Category = 14,
        WaitTime = 15,
        RecentlyUsed = 16,
        HitPoint = 17,
        Handling = 18,
        Acceleration = 19,
        Defence = 20,
        Price = 21,
        EffectValue = 22,
        Element = 23,
        Charge = 24,
        NowOrbiumSlot = 25,
        MaxOrbiumSlot = 26,
        AttackingCount = 27,
        TotalAttackPower = 28,
        AttackElementPhysical = 29,
        AttackElementFire = 30,
        AttackElementThunder = 31,
        AttackElementFreeze = 32,
        AttackElementWater = 33,
        AttackElementAir = 34,
        AttackElementEarth = 35,
        AttackElementGravity = 36,
        AttackElementPoison = 37,
        AttackElementHoly = 38,
        AttackElementNone = 39,
        DefenceElementPhysical = 40,
        DefenceElementFire = 41,
        DefenceElementThunder = 42,
        DefenceElementFreeze = 43,
        DefenceElementWater = 44,
        DefenceElementAir = 45,
        DefenceElementEarth = 46,
        DefenceElementGravity = 47,
        DefenceElementPoison = 48,
        DefenceElementHoly = 49,
        DefenceElementNone = 50,
        ElementStart = 29,
        ElementEnd = 50,
        None = 51,
        Dummy = 52,
    };
    enum class OrderType : int32_t { Ascending = 0, Descending = 1 };
    enum class RarityFilterType : int32_t {
        Rarity_N = 0,
        Rarity_Np = 1,
        Rarity_R = 2,
        Rarity_Rp = 3,
        Rarity_Sr = 4,
        Rarity_Srp = 5,
        Rarity_Ssr = 6,
        Rarity_Ssrp = 7,
        None = 8,
    };
    enum class ItemFilterType : int32_t {
        Kor = 0,
        Crystal = 1,
        Costume = 2,
        Orbium = 3,
        Bike = 4,
        Weapon = 5,
        Consume = 6,
        Icon = 7,
        Material = 8,
        Supporter = 9,
        None = 10,
    };
    enum class WeaponFilterType : int32_t { EnableStrengthen = 0, All = 1, None = 2 };
    enum class MaterialFilterType : int32_t { All = 0, General = 1, Weapon = 2, Bike = 3, None = 4 };
    enum class MaterialAllFilterType : int32_t { All = 0, InPossession = 1, None = 2 };
    enum class OrbiumFilterType : int32_t { All = 0, IsEvolve = 1, None = 2 };
    enum class BikeFilterType : int32_t { All = 0, IsStrengthen = 1, IsCreate = 2, None = 3 };

    // The two-key sort choice of a list. The sort window owns one; the screens hand that same object to their grids,
    // so a later change in the window is seen at the grid's next sort.
    class SortInfo : public System::Object {
        TAVRO_SCRIPT_CLASS(SortInfo, System::Object)
    public:
        SortType Type1 = SortType::None;
        SortType Type2 = SortType::None;
        OrderType OrderType1 = OrderType::Ascending;
        OrderType OrderType2 = OrderType::Ascending;

        SortType get_Type1() const { return Type1; }
        void set_Type1(SortType value) { Type1 = value; }
        SortType get_Type2() const { return Type2; }
        void set_Type2(SortType value) { Type2 = value; }
        OrderType get_OrderType1() const { return OrderType1; }
        void set_OrderType1(OrderType value) { OrderType1 = value; }
        OrderType get_OrderType2() const { return OrderType2; }
        void set_OrderType2(OrderType value) { OrderType2 = value; }
    };

    // Stored numbers into enumerations: the value when it names a member, else `fallback`.
    static SortType SortTypeOr(int64_t value, SortType fallback);
    static OrderType OrderTypeOr(int64_t value, OrderType fallback);
    template <class E> static E FilterOr(int64_t value, E fallback) {
        return value >= 0 && value <= int64_t(E::None) ? E(value) : fallback;
    }
    // A member of the sort keys that has a table entry (Sort to None, Dummy included).
    static bool IsSortType(int64_t value) { return value >= 0 && value <= int64_t(SortType::Dummy); }
    // The member name of a key (as the script runtime and the localisation keys spell it); null outside the
    // enumeration.
    static const char* SortTypeName(SortType type);
    static bool IsElementSortType(SortType type) {
        return type >= SortType::ElementStart && type <= SortType::ElementEnd;
    }

    SortType Type = SortType::None; // the single key of the friend and gift grids
    Ref<SortInfo> SortInfoData;     // the two-key settings of the other grids; kept by reference
    RarityFilterType RarityFilter = RarityFilterType::None;
    ItemFilterType ItemFilter = ItemFilterType::None;
    WeaponFilterType WeaponFilter = WeaponFilterType::None;
    MaterialFilterType MaterialFilter = MaterialFilterType::None;
    MaterialAllFilterType MaterialAllFilter = MaterialAllFilterType::None;
    OrbiumFilterType OrbiumFilter = OrbiumFilterType::None;
    BikeFilterType BikeFilter = BikeFilterType::None;

    SortType get_Type() const { return Type; }
    void set_Type(SortType value) { Type = value; }
    Ref<SortInfo> get_SortInfoData() const { return SortInfoData; }
    void set_SortInfoData(Ref<SortInfo> value) { SortInfoData = std::move(value); }
    RarityFilterType get_RarityFilter() const { return RarityFilter; }
    void set_RarityFilter(RarityFilterType value) { RarityFilter = value; }
    ItemFilterType get_ItemFilter() const { return ItemFilter; }
    void set_ItemFilter(ItemFilterType value) { ItemFilter = value; }
    WeaponFilterType get_WeaponFilter() const { return WeaponFilter; }
    void set_WeaponFilter(WeaponFilterType value) { WeaponFilter = value; }
    MaterialFilterType get_MaterialFilter() const { return MaterialFilter; }
    void set_MaterialFilter(MaterialFilterType value) { MaterialFilter = value; }
    MaterialAllFilterType get_MaterialAllFilter() const { return MaterialAllFilter; }
    void set_MaterialAllFilter(MaterialAllFilterType value) { MaterialAllFilter = value; }
    OrbiumFilterType get_OrbiumFilter() const { return OrbiumFilter; }
    void set_OrbiumFilter(OrbiumFilterType value) { OrbiumFilter = value; }
    BikeFilterType get_BikeFilter() const { return BikeFilter; }
    void set_BikeFilter(BikeFilterType value) { BikeFilter = value; }

    // The visibility pass, then the kit's sort and layout.
    void Reposition() override;
    // The kit's sort and layout of the children active now, leaving visibility and covers as they are.
    void RepositionBase();
    // Switches off every item of the list, in list order.
    static void activeFilter(const std::vector<Obj<TavroEngine::Transform>>& filterList);

    // Negative puts `lhs` first, positive `rhs`, zero keeps their order.
    virtual int32_t customSort(const Obj<TavroEngine::Transform>& lhs, const Obj<TavroEngine::Transform>& rhs) = 0;
    // True hides the item in this pass; may refresh the item's cover.
    virtual bool customFilter(const Obj<TavroEngine::Transform>& obj) = 0;

protected:
    void Awake();
    // Sorts through customSort. Concrete grids may sort faster as long as the order is the one customSort gives.
    void Sort(TransformList& list) override;
};

TAVRO_DECLARE_SCRIPT_TYPE(GridBase::SortType)
TAVRO_DECLARE_SCRIPT_TYPE(GridBase::OrderType)
TAVRO_DECLARE_SCRIPT_TYPE(GridBase::RarityFilterType)
TAVRO_DECLARE_SCRIPT_TYPE(GridBase::ItemFilterType)
TAVRO_DECLARE_SCRIPT_TYPE(GridBase::WeaponFilterType)
TAVRO_DECLARE_SCRIPT_TYPE(GridBase::MaterialFilterType)
TAVRO_DECLARE_SCRIPT_TYPE(GridBase::MaterialAllFilterType)
TAVRO_DECLARE_SCRIPT_TYPE(GridBase::OrbiumFilterType)
TAVRO_DECLARE_SCRIPT_TYPE(GridBase::BikeFilterType)
