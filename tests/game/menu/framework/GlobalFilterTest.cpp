// The menus' input cover and the list items' own covers.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "game/menu/framework/GlobalFilter.h"
#include "game/menu/framework/ListItemBase.h"
#include "game/uikit/UISprite.h"
#include "tests/game/gui3d/model/ModelDisplayFixture.h"

namespace ModelDisplayTests {

using TavroEngine::GameObject;

TEST_F(ModelDisplayTest, TheCoverShowsUntilOneHideWhateverItsVeil) {
    Obj<GameObject> go = GameObject::Create(System::String(u"GlobalFilter"));
    // Kept inactive while the component is added, so that waking waits until the cover and its
    // veil sprite are assigned; the wake hides that cover.
    go->SetActive(false);
    Obj<GlobalFilter> filter = go->AddComponent<GlobalFilter>();
    filter->filter = GameObject::Create(System::String(u"filter"));
    filter->spriteGlay = filter->filter->AddComponent<UISprite>();
    go->SetActive(true); // wakes: the one instance, cover hidden
    EXPECT_EQ(GlobalFilter::Instance(), filter);
    EXPECT_FALSE(filter->isShowing());
    EXPECT_FALSE(GlobalFilter::IsCovering());

    filter->show(true);
    // The argument chooses the veil, not whether the cover is up: true gives alpha 0.8, false
    // gives 0.005, and after either call the filter counts as covering.
    EXPECT_FLOAT_EQ(filter->spriteGlay->color().a, 0.8f);
    filter->show(false);
    EXPECT_TRUE(filter->isShowing());
    EXPECT_TRUE(GlobalFilter::IsCovering());
    EXPECT_FLOAT_EQ(filter->spriteGlay->color().a, 0.005f);
    EXPECT_FLOAT_EQ(filter->spriteGlay->color().r + filter->spriteGlay->color().g + filter->spriteGlay->color().b, 0);
    // Two shows came before this single hide. A counter would still stand at one here; the cover
    // has to be down.
    filter->hide();
    EXPECT_FALSE(filter->isShowing()) << "calls do not nest";

    // A list item shows its own cover, and one without a cover ignores the call.
    Obj<ListItemBase> item = GameObject::Create(System::String(u"item"))->AddComponent<ListItemBase>();
    // filterObject is still null at this point, so the call must return without touching it. The
    // calls after the assignment switch the object off and on again.
    item->enableFilter(true);
    item->filterObject = GameObject::Create(System::String(u"itemCover"));
    item->enableFilter(false);
    EXPECT_FALSE(item->filterObject->activeSelf());
    item->enableFilter(true);
    EXPECT_TRUE(item->filterObject->activeSelf());
}

} // namespace ModelDisplayTests
