// The bike viewer's lights, on a model display made in place: the search waits while the display has no model,
// switches the lights (names beginning with a light prefix, not those holding it in the middle) off when found and
// on again two updates later, and ends for good on a model without lights.

#include "game/custom/UI_Custom_Bike_View.h"

#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/gui3d/model/mbCommonModel2.h"
#include "game/gui3d/model/mbCommonModelDisplays.h"
#include "tests/game/gui3d/model/ModelDisplayFixture.h"

#include <gtest/gtest.h>

namespace {

using TavroEngine::GameObject;
using TavroEngine::MeshRenderer;

class BikeViewLightsTest : public ModelDisplayTests::ModelDisplayTest {
protected:
    void SetUp() override {
        ModelDisplayTest::SetUp();
        display = MakeCommonModel2();
        bike = display->m_bike;
        display->m_mode = eCommonModel2::BIKE;
        const Obj<GameObject> screen = GameObject::Create(u"Menu_Custom_Bike_View");
        screen->SetActive(false);
        view = screen->AddComponent<UI_Custom_Bike_View>();
        view->CommonModel = display;
    }
    // A model part named `name` with a renderer, under `parent`.
    Obj<MeshRenderer> Part(const Obj<GameObject>& parent, const char16_t* name) {
        const Obj<GameObject> go = GameObject::Create(name);
        go->transform()->set_parent(parent->transform());
        return go->AddComponent<MeshRenderer>();
    }

    Obj<mbCommonModel2> display;
    Obj<mbCommonModelBike> bike;
    Obj<UI_Custom_Bike_View> view;
};

TEST_F(BikeViewLightsTest, TheLightsGoOffWhenFoundAndOnTwoUpdatesLater) {
    view->LateUpdate(); // the display has no model yet: searched again later
    EXPECT_FALSE(view->m_bikeLightObjs.has_value());
    EXPECT_EQ(view->bikeLightDelayFrame, -1);

    const Obj<GameObject> model = GameObject::Create(u"b001003(Clone)");
    const Obj<MeshRenderer> front = Part(model, u"eff_frontlight");
    const Obj<MeshRenderer> tail = Part(Part(model, u"body")->gameObject(), u"eff_taillight_01");
    const Obj<MeshRenderer> middle = Part(model, u"body_eff_frontlight");
    bike->m_obj = model;
    view->LateUpdate();
    ASSERT_TRUE(view->m_bikeLightObjs.has_value());
    EXPECT_EQ(view->m_bikeLightObjs->size(), 2u);
    EXPECT_FALSE(front->enabled());
    EXPECT_FALSE(tail->enabled());
    EXPECT_TRUE(middle->enabled()) << "a light prefix in the middle of a name is no light";
    EXPECT_EQ(view->bikeLightDelayFrame, 2);

    view->Update();
    EXPECT_FALSE(front->enabled());
    view->Update();
    EXPECT_TRUE(front->enabled());
    EXPECT_TRUE(tail->enabled());
    EXPECT_EQ(view->bikeLightDelayFrame, 0);
    front->set_enabled(false);
    view->LateUpdate(); // found once: no second search
    view->Update();
    EXPECT_FALSE(front->enabled());
}

TEST_F(BikeViewLightsTest, AModelWithoutLightsEndsTheSearch) {
    const Obj<GameObject> model = GameObject::Create(u"b001001(Clone)");
    Part(model, u"body");
    bike->m_obj = model;
    view->LateUpdate();
    ASSERT_TRUE(view->m_bikeLightObjs.has_value());
    EXPECT_TRUE(view->m_bikeLightObjs->empty());
    const Obj<MeshRenderer> late = Part(model, u"eff_frontlight");
    view->LateUpdate();
    view->Update();
    view->Update();
    EXPECT_TRUE(view->m_bikeLightObjs->empty()) << "the search is not repeated";
    EXPECT_TRUE(late->enabled());
}

} // namespace
