// The orbium slot entry's long press, held on the real clock: it fires once the millisecond part of the time held
// reaches the press time (500 ms here), so a stall past a whole second waits for the next second's part; a press
// the list scrolls away from, a press released early and any press in the orbium-equip tutorial send none.

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/custom/UI_ChangeOrbiumItem.h"
#include "game/data/session/User.h"
#include "game/data/session/gv.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "tests/game/gui3d/model/ModelDisplayFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

class OrbiumPressScreen : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(OrbiumPressScreen, MyScriptBehaviour)
public:
    void onLongPress_ChangeOrbiumItem(int32_t order) { longPresses.push_back(order); }
    std::vector<int32_t> longPresses;
};
TAVRO_REGISTER_SCRIPT_CLASS(OrbiumPressScreen, "", "Tovrin1.dll") {
    klass.Method<&OrbiumPressScreen::onLongPress_ChangeOrbiumItem>();
}

namespace {

using ModelDisplayTests::FakeNow;
using TavroEngine::GameObject;

class ChangeOrbiumItemPressTest : public ModelDisplayTests::ModelDisplayTest {
protected:
    void SetUp() override {
        ModelDisplayTest::SetUp();
        gv::Create().My = std::make_shared<::User>();
        screen = GameObject::Create(System::String(u"Screen"))->AddComponent<OrbiumPressScreen>();
        item = GameObject::Create(System::String(u"007_1234"))->AddComponent<UI_ChangeOrbiumItem>();
        item->Target = screen->gameObject();
        item->Order = 7;
        Step();
    }
    void TearDown() override {
        gv::Destroy();
        ModelDisplayTest::TearDown();
    }

public:
    Obj<OrbiumPressScreen> screen;
    Obj<UI_ChangeOrbiumItem> item;
};

TEST_F(ChangeOrbiumItemPressTest, ALongPressFiresOnTheMillisecondPartOfTheTimeHeld) {
    struct Case {
        const char* what;
        std::function<void(ChangeOrbiumItemPressTest&)> during; // after the press, before the frames run
        int framesBefore;  // frames that must pass with no long press
        int framesToFire;  // further frames until it has fired, a frame either side of the boundary (0: never)
    };
    const Case cases[] = {
        {"held still: at 500 ms", nullptr, 28, 3},
        {"a stall to 1.2 s waits for 1.5 s", [](ChangeOrbiumItemPressTest&) { FakeNow() += 1.2; }, 17, 2},
        {"a stall to 0.7 s fires at once", [](ChangeOrbiumItemPressTest&) { FakeNow() += 0.7; }, 0, 1},
        {"the list scrolled the entry away",
         [](ChangeOrbiumItemPressTest& t) {
             t.item->transform()->set_position(t.item->transform()->position() + TavroEngine::Vector3(0, 0.1f, 0));
         },
         0, 0},
        {"released early", [](ChangeOrbiumItemPressTest& t) { t.item->onRelease_ChangeOrbiumItem(); }, 0, 0},
        {"the orbium-equip tutorial",
         [](ChangeOrbiumItemPressTest&) { gv::Instance()->My->Tutorial->IsShowCustomEquipOrbium = true; }, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gv::Instance()->My->Tutorial->IsShowCustomEquipOrbium = false;
        item->transform()->set_position(TavroEngine::Vector3(0, 0, 0));
        screen->longPresses.clear();
        item->onPress_ChangeOrbiumItem();
        if (c.during)
            c.during(*this);
        Step(c.framesBefore);
        EXPECT_TRUE(screen->longPresses.empty()) << "too early";
        if (c.framesToFire == 0) {
            Step(60);
            EXPECT_TRUE(screen->longPresses.empty());
            continue;
        }
        Step(c.framesToFire);
        EXPECT_EQ(screen->longPresses, std::vector<int32_t>{7});
        Step(60);
        EXPECT_EQ(screen->longPresses.size(), 1u) << "once per press";
        item->onClick_ChangeOrbiumItem(); // the release's tap after a long press is dropped
    }
}

} // namespace
