// The weapon presentations' shared parts: the creation's material slots by recipe and prefab, and the weapon model
// that replaces the holder's placeholder once its bundle is registered (the first model for an id outside 1 to 63,
// no wait when the assets are built in, a presentation destroyed while it waits).

#include "game/custom/WeaponPresentation.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Transform.h"
#include "game/custom/DirectionCreateWeapon.h"
#include "game/custom/DirectionStrengthenWeapon.h"
#include "game/data/session/gv.h"
#include "game/duel/mbSePlayerByAnimation.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/sys/AssetBundleHelper.h"
#include "game/sys/Layers.h"
#include "game/sys/cDebugSetting.h"
#include "game/uikit/UIAtlas.h"
#include "game/uikit/UISprite.h"
#include "tests/game/gui3d/model/ModelDisplayFixture.h"
#include "tests/game/menu/grids/GridTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TavroEngine::GameObject;
using Tovrin1::Custom::CreationPresentationSlots;
using Tovrin1::Custom::CreationSlots;
using Tovrin1::Custom::SlotLook;

TEST(WeaponPresentationSlotsTest, SlotsFollowTheRecipeUntilTheFirstSlotThePrefabLacks) {
    // Kept means the slot is neither shown nor hidden; it stays as it was.
    constexpr SlotLook S = SlotLook::Shown, H = SlotLook::Hidden, K = SlotLook::Kept;
    struct Row {
        const char* what;
        std::vector<std::string> ids;
        std::vector<bool> assigned;
        CreationSlots expected;
    };
    // The flag beside the looks tells whether the weapon model is still to be loaded. With ids
    // 301, 302, 303 and the middle slot unassigned, slot 0 is shown, the filling stops at slot 1,
    // and slot 2 stays untouched although it is assigned; the flag turns false. An id beyond the
    // last slot is dropped without that effect.
    const Row rows[] = {
        {"fewer materials than slots", {"301", "302"}, {true, true, true, true}, {{S, S, H, H}, true}},
        {"an empty id hides its slot only", {"301", "", "303"}, {true, true, true}, {{S, H, S}, true}},
        {"more materials than slots", {"301", "302", "303"}, {true, true}, {{S, S}, true}},
        {"no materials", {}, {true, true}, {{H, H}, true}},
        {"an unassigned slot ends the filling and the model",
         {"301", "302", "303"},
         {true, false, true},
         {{S, K, K}, false}},
        {"no slots", {"301"}, {}, {{}, true}},
    };
    for (const Row& r : rows)
        EXPECT_EQ(CreationPresentationSlots(r.ids, r.assigned), r.expected) << r.what;
}

// The presentations hang a loaded model under a holder, so the tests share one way to build the
// holder and one check of the result. Holder must run before the load starts, since the
// placeholder it adds is what the load replaces.
class WeaponPresentationTest : public ModelDisplayTests::ModelDisplayTest {
protected:
    // A holder with its placeholder under a presentation root.
    Obj<GameObject> Holder(const Obj<GameObject>& root) {
        Obj<GameObject> holder = GameObject::Create(System::String(u"Weapon"));
        holder->transform()->set_parent(root->transform());
        // The holder stands off the origin so that a model left at the world origin would have the
        // local position (-3, -4, -5) and fail the check in ExpectPlaced.
        holder->transform()->set_localPosition(TavroEngine::Vector3(3, 4, 5));
        placeholder = GameObject::Create(System::String(u"placeholder"));
        placeholder->transform()->set_parent(holder->transform());
        return holder;
    }
    // The holder's only child is a model of `name`, at its origin, unturned, at unit scale, in the model layer.
    void ExpectPlaced(const Obj<GameObject>& holder, const std::string& name) {
        const Obj<TavroEngine::Transform> t = holder->transform();
        // One child means both that the placeholder is gone and that the model was made once. A
        // failure here returns from this helper only, before GetChild could reach for a missing
        // child; the calling test runs on.
        ASSERT_EQ(t->childCount(), 1);
        const Obj<GameObject> model = t->GetChild(0)->gameObject();
        // rfind with start 0 is a prefix test: the instance's name may carry an ending such as
        // (Clone) after the model's name.
        EXPECT_EQ(model->name().ToUTF8().rfind(name, 0), 0u) << model->name().ToUTF8();
        EXPECT_EQ(model->transform()->localPosition(), TavroEngine::Vector3(0, 0, 0));
        EXPECT_EQ(model->transform()->localScale(), TavroEngine::Vector3(1, 1, 1));
        const TavroEngine::Quaternion q = model->transform()->localRotation();
        EXPECT_EQ((std::vector<float>{q.x, q.y, q.z, q.w}), (std::vector<float>{0, 0, 0, 1}));
        EXPECT_EQ(model->layer(), int32_t(Tovrin1::Sys::eLayer::mdl_enemy));
    }
    Obj<GameObject> placeholder;
};

