// The evolution presentations' three positions: the item before, the ticket in place of the spent item when one
// paid, the item after; a missing row leaves its position empty. The weapon form's models go into the mounts of
// their holders one after another, and its content stays hidden until the last is in place and a frame has passed.

#include "game/custom/DirectionEvolutionBike.h"

#include "engine/script/api/Transform.h"
#include "game/data/session/gv.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/uikit/UISprite.h"
#include "tests/game/gui3d/model/ModelDisplayFixture.h"

#include <gtest/gtest.h>

namespace {

using Tovrin1::Custom::EvolutionIcon;
using Tovrin1::Custom::EvolutionIconsOf;

template <class Row> Row RowOf(const char* asset, GameEnum::Rarity rarity) {
    Row r;
    r.set_AssetName(NString(asset));
    r.Rarity = rarity;
    return r;
}

TEST(DirectionEvolutionTest, TheTicketTakesTheSpentItemsPlaceAndMissingRowsShowNothing) {
    const auto before = RowOf<Tovrin1::Model::Bike>("iBike1", GameEnum::Rarity::R);
    const auto twin = RowOf<Tovrin1::Model::Bike>("iBike2", GameEnum::Rarity::N);
    const auto after = RowOf<Tovrin1::Model::Bike>("iBike3", GameEnum::Rarity::Rp);
    Tovrin1::Model::Item ticket;
    ticket.set_AssetName(NString("iTicket"));
    ticket.Rarity = GameEnum::Rarity::Sr;
    const EvolutionIcon b{NString("iBike1"), GameEnum::Rarity::R}, t{NString("iBike2"), GameEnum::Rarity::N},
        a{NString("iBike3"), GameEnum::Rarity::Rp}, k{NString("iTicket"), GameEnum::Rarity::Sr}, none{};
    EXPECT_EQ(EvolutionIconsOf(&before, &twin, nullptr, &after), (std::array{b, t, a}));
    EXPECT_EQ(EvolutionIconsOf(&before, &before, &ticket, &after), (std::array{b, k, a}));
    EXPECT_EQ(EvolutionIconsOf<Tovrin1::Model::Bike>(nullptr, nullptr, nullptr, &after), (std::array{none, none, a}));
    const auto orbium = RowOf<Tovrin1::Model::Orbium>("iOrbium1", GameEnum::Rarity::Ssr);
    EXPECT_EQ(EvolutionIconsOf<Tovrin1::Model::Orbium>(&orbium, nullptr, &ticket, nullptr)[1], k);
}

class DirectionEvolutionWeaponTest : public ModelDisplayTests::ModelDisplayTest {
protected:
    using GameObject = TavroEngine::GameObject;
    Obj<GameObject> Child(const Obj<GameObject>& parent, const char16_t* name) {
        Obj<GameObject> go = GameObject::Create(System::String(name));
        go->transform()->set_parent(parent->transform());
        return go;
    }
    // A holder whose first child is the mount, whose first child is the placeholder.
    Obj<GameObject> Holder(const Obj<GameObject>& content, const char16_t* name) {
        const Obj<GameObject> holder = Child(content, name);
        Child(Child(holder, u"Mount"), u"placeholder");
        return holder;
    }
    // The holder keeps its mount as its only child; the mount holds the model of `name` alone.
    static void ExpectInMount(const Obj<GameObject>& holder, const std::string& name) {
        const Obj<TavroEngine::Transform> h = holder->transform();
        ASSERT_EQ(h->childCount(), 1);
        const Obj<TavroEngine::Transform> mount = h->GetChild(0);
        EXPECT_EQ(mount->gameObject()->name().ToUTF8(), "Mount");
        ASSERT_EQ(mount->childCount(), 1);
        EXPECT_EQ(mount->GetChild(0)->gameObject()->name().ToUTF8().rfind(name, 0), 0u);
    }
    // The presentation as its prefab has it: the content under the root's first child.
    Obj<DirectionEvolutionWeapon> Make() {
        root = GameObject::Create(System::String(u"DirectionEvolutionWeapon"));
        content = Child(root, u"Content");
        const Obj<DirectionEvolutionWeapon> d = root->AddComponent<DirectionEvolutionWeapon>();
        d->baseWeaponParent = Holder(content, u"Base");
        d->addWeaponParent = Holder(content, u"Add");
        d->evolveWeaponParent = Holder(content, u"Evolve");
        d->ticketParent = Child(content, u"Ticket");
        d->ticketIconBg = Child(d->ticketParent, u"IconBg")->AddComponent<UISprite>();
        return d;
    }
    static Tovrin1::Model::Weapon WeaponOf(const char* id) {
        Tovrin1::Model::Weapon w;
        w.WeaponId = std::string(id);
        return w;
    }
    Obj<GameObject> root, content;
};

TEST_F(DirectionEvolutionWeaponTest, TheContentShowsOneFrameAfterTheThirdModelAndEachModelSitsInItsMount) {
    gv::Create();
    for (int id : {2, 3, 4})
        Deliver(Tovrin1::GM::eWeapon(id)); // every bundle is there already: each model still waits a frame
    const Obj<DirectionEvolutionWeapon> d = Make();
    EXPECT_FALSE(content->activeSelf()) << "hidden from instantiation";
    const auto base = WeaponOf("2"), added = WeaponOf("3"), raised = WeaponOf("4");
    d->setData(&base, &added, nullptr, &raised);
    Step(3);
    EXPECT_FALSE(content->activeSelf()) << "the third model is placed in this frame";
    EXPECT_FALSE(d->ticketParent->activeSelf());
    ExpectInMount(d->baseWeaponParent, "w001002");
    ExpectInMount(d->addWeaponParent, "w001003");
    ExpectInMount(d->evolveWeaponParent, "w001004");
    Step();
    EXPECT_TRUE(content->activeSelf());
    gv::Destroy();
}

TEST_F(DirectionEvolutionWeaponTest, ATicketTakesTheSpentWeaponsPlaceAsAnIconAndAFrame) {
    gv::Create();
    for (int id : {2, 4})
        Deliver(Tovrin1::GM::eWeapon(id));
    const Obj<DirectionEvolutionWeapon> d = Make();
    const auto base = WeaponOf("2"), raised = WeaponOf("4");
    Tovrin1::Model::Item ticket;
    ticket.Rarity = GameEnum::Rarity::Sr;
    ticket.IconBackground = GameEnum::IconBackground(2);
    d->setData(&base, nullptr, &ticket, &raised);
    EXPECT_TRUE(d->addWeaponParent->activeSelf()) << "the spent weapon's holder goes once the base model is placed";
    Step(); // the base model; the ticket's icon
    EXPECT_FALSE(d->addWeaponParent->activeSelf());
    EXPECT_TRUE(d->ticketParent->activeSelf());
    EXPECT_EQ(d->ticketIconBg->spriteName(),
              MenuHelper::getIconBgSpriteName(GameEnum::Item::Consume, ticket.Rarity, ticket.IconBackground));
    Step(2); // the icon's frame; the result model
    EXPECT_FALSE(content->activeSelf());
    ExpectInMount(d->evolveWeaponParent, "w001004");
    Step();
    EXPECT_TRUE(content->activeSelf());
    gv::Destroy();
}

} // namespace
