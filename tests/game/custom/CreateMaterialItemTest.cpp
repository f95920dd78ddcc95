// A creation material made as its prefab holds it: the count panel once the held row is known, and the tint of
// the counts' sprite, which marks only a shortfall (a count that is enough keeps the prefab's colour).

#include <gtest/gtest.h>

#include "engine/script/api/Collider.h"
#include "game/custom/UI_CreateMaterialItem.h"
#include "game/custom/UI_StrengthenMaterialItem.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/framework/RowMessage.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "tests/game/menu/grids/GridTestSupport.h"

#include <optional>
#include <vector>

// The creation screen as a material's tap reaches it.
class CreateMaterialTarget : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(CreateMaterialTarget, MyScriptBehaviour)
public:
    // A message that is null and one that carries no item row both record null, so the length of
    // the list counts the taps and each entry tells whether a row came with its tap.
    void onClick_MaterialIcon(Ref<RowMessage> row) {
        rows.push_back(row != nullptr ? row->Row<Tovrin1::Model::Item>() : nullptr);
    }
    // Holds shared pointers, so a recorded row can still be read after the message that brought it
    // is gone.
    std::vector<std::shared_ptr<Tovrin1::Model::Item>> rows;
};
TAVRO_REGISTER_SCRIPT_CLASS(CreateMaterialTarget, "", "Tovrin1.dll") {
    klass.Method<&CreateMaterialTarget::onClick_MaterialIcon>();
}

namespace ModelDisplayTests {
namespace {

class CreateMaterialItemTest : public GridTest {};

// Builds a fresh item for each case with a need of 5, so no tint, filter or button state carries
// over from one case to the next.
TEST_F(CreateMaterialItemTest, OnlyAShortCountIsTintedRed) {
    const TavroEngine::Color prefab(0.2f, 0.25f, 0.35f, 1.0f);
    const TavroEngine::Color red = MenuHelper::BackGround_Color_Red;
    // An empty owned value stands for no row at all, which is a different input from a row with a
    // low count: 4 of 5 tints the sprite but leaves the button live, while no row also shows the
    // filter and turns the button off.
    const struct {
        std::optional<int64_t> owned;
        TavroEngine::Color tint;
        const char* shown;
        bool filter, enabled;
    } rows[] = {
        {int64_t(7), prefab, "7", false, true}, // more than needed
        {int64_t(5), prefab, "5", false, true}, // exactly the need
        {int64_t(4), red, "4", false, true},    // short by one
        {std::nullopt, red, "0", true, false},  // never obtained
    };
    for (const auto& r : rows) {
        const Obj<GameObject> go = GameObject::Create(System::String(u"UI_CreateMaterialItem"));
        const Obj<UI_CreateMaterialItem> item = go->AddComponent<UI_CreateMaterialItem>();
        item->countPanel = GameObject::Create(System::String(u"CountPanel"));
        // Starts hidden so that finding it active later proves that giving the row, or giving
        // none, opened it.
        item->countPanel->SetActive(false);
        item->iconFilter = GameObject::Create(System::String(u"IconFilter"));
        item->iconFilter->SetActive(false);
        item->needCount = GameObject::Create(System::String(u"Need"))->AddComponent<UILabel>();
        item->currentCount = GameObject::Create(System::String(u"Current"))->AddComponent<UILabel>();
        item->countSprite = GameObject::Create(System::String(u"CountSprite"))->AddComponent<UISprite>();
        // The colour must be set before the row is given, since the cases with enough held expect
        // exactly this value back afterwards.
        item->countSprite->set_color(prefab);
        const Obj<GameObject> button = GameObject::Create(System::String(u"Button"));
        button->AddComponent<TavroEngine::BoxCollider>(); // a kit button is live while its collider is
        item->button = button->AddComponent<UIButton>();
        item->NeedCount = 5;
        Step();

        Tovrin1::Model::Item row;
        if (r.owned)
            row.Count = *r.owned;
        // No row is passed as a null pointer, and the item must then still fill both labels: the
        // need reads 5 and the held count reads 0.
        item->setItemData(r.owned ? &row : nullptr);
        const std::string what = r.owned ? std::to_string(*r.owned) : "none";
        EXPECT_TRUE(item->countPanel->activeSelf()) << what;
        EXPECT_EQ(item->needCount->text().ToUTF8(), "5") << what;
        EXPECT_EQ(item->currentCount->text().ToUTF8(), r.shown) << what;
        EXPECT_EQ(item->countSprite->color(), r.tint) << what;
        EXPECT_EQ(item->iconFilter->activeSelf(), r.filter) << what;
        EXPECT_EQ(item->button->isEnabled(), r.enabled) << what;
    }
}

// Holds 9 against a need of 2, so the count that reaches the screen can only be the held one and
// not the need.
TEST_F(CreateMaterialItemTest, ATapHandsTheScreenTheHeldRow) {
    const Obj<CreateMaterialTarget> screen =
        GameObject::Create(System::String(u"Menu_Custom_Bike_Create"))->AddComponent<CreateMaterialTarget>();
    const Obj<UI_CreateMaterialItem> item =
        GameObject::Create(System::String(u"UI_CreateMaterialItem"))->AddComponent<UI_CreateMaterialItem>();
    item->Target = screen->gameObject();
    item->NeedCount = 2;
    Step();
    Tovrin1::Model::Item row;
    row.Count = 9;
    item->setItemData(&row);
    item->onClick_Item();
    // Stops the test here if the tap sent nothing, because the next lines index and dereference
    // the entry.
    ASSERT_EQ(screen->rows.size(), 1u);
    ASSERT_NE(screen->rows[0], nullptr);
    EXPECT_EQ(screen->rows[0]->Count, 9);
}

} // namespace
} // namespace ModelDisplayTests