TEST_F(WeaponPresentationTest, TheCreationShowsItsMaterialsAndReplacesThePlaceholderOnceTheBundleIsThere) {
    // SetData takes the outcome from this shared instance, so it must exist and hold the great
    // success before the call; it is destroyed at the end so the outcome does not reach another
    // test.
    gv::Create();
    gv::Instance()->IsGreatSuccess = true;
    const Obj<GameObject> root = GameObject::Create(System::String(u"DirectionCreateWeapon"));
    const Obj<DirectionCreateWeapon> d = root->AddComponent<DirectionCreateWeapon>();
    auto child = [&](const char16_t* name) {
        Obj<GameObject> go = GameObject::Create(System::String(name));
        go->transform()->set_parent(root->transform());
        return go;
    };
    const Obj<GameObject> plain = child(u"Plain"), great = child(u"Great");
    // Both variants start in the opposite of the expected state, so SetData has to switch each
    // one. The null beside the plain variant must be passed over.
    great->SetActive(false);
    d->success = MakeRef<System::Array<Obj<GameObject>>>(std::initializer_list<Obj<GameObject>>{plain, nullptr});
    d->greatSuccess = MakeRef<System::Array<Obj<GameObject>>>(std::initializer_list<Obj<GameObject>>{great});
    d->materialIcons = MakeRef<System::Array<Obj<GameObject>>>(
        std::initializer_list<Obj<GameObject>>{child(u"Slot0"), child(u"Slot1"), child(u"Slot2")});
    // Icons for the first slot only: the others still get their frames.
    d->materialIconImages =
        MakeRef<System::Array<Obj<GameObject>>>(std::initializer_list<Obj<GameObject>>{child(u"Icon0")});
    d->createWeaponParent = Holder(root);
    Tovrin1::Model::UnlockWeapon recipe;
    recipe.WeaponId = std::string("63");
    recipe.Materials[0].MaterialId = std::string("301");
    // The asset name is the key under which the atlas is put in the cache below; with both equal
    // the icon needs no load. The cache outlives the test, which is why the entry is erased at the
    // end.
    recipe.Materials[0].set_AssetName(std::string("iMaterial301"));
    // The icon is there already (no download).
    AssetBundleHelper::AtlasCaches()["iMaterial301"] =
        GameObject::Create(System::String(u"Icons"))->AddComponent<UIAtlas>();
    // An empty id hides slot 1 without ending the filling: slot 2 is still shown for 303, though
    // it has no icon object.
    recipe.Materials[1].MaterialId = std::string("");
    recipe.Materials[2].MaterialId = std::string("303");
    d->SetData(recipe);
    EXPECT_FALSE(plain->activeSelf());
    EXPECT_TRUE(great->activeSelf());
    EXPECT_TRUE((*d->materialIcons)[0]->activeSelf());
    EXPECT_FALSE((*d->materialIcons)[1]->activeSelf());
    EXPECT_TRUE((*d->materialIcons)[2]->activeSelf());

    Step(3); // the bundle not there yet: the placeholder stays
    ASSERT_EQ(d->createWeaponParent->transform()->childCount(), 1);
    EXPECT_EQ(d->createWeaponParent->transform()->GetChild(0)->gameObject(), placeholder);
    // 63 is the last id with a model of its own, and it forms the tail of the name: w001063. The
    // frames after the delivery let the wait notice the bundle and the placeholder go.
    Deliver(Tovrin1::GM::eWeapon(63));
    Step(2);
    ExpectPlaced(d->createWeaponParent, "w001063");
    AssetBundleHelper::AtlasCaches().erase("iMaterial301");
    gv::Destroy();
}

