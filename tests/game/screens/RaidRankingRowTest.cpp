// The raid ranking window's row: the player's own row at rank 1 to 3 blinks its rank and its points through the
// labels' own LinkedTweenAlpha_Child components (following their "Blink" widgets), and no other row does; a row made
// again without the blink leaves both labels whole. No tween is put on the labels themselves.

#include <gtest/gtest.h>

#include "engine/animation/AnimationModule.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/menu/widgets/LinkedWidgets.h"
#include "game/screens/mission/UI_RaidRankingWindow.h"
#include "game/uikit/TweenAlpha.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "game/uikit/UIWidget.h"
#include "tests/game/menu/widgets/MenuBoxFixture.h"
#include "tests/game/screens/PrefabStore.h"

namespace RaidRankingRowTests {
namespace {

using TavroEngine::GameObject;

// The blink's tween holds an animation curve: the animation module's script calls must be there.
const bool s_AnimationModuleInstalled = (InitializeAnimationModule(), true);

class RaidRankingRowTest : public MenuWidgetTests::MenuBoxTest {
protected:
    void SetUp() override {
        MenuBoxTest::SetUp();
        prefabs.Install();
        const Obj<GameObject> row = MakeGroup("UI_RaidHistoryRankingItem", Obj<GameObject>());
        const Obj<UI_RaidHistoryRankingItem> item = row->AddComponent<UI_RaidHistoryRankingItem>();
        // The icon already shows the rows' (empty) picture, so no download starts.
        item->userIcon = MakeGroup("Icon", row);
        item->userIcon->AddComponent<UISprite>();
        item->ranking = BlinkingLabel("Rank", row);
        item->helpPoint = BlinkingLabel("Points", row);
        prefabs.Register("Prefabs/UI/UI_RaidHistoryRankingItem", row);
        parent = MakeGroup("Ranking", Obj<GameObject>());
    }
    void TearDown() override {
        prefabs.Uninstall();
        MenuBoxTest::TearDown();
    }
    Obj<UILabel> BlinkingLabel(const char* name, const Obj<GameObject>& row) {
        const Obj<GameObject> go = MakeGroup(name, row);
        const Obj<UILabel> label = go->AddComponent<UILabel>();
        go->AddComponent<LinkedTweenAlpha_Child>();
        MakeGroup("Blink", go)->AddComponent<UIWidget>();
        return label;
    }

    TestPrefabStore prefabs;
    Obj<GameObject> parent;
};

} // namespace

TEST_F(RaidRankingRowTest, OnlyThePlayersTopThreeRowBlinksItsRankAndPoints) {
    const struct {
        const char* row;
        bool mine;
        int64_t rank;
        bool blinks;
    } cases[] = {
        {"mine at rank 1", true, 1, true},  {"mine at rank 2", true, 2, true},
        {"mine at rank 3", true, 3, true},  {"a helper's at rank 2", false, 2, false},
        {"mine at rank 0", true, 0, false}, {"mine at rank 5", true, 5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        UI_RaidHistoryRankingItem::RescueUser user;
        user.PointRanking = c.rank;
        const Obj<UI_RaidHistoryRankingItem> row =
            UI_RaidHistoryRankingItem::create(Obj<GameObject>(), parent, user, c.mine)
                ->GetComponent<UI_RaidHistoryRankingItem>();
        for (const Obj<UILabel>& label : {row->ranking, row->helpPoint}) {
            SCOPED_TRACE(label->gameObject()->name().ToUTF8());
            const Obj<LinkedTweenAlpha_Child> link = label->GetComponent<LinkedTweenAlpha_Child>();
            EXPECT_EQ(link->enabled(), c.blinks);
            EXPECT_EQ(label->GetComponent<TweenAlpha>(), nullptr) << "the label's own blink, not one added to it";
            if (c.blinks) {
                ASSERT_NE(link->tweenAlpha, nullptr);
                EXPECT_TRUE(link->tweenAlpha->enabled());
                EXPECT_EQ(link->tweenAlpha->gameObject()->name().ToUTF8(), "Blink");
            }
        }
        // The same row refilled for another player: the blink stops and the labels are whole.
        if (c.blinks) {
            Steps(10);
            row->setData(UI_RaidHistoryRankingItem::RescueUser(), false);
            for (const Obj<UILabel>& label : {row->ranking, row->helpPoint}) {
                EXPECT_FALSE(label->GetComponent<LinkedTweenAlpha_Child>()->enabled());
                EXPECT_FLOAT_EQ(label->alpha(), 1.0f);
            }
        }
    }
}

} // namespace RaidRankingRowTests
