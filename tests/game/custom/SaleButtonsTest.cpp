// The sale screens' decide and clear-all buttons follow the picks together with their press scaling: with nothing
// picked neither the button nor its UIButtonScale is enabled, with a pick both are.

#include <gtest/gtest.h>

#include "engine/script/api/Collider.h"
#include "game/custom/UI_Custom_Material_SellList.h"
#include "game/custom/UI_Custom_Orbium_SellList.h"
#include "game/custom/UI_MultiSellMaterialItem.h"
#include "game/data/session/gv.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UIButtonScale.h"
#include "game/uikit/UISprite.h"
#include "tests/game/menu/grids/GridTestSupport.h"
#include "tests/support/ContentDescriptions.h"

#include <set>
#include <string>

namespace ModelDisplayTests {
namespace {

// Pairs a button with the scale component on the same object, so that one check covers both. on()
// and off() are not opposites: when only one of the two is enabled both return false, so a test
// that expects either one fails on a half-updated pair.
struct ScaledButton {
    Obj<UIButton> button;
    Obj<UIButtonScale> scale;
    bool on() const { return button->isEnabled() && scale->enabled(); }
    bool off() const { return !button->isEnabled() && !scale->enabled(); }
};

ScaledButton MakeButton(const char16_t* name) {
    const Obj<GameObject> go = GameObject::Create(System::String(name));
    go->AddComponent<TavroEngine::BoxCollider>(); // what a button's enabled state lives on
    return {go->AddComponent<UIButton>(), go->AddComponent<UIButtonScale>()};
}

class SaleButtonsTest : public GridTest {
protected:
    // The override replaces the base set-up, so it has to call it itself; gv is then created anew
    // for each test, before a screen is built.
    void SetUp() override {
        GridTest::SetUp();
        gv::Create();
    }
};

TEST_F(SaleButtonsTest, MaterialMultiSaleExecuteScalesOnlyWithPiecesChosen) {
    const Obj<UI_Custom_Material_SellList> screen =
        GameObject::Create(System::String(u"SellList"))->AddComponent<UI_Custom_Material_SellList>();
    const ScaledButton execute = MakeButton(u"Execute");
    screen->executeButton = execute.button;

    const Obj<UI_MultiSellMaterialItem> entry =
        GameObject::Create(System::String(u"Entry"))->AddComponent<UI_MultiSellMaterialItem>();
    entry->m_Item = std::make_shared<Tovrin1::Model::Item>();
    entry->m_Item->Price = 30;
    entry->m_Item->Count = 5;
    screen->MaterialList.push_back(entry);

    // The handler is called directly, as a press would do it, because MakeButton sets no enabled
    // state of its own: the first state checked has to come from the screen.
    screen->onClick_ItemPlusMinus(0); // nothing chosen yet
    EXPECT_TRUE(execute.off());
    // SetSellCount is written straight into the entry, so the test also passes the matching price
    // change itself: 2 pieces at 30 each make 60.
    entry->SetSellCount = 2;
    screen->onClick_ItemPlusMinus(60);
    EXPECT_TRUE(execute.on());
    entry->SetSellCount = 0;
    // Taking both pieces back passes -60, so the changes 0, 60 and -60 add up to 0 and the count
    // is 0 again.
    screen->onClick_ItemPlusMinus(-60);
    EXPECT_TRUE(execute.off());
}

TEST_F(SaleButtonsTest, OrbiumSaleListButtonsScaleOnlyWithPicks) {
    const Obj<UI_Custom_Orbium_SellList> screen =
        GameObject::Create(System::String(u"OrbiumSellList"))->AddComponent<UI_Custom_Orbium_SellList>();
    const ScaledButton execute = MakeButton(u"Execute"), unselect = MakeButton(u"Unselect");
    screen->executeButton = execute.button;
    screen->unselectButton = unselect.button;

    // Clearing an empty selection must still write the state of both buttons; without this call
    // the checks would see them as they were built.
    screen->onClick_Unselect();
    EXPECT_TRUE(execute.off());
    EXPECT_TRUE(unselect.off());

    const Obj<UI_SellOrbiumItem> entry =
        GameObject::Create(System::String(u"Entry"))->AddComponent<UI_SellOrbiumItem>();
    entry->m_Orbium = std::make_shared<Tovrin1::Model::Orbium>();
    entry->m_Orbium->Id = std::string("701");
    entry->m_Orbium->SellPrice = 100;
    screen->setSelectOrbiumItem(entry);
    EXPECT_TRUE(execute.on());
    EXPECT_TRUE(unselect.on());

    // Removing the single pick empties the selection by another path than clear-all, and it has to
    // switch off the same two buttons.
    screen->removeSelectOrbiumItem(entry);
    EXPECT_TRUE(execute.off());
    EXPECT_TRUE(unselect.off());
}

// The sale tile's pick number is its sprite alone: every number the sale can reach (at most ten picks) names a sprite
// the customisation atlas draws, and number 0 hides it again.
TEST_F(SaleButtonsTest, OrbiumSalePickNumbersAreSpritesOfTheCustomAtlas) {
    // Gathers sprite names from each description that lists the atlas among its player resources;
    // the others are passed over. A matching resource is taken to have its atlas, sprites and
    // names, as these are read without a null check.
    std::set<std::string> drawn;
    for (const ios::JsonValue& description : ContentDescriptions(std::string(TAVRO_SOURCE_DIR) + "/content"))
        if (const ios::JsonValue* player = description.Find("player");
            const ios::JsonValue* resources = player != nullptr ? player->Find("resources") : nullptr)
            for (const ios::JsonValue& resource : resources->array)
                if (const ios::JsonValue* path = resource.Find("path"); path && path->string == "UI/Atlas/CustomAtlas")
                    for (const ios::JsonValue& sprite : resource.Find("atlas")->Find("sprites")->array)
                        drawn.insert(sprite.Find("name")->string);
    // Stops here when no sprite was read, since otherwise each number below would fail as not
    // drawn and hide the real cause.
    ASSERT_FALSE(drawn.empty());

    const Obj<UI_SellOrbiumItem> entry =
        GameObject::Create(System::String(u"Entry"))->AddComponent<UI_SellOrbiumItem>();
    const Obj<GameObject> number = GameObject::Create(System::String(u"Number"));
    entry->selectNumberSprite = number->AddComponent<UISprite>();
    for (int32_t n = 1; n <= 10; ++n) {
        entry->setSelectNumber(n);
        EXPECT_TRUE(number->activeSelf());
        const std::string sprite = entry->selectNumberSprite->spriteName().ToUTF8();
        EXPECT_TRUE(drawn.count(sprite)) << sprite << " is not drawn";
    }
    // The loop ends on 10, which pins the name's form: "no" and the plain number.
    EXPECT_EQ(entry->selectNumberSprite->spriteName().ToUTF8(), "no10");
    entry->setSelectNumber(0);
    EXPECT_FALSE(number->activeSelf());
    EXPECT_EQ(entry->SelectNumber, 0);
}

} // namespace
} // namespace ModelDisplayTests