TEST_F(WeaponPresentationTest, TheStrengtheningOrdersTheSpentKindsFewestFirstAndPutsTheTicketAfterThem) {
    const Obj<GameObject> root = GameObject::Create(System::String(u"DirectionStrengthenWeapon"));
    const Obj<DirectionStrengthenWeapon> d = root->AddComponent<DirectionStrengthenWeapon>();
    std::vector<Obj<GameObject>> slots;
    std::vector<Obj<UISprite>> bgs;
    for (int i = 0; i < 4; ++i) {
        slots.push_back(GameObject::Create(System::String(u"Slot")));
        bgs.push_back(GameObject::Create(System::String(u"IconBg"))->AddComponent<UISprite>());
    }
    d->materialIcons = MakeRef<System::Array<Obj<GameObject>>>(4);
    d->materialIconBgs = MakeRef<System::Array<Obj<UISprite>>>(4);
    for (int32_t i = 0; i < 4; ++i) {
        (*d->materialIcons)[i] = slots[size_t(i)];
        (*d->materialIconBgs)[i] = bgs[size_t(i)];
    }
    d->createWeaponParent = Holder(root);
    // Four kinds for the three slots a ticket of another kind leaves.
    std::vector<Tovrin1::Model::Item> spent(4);
    const int64_t counts[] = {5, 2, 9, 1};
    for (size_t i = 0; i < spent.size(); ++i) {
        spent[i].Count = counts[i];
        spent[i].IconBackground = GameEnum::IconBackground(1);
    }
    Tovrin1::Model::Item ticket;
    ticket.TicketType = GameEnum::MaterialType::StrengthenMaterialTicket;
    ticket.IconBackground = GameEnum::IconBackground(3);
    // One of the four slots goes to the ticket, so only three kinds fit: sorted by count, 1, 2 and
    // 5 are shown and 9 is left out. setData returns the slots used, 3 materials + 1 ticket = 4.
    EXPECT_EQ(d->setData(nullptr, spent, &ticket), 4);
    std::vector<int64_t> order;
    for (const Tovrin1::Model::Item& item : spent)
        order.push_back(item.Count);
    EXPECT_EQ(order, (std::vector<int64_t>{1, 2, 5, 9})) << "the caller's list is left in the order shown";
    for (const Obj<GameObject>& slot : slots)
        EXPECT_TRUE(slot->activeSelf());
    const System::String material =
        MenuHelper::getIconBgSpriteName(GameEnum::Item::Consume, GameEnum::Rarity::None, GameEnum::IconBackground(1));
    EXPECT_EQ(bgs[2]->spriteName(), material);
    EXPECT_EQ(bgs[3]->spriteName(), MenuHelper::getIconBgSpriteName(GameEnum::Item::Consume, GameEnum::Rarity::None,
                                                                    GameEnum::IconBackground(3)))
        << "the ticket follows the last material";

    // Two kinds in four slots keep their order and leave the last two slots hidden.
    std::vector<Tovrin1::Model::Item> two(2);
    two[0].Count = 7;
    two[1].Count = 3;
    // Kinds that fit are not sorted, so 7 stays before 3. The call above left all four slots
    // shown, so this one has to hide the last two itself.
    EXPECT_EQ(d->setData(nullptr, two, nullptr), 2);
    EXPECT_EQ((std::vector<int64_t>{two[0].Count, two[1].Count}), (std::vector<int64_t>{7, 3}));
    EXPECT_FALSE(slots[2]->activeSelf());
    EXPECT_FALSE(slots[3]->activeSelf());
}

TEST_F(WeaponPresentationTest, IdsOutsideTheModelsShowTheFirstModel) {
    Deliver(Tovrin1::GM::eWeapon(1));
    // 64 lies above the range, 0 and -3 below it, and the other two are not numbers. Each ends at
    // model 1, whose bundle is delivered once before the loop and serves every pass.
    for (const char* id : {"64", "0", "", "sabre", "-3"}) {
        SCOPED_TRACE(id);
        const Obj<GameObject> root = GameObject::Create(System::String(u"DirectionStrengthenWeapon"));
        const Obj<DirectionStrengthenWeapon> d = root->AddComponent<DirectionStrengthenWeapon>();
        const Obj<GameObject> holder = Holder(root);
        d->StartCoroutine(d->loadModel(holder, id));
        Step(2);
        ExpectPlaced(holder, "w001001");
    }
}

TEST_F(WeaponPresentationTest, BuiltInAssetsAreLoadedInTheFirstStepAndARegisteredBundleStillWaitsOneFrame) {
    Deliver(Tovrin1::GM::eWeapon(5));
    const Obj<GameObject> root = GameObject::Create(System::String(u"Presentation"));
    {
        const Obj<GameObject> holder = Holder(root);
        // The routine is stepped by hand rather than started on a component, which makes the
        // waiting visible: MoveNext returns true when it has yielded and false once it has run to
        // its end.
        IEnumerator load = Tovrin1::Custom::LoadPresentationWeaponModel(holder, "5");
        EXPECT_TRUE(load.MoveNext()) << "a registered bundle is tested after one frame";
        EXPECT_EQ(holder->transform()->GetChild(0)->gameObject(), placeholder);
        EXPECT_FALSE(load.MoveNext());
        Step(); // the placeholder goes at the end of the frame
        ExpectPlaced(holder, "w001005");
    }
    Tovrin1_Debug::cDebugSetting::set_assetBundleFrom(Tovrin1_Debug::eAssetBundleFrom::INCLUSION);
    const Obj<GameObject> holder = Holder(root);
    IEnumerator load = Tovrin1::Custom::LoadPresentationWeaponModel(holder, "5");
    EXPECT_FALSE(load.MoveNext()) << "built in: no wait";
    Step();
    ExpectPlaced(holder, "w001005");
}

