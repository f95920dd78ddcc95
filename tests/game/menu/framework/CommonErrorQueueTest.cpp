// The common error dialog's queue against the menus' message box: a dialog waits from its making until its box
// opens (what a request step asks besides the box), and a dialog whose box went with its scene unanswered does not
// hold the next failure's dialog back.

#include <gtest/gtest.h>

#include <string>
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

// The screens' one answer to the dialog's kind: Retry sends again, Title goes back to the title, None does what the
// caller gives (nothing when it gives nothing); a failure without a retry does nothing on Retry.
TEST_F(CommonErrorQueueTest, EveryScreenAnswersTheKindTheSameWay) {
    std::vector<std::string> done;
    const auto record = [&](const char* what) { return [&done, what] { done.push_back(what); }; };
    const struct {
        Type kind;
        const char* expected;
    } table[] = {{Type::Retry, "retry"}, {Type::Title, "title"}, {Type::None, "otherwise"}};
    for (const auto& row : table) {
        done.clear();
        CommonErrorHelper::Route(row.kind, record("retry"), record("title"), record("otherwise"));
        EXPECT_EQ(done, std::vector<std::string>{row.expected}) << int(row.kind);
    }
    done.clear();
    CommonErrorHelper::Route(Type::Retry, nullptr, record("title"));
    CommonErrorHelper::Route(Type::None, record("retry"), record("title"));
    EXPECT_TRUE(done.empty());

    // Through the dialog: code 225 is a Retry whatever button closes the box.
    done.clear();
    CommonErrorHelper::answer(225, record("retry"), record("otherwise"));
    Step();
    ASSERT_TRUE(MessageBox::IsShowing());
    box->onClick_Ok();
    Step();
    EXPECT_EQ(done, std::vector<std::string>{"retry"});
}

} // namespace
} // namespace MenuWidgetTests
