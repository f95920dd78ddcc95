// The strengthen screen's material list and its scroll sign: each preview shows the item's materials from the top of
// the list, so the sign decides afresh whether it shows (once the last item's list had been scrolled, it would stay
// hidden for every item after it).

#include <gtest/gtest.h>

#include "game/custom/UI_Custom_Bike_Strengthen.h"
#include "game/data/model/BikeRows.h"
#include "game/data/session/gv.h"
#include "game/menu/widgets/UI_DummyItem.h"
#include "game/network/CallResponses.h"
#include "game/uikit/UIGrid.h"
#include "game/uikit/UIScrollView.h"
#include "tests/game/menu/grids/GridTestSupport.h"

namespace ModelDisplayTests {
namespace {

class StrengthenScrollSignTest : public GridTest {};

TEST_F(StrengthenScrollSignTest, EveryPreviewStartsTheMaterialListsSignAgain) {
    gv::Create();
    RegisterPrefab("Prefabs/UI/UI_BikeStatus", GameObject::Create(System::String(u"UI_BikeStatus")));
    RegisterPrefab("Prefabs/UI/UI_Fever", GameObject::Create(System::String(u"UI_Fever")));
    RegisterPrefab("Prefabs/UI/UI_ScrollSign", GameObject::Create(System::String(u"sprite_ScrollSign")));
    const Obj<GameObject> go = GameObject::Create(System::String(u"Menu_Custom_Bike_Strengthen"));
    const Obj<UI_Custom_Bike_Strengthen> screen = go->AddComponent<UI_Custom_Bike_Strengthen>();
    screen->BikeData = std::make_shared<Tovrin1::Model::Bike>();
    screen->materialScrollView = GameObject::Create(System::String(u"MaterialScrollView"));
    screen->materialScrollView->AddComponent<UIScrollView>();
    screen->materialParent = GameObject::Create(System::String(u"MaterialParent"));
    screen->materialParent->AddComponent<UIGrid>();
    screen->scrollsign = GameObject::Create(System::String(u"MaterialList"))->AddComponent<UI_ScrollSign>();
    auto response = std::make_shared<Tovrin1::Network::PreCompositionResponse>();
    response->PreBikeResult = std::make_shared<Tovrin1::Network::PreBikeValue>();
    for (int preview = 0; preview < 2; ++preview) {
        screen->scrollsign->isCanStart = true; // the sign was shown or hidden for the item before
        screen->onPreComposition(response);
        EXPECT_FALSE(screen->scrollsign->isCanStart) << preview;
    }
    gv::Destroy();
}

} // namespace
} // namespace ModelDisplayTests
