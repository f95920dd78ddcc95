// The credits page: it comes in on entry, its button selects the others menu with the credits stacked under it, and
// the header's back keeps its default (home) since the page sets no handler of its own.

#include <gtest/gtest.h>

#include "game/menu/framework/CommonInformation.h"
#include "game/menu/framework/MenuController.h"
#include "game/menu/framework/MenuSampleContents.h"
#include "game/screens/UI_Others_Credit.h"
#include "tests/game/screens/PrefabStore.h"
#include "tests/game/screens/TitleFixture.h"

namespace TitleTests {
namespace {

using System::String;
using TavroEngine::GameObject;

class OthersCreditTest : public TitleTest {
protected:
    void TearDown() override {
        m_Prefabs.Uninstall();
        TitleTest::TearDown();
    }
    TestPrefabStore m_Prefabs;
};

TEST_F(OthersCreditTest, TheButtonStacksTheCreditsUnderTheOthersMenuAndTheHeaderKeepsItsDefault) {
    m_Prefabs.Install();
    for (const char* name : {"Menu_Others", "Menu_Home"}) {
        Obj<GameObject> prefab = MakeGroup(name, Obj<GameObject>());
        prefab->AddComponent<MenuSampleContents>();
        m_Prefabs.Register(std::string("Prefabs/UI/") + name, prefab);
    }
    Obj<CommonInformation> header = MakeGroup("Header", Obj<GameObject>())->AddComponent<CommonInformation>();
    header->setCommonBackNonActive(); // as the others menu leaves it
    Obj<GameObject> go = MakeGroup("Menu_Others_Credit", Obj<GameObject>());
    Obj<UI_Others_Credit> credit = go->AddComponent<UI_Others_Credit>();
    Frame();
    credit->set_FadeState(MenuContents::Fade::ObjectDisable);
    credit->onEnter(MenuContents::CompleteEventHandler());
    EXPECT_EQ(credit->FadeState(), MenuContents::Fade::FadeInStart) << "comes in on entry";

    Obj<MenuController> menus = MakeGroup("Menus", Obj<GameObject>())->AddComponent<MenuController>();
    const auto at = [&] {
        menus->set_CurrentMenuName(String(u"Menu_Others_Credit"));
        menus->set_MenuStack({String(u"Menu_Home"), String(u"Menu_Others")});
    };
    const auto stack = [&] {
        std::string s;
        for (const String& name : menus->MenuStack())
            s += (s.empty() ? "" : " ") + name.ToUTF8();
        return s;
    };
    at();
    header->onClickBack();
    EXPECT_EQ(menus->CurrentMenuName().ToUTF8(), "Menu_Home") << "the header's default";

    at();
    credit->onClick_Back();
    EXPECT_EQ(menus->CurrentMenuName().ToUTF8(), "Menu_Others");
    EXPECT_EQ(stack(), "Menu_Home Menu_Others Menu_Others_Credit") << "a stacking select, not a back";
    menus->gameObject()->SetActive(false); // the menus' own start is not under test
}

} // namespace
} // namespace TitleTests
