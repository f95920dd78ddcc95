// The older weapon screens' view rules that need no screen: the weapon list's sort keys (the name key folds by 16),
// the list area's edges, the windows' value texts, the strengthen refusal text, the orbium lists' order and
// filters, and the sort window's element conversions.

#include <gtest/gtest.h>

#include "game/custom/legacy/cWeaponSequences.h"
#include "game/custom/legacy/cWeaponViews.h"
#include "game/custom/legacy/cRecipeViews.h"

#include <string>

using namespace Tovrin1::Custom;
using Tovrin1::GM::cIngredientBox;
using Tovrin1::GM::cWeapon;
using Tovrin1::GM::eWeaponRecipe;
using Tovrin1::Model::eIngredient;

TEST(WeaponViews, NameKeyFoldsTheFirstFourBytesBySixteen) {
    const struct {
        std::string name;
        int64_t key;
    } rows[] = {
        {"\xE6\x94\xBB\xE6\x92\x83", 983190}, // ((230 x 16 + 148) x 16 + 187) x 16 + 230
        {"w001001", ((119 * 16 + 48) * 16 + 48) * 16 + 49},
        {"w001", ((119 * 16 + 48) * 16 + 48) * 16 + 49}, // only four bytes count
        {"ab", (97 * 16 + 98) * 256},                    // a short name is padded with zero bytes
        {"", 0},
    };
    for (const auto& r : rows)
        EXPECT_EQ(WeaponNameKey(r.name), r.key) << r.name;
    // Neighbouring bytes overlap: a later first byte does not always win.
    EXPECT_GT(WeaponNameKey("a\xFF\xFF\xFF"), WeaponNameKey("b\x00\x00\x00"));
}

TEST(WeaponViews, SortKeysByTab) {
    cWeapon w;
    w.initialize(7, 42);
    using S = cWeaponList::eSortType;
    EXPECT_EQ(cWeaponList::SortKey(w, S::Rarity), w.getRarity());
    EXPECT_EQ(cWeaponList::SortKey(w, S::Atk), w.getAttack());
    EXPECT_EQ(cWeaponList::SortKey(w, S::Name), WeaponNameKey("w001007"));
    EXPECT_EQ(cWeaponList::SortKey(w, S::Date), 42);
    EXPECT_EQ(std::string(cWeaponList::TAB_TEXTS[3]), "入手順");
}

TEST(WeaponViews, ListAreaCountsAllFourEdges) {
    const TavroEngine::Rect area(300, 128, 400, 448);
    const struct {
        float x, y;
        bool in;
    } rows[] = {{300, 128, true},     {700, 576, true},     {500, 576, true}, {500, 577, false},
                {299.5f, 200, false}, {700.5f, 200, false}, {500, 127, false}};
    for (const auto& r : rows)
        EXPECT_EQ(InListArea(area, r.x, r.y), r.in) << r.x << "," << r.y;
}

TEST(WeaponViews, SpeedTextHasOneDecimalAndPercent) {
    EXPECT_EQ(SpeedText(1.25f), "125.0%");
    EXPECT_EQ(SpeedText(1.0f), "100.0%");
    EXPECT_EQ(SpeedText(0.333f), "33.3%");
}

