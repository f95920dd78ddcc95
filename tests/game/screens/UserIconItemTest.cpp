// The icon choice's cell hands its screen the icon it shows: a tap on a cell opens the screen's confirm window with
// that icon as the one to take.

#include <gtest/gtest.h>

#include "game/data/session/gv.h"
#include "game/screens/UI_Others_SelectUserIcon.h"
#include "tests/game/screens/TitleFixture.h"

namespace TitleTests {
namespace {

using TavroEngine::GameObject;

class UserIconItemTest : public TitleTest {};

TEST_F(UserIconItemTest, ATapHandsTheScreenTheCellsIcon) {
    const Obj<GameObject> go = MakeGroup("Menu_Others_SelectUserIcon", Obj<GameObject>());
    const Obj<UI_Others_SelectUserIcon> screen = go->AddComponent<UI_Others_SelectUserIcon>();
    screen->confirmWindow = MakeGroup("Confirm", go);
    screen->confirmWindow->SetActive(false);
    const Obj<UI_UserIconItem> cell = MakeGroup("Icon", go)->AddComponent<UI_UserIconItem>();
    cell->Target = go;

    cell->onClick_UserIconItem(); // no icon yet: nothing to take
    EXPECT_EQ(screen->Icon, nullptr);
    EXPECT_FALSE(screen->confirmWindow->activeSelf());

    cell->UserIconData = std::make_shared<Tovrin1::Model::UserIcon>();
    cell->UserIconData->Id = std::string("7");
    cell->onClick_UserIconItem();
    ASSERT_NE(screen->Icon, nullptr) << "the screen was not handed an icon";
    EXPECT_EQ(screen->Icon->Id.value_or(""), "7");
    EXPECT_TRUE(screen->confirmWindow->activeSelf());
}

} // namespace
} // namespace TitleTests
