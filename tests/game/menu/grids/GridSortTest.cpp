// The item grids' comparisons (one table per grid family), their filter and cover rules, and the repositioning pass.

#include <gtest/gtest.h>

#include "game/data/util/Logger.h"
#include "game/menu/grids/BikeGrids.h"
#include "game/menu/grids/ListGrids.h"
#include "game/menu/grids/MaterialGrid.h"
#include "game/menu/grids/OrbiumGrids.h"
#include "game/menu/grids/SupporterGrid.h"
#include "game/menu/grids/WeaponGrids.h"
#include "game/uikit/Localization.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "tests/game/menu/grids/GridTestSupport.h"

namespace ModelDisplayTests {

using namespace Tovrin1::Model;

namespace {

// Only the sign of a comparison matters to a sort, so the tests reduce each result to -1, 0 or 1
// and need not know how large a number customSort returns. Zero stays zero, which lets a test
// negate the expected value for swapped arguments.
int Sign(int32_t v) {
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

// Overwrites both keys and both orders on each call, so a second key left by an earlier case
// cannot leak into the next: leaving out the last two arguments sets key 2 back to None. It writes
// through SortInfoData without a check, so the grid must already have been woken.
void SetKeys(GridBase& grid, SortType type1, OrderType order1, SortType type2 = SortType::None,
             OrderType order2 = OrderType::Ascending) {
    grid.SortInfoData->Type1 = type1;
    grid.SortInfoData->OrderType1 = order1;
    grid.SortInfoData->Type2 = type2;
    grid.SortInfoData->OrderType2 = order2;
}

constexpr OrderType Asc = OrderType::Ascending;
constexpr OrderType Desc = OrderType::Descending;

} // namespace

// Owned weapons: first rules, every column of the weapon key table, key 2 and the id fallback.
TEST_F(GridTest, WeaponGridComparisons) {
    struct Case {
        const char* what;
        SortType type1;
        // The order goes with its key. The row with OrderType(9) shows that an order outside the
        // two named ones sorts upwards: id 1 against id 2 gives -1.
        OrderType order1;
        SortType type2;
        bool favourite;
        // The filter takes part in the comparison itself. With EnableStrengthen a plain weapon 1
        // against a strengthenable weapon 2 gives 1, although the ids alone would give -1.
        GridBase::WeaponFilterType filter;
        // Edits handed to MakeWeapon together with the id, so a row spells out only the fields its
        // rule reads.
        std::function<void(Weapon&)> left, right;
        // The ids settle a comparison when the keys tie, so they are picked to pull the other way
        // where possible. In the physical row the attack powers 1 and 2 give -1, while the ids 9
        // and 1 would give 1, so the row cannot pass through the fallback.
        const char* leftId;
        const char* rightId;
        // Sign of customSort(left, right): -1 puts the left weapon first, 1 the right one. The
        // swapped call must give the opposite.
        int expected;
    };
    using F = GridBase::WeaponFilterType;
    const auto none = [](Weapon&) {};
    // Some rows rest on arithmetic. Ids 10 and 9 would be the other way round as text. Ids
    // 3000000000 and 5 differ by 2999999995, which turns negative when cut to 32 bits, so a plain
    // narrowed subtraction would flip the result. Total attack is 10 against 5 + 6 = 11, hence -1.
    // The level limit is 40 + 5 = 45 against 44, hence 1. Orbium slots are one against two, and
    // descending order puts two first.
    const std::vector<Case> cases = {
        {"defaults: ids as numbers", SortType::None, Asc, SortType::None, false, F::None, none, none, "10", "9", 1},
        {"ids more than 2^31 apart", SortType::None, Asc, SortType::None, false, F::None, none, none, "3000000000", "5",
         1},
        {"an id that is no number goes last", SortType::None, Asc, SortType::None, false, F::None, none, none, "x1",
         "5", 1},
        {"name, descending", SortType::Name, Desc, SortType::None, false, F::None, [](Weapon& w) { w.Name = "b"; },
         [](Weapon& w) { w.Name = "a"; }, "1", "2", -1},
        {"fire element is element 1", SortType::AttackElementFire, Asc, SortType::None, false, F::None,
         [](Weapon& w) { w.AttackElement[1] = 5; }, [](Weapon& w) { w.AttackElement[1] = 3; }, "1", "2", 1},
        {"element None is element 0", SortType::AttackElementNone, Asc, SortType::None, false, F::None,
         [](Weapon& w) { w.AttackElement[0] = 1; }, [](Weapon& w) { w.AttackElement[9] = 9; }, "1", "2", 1},
        {"physical is the attack power", SortType::AttackElementPhysical, Asc, SortType::None, false, F::None,
         [](Weapon& w) { w.AttackPower = 1; }, [](Weapon& w) { w.AttackPower = 2; }, "9", "1", -1},
        {"total attack adds the elements", SortType::TotalAttackPower, Asc, SortType::None, false, F::None,
         [](Weapon& w) { w.AttackPower = 10; }, [](Weapon& w) { w.AttackPower = 5, w.AttackElement[3] = 6; }, "1", "2",
         -1},
        {"max level is the current limit", SortType::MaxLevel, Asc, SortType::None, false, F::None,
         [](Weapon& w) { w.LimitLevel = 40, w.OverLimitLevel = 5; }, [](Weapon& w) { w.LimitLevel = 44; }, "1", "2", 1},
        {"key 1 ties, key 2 decides", SortType::Rarity, Asc, SortType::Level, false, F::None,
         [](Weapon& w) { w.Level = 3; }, [](Weapon& w) { w.Level = 2; }, "1", "2", 1},
        {"favourite first beats the keys", SortType::Level, Asc, SortType::None, true, F::None,
         [](Weapon& w) { w.Level = 9, w.Protected = true; }, [](Weapon& w) { w.Level = 1; }, "1", "2", -1},
        {"both favourites: the keys decide", SortType::Level, Asc, SortType::None, true, F::None,
         [](Weapon& w) { w.Level = 9, w.Protected = true; }, [](Weapon& w) { w.Level = 1, w.Protected = true; }, "1",
         "2", 1},
        {"strengthen filter puts strengthenable first", SortType::None, Asc, SortType::None, false, F::EnableStrengthen,
         none, [](Weapon& w) { w.EnableStrengthen = true; }, "1", "2", 1},
        {"a key outside the enumeration falls back to the id", SortType(77), OrderType(9), SortType::None, false,
         F::None, [](Weapon& w) { w.Level = 1; }, none, "1", "2", -1},
        {"orbium slots", SortType::NowOrbiumSlot, Desc, SortType::None, false, F::None,
         [](Weapon& w) { w.OrbiumRelease1 = true; }, [](Weapon& w) { w.OrbiumRelease1 = w.OrbiumRelease2 = true; }, "1",
         "2", 1},
    };
    // One grid serves the whole table, so each pass of the loop must set the keys, the favourite
    // flag and the filter again. Anything left out would carry over from the row before.
    Obj<WeaponGrid> grid = MakeGrid<WeaponGrid>();
    for (const Case& c : cases) {
        SetKeys(*grid, c.type1, c.order1, c.type2, Asc);
        grid->FavoritePrior = c.favourite;
        grid->WeaponFilter = c.filter;
        const Weapon l = MakeWeapon(c.leftId, c.left);
        const Weapon r = MakeWeapon(c.rightId, c.right);
        EXPECT_EQ(Sign(grid->customSort(l, r)), c.expected) << c.what;
        // A sort needs a comparison that agrees with itself when the arguments change places. A
        // first rule that looked at only one of the two weapons would pass the line above and fail
        // here.
        EXPECT_EQ(Sign(grid->customSort(r, l)), -c.expected) << c.what << " (swapped)";
    }
}

// The catalogue grids: their own max-level column and the "can be made" first rule.
TEST_F(GridTest, UnlockGridComparisons) {
    Obj<UnlockWeaponGrid> weapons = MakeGrid<UnlockWeaponGrid>();
    UnlockWeapon a, b;
    a.Id = "1", b.Id = "2";
    a.LimitLevel = 50, b.LimitLevel = 40;
    SetKeys(*weapons, SortType::MaxLevel, Asc);
    // For catalogue weapons the MaxLevel key reads LimitLevel: 50 against 40, ascending, puts b
    // first.
    EXPECT_EQ(Sign(weapons->customSort(a, b)), 1);
    b.IsCreate = true;
    weapons->WeaponFilter = GridBase::WeaponFilterType::EnableStrengthen;
    EXPECT_EQ(Sign(weapons->customSort(a, b)), 1) << "makeable first";

    Obj<UnlockBikeGrid> bikes = MakeGrid<UnlockBikeGrid>();
    UnlockBike c, d;
    c.Id = "1", d.Id = "2";
    c.MaxLevel = 10, d.MaxLevel = 20;
    SetKeys(*bikes, SortType::MaxLevel, Desc);
    // Catalogue bikes answer the same key from MaxLevel. Descending order wants 20 before 10, so d
    // comes first.
    EXPECT_EQ(Sign(bikes->customSort(c, d)), 1);
    c.IsCreate = true;
    // The keys stay as they were, so the change of sign comes from the filter alone: c can be made
    // and now precedes d in spite of its lower level.
    bikes->BikeFilter = GridBase::BikeFilterType::IsCreate;
    EXPECT_EQ(Sign(bikes->customSort(c, d)), -1);
}

TEST_F(GridTest, BikeGridComparisons) {
    struct Case {
        const char* what;
        SortType type;
        OrderType order;
        std::function<void(Bike&)> left, right;
        int expected;
    };
    const std::vector<Case> cases = {
        {"name descending is reverse text order", SortType::Name, Desc, [](Bike& b) { b.Name = "Alpha"; },
         [](Bike& b) { b.Name = "Beta"; }, 1},
        {"defence fire is element 1", SortType::DefenceElementFire, Asc, [](Bike& b) { b.DefenceElement[1] = 2; },
         [](Bike& b) { b.DefenceElement[1] = 1; }, 1},
        {"defence physical is the defence", SortType::DefenceElementPhysical, Asc, [](Bike& b) { b.Defence = 1; },
         [](Bike& b) { b.Defence = 2; }, -1},
        {"handling", SortType::Handling, Desc, [](Bike& b) { b.Handling = 1; }, [](Bike& b) { b.Handling = 2; }, 1},
        {"a weapon-only key falls back to the id", SortType::AttackPower, Asc, [](Bike&) {}, [](Bike&) {}, -1},
    };
    Obj<BikeGrid> grid = MakeGrid<BikeGrid>();
    for (const Case& c : cases) {
        // Leaves key 2 at None, so a row whose key ties, or which bikes do not have, is decided by
        // the id.
        SetKeys(*grid, c.type, c.order);
        Bike l, r;
        // With these ids the ascending fallback gives -1. A row that expects 1 therefore proves
        // that its own key was read, and the weapon-only AttackPower row expects exactly the
        // fallback's -1.
        l.Id = "1", r.Id = "2";
        c.left(l), c.right(r);
        EXPECT_EQ(Sign(grid->customSort(l, r)), c.expected) << c.what;
    }
    // Favourites, then strengthenable bikes.
    Bike fav, strong;
    // The ids work against the favourite: fav would come second by id and second by the strengthen
    // filter. Getting -1 with both rules switched on therefore shows that the favourite rule is
    // asked before the filter.
    fav.Id = "2", strong.Id = "1";
    fav.Protected = true, strong.EnableStrengthen = true;
    grid->FavoritePrior = true;
    grid->BikeFilter = GridBase::BikeFilterType::IsStrengthen;
    EXPECT_EQ(Sign(grid->customSort(fav, strong)), -1);
    // With the favourite rule off the filter is next in line, and strong comes first.
    grid->FavoritePrior = false;
    EXPECT_EQ(Sign(grid->customSort(fav, strong)), 1);
}

TEST_F(GridTest, OrbiumGridComparisons) {
    auto orbium = [](const char* id, GameEnum::OrbiumEffectType effect, int64_t water) {
        Orbium o;
        o.Id = id;
        o.EffectType = effect;
        // Element 4 is the slot that the AttackElementWater key reads.
        o.AttackElement[4] = water;
        return o;
    };
    const Orbium attack = orbium("1", GameEnum::OrbiumEffectType::Damage, 1);
    const Orbium heal = orbium("2", GameEnum::OrbiumEffectType::Heal, 9);
    Obj<OrbiumGrid> grid = MakeGrid<OrbiumGrid>();
    // The water values are 1 and 9, so a plain ascending and descending sort would give opposite
    // signs. Expecting -1 both times shows that the effect group is compared before the key and
    // ignores its direction.
    for (OrderType order : {Asc, Desc}) {
        SetKeys(*grid, SortType::AttackElementWater, order);
        EXPECT_EQ(Sign(grid->customSort(attack, heal)), -1) << "attack effects first in both directions";
    }
    // Absorption has to count as an attack effect just as Damage does, or the group rule would put
    // the first orbium ahead and give -1. Within the group the descending order left by the loop
    // applies: 5 goes before 1.
    const Orbium attack2 = orbium("3", GameEnum::OrbiumEffectType::Absorption, 5);
    EXPECT_EQ(Sign(grid->customSort(attack, attack2)), 1) << "then the water value, descending";

    // Both have the Heal effect, so the effect group ties and the keys below get their say.
    Orbium slow = orbium("1", GameEnum::OrbiumEffectType::Heal, 0),
           fast = orbium("2", GameEnum::OrbiumEffectType::Heal, 0);
    slow.RecoveryTime = 30, fast.RecoveryTime = 10;
    slow.MaxLevel = 1, fast.MaxLevel = 9;
    // Charge reads RecoveryTime: 30 against 10, ascending, puts the quicker one first, against the
    // order of the ids.
    SetKeys(*grid, SortType::Charge, Asc);
    EXPECT_EQ(Sign(grid->customSort(slow, fast)), 1);
    SetKeys(*grid, SortType::MaxLevel, Asc);
    EXPECT_EQ(Sign(grid->customSort(slow, fast)), -1);

    // The slot-change list has neither key: both fall back to the id.
    Obj<ChangeWeaponOrbiumGrid> change = MakeGrid<ChangeWeaponOrbiumGrid>();
    // The fallback keeps the direction of the key it replaces. Descending, id 2 goes before id 1
    // and the result is 1, whereas recovery times of 30 and 10 would have given -1.
    SetKeys(*change, SortType::Charge, Desc);
    EXPECT_EQ(Sign(change->customSort(slow, fast)), 1);
    SetKeys(*change, SortType::MaxLevel, Asc);
    EXPECT_EQ(Sign(change->customSort(fast, slow)), 1);
    fast.IsEvolve = true;
    // The key still falls back to ascending ids, which would give -1 for slow against fast, so the
    // result of 1 comes from the evolve rule.
    change->OrbiumFilter = GridBase::OrbiumFilterType::IsEvolve;
    EXPECT_EQ(Sign(change->customSort(slow, fast)), 1) << "evolvable first";
}

TEST_F(GridTest, MaterialAndSupporterComparisons) {
    Obj<MaterialGrid> materials = MakeGrid<MaterialGrid>();
    Item none, some;
    none.Id = "1", some.Id = "2";
    none.Count = 0, some.Count = 3;
    none.UseType = GameEnum::ItemUseType::MaterialBike, some.UseType = GameEnum::ItemUseType::MaterialGeneral;
    SetKeys(*materials, SortType::Category, Desc);
    EXPECT_EQ(Sign(materials->customSort(none, some)), -1);
    // The Category key stays in force, yet the sign turns round: a count of 0 against 3 is weighed
    // before the category.
    materials->MaterialAllFilter = GridBase::MaterialAllFilterType::InPossession;
    EXPECT_EQ(Sign(materials->customSort(none, some)), 1) << "items in stock first";
    none.Name = "Label_Zeta", some.Name = "Label_Alpha"; // no table entries: compared as the keys themselves
    // The stock rule has to be taken off again before names are tested. Left on, it would give 1
    // by itself and hide what the Name key does.
    materials->MaterialAllFilter = GridBase::MaterialAllFilterType::All;
    SetKeys(*materials, SortType::Name, Asc);
    EXPECT_EQ(Sign(materials->customSort(none, some)), 1);

    Obj<SupporterGrid> supporters = MakeGrid<SupporterGrid>();
    Supporter early, late;
    early.SortieTime = System::DateTime(2026, 1, 1, 10, 0, 0);
    late.SortieTime = System::DateTime(2026, 1, 1, 12, 0, 0);
    EXPECT_EQ(Sign(supporters->customSort(early, late)), -1) << "defaults: earlier sortie first";
    SetKeys(*supporters, SortType::RecentlyUsed, Asc);
    EXPECT_EQ(Sign(supporters->customSort(early, late)), 1) << "recently used: the latest first";
    // The sortie times are now equal and only the recovery span tells the two apart. The check
    // below uses the raw result, because a difference under a whole second must come out as
    // exactly 0.
    late.SortieTime = System::DateTime(2026, 1, 1, 10, 0, 0);
    late.SortieRecoverySpan = 5000000; // half a second
    EXPECT_EQ(supporters->customSort(early, late), 0) << "less than a second apart";
}

// The single-key grids and the fixed order, through items (they have only the transform slots).
class FriendProbe : public ListItemBase, public FriendGrid::IFriend {
    // This grid compares Transforms and reaches the data through the interface on the item, so a
    // component that merely carries a row can stand for a full list item.
    TAVRO_SCRIPT_CLASS(FriendProbe, ListItemBase)
public:
    Friend row;
    const Friend* FriendData() const override { return &row; }
};
class GiftProbe : public ListItemBase, public GiftGrid::IGift {
    TAVRO_SCRIPT_CLASS(GiftProbe, ListItemBase)
public:
    // The helper below fills exactly one of these two. The empty one is reported as null, and that
    // is how a waiting gift is told from a received one. The pointers lead into the probe, so they
    // hold only as long as the component lives and the optional is not emptied.
    std::optional<Gift> gift;
    std::optional<ReceivedGift> received;
    const Gift* GiftData() const override { return gift ? &*gift : nullptr; }
    const ReceivedGift* ReceivedGiftData() const override { return received ? &*received : nullptr; }
};
class UnlockProbe : public ListItemBase, public UnlockWeaponGrid::IUnlockWeapon {
    TAVRO_SCRIPT_CLASS(UnlockProbe, ListItemBase)
public:
    UnlockWeapon row;
    // Hands out the address of the member, not a copy, so a row filled in after AddComponent is
    // what the next comparison sees.
    const UnlockWeapon* UnlockWeaponData() const override { return &row; }
};
class MaterialProbe : public ListItemBase, public MaterialGrid::IMaterial {
    TAVRO_SCRIPT_CLASS(MaterialProbe, ListItemBase)
public:
    Item row;
    const Item* MaterialData() const override { return &row; }
};

TEST_F(GridTest, FriendAndGiftOrderByTheirSingleKey) {
    Obj<FriendGrid> friends = MakeGrid<FriendGrid>();
    // Builds a child of the grid with a filled row and returns its Transform, the type this grid's
    // customSort takes.
    auto addFriend = [&](const char* name, int64_t level) {
        Obj<GameObject> go = GameObject::Create(System::String(name));
        go->transform()->SetParent(friends->transform(), false);
        Obj<FriendProbe> probe = go->AddComponent<FriendProbe>();
        probe->row.Name = name;
        probe->row.Level = level;
        return go->transform();
    };
    // The two keys disagree on purpose: b sorts after a by name but before it by level, 1 against
    // 7.
    Obj<Transform> b = addFriend("b", 1), a = addFriend("a", 7);
    friends->Type = SortType::Name;
    EXPECT_EQ(Sign(friends->customSort(b, a)), 1);
    friends->Type = SortType::Level;
    EXPECT_EQ(Sign(friends->customSort(b, a)), -1);
    friends->Type = SortType::Rarity;
    // Unlike the weapon and bike grids, this one has no id to fall back on: an unsuited key makes
    // the items equal.
    EXPECT_EQ(friends->customSort(b, a), 0) << "a key friends do not have keeps the order";

    Obj<GiftGrid> gifts = MakeGrid<GiftGrid>();
    auto addGift = [&](const char* name, GameEnum::Item kind, int64_t count, bool received) {
        Obj<GameObject> go = GameObject::Create(System::String(name));
        go->transform()->SetParent(gifts->transform(), false);
        Obj<GiftProbe> probe = go->AddComponent<GiftProbe>();
        Gift g;
        // The same text serves as object name and as id, so the names read back from the layout
        // identify the gifts.
        g.Id = name, g.ItemType = kind, g.Count = count;
        if (received) {
            probe->received.emplace();
            // Copies only the Gift part into the received gift. The fields that ReceivedGift adds
            // keep the values emplace gave them.
            static_cast<Gift&>(*probe->received) = g;
        } else {
            probe->gift = g;
        }
        return go->transform();
    };
    Obj<Transform> many = addGift("1", GameEnum::Item::Kor, 9, false);
    Obj<Transform> few = addGift("2", GameEnum::Item::Consume, 1, false);
    Obj<Transform> taken = addGift("3", GameEnum::Item::Material, 5, true);
    gifts->Type = SortType::Count;
    EXPECT_EQ(Sign(gifts->customSort(many, few)), 1);
    // The counts are 9 and 5, so the Count key would have separated them. The raw 0 shows that the
    // two sorts of gift are never measured against each other.
    EXPECT_EQ(gifts->customSort(many, taken), 0) << "a waiting and a received gift do not compare";

    // Kind filter: material shows consumables too; None shows everything; Kor only Kor.
    struct FilterCase {
        // The cast value 40 shows all three gifts, just as None does.
        GridBase::ItemFilterType filter;
        std::vector<std::string> shown;
    };
    for (const FilterCase& c : std::vector<FilterCase>{{GridBase::ItemFilterType::Material, {"2", "3"}},
                                                       {GridBase::ItemFilterType::None, {"1", "2", "3"}},
                                                       {GridBase::ItemFilterType::Kor, {"1"}},
                                                       {GridBase::ItemFilterType(40), {"1", "2", "3"}}}) {
        gifts->ItemFilter = c.filter;
        gifts->Type = SortType::None;
        // The same three children go through each round, so an item hidden by one filter must come
        // back under the next. Kor hides 2 and 3, and the last round expects them again.
        gifts->Reposition();
        EXPECT_EQ(LaidOutNames(gifts), c.shown) << int(c.filter);
    }
}

TEST_F(GridTest, CustomEquipmentOrdersByKindThenItem) {
    Obj<CustomEquipmentGrid> grid = MakeGrid<CustomEquipmentGrid>();
    CustomEquipment create, evolveBike, evolveWeapon;
    create.CustomType = GameEnum::CustomExecuteType::Create;
    evolveBike.CustomType = evolveWeapon.CustomType = GameEnum::CustomExecuteType::Evolve;
    evolveBike.ItemType = GameEnum::Item::Bike, evolveWeapon.ItemType = GameEnum::Item::Weapon;
    // The entries point at the local rows, so the order can be tested without building any items.
    // Taken together the two checks put the evolving weapon first, then the evolving bike, then
    // the creation.
    CustomEquipmentGrid::Entry c{&create}, b{&evolveBike}, w{&evolveWeapon};
    EXPECT_EQ(Sign(grid->compareEntries(c, b)), 1);
    EXPECT_EQ(Sign(grid->compareEntries(b, w)), 1);
}

// The pass: every item on again, the filter's hidden items off, the rest sorted and laid out; the cover follows the
// first rules; RepositionBase touches neither.
TEST_F(GridTest, RepositionShowsFiltersSortsAndLaysOut) {
    Obj<WeaponGrid> grid = MakeGrid<WeaponGrid>();
    // Four items at two to a line run on to a second line, so the layout is tested beyond a single
    // row.
    grid->maxPerLine = 2;
    EXPECT_EQ(grid->sorting, UIGrid::Sorting::Custom);
    grid->Reposition(); // no children: nothing to do
    std::vector<Obj<UI_WeaponGridItem>> items;
    // The children go in as 4, 2, 3, 1, so that insertion order matches none of the expected
    // results. From here on items[0] is weapon 4, items[1] the favourite 2, items[2] is 3 and
    // items[3] is 1.
    items.push_back(AddWeaponItem(grid, MakeWeapon("4", [](Weapon& w) { w.Level = 2; })));
    items.push_back(AddWeaponItem(grid, MakeWeapon("2", [](Weapon& w) { w.Level = 9, w.Protected = true; })));
    items.push_back(AddWeaponItem(grid, MakeWeapon("3", [](Weapon& w) { w.Level = 2; })));
    items.push_back(AddWeaponItem(grid, MakeWeapon("1", [](Weapon& w) { w.Level = 5; })));
    // Reposition switches its children on again before filtering, so an item turned off by hand
    // does not stay hidden past the next pass.
    items[2]->gameObject()->SetActive(false); // a screen switched it off

    grid->Reposition();
    EXPECT_EQ(LaidOutNames(grid), (std::vector<std::string>{"1", "2", "3", "4"})) << "defaults: by id";
    EXPECT_TRUE(items[2]->gameObject()->activeSelf());

    // Levels 9, 5, 2 and 2 give weapons 2 and 1, then a tie. Key 2 is None and ascending, so the
    // tie goes by rising id, 3 before 4, even though key 1 runs downwards.
    SetKeys(*grid, SortType::Level, Desc);
    grid->FavoritePrior = true;
    grid->Reposition();
    EXPECT_EQ(LaidOutNames(grid), (std::vector<std::string>{"2", "1", "3", "4"}))
        << "equal levels: key 2 None, so the id";
    // The filter object is the cover over items that miss the first rule. Here it lies over the
    // weapons that are not favourites, and these stay in the list.
    EXPECT_FALSE(items[1]->filterObject->activeSelf());
    EXPECT_TRUE(items[0]->filterObject->activeSelf()) << "not a favourite: greyed out";

    grid->FavoritePrior = false;
    items[3]->gameObject()->SetActive(false);
    // RepositionBase neither wakes weapon 1 nor lifts a cover that the cleared flag has made out
    // of date. After a change to a filter or to the favourite flag, only the full Reposition
    // brings the items into line.
    grid->RepositionBase();
    EXPECT_FALSE(items[3]->gameObject()->activeSelf());
    EXPECT_TRUE(items[0]->filterObject->activeSelf()) << "RepositionBase leaves the covers";
    grid->Reposition();
    EXPECT_FALSE(items[0]->filterObject->activeSelf());

    // The material grid hides by kind and stock, and shows the hidden again once its filter no longer applies.
    Obj<MaterialGrid> materials = MakeGrid<MaterialGrid>();
    auto addMaterial = [&](const char* id, GameEnum::ItemUseType use, int64_t count) {
        Obj<GameObject> go = GameObject::Create(System::String(id));
        go->transform()->SetParent(materials->transform(), false);
        Obj<MaterialProbe> probe = go->AddComponent<MaterialProbe>();
        probe->row.Id = id, probe->row.UseType = use, probe->row.Count = count;
    };
    addMaterial("1", GameEnum::ItemUseType::MaterialWeapon, 0);
    addMaterial("2", GameEnum::ItemUseType::OrbiumMaterial, 4);
    addMaterial("3", GameEnum::ItemUseType::MaterialWeapon, 2);
    // An item must pass both filters to stay. The kind filter drops 2, the stock filter drops 1
    // with its count of 0, and 3 alone is left.
    materials->MaterialFilter = GridBase::MaterialFilterType::Weapon;
    materials->MaterialAllFilter = GridBase::MaterialAllFilterType::InPossession;
    materials->Reposition();
    EXPECT_EQ(LaidOutNames(materials), (std::vector<std::string>{"3"}));
    materials->MaterialFilter = GridBase::MaterialFilterType::All;
    materials->MaterialAllFilter = GridBase::MaterialAllFilterType::All;
    materials->Reposition();
    EXPECT_EQ(LaidOutNames(materials), (std::vector<std::string>{"1", "2", "3"}));
}

// A grid first woken after a screen set it takes its defaults; an item without a row neither stops the pass nor
// is hidden, and sorts last.
TEST_F(GridTest, WakeDefaultsAndItemsWithoutRows) {
    Obj<GameObject> go = GameObject::Create(System::String("Sleeping"));
    // Switched off before the component is added, so that the grid wakes only at the later
    // SetActive(true). What is written to the filter in between is replaced by the default, so
    // settings belong after the first activation.
    go->SetActive(false);
    Obj<WeaponGrid> grid = go->AddComponent<WeaponGrid>();
    grid->WeaponFilter = GridBase::WeaponFilterType::All;
    go->SetActive(true);
    EXPECT_EQ(grid->WeaponFilter, GridBase::WeaponFilterType::None);
    // The keys object must exist once the grid has woken, since the sort keys are written through
    // this pointer.
    ASSERT_NE(grid->SortInfoData, nullptr);

    AddWeaponItem(grid, MakeWeapon("2"));
    Obj<GameObject> bare = GameObject::Create(System::String("bare"));
    bare->transform()->SetParent(grid->transform(), false);
    // Placed between weapons 2 and 1, so the item without a row has to be moved to reach the end,
    // and the two weapons still have to be compared across it.
    bare->AddComponent<UI_WeaponGridItem>(); // no row given
    AddWeaponItem(grid, MakeWeapon("1"));
    grid->Reposition();
    EXPECT_EQ(LaidOutNames(grid), (std::vector<std::string>{"1", "2", "bare"}));
}

// Each of the four probes has its entry here to match the TAVRO_SCRIPT_CLASS line in its body.
TAVRO_REGISTER_SCRIPT_CLASS(FriendProbe, "MenuGridTests", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(GiftProbe, "MenuGridTests", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(MaterialProbe, "MenuGridTests", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(UnlockProbe, "MenuGridTests", "Tovrin1.dll") {}

// Names order by the collation of the selected language, not by character codes: case and accents are weighed after
// the letters, so "alpha" comes before "Zeta" and "émile" before "zoe"; the same for every grid that orders names.
TEST_F(GridTest, NamesOrderByTheLanguagesCollation) {
    struct Case {
        const char* language;
        const char* left;
        const char* right;
        int expected;
    };
    // Comparing character codes would fail several rows: "Z" is 90 and "a" is 97, and hiragana
    // stands before katakana and before the full-width "ｂ". The collation takes あか and アオ by their
    // second sound, so か follows オ. Names get no number treatment, so "10" goes before "9", the
    // opposite of ids. An unknown language still collates: "alpha" stays ahead of "Zeta".
    const std::vector<Case> cases = {
        {"English", "alpha", "Zeta", -1},   {"English", "émile", "zoe", -1},    {"English", "apple", "Apple", -1},
        {"English", "Apple", "apple", 1},   {"English", "b", "b", 0},           {"English", "10", "9", -1},
        {"Japanese", "あか", "アオ", 1},    {"Japanese", "alpha", "Zeta", -1},  {"Japanese", "ゆき", "ｂ", 1},
        {"Klingon", "alpha", "Zeta", -1},
    };
    // The language is shared by the whole process, so it is kept here and put back at the end. The
    // checks in between are EXPECTs, which carry on after a failure, so the restoring line is
    // still reached.
    const System::String language = Localization::language();
    Obj<BikeGrid> bikes = MakeGrid<BikeGrid>();
    SetKeys(*bikes, SortType::Name, Asc);
    Obj<MaterialGrid> materials = MakeGrid<MaterialGrid>("Materials");
    SetKeys(*materials, SortType::Name, Asc);
    for (const Case& c : cases) {
        // The grids were made before the switch, so the comparison has to follow the language
        // selected at the time of the call.
        Localization::set_language(System::String::FromUTF8(c.language));
        const std::string what = std::string(c.language) + ": " + c.left + " / " + c.right;
        Bike l, r;
        // Equal ids keep the fallback out of it: the two equal names must give 0, and any other
        // result comes from the names.
        l.Id = "1", r.Id = "1";
        l.Name = std::string(c.left), r.Name = std::string(c.right);
        EXPECT_EQ(Sign(bikes->customSort(l, r)), c.expected) << what;
        Item a, b;
        a.Id = "1", b.Id = "1";
        a.Name = std::string(c.left), b.Name = std::string(c.right);
        EXPECT_EQ(Sign(materials->customSort(a, b)), c.expected) << what << " (material)";
    }
    Localization::set_language(language);
}

// The catalogue of weapons marks every comparison of its sort in the log, the kit's sort of its children too.
TEST_F(GridTest, TheWeaponCatalogueMarksEachComparison) {
    // Static so that the watcher can count without capturing anything. It is set to 0 separately
    // because a static keeps its value if the test runs again in the same process.
    static int s_marks = 0;
    s_marks = 0;
    Logger::setQuietWatcher([](Logger::Level, std::string_view line) {
        // Matches the whole line, so other log output during the pass is not counted.
        if (line == "+++++++++++customSort++++++++++")
            ++s_marks;
    });
    Obj<UnlockWeaponGrid> weapons = MakeGrid<UnlockWeaponGrid>();
    for (const char* id : {"3", "1", "2"}) {
        Obj<GameObject> go = GameObject::Create(System::String::FromUTF8(id));
        go->transform()->SetParent(weapons->transform(), false);
        go->AddComponent<UnlockProbe>()->row.Id = std::string(id);
    }
    // The first pass compares 3 with 1, then 3 with 2, swapping both times. The second compares 1
    // with 2 and 2 with 3 and ends the sort. A sort that shortened its second pass would leave
    // only three marks.
    weapons->Reposition();
    // Taken out before the checks, so that comparisons in later tests do not reach this counter.
    Logger::setQuietWatcher(nullptr);
    EXPECT_EQ(LaidOutNames(weapons), (std::vector<std::string>{"1", "2", "3"}));
    // The exchange sort of 3, 1, 2: a pass of two comparisons that swaps twice, then a pass of two that swaps none.
    EXPECT_EQ(s_marks, 4);
}

} // namespace ModelDisplayTests
