// The icon choice's cell hands its screen the icon it shows (the row itself, in its carrier): a tap on a cell opens the
// screen's confirm window with that icon as the one to take.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/data/session/gv.h"
#include "game/menu/framework/RowMessage.h"
#include "game/screens/UI_Others_SelectUserIcon.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "tests/game/screens/TitleFixture.h"

// Beside the screen on its object: keeps the row each tap hands on.
class UserIconTapProbe : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UserIconTapProbe, MyScriptBehaviour)
public:
    void onClick_UserIconItem(Ref<RowMessage> icon) {
        rows.push_back(icon != nullptr ? icon->Row<Tovrin1::Model::UserIcon>() : nullptr);
    }
    std::vector<std::shared_ptr<Tovrin1::Model::UserIcon>> rows;
};
TAVRO_REGISTER_SCRIPT_CLASS(UserIconTapProbe, "", "Tovrin1.dll") {
    klass.Method<&UserIconTapProbe::onClick_UserIconItem>();
}

namespace TitleTests {
namespace {

using TavroEngine::GameObject;

class UserIconItemTest : public TitleTest {};

TEST_F(UserIconItemTest, ATapHandsTheScreenTheCellsIcon) {
    const Obj<GameObject> go = MakeGroup("Menu_Others_SelectUserIcon", Obj<GameObject>());
    const Obj<UI_Others_SelectUserIcon> screen = go->AddComponent<UI_Others_SelectUserIcon>();
    screen->confirmWindow = MakeGroup("Confirm", go);
    screen->confirmWindow->SetActive(false);
    const Obj<UserIconTapProbe> probe = go->AddComponent<UserIconTapProbe>();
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
    ASSERT_EQ(probe->rows.size(), 2u) << "a message for each tap";
    EXPECT_EQ(probe->rows[0], nullptr) << "the tap before any icon carries none";
    EXPECT_EQ(probe->rows[1], cell->UserIconData) << "the message carries the cell's row";
}

} // namespace
} // namespace TitleTests
