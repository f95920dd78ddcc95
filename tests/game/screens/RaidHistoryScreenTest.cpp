// The raid history screen and its items: a running raid's last minutes blink through the countdown label's own
// LinkedTweenAlpha_Child (no tween is put on the label itself) and stop once more time is left; a list reply builds
// beneath a hidden parent and is dropped only while the screen's own object is hidden; a failed reward request whose
// common error is answered with neither retry nor the title stays on the screen.

#include <gtest/gtest.h>

#include "engine/animation/AnimationModule.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/data/model/RaidRows.h"
#include "game/data/session/SessionRecords.h"
#include "game/data/session/gv.h"
#include "game/menu/framework/CommonErrorHelper.h"
#include "game/menu/widgets/LinkedWidgets.h"
#include "game/screens/mission/UI_Mission_RaidHistory.h"
#include "game/sys/cSceneManager.h"
#include "game/uikit/TweenAlpha.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "game/uikit/UIWidget.h"
#include "tests/game/menu/widgets/MenuBoxFixture.h"
#include "tests/game/screens/PrefabStore.h"
#include "tests/support/LogCapture.h"

namespace RaidHistoryScreenTests {
namespace {

using TavroEngine::GameObject;
using Tovrin1::Model::RunningRaid;

// The blink's tween holds an animation curve: the animation module's script calls must be there.
const bool s_AnimationModuleInstalled = (InitializeAnimationModule(), true);

const System::DateTime kNow(2026, 12, 17, 10, 0, 0);

class RaidHistoryScreenTest : public MenuWidgetTests::MenuBoxTest {
protected:
    void SetUp() override {
        MenuBoxTest::SetUp();
        gv::Create();
        gv::Instance()->Now = std::make_shared<TimeNow>();
        gv::Instance()->Now->set_ServerTime(kNow);
        prefabs.Install();
        const Obj<GameObject> item = MakeGroup("UI_RaidHistoryItem", Obj<GameObject>());
        const Obj<UI_RaidHistoryItem> row = item->AddComponent<UI_RaidHistoryItem>();
        // The icon already shows the rows' (empty) picture, so no download starts.
        row->bossIcon = MakeGroup("BossIcon", item);
        row->bossIcon->AddComponent<UISprite>();
        const Obj<GameObject> limit = MakeGroup("Limit", item);
        const Obj<GameObject> value = MakeGroup("Value", limit);
        row->lostLimitValue = value->AddComponent<UILabel>();
        value->AddComponent<LinkedTweenAlpha_Child>();
        MakeGroup("Blink", value)->AddComponent<UIWidget>();
        prefabs.Register("Prefabs/UI/UI_RaidHistoryItem", item);
        const Obj<GameObject> go = MakeGroup("Menu_Mission_RaidHistory", Obj<GameObject>());
        screen = go->AddComponent<UI_Mission_RaidHistory>();
        screen->parent = MakeGroup("Grid", go);
    }
    void TearDown() override {
        prefabs.Uninstall();
        gv::Destroy();
        MenuBoxTest::TearDown();
    }

    TestPrefabStore prefabs;
    Obj<UI_Mission_RaidHistory> screen;
};

} // namespace

TEST_F(RaidHistoryScreenTest, TheLastMinutesBlinkThroughTheCountdownLabelsOwnLink) {
    const struct {
        const char* left;
        int minutes;
        bool blinks;
    } cases[] = {{"4 minutes", 4, true}, {"6 minutes", 6, false}, {"an hour", 60, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left);
        auto raid = std::make_shared<RunningRaid>();
        raid->EscapeDateTime = kNow.AddMinutes(c.minutes);
        const Obj<UI_RaidHistoryItem> item =
            UI_RaidHistoryItem::create(screen->gameObject(), screen->parent, raid, false)
                ->GetComponent<UI_RaidHistoryItem>();
        Steps(2);
        const Obj<UILabel> label = item->lostLimitValue;
        const Obj<LinkedTweenAlpha_Child> link = label->GetComponent<LinkedTweenAlpha_Child>();
        EXPECT_EQ(link->enabled(), c.blinks);
        EXPECT_EQ(label->GetComponent<TweenAlpha>(), nullptr) << "the label's own blink, not one added to it";
        if (c.blinks) {
            ASSERT_NE(link->tweenAlpha, nullptr);
            EXPECT_TRUE(link->tweenAlpha->enabled());
            EXPECT_EQ(link->tweenAlpha->gameObject()->name().ToUTF8(), "Blink");
            // More time given: the blink stops and the label is whole.
            Steps(10);
            item->LostLimit = kNow.AddMinutes(30);
            Steps(2);
            EXPECT_FALSE(link->enabled());
            EXPECT_FLOAT_EQ(label->alpha(), 1.0f);
        } else {
            EXPECT_FLOAT_EQ(label->alpha(), 1.0f);
        }
        TavroEngine::Object::DestroyImmediate(item->gameObject());
    }
}

TEST_F(RaidHistoryScreenTest, AListReplyIsDroppedOnlyWhileTheScreensOwnObjectIsHidden) {
    gv& g = *gv::Instance();
    const Obj<GameObject> holder = MakeGroup("Holder", Obj<GameObject>());
    screen->transform()->SetParent(holder->transform(), false);
    holder->SetActive(false);
    g.LastRaidHistoryTab = 2;
    screen->onGetRunningRaidList({});
    EXPECT_EQ(g.LastRaidHistoryTab, 0) << "the encounter tab shown beneath a hidden parent";
    holder->SetActive(true);
    screen->gameObject()->SetActive(false);
    screen->onGetRescueRaidList({});
    EXPECT_EQ(g.LastRaidHistoryTab, 0) << "dropped while the screen itself is hidden";
}

TEST_F(RaidHistoryScreenTest, AFailedRewardAnsweredWithNeitherRetryNorTitleStaysOnTheScreen) {
    Tovrin1::Sys::cSceneManager::Init();
    LogCapture quiet;
    screen->onAddRaidRewardFailed(39);
    const Obj<GameObject> go = GameObject::Find(System::String(u"CommonErrorHelper"));
    ASSERT_NE(go, nullptr);
    const Obj<CommonErrorHelper> dialog = go->GetComponent<CommonErrorHelper>();
    dialog->Handler(CommonErrorHelper::Type::None);
    EXPECT_NE(gv::Instance(), nullptr) << "the session was not reset for the title";
    EXPECT_FALSE(Tovrin1::Sys::cSceneManager::IsChangeScene());
    TavroEngine::Object::DestroyImmediate(go);
    Tovrin1::Sys::cSceneManager::Remove();
}

} // namespace RaidHistoryScreenTests
