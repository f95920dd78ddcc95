// The event listener: one per object, and the kit's messages by name reach its callbacks with the object first.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/script/api/GameObject.h"
#include "game/uikit/UIEventListener.h"
#include "tests/game/uikit/UIKitTestSupport.h"

namespace KitTests {

using TavroEngine::GameObject;

using UIEventListenerTest = UIKitTests::UIKitTest;

// Click and hover go through SendMessage, so the methods must be found by name on the object's
// components; the drop is a direct call on the listener.
TEST_F(UIEventListenerTest, GetAddsOneListenerAndMessagesReachTheChainedCallbacks) {
    Obj<GameObject> go = GameObject::Create(System::String(u"Button"));
    Obj<UIEventListener> listener = UIEventListener::Get(go);
    ASSERT_NE(listener, nullptr);
    EXPECT_EQ(UIEventListener::Get(go), listener);
    // Equality alone would miss a Get that added a second component yet still returned the first,
    // hence the count.
    EXPECT_EQ(go->GetComponents<UIEventListener>()->Length(), 1);

    go->SendMessage(System::String(u"OnClick")); // nothing subscribed: nothing happens

    // The lambdas below hold this vector by reference, so it has to outlive every event raised in
    // the test.
    std::vector<std::string> calls;
    listener->onClick += UIEventListener::VoidDelegate(
        System::Unbound([&calls](Obj<GameObject> sender) { calls.push_back("first:" + sender->name().ToUTF8()); }));
    // Adding with += keeps the first callback, and the two run in the order they were added.
    listener->onClick += UIEventListener::VoidDelegate(
        System::Unbound([&calls](Obj<GameObject> sender) { calls.push_back("second:" + sender->name().ToUTF8()); }));
    listener->onHover = UIEventListener::BoolDelegate(
        System::Unbound([&calls](Obj<GameObject>, bool over) { calls.push_back(over ? "over" : "out"); }));
    listener->onDrop =
        UIEventListener::ObjectDelegate(System::Unbound([&calls](Obj<GameObject> sender, Obj<GameObject> dropped) {
            // Receiver on the left, dropped object on the right, so swapped arguments would read
            // "Card<-Button".
            calls.push_back(sender->name().ToUTF8() + "<-" + dropped->name().ToUTF8());
        }));
    go->SendMessage(System::String(u"OnClick"));
    go->SendMessage(System::String(u"OnHover"), true);
    go->SendMessage(System::String(u"OnHover"), false);
    Obj<GameObject> dragged = GameObject::Create(System::String(u"Card"));
    listener->OnDrop(dragged);
    // Four events give five entries, since the single click runs both callbacks.
    EXPECT_EQ(calls, (std::vector<std::string>{"first:Button", "second:Button", "over", "out", "Button<-Card"}));

    EXPECT_THROW(UIEventListener::Get(nullptr), System::NullReferenceException);
}

} // namespace KitTests
