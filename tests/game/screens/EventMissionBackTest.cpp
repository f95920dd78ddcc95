// The back button on the event mission list and the event reward screen: neither installs a handler of its own, so
// the one of the screen they were opened from (which goes back a screen) stays in place.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "game/data/session/gv.h"
#include "game/menu/framework/CommonInformation.h"
#include "game/screens/mission/UI_Mission_EventMissionList.h"
#include "game/screens/mission/UI_Mission_EventMissionReward.h"
#include "tests/game/menu/widgets/MenuBoxFixture.h"

namespace EventMissionBackTests {
namespace {

using TavroEngine::GameObject;

class EventMissionBackTest : public MenuWidgetTests::MenuBoxTest {
protected:
    void SetUp() override {
        MenuBoxTest::SetUp();
        gv::Create();
        header = MakeGroup("Header", Obj<GameObject>())->AddComponent<CommonInformation>();
        s_backs = &backs;
        header->setClickBackHandler([] { ++*s_backs; });
    }
    void TearDown() override {
        gv::Destroy();
        MenuBoxTest::TearDown();
    }

    Obj<CommonInformation> header;
    int backs = 0;
    static inline int* s_backs = nullptr;
};

} // namespace

TEST_F(EventMissionBackTest, TheListAndTheRewardScreenKeepThePreviousBackHandler) {
    const Obj<GameObject> listRoot = MakeGroup("List", Obj<GameObject>());
    const Obj<UI_Mission_EventMissionList> list = listRoot->AddComponent<UI_Mission_EventMissionList>();
    list->eventParent = MakeGroup("Banner", listRoot);
    list->onEnter(nullptr);
    header->onClickBack();
    EXPECT_EQ(backs, 1) << "the event mission list";

    const Obj<GameObject> rewardRoot = MakeGroup("Reward", Obj<GameObject>());
    const Obj<UI_Mission_EventMissionReward> reward = rewardRoot->AddComponent<UI_Mission_EventMissionReward>();
    reward->eventItemParent = MakeGroup("Banner", rewardRoot);
    reward->onEnter(nullptr);
    header->onClickBack();
    EXPECT_EQ(backs, 2) << "the event reward screen";
}

} // namespace EventMissionBackTests
