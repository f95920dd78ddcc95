// The weapon strengthen screen: the rate from a charged gauge is the bare percentage, not the preview's wording; a
// preview from the server is covered by the loading indicator, one from the visit's cache by the clear filter, and
// the cover put up is the one taken down; the increments shown and the result are handed on when they are known, a
// tile of a row already read gets it at once, the presentation shows the player's rows of what was spent (a
// material never held passed over), and leaving keeps the fever gauge.

#include "game/custom/UI_Custom_Weapon_Strengthen.h"
#include "game/custom/DirectionStrengthenWeapon.h"
#include "game/custom/UI_StrengthenMaterialItem.h"
#include "game/data/session/gv.h"
#include "game/network/CallResponses.h"
#include "game/sys/NowLoading.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UIGrid.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "tests/game/menu/grids/GridTestSupport.h"

#include <gtest/gtest.h>

namespace ModelDisplayTests {

namespace {

class WeaponStrengthenTest : public GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        gv::Create();
        // The panel and the gauge are other parts' business: bare objects stand for them.
        RegisterPrefab("Prefabs/UI/UI_WeaponStatus", GameObject::Create(System::String("UI_WeaponStatus")));
        RegisterPrefab("Prefabs/UI/UI_Fever", GameObject::Create(System::String("UI_Fever")));
        go = GameObject::Create(System::String("Menu_Custom_Weapon_Strengthen"));
        screen = go->AddComponent<UI_Custom_Weapon_Strengthen>();
        screen->successValue = GameObject::Create(System::String("Success"))->AddComponent<UILabel>();
        screen->materialScrollView = GameObject::Create(System::String("Materials"));
        screen->materialParent = GameObject::Create(System::String("Grid"));
        screen->materialParent->transform()->set_parent(screen->materialScrollView->transform());
        screen->materialParent->AddComponent<UIGrid>();
        screen->StrengthenWeaponData = std::make_shared<Tovrin1::Model::Weapon>();
        screen->StrengthenWeaponData->Id = std::string("w1");
    }
    void TearDown() override {
        gv::Destroy();
        GridTest::TearDown();
    }
    Obj<GameObject> go;
    Obj<UI_Custom_Weapon_Strengthen> screen;
};

TEST_F(WeaponStrengthenTest, AChargedGaugeShowsTheBareRate) {
    ASSERT_TRUE(Localization::LoadCSV("KEY,English\nLabel_Common_GreatSuccessProb,Great success {0}%\n"));
    Localization::set_language("English");
    screen->onChargeFeverGauge(35);
    EXPECT_EQ(screen->successValue->text(), System::String(u"35%"));
    Localization::Clear();
}

TEST_F(WeaponStrengthenTest, APreviewFromTheServerShowsTheLoadingIndicator) {
    const Obj<TavroEngine::GameObject> indicator = TavroEngine::GameObject::Create(System::String(u"NowLoading"));
    const Obj<NowLoading> loading = indicator->AddComponent<NowLoading>();
    loading->collider = TavroEngine::GameObject::Create(System::String(u"Collider"));
    ASSERT_EQ(NowLoading::Instance(), loading);
    gv* g = gv::Instance();
    ASSERT_NE(g, nullptr);
    auto preview = std::make_shared<Tovrin1::Network::PreCompositionResponse>();
    preview->PreWeaponResult = std::make_shared<Tovrin1::Network::PreWeaponValue>();
    preview->PreWeaponResult->Level = 1;
    g->PreCompositionResult =
        std::make_shared<std::vector<std::shared_ptr<Tovrin1::Network::PreCompositionResponse>>>(2);
    (*g->PreCompositionResult)[0] = preview;

    screen->IsDispNowLoading = true; // as a visit's first preview left it
    screen->preComposition(false);   // the cached single step: the clear filter covers its reads
    EXPECT_FALSE(screen->IsDispNowLoading);
    EXPECT_EQ(loading->ShowCount(), 0);
    screen->onGetConsumptionItemList({});
    EXPECT_EQ(loading->ShowCount(), 0);

    // A preview the server answered: its reads run under the loading indicator, which the ticket read removes.
    screen->IsDispNowLoading = true;
    screen->onPreComposition(preview);
    EXPECT_EQ(loading->ShowCount(), 1);
    screen->onPreComposition(preview); // answered again while loading: still one cover
    EXPECT_EQ(loading->ShowCount(), 1);
    screen->onGetConsumptionItemList({});
    EXPECT_EQ(loading->ShowCount(), 0);
    EXPECT_FALSE(loading->isShowing());
}

