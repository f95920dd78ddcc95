// How the customisation screens answer a failed call, on the menus' message box: a code the screen knows shows its
// own box (the localised "Error_Message" caption or the screen's literal one) and leaves the screen as it was; any
// other code goes to the common dialog, whose Retry sends the request again; a failed local read shows the data-read
// dialog (218).

#include <gtest/gtest.h>

#include <string>

#include "engine/script/api/GameObject.h"
#include "game/custom/CustomErrors.h"
#include "game/custom/UI_DecomposeMaterialItem.h"
#include "game/custom/UI_StrengthenMaterialItem.h"
#include "game/uikit/UILabel.h"
#include "tests/game/menu/widgets/MenuBoxFixture.h"
#include "tests/support/LogCapture.h"

namespace MenuWidgetTests {
namespace {

using Tovrin1::Custom::AnswerFailure;
using Tovrin1::Custom::AnswerReadFailure;

class CustomErrorsTest : public MenuBoxTest {};

TEST_F(CustomErrorsTest, KnownCodesShowTheirBoxOthersTheCommonDialogAFailedReadItsOwn) {
    const struct {
        int32_t code;
        bool known;
        const char* caption;
        const char* message;
        int retries; // after the box's OK
    } table[] = {
        {40, true, "Error", "That bike is not in your garage.", 0},
        {203, true, "Failed", "Not enough materials.", 0},
        {225, false, "", "The connection failed. The request will be sent again.", 1},
    };
    for (const auto& row : table) {
        int retries = 0;
        const bool shown = AnswerFailure(row.code,
                                         {{40, u"Error_Bike_Not_Exist"},
                                          {203, u"Error_Material_Not_Enough", u"Failed"}},
                                         [&retries] { ++retries; });
        EXPECT_EQ(shown, row.known) << row.code;
        Steps(2);
        ASSERT_TRUE(box->isShowing()) << row.code;
        if (row.known) {
            EXPECT_EQ(box->caption->text().ToUTF8(), row.caption) << row.code;
        }
        EXPECT_EQ(box->message->text().ToUTF8(), row.message) << row.code;
        box->onClick_Ok();
        Steps(2);
        EXPECT_EQ(retries, row.retries) << row.code;
        EXPECT_FALSE(box->isShowing()) << row.code;
    }

    AnswerReadFailure();
    Steps(2);
    ASSERT_TRUE(box->isShowing());
    EXPECT_EQ(box->message->text().ToUTF8(), "The game data could not be read. Returning to the title.");
}

// A material cell whose own read of its row fails answers as every screen of the area does: the warning line and
// the data-read dialog.
TEST_F(CustomErrorsTest, AMaterialCellsFailedReadTakesTheAreasRoute) {
    const Obj<TavroEngine::GameObject> cells = TavroEngine::GameObject::Create(System::String(u"Cells"));
    const std::function<void()> failures[] = {
        [&] { cells->AddComponent<UI_StrengthenMaterialItem>()->onGetItemFailed(); },
        [&] { cells->AddComponent<UI_DecomposeMaterialItem>()->onGetItemFailed(); },
    };
    for (const std::function<void()>& fail : failures) {
        LogCapture log;
        fail();
        Steps(2);
        EXPECT_TRUE(log.Contains("a local read failed")) << log.Text();
        ASSERT_TRUE(box->isShowing());
        EXPECT_EQ(box->message->text().ToUTF8(), "The game data could not be read. Returning to the title.");
    }
    TavroEngine::Object::Destroy(cells);
}

} // namespace
} // namespace MenuWidgetTests
