// The crystal shop's confirmation window on a screen whose GUI scale is 2: its text takes the layout's scale from
// the window alone.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/gui3d/common/cCommonAtlas.h"
#include "game/gui3d/common/cCommonWindow.h"
#include "game/gui3d/shop/mbCrystalShop.h"
#include "game/sys/cAtlas.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cLayout.h"
#include "tests/game/gui3d/common/CommonAtlasFixture.h"

namespace Gui3DTests {

using TavroEngine::Vector3;

TEST_F(CommonAtlasTest, TheShopWindowsTextIsScaledToTheLayoutOnlyThroughItsWindow) {
    ASSERT_TRUE(InstallTestFont());
    Tovrin1::Sys::cScreen::SetSize(1706, 1280);
    Tovrin1::Sys::cLayout::Setup();
    Tovrin1::Sys::cLayout::instance()->Update();
    const float g = Tovrin1::Sys::cLayout::instance()->guiScale();
    ASSERT_FLOAT_EQ(g, 2);
    Tovrin1::Common::cCommonWindow::Setup();
    const Obj<TavroEngine::GameObject> window =
        Tovrin1::Shop::mbCrystalShop::makeWindow(nullptr, Tovrin1::Shop::ConfirmText(*Tovrin1::Shop::ShopItems()[3]));
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->transform()->childCount(), 1);
    const Obj<TavroEngine::Transform> label = window->transform()->GetChild(0);
    // Where the open animation ends: the window at full height, scaled to the layout.
    window->transform()->set_localScale(Vector3(1, 1, 1));
    Tovrin1::Sys::cLayout::SetScale(window->transform());
    EXPECT_EQ(window->transform()->lossyScale(), Vector3(g, g, 1));
    EXPECT_EQ(label->lossyScale(), Vector3(g, g, 1)) << "the text took the layout's scale twice";
    Tovrin1::Sys::cLayout::Remove();
    UninstallTestFont();
}

} // namespace Gui3DTests