TEST_F(WeaponStrengthenTest, APreviewShownHandsOnItsIncrementsAndGivesKnownRowsAtOnce) {
    // The material tile, veiled while it has no row.
    const Obj<GameObject> tile = GameObject::Create(System::String(u"UI_StrengthenMaterialItem"));
    const Obj<UI_StrengthenMaterialItem> item = tile->AddComponent<UI_StrengthenMaterialItem>();
    item->filter = GameObject::Create(System::String(u"Filter"));
    item->filter->transform()->SetParent(tile->transform(), false);
    item->filter->SetActive(false);
    RegisterPrefab("Prefabs/UI/UI_StrengthenMaterialItem", tile);
    gv* g = gv::Instance();
    auto preview = std::make_shared<Tovrin1::Network::PreCompositionResponse>();
    preview->PreWeaponResult = std::make_shared<Tovrin1::Network::PreWeaponValue>();
    preview->PreWeaponResult->Level = 1;
    Tovrin1::Model::EquipmentCompositionMaterial never;
    never.ItemId = std::string("301");
    never.Count = 2;
    preview->PreWeaponResult->StrengthenMaterials = {never};
    g->PreCompositionResult =
        std::make_shared<std::vector<std::shared_ptr<Tovrin1::Network::PreCompositionResponse>>>(2);
    // The material was looked up on this visit already: the player never had it.
    screen->Frame->MaterialDataDictionary["301"] = std::nullopt;

    g->IsBulkStrengthen = false;
    screen->onPreComposition(preview);
    EXPECT_EQ(g->CustomWeaponAddValue, preview->PreWeaponResult) << "the increments shown, for the screens after";
    ASSERT_EQ(screen->Frame->MaterialObjectList.size(), 1u);
    const Obj<UI_StrengthenMaterialItem> made = screen->Frame->MaterialObjectList[0];
    EXPECT_TRUE(made->IsShort) << "the never-had row is given at creation, not a frame later";
    EXPECT_TRUE(made->filter->activeSelf());

    // Leaving: the tiles go, the fever gauge stays for the next preview to remake.
    screen->feverParent = GameObject::Create(System::String(u"Fever"));
    GameObject::Create(System::String(u"UI_Fever"))->transform()->SetParent(screen->feverParent->transform(), false);
    screen->onLeave(MenuContents::CompleteEventHandler());
    Step();
    EXPECT_EQ(screen->feverParent->transform()->childCount(), 1);
    EXPECT_EQ(screen->materialParent->transform()->childCount(), 0);
}

TEST_F(WeaponStrengthenTest, TheResultIsHandedOnAtSuccessAndThePresentationGoesOffAtItsEnd) {
    RegisterPrefab("Prefabs/UI/DirectionStrengthenWeapon",
                   GameObject::Create(System::String(u"DirectionStrengthenWeapon")));
    screen->direction = GameObject::Create(System::String(u"Direction"));
    Tovrin1::Network::StrengthenWeaponResponse response;
    response.Result = std::make_shared<Tovrin1::Model::Weapon>();
    response.Result->Id = std::string("w1");
    response.Result->Level = 2;
    screen->onStrengthenWeapon(response);
    EXPECT_EQ(gv::Instance()->StrengthenWeaponResult, response.Result);
    ASSERT_TRUE(screen->Frame->IsRunDirection);
    const Obj<GameObject> presentation = screen->Frame->DirectionObject;
    ASSERT_NE(presentation, nullptr);
    screen->Frame->endDirection();
    EXPECT_FALSE(presentation != nullptr && presentation->activeSelf()) << "off before its destruction at frame end";
    EXPECT_FALSE(screen->Frame->IsRunDirection);
}

TEST_F(WeaponStrengthenTest, ThePresentationShowsThePlayersRowsOfWhatWasSpent) {
    // The presentation prefab with four material slots under its root.
    const Obj<GameObject> root = GameObject::Create(System::String(u"DirectionStrengthenWeapon"));
    const Obj<DirectionStrengthenWeapon> d = root->AddComponent<DirectionStrengthenWeapon>();
    d->materialIcons = MakeRef<System::Array<Obj<GameObject>>>(4);
    d->materialIconBgs = MakeRef<System::Array<Obj<UISprite>>>(4);
    for (int32_t i = 0; i < 4; ++i) {
        const Obj<GameObject> slot = GameObject::Create(System::String(u"Slot" + std::u16string(1, u'0' + i)));
        slot->transform()->SetParent(root->transform(), false);
        (*d->materialIcons)[i] = slot;
        (*d->materialIconBgs)[i] = slot->AddComponent<UISprite>();
    }
    d->createWeaponParent = GameObject::Create(System::String(u"Weapon"));
    d->createWeaponParent->transform()->SetParent(root->transform(), false);
    RegisterPrefab("Prefabs/UI/DirectionStrengthenWeapon", root);
    screen->direction = GameObject::Create(System::String(u"Direction"));

    // The preview asked for two kinds: one the player never had, one held 5 times.
    gv* g = gv::Instance();
    auto preview = std::make_shared<Tovrin1::Network::PreCompositionResponse>();
    preview->PreWeaponResult = std::make_shared<Tovrin1::Network::PreWeaponValue>();
    Tovrin1::Model::EquipmentCompositionMaterial never, held;
    never.ItemId = std::string("301");
    never.Count = 2;
    held.ItemId = std::string("302");
    held.Count = 3;
    preview->PreWeaponResult->StrengthenMaterials = {never, held};
    g->PreCompositionResult =
        std::make_shared<std::vector<std::shared_ptr<Tovrin1::Network::PreCompositionResponse>>>(2);
    (*g->PreCompositionResult)[0] = preview;
    screen->Frame->MaterialDataDictionary = {{"301", std::nullopt}, {"302", 5}};
    Tovrin1::Model::Item row;
    row.ItemId = std::string("302");
    row.Count = 5;
    screen->Frame->MaterialRows = {{"302", row}};

    Tovrin1::Network::StrengthenWeaponResponse response;
    response.Result = std::make_shared<Tovrin1::Model::Weapon>();
    screen->onStrengthenWeapon(response);
    const Obj<GameObject> shown = screen->Frame->DirectionObject;
    ASSERT_NE(shown, nullptr);
    const Obj<DirectionStrengthenWeapon> made = shown->GetComponent<DirectionStrengthenWeapon>();
    ASSERT_NE(made, nullptr);
    int32_t slotsShown = 0;
    for (int32_t i = 0; i < 4; ++i)
        slotsShown += (*made->materialIcons)[i]->activeSelf() ? 1 : 0;
    EXPECT_EQ(slotsShown, 1) << "the held material only";
}

} // namespace

} // namespace ModelDisplayTests
