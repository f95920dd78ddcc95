// The common error dialog's queue against the menus' message box: a dialog waits from its making until its box
// opens (what a request step asks besides the box), and a dialog whose box went with its scene unanswered does not
// hold the next failure's dialog back.

#include <gtest/gtest.h>

#include <vector>

#include "engine/script/api/GameObject.h"
#include "game/menu/framework/CommonErrorHelper.h"
#include "game/uikit/UILabel.h"
#include "tests/game/menu/widgets/MenuBoxFixture.h"

namespace MenuWidgetTests {
namespace {

using Type = CommonErrorHelper::Type;
using TavroEngine::GameObject;

class CommonErrorQueueTest : public MenuBoxTest {
protected:
    // A message box of the next scene.
    Obj<MessageBox> NextSceneBox() {
        const Obj<MessageBox> next = MakeBox("NextMessageBox");
        Step(); // Start: the box hides
        return next;
    }
};

TEST_F(CommonErrorQueueTest, ADialogWaitsUntilItsBoxOpensAndAnOrphanedOneHoldsNothingBack) {
    std::vector<Type> first, second;
    CommonErrorHelper::process(202, [&](Type t) { first.push_back(t); });
    EXPECT_TRUE(CommonErrorHelper::IsWaiting()) << "made, its box not open yet";
    EXPECT_FALSE(MessageBox::IsShowing());
    Step();
    ASSERT_TRUE(MessageBox::IsShowing());
    EXPECT_FALSE(CommonErrorHelper::IsWaiting()) << "open on the box";

    // The scene changes with the question unanswered: its box goes, the next scene brings its own.
    TavroEngine::Object::DestroyImmediate(box->gameObject());
    const Obj<MessageBox> next = NextSceneBox();
    CommonErrorHelper::process(225, [&](Type t) { second.push_back(t); });
    EXPECT_TRUE(CommonErrorHelper::IsWaiting());
    Steps(2);
    ASSERT_TRUE(next->isShowing()) << "not held back by the dialog whose box went";
    EXPECT_EQ(next->message->text().ToUTF8(), "The connection failed. The request will be sent again.");
    EXPECT_FALSE(CommonErrorHelper::IsWaiting());
    Tap(kOkX, kButtonY);
    EXPECT_EQ(second, std::vector<Type>{Type::Retry});
    EXPECT_TRUE(first.empty()) << "the orphaned dialog never answers";
    EXPECT_FALSE(next->isShowing());
}

} // namespace
} // namespace MenuWidgetTests
