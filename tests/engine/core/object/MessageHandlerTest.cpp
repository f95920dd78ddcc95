/*
 * Tests message numbering, the per-class handler tables and the message argument. Definitions
 * gather in a list, AssignMessageIds numbers them in name order, handlers are registered against
 * the numbered definitions, and Close brings the registration into the MessageHandler that then
 * answers queries and delivers. The order matters, because a message without an ID is refused at
 * registration. The stub handlers write to one shared call log, from which the tests read who was
 * called, with which ID and in what order.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/object/messages/MessageArgument.h"
#include "engine/core/object/messages/MessageHandler.h"
#include "engine/core/object/messages/Messages.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestObjectClasses.h"

TEST(BuiltinMessages, SixtyDenseIDsInByteWiseNameOrder) {
    MessageHandler* handler = GetMessageHandler();
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->GetMessageCount(), 60);
    EXPECT_EQ(GetRegisteredMessageDefinitions().Count(), kBuiltinMessageDefinitionCount);
    // This message is kept out of the numbering, so neither its definition nor a lookup by its
    // name yields an ID.
    EXPECT_EQ(kOnDestroyedComponent.messageID, -1);
    EXPECT_EQ(handler->MessageNameToID("OnDestroyedComponent"), -1);

    // Both ends of the range are pinned. A message name added or removed in between would shift
    // the last four IDs, so the test notices changes in the middle as well.
    const std::pair<const char*, int32_t> pinned[] = {
        {"ForceRecreateCollider", 0}, {"OnAnimatorIK", 1},        {"OnAnimatorMove", 2},
        {"OnAnimatorMoveBuiltin", 3}, {"OnWillRenderObject", 56}, {"RecreateRigidBodyDependencies2D", 57},
        {"SetLightmapIndex", 58},     {"ShiftLightmapIndex", 59},
    };
    for (const auto& [name, id] : pinned) {
        EXPECT_EQ(handler->MessageNameToID(name), id) << name;
        EXPECT_STREQ(handler->GetMessageName(id), name);
    }
    // Strictly ascending names prove the order and also that no name holds two IDs.
    for (int32_t id = 1; id < handler->GetMessageCount(); ++id)
        EXPECT_LT(std::strcmp(handler->GetMessageName(id - 1), handler->GetMessageName(id)), 0);
    EXPECT_EQ(kOnAnimatorIK.messageID, 1);

    const MessageDefinition failed = handler->GetDefinition(kOnFailedToConnect.messageID);
    EXPECT_STREQ(failed.name, "OnFailedToConnect");
    EXPECT_STREQ(failed.scriptParameterClass, "NetworkConnectionError");
    EXPECT_EQ(failed.parameterType, kIntParameter);
    EXPECT_EQ(failed.options, kSendToScripts);
    EXPECT_EQ(handler->GetMessageParameterType(kOnTriggerEnter.messageID), 56);
    EXPECT_EQ(handler->GetDefinition(kOnWillRenderObject.messageID).options, kSendToScripts | kDontSendToDisabled);
    // An ID outside the range gives a definition that itself has ID -1. The valid IDs end at 59,
    // so 60 below is the first without a name.
    EXPECT_EQ(handler->GetDefinition(-1).messageID, -1);
    EXPECT_STREQ(handler->GetMessageName(60), "");
}

// Four definitions share the name Alpha. The first sets options and parameter; the others each
// differ from it in one respect and are reported for it, yet still share its ID.
TEST(MessageDefinitions, ConflictsAreReportedAndTheFirstDefinitionStays) {
    MessageDefinitionList list;
    MessageDefinition first("Alpha", kSendToScripts, kIntParameter, nullptr, list);
    MessageDefinition otherOptions("Alpha", 0, kIntParameter, nullptr, list);
    MessageDefinition otherParameter("Alpha", kSendToScripts, kFloatParameter, nullptr, list);
    MessageDefinition otherClass("Alpha", kSendToScripts, kIntParameter, "NetworkPlayer", list);
    MessageDefinition beta("Beta", 0, kNoParameter, nullptr, list);
    MessageDefinition skipped("Gamma", kDontAssignMessageID, kNoParameter, nullptr, list);

    // The capture has to exist before the numbering, since that is when conflicts are reported.
    LogCapture log;
    MessageHandler handler;
    handler.AssignMessageIds(list);
    const std::string text = log.Text();
    const std::string options = "There are conflicting options of the message: Alpha";
    const std::string definitions = "There are conflicting definitions of the message: Alpha. The parameter of one "
                                    "message has to be the same across all definitions of that message.";
    // Equal first and last positions mean at most one report. They would also be equal if the text
    // were missing, so the next check rules that out.
    EXPECT_EQ(text.find(options), text.rfind(options));
    EXPECT_NE(text.find(options), std::string::npos);
    // Differing positions mean at least two reports, which also implies that the text was found.
    EXPECT_NE(text.find(definitions), text.rfind(definitions)); // parameter type, and script class
    // Alpha and Beta get IDs 0 and 1; Gamma is left out by its option and keeps -1.
    EXPECT_EQ(handler.GetMessageCount(), 2);
    EXPECT_EQ(handler.GetDefinition(0).options, kSendToScripts);
    EXPECT_EQ(handler.GetDefinition(0).parameterType, kIntParameter);
    EXPECT_EQ(otherOptions.messageID, 0);
    EXPECT_EQ(beta.messageID, 1);
    EXPECT_EQ(skipped.messageID, -1);
}

namespace {
// Shared by all stub handlers and emptied in SetUp, so that no test sees the calls of another.
std::vector<std::string> gCalls;

void HandlerA(Object*, int32_t id, MessageArgument&) {
    gCalls.push_back("A" + std::to_string(id));
}
void HandlerB(Object*, int32_t id, MessageArgument&) {
    gCalls.push_back("B" + std::to_string(id));
}
void LeafB(Object*, int32_t id, MessageArgument&) {
    gCalls.push_back("leafB" + std::to_string(id));
}
void Fallback(Object*, int32_t id, MessageArgument&) {
    gCalls.push_back("fallback" + std::to_string(id));
}
// The answer given by AcceptQuery. It outlives a single test, so a test that changes it has to set
// it back to true.
bool gAccept = true;
// Adds an exclamation mark to the entry when the argument is not all zero, so a comparison with
// plain "query0" checks the argument too.
bool AcceptQuery(Object*, int32_t id, MessageArgument& argument) {
    gCalls.push_back("query" + std::to_string(id) + (argument.parameterType == 0 && argument.value == 0 ? "" : "!"));
    return gAccept;
}

// A private vocabulary, handler and registration, with the test classes of tests/support.
class MessageTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureTestObjectClassesRegistered();
        // Numbering comes before any registration in a test body, as registering needs the IDs.
        handler.AssignMessageIds(list);
        gCalls.clear();
    }
    // Passes a null object, which works here because the stub handlers never look at it.
    void Deliver(int32_t classID, const MessageDefinition& message) {
        MessageArgument none;
        handler.HandleMessage(nullptr, classID, message.messageID, none);
    }

    // Must stay declared ahead of the definitions: members are constructed in order of
    // declaration, and each definition below is given this list in its constructor.
    MessageDefinitionList list;
    MessageDefinition alpha{"Alpha", kSendToScripts, kNoParameter, nullptr, list}; // ID 0
    MessageDefinition beta{"Beta", 0, kNoParameter, nullptr, list};                // ID 1
    MessageDefinition added{"Component added", 0, 2, nullptr, list};               // ID 2
    MessageDefinition noID{"Unnumbered", kDontAssignMessageID, kNoParameter, nullptr, list};
    MessageHandler handler;
    MessageHandlerRegistration registration;
};
} // namespace

TEST_F(MessageTableTest, DerivedClassesInheritAndOverrideHandlers) {
    // The handlers sit on an abstract base class, and TestLeafThing replaces only the one for
    // beta. It therefore answers beta itself but still reaches the base handler for alpha.
    registration.RegisterHandler(TestAbstractThing::kClassID, alpha, &HandlerA, 0);
    registration.RegisterHandler(TestAbstractThing::kClassID, beta, &HandlerB, 0);
    registration.RegisterHandler(TestLeafThing::kClassID, beta, &LeafB, 0);
    registration.Close(handler);

    EXPECT_TRUE(handler.ClassHandles(TestThing::kClassID, alpha.messageID));
    EXPECT_TRUE(handler.ClassHandles(TestThing::kClassID, beta.messageID));
    EXPECT_FALSE(handler.ClassHandles(TestOtherThing::kClassID, alpha.messageID));
    EXPECT_FALSE(handler.ClassHandles(EditorExtension::kClassID, alpha.messageID));
    Deliver(TestThing::kClassID, beta);
    Deliver(TestLeafThing::kClassID, beta);
    Deliver(TestLeafThing::kClassID, alpha);
    Deliver(TestOtherThing::kClassID, alpha); // not handled: nothing is called
    EXPECT_EQ(gCalls, (std::vector<std::string>{"B1", "leafB1", "A0"}));

    // Out of range never answers yes.
    EXPECT_FALSE(handler.ClassHandles(-1, 0));
    EXPECT_FALSE(handler.ClassHandles(TestThing::kClassID, -1));
    // The private vocabulary has IDs 0 to 2, so 3 is the first one past its end.
    EXPECT_FALSE(handler.ClassHandles(TestThing::kClassID, 3));
    EXPECT_FALSE(handler.ClassHandles(100000, 0));
}

// Of the numbered messages only alpha carries kSendToScripts, so it alone reaches the fallback;
// beta and added have no options and stay unhandled for that class.
TEST_F(MessageTableTest, AFallbackOnlyClassHandlesExactlyTheScriptMessages) {
    registration.RegisterFallback(TestOtherThing::kClassID, &Fallback, &AcceptQuery);
    registration.RegisterHandler(TestThing::kClassID, beta, &HandlerB, 0);
    registration.Close(handler);
    EXPECT_TRUE(handler.ClassHandles(TestOtherThing::kClassID, alpha.messageID));
    EXPECT_FALSE(handler.ClassHandles(TestOtherThing::kClassID, beta.messageID));
    EXPECT_FALSE(handler.ClassHandles(TestOtherThing::kClassID, added.messageID));
    Deliver(TestOtherThing::kClassID, alpha);
    EXPECT_EQ(gCalls, std::vector<std::string>{"fallback0"});

    gCalls.clear();
    EXPECT_TRUE(handler.ReceiverAccepts(nullptr, TestThing::kClassID, beta.messageID));
    EXPECT_TRUE(gCalls.empty()); // an own handler needs no query
    gAccept = false;
    EXPECT_FALSE(handler.ReceiverAccepts(nullptr, TestOtherThing::kClassID, alpha.messageID));
    // An unhandled message is turned down without asking the query, which is why the log below has
    // a single entry.
    EXPECT_FALSE(handler.ReceiverAccepts(nullptr, TestOtherThing::kClassID, beta.messageID));
    gAccept = true;
    EXPECT_EQ(gCalls, std::vector<std::string>{"query0"}); // asked once, with an all-zero argument
}

// The message is defined with parameter type 2. A handler that names 2 matches, one that names 0
// is accepted as well, and one that names 5 is reported and left out of the table.
TEST_F(MessageTableTest, AHandlerExpectingAnotherParameterTypeDoesNotHandleTheMessage) {
    struct Case {
        int32_t parameterType;
        bool handles;
    };
    for (const Case c : {Case{0, true}, Case{2, true}, Case{5, false}}) {
        // A new registration each round, closed into the same handler. The class did handle the
        // message in the first two rounds, so the last one also shows that closing replaces the
        // earlier table.
        MessageHandlerRegistration local;
        local.RegisterHandler(TestThing::kClassID, added, &HandlerA, c.parameterType);
        LogCapture log;
        local.Close(handler);
        EXPECT_EQ(handler.ClassHandles(TestThing::kClassID, added.messageID), c.handles) << c.parameterType;
        const bool reported = log.Contains("The message: Component added in the class with classID: " +
                                           std::to_string(TestThing::kClassID) +
                                           " uses a parameter type that is different from the message's parameter "
                                           "type: 5 != 2.");
        EXPECT_EQ(reported, !c.handles);
    }
}

// Both refusals are reported at once, by RegisterHandler and not by Close: first a message that
// has no ID, then a negative class ID. Neither leaves anything behind in the table.
TEST_F(MessageTableTest, MessagesWithoutIDCannotBeRegistered) {
    LogCapture log;
    registration.RegisterHandler(TestThing::kClassID, noID, &HandlerA, 0);
    EXPECT_TRUE(log.Contains("Unnumbered"));
    registration.RegisterHandler(-3, alpha, &HandlerA, 0);
    EXPECT_TRUE(log.Contains("class ID -3"));
    registration.Close(handler);
    EXPECT_FALSE(handler.ClassHandles(TestThing::kClassID, alpha.messageID));
}

// Closing again after a late registration keeps every earlier registration.
TEST_F(MessageTableTest, AFurtherClosingKeepsEarlierRegistrations) {
    registration.RegisterHandler(TestAbstractThing::kClassID, alpha, &HandlerA, 0);
    registration.Close(handler);
    registration.RegisterHandler(TestLeafThing::kClassID, beta, &LeafB, 0);
    // The base handler is registered after the leaf's own, yet the leaf keeps its own: what
    // decides is the class, not the order of registration.
    registration.RegisterHandler(TestAbstractThing::kClassID, beta, &HandlerB, 0);
    registration.Close(handler);
    EXPECT_TRUE(handler.ClassHandles(TestThing::kClassID, alpha.messageID));
    Deliver(TestThing::kClassID, beta);
    Deliver(TestLeafThing::kClassID, beta);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"B1", "leafB1"}));
}

TEST(MessageArgument, WordsRoundTripAndPointersKeepAllTheirBits) {
    EXPECT_EQ(MessageArgument::FromInt(-7).GetInt(), -7);
    EXPECT_TRUE(MessageArgument::FromBool(true).GetBool());
    EXPECT_FALSE(MessageArgument::FromBool(false).GetBool());
    // -2.5 has an exact binary form, so comparing for equality is sound.
    EXPECT_EQ(MessageArgument::FromFloat(-2.5f).GetFloat(), -2.5f);
    // The address needs more than 32 bits; kept in a 32-bit word it would shrink to 0x34567890. It
    // is compared only as a number and never dereferenced.
    const uintptr_t high = uintptr_t(0x00007f1234567890ull);
    MessageArgument pointer = MessageArgument::FromPointer(reinterpret_cast<void*>(high), 2);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(pointer.GetPointer<void>()), high);
    EXPECT_EQ(pointer.parameterType, 2);
}
