// The status panels' raised rarity: a preview raises it only when it is given and changes the rarity; the rarity
// shown then is the sum, kept in range at the ends of 64 bits. On both panels the current stars' linked fade runs
// exactly while the rarity rises, and a refill without a rise leaves the stars whole.

#include "game/custom/UI_BikeStatus.h"
#include "game/custom/UI_WeaponStatus.h"
#include "game/data/model/BikeRows.h"
#include "game/menu/widgets/LinkedWidgets.h"
#include "game/network/CallResponses.h"
#include "game/uikit/TweenAlpha.h"
#include "game/uikit/UISprite.h"
#include "tests/game/menu/grids/GridTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>

using Tovrin1::Network::PreWeaponValue;

namespace {

TEST(WeaponStatusRarityTest, APreviewRaisesTheRarityOnlyWithARarityChange) {
    struct Row {
        const char* name;
        int64_t rarity;
        bool given;
        int64_t change;
        bool raised;
        int64_t shown;
    };
    const Row rows[] = {
        {"no preview", 3, false, 0, false, 3},
        {"a preview that keeps the rarity", 3, true, 0, false, 3},
        {"a preview one rarity up", 3, true, 1, true, 4},
        {"a preview two up from the lowest", 1, true, 2, true, 3},
        {"a lowered rarity still counts as a change", 4, true, -1, true, 3},
        {"a sum past 64 bits stops at the top", INT64_MAX - 1, true, 5, true, INT64_MAX},
        {"a sum below 64 bits stops at the bottom", INT64_MIN + 1, true, -5, true, INT64_MIN},
    };
    for (const Row& r : rows) {
        PreWeaponValue add;
        add.Rarity = r.change;
        const UI_WeaponStatus::RarityRise got = UI_WeaponStatus::RarityRiseOf(r.rarity, r.given ? &add : nullptr);
        EXPECT_EQ(got.raised, r.raised) << r.name;
        EXPECT_EQ(got.rarity, r.shown) << r.name;
    }
}

} // namespace

namespace ModelDisplayTests {

class StatusRarityFadeTest : public GridTest {
protected:
    // The panel's icon, the one reference a fill needs, already showing the item's icon (so no download starts).
    static Obj<GameObject> IconObject() {
        Obj<GameObject> icon = GameObject::Create(System::String("Icon"));
        icon->AddComponent<UISprite>()->set_spriteName(System::String("ic1"));
        return icon;
    }
};

TEST_F(StatusRarityFadeTest, TheStarsFadeExactlyWhileTheRarityRises) {
    struct Panel {
        const char* name;
        // Makes the panel with `stars` as its current rarity; fills it with the given rarity change (none for 0).
        std::function<std::function<void(int64_t)>(const Obj<UISprite>& stars)> make;
    };
    const Panel panels[] = {
        {"bike",
         [](const Obj<UISprite>& stars) {
             Obj<UI_BikeStatus> p = GameObject::Create(System::String("UI_BikeStatus"))->AddComponent<UI_BikeStatus>();
             p->rarity = stars;
             p->icon = IconObject();
             return std::function<void(int64_t)>([p](int64_t change) {
                 Tovrin1::Model::Bike bike;
                 bike.Rarity = GameEnum::Rarity(3);
                 bike.set_AssetName(std::string("ic1"));
                 Tovrin1::Network::PreBikeValue add;
                 add.Rarity = change;
                 p->setData(bike, change != 0 ? &add : nullptr, false, UI_BikeStatus::DefaultTab::BaseStatus, 0);
             });
         }},
        {"weapon",
         [](const Obj<UISprite>& stars) {
             Obj<UI_WeaponStatus> p =
                 GameObject::Create(System::String("UI_WeaponStatus"))->AddComponent<UI_WeaponStatus>();
             p->rarity = stars;
             p->icon = IconObject();
             return std::function<void(int64_t)>([p](int64_t change) {
                 Weapon weapon = MakeWeapon("w1", [](Weapon& w) {
                     w.Rarity = GameEnum::Rarity(3);
                     w.AssetBundleName = std::string("ic1");
                 });
                 Tovrin1::Network::PreWeaponValue add;
                 add.Rarity = change;
                 p->setData(weapon, change != 0 ? &add : nullptr, false, UI_WeaponStatus::DefaultTab::BaseStatus, 0);
             });
         }},
    };
    for (const Panel& panel : panels) {
        SCOPED_TRACE(panel.name);
        Obj<GameObject> starsObject = GameObject::Create(System::String("Rarity"));
        Obj<UISprite> stars = starsObject->AddComponent<UISprite>();
        Obj<LinkedTweenAlpha_Child> fade = starsObject->AddComponent<LinkedTweenAlpha_Child>();
        Obj<GameObject> fadeChild = GameObject::Create(System::String("Fade"));
        fadeChild->transform()->SetParent(starsObject->transform(), false);
        fadeChild->AddComponent<UISprite>();
        const std::function<void(int64_t)> fill = panel.make(stars);

        fill(0);
        EXPECT_FALSE(fade->enabled()) << "no rise: the stars do not fade";
        fill(1);
        EXPECT_TRUE(fade->enabled());
        ASSERT_NE(fade->tweenAlpha, nullptr) << "the fade follows a tween of the Fade child";
        EXPECT_TRUE(fade->tweenAlpha->enabled());
        for (int i = 0; i < 20; ++i)
            Step();
        EXPECT_LT(stars->alpha(), 1.0f) << "the stars follow the tween while it runs";
        fill(0);
        EXPECT_FALSE(fade->enabled());
        EXPECT_FALSE(fade->tweenAlpha->enabled());
        EXPECT_FLOAT_EQ(stars->alpha(), 1.0f) << "a refill without a rise leaves the stars whole";
    }
}

} // namespace ModelDisplayTests
