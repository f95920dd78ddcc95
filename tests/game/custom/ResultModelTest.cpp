// The result screens' model placement on a model display made in place: the display's camera stays off while the
// model loads (so the unplaced model never shows), then comes on with the kind's viewport and the model turned; a
// screen left before its model arrived leaves the camera usable for the next screen.

#include "game/custom/ModelView.h"

#include "engine/render/api/CameraApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/custom/UI_Custom_Weapon_View.h"
#include "game/gui3d/model/mbCommonModel2.h"
#include "tests/game/gui3d/model/ModelDisplayFixture.h"

#include <gtest/gtest.h>

namespace {

using TavroEngine::GameObject;
using Tovrin1::Custom::ResultModelKind;

class ResultModelTest : public ModelDisplayTests::ModelDisplayTest {
protected:
    void SetUp() override {
        ModelDisplayTest::SetUp();
        display = MakeCommonModel2();
        Step();
        // Any screen hosts the placement; the viewer has no per-frame work of its own.
        host = GameObject::Create(u"Menu_Custom_Weapon_ResultStrengthen")->AddComponent<UI_Custom_Weapon_View>();
    }
    void Place(ResultModelKind kind) { host->StartCoroutine(Tovrin1::Custom::PlaceResultModel(display, kind)); }

    Obj<mbCommonModel2> display;
    Obj<UI_Custom_Weapon_View> host;
};

TEST_F(ResultModelTest, TheCameraWaitsForTheModelThenTakesTheKindsViewportAndTurn) {
    struct Row {
        ResultModelKind kind;
        float x, y, w, h, turn;
    };
    const Row rows[] = {{ResultModelKind::Weapon, 0.64f, 0.27f, 0.53f, 0.6f, 180},
                        {ResultModelKind::Bike, 0.62f, 0.2f, 0.4f, 0.525f, 310}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.kind == ResultModelKind::Bike ? "bike" : "weapon");
        if (r.kind == ResultModelKind::Bike) {
            display->setMode(eCommonModel2::BIKE);
            display->setBike(Tovrin1::GM::eBike(3), true);
        } else {
            display->setMode(eCommonModel2::WEAPON);
            display->setWeapon(Tovrin1::GM::eWeapon(5), true);
        }
        Place(r.kind);
        const Obj<TavroEngine::Camera> camera = display->getLocalCamera();
        ASSERT_NE(camera, nullptr);
        EXPECT_FALSE(camera->enabled());
        Step(3); // the bundle not there yet
        EXPECT_TRUE(display->isLoading());
        EXPECT_FALSE(camera->enabled()) << "the camera stays off while the model loads";
        if (r.kind == ResultModelKind::Bike)
            Deliver(Tovrin1::GM::eBike(3));
        else
            Deliver(Tovrin1::GM::eWeapon(5));
        Step(2);
        EXPECT_FALSE(display->isLoading());
        EXPECT_TRUE(camera->enabled());
        const TavroEngine::Rect rect = camera->rect();
        EXPECT_FLOAT_EQ(rect.x(), r.x);
        EXPECT_FLOAT_EQ(rect.y(), r.y);
        EXPECT_FLOAT_EQ(rect.width(), r.w);
        EXPECT_FLOAT_EQ(rect.height(), r.h);
        EXPECT_NEAR(display->getLocalRotObj()->transform()->eulerAngles().y, r.turn, 0.01f);
        Tovrin1::Custom::HideResultModel(display);
    }
}

TEST_F(ResultModelTest, LeavingBeforeTheModelArrivedLeavesTheCameraOnForTheNextScreen) {
    display->setMode(eCommonModel2::WEAPON);
    display->setWeapon(Tovrin1::GM::eWeapon(5), true);
    Place(ResultModelKind::Weapon);
    Step();
    const Obj<TavroEngine::Camera> camera = display->getLocalCamera();
    EXPECT_FALSE(camera->enabled());
    host->gameObject()->SetActive(false); // the screen left: its placement stops
    Tovrin1::Custom::HideResultModel(display);
    EXPECT_EQ(display->getMode(), eCommonModel2::NONE);
    EXPECT_TRUE(camera->enabled());
}

} // namespace
