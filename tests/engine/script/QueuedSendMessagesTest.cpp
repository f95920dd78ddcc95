/*
 * Checks messages that are queued by object name, method name and text and delivered later, on the
 * main thread, once per frame. QueueSendMessage only stores a record; Frame() or the player hook
 * then looks up the object and calls the method on its script components. Listener methods write
 * what they received to ScriptEvents(), so the tests compare order as well as content, and
 * LogCapture shows the records that found no object or receiver.
 */
#include "engine/script/QueuedSendMessages.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/core/object/gameobject/AddComponent.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/hooks/ScriptCalls.h"
#include "engine/core/object/hooks/ScriptComponentHooks.h"
#include "engine/core/transform/Transform.h"
#include "engine/player/PlayerHooks.h"
#include "engine/script/ScriptBehaviour.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "tests/engine/script/ScriptLoopFixture.h"
#include "tests/support/LogCapture.h"

// In a namespace of its own: this target is compiled in unity batches (cmake/BuildSpeed.cmake).
namespace QueuedSendMessagesTestCases {

namespace QueuedMessageTest {

// The script component that receives the messages. Each handler notes its event with the tag in
// front, which tells two listeners on one object apart.
class Listener : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Listener, TavroEngine::ScriptBehaviour)
    void Note(const std::string& text) { ScriptEvents().push_back(std::string(tag) + " " + text); }
    void OnMessage(System::String text) { Note(text.ToUTF8()); }
    void Length(System::String text) { Note(std::to_string(text.Length())); }
    // Queues a follow-up to its own object from inside a delivery, to show where such a message
    // falls in the order.
    void Requeue(System::String text) {
        Note("requeue " + text.ToUTF8());
        QueueSendMessage(NativeOf(this)->GetName(), "OnMessage", "again");
    }
    // Queues itself on every call, so a delivery that ran until the queue was empty would never
    // return.
    void Forever(System::String) {
        Note("forever");
        QueueSendMessage(NativeOf(this)->GetName(), "Forever", "");
    }
    // The join makes the handler wait for the other thread. If queuing had to wait for the running
    // delivery, both would wait on each other and the test would hang.
    void FromThread(System::String) {
        // Another thread queues while the delivery runs: it must not wait for the delivery to end.
        std::thread([] { QueueSendMessage("Thing", "OnMessage", "from thread"); }).join();
        Note("thread joined");
    }
    // The event is noted first, because the next call destroys the game object together with this
    // component.
    void DestroySelf(System::String) {
        Note("destroy");
        DestroyObjectImmediate(NativeOf(this)->GetGameObject());
    }
    const char* tag = "A";
};

// Delivery finds a method by its name, so a handler has to be registered here before a message can
// reach it.
TAVRO_REGISTER_SCRIPT_CLASS(Listener, "QueuedMessageTest", "Tovrin1.dll") {
    klass.Method<&Listener::OnMessage>();
    klass.Method<&Listener::Length>();
    klass.Method<&Listener::Requeue>();
    klass.Method<&Listener::Forever>();
    klass.Method<&Listener::FromThread>();
    klass.Method<&Listener::DestroySelf>();
}

} // namespace QueuedMessageTest

