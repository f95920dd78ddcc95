// The mission screen on the title's fixture: once it has entered, the chapter-clear pop-up's "next chapter" answer
// is addressed to it, so the yes of that pop-up opens the next chapter on the shown mission screen.

#include <gtest/gtest.h>

#include "game/menu/popups/MenuPopups.h"
#include "game/network/RequestHelper.h"
#include "game/screens/mission/UI_Mission.h"
#include "game/uikit/UIGrid.h"
#include "game/uikit/UIPanel.h"
#include "game/uikit/UIScrollView.h"
#include "tests/game/screens/TitleFixture.h"

namespace TitleTests {
namespace {

using TavroEngine::GameObject;

TEST_F(TitleTest, TheMissionScreenReceivesTheChapterClearsNextChapterAnswer) {
    Tovrin1::Network::RequestHelper::createDefaultTable();
    const Obj<GameObject> popupObject = MakeGroup("ChapterClear", Obj<GameObject>());
    const Obj<ChapterClear> popup = popupObject->AddComponent<ChapterClear>();
    ASSERT_EQ(ChapterClear::Instance(), popup);
    // The screen's layout parts it fills on entering; the tab view shows (no chapter chosen before).
    const Obj<GameObject> screen = MakeGroup("Menu_Mission", Obj<GameObject>());
    const Obj<UI_Mission> mission = screen->AddComponent<UI_Mission>();
    mission->bunnerParent = MakeGroup("Banner", screen);
    mission->tabs = MakeGroup("Tabs", screen);
    mission->chapterTitle = MakeGroup("ChapterTitle", screen);
    mission->scrollView = MakeGroup("ScrollView", screen);
    mission->scrollView->AddComponent<UIPanel>();
    mission->scrollView->AddComponent<UIScrollView>();
    mission->parent = MakeGroup("Grid", mission->scrollView);
    mission->parent->AddComponent<UIGrid>();
    mission->onEnter(MenuContents::CompleteEventHandler());
    RunFor(0.2);
    EXPECT_EQ(popup->Target, screen);
    EXPECT_EQ(popup->ClickMessage, System::String(u"onClick_NextChapter"));
}

} // namespace
} // namespace TitleTests