TEST_F(WeaponPresentationTest, APresentationDestroyedWhileTheBundleComesEndsTheWait) {
    const Obj<GameObject> root = GameObject::Create(System::String(u"DirectionCreateWeapon"));
    const Obj<DirectionCreateWeapon> d = root->AddComponent<DirectionCreateWeapon>();
    const Obj<GameObject> holder = Holder(root);
    d->StartCoroutine(d->loadModel(holder, "7"));
    Step(2);
    // The order matters: the routine is waiting by now, Destroy takes effect once the frame runs,
    // and the bundle arrives after that. A wait still alive would then go on and create the model.
    TavroEngine::Object::Destroy(root);
    Step();
    Deliver(Tovrin1::GM::eWeapon(7));
    Step(2);
    EXPECT_EQ(root, nullptr);
    EXPECT_EQ(GameObject::Find(System::String(u"w001007(Clone)")), nullptr) << "no model made for a presentation gone";
}

class StrengthenSoundsTest : public ModelDisplayTests::GridTest {};

TEST_F(StrengthenSoundsTest, OnlyTheShownVariantsSoundPlayersStart) {
    for (const bool great : {true, false}) {
        SCOPED_TRACE(great ? "great success" : "plain success");
        gv::Create();
        gv::Instance()->IsGreatSuccess = great;
        const Obj<GameObject> prefab = GameObject::Create(System::String(u"DirectionStrengthenWeapon"));
        const Obj<DirectionStrengthenWeapon> d = prefab->AddComponent<DirectionStrengthenWeapon>();
        auto child = [&](const Obj<GameObject>& parent, const char16_t* name) {
            Obj<GameObject> go = GameObject::Create(System::String(name));
            go->transform()->set_parent(parent->transform());
            return go;
        };
        // Both variants are active in the prefab, so the choice between them has to be made before
        // the sound players start; otherwise the hidden variant's player would start too.
        const Obj<GameObject> plain = child(prefab, u"Plain"), grand = child(prefab, u"Great");
        child(plain, u"PlainSound")->AddComponent<Tovrin1::Duel::mbSePlayerByAnimation>();
        child(grand, u"GreatSound")->AddComponent<Tovrin1::Duel::mbSePlayerByAnimation>();
        // This player belongs to neither variant, so it has to start in both passes.
        child(prefab, u"Always")->AddComponent<Tovrin1::Duel::mbSePlayerByAnimation>();
        d->success = MakeRef<System::Array<Obj<GameObject>>>(std::initializer_list<Obj<GameObject>>{plain});
        d->greatSuccess = MakeRef<System::Array<Obj<GameObject>>>(std::initializer_list<Obj<GameObject>>{grand});
        d->createWeaponParent = child(prefab, u"Weapon");
        RegisterPrefab("Prefabs/UI/DirectionStrengthenWeapon", prefab);

        std::vector<Tovrin1::Model::Item> spent;
        // create works on an instance of the registered prefab, so the checks search below the
        // returned object by path; plain and grand still belong to the prefab itself.
        const Obj<GameObject> shown = DirectionStrengthenWeapon::create(nullptr, nullptr, spent, nullptr);
        ASSERT_NE(shown, nullptr);
        // False stands for a missing path as well as for a player that has not started. Over the
        // two passes each path is also expected to give true at least once, so a wrong path cannot
        // go unnoticed.
        auto booted = [&](const char* path) {
            const Obj<TavroEngine::Transform> t = shown->transform()->Find(System::String::FromUTF8(path));
            return t != nullptr && t->gameObject()->GetComponent<Tovrin1::Duel::mbSePlayerByAnimation>()->m_Active;
        };
        EXPECT_EQ(booted("Plain/PlainSound"), !great);
        EXPECT_EQ(booted("Great/GreatSound"), great);
        EXPECT_TRUE(booted("Always"));
        TavroEngine::Object::Destroy(shown);
        TavroEngine::Object::Destroy(prefab);
        // Destroyed objects go when a frame runs; the step clears this pass's objects before the
        // next one builds others under the same names.
        Step();
        gv::Destroy();
    }
}

} // namespace