namespace {

using namespace QueuedMessageTest;
using Events = std::vector<std::string>;

class QueuedSendMessagesTest : public ScriptLoopTest {
protected:
    // Adds a Listener through the same AddComponent path as the engine and returns the script
    // instance, or null when the component or its instance could not be made. Callers assert on
    // the result before using the object.
    Listener* AddListener(GameObject& gameObject, const char* tag) {
        // AddComponent takes the script class as an opaque, non-const pointer, hence the two
        // casts.
        ScriptingClass* opaque =
            reinterpret_cast<ScriptingClass*>(const_cast<ScriptClass*>(&Listener::StaticClass()));
        auto* behaviour =
            dynamic_object_cast<ScriptBehaviour>(AddComponent(gameObject, kScriptBehaviourClassID, opaque));
        // The static cast holds because the component was created with Listener's own class.
        Listener* listener = behaviour != nullptr ? static_cast<Listener*>(behaviour->GetInstance()) : nullptr;
        if (listener != nullptr)
            listener->tag = tag;
        return listener;
    }
};

TEST_F(QueuedSendMessagesTest, MessagesReachTheNamedObjectOncePerFrameInOrder) {
    // The capture has to exist before Frame(), since the log lines are written at delivery and not
    // when the message is queued.
    LogCapture capture;
    QueueSendMessage("Thing", "OnMessage", "first");
    QueueSendMessage("Thing", "OnMessage", "second");
    Frame();
    EXPECT_TRUE(ScriptEvents().empty());
    EXPECT_EQ(capture.Text(), "SendMessage: object Thing not found!\nSendMessage: object Thing not found!\n");
    EXPECT_EQ(GetQueuedSendMessageCount(), 0) << "dropped, not retried";

    GameObject* gameObject = NewGameObject("Thing");
    ASSERT_NE(AddListener(*gameObject, "A"), nullptr);
    ASSERT_NE(AddListener(*gameObject, "B"), nullptr);
    QueueSendMessage("Thing", "OnMessage", "first");
    QueueSendMessage("Thing", "OnMessage", "second");
    EXPECT_TRUE(ScriptEvents().empty()) << "queuing only queues";
    Frame();
    // Each message goes to every listener on the object, in the order they were added, before the
    // next message starts.
    EXPECT_EQ(ScriptEvents(), (Events{"A first", "B first", "A second", "B second"}));

    // The player loop delivers through its hook.
    ScriptEvents().clear();
    QueueSendMessage("Thing", "OnMessage", "hooked");
    ASSERT_NE(GetPlayerHooks().deliverQueuedSendMessages, nullptr);
    GetPlayerHooks().deliverQueuedSendMessages();
    EXPECT_EQ(ScriptEvents(), (Events{"A hooked", "B hooked"}));
}

TEST_F(QueuedSendMessagesTest, DisabledComponentsReceiveInactiveObjectsDoNot) {
    GameObject* gameObject = NewGameObject("Thing");
    ASSERT_NE(AddListener(*gameObject, "A"), nullptr);
    // Disabling stops the component but not its messages; only the inactive game object further
    // down receives nothing.
    gameObject->QueryComponent<ScriptBehaviour>()->SetEnabled(false);
    QueueSendMessage("Thing", "OnMessage", "to disabled");
    QueueSendMessage("Thing", "Unknown", "");
    LogCapture capture;
    Frame();
    EXPECT_EQ(ScriptEvents(), (Events{"A to disabled"}));
    EXPECT_TRUE(capture.Contains("SendMessage: object Thing does not have receiver for function Unknown!\n"));
    // Calls the component directly, without the queue. The return value tells whether a receiver
    // took the call, so an unknown method gives false.
    EXPECT_FALSE(CallScriptMethodOnGameObject(*gameObject, "Unknown", nullptr));
    gameObject->SetActive(false);
    EXPECT_FALSE(CallScriptMethodOnGameObject(*gameObject, "OnMessage", nullptr)) << "an inactive object receives nothing";
}

TEST_F(QueuedSendMessagesTest, PathsAndEmbeddedNulBytes) {
    GameObject* root = NewGameObject("Root");
    GameObject* child = NewGameObject("Child");
    child->GetTransform()->SetParent(root->GetTransform());
    ASSERT_NE(AddListener(*child, "C"), nullptr);
    QueueSendMessage("/Root/Child", "OnMessage", "by path");
    // Child exists but sits under Root. A leading slash starts the path at the roots, so this
    // record is logged as not found.
    QueueSendMessage("/Child", "OnMessage", "not a root");
    // The name is looked up as a transform path, so ".." steps up and a trailing "/" names the object itself.
    QueueSendMessage("Root/Child/../Child", "OnMessage", "relative");
    QueueSendMessage("Child/", "OnMessage", "trailing slash");
    QueueSendMessage("", "OnMessage", "no name");
    const char text[] = {'a', '\0', 'b'};
    // The explicit size carries the text past its zero byte. The array has no terminator, so
    // sizeof gives 3, and Length reports 3 where a C string would have stopped after 1.
    QueueSendMessage("Child", "Length", text, sizeof(text));
    LogCapture capture;
    Frame();
    EXPECT_EQ(ScriptEvents(), (Events{"C by path", "C relative", "C trailing slash", "C 3"}));
    EXPECT_TRUE(capture.Contains("SendMessage: object /Child not found!"));
    // The two spaces are where the empty object name was put into the message.
    EXPECT_TRUE(capture.Contains("SendMessage: object  not found!"));
}

TEST_F(QueuedSendMessagesTest, ReceiverThatDestroysItsObjectEndsThatRecord) {
    GameObject* gameObject = NewGameObject("Thing");
    ASSERT_NE(AddListener(*gameObject, "A"), nullptr);
    ASSERT_NE(AddListener(*gameObject, "B"), nullptr);
    // Both listeners are due this message, but the first one destroys the object they share.
    // Delivery has to notice that before it goes on to B.
    QueueSendMessage("Thing", "DestroySelf", "");
    LogCapture capture;
    Frame();
    EXPECT_EQ(ScriptEvents(), (Events{"A destroy"})) << "the second component is not touched";
}

// Covers messages queued while a delivery is running, from the same thread and from another one,
// and a receiver that never stops queuing.
TEST_F(QueuedSendMessagesTest, QueuingDuringDeliveryNeverBlocksAndStaysBounded) {
    GameObject* gameObject = NewGameObject("Thing");
    ASSERT_NE(AddListener(*gameObject, "A"), nullptr);
    QueueSendMessage("Thing", "Requeue", "x");
    QueueSendMessage("Thing", "FromThread", "");
    Frame();
    // The main thread's own message of this delivery comes in the same pass; the other thread's in the next.
    EXPECT_EQ(ScriptEvents(), (Events{"A requeue x", "A thread joined", "A again"}));
    ScriptEvents().clear();
    Frame();
    EXPECT_EQ(ScriptEvents(), (Events{"A from thread"}));

    ScriptEvents().clear();
    QueueSendMessage("Thing", "Forever", "");
    Frame();
    // More than one event shows that the follow-ups ran within the same frame, and fewer than 100
    // that the pass has a limit.
    EXPECT_LT(ScriptEvents().size(), 100u) << "a receiver that queues itself again does not hold the frame";
    EXPECT_GT(ScriptEvents().size(), 1u);
    // One Forever record is still queued after the frame. With the object gone it finds no target,
    // so the next frame drops it and the queue ends empty.
    DestroyObjectImmediate(gameObject);
    LogCapture quiet;
    Frame(); // the last record goes as "not found"
    EXPECT_EQ(GetQueuedSendMessageCount(), 0);
}

} // namespace

} // namespace QueuedSendMessagesTestCases