TEST(WeaponViews, ReinforceRefusalText) {
    const std::string heading = "武器が強化できません！\n\n＜理由＞\n";
    const struct {
        int32_t error;
        std::string text;
    } rows[] = {
        {2, "これ以上強化できません\n"},
        {2 | 4 | 8, "これ以上強化できません\n"}, // the top level alone, whatever else is short
        {8 | 4, heading + "・コルが足りません\n・素材が足りません\n"},
        {4, heading + "・素材が足りません\n"},
        {8, heading + "・コルが足りません\n"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(ReinforceErrorText(r.error), r.text) << r.error;
}

TEST(WeaponViews, ValueTextsOfTheWindows) {
    // The detail window's grade and speed: "―" below half a percent; the attack: "―" below 1.
    for (const auto& [ratio, text] : {std::pair{0.004f, "―"}, std::pair{0.005f, "+0.5%"}, std::pair{0.05f, "+5.0%"},
                                      std::pair{0.0f, "―"}})
        EXPECT_EQ(GradeText(ratio), text) << ratio;
    EXPECT_EQ(AttackPlusText(0), "―");
    EXPECT_EQ(AttackPlusText(12), "+12");
    // The pit ratio drops the fraction; none for 0.
    EXPECT_EQ(RatioText(0.155f), "15%");
    EXPECT_EQ(RatioText(0), "");
    // The money lines are red only when the cost is above the money (64-bit).
    EXPECT_EQ(cExpenseView::Prefix(1000, 999), "[c赤]");
    EXPECT_EQ(cExpenseView::Prefix(1000, 1000), "");
    EXPECT_EQ(cExpenseView::Prefix(int64_t(1) << 40, (int64_t(1) << 40) - 1), "[c赤]");
    EXPECT_EQ(cRecipeView::HeldText(2, 3), "[c赤]2");
    EXPECT_EQ(cRecipeView::HeldText(3, 3), "3");
    EXPECT_FLOAT_EQ(cRecipeView::RowY(2), 194.7f);
    EXPECT_EQ(SpeedText(0.125f), "12.5%");
    EXPECT_EQ(SpeedText(1.0f), "100.0%");
}

TEST(WeaponViews, OrbiumOrderBySortTypeAndElementWord) {
    using Tovrin1::GM::cOrbium;
    const auto orb = [](int32_t element, int32_t rarity, int64_t level, bool favourite) {
        cOrbium o;
        o.initialize(rarity, 1); // rarity 1 + (id - 1) % 5
        o.setElement(element);
        o.setCost(int32_t(level));
        o.setFlag(Tovrin1::GM::eOrbiumFlag::Favorite, favourite);
        return o;
    };
    const cOrbium fire = orb(1, 1, 1, false), water = orb(4, 3, 2, true);
    const int32_t fireBit = 1 << int32_t(eFilterElement::Fire);
    const struct {
        const cOrbium *o1, *o2;
        eSortType type;
        int32_t flag;
        bool front;
    } rows[] = {
        {&water, &fire, eSortType::Date, fireBit, true},  // a set-bit element comes ahead first
        {&fire, &water, eSortType::Date, fireBit, false},
        {&water, &fire, eSortType::Date, 0, false},       // Date never reorders
        {&water, &fire, eSortType::Element, 0, true},     // ascending element
        {&fire, &water, eSortType::Rarity, 0, true},      // descending rarity
        {&fire, &water, eSortType::Favorite, 0, true},    // favourites first
        {&water, &fire, eSortType::Favorite, 0, false},
        {&fire, &water, eSortType::Cost, 0, true},
        {&fire, &water, eSortType::Max, 0, false},
    };
    for (const auto& r : rows)
        EXPECT_EQ(OrbiumMoreFront(r.o1, r.o2, r.type, r.flag), r.front) << int32_t(r.type) << " " << r.flag;
}

TEST(WeaponViews, ListFiltersByOrbiumFlags) {
    using Tovrin1::GM::eOrbiumFlag;
    Tovrin1::GM::cOrbium plain, equipped, material;
    equipped.setFlag(eOrbiumFlag::Equip, true);
    material.setFlag(eOrbiumFlag::JustAsSynthesisIngredient, true);
    const struct {
        const Tovrin1::GM::cOrbium* o;
        eOrbiumFilter filter;
        bool listed;
    } rows[] = {
        {&plain, eOrbiumFilter::AsSynthesisBase, true},    {&material, eOrbiumFilter::AsSynthesisBase, false},
        {&equipped, eOrbiumFilter::NotEquip, false},       {&material, eOrbiumFilter::NotEquip, true},
        {&equipped, eOrbiumFilter::Equip, true},           {&plain, eOrbiumFilter::Equip, false},
        {&plain, eOrbiumFilter::All, true},                {nullptr, eOrbiumFilter::All, false},
        {&plain, eOrbiumFilter(9), false},
    };
    for (const auto& r : rows)
        EXPECT_EQ(cOrbiumListOld::checkFilter(r.o, r.filter), r.listed) << int32_t(r.filter);
    // The synthesis materials' list lists by the flag alone, whatever its filter holds.
    for (const eIngredientFilter f : {eIngredientFilter::All, eIngredientFilter::NotEquip, eIngredientFilter::Equip}) {
        EXPECT_TRUE(cIngredientListOld::checkFilter(&material, f));
        EXPECT_FALSE(cIngredientListOld::checkFilter(&plain, f));
    }
}

TEST(WeaponViews, SortWindowElementConversionsByName) {
    using GameEnum::Element;
    EXPECT_EQ(cOrbiumSortWindow::eElement2eFilterElement(Element::Freeze), eFilterElement::Freeze);
    EXPECT_EQ(cOrbiumSortWindow::eElement2eFilterElement(Element::None), eFilterElement::None);
    for (int32_t e = 0; e < 10; ++e)
        EXPECT_EQ(cOrbiumSortWindow::eFilterElement2eElement(cOrbiumSortWindow::eElement2eFilterElement(Element(e))),
                  Element(e));
    EXPECT_TRUE(cOrbiumSortWindow::checkElementFilter(1 << 9, Element::None));
    EXPECT_TRUE(cOrbiumSortWindow::checkElementFilter(1 << 1, Element::Freeze));
    EXPECT_FALSE(cOrbiumSortWindow::checkElementFilter(1 << 3, Element::Freeze));
}
